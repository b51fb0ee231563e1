// The object library file: the OBJECT_LIBRARY element with its tables,
// groups and objects, and the start tags of the primitive elements.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "gfx/font.h"
#include "gfx/markup_keys.h"
#include "gfx/markup_tag.h"
#include "gfx/object_library.h"

// Turns a markup file into a library of groups, objects and primitives, and back. In reading, the
// level above handles an element's start tag and the matching Read takes the children up to the
// close tag, so control passes from the top level through groups and objects to each primitive's
// own Read. The first failure ends the whole read or save, and its code travels up to the caller.
// Colours, line styles and fonts are looked up while a primitive's start tag is read, so the
// tables must stand in the file before the drawings that use them; saving writes them in that
// order.
const char* ObjLibResultText(int result) {
  switch (result) {
    case OLB_DONE:
      return "done";
    case OLB_NO_FILE:
      return "no file or library, or the file cannot be created";
    case OLB_NOT_XML:
      return "the file does not begin with the xml processing instruction";
    case OLB_END_OF_FILE:
      return "the file ends inside an element";
    case OLB_NOT_TOP_LEVEL:
      return "an element the file's top level does not take";
    case OLB_TOO_NEW:
      return "the file's version is newer than the program's";
    case OLB_MISSING:
      return "a required attribute is missing";
    case OLB_UNEXPECTED:
      return "too many attributes, or one the element does not take";
    case OLB_NESTED:
      return "an element nested where it cannot be";
    case OLB_BAD_COMPONENT:
      return "a colour component outside 0 to 255";
    case OLB_BAD_ALPHA:
      return "an alpha outside 0 to 1";
    case OLB_NOT_ALLOWED:
      return "an element or close tag not allowed there";
    case OLB_BAD_VALUE:
      return "a bad flag, keyword or pen width";
    case OLB_INCOMPLETE:
      return "a primitive without all its parts";
    case OLB_UNREADABLE:
      return "the file cannot be read";
    default:
      return "unknown result";
  }
}

namespace {

// The primitive elements: name, class, filled.
struct Element {
  const char* name;
  // One of the PRIM_ values. The outlined and filled elements of a shape share it, so only the
  // flag below tells them apart.
  int32_t type;
  bool filled;
};
constexpr Element kElements[] = {
    {"LINE", PRIM_LINE, false},
    {"RECTANGLE", PRIM_RECTANGLE, false},
    {"FILLED_RECTANGLE", PRIM_RECTANGLE, true},
    {"POLYGON", PRIM_POLYGON, false},
    {"FILLED_POLYGON", PRIM_POLYGON, true},
    {"ELLIPSE", PRIM_ELLIPSE, false},
    {"FILLED_ELLIPSE", PRIM_ELLIPSE, true},
    {"ARC", PRIM_ARC, false},
    {"FILLED_ARC", PRIM_ARC, true},
    {"TEXT", PRIM_TEXT, false},
};

// Gives a pointer into the constant table, valid for the whole run, or null for a tag that names
// no primitive.
const Element* FindElement(const CTAG& tag) {
  for (const Element& e : kElements)
    if (TAGnameIs(tag, e.name)) return &e;
  return nullptr;
}

// Y or y true, N or n false, anything else refused.
bool Flag(const char* value, bool* on) {
  // Only the first character counts, so "Yes" reads as true; an empty value is refused. The return
  // value tells whether the text was a flag at all, and the flag itself goes to *on, which a
  // refused value leaves as it was.
  const char c = value[0];
  if (c == 'Y' || c == 'y') return *on = true, true;
  if (c == 'N' || c == 'n') return *on = false, true;
  return false;
}

// Index of the keyword in the list, or -1.
int Keyword(const char* value, std::initializer_list<const char*> words) {
  int i = 0;
  for (const char* w : words) {
    // The match is exact, case included: in the list TOP, CENTER, BOTTOM the word "CENTER" gives 1
    // and "Center" gives -1.
    if (std::strcmp(value, w) == 0) return i;
    ++i;
  }
  return -1;
}

// The name attribute of a GROUP or OBJECT start tag, or the failure.
int NameOf(const CTAG& tag, const char** name) {
  // Exactly one attribute, the name, is taken. The callers use the pointer handed out before they
  // read another tag into the same CTAG.
  if (tag.GetAttrCount() == 0) return OLB_MISSING;
  if (tag.GetAttrCount() > 1 || !TAGattrIs(tag, 0, MARKUP_NAME_KEY)) return OLB_UNEXPECTED;
  *name = tag.GetAttrValue(0);
  return OLB_DONE;
}

// Builds a primitive from its element's start tag, or gives the failure.
int StartPrimitive(const COBJLIB& lib, const CTAG& tag, const Element& element, CPRIMITIVE** out) {
  // True for the elements that may name a line style: lines and the outlined shapes, but neither
  // filled shapes nor texts.
  const bool unfilledVector = !element.filled && element.type != PRIM_TEXT;
  const bool arc = element.type == PRIM_ARC;
  const bool text = element.type == PRIM_TEXT;
  // These values stand for attributes the tag does not give. -999 marks a missing angle and a size
  // of -1 a missing SIZE, both checked after the loop; the others are usable defaults.
  double alpha = 1.0, width = 1.0, start = -999.0, sweep = -999.0, angle = 0.0;
  bool rotatable = true, closed = false, vertical = false;
  const char* colour = "";
  const char* vector = "";
  const char* font = "";
  int vAlign = 0, hAlign = 0, size = -1;
  // Attributes may come in any order, and a repeated one overwrites the earlier value. A name that
  // matches no branch for this element is passed over without a failure.
  for (int i = 0; i < tag.GetAttrCount(); ++i) {
    const char* v = tag.GetAttrValue(i);
    if (TAGattrIs(tag, i, "COLOR"))
      colour = v;
    else if (TAGattrIs(tag, i, "PENALPHA"))
      alpha = tag.GetAttrDouble(i);
    else if (TAGattrIs(tag, i, "PENWIDTH"))
      width = tag.GetAttrDouble(i);
    else if (TAGattrIs(tag, i, "ROTATABLE")) {
      if (!Flag(v, &rotatable)) return OLB_BAD_VALUE;
    } else if (unfilledVector && TAGattrIs(tag, i, "VECTOR"))
      vector = v;
    else if (element.type == PRIM_POLYGON && !element.filled && TAGattrIs(tag, i, "CLOSED")) {
      if (!Flag(v, &closed)) return OLB_BAD_VALUE;
    } else if (arc && TAGattrIs(tag, i, "STARTANGLE"))
      start = tag.GetAttrDouble(i);
    else if (arc && TAGattrIs(tag, i, "SWEEPANGLE"))
      sweep = tag.GetAttrDouble(i);
    else if (text && TAGattrIs(tag, i, "FONT"))
      font = v;
    else if (text && TAGattrIs(tag, i, "ANGLE"))
      angle = tag.GetAttrDouble(i);
    else if (text && TAGattrIs(tag, i, "VERT_ALIGN")) {
      if ((vAlign = Keyword(v, {"TOP", "CENTER", "BOTTOM"})) < 0) return OLB_BAD_VALUE;
    } else if (text && (TAGattrIs(tag, i, "HORIZ_ALIGN") || TAGattrIs(tag, i, "LAT_ALIGN"))) {
      // Files of other writers name the horizontal alignment LAT_ALIGN.
      if ((hAlign = Keyword(v, {"LEFT", "CENTER", "RIGHT"})) < 0) return OLB_BAD_VALUE;
    } else if (text && TAGattrIs(tag, i, "SIZE")) {
      // The index in FONT_SIZE_CODES, 0 to 4, is what the text stores as its size.
      if ((size = Keyword(v, {FONT_SIZE_CODES[0], FONT_SIZE_CODES[1], FONT_SIZE_CODES[2], FONT_SIZE_CODES[3],
                              FONT_SIZE_CODES[4]})) < 0)
        return OLB_BAD_VALUE;
    } else if (text && TAGattrIs(tag, i, "VERTICAL")) {
      if (!Flag(v, &vertical)) return OLB_BAD_VALUE;
    }
  }
  // All checks of the collected values come before the primitive is allocated, so a refused tag
  // leaves nothing to free.
  if (arc && (start == -999.0 || sweep == -999.0)) return OLB_MISSING;
  if (text && size < 0) return OLB_MISSING;
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  // The width test below does the same, and takes a width of 0.
  if (!(alpha >= 0.0 && alpha <= 1.0)) return OLB_BAD_ALPHA;
  if (!(width >= 0.0)) return OLB_BAD_VALUE;

  CPRIMITIVE* p = nullptr;
  switch (element.type) {
    case PRIM_LINE:
      p = new CLINE;
      break;
    case PRIM_RECTANGLE:
      p = new CRECTANGLE;
      break;
    case PRIM_POLYGON: {
      auto* polygon = new CPOLYGON;
      polygon->Reset();
      // A filled polygon is closed whatever the tag says; CLOSED is read for the outlined one
      // only.
      polygon->SetClosed(element.filled || closed);
      p = polygon;
      break;
    }
    case PRIM_ELLIPSE:
      p = new CELLIPSE;
      break;
    case PRIM_ARC: {
      auto* a = new CARC;
      a->SetStartAngle(start);
      a->SetSweepAngle(sweep);
      p = a;
      break;
    }
    default: {
      auto* t = new CTEXT;
      t->SetVertAlign(vAlign);
      t->SetHorizAlign(hAlign);
      t->SetSize(size);
      // "F0" means font index 0 without a lookup. Another text is looked up as an identifier or
      // font name in the table read so far, and a missing or empty FONT gives -1.
      t->SetFont(std::strcmp(font, "F0") == 0 ? 0 : *font ? lib.FindFont(font) : -1);
      t->SetVertical(vertical);
      t->SetAngle(angle);
      p = t;
      break;
    }
  }
  p->SetPenWidth(width);
  p->SetPenAlpha(alpha);
  p->SetColor(*colour ? lib.FindColor(colour) : -1);
  p->SetRotatable(rotatable);
  p->SetFilled(element.filled);
  // A filled primitive gets line style 0. The others get the style they name, or -1 without a
  // VECTOR attribute, which is also what a text gets.
  p->SetVector(element.filled ? 0 : *vector ? lib.FindVector(vector) : -1);
  *out = p;
  return OLB_DONE;
}

}  // namespace

// ---- Reading ------------------------------------------------------------------

int COBJECT::Read(const COBJLIB* lib, FILE* file) {
  // The caller has already read the OBJECT start tag and given the object its name; reading goes
  // on at the first child.
  if (!lib || !file) return OLB_END_OF_FILE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    if (!TAGparse(text, &tag)) return OLB_NOT_ALLOWED;
    if (tag.IsDeclaration() || tag.IsProcessing()) continue;
    if (tag.IsClose()) return TAGnameIs(tag, "OBJECT") ? OLB_DONE : OLB_NOT_ALLOWED;
    if (TAGnameIs(tag, "GROUP") || TAGnameIs(tag, "OBJECT")) return OLB_NESTED;
    const Element* element = FindElement(tag);
    if (!element) return OLB_NOT_ALLOWED;
    CPRIMITIVE* p = nullptr;
    if (const int r = StartPrimitive(*lib, tag, *element, &p)) return r;
    // An empty-element start takes the children that follow, as an open one.
    const int r = p->Read(file);
    // Added before the result is looked at, so that the object owns a primitive whose children
    // failed and frees it with the rest.
    AddPrimitive(p);
    if (r) return r;
  }
  return OLB_END_OF_FILE;
}

// Each nested group is one more recursive call with its own text buffer and tag on the stack,
// which is why the depth is bounded. Top-level groups are read at depth 1, so 32 levels are taken
// and a group at level 33 gives OLB_NESTED.
int CGROUP::Read(COBJLIB* lib, FILE* file, int depth) {
  if (!lib || !file) return OLB_END_OF_FILE;
  if (depth > OBJ_GROUP_DEPTH_MAX) return OLB_NESTED;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    if (!TAGparse(text, &tag)) return OLB_NOT_ALLOWED;
    if (tag.IsDeclaration() || tag.IsProcessing()) continue;
    if (tag.IsClose()) return TAGnameIs(tag, "GROUP") ? OLB_DONE : OLB_NOT_ALLOWED;
    const char* name = nullptr;
    if (TAGnameIs(tag, "GROUP")) {
      if (const int r = NameOf(tag, &name)) return r;
      // The new group belongs to this one before its children are read, so a failure inside it
      // leaks nothing.
      if (const int r = AddGroup(name)->Read(lib, file, depth + 1)) return r;
    } else if (TAGnameIs(tag, "OBJECT")) {
      if (const int r = NameOf(tag, &name)) return r;
      if (const int r = AddObject(name)->Read(lib, file)) return r;
    } else {
      return OLB_NOT_ALLOWED;
    }
  }
  return OLB_END_OF_FILE;
}

int COBJLIB::ReadHeader(const CTAG& tag) {
  if (tag.GetAttrCount() < 3) return OLB_MISSING;
  if (tag.GetAttrCount() > 3) return OLB_UNEXPECTED;
  // With exactly three attributes required, a name other than these leaves one of the values
  // unset, and -1 marks a version or release not given.
  int32_t version = -1, release = -1;
  for (int i = 0; i < 3; ++i) {
    if (TAGattrIs(tag, i, MARKUP_NAME_KEY))
      SetName(tag.GetAttrValue(i));
    else if (TAGattrIs(tag, i, "VER"))
      version = tag.GetAttrInt(i);
    else if (TAGattrIs(tag, i, "REL"))
      release = tag.GetAttrInt(i);
  }
  // The release counts only between equal versions. For a program at version 1, release 0, a file
  // of version 1, release 1 is too new, while version 0, release 9 is taken.
  if (version > m_version || (version == m_version && release > m_release)) return OLB_TOO_NEW;
  if (version == -1 || release == -1 || !*GetName()) return OLB_MISSING;
  return OLB_DONE;
}

int COBJLIB::LoadFrom(FILE* file) {
  if (!file) return OLB_UNREADABLE;
  // Read into a copy: a file that fails anywhere leaves this library as it was.
  auto staged = std::make_unique<COBJLIB>();
  // The staged library needs the program's version and release for the check in ReadHeader, and
  // the folder for the file names in the font table.
  staged->m_version = m_version;
  staged->m_release = m_release;
  staged->m_folder = m_folder;
  staged->SetName(GetName());
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  // Declarations ahead of the first real tag are skipped; that tag must then be the xml processing
  // instruction, its name compared by three letters without regard to case.
  do {
    if (TAGread(file, text, sizeof text) == -1) return OLB_END_OF_FILE;
    TAGparse(text, &tag);
  } while (tag.IsDeclaration());
  if (!tag.IsProcessing() || !TextEqualNoCase(std::string_view(tag.GetName()).substr(0, 3), "xml"))
    return OLB_NOT_XML;
  while (TAGread(file, text, sizeof text) != -1) {
    if (!TAGparse(text, &tag)) return OLB_NOT_TOP_LEVEL;
    // Close tags are passed over here, the one of OBJECT_LIBRARY among them. The header element is
    // not a nesting level of its own: its children are read by this same loop, which ends with the
    // file.
    if (!tag.IsStart()) continue;
    int r = OLB_DONE;
    const char* name = nullptr;
    if (TAGnameIs(tag, "OBJECT_LIBRARY")) {
      r = staged->ReadHeader(tag);
    } else if (TAGnameIs(tag, "GROUP")) {
      if (!(r = NameOf(tag, &name))) r = staged->AddGroup(name)->Read(staged.get(), file);
    } else if (TAGnameIs(tag, "OBJECT")) {
      if (!(r = NameOf(tag, &name))) r = staged->AddObject(name)->Read(staged.get(), file);
    } else if (TAGnameIs(tag, "COLORTABLE")) {
      r = staged->ReadColorTable(file);
    } else if (TAGnameIs(tag, "VECTORTABLE")) {
      r = staged->ReadVectorTable(file);
    } else if (TAGnameIs(tag, "FONTTABLE")) {
      r = staged->ReadFontTable(file);
    } else {
      r = OLB_NOT_TOP_LEVEL;
    }
    // Returning destroys the staged library with all it has read; this one has not been touched
    // yet.
    if (r) return r;
  }
  TakeFrom(*staged);
  return OLB_DONE;
}

// Clear has to come first, because TakeMembers appends behind the members already here. The
// members are moved, so the staged library no longer owns them when it is destroyed, while the
// tables are copied. Version, release and folder are left alone, as the staged ones came from this
// library.
void COBJLIB::TakeFrom(COBJLIB& staged) {
  Clear();
  SetName(staged.GetName());
  TakeMembers(staged);
  m_colors = staged.m_colors;
  m_vectors = staged.m_vectors;
  m_fonts = staged.m_fonts;
}

// The folder for the font table's file names is not derived from the path; SetFolder must have
// been called before.
int COBJLIB::Load(const char* path) {
  TAGINPUT in(path ? path : "");
  if (!in.File()) return OLB_UNREADABLE;
  return LoadFrom(in.File());
}

// ---- Writing ------------------------------------------------------------------

int COBJECT::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  CTAG tag;
  tag.SetName("OBJECT");
  tag.SetOpen();
  TAGaddText(&tag, MARKUP_NAME_KEY, GetName());
  TAGwrite(file, &tag);
  int r = OLB_DONE;
  for (auto pos = m_primitives.GetHeadPosition(); pos && r == OLB_DONE;) {
    const CPRIMITIVE* p = m_primitives.GetNext(pos);
    // A text without a string has nothing to write; it is left out.
    if (p->GetType() == PRIM_TEXT && !static_cast<const CTEXT*>(p)->GetString()) continue;
    r = p->Write(lib, file);
  }
  // The close tag is written after a failed primitive too; the code returned still makes Save give
  // up the file.
  TAGwriteClose(file, "OBJECT");
  return r;
}

int CGROUP::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  CTAG tag;
  tag.SetName("GROUP");
  tag.SetOpen();
  TAGaddText(&tag, MARKUP_NAME_KEY, GetName());
  TAGwrite(file, &tag);
  // Groups come before objects, each kind in its list's order. How the two were mixed in a file
  // that was read is not kept, as they live in separate lists.
  for (auto pos = m_groups.GetHeadPosition(); pos;)
    if (const int r = m_groups.GetNext(pos)->Write(lib, file)) return r;
  int r = OLB_DONE;
  for (auto pos = m_objects.GetHeadPosition(); pos && r == OLB_DONE;)
    r = m_objects.GetNext(pos)->Write(lib, file);
  TAGwriteClose(file, "GROUP");
  return r;
}

int COBJLIB::Save(const char* path) {
  if (!path || !*path) return OLB_NO_FILE;
  // Written whole before it takes the file's place, so a failed save leaves
  // the old file as it was.
  int r = OLB_DONE;
  // The callback's return value tells whether the text is complete; r carries the exact code out
  // of it.
  const FileWriteResult w = WriteStreamReplacing(path, [&](FILE* file) {
    // Colours and line styles are renumbered before anything is written, so that identifiers are
    // settled when the tables and primitives go out. This changes the entries in memory, even when
    // the save then fails.
    NumberColors();
    NumberVectors();
    CTAG tag;
    tag.SetName("xml");
    tag.SetProcessing();
    TAGaddText(&tag, "version", "1.0");
    TAGaddText(&tag, "encoding", "ISO-8859-1");
    TAGwrite(file, &tag);
    std::fputs("<!DOCTYPE OBJECT_LIBRARY SYSTEM \"olb.dtd\">\n", file);
    tag.Clear();
    tag.SetName("OBJECT_LIBRARY");
    tag.SetOpen();
    TAGaddText(&tag, MARKUP_NAME_KEY, GetName());
    CTAGATTR a;
    a.SetName("VER");
    a.SetInt(m_version);
    tag.AddAttr(a);
    a.SetName("REL");
    a.SetInt(m_release);
    tag.AddAttr(a);
    TAGwrite(file, &tag);
    r = WriteColorTable(file);
    if (!r) r = WriteVectorTable(file);
    if (!r) r = WriteFontTable(file);
    // Only top-level members are visited here; each group writes its own subtree. The loops stop
    // at the first failure.
    for (CGROUP* g = GetFirstGroup(); g && !r; g = GetNextGroup(g)) r = g->Write(this, file);
    for (COBJECT* o = GetFirstObject(); o && !r; o = GetNextObject(o)) r = o->Write(this, file);
    if (!r) TAGwriteClose(file, "OBJECT_LIBRARY");
    return r == OLB_DONE;
  });
  // A failure from the writers keeps its own code; OLB_NO_FILE is given only when they succeeded
  // but the file could not be put in place.
  if (r == OLB_DONE && w != FileWriteResult::kOk) r = OLB_NO_FILE;
  return r;
}

// The FONT file: a font's name, design box and characters in tag markup.
#include "gfx/font_file.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "gfx/font.h"
#include "gfx/markup_keys.h"
#include "gfx/markup_tag.h"

namespace {

// The primitive elements: name, class, filled.
struct Element {
  const char* name;
  int32_t type;
  // Tells the outline and filled forms of one class apart; for a polygon it also forces the shape
  // closed.
  bool filled;
};
constexpr Element kElements[] = {
    {"FONTLINE", FONT_PRIMITIVE_LINE, false},
    {"FONTRECTANGLE", FONT_PRIMITIVE_RECTANGLE, false},
    {"FONTFILLED_RECTANGLE", FONT_PRIMITIVE_RECTANGLE, true},
    {"FONTPOLYGON", FONT_PRIMITIVE_POLYGON, false},
    {"FONTFILLED_POLYGON", FONT_PRIMITIVE_POLYGON, true},
    {"FONTELLIPSE", FONT_PRIMITIVE_ELLIPSE, false},
    {"FONTFILLED_ELLIPSE", FONT_PRIMITIVE_ELLIPSE, true},
    {"FONTARC", FONT_PRIMITIVE_ARC, false},
    {"FONTFILLED_ARC", FONT_PRIMITIVE_ARC, true},
};

const Element* FindElement(const CTAG& tag) {
  for (const Element& e : kElements)
    if (TAGnameIs(tag, e.name)) return &e;
  return nullptr;
}

CFONTPRIMITIVE* NewPrimitive(int32_t type) {
  switch (type) {
    case FONT_PRIMITIVE_LINE:
      return new CFONTLINE;
    case FONT_PRIMITIVE_RECTANGLE:
      return new CFONTRECTANGLE;
    case FONT_PRIMITIVE_POLYGON:
      return new CFONTPOLYGON;
    case FONT_PRIMITIVE_ELLIPSE:
      return new CFONTELLIPSE;
    // The default makes an arc, so a new class in kElements needs its own case here. ReadCharacter
    // casts the result by the type in the table.
    default:
      return new CFONTARC;
  }
}

}  // namespace

const char* FontResultText(int result) {
  switch (result) {
    case FONT_DONE:
      return "done";
    // FONT_MISSING_METRICS has the same value, -1, and a second label for it would not compile, so
    // this text names both meanings.
    case FONT_NO_FILE:
      return "no file, no FONT metrics (WIDTH, HEIGHT, SPACE) or a character code outside 1 to 255";
    case FONT_NOT_XML:
      return "the file does not begin with the xml processing instruction";
    case FONT_END_OF_FILE:
      return "the file ends inside an element";
    case FONT_MISSING:
      return "a required attribute or child is missing";
    case FONT_UNEXPECTED:
      return "an attribute the element does not take";
    case FONT_NESTED:
      return "an element nested where it cannot be";
    case FONT_BAD_ALPHA:
      return "PENALPHA outside 0 to 1";
    case FONT_NOT_ALLOWED:
      return "an element or close tag not allowed there";
    case FONT_BAD_VALUE:
      return "a value out of range or of the wrong form";
    case FONT_INCOMPLETE:
      return "a primitive without all its parts";
    case FONT_FILE_UNREADABLE:
      return "the file cannot be read";
    default:
      return "unknown result";
  }
}

// ---- Reading ------------------------------------------------------------------

int CFONT::Load(const char* path, const char* folder) {
  TAGINPUT in(path ? path : "", TAG_FILE_MAX_BYTES, folder ? folder : "");
  FILE* file = in.File();
  if (!file) return FONT_FILE_UNREADABLE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  do {
    // Declarations ahead of the first other tag are passed over. A file that runs out before such
    // a tag counts as ended early.
    if (TAGread(file, text, sizeof text) == -1) return FONT_END_OF_FILE;
    TAGparse(text, &tag);
  } while (tag.IsDeclaration());
  // Only the first three letters are compared, without regard to case; a shorter name does not
  // match.
  if (!tag.IsProcessing() || !TextEqualNoCase(std::string_view(tag.GetName()).substr(0, 3), "xml"))
    return FONT_NOT_XML;
  // Read into a copy: a file that fails anywhere changes nothing.
  auto staged = std::make_unique<CFONT>();
  // ReadFont sets just what the file gives, so the copy starts with the present name and design
  // box, and a FONT without a name attribute keeps the old name. The glyph lists start empty, so
  // characters absent from the file end up empty.
  staged->SetName(m_name);
  staged->SetMetrics(m_designWidth, m_designHeight, m_designSpace);
  if (const int r = staged->ReadFont(file)) return r;
  // The old glyphs are freed first, so the swap hands the copy empty lists and its destructor has
  // none of the new glyphs to free. The five cell sizes are not in the file and stay as they were,
  // so a different design box changes the scale of drawn text.
  ClearAll();
  for (int code = 0; code < FONT_CODES; ++code) std::swap(m_characters[code], staged->m_characters[code]);
  SetName(staged->m_name);
  SetMetrics(staged->m_designWidth, staged->m_designHeight, staged->m_designSpace);
  return FONT_DONE;
}

// Works directly on this font and appends to the glyphs it already has, so two CHARACTER elements
// with the same VALUE add up to one glyph. Start tags other than FONT and CHARACTER are ignored
// here, whereas ReadCharacter refuses a name it does not know.
int CFONT::ReadFont(FILE* file) {
  if (!file) return FONT_DONE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    TAGparse(text, &tag);
    if (tag.IsClose() && TAGnameIs(tag, "FONT")) return FONT_DONE;
    if (!tag.IsStart()) continue;
    if (TAGnameIs(tag, "FONT")) {
      // -1 stands for an attribute not seen, so a metric given as -1 is also reported as missing.
      double width = -1.0;
      double height = -1.0;
      double space = -1.0;
      for (int i = 0; i < tag.GetAttrCount(); ++i) {
        if (TAGattrIs(tag, i, MARKUP_NAME_KEY)) SetName(tag.GetAttrValue(i));
        if (TAGattrIs(tag, i, "WIDTH")) width = tag.GetAttrDouble(i);
        if (TAGattrIs(tag, i, "HEIGHT")) height = tag.GetAttrDouble(i);
        if (TAGattrIs(tag, i, "SPACE")) space = tag.GetAttrDouble(i);
      }
      if (width == -1.0 || height == -1.0 || space == -1.0) return FONT_MISSING_METRICS;
      // The glyphs are scaled by the cell over the design box.
      if (width == 0.0 || height == 0.0 || !std::isfinite(width) || !std::isfinite(height) ||
          !std::isfinite(space))
        return FONT_BAD_VALUE;
      SetMetrics(width, height, space);
    } else if (TAGnameIs(tag, "CHARACTER")) {
      if (tag.GetAttrCount() != 1) return FONT_MISSING;
      if (!TAGattrIs(tag, 0, "VALUE")) return FONT_UNEXPECTED;
      const int code = tag.GetAttrInt(0);
      if (code < 1 || code > 255) return FONT_BAD_VALUE;
      // ReadCharacter reads on through the CHARACTER close tag, so on success this loop continues
      // with the tag after it.
      if (const int r = ReadCharacter(file, code)) return r;
    }
  }
  return FONT_DONE;
}

// Expects the CHARACTER start tag to have been read already. Each turn takes the start tag of one
// primitive, checks its attributes and lets the primitive read its own children and close tag. A
// close tag seen by this loop must therefore be that of CHARACTER.
int CFONT::ReadCharacter(FILE* file, int code) {
  if (!file) return FONT_END_OF_FILE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    TAGparse(text, &tag);
    if (tag.IsDeclaration() || tag.IsProcessing()) continue;
    if (tag.IsClose()) return TAGnameIs(tag, "CHARACTER") ? FONT_DONE : FONT_NOT_ALLOWED;
    if (TAGnameIs(tag, "CHARACTER") || TAGnameIs(tag, "FONT")) return FONT_NESTED;
    const Element* element = FindElement(tag);
    if (!element) return FONT_NOT_ALLOWED;

    const bool arc = element->type == FONT_PRIMITIVE_ARC;
    const bool outlinePolygon = element->type == FONT_PRIMITIVE_POLYGON && !element->filled;
    double alpha = 1.0;
    double width = 1.0;
    // -999 marks an angle not given, and an arc needs both. An angle of exactly -999 in the file
    // counts as missing.
    double start = -999.0;
    double sweep = -999.0;
    bool closed = false;
    for (int i = 0; i < tag.GetAttrCount(); ++i) {
      if (TAGattrIs(tag, i, "PENALPHA")) alpha = tag.GetAttrDouble(i);
      if (TAGattrIs(tag, i, "PENWIDTH")) width = tag.GetAttrDouble(i);
      if (arc && TAGattrIs(tag, i, "STARTANGLE")) start = tag.GetAttrDouble(i);
      if (arc && TAGattrIs(tag, i, "SWEEPANGLE")) sweep = tag.GetAttrDouble(i);
      if (outlinePolygon && TAGattrIs(tag, i, "CLOSED")) {
        // The first letter decides, so "Y" and "yes" both close the outline; an empty value is
        // refused.
        const char c = tag.GetAttrValue(i)[0];
        if (c == 'Y' || c == 'y')
          closed = true;
        else if (c == 'N' || c == 'n')
          closed = false;
        else
          return FONT_BAD_VALUE;
      }
    }
    if (arc && (start == -999.0 || sweep == -999.0)) return FONT_MISSING;
    if (alpha < 0.0 || alpha > 1.0) return FONT_BAD_ALPHA;
    if (width < 0.0) return FONT_BAD_VALUE;

    CFONTPRIMITIVE* primitive = NewPrimitive(element->type);
    primitive->SetPenWidth(width);
    primitive->SetPenAlpha(alpha);
    primitive->SetFilled(element->filled && element->type != FONT_PRIMITIVE_LINE);
    // A filled polygon is closed whatever its attributes say. An outline without CLOSED stays
    // open.
    if (element->type == FONT_PRIMITIVE_POLYGON)
      static_cast<CFONTPOLYGON*>(primitive)->SetClosed(element->filled || closed);
    if (arc) {
      static_cast<CFONTARC*>(primitive)->SetStartAngle(start);
      static_cast<CFONTARC*>(primitive)->SetSweepAngle(sweep);
    }
    const int r = primitive->Read(file);
    // The font takes the primitive before the result is checked, so one that was only partly read
    // still has an owner and is freed with the font.
    AddPrimitive(primitive, code);
    if (r) return r;
  }
  return FONT_END_OF_FILE;
}

// ---- Writing ------------------------------------------------------------------

int CFONT::Save(const char* path) const {
  if (!path || !*path) return FONT_NO_FILE;
  // Written whole before it takes the file's place, so a failed save leaves
  // the old file as it was.
  int r = FONT_DONE;
  // The lambda can report no more than success or failure, so the result of WriteFont is carried
  // out in r.
  const FileWriteResult w = WriteStreamReplacing(path, [&](FILE* file) {
    // This has to come first, as Load accepts nothing but declarations ahead of it.
    CTAG xml;
    xml.SetName("xml");
    xml.SetProcessing();
    TAGaddText(&xml, "version", "1.0");
    TAGaddText(&xml, "encoding", "ISO-8859-1");
    TAGwrite(file, &xml);
    std::fputs("<!DOCTYPE FONT SYSTEM \"fnt.dtd\">\n", file);
    r = WriteFont(file, nullptr);
    return r == FONT_DONE;
  });
  // An error from WriteFont is kept as it is; a failure to write or replace the file becomes -1.
  if (r == FONT_DONE && w != FileWriteResult::kOk) r = FONT_NO_FILE;
  return r;
}

// The five cell sizes are not written. The identifier is optional, and ReadFont passes over it
// when it reads the tag back.
int CFONT::WriteFont(FILE* file, const char* identifier) const {
  if (!file) return FONT_NO_FILE;
  CTAG tag;
  tag.SetName("FONT");
  tag.SetOpen();
  TAGaddText(&tag, MARKUP_NAME_KEY, m_name);
  if (identifier && *identifier) TAGaddText(&tag, MARKUP_ID_KEY, identifier);
  TAGaddNumber(&tag, "WIDTH", m_designWidth);
  TAGaddNumber(&tag, "HEIGHT", m_designHeight);
  TAGaddNumber(&tag, "SPACE", m_designSpace);
  TAGwrite(file, &tag);
  for (int code = 1; code <= 255; ++code)
    if (const int r = WriteCharacter(file, code)) return r;
  TAGwriteClose(file, "FONT");
  return FONT_DONE;
}

int CFONT::WriteCharacter(FILE* file, int code) const {
  if (!file || code < 1 || code > 255) return FONT_NO_FILE;
  const CLIST<CFONTPRIMITIVE*>& list = m_characters[code];
  // An unused code leaves no element in the file and is no error.
  if (list.IsEmpty()) return FONT_DONE;
  CTAG tag;
  tag.SetName("CHARACTER");
  tag.SetOpen();
  CTAGATTR value;
  value.SetName("VALUE");
  value.SetInt(code);
  // VALUE must remain the one attribute, because ReadFont refuses a CHARACTER with any other
  // number of them.
  tag.AddAttr(value);
  TAGwrite(file, &tag);
  // An error returns with the element still open, so the output is unfinished; Save passes that
  // failure on through its lambda.
  for (auto pos = list.GetHeadPosition(); pos;)
    if (const int r = list.GetNext(pos)->Write(file)) return r;
  TAGwriteClose(file, "CHARACTER");
  return FONT_DONE;
}

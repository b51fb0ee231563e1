// The colour and line-style tables of an object library, their elements and
// their files.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "gfx/markup_keys.h"
#include "gfx/markup_tag.h"
#include "gfx/object_library.h"
#include "gfx/qsd.h"

namespace {

// The order of the palette matters: SetDefaultColors adds the colours in sequence and then numbers
// them, so "Black" becomes C1 and "Amber" C25.
struct DefaultColour {
  const char* name;
  uint8_t r, g, b;
};
constexpr DefaultColour kPalette[25] = {
    {"Black", 0, 0, 0},         {"Dk Gray", 63, 63, 63},      {"Md Gray", 127, 127, 127},
    {"Lt Gray", 191, 191, 191}, {"White", 255, 255, 255},     {"Dk Red", 191, 0, 0},
    {"Red", 255, 0, 0},         {"Lt Red", 255, 63, 63},      {"Dk Yellow", 191, 191, 0},
    {"Yellow", 255, 255, 0},    {"Lt Yellow", 255, 255, 63},  {"Dk Green", 0, 191, 0},
    {"Green", 0, 255, 0},       {"Lt Green", 63, 255, 63},    {"Dk Cyan", 0, 191, 191},
    {"Cyan", 0, 255, 255},      {"Lt Cyan", 63, 255, 255},    {"Dk Blue", 0, 0, 191},
    {"Blue", 0, 0, 255},        {"Lt Blue", 63, 63, 255},     {"Dk Magenta", 191, 0, 191},
    {"Magenta", 255, 0, 255},   {"Lt Magenta", 255, 63, 255}, {"Brown", 157, 79, 0},
    {"Amber", 216, 156, 46},
};

struct DefaultStyle {
  const char* name;
  const char* stipple;
};
// "Solid" is one inked step: a pattern of one element draws a solid line.
constexpr DefaultStyle kStyles[4] = {
    {"Solid", "1"},
    {"Dash", "1111100000"},
    {"Dbl Dash", "1111111111000001111100000"},
    {"Dash Dot", "1111111111000001100000"},
};

// The driver's form of a stipple: its length, then 1 or 0 per step.
std::basic_string<QSD_LINESTYLE> Pattern(const char* stipple) {
  // "Dash" becomes 10, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0. The length is capped at VECTOR_STIPPLE_MAX,
  // so a stipple filling its whole field without a terminator is not read past that limit.
  // Subtracting '0' yields a proper step only for the digits that Stipple accepts.
  std::basic_string<QSD_LINESTYLE> p;
  const size_t n = strnlen(stipple, VECTOR_STIPPLE_MAX);
  p.push_back(static_cast<QSD_LINESTYLE>(n));
  for (size_t i = 0; i < n; ++i) p.push_back(static_cast<QSD_LINESTYLE>(stipple[i] - '0'));
  return p;
}

// Checks text from a file before it reaches Pattern: at least one step, at most
// VECTOR_STIPPLE_MAX, and nothing but 0 and 1.
bool Stipple(std::string_view s) {
  if (s.empty() || s.size() > VECTOR_STIPPLE_MAX) return false;
  for (char c : s)
    if (c != '0' && c != '1') return false;
  return true;
}

template <class Entry>
Entry Zero() {
  // Value-initialised, so a probe or a not-found answer holds no leftover memory.
  Entry e{};
  return e;
}

// The colour table (keyed by pen) and the line-style table (keyed by
// handle) are looked up, walked and numbered alike.
template <class Entry>
Entry EntryByKey(const CLIST<Entry>& list, int32_t Entry::*key, int32_t value) {
  // The probe has only its key filled in, so Find must compare entries by that key. A miss returns
  // a blank entry rather than an error.
  Entry probe = Zero<Entry>();
  probe.*key = value;
  const auto pos = list.Find(probe);
  return pos ? list.GetAt(pos) : Zero<Entry>();
}

template <class Entry>
Entry FirstEntry(const CLIST<Entry>& list) {
  return list.IsEmpty() ? Zero<Entry>() : list.GetHead();
}

template <class Entry>
Entry NextEntry(const CLIST<Entry>& list, const Entry& entry) {
  auto pos = list.Find(entry);
  if (!pos) return Zero<Entry>();
  // GetNext is called for its side effect of moving pos past the found entry. The last entry and
  // one that is not in the list both lead to a blank result, which ends a walk started with
  // FirstEntry.
  list.GetNext(pos);
  return pos ? list.GetAt(pos) : Zero<Entry>();
}

template <class Entry>
char* EntryId(const CLIST<Entry>& list, int32_t Entry::*key, int32_t value, char* buffer, size_t size) {
  if (!buffer || size == 0) return nullptr;
  // The buffer is emptied before the lookup, so a caller that ignores the null returned on a miss
  // still holds a terminated text.
  buffer[0] = '\0';
  Entry probe = Zero<Entry>();
  probe.*key = value;
  const auto pos = list.Find(probe);
  if (!pos) return nullptr;
  TextCopy(buffer, size, TextView(list.GetAt(pos).identifier));
  return buffer;
}

// The key of the entry whose name (or, with byId, identifier) is text; -1
// when none is.
template <class Entry>
int FindEntry(const CLIST<Entry>& list, int32_t Entry::*key, const char* text, bool byId) {
  if (!text) return -1;
  // The first match in table order wins when names repeat. With byId an earlier entry's name can
  // win over a later entry's identifier, as both are tested on each entry.
  for (auto pos = list.GetHeadPosition(); pos;) {
    const Entry& e = list.GetNext(pos);
    if ((byId && TextView(e.identifier) == text) || TextView(e.name) == text) return e.*key;
  }
  return -1;
}

// Identifiers prefix1, prefix2, ... in the table's order.
template <class Entry>
void NumberEntries(CLIST<Entry>& list, char prefix) {
  int number = 1;
  for (auto pos = list.GetHeadPosition(); pos;) {
    // GetNext advances pos, so the place of the current entry is saved for writing the renumbered
    // copy back. Old identifiers are overwritten whatever they were: "C5" and "C9" become "C1" and
    // "C2".
    const auto at = pos;
    Entry e = list.GetNext(pos);
    std::snprintf(e.identifier, sizeof e.identifier, "%c%d", prefix, number++);
    list.SetAt(at, e);
  }
}

// The prolog every file of the library starts with: declarations, then the
// xml processing instruction.
int ReadProlog(FILE* file) {
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  // Declarations ahead of the processing instruction are skipped. One that follows it, such as the
  // DOCTYPE SaveTable writes, is left for the caller's loop.
  do {
    if (TAGread(file, text, sizeof text) == -1) return OLB_END_OF_FILE;
    TAGparse(text, &tag);
  } while (tag.IsDeclaration());
  if (!tag.IsProcessing() || !TextEqualNoCase(std::string_view(tag.GetName()).substr(0, 3), "xml"))
    return OLB_NOT_XML;
  return OLB_DONE;
}

// Reads a table file: the prolog, then the table element by read().
template <class Read>
int LoadTable(FILE* file, const char* element, Read read) {
  if (!file) return OLB_UNREADABLE;
  // A nonzero result counts as failure both here and for read, so OLB_DONE has to be zero.
  if (const int r = ReadProlog(file)) return r;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  // The start tag is consumed here, so read begins with the element's children and must itself
  // take the close tag. The loop then runs on to the end of the file: a second table of the same
  // kind is read too, another element at this level is an error, and a file with only a prolog
  // succeeds without adding anything.
  while (TAGread(file, text, sizeof text) != -1) {
    TAGparse(text, &tag);
    if (!tag.IsStart()) continue;
    if (!TAGnameIs(tag, element)) return OLB_NOT_TOP_LEVEL;
    if (const int r = read(file)) return r;
  }
  return OLB_DONE;
}

// Writes a table file beside the target and puts it in place when whole.
template <class Write>
int SaveTable(const char* path, const char* doctype, Write write) {
  if (!path || !*path) return OLB_NO_FILE;
  int r = OLB_DONE;
  // The callback's result is kept in r because WriteStreamReplacing reports only its own outcome.
  // Returning false tells it that the content is not whole.
  const FileWriteResult w = WriteStreamReplacing(path, [&](FILE* file) {
    CTAG xml;
    xml.SetName("xml");
    xml.SetProcessing();
    TAGaddText(&xml, "version", "1.0");
    TAGaddText(&xml, "encoding", "ISO-8859-1");
    TAGwrite(file, &xml);
    std::fputs(doctype, file);
    r = write(file);
    return r == OLB_DONE;
  });
  // An error from write keeps its own code; OLB_NO_FILE is reported only when the content was fine
  // but the file could not be written or put in place.
  if (r == OLB_DONE && w != FileWriteResult::kOk) r = OLB_NO_FILE;
  return r;
}

}  // namespace

// ---- Colours ------------------------------------------------------------------

int COBJLIB::AddColor(COLORENTRY entry) {
  // The pen number comes from the driver and replaces whatever the caller put in the entry. It is
  // the key for all later lookups and the value returned.
  entry.pen = QSDregisterPen(entry.red, entry.green, entry.blue);
  m_colors.AddTail(entry);
  return entry.pen;
}

void COBJLIB::ModifyColor(const COLORENTRY& entry) {
  // The entry is matched by its pen, so the pen itself cannot be changed this way. The table and
  // the driver's pen are updated together, and an unknown pen changes neither.
  if (auto pos = m_colors.Find(entry)) {
    m_colors.SetAt(pos, entry);
    QSDcreatePen(entry.pen, entry.red, entry.green, entry.blue);
  }
}

void COBJLIB::RemoveColor(const COLORENTRY& entry) {
  auto pos = m_colors.Find(entry);
  // The driver's pen is redefined as black rather than given back, so its number remains in
  // existence after the entry is gone.
  QSDcreatePen(entry.pen, 0, 0, 0);
  if (pos) m_colors.RemoveAt(pos);
}

COLORENTRY COBJLIB::GetColor(int32_t pen) const { return EntryByKey(m_colors, &COLORENTRY::pen, pen); }

COLORENTRY COBJLIB::GetFirstColor() const { return FirstEntry(m_colors); }

COLORENTRY COBJLIB::GetNextColor(const COLORENTRY& entry) const { return NextEntry(m_colors, entry); }

char* COBJLIB::GetColorId(char* buffer, size_t size, int32_t pen) const {
  return EntryId(m_colors, &COLORENTRY::pen, pen, buffer, size);
}

int COBJLIB::FindColor(const char* text) const { return FindEntry(m_colors, &COLORENTRY::pen, text, true); }

int COBJLIB::FindColorByName(const char* name) const {
  return FindEntry(m_colors, &COLORENTRY::pen, name, false);
}

void COBJLIB::NumberColors() { NumberEntries(m_colors, 'C'); }

void COBJLIB::SetDefaultColors() {
  m_colors.RemoveAll();
  for (const DefaultColour& c : kPalette) {
    COLORENTRY e = Zero<COLORENTRY>();
    TextCopy(e.name, c.name);
    // A provisional identifier, replaced by NumberColors once the whole palette is in the table.
    TextCopy(e.identifier, "C0");
    e.red = c.r, e.green = c.g, e.blue = c.b;
    e.alpha = 1.0;
    AddColor(e);
  }
  NumberColors();
}

int COBJLIB::ReadColorTable(FILE* file) {
  if (!file) return OLB_END_OF_FILE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    TAGparse(text, &tag);
    if (tag.IsDeclaration() || tag.IsProcessing()) continue;
    // Any other close tag is an error, so a COLOR must be written as an empty element; a separate
    // closing COLOR tag is refused. ReadVectorTable is more lenient here.
    if (tag.IsClose()) return TAGnameIs(tag, "COLORTABLE") ? OLB_DONE : OLB_NOT_ALLOWED;
    if (TAGnameIs(tag, "COLORTABLE")) return OLB_NESTED;
    if (!TAGnameIs(tag, "COLOR")) return OLB_NOT_ALLOWED;
    // Identifier, name and the three components are required, hence five; ALPHA may be left out
    // and then stays 1.0. The count alone does not show which are present, as one could be
    // repeated, so the values are tested again after the loop.
    if (tag.GetAttrCount() < 5) return OLB_MISSING;
    int32_t rgb[3] = {-1, -1, -1};
    double alpha = 1.0;
    const char* name = "";
    const char* id = "";
    for (int i = 0; i < tag.GetAttrCount(); ++i) {
      if (TAGattrIs(tag, i, MARKUP_NAME_KEY))
        name = tag.GetAttrValue(i);
      else if (TAGattrIs(tag, i, MARKUP_ID_KEY))
        id = tag.GetAttrValue(i);
      else if (TAGattrIs(tag, i, "RED"))
        rgb[0] = tag.GetAttrInt(i);
      else if (TAGattrIs(tag, i, "GREEN"))
        rgb[1] = tag.GetAttrInt(i);
      else if (TAGattrIs(tag, i, "BLUE"))
        rgb[2] = tag.GetAttrInt(i);
      else if (TAGattrIs(tag, i, "ALPHA"))
        alpha = tag.GetAttrDouble(i);
      else
        return OLB_UNEXPECTED;
    }
    // -1 means not given, so a component written as -1 is reported as missing, while -2 or 256
    // gives OLB_BAD_COMPONENT.
    if (rgb[0] == -1 || rgb[1] == -1 || rgb[2] == -1 || !*id || !*name) return OLB_MISSING;
    // The range is tested before the casts to uint8_t below, which would otherwise turn 256 into 0
    // without notice.
    for (int32_t c : rgb)
      if (c < 0 || c > 255) return OLB_BAD_COMPONENT;
    // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
    if (!(alpha >= 0.0 && alpha <= 1.0)) return OLB_BAD_ALPHA;
    COLORENTRY e = Zero<COLORENTRY>();
    TextCopy(e.name, name);
    TextCopy(e.identifier, id);  // cut to 14 characters
    e.red = static_cast<uint8_t>(rgb[0]);
    e.green = static_cast<uint8_t>(rgb[1]);
    e.blue = static_cast<uint8_t>(rgb[2]);
    e.alpha = alpha;
    AddColor(e);
  }
  return OLB_END_OF_FILE;
}

int COBJLIB::WriteColorTable(FILE* file) const {
  if (!file) return OLB_NO_FILE;
  CTAG tag;
  tag.SetName("COLORTABLE");
  tag.SetOpen();
  TAGwrite(file, &tag);
  for (auto pos = m_colors.GetHeadPosition(); pos;) {
    const COLORENTRY& e = m_colors.GetNext(pos);
    tag.Clear();
    tag.SetName("COLOR");
    tag.SetEmpty();
    TAGaddText(&tag, MARKUP_ID_KEY, e.identifier);
    TAGaddText(&tag, MARKUP_NAME_KEY, e.name);
    // The components are whole numbers and are written through SetInt, while alpha goes through
    // TAGaddNumber as a double.
    CTAGATTR a;
    const char* keys[3] = {"RED", "GREEN", "BLUE"};
    const int values[3] = {e.red, e.green, e.blue};
    for (int i = 0; i < 3; ++i) {
      a.SetName(keys[i]);
      a.SetInt(values[i]);
      tag.AddAttr(a);
    }
    TAGaddNumber(&tag, "ALPHA", e.alpha);
    TAGwrite(file, &tag);
  }
  TAGwriteClose(file, "COLORTABLE");
  return OLB_DONE;
}

int COBJLIB::LoadColorTable(const char* path) {
  TAGINPUT in(path ? path : "");
  // The input object must live until the read has finished, since the stream comes from it. If
  // there is no stream, LoadTable answers OLB_UNREADABLE.
  return LoadColorTableFrom(in.File());
}

int COBJLIB::LoadColorTableFrom(FILE* file) {
  // Read into a copy of the table: a file that fails adds nothing.
  COBJLIB staged;
  const int r = LoadTable(file, "COLORTABLE", [&](FILE* f) { return staged.ReadColorTable(f); });
  if (r != OLB_DONE) return r;
  // The entries are appended as they are, after those already in the table. AddColor must not be
  // called again here: the pens were registered while the staged table was read, and a second call
  // would replace the pen numbers.
  for (auto pos = staged.m_colors.GetHeadPosition(); pos;) m_colors.AddTail(staged.m_colors.GetNext(pos));
  return OLB_DONE;
}

int COBJLIB::SaveColorTable(const char* path) {
  // Numbering comes first so that the identifiers in the file follow the table order. It changes
  // the table in memory as well, even if the save then fails.
  NumberColors();
  return SaveTable(path, "<!DOCTYPE COLORTABLE SYSTEM \"clr.dtd\">\n",
                   [&](FILE* f) { return WriteColorTable(f); });
}

// ---- Line styles --------------------------------------------------------------

int COBJLIB::AddVector(VECTORENTRY entry) {
  // The pattern is held in a local so that its storage lasts through the driver call that receives
  // the pointer. The handle the driver returns overwrites the one in the entry and becomes its
  // key.
  const auto pattern = Pattern(entry.stipple);
  entry.handle = QSDregisterLineStyle(pattern.data());
  m_vectors.AddTail(entry);
  return entry.handle;
}

void COBJLIB::ModifyVector(const VECTORENTRY& entry) {
  // Matched by handle, and the style is redefined under that same handle, so whatever refers to it
  // by number need not change. An unknown handle leaves both table and driver alone.
  if (auto pos = m_vectors.Find(entry)) {
    m_vectors.SetAt(pos, entry);
    const auto pattern = Pattern(entry.stipple);
    QSDsetLineStyle(entry.handle, pattern.data());
  }
}

void COBJLIB::RemoveVector(const VECTORENTRY& entry) {
  // Unlike RemoveColor, this makes no driver call; the line style stays defined under its handle.
  if (auto pos = m_vectors.Find(entry)) m_vectors.RemoveAt(pos);
}

VECTORENTRY COBJLIB::GetVector(int32_t handle) const {
  return EntryByKey(m_vectors, &VECTORENTRY::handle, handle);
}

VECTORENTRY COBJLIB::GetFirstVector() const { return FirstEntry(m_vectors); }

VECTORENTRY COBJLIB::GetNextVector(const VECTORENTRY& entry) const { return NextEntry(m_vectors, entry); }

char* COBJLIB::GetVectorId(char* buffer, size_t size, int32_t handle) const {
  return EntryId(m_vectors, &VECTORENTRY::handle, handle, buffer, size);
}

int COBJLIB::FindVector(const char* text) const {
  return FindEntry(m_vectors, &VECTORENTRY::handle, text, true);
}

int COBJLIB::FindVectorByName(const char* name) const {
  return FindEntry(m_vectors, &VECTORENTRY::handle, name, false);
}

void COBJLIB::NumberVectors() { NumberEntries(m_vectors, 'V'); }

void COBJLIB::SetDefaultVectors() {
  // On an empty table the four styles become V1 "Solid" to V4 "Dash Dot". "V0" only stands in
  // until NumberVectors runs over the full table.
  for (const DefaultStyle& s : kStyles) {
    VECTORENTRY e = Zero<VECTORENTRY>();
    TextCopy(e.name, s.name);
    TextCopy(e.identifier, "V0");
    TextCopy(e.stipple, s.stipple);
    AddVector(e);
  }
  NumberVectors();
}

int COBJLIB::ReadVectorTable(FILE* file) {
  if (!file) return OLB_END_OF_FILE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    TAGparse(text, &tag);
    if (tag.IsDeclaration() || tag.IsProcessing()) continue;
    if (tag.IsClose()) {
      if (TAGnameIs(tag, "VECTORTABLE")) return OLB_DONE;
      // Other close tags are skipped, so a VECTOR may be written either as an empty element or
      // with its own close tag.
      continue;
    }
    if (TAGnameIs(tag, "VECTORTABLE")) return OLB_NESTED;
    if (!TAGnameIs(tag, "VECTOR")) return OLB_NOT_ALLOWED;
    // Exactly three attributes are allowed, which also fixes the bound of the loop below. A
    // repeated one leaves another empty: NAME, NAME and STIPPLE pass the count but fail as
    // OLB_MISSING for lack of an identifier.
    if (tag.GetAttrCount() < 3) return OLB_MISSING;
    if (tag.GetAttrCount() > 3) return OLB_UNEXPECTED;
    const char* name = "";
    const char* id = "";
    const char* stipple = "";
    for (int i = 0; i < 3; ++i) {
      if (TAGattrIs(tag, i, MARKUP_NAME_KEY))
        name = tag.GetAttrValue(i);
      else if (TAGattrIs(tag, i, MARKUP_ID_KEY))
        id = tag.GetAttrValue(i);
      else if (TAGattrIs(tag, i, "STIPPLE"))
        stipple = tag.GetAttrValue(i);
      else
        return OLB_UNEXPECTED;
    }
    if (!*name || !*id || !*stipple) return OLB_MISSING;
    // Steps other than 0 and 1, or more than the driver's pattern holds.
    if (!Stipple(stipple)) return OLB_BAD_VALUE;
    VECTORENTRY e = Zero<VECTORENTRY>();
    TextCopy(e.name, name);
    TextCopy(e.identifier, id);
    TextCopy(e.stipple, stipple);
    AddVector(e);
  }
  return OLB_END_OF_FILE;
}

int COBJLIB::WriteVectorTable(FILE* file) const {
  if (!file) return OLB_NO_FILE;
  CTAG tag;
  tag.SetName("VECTORTABLE");
  tag.SetOpen();
  TAGwrite(file, &tag);
  for (auto pos = m_vectors.GetHeadPosition(); pos;) {
    const VECTORENTRY& e = m_vectors.GetNext(pos);
    // The tag is reused for each entry, so the previous line style's attributes have to be cleared
    // before new ones are added.
    tag.Clear();
    tag.SetName("VECTOR");
    tag.SetEmpty();
    TAGaddText(&tag, MARKUP_ID_KEY, e.identifier);
    TAGaddText(&tag, MARKUP_NAME_KEY, e.name);
    TAGaddText(&tag, "STIPPLE", e.stipple);
    TAGwrite(file, &tag);
  }
  TAGwriteClose(file, "VECTORTABLE");
  return OLB_DONE;
}

int COBJLIB::LoadVectorTable(const char* path) {
  TAGINPUT in(path ? path : "");
  return LoadVectorTableFrom(in.File());
}

int COBJLIB::LoadVectorTableFrom(FILE* file) {
  // As with colours, a separate table takes the entries so that a file failing halfway leaves this
  // one unchanged. The copied entries keep the handles they were given during the read.
  COBJLIB staged;
  const int r = LoadTable(file, "VECTORTABLE", [&](FILE* f) { return staged.ReadVectorTable(f); });
  if (r != OLB_DONE) return r;
  for (auto pos = staged.m_vectors.GetHeadPosition(); pos;) m_vectors.AddTail(staged.m_vectors.GetNext(pos));
  return OLB_DONE;
}

int COBJLIB::SaveVectorTable(const char* path) {
  // Renumbers the table itself, not just the saved copy, so an identifier obtained earlier through
  // GetVectorId may be out of date after a save.
  NumberVectors();
  return SaveTable(path, "<!DOCTYPE VECTORTABLE SYSTEM \"vct.dtd\">\n",
                   [&](FILE* f) { return WriteVectorTable(f); });
}

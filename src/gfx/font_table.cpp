// The font table of an object library: its entries, lookups, and the
// FONTTABLE element that lists the FONT files and their sizes.
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "gfx/font.h"
#include "gfx/font_file.h"
#include "gfx/markup_keys.h"
#include "gfx/markup_tag.h"
#include "gfx/object_library.h"

namespace {

// Serves both as a probe for lookups and as the not-found answer: only fontIndex is given a value.
// The Find calls that take it therefore depend on entries being compared by fontIndex.
FONTENTRY EmptyEntry(int32_t fontIndex) {
  FONTENTRY e{};
  e.fontIndex = fontIndex;
  return e;
}

// The size of a size code, or -1.
int SizeOfCode(std::string_view code) {
  // The two X sizes are told apart by two letters, while sizes 1 to 3 match on the first letter
  // alone. Trailing characters are ignored, so "XL2" still gives 4. An empty or unknown code gives
  // -1, which makes ReadFontTable pass over the element.
  if (code.substr(0, 2) == "XS") return 0;
  for (int size = 1; size <= 3; ++size)
    if (!code.empty() && code[0] == FONT_SIZE_CODES[size][0]) return size;
  if (code.substr(0, 2) == "XL") return 4;
  return -1;
}

// A file name that stays inside the library's folder: not absolute (no
// leading separator or drive letter) and without a ".." folder.
bool StaysInFolder(std::string_view name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  // Walks the name part by part, with either slash as separator. "a/../b" gives "a" (0 to 1) and
  // then ".." (2 to 4), so it is refused, while "a..b" is a single part and passes. The bound is
  // <= so that a name ending in a separator yields one last empty part; from then becomes size + 1
  // and the loop ends.
  for (size_t from = 0; from <= name.size();) {
    size_t to = name.find_first_of("/\\", from);
    if (to == std::string_view::npos) to = name.size();
    if (name.substr(from, to - from) == "..") return false;
    from = to + 1;
  }
  return true;
}

}  // namespace

// The font table goes too: a library read after another must not resolve its
// identifiers ("F1") to the other library's fonts. Driver pens and line
// styles the tables registered stay registered.
void COBJLIB::Clear() {
  RemoveAll();
  m_colors.RemoveAll();
  m_vectors.RemoveAll();
  m_colorCount = m_colorCountStart;
  // Only the entries go. The CFONT objects belong to the registry, which deletes them itself.
  m_fonts.RemoveAll();
}

// ---- The FONTTABLE element ----------------------------------------------------

int COBJLIB::ReadFontTable(FILE* file) {
  if (!file) return FONT_END_OF_FILE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  int e = 0;  // the registry index FONTSIZE elements apply to
  while (TAGread(file, text, sizeof text) != -1) {
    TAGparse(text, &tag);
    // The table's own close tag has to be tested before the IsStart check, since that check skips
    // every other close tag, such as the one ending a FONT.
    if (tag.IsClose() && TAGnameIs(tag, "FONTTABLE")) return FONT_DONE;
    if (!tag.IsStart()) continue;
    if (TAGnameIs(tag, "FONTTABLE")) return FONT_NESTED;
    if (TAGnameIs(tag, "FONT")) {
      const char* fileName = nullptr;
      const char* identifier = nullptr;
      for (int i = 0; i < tag.GetAttrCount(); ++i) {
        if (TAGattrIs(tag, i, "FILENAME"))
          fileName = tag.GetAttrValue(i);
        else if (TAGattrIs(tag, i, MARKUP_ID_KEY))
          identifier = tag.GetAttrValue(i);
        else
          return FONT_UNEXPECTED;
      }
      if (!fileName || !*fileName || !identifier || !*identifier) return FONT_MISSING;
      if (!StaysInFolder(fileName)) return FONT_BAD_VALUE;
      const std::string path = m_folder.empty() ? fileName : m_folder + "/" + fileName;
      // A font that cannot be read whole, leads out of the folder by a
      // link, or has no room in the registry, gets no entry; its sizes
      // change nothing (e is -1).
      e = QSDloadFont(path.c_str(), m_folder.empty() ? "." : m_folder.c_str());
      // QSDloadFont gives -1 on failure and QSDgetFont answers that with null, so only a font that
      // reached the registry is listed. The file name and identifier are copied into the entry
      // here, before the next TAGparse refills the tag they were taken from.
      if (const CFONT* font = QSDgetFont(e)) {
        FONTENTRY entry{};
        TextCopy(entry.identifier, identifier);
        TextCopy(entry.fileName, fileName);
        TextCopy(entry.fontName, font->GetName());
        entry.fontIndex = e;
        m_fonts.AddTail(entry);
      }
    } else if (TAGnameIs(tag, "FONTSIZE")) {
      // -1 marks an attribute that was not given. An element that lacks one of the four, or has an
      // unknown size code, is passed over without an error, whereas an unknown attribute ends the
      // read.
      double width = -1.0;
      double height = -1.0;
      double space = -1.0;
      int size = -1;
      for (int i = 0; i < tag.GetAttrCount(); ++i) {
        if (TAGattrIs(tag, i, "SIZE"))
          size = SizeOfCode(tag.GetAttrValue(i));
        else if (TAGattrIs(tag, i, "WIDTH"))
          width = tag.GetAttrDouble(i);
        else if (TAGattrIs(tag, i, "HEIGHT"))
          height = tag.GetAttrDouble(i);
        else if (TAGattrIs(tag, i, "SPACE"))
          space = tag.GetAttrDouble(i);
        else
          return FONT_UNEXPECTED;
      }
      if (size >= 0 && width != -1.0 && height != -1.0 && space != -1.0)
        QSDsetFontSize(e, size, width, height, space);
    } else {
      return FONT_NOT_ALLOWED;
    }
  }
  return FONT_END_OF_FILE;
}

int COBJLIB::WriteFontTable(FILE* file) {
  if (!file) return FONT_NO_FILE;
  if (m_fonts.IsEmpty()) return FONT_DONE;
  CTAG tag;
  tag.SetName("FONTTABLE");
  tag.SetOpen();
  TAGwrite(file, &tag);
  // Identifiers are renewed from the list order just before they are written, which is why this
  // method cannot be const. An empty table has already returned by now and writes no element at
  // all.
  NumberFonts();
  // QSDgetFontSize leaves its outputs untouched when the registry slot holds no font, so these
  // need a value beforehand.
  double width = 1.0;
  double height = 1.0;
  double space = 1.0;
  for (auto pos = m_fonts.GetHeadPosition(); pos;) {
    const FONTENTRY entry = m_fonts.GetNext(pos);
    // One tag object serves every element, so the attributes of the element before must be dropped
    // first.
    tag.Clear();
    tag.SetName("FONT");
    tag.SetOpen();
    TAGaddText(&tag, "FILENAME", entry.fileName);
    TAGaddText(&tag, MARKUP_ID_KEY, entry.identifier);
    TAGwrite(file, &tag);
    for (int size = 0; size < FONT_SIZES; ++size) {
      // The sizes come from the registered font, not from the entry, so a change made through
      // QSDsetFontSize is what gets saved.
      QSDgetFontSize(entry.fontIndex, size, &width, &height, &space);
      tag.Clear();
      tag.SetName("FONTSIZE");
      tag.SetEmpty();
      TAGaddText(&tag, "SIZE", FONT_SIZE_CODES[size]);
      TAGaddNumber(&tag, "WIDTH", width);
      TAGaddNumber(&tag, "HEIGHT", height);
      TAGaddNumber(&tag, "SPACE", space);
      TAGwrite(file, &tag);
    }
    TAGwriteClose(file, "FONT");
  }
  TAGwriteClose(file, "FONTTABLE");
  return FONT_DONE;
}

// ---- Entries ------------------------------------------------------------------

void COBJLIB::NumberFonts() {
  int number = 1;
  for (auto pos = m_fonts.GetHeadPosition(); pos;) {
    // GetNext moves pos on to the following entry, so the current position is kept for SetAt to
    // write the changed copy back. Two entries "F7" and "F3" become "F1" and "F2" in that order.
    const auto at = pos;
    FONTENTRY entry = m_fonts.GetNext(pos);
    std::snprintf(entry.identifier, sizeof entry.identifier, "F%d", number++);
    m_fonts.SetAt(at, entry);
  }
}

int COBJLIB::AddFont(FONTENTRY entry) {
  // The font must be registered before it can be listed; an index without a font adds nothing and
  // returns -1. The caller's identifier and font name are both replaced: "F0" stands until
  // NumberFonts runs, and the name is the font's own.
  const CFONT* font = entry.fontIndex >= 0 ? QSDgetFont(entry.fontIndex) : nullptr;
  if (!font) return -1;
  TextCopy(entry.identifier, "F0");
  TextCopy(entry.fontName, font->GetName());
  m_fonts.AddTail(entry);
  return entry.fontIndex;
}

void COBJLIB::RemoveFont(const FONTENTRY& entry) {
  // Takes the entry out of this table only; the font stays in the registry under its index.
  if (auto pos = m_fonts.Find(entry)) m_fonts.RemoveAt(pos);
}

FONTENTRY COBJLIB::GetFont(int index) const {
  const auto pos = m_fonts.Find(EmptyEntry(index));
  return pos ? m_fonts.GetAt(pos) : EmptyEntry(-1);
}

char* COBJLIB::GetFontId(char* buffer, size_t size, int index) const {
  if (!buffer) return nullptr;
  const auto pos = m_fonts.Find(EmptyEntry(index));
  // An index that is not listed gives an empty text, and the buffer is still returned. Null comes
  // back only for a null buffer.
  TextCopy(buffer, size, pos ? TextView(m_fonts.GetAt(pos).identifier) : std::string_view());
  return buffer;
}

FONTENTRY COBJLIB::GetFirstFont() const { return m_fonts.IsEmpty() ? EmptyEntry(-1) : m_fonts.GetHead(); }

FONTENTRY COBJLIB::GetNextFont(const FONTENTRY& entry) const {
  auto pos = m_fonts.Find(entry);
  // The end of the table and an entry that is not found both give index 0, while GetFirstFont and
  // GetFont answer -1 when they have nothing.
  if (!pos) return EmptyEntry(0);
  m_fonts.GetNext(pos);
  return pos ? m_fonts.GetAt(pos) : EmptyEntry(0);
}

std::vector<std::string> COBJLIB::GetFontNames() const {
  std::vector<std::string> names;
  // Names are cut to 31 characters here, so a longer one will not match in FindFont, which
  // compares the full stored name.
  for (auto pos = m_fonts.GetHeadPosition(); pos;)
    names.emplace_back(TextView(m_fonts.GetNext(pos).fontName).substr(0, 31));
  return names;
}

int COBJLIB::FindFont(const char* text) const {
  if (!text) return -1;
  for (auto pos = m_fonts.GetHeadPosition(); pos;) {
    const FONTENTRY e = m_fonts.GetNext(pos);
    // Both texts are tested entry by entry, so an earlier entry's font name wins over a later
    // entry's identifier. The comparison is exact, including case.
    if (TextView(e.identifier) == text || TextView(e.fontName) == text) return e.fontIndex;
  }
  return -1;
}

int COBJLIB::FindFontByName(const char* text) const {
  if (!text) return -1;
  for (auto pos = m_fonts.GetHeadPosition(); pos;) {
    const FONTENTRY e = m_fonts.GetNext(pos);
    if (TextView(e.fontName) == text) return e.fontIndex;
  }
  return -1;
}

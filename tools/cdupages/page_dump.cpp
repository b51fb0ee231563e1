/*
 * Turns a binary page into a PageSource and a PageSource into text. ReadPageSource lets the engine
 * parse the bytes and copies its record; WritePageSource then lays out the screen in a character
 * grid, draws leading fields into it as markers, and adds colour and attribute planes just where
 * the screen text alone would not give the stored bytes. VariantLines and KeyLines write the field
 * and key statements for both WritePageSource and DescribePage. Values that equal a default are
 * left out, so a statement missing from the text carries meaning.
 */
#include "page_dump.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "fms/cdu/cdu_kinds.h"
#include "fms/cdu/cdu_texts.h"
#include "fms/cdu/smcdu.h"

namespace {

// The record's texts are fixed arrays that may be filled to the last byte without a terminator,
// hence the bounded length.
std::string Text(const char* s, size_t size) { return std::string(s, strnlen(s, size)); }

std::string KindName(int kind, bool entry) {
  // A kind beyond its name table is written as its number, so that an unknown kind is still shown.
  if (entry && kind < kCduEntryKinds) return std::string(kCduEntryKindNames[kind]);
  if (!entry && kind < kCduFormatKinds) return std::string(kCduFormatKindNames[kind]);
  return std::to_string(kind);
}

// The shortest text that reads back as the same double: 0.1, not 0.10000000000000001.
std::string Real(double v) {
  char text[40];
  // to_chars writes no terminator; r.ptr marks the end. The shortest form of a double takes at
  // most 24 characters, so 40 are enough.
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

bool VariantEmpty(const CduTagRecord& t, int v) {
  return !t.flags[v] && !t.attributes[v] && !t.colour[v] && !t.formatKind[v] && !t.justification[v] &&
         !t.mask[v][0] && !t.staticText[v][0] && !t.entryMarker[v] && !t.entryColumn[v] && !t.entryWidth[v];
}

// Empty means all bytes zero: a -0.0 limit is not empty, so the dump keeps it
// and compiles back to the same bytes.
bool KeyEmpty(const CduLineKeyRecord& k) {
  static const CduLineKeyRecord zero{};
  return std::memcmp(&k, &zero, sizeof k) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

// A quoted source text; false when the text holds a quote or an unprintable.
// Only static texts write the box byte as the box (masks read it as itself).
bool Quoted(const std::string& s, std::string& out, bool boxes = false) {
  out = "\"";
  for (char c : s) {
    if (boxes && c == cdu::kBoxText) {
      out += cdu::kBoxSource;
      continue;
    }
    // The casts matter where char is signed: a byte such as 0xE9 would otherwise compare as
    // negative. On false, out holds a partial text that must not be used.
    if (c == '"' || static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
    out += c;
  }
  out += "\"";
  return true;
}

// The statements of one field's variants, each on its own line.
bool VariantLines(const CduTagRecord& t, uint8_t pageColour, std::string& out, std::string& error) {
  for (int v = 0; v < kCduVariants; ++v) {
    if (VariantEmpty(t, v)) continue;
    std::string line = "  variant " + std::to_string(v) + " kind " + KindName(t.formatKind[v], false);
    // Written just where it differs from pageColour, which the reader of the source takes from the
    // page's colour line.
    if (t.colour[v] != pageColour) line += " colour " + std::to_string(t.colour[v]);
    if (t.justification[v] == kCduJustifyRight)
      line += " justify right";
    else if (t.justification[v] == kCduJustifyCentre)
      line += " justify centre";
    else if (t.justification[v] != kCduJustifyLeft)
      line += " justify " + std::to_string(t.justification[v]);
    // Size is the one attribute with a word: 0 is small, kCduLarge is the unwritten default, and
    // other values are given as a number.
    if (t.attributes[v] == 0)
      line += " small";
    else if (t.attributes[v] != kCduLarge)
      line += " attributes " + std::to_string(t.attributes[v]);
    const uint8_t flags = t.flags[v];
    // Words cover bits 0, 1 and 3, with bits 0 and 1 excluding each other. Flags 9 become "select
    // left highlight"; flags 3 (both selects) and flags 4 (a bit without a word) are written as
    // plain numbers so that no bit is lost.
    if ((flags & ~0x0B) || (flags & 3) == 3) {
      line += " flags " + std::to_string(flags);
    } else {
      if ((flags & 3) == 1) line += " select left";
      if ((flags & 3) == 2) line += " select right";
      if (flags & 8) line += " highlight";
    }
    std::string q;
    const std::string mask = Text(t.mask[v], sizeof t.mask[v]),
                      text = Text(t.staticText[v], sizeof t.staticText[v]);
    if (!mask.empty()) {
      if (!Quoted(mask, q)) {
        error = "field " + std::to_string(t.tag) + ": its mask cannot be written as source";
        return false;
      }
      line += " mask " + q;
    }
    if (!text.empty()) {
      if (!Quoted(text, q, true)) {
        error = "field " + std::to_string(t.tag) + ": its text cannot be written as source";
        return false;
      }
      line += " text " + q;
    }
    if (t.entryMarker[v] || t.entryColumn[v] || t.entryWidth[v])
      line += " entry " + std::to_string(t.entryMarker[v]) + " " + std::to_string(t.entryColumn[v]) + " " +
              std::to_string(t.entryWidth[v]);
    // A line is added when it is complete, so a variant that fails leaves no half statement in
    // out.
    out += line + "\n";
  }
  return true;
}

bool KeyLines(const PageSource& page, std::string& out, std::string& error) {
  for (int k = 0; k < kCduLineKeys; ++k) {
    const CduLineKeyRecord& key = page.lineKeys[k];
    // Empty keys get no statement; key numbers in the source start at 1, so index 0 is written as
    // key 1.
    if (KeyEmpty(key)) continue;
    if (key.reserved[0] || key.reserved[1]) {
      error = "key " + std::to_string(k + 1) + ": reserved bytes cannot be written as source";
      return false;
    }
    std::string line = "key " + std::to_string(k + 1) + " kind " + KindName(key.entryKind, true);
    if (key.deleteCode == kCduDeleteCode)
      line += " delete";
    else if (key.deleteCode)
      line += " delete-code " + std::to_string(key.deleteCode);
    const std::string mask = Text(key.mask, sizeof key.mask);
    std::string q;
    if (!mask.empty()) {
      if (!Quoted(mask, q)) {
        error = "key " + std::to_string(k + 1) + ": its mask cannot be written as source";
        return false;
      }
      line += " mask " + q;
    }
    // An unset limit is kCduNoValue, not zero: a minimum of 0 on a key in use is written as "min
    // 0".
    if (key.minimum != kCduNoValue) line += " min " + Real(key.minimum);
    if (key.maximum != kCduNoValue) line += " max " + Real(key.maximum);
    if (key.step != kCduNoValue) line += " step " + Real(key.step);
    out += line + "\n";
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A box cell of the screen while the rows are laid out (one byte a cell).
constexpr char kBoxCell = '\x01';

}  // namespace

bool ReadPageSource(const std::vector<uint8_t>& bytes, PageSource& out) {
  auto engine = std::make_unique<SMcdu>();
  CduPageRecord page;
  // out is untouched until the engine accepts the bytes, so a failed read leaves the caller's page
  // as it was.
  if (!engine->ReadPageFile(bytes.data(), bytes.size(), &page)) return false;
  out = PageSource{};
  // The position of the matching magic is the minor version. Version 0 has no rows and columns
  // statements, so its PageSource keeps the default size.
  for (int v = 0; v < 4; ++v)
    if (std::memcmp(bytes.data(), kCduPageMagic[v], kCduMagicSize) == 0) out.version = v;
  if (out.version > 0) {
    out.rows = page.rows;
    out.columns = page.columns;
  }
  std::memcpy(out.characters, page.characters, sizeof out.characters);
  std::memcpy(out.attributes, page.attributes, sizeof out.attributes);
  out.tags.assign(page.tags.get(), page.tags.get() + page.tagCount);
  // Keeps one entry for each tag, as the two vectors are parallel; a page read from bytes has no
  // source lines to put in them.
  out.fieldSources.resize(out.tags.size());
  std::memcpy(out.lineKeys, page.lineKeys, sizeof out.lineKeys);
  return true;
}

bool WritePageSource(const PageSource& page, std::string& out, std::string& error) {
  const int rows = page.rows;
  // Version 1.1 holds whole 25-cell rows.
  int columns = page.columns;
  // Cells beyond the page's columns may still hold data in this version. One such cell widens the
  // drawn rows to the full plane, or its bytes would be lost; the columns statement further down
  // keeps page.columns.
  if (page.version == 1)
    for (int r = 0; r < rows; ++r)
      for (int c = columns; c < kCduPlaneColumns; ++c)
        if (page.characters[r * kCduPlaneColumns + c] || page.attributes[r * kCduPlaneColumns + c])
          columns = kCduPlaneColumns;

  // The page colour: the one most static characters have.
  int counts[16] = {};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (page.characters[r * kCduPlaneColumns + c]) ++counts[page.attributes[r * kCduPlaneColumns + c] & 15];
  uint8_t colour = 0;
  // The strict comparison gives a tie to the lowest colour: with ten characters each in 2 and 5,
  // the page colour is 2. A page without static characters gets 0.
  for (int i = 1; i < 16; ++i)
    if (counts[i] > counts[colour]) colour = static_cast<uint8_t>(i);

  // The static screen; then the fields drawn as markers: the longest run of
  // first records in screen order whose cells are empty and free.
  std::vector<std::string> grid(rows, std::string(columns, ' '));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int cell = r * kCduPlaneColumns + c;
      const unsigned char ch = static_cast<unsigned char>(page.characters[cell]);
      if (!ch) continue;
      const bool small = !(page.attributes[cell] & kCduLarge);
      // The box is tested before the printable range, which it might not pass. It stays one byte
      // in the grid so that grid columns equal screen columns, and is expanded to its source
      // spelling when the rows are printed.
      if (ch == static_cast<unsigned char>(cdu::kBoxGlyph)) {
        grid[r][c] = kBoxCell;
        continue;
      }
      // Lowercase letters in the source stand for small capitals, so a stored lowercase letter has
      // no spelling left. A '[' before a digit would look like the start of a field marker.
      if (ch <= 32 || ch > 126 || (ch >= 'a' && ch <= 'z') ||
          (ch == '[' && c + 1 < columns && IsDigit(page.characters[cell + 1]))) {
        error = "screen row " + std::to_string(r) + " column " + std::to_string(c) +
                ": the character cannot be written as source";
        return false;
      }
      grid[r][c] =
          small && ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : static_cast<char>(ch);
    }
  }
  for (const CduTagRecord& t : page.tags) {
    if (t.tag < 0 || t.tag >= kCduTagCount) {
      error = "field tag " + std::to_string(t.tag) + " cannot be written as source";
      return false;
    }
  }
  std::vector<bool> taken(static_cast<size_t>(rows) * columns, false);
  size_t markers = 0;
  int lastCell = -1;
  // Stops at the first record that cannot be drawn: records below markers get their place from the
  // screen, and those from markers on state row, column and width, even if they would fit. This
  // keeps the records in their stored order.
  for (; markers < page.tags.size(); ++markers) {
    const CduTagRecord& t = page.tags[markers];
    const std::string tag = std::to_string(t.tag);
    const int first = t.row * columns + t.column;
    // The marker needs the tag and two brackets, so tag 123 needs a width of 5. The bounds are
    // tested here before the loop below indexes cells; lastCell demands rising screen order.
    bool fits = t.row < rows && t.column + t.width <= columns && t.width >= tag.size() + 2 &&
                t.row * kCduPlaneColumns + t.column > lastCell;
    for (int c = t.column; fits && c < t.column + t.width; ++c) {
      const int cell = t.row * kCduPlaneColumns + c;
      // Two strides are in use: page planes have kCduPlaneColumns cells a row, while taken has the
      // drawn columns. An attribute without a character also rules the marker out, as does a cell
      // of an earlier marker.
      fits = !page.characters[cell] && !page.attributes[cell] && !taken[t.row * columns + c];
    }
    if (!fits) break;
    // The marker shows the field's first mask when it fits, for the reader.
    std::string marker = "[" + tag;
    for (int v = 0; v < kCduVariants; ++v) {
      const std::string mask = Text(t.mask[v], sizeof t.mask[v]);
      if (mask.empty()) continue;
      // Tag 45 with mask 999 needs 8 cells: "[45", a blank, the mask and "]". In a narrower field
      // the marker shows the tag alone. A mask holding ']' is left out, as it would seem to close
      // the marker early.
      if (marker.size() + 1 + mask.size() + 1 <= t.width && mask.find(']') == std::string::npos)
        marker += " " + mask;
      break;
    }
    // Pads up to the last cell so that the closing bracket falls on the field's end and the
    // marker's length gives the width.
    marker.resize(t.width - 1, ' ');
    marker += "]";
    grid[t.row].replace(t.column, t.width, marker);
    for (int c = 0; c < t.width; ++c) taken[first + c] = true;
    lastCell = t.row * kCduPlaneColumns + t.column;
  }

  out = "version 1." + std::to_string(page.version) + "\n";
  if (page.version > 0)
    out += "rows " + std::to_string(rows) + "\ncolumns " + std::to_string(page.columns) + "\n";
  out += "colour " + std::to_string(colour) + "\n";
  std::string colours, attributes;
  bool anyColour = false, anyAttribute = false;
  for (int r = 0; r < rows; ++r) {
    std::string cRow, aRow;
    for (int c = 0; c < columns; ++c) {
      const int cell = r * kCduPlaneColumns + c;
      const uint8_t a = page.attributes[cell];
      const bool ch = page.characters[cell] != 0;
      // A cell without a character counts as page-coloured, so stray colour bits there go to the
      // attributes plane instead.
      const uint8_t cellColour = ch ? (a & 15) : colour;
      cRow += cellColour != colour ? "0123456789ABCDEF"[cellColour] : '.';
      anyColour |= cellColour != colour;
      const bool small = grid[r][c] >= 'a' && grid[r][c] <= 'z';
      // The attribute that the screen and colour planes imply. Small is visible for letters alone:
      // a small 'A' is drawn as 'a' and matches, while a small digit is expected to be large and
      // so lands in the attributes plane.
      const uint8_t expected = ch ? static_cast<uint8_t>(cellColour | (small ? 0 : kCduLarge)) : 0;
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", a);
      // Two characters a cell, with ".." for cells that match, keep the plane aligned.
      aRow += a != expected ? hex : "..";
      anyAttribute |= a != expected;
    }
    colours += "|" + cRow + "|\n";
    attributes += "|" + aRow + "|\n";
  }
  out += "screen\n";
  for (const std::string& row : grid) {
    out += "|";
    for (char ch : row) out += ch == kBoxCell ? std::string(cdu::kBoxSource) : std::string(1, ch);
    out += "|\n";
  }
  out += "end\n";
  if (anyColour) out += "colours\n" + colours + "end\n";
  if (anyAttribute) out += "attributes\n" + attributes + "end\n";

  for (size_t i = 0; i < page.tags.size(); ++i) {
    const CduTagRecord& t = page.tags[i];
    out += "\nfield " + std::to_string(t.tag);
    if (i >= markers)
      out += " row " + std::to_string(t.row) + " column " + std::to_string(t.column) + " width " +
             std::to_string(t.width);
    out += "\n";
    if (!VariantLines(t, colour, out, error)) return false;
  }
  std::string keys;
  if (!KeyLines(page, keys, error)) return false;
  if (!keys.empty()) out += "\n" + keys;
  return true;
}

std::string DescribePage(const PageSource& page) {
  std::string out = DumpScreen(page.characters, page.attributes, page.rows, page.columns);
  for (const CduTagRecord& t : page.tags) {
    out += "field " + std::to_string(t.tag) + " row " + std::to_string(t.row) + " column " +
           std::to_string(t.column) + " width " + std::to_string(t.width) + "\n";
    std::string error;
    // 0xFF as page colour makes every other colour show up in the variant lines, as this text has
    // no page colour line to refer to.
    VariantLines(t, 0xFF, out, error);
  }
  std::string error;
  KeyLines(page, out, error);
  return out;
}

// The page source (<NAME>.page): its statements, the screen drawing with the
// field markers in it, and what each binary version can hold.
#include "page_source.h"

#include <cstring>
#include <map>
#include <string_view>

#include "fms/cdu/cdu_kinds.h"
#include "fms/cdu/cdu_texts.h"
#include "source_text.h"

using namespace cdupages;

namespace {

// A name's place in the table is its kind number. A word that is not in the table may still be a
// plain number 0-255, so a kind without a name can be written too; -1 means neither.
template <size_t N>
int KindByName(const std::string_view (&names)[N], const std::string& word) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == word) return static_cast<int>(i);
  long v;
  return Number(word, 0, 255, v) ? static_cast<int>(v) : -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The box of a required entry is written as itself ("\u25a1") in the screen
// and in texts; it becomes the screen byte the display glyphs draw as a box.
constexpr std::string_view kBoxSource = cdu::kBoxSource;
constexpr char kBoxCell = '\x01';  // a box cell while a screen row is read
std::string WithBoxes(std::string text, char box) {
  // Cells are counted in bytes, and the box takes several bytes in UTF-8, so each one must shrink
  // to a single byte before columns are measured. The search goes on just after the byte put in.
  for (size_t at = text.find(kBoxSource); at != std::string::npos; at = text.find(kBoxSource, at + 1))
    text.replace(at, kBoxSource.size(), 1, box);
  return text;
}

// Reads the source in one pass, line by line, and fills the PageSource as it goes. Statements
// depend on what came before them: rows, columns, version and colour apply from where they stand,
// and a variant belongs to the last field. The lists tags and fieldSources grow together, so one
// index serves both.
class PageParser {
 public:
  PageParser(const std::string& text, PageSource& out) : lines_(Lines(text)), out_(out) {}

  // Stops at the first failing statement, with n_ still on the line to name. A block moves n_
  // itself, up to its end line, and the loop then steps past it.
  bool Run(std::string& error) {
    for (n_ = 0; n_ < lines_.size(); ++n_) {
      w_ = Words(lines_[n_]);
      if (w_.empty()) continue;
      if (!Statement()) {
        error = Where(n_, error_);
        return false;
      }
    }
    // Only at the end of the source is it certain that a marker was left without a field
    // statement, since the statement may stand anywhere after the screen block. The error names
    // the marker's screen row.
    for (size_t i = 0; i < out_.tags.size(); ++i) {
      const FieldSource& s = out_.fieldSources[i];
      if (s.marker && !s.described) {
        error = Where(s.line - 1, UndescribedMarker(i));
        return false;
      }
    }
    return FitsVersion(out_, error);
  }

 private:
  bool Fail(const std::string& what) {
    error_ = what;
    return false;
  }
  // Counts from 1, which leaves 0 free to mean "no line" in the recorded source lines.
  int Line() const { return static_cast<int>(n_ + 1); }

  // Why marker i has no field statement, from the statements the author
  // may have meant for it.
  std::string UndescribedMarker(size_t i) const {
    const CduTagRecord& m = out_.tags[i];
    const std::string tag = std::to_string(m.tag);
    // First guess: the same tag was also placed by row and column. That statement made a second
    // field and left the marker untouched.
    for (size_t j = 0; j < out_.tags.size(); ++j) {
      if (out_.tags[j].tag != m.tag || out_.fieldSources[j].marker) continue;
      return "marker [" + tag + "] has no field statement: field " + tag + " on line " +
             std::to_string(out_.fieldSources[j].line) +
             " places another field by row and column; write field " + tag + " alone to describe the marker";
    }
    // Second guess: two markers share the tag and only the other one was described. Records placed
    // by row and column have already returned above, so each described one here is a marker and
    // has its entry in describedBy_.
    for (size_t j = 0; j < out_.tags.size(); ++j) {
      if (out_.tags[j].tag != m.tag || !out_.fieldSources[j].described) continue;
      return "marker [" + tag + "] at column " + std::to_string(m.column) +
             " has no field statement: field " + tag + " on line " + std::to_string(describedBy_.at(j)) +
             " describes the marker at row " + std::to_string(out_.tags[j].row) + " column " +
             std::to_string(out_.tags[j].column) +
             "; each marker needs its own field statement, in screen order";
    }
    return "marker [" + tag + "] has no field statement: describe it with field " + tag +
           " after the screen block (a '[' before a digit always starts a marker)";
  }

  // Chooses by the first word and, for the simple statements, by the number of words: "rows 14 5"
  // matches no branch and ends as "cannot read". Each false return has set error_ through Fail.
  bool Statement() {
    const std::string& k = w_[0];
    long v = 0;
    if (k == "version" && w_.size() == 2) {
      const char* names[4] = {"1.0", "1.1", "1.2", "1.3"};
      out_.version = -1;
      for (int i = 0; i < 4; ++i)
        if (w_[1] == names[i]) out_.version = i;
      return out_.version >= 0 || Fail("version must be 1.0-1.3, not " + w_[1]);
    }
    if ((k == "rows" || k == "columns" || k == "colour") && w_.size() == 2) {
      // The upper limits keep every row and column inside the character and attribute planes,
      // which the cell indexes below rely on.
      const long hi = k == "rows" ? kCduPlaneRows : k == "columns" ? kCduPlaneColumns : 15;
      if (!Number(w_[1], 0, hi, v))
        return Fail(k + " needs a number 0-" + std::to_string(hi) + ", not " + w_[1]);
      (k == "rows" ? out_.rows : k == "columns" ? out_.columns : colour_) = static_cast<uint8_t>(v);
      return true;
    }
    if ((k == "screen" || k == "colours" || k == "attributes") && w_.size() == 1) {
      // Or-ing keeps an earlier true. Only screen, field and key count as content; a source with
      // just colours or attributes blocks still counts as empty.
      out_.content |= k == "screen";
      screenSeen_ |= k == "screen";
      return Block(k);
    }
    out_.content |= k == "field" || k == "key";
    if (k == "field") return Field();
    if (k == "variant") return Variant();
    if (k == "key") return Key();
    return Fail("cannot read: " + lines_[n_]);
  }

  // screen, colours or attributes ... end: one row per line between two bars.
  bool Block(const std::string& kind) {
    // Kept for a block without end: n_ has then run past the last line, and the error should name
    // the line that opened the block.
    const size_t start = n_;
    int row = 0;
    // Version 1.1 stores whole 25-cell rows.
    const size_t most = out_.version == 1 ? kCduPlaneColumns : out_.columns;
    // An empty line inside a block is not skipped as it is between statements; it has no bars and
    // fails.
    for (++n_; n_ < lines_.size() && Words(lines_[n_]) != std::vector<std::string>{"end"}; ++n_, ++row) {
      const std::string& l = lines_[n_];
      // The first and the last bar enclose the row, so a bar between them is a cell: |A|B| holds
      // the three cells A, | and B. Text outside the two bars is ignored.
      const size_t a = l.find('|'), b = l.rfind('|');
      if (a == std::string::npos || b == a) return Fail("a row is written between two bars");
      if (row >= out_.rows)
        return Fail("more rows than the page has (rows " + std::to_string(out_.rows) + ")");
      // In colours and attributes rows a box becomes '?', one character that is no hex digit, so
      // the row readers refuse it.
      const std::string cells = WithBoxes(l.substr(a + 1, b - a - 1), kind == "screen" ? kBoxCell : '?');
      if (kind == "attributes") {
        // Whole rows only: a short row would shift every cell after a slip.
        const size_t want = 2u * out_.columns;
        if (cells.size() != want && (out_.version != 1 || cells.size() != 2u * kCduPlaneColumns))
          return Fail("an attributes row has two hex digits or '..' for each of the " +
                      std::to_string(out_.columns) + " columns (" + std::to_string(want) + " characters" +
                      (out_.version == 1 && out_.columns != kCduPlaneColumns
                           ? ", or 50 for a whole 25-cell row"
                           : "") +
                      "), not " + std::to_string(cells.size()));
      } else if (cells.size() > most) {
        return Fail("more cells than the page has columns (" + std::to_string(most) + ")");
      }
      const bool ok = kind == "screen"    ? ScreenRow(cells, row)
                      : kind == "colours" ? ColourRow(cells, row)
                                          : AttributeRow(cells, row);
      if (!ok) return false;
    }
    if (n_ >= lines_.size()) {
      n_ = start;
      return Fail(kind + " without end");
    }
    return true;
  }

  // Writes one row into the planes and adds a field for each marker. Cells under a marker are not
  // written, so they stay empty unless an earlier block filled them.
  bool ScreenRow(const std::string& cells, int row) {
    for (size_t c = 0; c < cells.size(); ++c) {
      // The plane always has 25 cells a row, whatever the page's columns: row 2, column 3 is cell
      // 53 on a 24-column page too.
      const int cell = row * kCduPlaneColumns + static_cast<int>(c);
      const char ch = cells[c];
      if (ch == '[' && c + 1 < cells.size() && IsDigit(cells[c + 1])) {
        // A field marker: [tag ...] covers the field's cells.
        const size_t end = cells.find(']', c);
        if (end == std::string::npos) return Fail("field marker [ without ]");
        // Only the digits after the bracket give the tag; what follows up to ']' just widens the
        // field. "[12   ]" at column 4 ends at column 10: tag 12, width 7. The narrowest marker is
        // three cells, so a field of one or two cells must be placed by row and column.
        size_t d = c + 1;
        while (d < end && IsDigit(cells[d])) ++d;
        long tag;
        if (!Number(cells.substr(c + 1, d - c - 1), 0, kCduTagCount - 1, tag))
          return Fail("a field marker's tag is 0-2047: " + cells.substr(c, end - c + 1));
        if (out_.tags.size() >= 255) return Fail("more than 255 fields");
        CduTagRecord t = {};
        t.tag = static_cast<int16_t>(tag);
        t.row = static_cast<uint8_t>(row);
        t.column = static_cast<uint8_t>(c);
        t.width = static_cast<uint8_t>(end - c + 1);
        out_.tags.push_back(t);
        FieldSource s;
        s.line = Line();
        s.marker = true;
        out_.fieldSources.push_back(s);
        // The loop's own step then moves past the closing bracket.
        c = end;
        continue;
      }
      if (ch == ' ') {
        // A blank is stored as 0, not as a space, and ColourRow takes 0 to mean there is nothing
        // to colour.
        out_.characters[cell] = 0;
        out_.attributes[cell] = 0;
        continue;
      }
      // Must come before the printable test, which would refuse the box byte.
      if (ch == kBoxCell) {
        out_.characters[cell] = cdu::kBoxGlyph;
        out_.attributes[cell] = static_cast<uint8_t>(colour_ | kCduLarge);
        continue;
      }
      if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126)
        return Fail("the screen holds printable characters only");
      // Small letters are stored as capitals without the large bit, so 'a' and 'A' differ only in
      // their attribute. Digits and signs always come out large here; a small digit needs an
      // attributes block.
      const bool small = ch >= 'a' && ch <= 'z';
      out_.characters[cell] = small ? static_cast<char>(ch - 'a' + 'A') : ch;
      out_.attributes[cell] = static_cast<uint8_t>(colour_ | (small ? 0 : kCduLarge));
    }
    return true;
  }

  // Changes only the colour bits of cells that already have a character, so the colours block has
  // to follow the screen block. A colour over a blank cell has no effect.
  bool ColourRow(const std::string& cells, int row) {
    for (size_t c = 0; c < cells.size(); ++c) {
      const int cell = row * kCduPlaneColumns + static_cast<int>(c);
      if (cells[c] == '.' || cells[c] == ' ') continue;
      const int colour = HexDigit(cells[c]);
      if (colour < 0) return Fail("a colour is one hex digit or '.'");
      if (out_.characters[cell])
        out_.attributes[cell] = static_cast<uint8_t>((out_.attributes[cell] & ~kCduColourMask) | colour);
    }
    return true;
  }

  // Whole attribute bytes, two hex digits a cell; ".." keeps the cell's.
  bool AttributeRow(const std::string& cells, int row) {
    // Two characters make one cell: in "..35" the pair at 2 belongs to cell 1 and gives 3 * 16 + 5
    // = 53. A half pair such as ".5" is refused.
    for (size_t c = 0; c + 1 < cells.size(); c += 2) {
      const int cell = row * kCduPlaneColumns + static_cast<int>(c / 2);
      if (cells[c] == '.' && cells[c + 1] == '.') continue;
      const int hi = HexDigit(cells[c]), lo = HexDigit(cells[c + 1]);
      if (hi < 0 || lo < 0) return Fail("an attribute is two hex digits or '..'");
      // Replaces the whole byte, size and colour together, and unlike ColourRow also on empty
      // cells.
      out_.attributes[cell] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
  }

  // Two forms, told apart by the word count: a tag alone describes a marker already on the screen,
  // while eight words place a new field. Both set field_, which the variant statements that follow
  // fill in.
  bool Field() {
    long v;
    if (w_.size() == 2) {
      // The next marker of this tag on the screen that has no field statement yet.
      if (!Number(w_[1], 0, kCduTagCount - 1, v)) return Fail("tag must be 0-2047, not " + w_[1]);
      int described = -1;
      // Markers were stored in screen order, row by row and left to right. With two [7] markers,
      // the first "field 7" takes the upper or left one and the second takes the other.
      for (size_t i = 0; i < out_.tags.size(); ++i) {
        FieldSource& s = out_.fieldSources[i];
        if (!s.marker || out_.tags[i].tag != v) continue;
        if (s.described) {
          // Remembered only for the error below, which names the last statement that used up a
          // marker of this tag.
          described = static_cast<int>(i);
          continue;
        }
        s.described = true;
        describedBy_[i] = Line();
        field_ = static_cast<int>(i);
        return true;
      }
      const std::string tag = std::to_string(v);
      std::string why = " (the screen block comes before its field statements)";
      if (described >= 0)
        why = " (every marker [" + tag + "] has its field statement, the last on line " +
              std::to_string(describedBy_.at(static_cast<size_t>(described))) + ")";
      else if (screenSeen_)
        why = "";
      return Fail("field " + tag + ": no marker [" + tag + "] on the screen is left to describe" + why);
    }
    if (w_.size() != 8 || w_[2] != "row" || w_[4] != "column" || w_[6] != "width")
      return Fail("field <tag> (placed by its marker) or field <tag> row <r> column <c> width <w>");
    CduTagRecord t = {};
    if (!Number(w_[1], 0, kCduTagCount - 1, v)) return Fail("tag must be 0-2047, not " + w_[1]);
    t.tag = static_cast<int16_t>(v);
    if (!Number(w_[3], 0, out_.rows - 1, v)) return Fail("row off the page: " + w_[3]);
    t.row = static_cast<uint8_t>(v);
    if (!Number(w_[5], 0, out_.columns - 1, v)) return Fail("column off the page: " + w_[5]);
    t.column = static_cast<uint8_t>(v);
    // The width is limited by what is left of the row: at column 20 of 24 it may be 1-4. The
    // column must therefore be read first.
    if (!Number(w_[7], 1, out_.columns - t.column, v)) return Fail("field runs off the page: width " + w_[7]);
    t.width = static_cast<uint8_t>(v);
    if (out_.tags.size() >= 255) return Fail("more than 255 fields");
    out_.tags.push_back(t);
    FieldSource s;
    s.line = Line();
    // A field placed here counts as described at once; only markers wait for a statement.
    s.described = true;
    out_.fieldSources.push_back(s);
    // An index rather than a pointer, because adding later fields can move the records.
    field_ = static_cast<int>(out_.tags.size()) - 1;
    return true;
  }

  // Fills one variant slot of the current field: defaults first, then the options from left to
  // right, so a later option overrides an earlier one.
  bool Variant() {
    if (field_ < 0) return Fail("variant before any field");
    long v;
    if (w_.size() < 4 || w_[2] != "kind") return Fail("variant <0-5> kind <kind> [options]");
    if (!Number(w_[1], 0, kCduVariants - 1, v)) return Fail("variant must be 0-5, not " + w_[1]);
    // Kept apart because the options below reuse v.
    const int x = static_cast<int>(v);
    CduTagRecord& f = out_.tags[field_];
    const int kind = FormatKindByName(w_[3]);
    if (kind < 0) return Fail("unknown kind " + w_[3] + " (the format kinds of docs/formats/cdu-pages.md)");
    f.formatKind[x] = static_cast<uint8_t>(kind);
    // The colour statement in force is the default; the colour option overrides it for this
    // variant only.
    f.colour[x] = colour_;
    f.justification[x] = kCduJustifyLeft;
    f.attributes[x] = kCduLarge;
    out_.fieldSources[field_].variants[x] = Line();
    for (size_t i = 4; i < w_.size(); ++i) {
      const std::string& o = w_[i];
      // Takes the next word as the option's value and moves i onto it, so the loop does not read
      // it as an option. When there is none the error is already set and the caller only returns
      // false.
      auto value = [&](const char* what) -> const std::string* {
        if (i + 1 < w_.size()) return &w_[++i];
        Fail(o + " needs " + what);
        return nullptr;
      };
      if (o == "large") {
        f.attributes[x] |= kCduLarge;
      } else if (o == "small") {
        f.attributes[x] &= static_cast<uint8_t>(~kCduLarge);
      } else if (o == "highlight") {
        f.flags[x] |= 8;
      } else if (o == "colour" || o == "attributes" || o == "flags") {
        const std::string* s = value("a number");
        if (!s) return false;
        const long hi = o == "colour" ? 15 : 255;
        // The number replaces the whole byte, so order matters: "highlight flags 1" ends with 1,
        // but "flags 1 highlight" ends with 9.
        if (!Number(*s, 0, hi, v)) return Fail(o + " needs a number 0-" + std::to_string(hi) + ", not " + *s);
        (o == "colour"       ? f.colour[x]
         : o == "attributes" ? f.attributes[x]
                             : f.flags[x]) = static_cast<uint8_t>(v);
      } else if (o == "justify") {
        const std::string* j = value("left, right or centre");
        if (!j) return false;
        f.justification[x] = *j == "left"            ? kCduJustifyLeft
                             : *j == "right"         ? kCduJustifyRight
                             : *j == "centre"        ? kCduJustifyCentre
                             : Number(*j, 0, 255, v) ? static_cast<uint8_t>(v)
                                                     : 0;
        // 0 marks a word that was not understood, so a literal "0" has to be let through by its
        // spelling.
        if (!f.justification[x] && *j != "0") return Fail("justify left, right or centre, not " + *j);
      } else if (o == "select") {
        const std::string* s = value("left or right");
        if (!s) return false;
        if (*s != "left" && *s != "right") return Fail("select left or right, not " + *s);
        // Left and right share the two low bits; clearing both first keeps only the last choice
        // and leaves the other flags alone. After highlight (8), "select left" gives 9.
        f.flags[x] = static_cast<uint8_t>((f.flags[x] & ~3) | (*s == "left" ? 1 : 2));
      } else if (o == "mask" || o == "text") {
        const std::string* given = value("a text");
        if (!given) return false;
        // The box of a text becomes the text box byte, which the field
        // formatter draws as the box after it lowers small letters.
        const std::string boxed = o == "text" ? WithBoxes(*given, cdu::kBoxText) : *given;
        const std::string* s = &boxed;
        // One less than the array, so its last byte stays zero and ends the text. The length is
        // taken after the boxes are replaced, so in a text each box counts as one character.
        const size_t most = o == "mask" ? sizeof f.mask[x] - 1 : sizeof f.staticText[x] - 1;
        if (s->size() > most) return Fail(o + " longer than " + std::to_string(most) + " characters");
        std::memcpy(o == "mask" ? f.mask[x] : f.staticText[x], s->c_str(), s->size());
      } else if (o == "entry") {
        long m, c, wd;
        // Checks the three words in order, since the width limit uses the column just read: column
        // 20 leaves at most 5. The limits are those of the 25-cell plane, not of the page's
        // columns.
        if (i + 3 >= w_.size() || !Number(w_[i + 1], 0, 255, m) ||
            !Number(w_[i + 2], 0, kCduPlaneColumns - 1, c) || !Number(w_[i + 3], 0, kCduPlaneColumns - c, wd))
          return Fail("entry <marker> <column> <width> on the screen");
        f.entryMarker[x] = static_cast<uint8_t>(m);
        f.entryColumn[x] = static_cast<uint8_t>(c);
        f.entryWidth[x] = static_cast<uint8_t>(wd);
        i += 3;
      } else {
        return Fail("unknown variant option " + o);
      }
    }
    return true;
  }

  // Line keys stand alone: they need no field before them, and their number 1-12 becomes the index
  // 0-11.
  bool Key() {
    long v;
    if (w_.size() < 4 || w_[2] != "kind") return Fail("key <1-12> kind <kind> [options]");
    if (!Number(w_[1], 1, kCduLineKeys, v)) return Fail("line key must be 1-12, not " + w_[1]);
    CduLineKeyRecord& key = out_.lineKeys[v - 1];
    out_.keyLines[v - 1] = Line();
    // Unset limits need a value of their own, because 0 is a limit someone may write.
    key.maximum = key.minimum = key.step = kCduNoValue;
    const int kind = EntryKindByName(w_[3]);
    if (kind < 0)
      return Fail("unknown entry kind " + w_[3] + " (the entry kinds of docs/formats/cdu-pages.md)");
    key.entryKind = static_cast<uint8_t>(kind);
    for (size_t i = 4; i < w_.size(); ++i) {
      const std::string& o = w_[i];
      double d;
      if (o == "delete") {
        // Short for delete-code with the usual code; if both are given, the later one holds.
        key.deleteCode = kCduDeleteCode;
      } else if (o == "delete-code" || o == "mask" || o == "min" || o == "max" || o == "step") {
        if (i + 1 >= w_.size()) return Fail(o + " needs a value");
        const std::string& s = w_[++i];
        if (o == "delete-code") {
          if (!Number(s, 0, 255, v)) return Fail("delete-code needs a number 0-255, not " + s);
          key.deleteCode = static_cast<uint8_t>(v);
        } else if (o == "mask") {
          // The array's last byte is left zero to end the mask, hence 23 characters.
          if (s.size() >= sizeof key.mask) return Fail("key mask longer than 23 characters");
          std::memcpy(key.mask, s.c_str(), s.size());
        } else {
          if (!Real(s, d)) return Fail(o + " needs a number, not " + s);
          (o == "min" ? key.minimum : o == "max" ? key.maximum : key.step) = d;
        }
      } else {
        return Fail("unknown key option " + o + " (delete, mask, min, max, step)");
      }
    }
    return true;
  }

  std::vector<std::string> lines_;
  PageSource& out_;
  // Index from 0 of the line being read; errors are reported at this line.
  size_t n_ = 0;
  std::vector<std::string> w_;
  std::string error_;
  // Used for screen cells and as the default of variants until the next colour statement.
  uint8_t colour_ = 0;
  int field_ = -1;
  bool screenSeen_ = false;            // the screen block was read
  std::map<size_t, int> describedBy_;  // marker field -> line of its field statement
};

}  // namespace

// Parsing accepts an empty source and leaves content false; callers that refuse such pages give
// this message. The extern declaration in the header is what makes this constant visible to other
// files.
const char* const kEmptyPageSource = "the page source is empty: it has no screen, field or key";

int FormatKindByName(const std::string& word) { return KindByName(kCduFormatKindNames, word); }
int EntryKindByName(const std::string& word) { return KindByName(kCduEntryKindNames, word); }

// Adds to the tags already in out, so pass a fresh PageSource. After a failure it holds whatever
// was read up to the error.
bool ParsePage(const std::string& text, PageSource& out, std::string& error) {
  return PageParser(text, out).Run(error);
}

// Needs only the page itself, so it also serves pages that were not parsed from a source.
// PageParser calls it last, when the version, the size and all texts are final.
bool FitsVersion(const PageSource& page, std::string& error) {
  const int v = page.version;
  if (v == 0 && (page.rows != kCduFileRows || page.columns > kCduPlaneColumns - 1)) {
    error = "a version 1.0 page has 14 rows of at most 24 columns";
    return false;
  }
  if (v == 1 && page.rows > kCduFileRows) {
    error = "version 1.1 holds 14 rows";
    return false;
  }
  // Version 1.0 reads its texts as lines with the line end in the last place.
  const size_t maskMost = v == 0 ? kCduV10MaskMost : sizeof(CduTagRecord::mask[0]) - 1;
  // Other versions are limited only by the arrays, less the closing zero.
  const size_t textMost = v == 0 ? kCduV10TextMost : sizeof(CduTagRecord::staticText[0]) - 1;
  const size_t keyMaskMost = v == 0 ? kCduV10KeyMaskMost : sizeof(CduLineKeyRecord::mask) - 1;
  for (size_t i = 0; i < page.tags.size(); ++i) {
    const CduTagRecord& t = page.tags[i];
    for (int x = 0; x < kCduVariants; ++x) {
      // A page may have fewer source records than tags, or no line for a variant; the message then
      // leaves the line out.
      const int line = i < page.fieldSources.size() ? page.fieldSources[i].variants[x] : 0;
      const std::string where = (line ? "line " + std::to_string(line) + ": " : std::string()) + "field " +
                                std::to_string(t.tag) + " variant " + std::to_string(x) + ": ";
      // The bounded length never reads past the array, even when no zero ends the text.
      if (strnlen(t.mask[x], sizeof t.mask[x]) > maskMost) {
        error = where + "mask longer than " + std::to_string(maskMost) + " characters";
        return false;
      }
      if (strnlen(t.staticText[x], sizeof t.staticText[x]) > textMost) {
        error = where + "text longer than " + std::to_string(textMost) + " characters";
        return false;
      }
      // Any of the three values being set counts as an in-field entry, so "entry 0 0 0" passes in
      // every version.
      if (v < 3 && (t.entryMarker[x] || t.entryColumn[x] || t.entryWidth[x])) {
        error = where + "in-field entry needs version 1.3";
        return false;
      }
    }
  }
  for (int k = 0; k < kCduLineKeys; ++k) {
    if (strnlen(page.lineKeys[k].mask, sizeof page.lineKeys[k].mask) > keyMaskMost) {
      // The line is named only for keys that have a key statement.
      error = (page.keyLines[k] ? "line " + std::to_string(page.keyLines[k]) + ": " : std::string()) +
              "key " + std::to_string(k + 1) + ": key mask longer than " + std::to_string(keyMaskMost) +
              " characters";
      return false;
    }
  }
  return true;
}

/*
 * Turns rich text paragraphs into an RTF string and back. The writer first gathers the distinct
 * fonts and colours into tables, then writes each run as control words that point into them. The
 * reader is one loop over the characters with a current state: an opening brace saves it, a
 * closing brace restores it, and its destination decides whether text goes to the page, to a font
 * name or nowhere. Page text gathers in a buffer that must be flushed before the format or
 * paragraph changes. The caller's output is replaced only after the whole document group has
 * parsed.
 */
#include "lesson/lesson_rtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Depth of nested groups a page may hold; deeper is no page of ours.
constexpr size_t kMaxDepth = 256;

// Text of the same format joins the last run, so a paragraph built here has no empty runs and no
// two neighbours of equal format.
void AddRun(PlatformRichParagraph* p, const PlatformRichRun& format, const std::string& text) {
  if (text.empty()) return;
  if (!p->runs.empty() && p->runs.back().SameFormat(format)) {
    p->runs.back().text += text;
    return;
  }
  PlatformRichRun run = format;
  run.text = text;
  p->runs.push_back(run);
}

// Works byte by byte. Bytes below 0x20 or from 0x80 up become two hex digits, so 0xE9 is written
// as \'e9. The blank after \line and \tab is a delimiter the reader swallows; without it, letters
// that follow would join the control word.
void Escape(const std::string& text, std::string* out) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '{' || c == '}') {
      *out += '\\';
      *out += ch;
    } else if (c == '\n') {
      *out += "\\line ";
    } else if (c == '\t') {
      *out += "\\tab ";
    } else if (c < 0x20 || c >= 0x80) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", c);
      *out += hex;
    } else {
      *out += ch;
    }
  }
}

// What a brace saves and restores. A nested group starts with its parent's values, so everything
// inside a skipped group is skipped too.
struct GroupState {
  PlatformRichRun format;
  enum { kText, kFontTable, kColourTable, kSkip } destination = kText;
};

}  // namespace

std::string LessonRtfWrite(const PlatformRichText& text) {
  std::vector<std::string> fonts;
  std::vector<uint32_t> colours;
  for (const PlatformRichParagraph& p : text)
    for (const PlatformRichRun& r : p.runs) {
      // A font's or colour's position in its list becomes the number the runs refer to, so entries
      // are only ever appended.
      if (std::find(fonts.begin(), fonts.end(), r.font) == fonts.end()) fonts.push_back(r.font);
      if (std::find(colours.begin(), colours.end(), r.colour) == colours.end()) colours.push_back(r.colour);
    }
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + " ";
    Escape(fonts[i], &out);
    out += ";}";
  }
  // The lone semicolon is entry 0, the automatic colour. The first gathered colour is therefore
  // entry 1, which is why the runs add 1 to the index they find.
  out += "}{\\colortbl ;";
  for (const uint32_t c : colours)
    out += "\\red" + std::to_string(c & 0xff) + "\\green" + std::to_string((c >> 8) & 0xff) + "\\blue" +
           std::to_string((c >> 16) & 0xff) + ";";
  out += "}\n";
  for (size_t i = 0; i < text.size(); ++i) {
    const PlatformRichParagraph& p = text[i];
    out += "\\pard";
    if (p.alignment == 1) out += "\\qc";
    if (p.alignment == 2) out += "\\qr";
    for (const PlatformRichRun& r : p.runs) {
      const size_t font = std::find(fonts.begin(), fonts.end(), r.font) - fonts.begin();
      const size_t colour = std::find(colours.begin(), colours.end(), r.colour) - colours.begin() + 1;
      // \plain clears what the previous run set, so only the attributes that are on need to be
      // written after it.
      out += "\\plain\\f" + std::to_string(font) + "\\fs" + std::to_string(r.halfPoints) + "\\cf" +
             std::to_string(colour);
      if (r.bold) out += "\\b";
      if (r.italic) out += "\\i";
      if (r.underline) out += "\\ul";
      // Ends the last control word. Without it, a run that starts with a digit would be read as
      // that word's number.
      out += ' ';
      Escape(r.text, &out);
    }
    // \par stands between paragraphs and not after the last one, which would read back as an extra
    // empty paragraph.
    if (i + 1 < text.size()) out += "\\par\n";
  }
  out += "}";
  return out;
}

bool LessonRtfRead(const std::string& rtf, PlatformRichText* text) {
  if (rtf.compare(0, 5, "{\\rtf") != 0) return false;
  std::map<int, std::string> fonts;
  std::vector<uint32_t> colours;
  uint32_t colour = 0;
  bool colourSet = false;
  int fontNumber = -1;
  std::string fontName;

  // One paragraph exists from the start, so out.back() is valid throughout and a document without
  // text reads as a single empty paragraph.
  PlatformRichText out(1);
  std::vector<GroupState> stack;
  GroupState state;
  std::string pending;  // text of the current format not yet added
  // Must run while state.format is still the format the pending text was read under.
  const auto flush = [&] {
    AddRun(&out.back(), state.format, pending);
    pending.clear();
  };
  const auto addText = [&](const std::string& s) {
    if (state.destination == GroupState::kText)
      pending += s;
    else if (state.destination == GroupState::kFontTable)
      fontName += s;
  };

  size_t i = 0;
  while (i < rtf.size()) {
    const char c = rtf[i];
    if (c == '{') {
      flush();
      if (stack.size() >= kMaxDepth) return false;
      stack.push_back(state);
      ++i;
      continue;
    }
    if (c == '}') {
      // Comes before the state is restored, or the inner text would take the outer group's format.
      flush();
      if (stack.empty()) return false;
      state = stack.back();
      stack.pop_back();
      ++i;
      if (stack.empty()) break;  // the document's group is closed
      continue;
    }
    // Raw line ends are only layout in RTF; breaks in the text come from \par and \line.
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      if (state.destination == GroupState::kColourTable && c == ';') {
        // An entry without components counts as 0 but still takes a place, which keeps the later
        // indices right.
        colours.push_back(colourSet ? colour : 0);
        colour = 0;
        colourSet = false;
      } else if (state.destination == GroupState::kFontTable && c == ';') {
        if (fontNumber >= 0) fonts[fontNumber] = fontName;
        fontNumber = -1;
        fontName.clear();
      } else {
        addText(std::string(1, c));
      }
      ++i;
      continue;
    }
    // A control symbol or word.
    if (i + 1 >= rtf.size()) return false;
    const char next = rtf[i + 1];
    if (next == '\\' || next == '{' || next == '}') {
      addText(std::string(1, next));
      i += 2;
      continue;
    }
    if (next == '\'') {
      // A pair cut off by the end of the string adds nothing. The index then passes the end, and
      // the group still open makes the read fail.
      if (i + 4 <= rtf.size()) {
        const std::string hex = rtf.substr(i + 2, 2);
        addText(std::string(1, static_cast<char>(std::strtol(hex.c_str(), nullptr, 16))));
      }
      i += 4;
      continue;
    }
    if (next == '*') {
      // Holds until the enclosing group closes and brings the saved destination back.
      state.destination = GroupState::kSkip;
      i += 2;
      continue;
    }
    size_t j = i + 1;
    while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
    const std::string word = rtf.substr(i + 1, j - i - 1);
    if (word.empty()) {  // another control symbol: skipped
      i += 2;
      continue;
    }
    bool hasValue = false;
    long value = 0;
    size_t k = j;
    if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
      // The number takes at most ten characters, a minus sign included. For \fs24 the word is fs
      // and the value 24.
      const size_t start = k++;
      while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])) && k - start < 10) ++k;
      value = std::strtol(rtf.substr(start, k - start).c_str(), nullptr, 10);
      hasValue = true;
    }
    if (k < rtf.size() && rtf[k] == ' ') ++k;  // the delimiting blank belongs to the word
    i = k;

    if (state.destination == GroupState::kSkip) continue;
    if (state.destination == GroupState::kColourTable) {
      // Keeps a component inside its byte: 300 becomes 255 instead of spilling into the next
      // component.
      const auto part = static_cast<uint32_t>(std::clamp(value, 0L, 255L));
      if (word == "red") colour = (colour & 0xFFFF00) | part, colourSet = true;
      if (word == "green") colour = (colour & 0xFF00FF) | (part << 8), colourSet = true;
      if (word == "blue") colour = (colour & 0x00FFFF) | (part << 16), colourSet = true;
      continue;
    }
    if (state.destination == GroupState::kFontTable) {
      if (word == "f") {
        fontNumber = static_cast<int>(value);
        fontName.clear();
      }
      continue;
    }
    if (word == "fonttbl") {
      state.destination = GroupState::kFontTable;
      continue;
    }
    if (word == "colortbl") {
      state.destination = GroupState::kColourTable;
      continue;
    }
    if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" || word == "footer") {
      state.destination = GroupState::kSkip;
      continue;
    }
    // A bare \b switches bold on, as does \b1, while \b0 switches it off.
    const bool on = !hasValue || value != 0;
    PlatformRichRun f = state.format;
    if (word == "par") {
      flush();
      out.emplace_back();
      // The new paragraph keeps the alignment of the one before until \pard or an alignment word
      // changes it.
      out.back().alignment = out[out.size() - 2].alignment;
      continue;
    }
    if (word == "line") {
      addText("\n");
      continue;
    }
    if (word == "tab") {
      addText("\t");
      continue;
    }
    if (word == "pard") {
      out.back().alignment = 0;
      continue;
    }
    if (word == "qc" || word == "qr" || word == "ql") {
      out.back().alignment = word == "qc" ? 1 : word == "qr" ? 2 : 0;
      continue;
    }
    if (word == "plain") {
      f = PlatformRichRun{};
      // Font number 0 serves as the default; the name is empty when the table has no such entry.
      f.font = fonts.count(0) ? fonts[0] : std::string();
    } else if (word == "b") {
      f.bold = on;
    } else if (word == "i") {
      f.italic = on;
    } else if (word == "ul") {
      f.underline = on;
    } else if (word == "ulnone") {
      f.underline = false;
    } else if (word == "fs" && hasValue && value > 0) {
      f.halfPoints = static_cast<int32_t>(std::min(value, 32767L));
    } else if (word == "f" && hasValue) {
      f.font = fonts.count(static_cast<int>(value)) ? fonts[static_cast<int>(value)] : std::string();
    } else if (word == "cf" && hasValue) {
      // Entry 0 is the automatic colour.
      f.colour = value >= 0 && static_cast<size_t>(value) < colours.size() ? colours[value] : 0;
    } else {
      continue;  // not of the subset: no effect
    }
    // A word that changes nothing leaves the buffer alone, so the text around it stays in one run.
    if (!f.SameFormat(state.format)) {
      flush();
      state.format = f;
    }
  }
  flush();
  // Groups are still open here when the string ended before the document's closing brace.
  if (!stack.empty()) return false;
  *text = std::move(out);
  return true;
}

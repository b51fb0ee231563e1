/*
 * Converts dialog templates to and from a line-based text form and serves the dialogs built into
 * the program. Parsing splits the text into lines, a Line cursor hands out words and quoted texts,
 * and the result is built in a staged template that reaches the caller only when the whole text is
 * valid. Failures return false with a message, to which each outer level adds its context, first
 * the line number and then the path. Writing uses the same kind table and escapes. Built-in
 * dialogs go through the same parser on first use and are then kept.
 */
#include "exec/dialog_file.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "exec/whole_file.h"

namespace {

// Far beyond any dialog; a file needing more is damaged.
constexpr size_t kMaxFileBytes = size_t{1} << 20;
// Applies to x, y, width and height separately, so an item's right or bottom edge can reach 20000
// without nearing the range of an int.
constexpr int kMaxPixels = 10000;
constexpr int kMaxNumber = 1000000;  // item numbers, lengths, tabs

using Item = PlatformDialogItem;

// Serves both directions, ReadItem by name and KindName by kind. The size has to match the rows: a
// spare row would have an empty name, and ReadItem would then accept an item without a kind.
constexpr std::array<std::pair<Item::Kind, std::string_view>, 17> kKinds = {{
    {Item::TEXT, "text"},
    {Item::BUTTON, "button"},
    {Item::LABEL, "label"},
    {Item::EDIT, "edit"},
    {Item::MULTILINE, "multiline"},
    {Item::COMBO, "combo"},
    {Item::RADIO, "radio"},
    {Item::GROUP, "group"},
    {Item::CHECK, "check"},
    {Item::LIST, "list"},
    {Item::SWATCH, "swatch"},
    {Item::RICH, "rich"},
    {Item::TABS, "tabs"},
    {Item::PICTURE, "picture"},
    {Item::SPIN, "spin"},
    {Item::TREE, "tree"},
    {Item::OWNERDRAWN, "ownerdrawn"},
}};

std::string_view KindName(Item::Kind kind) {
  for (const auto& [k, name] : kKinds)
    if (k == kind) return name;
  return "text";
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// One line's words, a quoted text among them.
class Line {
 public:
  // Holds only a view, so the text has to outlive the Line.
  explicit Line(std::string_view text) : m_text(text) {}
  // Skips blanks first, so trailing spaces do not count as further content.
  bool AtEnd() {
    SkipSpace();
    return m_at >= m_text.size();
  }
  // Returns an empty view at the end of the line; Number and ReadItem turn that into an error.
  std::string_view Word() {
    SkipSpace();
    const size_t start = m_at;
    while (m_at < m_text.size() && !IsSpace(m_text[m_at])) ++m_at;
    return m_text.substr(start, m_at - start);
  }
  // A text in double quotes with \\, \", \n, \t and \xHH; false with *error.
  bool Quoted(std::string* out, std::string* error) {
    SkipSpace();
    if (m_at >= m_text.size() || m_text[m_at] != '"')
      return Fail(error, "a text in double quotes is missing");
    out->clear();
    for (++m_at; m_at < m_text.size(); ++m_at) {
      const char c = m_text[m_at];
      if (c == '"') {
        ++m_at;
        // Without this test "a"hidden would pass as a text and a flag run together.
        if (m_at < m_text.size() && !IsSpace(m_text[m_at]))
          return Fail(error, "a space must follow the closing quote");
        return true;
      }
      // The cast matters where char is signed: bytes from 0x80 up would be negative and be refused
      // as control characters. A raw tab is refused too and has to be written \t.
      if (static_cast<unsigned char>(c) < 0x20) return Fail(error, "a control character in a text");
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      // A backslash as the last character leaves the loop and is reported as a missing closing
      // quote.
      if (++m_at >= m_text.size()) break;
      switch (m_text[m_at]) {
        case '\\':
          out->push_back('\\');
          break;
        case '"':
          out->push_back('"');
          break;
        case 'n':
          out->push_back('\n');
          break;
        case 't':
          out->push_back('\t');
          break;
        case 'x': {
          unsigned value = 0;
          const char* first = m_text.data() + m_at + 1;
          // At most two digits are taken, so \x41B gives A followed by a plain B. With fewer
          // characters left, the check on end below fails.
          const char* last = first + std::min<size_t>(2, m_text.size() - m_at - 1);
          const auto [end, ec] = std::from_chars(first, last, value, 16);
          if (ec != std::errc() || end != first + 2 || value == 0)
            return Fail(error, "\\x needs two hexadecimal digits, not 00");
          out->push_back(static_cast<char>(value));
          // Moves to the second digit; the loop's own step then goes past it.
          m_at += 2;
          break;
        }
        default:
          return Fail(error, "an unknown escape \\" + std::string(1, m_text[m_at]));
      }
    }
    return Fail(error, "the text's closing quote is missing");
  }

 private:
  void SkipSpace() {
    while (m_at < m_text.size() && IsSpace(m_text[m_at])) ++m_at;
  }
  static bool Fail(std::string* error, const std::string& what) {
    *error = what;
    return false;
  }
  std::string_view m_text;
  size_t m_at = 0;
};

// A whole number in the C locale's digits, low..high.
bool Number(std::string_view word, int low, int high, int* out, std::string* error) {
  int value = 0;
  // from_chars skips no spaces and takes no plus sign, and the comparison with the word's end
  // refuses leftovers such as 12px. The caller's value is written only on success.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || value < low || value > high) {
    *error = "\"" + std::string(word) + "\" is not a whole number from " + std::to_string(low) + " to " +
             std::to_string(high);
    return false;
  }
  *out = value;
  return true;
}

bool ReadItem(Line& line, Item* item, std::string* error) {
  const std::string_view kind = line.Word();
  bool known = false;
  for (const auto& [k, name] : kKinds)
    if (name == kind) item->kind = k, known = true;
  if (!known) {
    *error = kind.empty() ? "the item's kind is missing" : "unknown item kind \"" + std::string(kind) + "\"";
    return false;
  }
  int x = 0, y = 0, w = 0, h = 0;
  // The chain reads the words from left to right and stops at the first bad one, so the error
  // describes that word.
  if (!Number(line.Word(), 0, kMaxNumber, &item->id, error) ||
      !Number(line.Word(), 0, kMaxPixels, &x, error) || !Number(line.Word(), 0, kMaxPixels, &y, error) ||
      !Number(line.Word(), 0, kMaxPixels, &w, error) || !Number(line.Word(), 0, kMaxPixels, &h, error) ||
      !line.Quoted(&item->text, error))
    return false;
  // The file gives a width and a height, the template keeps edges: 10 20 100 14 becomes left 10,
  // top 20, right 110, bottom 34.
  item->rect = {x, y, x + w, y + h};
  while (!line.AtEnd()) {
    const std::string_view flag = line.Word();
    const size_t equals = flag.find('=');
    // Without an equals sign the key is the whole flag. The tests below also check for the sign,
    // so hidden=1 and a bare max are both unknown flags.
    const std::string_view key = flag.substr(0, equals);
    if (equals == std::string_view::npos && (flag == "default" || flag == "hidden" || flag == "multi")) {
      (flag == "default" ? item->isDefault : flag == "hidden" ? item->hidden : item->multiSelect) = true;
    } else if (equals != std::string_view::npos && (key == "max" || key == "tab")) {
      // The lowest value is 1, which fits DialogFileText: it leaves out a length or tab of 0.
      if (!Number(flag.substr(equals + 1), 1, kMaxNumber, key == "max" ? &item->maxLength : &item->tab,
                  error))
        return false;
    } else {
      *error = "unknown flag \"" + std::string(flag) + "\"";
      return false;
    }
  }
  return true;
}

// Writes the escapes that Quoted reads and keeps the output pure ASCII. The two UTF-8 bytes of an
// accented e come out as \xC3\xA9.
std::string Quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : text) {
    // Unsigned, so that the shift and the mask give indexes from 0 to 15 for high bytes too.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"')
      out += {'\\', c};
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (b < 0x20 || b >= 0x7F)
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
    else
      out += c;
  }
  return out + "\"";
}

}  // namespace

bool DialogFileParse(std::string_view text, PlatformDialogTemplate* out, std::string* error) {
  PlatformDialogTemplate staged;
  // The keys are views into the text being parsed, which stays valid for the whole call.
  std::map<std::string_view, int> headerLines;  // header word -> its line
  int number = 0;
  std::string what;
  const auto fail = [&](const std::string& problem) {
    *error = "line " + std::to_string(number) + ": " + problem;
    return false;
  };
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    // When the last line has no newline, end is the text's size and this step ends the loop.
    start = end + 1;
    // Counted before blank lines and comments are skipped, so the reported number matches an
    // editor's.
    ++number;
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    Line line(content);
    if (line.AtEnd()) continue;
    const std::string_view key = line.Word();
    // AtEnd has ruled out an empty line, so the word has a first character to look at.
    if (key.front() == '#') continue;
    if (key == "item") {
      Item item;
      if (!ReadItem(line, &item, &what)) return fail(what);
      staged.items.push_back(item);
      continue;
    }
    if (key != "caption" && key != "size" && key != "points" && key != "owner-modal")
      return fail("unknown line \"" + std::string(key) + "\"");
    if (!staged.items.empty()) return fail(std::string(key) + " after the first item");
    // emplace leaves an existing entry alone, so a repeated word still finds the line on which it
    // first stood.
    if (const auto [at, added] = headerLines.emplace(key, number); !added)
      return fail(std::string(key) + " given again (first on line " + std::to_string(at->second) + ")");
    bool ok = true;
    if (key == "caption") {
      ok = line.Quoted(&staged.caption, &what);
    } else if (key == "size") {
      ok = Number(line.Word(), 1, kMaxPixels, &staged.width, &what) &&
           Number(line.Word(), 1, kMaxPixels, &staged.height, &what);
    } else if (key == "points") {
      ok = Number(line.Word(), 1, 72, &staged.pointSize, &what);
    } else {
      // The key was checked above, so only owner-modal is left for this branch.
      const std::string_view answer = line.Word();
      ok = answer == "yes" || answer == "no";
      if (!ok) what = "owner-modal is yes or no, not \"" + std::string(answer) + "\"";
      staged.ownerModal = answer == "yes";
    }
    if (!ok) return fail(what);
    // Catches surplus words, such as a third number after size.
    if (!line.AtEnd()) return fail("more than " + std::string(key) + " takes");
  }
  // Size is the one required header line; the others keep the template's own defaults when absent.
  // No single line is at fault, so the message carries no number.
  if (!headerLines.count("size")) {
    *error = "the size line is missing";
    return false;
  }
  *out = std::move(staged);
  return true;
}

bool DialogFileRead(const std::string& path, PlatformDialogTemplate* out, std::string* error) {
  std::string text;
  const WholeFileResult r = ReadWholeFile(path, &text, kMaxFileBytes);
  if (r != WholeFileResult::kOk) {
    *error = path + ": " + WholeFileProblem(r);
    return false;
  }
  if (!DialogFileParse(text, out, error)) {
    *error = path + ", " + *error;
    return false;
  }
  return true;
}

// All four header lines come before the items, because the parser refuses a header line after the
// first item.
std::string DialogFileText(const PlatformDialogTemplate& dialog) {
  std::string out = "caption " + Quote(dialog.caption) + "\n";
  out += "size " + std::to_string(dialog.width) + " " + std::to_string(dialog.height) + "\n";
  out += "points " + std::to_string(dialog.pointSize) + "\n";
  out += std::string("owner-modal ") + (dialog.ownerModal ? "yes" : "no") + "\n";
  for (const Item& item : dialog.items) {
    out += "item " + std::string(KindName(item.kind)) + " " + std::to_string(item.id);
    for (const int v : {item.rect.left, item.rect.top, item.rect.Width(), item.rect.Height()})
      out += " " + std::to_string(v);
    out += " " + Quote(item.text);
    if (item.isDefault) out += " default";
    if (item.hidden) out += " hidden";
    if (item.multiSelect) out += " multi";
    if (item.maxLength > 0) out += " max=" + std::to_string(item.maxLength);
    if (item.tab > 0) out += " tab=" + std::to_string(item.tab);
    out += "\n";
  }
  return out;
}

FileWriteResult DialogFileWrite(const std::string& path, const PlatformDialogTemplate& dialog) {
  return WriteFileReplacing(path, DialogFileText(dialog));
}

// The table the build makes from data/dialogs.
extern const BuiltInDialogFile kBuiltInDialogFiles[];
// Defined in the generated table, so the count and the array come from the same build step.
extern const size_t kBuiltInDialogFileCount;

std::span<const BuiltInDialogFile> BuiltInDialogFiles() {
  return {kBuiltInDialogFiles, kBuiltInDialogFileCount};
}

const PlatformDialogTemplate& BuiltInDialog(std::string_view name) {
  // Each dialog is parsed once and kept. A std::map does not move its entries, so returned
  // references stay valid as more dialogs are added.
  static std::map<std::string, PlatformDialogTemplate, std::less<>> read;
  static const PlatformDialogTemplate none;
  if (const auto it = read.find(name); it != read.end()) return it->second;
  for (const BuiltInDialogFile& file : BuiltInDialogFiles()) {
    PlatformDialogTemplate dialog;
    std::string error;
    // The name is compared first, so only the wanted file is parsed. An unknown name or a text
    // that does not parse ends at the default template below and is not kept.
    if (file.name == name && DialogFileParse(file.text, &dialog, &error))
      return read.emplace(std::string(name), std::move(dialog)).first->second;
  }
  return none;
}

/*
 * Shows a page as text by running the real engine on it: the request's folder is loaded, compiled
 * first if it holds sources, then the page is shown, tags are set, keys are pressed, and the
 * resulting screen is dumped. Command-line words become a ScreenRequest in ParseScreenArguments,
 * and RenderScreen carries it out in that fixed order. Tag texts are packed into raw tag data by
 * EncodeTag using the kinds of the page's own fields, and KeyScriptCodes turns key names into the
 * byte codes fed to the engine one at a time.
 */
#include "page_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "fms/cdu/cdu_kinds.h"
#include "fms/cdu/smcdu.h"
#include "fms/function_keys.h"
#include "page_compile.h"
#include "page_source.h"
#include "source_text.h"

namespace fs = std::filesystem;
using namespace cdupages;

namespace {

constexpr float kFramePeriod = 0.1f;  // s

// Where the parts of a simple tag value go, by format kind: a type letter
// (t text, b byte, h 16-bit, i int, f float) and a byte position each.
const char* const kValueLayouts[kCduFormatKinds] = {
    "",                         // none
    "",                         // blank
    "",                         // static text
    "t0",                       // text
    "b0",                       // small integer
    "i0",                       // integer
    "i0",                       // long integer
    "f0",                       // real
    "f0 b8",                    // latitude
    "f4 b8",                    // longitude
    "f0 f4 b8",                 // position
    "i0",                       // altitude
    "i0 f4 b9 b10 b11 i12 b8",  // speed/altitude constraint
    "t18 f10 f14 b9",           // place/bearing/distance
    "t0 b9",                    // coded text
    "t0 b8",                    // entry text
    "i0 b4",                    // temperature
    "i0 i4 b8 b9",              // speed/altitude pair
    "i0 f4 b8 b9 b10",          // speed/Mach
    "i0 f4 b8 b9",              // course/distance
    "t0 t10 b20 b21",           // two texts
    "f0 i4",                    // time
    "f0 i4",                    // real with unit
    "h0 i2",                    // toggle
    "i0 i4 b8 b9",              // wind
    "i0 i4 i8 b12 b13 b14",     // altitude/direction/value
    "i0 i4 i8 i12",             // date
};

// Writes one value at byte at of a tag buffer that the caller has zeroed. Text is copied without a
// terminator, so the zeros behind it end it.
bool PutPart(uint8_t* data, char type, int at, const std::string& value, std::string& error) {
  if (type == 't') {
    if (at + value.size() > static_cast<size_t>(kCduTagDataSize)) {
      error = "text too long for the tag data: " + value;
      return false;
    }
    std::copy_n(value.data(), value.size(), data + at);
    return true;
  }
  if (type == 'f') {
    double d;
    if (!Real(value, d)) {
      error = "not a number: " + value;
      return false;
    }
    const float f = static_cast<float>(d);
    std::memcpy(data + at, &f, 4);
    return true;
  }
  long v;
  // A byte takes a number or one character (a unit letter).
  if (type == 'b' && value.size() == 1 && !(value[0] >= '0' && value[0] <= '9')) {
    data[at] = static_cast<uint8_t>(value[0]);
    return true;
  }
  // The byte and 16-bit ranges span signed and unsigned values: for a byte, -1 and 255 both store
  // 0xFF.
  const long lo = type == 'b' ? -128 : type == 'h' ? -32768 : INT32_MIN;
  const long hi = type == 'b' ? 255 : type == 'h' ? 65535 : INT32_MAX;
  if (!Number(value, lo, hi, v)) {
    error = "not a number in range: " + value;
    return false;
  }
  const int size = type == 'b' ? 1 : type == 'h' ? 2 : 4;
  const int32_t x = static_cast<int32_t>(v);
  // Copies the first size bytes of the int, which are the low ones on a little-endian machine; the
  // engine's 1- and 2-byte parts rely on that order.
  std::memcpy(data + at, &x, size);
  return true;
}

// "<tag>=<variant>[:<value>]": the value is laid out by the kind of the first
// field bound to the tag on the page, or given part by part as <type><at>=<x>.
bool EncodeTag(const SMcdu& c, int pageId, const std::string& text, int& tag, int& variant, uint8_t* data,
               std::string& error) {
  const size_t eq = text.find('=');
  // The colon is looked for after the '=', so "120=0:5,3" splits into tag 120, variant 0 and the
  // parts 5 and 3.
  const size_t colon = text.find(':', eq == std::string::npos ? 0 : eq);
  long v;
  if (eq == std::string::npos || !Number(text.substr(0, eq), 1, kCduTagCount - 1, v)) {
    error = "--tag <tag>=<variant>[:<value>], not " + text;
    return false;
  }
  tag = static_cast<int>(v);
  if (!Number(text.substr(eq + 1, colon == std::string::npos ? std::string::npos : colon - eq - 1), 0, 255,
              v)) {
    error = "--tag " + text + ": the variant is a number 0-255";
    return false;
  }
  variant = static_cast<int>(v);
  std::memset(data, 0, kCduTagDataSize);
  // Without a colon the tag is set with zeroed data, which is how to change just the variant.
  if (colon == std::string::npos) return true;
  std::vector<std::string> parts;
  const std::string value = text.substr(colon + 1);
  // The <= lets a trailing comma yield a last empty part: "5," gives "5" and "". An empty value
  // gives one empty part, so parts[0] below exists.
  for (size_t at = 0; at <= value.size();) {
    const size_t comma = value.find(',', at);
    parts.push_back(value.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  // The first part picks the form for the whole value: with an '=' in it, every part must name its
  // type and byte.
  if (parts[0].find('=') != std::string::npos) {
    for (const std::string& p : parts) {
      const size_t e = p.find('=');
      long at;
      if (e == std::string::npos || p.empty() || !std::strchr("tbhif", p[0]) ||
          !Number(p.substr(1, e - 1), 0, kCduTagDataSize - 1, at)) {
        error = "--tag " + text + ": a part is <t|b|h|i|f><byte>=<value>";
        return false;
      }
      if (!PutPart(data, p[0], static_cast<int>(at), p.substr(e + 1), error)) return false;
    }
    return true;
  }
  int kind = -1;
  const CduPageRecord& page = c.pages[pageId];
  // The first field with this tag whose variant has a kind decides the layout. The variant test
  // keeps the index inside formatKind; a variant beyond it leaves kind at -1 and needs the
  // part-by-part form.
  for (int i = 0; i < page.tagCount && kind < 0; ++i)
    if (page.tags[i].tag == tag && variant < kCduVariants) kind = page.tags[i].formatKind[variant];
  if (kind < 0 || kind >= kCduFormatKinds) {
    error = "--tag " + text + ": no field of the page shows tag " + std::to_string(tag) + " in variant " +
            std::to_string(variant) + "; give the value part by part (<type><byte>=<value>)";
    return false;
  }
  const std::vector<std::string> layout = Words(kValueLayouts[kind]);
  // Fewer parts than the layout has are fine and leave the rest zero. Kinds with an empty layout,
  // such as static text, refuse a value, as there is at least one part.
  if (parts.size() > layout.size()) {
    error = "--tag " + text + ": a " + std::string(kCduFormatKindNames[kind]) + " takes at most " +
            std::to_string(layout.size()) + " parts";
    return false;
  }
  // For a latitude, "47.5,N" puts a float at byte 0 and the letter at byte 8, following "f0 b8".
  for (size_t i = 0; i < parts.size(); ++i)
    if (!PutPart(data, layout[i][0], std::atoi(layout[i].c_str() + 1), parts[i], error)) return false;
  return true;
}

// Whether the page list of a source folder names a page.
bool Listed(const fs::path& source, const std::string& name) {
  // Reads the list again just to choose the better message for an unknown page; an unreadable list
  // counts as not listed.
  std::string text, error;
  PageListSource list;
  if (!ReadTextFile(source / kCduListSource, text) || !ParsePageList(text, list, error)) return false;
  for (const PageListEntry& p : list.pages)
    if (p.name == name) return true;
  return false;
}

// A function key's name in a key script: its legend, lines joined by '-'.
std::string FunctionKeyName(const FunctionKeyDefinition& key) {
  std::string name = key.legend;
  std::replace(name.begin(), name.end(), '\n', '-');
  return name;
}

// The code of a character key: 1-9 give 28-36 and A-Z give 40-65. Lowercase letters have no key
// and give -1, as do other characters.
int TypedCode(char ch) {
  if (ch >= '1' && ch <= '9') return 27 + (ch - '0');
  if (ch == '0') return 38;
  if (ch == '.') return 37;
  if (ch >= 'A' && ch <= 'Z') return 40 + (ch - 'A');
  if (ch == '/') return 68;
  if (ch == '-') return 39;
  if (ch == '+') return 71;
  return -1;
}

}  // namespace

// Uses layout option 1, whose legends then name the function keys.
bool KeyScriptCodes(const std::string& script, std::vector<int>& codes, std::string& error) {
  return KeyScriptCodes(script, 1, codes, error);
}

// A word is tried as a line key, an editing key, a function key legend, an F number and a raw #
// code, and is typed character by character if none fits. The order matters: a word equal to a
// legend presses that key instead of spelling it. Codes are appended, so those before a bad word
// remain on failure.
bool KeyScriptCodes(const std::string& script, int layoutOption, std::vector<int>& codes,
                    std::string& error) {
  for (const std::string& word : SplitCommandLine(script)) {
    long v;
    const std::string w = word;
    if (w.size() == 2 && w[0] >= '1' && w[0] <= '6' && (w[1] == 'L' || w[1] == 'R')) {
      // Left keys 1L-6L give 1-6 and right keys 1R-6R give 7-12.
      codes.push_back((w[0] - '0') + (w[1] == 'R' ? 6 : 0));
      continue;
    }
    if (w == "CLR" || w == "DEL" || w == "SP" || w == "CLR-ALL" || w == "+/-") {
      // "+/-" has to be caught as a whole word, or it would be typed as the three keys +, / and -.
      // It shares code 39 with the minus.
      codes.push_back(w == "CLR" ? 69 : w == "DEL" ? 67 : w == "SP" ? 66 : w == "CLR-ALL" ? 70 : 39);
      continue;
    }
    bool named = false;
    for (int f = 1; f <= kFunctionKeyCount && !named; ++f) {
      if (w == FunctionKeyName(*FunctionKeyOf(layoutOption, f))) {
        codes.push_back(kFunctionKeyFirstCode + f - 1);
        named = true;
      }
    }
    if (named) continue;
    if (w.size() > 1 && w[0] == 'F' && Number(w.substr(1), 1, 45, v)) {
      // The codes come in two blocks around the character keys: F1-F15 give 13-27 and F16-F45 give
      // 75-104. A number out of range falls through to typing, so F50 presses F, 5 and 0.
      codes.push_back(v <= 15 ? static_cast<int>(v) + 12 : static_cast<int>(v) + 59);
      continue;
    }
    if (w.size() > 1 && w[0] == '#' && Number(w.substr(1), 1, 255, v)) {
      codes.push_back(static_cast<int>(v));
      continue;
    }
    for (char ch : w) {
      const int code = TypedCode(ch);
      if (code < 0) {
        error = "--keys: no key types '" + std::string(1, ch) + "' (in " + w + ")";
        return false;
      }
      codes.push_back(code);
    }
  }
  return true;
}

// Quotes group blanks and may stand inside a word: a"b c"d becomes "ab cd", and "" gives an empty
// word. The other quote character is plain text within a quoted stretch, and there are no escapes.
std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      if (line[i] == '"' || line[i] == '\'') {
        const char q = line[i];
        const size_t end = line.find(q, i + 1);
        // An unclosed quote runs to the end of the line.
        word += line.substr(i + 1, (end == std::string::npos ? line.size() : end) - i - 1);
        i = end == std::string::npos ? line.size() : end + 1;
      } else {
        word += line[i++];
      }
    }
    words.push_back(word);
  }
  return words;
}

bool ParseScreenArguments(const std::vector<std::string>& args, ScreenRequest& request, std::string& error) {
  request = ScreenRequest{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--list" || a == "--page" || a == "--tag" || a == "--keys") {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // The next word is taken as the value even if it starts with "--". A repeated --list or
      // --page replaces the earlier one, while --tag values collect in order and --keys scripts
      // are joined by a blank.
      const std::string& v = args[++i];
      if (a == "--list")
        request.listFile = v;
      else if (a == "--page")
        request.page = v;
      else if (a == "--tag")
        request.tags.push_back(v);
      else
        request.keys += (request.keys.empty() ? "" : " ") + v;
    } else if (request.folder.empty() && a.rfind("--", 0) != 0) {
      // The first word that is no option is the folder; a second one ends up in the error below.
      request.folder = a;
    } else {
      error = "unknown screen argument " + a;
      return false;
    }
  }
  if (request.folder.empty()) {
    error = "screen needs a display or source folder";
    return false;
  }
  return true;
}

bool RenderScreen(const ScreenRequest& request, std::string& out, std::string& error) {
  // A source folder is compiled into a folder of its own first.
  fs::path folder = request.folder;
  std::string listFile = request.listFile.empty() ? kCduDefaultListFile : request.listFile;
  // Keeps the compiled files until the function returns, and also marks that the request named a
  // source folder. Declared before the engine, it is destroyed after it.
  std::unique_ptr<ScratchFolder> compiled;
  if (fs::exists(folder / kCduListSource)) {
    compiled = std::make_unique<ScratchFolder>();
    std::string report;
    if (!CompileFolder(folder, compiled->Path(), listFile, report, error)) return false;
    folder = compiled->Path();
  }
  auto c = std::make_unique<SMcdu>();
  c->SetDisplayFolder(folder.c_str());
  if (!c->Load(listFile.c_str())) {
    error = "the page list " + (folder / listFile).string() + " did not load";
    return false;
  }
  c->frameTime = kFramePeriod;
  c->Update();  // shows the start page
  int id = c->startPage;
  if (!request.page.empty()) {
    id = -1;
    for (int i = 0; i < c->pageCount; ++i)
      if (request.page == c->pages[i].name) id = i;
    // Tells a page that is listed but has no source from a name that the list does not hold.
    if (id < 0 && compiled && Listed(request.folder, request.page)) {
      error = "unknown page " + request.page + ": there is no page source " + request.page + kCduPageSuffix;
      return false;
    }
    if (id < 0) {
      error = "unknown page " + request.page + ": the page list names no such page";
      return false;
    }
    c->ShowPage(id);
    c->Update();
  }
  for (const std::string& t : request.tags) {
    int tag, variant;
    uint8_t data[kCduTagDataSize];
    // Encoded against the requested page, because the meaning of the value parts depends on that
    // page's fields.
    if (!EncodeTag(*c, id, t, tag, variant, data, error)) return false;
    c->SetTag(tag, static_cast<uint8_t>(variant), data, kCduTagDataSize);
  }
  if (!request.tags.empty()) c->Update();
  std::vector<int> codes;
  if (!KeyScriptCodes(request.keys, codes, error)) return false;
  for (int code : codes) {
    const uint8_t key = static_cast<uint8_t>(code);
    // Key codes reach the engine through tag 9. An Update follows each one, so that the next code
    // does not replace it before the engine has run.
    c->SetTag(9, 0, &key, 1);
    c->Update();
  }
  // Names currentPage, not id, since the keys may have led to another page. out is first written
  // here, so an error leaves it unchanged.
  out = "page " + std::to_string(c->currentPage) + " " + c->pages[c->currentPage].name + "\n";
  out += DumpScreen(c->characters, c->attributes, c->screenRows, c->screenColumns);
  if (!codes.empty()) {
    char line[96];
    std::snprintf(line, sizeof line, "key event %c, entry \"%s\", result %d, lamps %d\n", c->block.keyEvent,
                  c->block.entryRaw, c->block.validation, c->lamps);
    out += line;
  }
  return true;
}

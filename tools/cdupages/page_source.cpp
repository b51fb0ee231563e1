#include "page_source.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Splits a line into words; "quoted text" is one word without its quotes.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      words.push_back(line.substr(i + 1, (end == std::string::npos ? line.size() : end) - i - 1));
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      words.push_back(line.substr(start, i - start));
    }
  }
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Number(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 0);
  if (*end || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool Real(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !*end;
}

std::string Where(size_t line, const std::string& what) {
  return "line " + std::to_string(line + 1) + ": " + what;
}

// Page names are file names in the source and the display folder.
bool PageNameOk(const std::string& name) {
  if (name.empty() || name.size() >= static_cast<size_t>(kCduPageNameSize)) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
      return false;
  return true;
}
constexpr const char* kPageNameRule = "page names are 1-16 letters, digits and '-': ";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool ParsePageList(const std::string& text, PageListSource& out, std::string& error) {
  const std::vector<std::string> lines = Lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> w = Words(lines[n]);
    if (w.empty()) continue;
    long v = 0;
    auto fail = [&](const std::string& what) {
      error = Where(n, what);
      return false;
    };
    const std::string& k = w[0];
    if (k == "name" && w.size() >= 2) {
      out.name = lines[n].substr(lines[n].find(w[1]));
    } else if ((k == "type" || k == "message-colour" || k == "rows" || k == "columns" || k == "header") &&
               w.size() == 2) {
      const long hi = k == "rows" ? kCduPlaneRows : k == "columns" ? kCduPlaneColumns : 255;
      if (!Number(w[1], 0, hi, v)) return fail("bad value of " + k);
      uint8_t& field = k == "type"             ? out.cduType
                       : k == "message-colour" ? out.messageColour
                       : k == "rows"           ? out.rows
                       : k == "columns"        ? out.columns
                                               : out.header;
      field = static_cast<uint8_t>(v);
    } else if (k == "start" && w.size() == 2) {
      if (!PageNameOk(w[1])) return fail(kPageNameRule + w[1]);
      out.startPage = w[1];
    } else if (k == "page" && w.size() >= 3) {
      PageListEntry p;
      if (!Number(w[1], 0, kCduMaxPages - 1, v) || v != static_cast<long>(out.pages.size()))
        return fail("page ids must run from 0 in order");
      p.id = static_cast<int>(v);
      if (!PageNameOk(w[2])) return fail(kPageNameRule + w[2]);
      p.name = w[2];
      for (size_t i = 3; i < w.size(); i += 2) {
        if (i + 1 >= w.size()) return fail("missing value after " + w[i]);
        if (w[i] == "function" && Number(w[i + 1], 1, 255, v)) {
          p.functionNumber = static_cast<uint8_t>(v);
        } else if (w[i] == "when" && i + 2 < w.size() && Number(w[i + 1], 1, kCduTagCount - 1, v)) {
          p.conditionTag = static_cast<int16_t>(v);
          if (!Number(w[i + 2], 0, 255, v)) return fail("bad condition value");
          p.conditionValue = static_cast<uint8_t>(v);
          ++i;
        } else {
          return fail("unknown page option " + w[i]);
        }
      }
      out.pages.push_back(p);
    } else if (k == "link" && w.size() >= 6 && w[2] == "from" && w[4] == "key") {
      if (!PageNameOk(w[1])) return fail(kPageNameRule + w[1]);
      PageListEntry* target = nullptr;
      for (PageListEntry& p : out.pages)
        if (p.name == w[1]) target = &p;
      if (!target) return fail("link to a page not listed above: " + w[1]);
      if (target->links.size() >= static_cast<size_t>(kCduMaxLinks))
        return fail("more than 10 links to one page");
      CduPageLink link = {};
      if (!PageNameOk(w[3])) return fail(kPageNameRule + w[3]);
      std::memcpy(link.pageName, w[3].c_str(), w[3].size());
      if (!Number(w[5], 1, kCduLineKeys, v)) return fail("line key must be 1-12");
      link.lineKey = static_cast<uint8_t>(v);
      if (w.size() == 9 && w[6] == "when") {
        if (!Number(w[7], 1, kCduTagCount - 1, v)) return fail("bad condition tag");
        link.conditionTag = static_cast<int16_t>(v);
        if (!Number(w[8], 0, 255, v)) return fail("bad condition value");
        link.conditionValue = static_cast<uint8_t>(v);
      } else if (w.size() != 6) {
        return fail("link: link <page> from <page> key <1-12> [when <tag> <value>]");
      }
      target->links.push_back(link);
    } else if (k == "message" && w.size() == 4) {
      MessageEntry m;
      if (!Number(w[1], kCduFirstMessageId, 254, v) ||
          v != static_cast<long>(out.messages.size()) + kCduFirstMessageId)
        return fail("message ids must run from 10 in order");
      m.id = static_cast<int>(v);
      if (!Number(w[2], 0, 4, v)) return fail("message queue must be 0-4");
      m.queue = static_cast<uint8_t>(v);
      m.text = w[3];
      if (m.text.size() > 24) return fail("message text longer than 24 characters");
      out.messages.push_back(m);
    } else {
      return fail("cannot read: " + lines[n]);
    }
  }
  if (out.pages.empty()) {
    error = "no pages";
    return false;
  }
  return true;
}

bool ParsePage(const std::string& text, PageSource& out, std::string& error) {
  const std::vector<std::string> lines = Lines(text);
  uint8_t defaultColour = 0;
  CduTagRecord* field = nullptr;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> w = Words(lines[n]);
    if (w.empty()) continue;
    long v = 0;
    auto fail = [&](const std::string& what) {
      error = Where(n, what);
      return false;
    };
    const std::string& k = w[0];
    if (k == "version" && w.size() == 2) {
      const char* names[4] = {"1.0", "1.1", "1.2", "1.3"};
      out.version = -1;
      for (int i = 0; i < 4; ++i)
        if (w[1] == names[i]) out.version = i;
      if (out.version < 0) return fail("version must be 1.0-1.3");
    } else if ((k == "rows" || k == "columns" || k == "colour") && w.size() == 2) {
      const long hi = k == "rows" ? kCduPlaneRows : k == "columns" ? kCduPlaneColumns : 15;
      if (!Number(w[1], 0, hi, v)) return fail("bad value of " + k);
      (k == "rows" ? out.rows : k == "columns" ? out.columns : defaultColour) = static_cast<uint8_t>(v);
    } else if (k == "screen" || k == "colours") {
      const bool screen = k == "screen";
      int row = 0;
      for (++n; n < lines.size() && Words(lines[n]) != std::vector<std::string>{"end"}; ++n, ++row) {
        const std::string& l = lines[n];
        const size_t a = l.find('|'), b = l.rfind('|');
        if (a == std::string::npos || b == a) return fail("a row is written between two bars");
        if (row >= out.rows) return fail("more rows than the page has");
        const std::string cells = l.substr(a + 1, b - a - 1);
        if (cells.size() > out.columns) return fail("more cells than the page has columns");
        for (size_t c = 0; c < cells.size(); ++c) {
          const int cell = row * kCduPlaneColumns + static_cast<int>(c);
          const char ch = cells[c];
          if (screen) {
            if (ch == ' ') {
              out.characters[cell] = 0;
              out.attributes[cell] = 0;
            } else {
              const bool small = ch >= 'a' && ch <= 'z';
              out.characters[cell] = small ? static_cast<char>(ch - 'a' + 'A') : ch;
              out.attributes[cell] = static_cast<uint8_t>(defaultColour | (small ? 0 : kCduLarge));
            }
          } else if (ch != '.' && ch != ' ') {
            const int colour = HexDigit(ch);
            if (colour < 0) return fail("a colour is one hex digit or '.'");
            if (out.characters[cell])
              out.attributes[cell] = static_cast<uint8_t>((out.attributes[cell] & ~kCduColourMask) | colour);
          }
        }
      }
      if (n >= lines.size()) return fail(k + " without end");
    } else if (k == "field" && w.size() == 8 && w[2] == "row" && w[4] == "column" && w[6] == "width") {
      CduTagRecord t = {};
      if (!Number(w[1], 0, kCduTagCount - 1, v)) return fail("tag must be 0-2047");
      t.tag = static_cast<int16_t>(v);
      if (!Number(w[3], 0, out.rows - 1, v)) return fail("row off the page");
      t.row = static_cast<uint8_t>(v);
      if (!Number(w[5], 0, out.columns - 1, v)) return fail("column off the page");
      t.column = static_cast<uint8_t>(v);
      if (!Number(w[7], 1, out.columns - t.column, v)) return fail("field runs off the page");
      t.width = static_cast<uint8_t>(v);
      if (out.tags.size() >= 255) return fail("more than 255 fields");
      out.tags.push_back(t);
      field = &out.tags.back();
    } else if (k == "variant" && w.size() >= 4 && w[2] == "kind") {
      if (!field) return fail("variant before any field");
      if (!Number(w[1], 0, kCduVariants - 1, v)) return fail("variant must be 0-5");
      const int x = static_cast<int>(v);
      if (!Number(w[3], 0, 255, v)) return fail("bad kind");
      field->formatKind[x] = static_cast<uint8_t>(v);
      field->colour[x] = defaultColour;
      field->justification[x] = kCduJustifyLeft;
      field->attributes[x] = kCduLarge;
      for (size_t i = 4; i < w.size(); ++i) {
        const std::string& o = w[i];
        const bool hasValue = i + 1 < w.size();
        if (o == "large")
          field->attributes[x] |= kCduLarge;
        else if (o == "small")
          field->attributes[x] &= static_cast<uint8_t>(~kCduLarge);
        else if (o == "highlight")
          field->flags[x] |= 8;
        else if (o == "colour" && hasValue && Number(w[i + 1], 0, 15, v)) {
          field->colour[x] = static_cast<uint8_t>(v);
          ++i;
        } else if (o == "justify" && hasValue) {
          const std::string& j = w[++i];
          field->justification[x] = j == "left"     ? kCduJustifyLeft
                                    : j == "right"  ? kCduJustifyRight
                                    : j == "centre" ? kCduJustifyCentre
                                                    : 0;
          if (!field->justification[x]) return fail("justify left, right or centre");
        } else if (o == "select" && hasValue) {
          const std::string& s = w[++i];
          if (s != "left" && s != "right") return fail("select left or right");
          field->flags[x] = static_cast<uint8_t>((field->flags[x] & ~3) | (s == "left" ? 1 : 2));
        } else if (o == "mask" && hasValue) {
          if (w[i + 1].size() > 10) return fail("mask longer than 10 characters");
          std::memcpy(field->mask[x], w[i + 1].c_str(), w[i + 1].size());
          ++i;
        } else if (o == "text" && hasValue) {
          if (w[i + 1].size() > 24) return fail("text longer than 24 characters");
          std::memcpy(field->staticText[x], w[i + 1].c_str(), w[i + 1].size());
          ++i;
        } else if (o == "entry" && i + 3 < w.size()) {
          long m, c, wd;
          if (!Number(w[i + 1], 0, 255, m) || !Number(w[i + 2], 0, kCduPlaneColumns - 1, c) ||
              !Number(w[i + 3], 0, kCduPlaneColumns - c, wd))
            return fail("entry <marker> <column> <width> on the screen");
          field->entryMarker[x] = static_cast<uint8_t>(m);
          field->entryColumn[x] = static_cast<uint8_t>(c);
          field->entryWidth[x] = static_cast<uint8_t>(wd);
          i += 3;
        } else {
          return fail("unknown variant option " + o);
        }
      }
    } else if (k == "key" && w.size() >= 4 && w[2] == "kind") {
      if (!Number(w[1], 1, kCduLineKeys, v)) return fail("line key must be 1-12");
      CduLineKeyRecord& key = out.lineKeys[v - 1];
      key.maximum = key.minimum = key.step = kCduNoValue;
      if (!Number(w[3], 0, 255, v)) return fail("bad entry kind");
      key.entryKind = static_cast<uint8_t>(v);
      for (size_t i = 4; i < w.size(); ++i) {
        const std::string& o = w[i];
        double d;
        if (o == "delete")
          key.deleteCode = 100;
        else if (o == "mask" && i + 1 < w.size()) {
          if (w[i + 1].size() >= sizeof key.mask) return fail("key mask longer than 23 characters");
          std::memcpy(key.mask, w[i + 1].c_str(), w[i + 1].size());
          ++i;
        } else if ((o == "min" || o == "max" || o == "step") && i + 1 < w.size() && Real(w[i + 1], d)) {
          (o == "min" ? key.minimum : o == "max" ? key.maximum : key.step) = d;
          ++i;
        } else {
          return fail("unknown key option " + o);
        }
      }
    } else {
      return fail("cannot read: " + lines[n]);
    }
  }
  return FitsVersion(out, error);
}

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
  const size_t textMost = v == 0 ? kCduV10TextMost : sizeof(CduTagRecord::staticText[0]) - 1;
  const size_t keyMaskMost = v == 0 ? kCduV10KeyMaskMost : sizeof(CduLineKeyRecord::mask) - 1;
  for (const CduTagRecord& t : page.tags) {
    for (int x = 0; x < kCduVariants; ++x) {
      const std::string where = "field " + std::to_string(t.tag) + " variant " + std::to_string(x) + ": ";
      if (strnlen(t.mask[x], sizeof t.mask[x]) > maskMost) {
        error = where + "mask longer than " + std::to_string(maskMost) + " characters";
        return false;
      }
      if (strnlen(t.staticText[x], sizeof t.staticText[x]) > textMost) {
        error = where + "text longer than " + std::to_string(textMost) + " characters";
        return false;
      }
      if (v < 3 && (t.entryMarker[x] || t.entryColumn[x] || t.entryWidth[x])) {
        error = where + "in-field entry needs version 1.3";
        return false;
      }
    }
  }
  for (int k = 0; k < kCduLineKeys; ++k) {
    if (strnlen(page.lineKeys[k].mask, sizeof page.lineKeys[k].mask) > keyMaskMost) {
      error = "key " + std::to_string(k + 1) + ": key mask longer than " + std::to_string(keyMaskMost) +
              " characters";
      return false;
    }
  }
  return true;
}

namespace {

void PutBytes(std::vector<uint8_t>& out, const void* data, size_t n) {
  const size_t at = out.size();
  out.resize(at + n);
  if (n) std::memcpy(out.data() + at, data, n);
}
template <class T>
void Put(std::vector<uint8_t>& out, T value) {
  PutBytes(out, &value, sizeof value);
}
void PutText(std::vector<uint8_t>& out, const std::string& s, size_t size) {
  std::vector<uint8_t> field(size, 0);
  std::memcpy(field.data(), s.data(), s.size() < size - 1 ? s.size() : size - 1);
  PutBytes(out, field.data(), size);
}
void PutLine(std::vector<uint8_t>& out, const char* text) {
  PutBytes(out, text, std::strlen(text));
  out.push_back('\n');
}

}  // namespace

std::vector<uint8_t> WritePageList(const PageListSource& list, const std::vector<bool>& pageFilePresent) {
  std::vector<uint8_t> out;
  PutBytes(out, kCduPageListMagic, kCduMagicSize);
  PutText(out, list.name, kCduListNameSize);
  out.resize(out.size() + kCduListReserved, 0);
  Put(out, list.cduType);
  Put(out, list.messageColour);
  Put(out, list.rows);
  Put(out, list.columns);
  Put(out, list.header);
  Put(out, static_cast<int16_t>(list.pages.size()));
  PutText(out, list.startPage, kCduPageNameSize);
  for (size_t i = 0; i < list.pages.size(); ++i) {
    const PageListEntry& p = list.pages[i];
    PutText(out, i < pageFilePresent.size() && pageFilePresent[i] ? p.name : std::string(), kCduPageNameSize);
    Put(out, static_cast<uint8_t>(p.links.size()));
    for (const CduPageLink& l : p.links) Put(out, l);
    Put(out, p.functionNumber);
    Put(out, p.conditionTag);
    Put(out, p.conditionValue);
    out.resize(out.size() + 3, 0);
  }
  Put(out, static_cast<int16_t>(list.messages.size()));
  for (const MessageEntry& m : list.messages) {
    Put(out, m.queue);
    PutText(out, m.text, 25);
  }
  return out;
}

std::vector<uint8_t> WritePage(const PageSource& page) {
  std::vector<uint8_t> out;
  PutBytes(out, kCduPageMagic[page.version], kCduMagicSize);
  if (page.version == 0) {
    for (int r = 0; r < kCduFileRows; ++r) {
      for (int c = 0; c < kCduPlaneColumns - 1; ++c) {
        out.push_back(static_cast<uint8_t>(page.characters[r * kCduPlaneColumns + c]));
        out.push_back(page.attributes[r * kCduPlaneColumns + c]);
      }
    }
    out.push_back(static_cast<uint8_t>(page.tags.size()));
    for (const CduTagRecord& t : page.tags) {
      PutLine(out, std::to_string(t.tag).c_str());
      out.push_back(t.row);
      out.push_back(t.column);
      out.push_back(t.width);
      for (int v = 0; v < kCduVariants; ++v) {
        for (uint8_t b : {t.flags[v], t.attributes[v], t.colour[v], t.formatKind[v], t.justification[v]})
          out.push_back(b);
        PutLine(out, std::string(t.mask[v], strnlen(t.mask[v], sizeof t.mask[v])).c_str());
        PutLine(out, std::string(t.staticText[v], strnlen(t.staticText[v], sizeof t.staticText[v])).c_str());
      }
    }
    for (const CduLineKeyRecord& k : page.lineKeys) {
      out.push_back(k.entryKind);
      out.push_back(k.deleteCode);
      PutLine(out, std::string(k.mask, strnlen(k.mask, sizeof k.mask)).c_str());
      Put(out, k.maximum);
      Put(out, k.minimum);
      Put(out, k.step);
    }
    return out;
  }
  out.push_back(0);
  out.push_back(page.rows);
  out.push_back(page.columns);
  if (page.version == 1) {
    for (int r = 0; r < kCduFileRows; ++r)
      PutBytes(out, &page.characters[r * kCduPlaneColumns], kCduPlaneColumns);
    for (int r = 0; r < kCduFileRows; ++r)
      PutBytes(out, &page.attributes[r * kCduPlaneColumns], kCduPlaneColumns);
  } else {
    for (int r = 0; r < page.rows; ++r) {
      for (int c = 0; c < page.columns; ++c) {
        out.push_back(static_cast<uint8_t>(page.characters[r * kCduPlaneColumns + c]));
        out.push_back(page.attributes[r * kCduPlaneColumns + c]);
      }
    }
  }
  out.push_back(static_cast<uint8_t>(page.tags.size()));
  const size_t recordSize = page.version == 3 ? sizeof(CduTagRecord) : kCduTagRecordShort;
  for (const CduTagRecord& t : page.tags) PutBytes(out, &t, recordSize);
  for (const CduLineKeyRecord& k : page.lineKeys) Put(out, k);
  return out;
}

std::string DumpScreen(const char* characters, const uint8_t* attributes, int rows, int columns) {
  std::string out;
  char hex[4];
  for (int r = 0; r < rows; ++r) {
    std::string text = "|", attrs = "  ";
    for (int c = 0; c < columns; ++c) {
      const int cell = r * kCduPlaneColumns + c;
      const char ch = characters[cell];
      const bool small = ch && !(attributes[cell] & kCduLarge) && ch >= 'A' && ch <= 'Z';
      text += ch == 0 ? ' ' : small ? static_cast<char>(ch - 'A' + 'a') : (ch >= 32 && ch < 127 ? ch : '?');
      std::snprintf(hex, sizeof hex, "%02X", attributes[cell]);
      attrs += (attributes[cell] || ch) ? hex : "..";
    }
    out += text + "|" + attrs + "\n";
  }
  return out;
}

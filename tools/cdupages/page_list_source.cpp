// The page-list source (pages.lst).
#include <cstring>

#include "page_source.h"
#include "source_text.h"

using namespace cdupages;

namespace {

// The page-list name: one word or a quoted text as it is, else the rest of
// the line up to a comment, without trailing blanks.
std::string NameText(const std::string& line, const std::vector<std::string>& w) {
  // Two words mean the name is a single word or one quoted text, and Words has already separated
  // it.
  if (w.size() == 2) return w[1];
  // The search starts after the keyword, so that a name beginning with "am" is not found inside
  // "name" itself. For "name Main  list # x" the result is "Main  list", inner blanks kept;
  // without a '#' the length runs past the end and substr cuts it there.
  const size_t from = line.find(w[1], line.find("name") + 4);
  std::string text = line.substr(from, line.find('#', from) - from);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

}  // namespace

// Entries are appended and ids are checked against the current sizes, so out must arrive empty. On
// failure it keeps what the lines before the bad one gave.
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
      out.name = NameText(lines[n], w);
    } else if ((k == "type" || k == "message-colour" || k == "rows" || k == "columns" || k == "header") &&
               w.size() == 2) {
      // Rows and columns are limited to the engine's character plane; the other numbers may use a
      // whole byte.
      const long hi = k == "rows" ? kCduPlaneRows : k == "columns" ? kCduPlaneColumns : 255;
      if (!Number(w[1], 0, hi, v))
        return fail(k + " needs a number 0-" + std::to_string(hi) + ", not " + w[1]);
      uint8_t& field = k == "type"             ? out.cduType
                       : k == "message-colour" ? out.messageColour
                       : k == "rows"           ? out.rows
                       : k == "columns"        ? out.columns
                                               : out.header;
      field = static_cast<uint8_t>(v);
    } else if (k == "start" && w.size() == 2) {
      if (!PageNameOk(w[1])) return fail(kPageNameRule + w[1]);
      out.startPage = w[1];
      out.startLine = static_cast<int>(n + 1);
    } else if (k == "page" && w.size() >= 3) {
      PageListEntry p;
      // The id must equal the number of pages so far, which makes it the index in out.pages: the
      // third page line must say 2.
      if (!Number(w[1], 0, kCduMaxPages - 1, v) || v != static_cast<long>(out.pages.size()))
        return fail("page ids must run from 0 in order");
      p.id = static_cast<int>(v);
      if (!PageNameOk(w[2])) return fail(kPageNameRule + w[2]);
      p.name = w[2];
      p.line = static_cast<int>(n + 1);
      // Options are read as word pairs. For "page 2 NAME function 5 when 100 1" i is 3, then 5;
      // "when" takes two values, and its extra step makes the loop end at 8, the word count.
      for (size_t i = 3; i < w.size(); i += 2) {
        if (i + 1 >= w.size()) return fail("missing value after " + w[i]);
        if (w[i] == "function") {
          if (!Number(w[i + 1], 1, 255, v)) return fail("function needs a number 1-255, not " + w[i + 1]);
          p.functionNumber = static_cast<uint8_t>(v);
        } else if (w[i] == "when" && i + 2 < w.size()) {
          if (!Number(w[i + 1], 1, kCduTagCount - 1, v))
            return fail("when needs a tag 1-2047, not " + w[i + 1]);
          p.conditionTag = static_cast<int16_t>(v);
          if (!Number(w[i + 2], 0, 255, v)) return fail("when needs a value 0-255, not " + w[i + 2]);
          p.conditionValue = static_cast<uint8_t>(v);
          ++i;
        } else {
          return fail("unknown page option " + w[i] + " (function <n> [when <tag> <value>])");
        }
      }
      out.pages.push_back(p);
    } else if (k == "link" && w.size() >= 6 && w[2] == "from" && w[4] == "key") {
      if (!PageNameOk(w[1])) return fail(kPageNameRule + w[1]);
      PageListEntry* target = nullptr;
      // A link is stored with the page it leads to, so that page must be listed above the link
      // line. The page it comes from is checked for its spelling alone here.
      for (PageListEntry& p : out.pages)
        if (p.name == w[1]) target = &p;
      if (!target) return fail("link to a page not listed above: " + w[1]);
      if (target->links.size() >= static_cast<size_t>(kCduMaxLinks))
        return fail("more than 10 links to one page");
      CduPageLink link = {};
      if (!PageNameOk(w[3])) return fail(kPageNameRule + w[3]);
      // Copies the name without a terminator; the zeroed record supplies the bytes after it.
      std::memcpy(link.pageName, w[3].c_str(), w[3].size());
      if (!Number(w[5], 1, kCduLineKeys, v)) return fail("line key must be 1-12, not " + w[5]);
      link.lineKey = static_cast<uint8_t>(v);
      // Six words are an unconditional link and nine a conditional one; other lengths are refused,
      // so a half-written condition is not dropped silently.
      if (w.size() == 9 && w[6] == "when") {
        if (!Number(w[7], 1, kCduTagCount - 1, v)) return fail("when needs a tag 1-2047, not " + w[7]);
        link.conditionTag = static_cast<int16_t>(v);
        if (!Number(w[8], 0, 255, v)) return fail("when needs a value 0-255, not " + w[8]);
        link.conditionValue = static_cast<uint8_t>(v);
      } else if (w.size() != 6) {
        return fail("link: link <page> from <page> key <1-12> [when <tag> <value>]");
      }
      target->links.push_back(link);
      target->linkLines.push_back(static_cast<int>(n + 1));
    } else if (k == "message" && w.size() == 4) {
      MessageEntry m;
      // Same rule as for pages, but counted from kCduFirstMessageId: the second message must have
      // id 11.
      if (!Number(w[1], kCduFirstMessageId, 254, v) ||
          v != static_cast<long>(out.messages.size()) + kCduFirstMessageId)
        return fail("message ids must run from 10 in order");
      m.id = static_cast<int>(v);
      if (!Number(w[2], 0, 4, v)) return fail("message queue must be 0-4, not " + w[2]);
      m.queue = static_cast<uint8_t>(v);
      m.text = w[3];
      if (m.text.size() > 24) return fail("message text longer than 24 characters");
      out.messages.push_back(m);
    } else {
      return fail("cannot read: " + lines[n]);
    }
  }
  // An empty source, or one with settings but no page line, is refused here rather than at a line.
  if (out.pages.empty()) {
    error = "no pages";
    return false;
  }
  return true;
}

/*
 * Checks from source text alone, without a compiler, that the fields of input records are written
 * somewhere. Check reads a record's header, RecordFields lists the struct's fields, and
 * WrittenMembers collects the member names that a gathering file seems to write, judged by the
 * characters around each access. AddField compares the two and consults the table of fields known
 * to have no source, AddStaleRows reports table rows that match nothing, and Describe prints the
 * result. The scans expect text that StripComments has already been through.
 */
#include "input_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace wiring {

// Opened as binary so the bytes arrive unchanged. An empty file still returns true with an empty
// text; *text is left alone when the file cannot be opened.
bool ReadText(const std::string& path, std::string* text) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  *text = s.str();
  return true;
}

// Comments and the contents of literals go, so that a brace, comma or semicolon inside them cannot
// mislead the scans that follow.
std::string StripComments(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 2, "//") == 0) {
      while (i < t.size() && t[i] != '\n') ++i;
      out += '\n';
    } else if (t.compare(i, 2, "/*") == 0) {
      const size_t end = t.find("*/", i + 2);
      // This lands on the closing slash, which the loop's step then passes; a comment that never
      // closes drops the rest of the text.
      i = end == std::string_view::npos ? t.size() : end + 1;
      out += ' ';
    } else if (t[i] == '"' || t[i] == '\'') {
      const char q = t[i];
      for (++i; i < t.size() && t[i] != q; ++i)
        if (t[i] == '\\') ++i;
      out += q, out += q;
    } else {
      out += t[i];
    }
  }
  return out;
}

namespace {

bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The body of `struct name {` (its text between the braces), searched after
// `class owner` or `struct owner` when an owner is given; empty when absent.
std::string RecordBody(const std::string& text, std::string_view name, std::string_view owner) {
  size_t from = 0;
  if (!owner.empty()) {
    const std::regex o("\\b(class|struct)\\s+" + std::string(owner) + "\\b[^;{]*\\{");
    std::smatch m;
    if (!std::regex_search(text, m, o)) return {};
    from = static_cast<size_t>(m.position(0));
  }
  const std::regex r("\\bstruct\\s+" + std::string(name) + "\\s*\\{");
  std::smatch m;
  const std::string rest = text.substr(from);
  if (!std::regex_search(rest, m, r)) return {};
  size_t i = from + static_cast<size_t>(m.position(0) + m.length(0));
  const size_t start = i;
  // Depth starts at 1 for the brace the pattern has already taken; nested braces raise and lower
  // it, and the one that brings it to 0 ends the body.
  for (int depth = 1; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return text.substr(start, i - start);
  }
  return {};
}

// A statement split at commas outside brackets.
std::vector<std::string> SplitTop(const std::string& s) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (char c : s) {
    // Commas inside brackets do not split: "Pair<int, int> a, b" gives two parts, the second being
    // " b".
    if (c == '(' || c == '{' || c == '[' || c == '<') ++depth;
    if (c == ')' || c == '}' || c == ']' || c == '>') --depth;
    if (c == ',' && depth == 0)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The declared name of one declarator: the last identifier before an
// initialiser, an array bound or a bit-field width.
std::string DeclaratorName(const std::string& d) {
  size_t end = d.size();
  int depth = 0;
  for (size_t i = 0; i < d.size(); ++i) {
    const char c = d[i];
    // With "int x[4]" the scan stops at the bracket and with "unsigned mode : 3" at the colon;
    // stepping back from there finds x and mode.
    if (depth == 0 && (c == '=' || c == '[' || c == '{' || c == ':')) {
      end = i;
      break;
    }
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
  }
  size_t e = end;
  while (e > 0 && !IsIdent(d[e - 1])) --e;
  size_t b = e;
  while (b > 0 && IsIdent(d[b - 1])) --b;
  return d.substr(b, e - b);
}

bool StartsWithWord(const std::string& s, std::string_view w) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.compare(i, w.size(), w) == 0 && (i + w.size() == s.size() || !IsIdent(s[i + w.size()]));
}

}  // namespace

// A field excused by the table does not fail the report; an error or one unwired field does.
bool CheckReport::Passed() const {
  if (!errors.empty()) return false;
  return std::none_of(fields.begin(), fields.end(),
                      [](const FieldResult& f) { return f.state == FieldState::kUnwired; });
}

namespace {

// The fields declared in a record's body; the members of an anonymous
// struct or union count as the record's own.
void BodyFields(const std::string& body, std::vector<std::string>* out) {
  std::vector<std::string>& fields = *out;
  std::string statement;
  int depth = 0;
  for (char c : body) {
    if (c == '{' || c == '(') ++depth;
    if (c == '}' || c == ')') --depth;
    // A statement ends at a semicolon outside braces and parentheses. A function body needs none
    // after it, so its closing brace ends the statement when a parenthesis came before.
    if (depth == 0 &&
        (c == ';' || (c == '}' && !statement.empty() && statement.find('(') != std::string::npos))) {
      // Access labels end in a colon: drop them.
      for (std::string_view label : {"public:", "private:", "protected:"})
        for (size_t at; (at = statement.find(label)) != std::string::npos;) statement.erase(at, label.size());
      // A declaration led by one of these words adds no field itself, though an anonymous struct
      // or union still gives its members below.
      const bool skipped = StartsWithWord(statement, "struct") || StartsWithWord(statement, "class") ||
                           StartsWithWord(statement, "union") || StartsWithWord(statement, "enum") ||
                           StartsWithWord(statement, "using") || StartsWithWord(statement, "static") ||
                           StartsWithWord(statement, "friend") || StartsWithWord(statement, "constexpr") ||
                           StartsWithWord(statement, "typedef");
      // A member function: a parenthesis before any initialiser.
      const size_t paren = statement.find('('), eq = statement.find('=');
      // "int Get(int a = 1)" has its parenthesis first and is a function; "int n = Get(1)" has the
      // equals sign first and is a field.
      const bool function = paren != std::string::npos && (eq == std::string::npos || paren < eq);
      const size_t open = statement.find('{'), close = statement.rfind('}');
      // With no name between the keyword and the brace, DeclaratorName finds the keyword itself.
      // For "struct Part {" it finds Part, so that is a nested type whose members are not the
      // record's own.
      const bool anonymous = (StartsWithWord(statement, "struct") || StartsWithWord(statement, "union")) &&
                             open != std::string::npos && close != std::string::npos && open < close &&
                             statement.find_first_not_of(" \t\n", close + 1) == std::string::npos &&
                             DeclaratorName(statement.substr(0, open)) ==
                                 (StartsWithWord(statement, "struct") ? "struct" : "union");
      if (anonymous) BodyFields(statement.substr(open + 1, close - open - 1), out);
      if (!skipped && !function)
        for (const std::string& d : SplitTop(statement))
          if (std::string n = DeclaratorName(d); !n.empty()) fields.push_back(n);
      statement.clear();
      continue;
    }
    statement += c;
  }
}

}  // namespace

// Field names come in the order of declaration. The list is empty both for a struct that is not
// found and for one without fields, which Check reports alike.
std::vector<std::string> RecordFields(std::string_view headerText, std::string_view structName,
                                      std::string_view owner) {
  std::vector<std::string> fields;
  BodyFields(RecordBody(StripComments(headerText), structName, owner), &fields);
  return fields;
}

namespace {

// The characters an object expression may hold when it is scanned backwards. Parentheses, spaces
// and & are left out, so the scan stops at them.
bool IsClassChar(char c) { return IsIdent(c) || c == '[' || c == ']' || c == '.' || c == '>' || c == '-'; }
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A member access at `at` (`.` or `->`): its length, else 0.
size_t AccessAt(const std::string& t, size_t at) {
  if (at >= t.size()) return 0;
  if (t[at] == '.') return 1;
  return t.compare(at, 2, "->") == 0 ? 2 : 0;
}

size_t SkipSpace(const std::string& t, size_t i) {
  while (i < t.size() && IsSpace(t[i])) ++i;
  return i;
}
size_t SkipSpaceBack(const std::string& t, size_t i) {
  while (i > 0 && IsSpace(t[i - 1])) --i;
  return i;
}
size_t IdentEnd(const std::string& t, size_t i) {
  while (i < t.size() && IsIdent(t[i])) ++i;
  return i;
}
// The character before `i` and the spaces before it, or 0 at the start.
char Before(const std::string& t, size_t i) {
  i = SkipSpaceBack(t, i);
  return i > 0 ? t[i - 1] : 0;
}
// Whether `name =` (ending before the spaces before `eq`) follows `&` or
// `*`: a reference or pointer bound to what follows.
bool BindsAt(const std::string& t, size_t eq) {
  // For "T& v = ..." this steps back over v and sees the &. With no name right before the sign, as
  // in "+=", nothing is bound.
  const size_t e = SkipSpaceBack(t, eq);
  size_t b = e;
  while (b > 0 && IsIdent(t[b - 1])) --b;
  if (b == e) return false;
  const char c = Before(t, b);
  return c == '&' || c == '*';
}

// What follows the end of a member chain (after its spaces).
struct After {
  bool assigns = false, calls = false, comma = false, close = false, semicolon = false, colon = false;
};

After AfterChain(const std::string& t, size_t end) {
  After a;
  const size_t j = SkipSpace(t, end);
  if (j >= t.size()) return a;
  const char c = t[j], d = j + 1 < t.size() ? t[j + 1] : 0;
  // A single = counts but == does not; of the compound forms +=, -=, |= and &= count, as do ++ and
  // --.
  a.assigns = (c == '=' && d != 0 && d != '=') ||
              (d == '=' && (c == '+' || c == '-' || c == '|' || c == '&')) || (c == '+' && d == '+') ||
              (c == '-' && d == '-');
  if (c == '.') {  // x.field.Step(...)
    const size_t m = SkipSpace(t, j + 1), n = IdentEnd(t, m);
    // Any method called on the field with a dot counts as a write, since the text here does not
    // tell whether the method changes it.
    a.calls = n > m && SkipSpace(t, n) < t.size() && t[SkipSpace(t, n)] == '(';
  }
  a.comma = c == ',';
  a.close = c == ')';
  a.semicolon = c == ';';
  a.colon = c == ':';
  return a;
}

// Each member access of the text is settled once: the chain it starts
// (x.field, x.field[k], x.field[k].part), what stands before it and what
// follows any of the chain's ends. A nested record counts as written when
// any part of it is. Each pattern lies within one statement.
std::set<std::string> WrittenInStripped(const std::string& t) {
  std::set<std::string> written;
  for (size_t s = 0; s < t.size(); ++s) {
    const size_t access = AccessAt(t, s);
    if (access == 0) continue;
    const size_t p = SkipSpace(t, s + access), q = IdentEnd(t, p);
    if (q == p) continue;
    std::string name = t.substr(p, q - p);
    // One write settles a name for the whole text, whichever object it belongs to.
    if (written.count(name)) continue;
    const size_t semi = t.find(';', p);
    const size_t statementEnd = semi == std::string::npos ? t.size() : semi + 1;
    const size_t brace = t.find_last_of(";{}", s);
    const size_t statementStart = brace == std::string::npos ? 0 : brace + 1;

    // The ends of the chain: after the name, each index and each further member.
    std::vector<After> ends{AfterChain(t, q)};
    // In "x.field[k].part = 1" the chain started at field ends after field, after the index and
    // after part. The last of these is followed by the assignment, so field counts as written too.
    for (size_t cur = q;;) {
      const size_t j = SkipSpace(t, cur);
      if (j < t.size() && t[j] == '[') {
        const size_t close = t.find(']', j + 1);
        if (close == std::string::npos || close >= statementEnd) break;
        cur = close + 1;
      } else if (const size_t a = AccessAt(t, j); a != 0) {
        const size_t m = SkipSpace(t, j + a), n = IdentEnd(t, m);
        if (n == m) break;
        cur = n;
      } else {
        break;
      }
      ends.push_back(AfterChain(t, cur));
    }
    const auto any = [&](bool After::*flag) {
      return std::any_of(ends.begin(), ends.end(), [&](const After& a) { return a.*flag; });
    };

    // What stands before the object the chain starts from (`&x[k].`, `(x.`).
    size_t r = s;
    while (r > statementStart && IsClassChar(t[r - 1])) --r;
    // In "Copy(x.field, n)" the backward scan passes x and stops at the parenthesis, which becomes
    // before. At the statement's start before is 0 and matches none of the tests on it below.
    const size_t b = SkipSpaceBack(t, r);
    const char before = b > statementStart ? t[b - 1] : 0;
    bool writes = any(&After::assigns) || any(&After::calls);  // x.field = ..., x.field.Step()
    writes = writes || before == '&';                          // &x.field
    // A first argument counts only when others follow: f(x.field) looks the same as if (x.field),
    // so neither does.
    writes = writes || (before == '(' && any(&After::comma));  // Copy(x.field, ...)
    writes = writes || (before == ',' && (any(&After::comma) || any(&After::close)));  // Read(a, x.field)
    if (!writes && before == ':' && any(&After::close)) {                              // for (T& v : x.field)
      // b - 1 is the colon; the name before it is stepped over to see whether the loop variable is
      // a reference. A loop by value only reads.
      const size_t c = SkipSpaceBack(t, b - 1);
      size_t w = c;
      while (w > statementStart && IsIdent(t[w - 1])) --w;
      writes = w < c && Before(t, w) == '&';
    }
    if (!writes && before == '=' && any(&After::semicolon))  // T& v = x.field[k];
      writes = BindsAt(t, b - 1);
    // Each branch is settled at its own access: a stands between ? and :, b between : and the
    // semicolon.
    if (!writes && (before == '?' || before == ':') && (any(&After::colon) || any(&After::semicolon)))
      for (size_t e = statementStart; e + 1 < b && !writes; ++e)  // T& v = k ? x.a : x.b;
        writes = t[e] == '=' && BindsAt(t, e);
    if (writes) written.insert(std::move(name));
  }
  return written;
}

}  // namespace

std::set<std::string> WrittenMembers(std::string_view rawText) {
  return WrittenInStripped(StripComments(rawText));
}

// A wired field with a table row is an error, so that the table keeps no excuse that is no longer
// needed; an unwired field with a row takes over its reason. The readers flag changes the wording
// alone.
void AddField(CheckReport* report, const std::string& record, const std::string& field, bool wired,
              const std::vector<NoSource>& table) {
  FieldResult res{record, field, FieldState::kUnwired, {}};
  const auto row = std::find_if(table.begin(), table.end(),
                                [&](const NoSource& n) { return n.record == record && n.field == field; });
  if (wired) {
    res.state = FieldState::kWritten;
    if (row != table.end())
      report->errors.push_back(record + "." + field +
                               (report->readers ? ": has a reader" : ": has a writer") +
                               ", drop it from the table");
  } else if (row != table.end()) {
    res.state = FieldState::kNoSource;
    res.reason = std::string(row->reason);
  }
  report->fields.push_back(std::move(res));
}

// Must run after the last AddField, because it looks for each row among the fields already
// reported.
void AddStaleRows(CheckReport* report, const std::vector<NoSource>& table) {
  for (const NoSource& n : table)
    if (std::none_of(report->fields.begin(), report->fields.end(),
                     [&](const FieldResult& f) { return f.record == n.record && f.field == n.field; }))
      report->errors.push_back(std::string(n.record) + "." + std::string(n.field) +
                               ": the table names no such field");
}

CheckReport Check(const std::string& root, const std::vector<InputRecord>& records,
                  const std::vector<NoSource>& table) {
  CheckReport report;
  std::map<std::string, std::set<std::string>> written;  // by gathering file, read once
  for (const InputRecord& r : records) {
    std::string header;
    if (!ReadText(root + "/" + r.header, &header)) {
      report.errors.push_back(r.label + ": cannot read " + r.header);
      // The record adds no fields, so its table rows are reported by AddStaleRows as well.
      continue;
    }
    const std::vector<std::string> fields = RecordFields(header, r.structName, r.owner);
    if (fields.empty()) {
      report.errors.push_back(r.label + ": no record " + r.structName + " in " + r.header);
      continue;
    }
    std::vector<const std::set<std::string>*> gatherers;
    for (const std::string& g : r.gatherers) {
      auto known = written.find(g);
      if (known == written.end()) {
        std::string text;
        if (!ReadText(root + "/" + g, &text)) {
          report.errors.push_back(r.label + ": cannot read " + g);
          // The other gatherers still count. The failure is not remembered, so another record
          // naming this file reports it again.
          continue;
        }
        known = written.emplace(g, WrittenMembers(text)).first;
      }
      // Pointers to the map's values stay valid while later files are added, because std::map does
      // not move its nodes.
      gatherers.push_back(&known->second);
    }
    for (const std::string& f : fields)
      AddField(&report, r.label, f,
               std::any_of(gatherers.begin(), gatherers.end(),
                           [&](const std::set<std::string>* w) { return w->count(f) > 0; }),
               table);
  }
  AddStaleRows(&report, table);
  return report;
}

// Capitals mark the unwired fields, which make Passed fail; the errors follow after all fields.
std::string Describe(const CheckReport& report) {
  std::string out;
  for (const FieldResult& f : report.fields) {
    out += f.record + "." + f.field + ": ";
    switch (f.state) {
      case FieldState::kWritten:
        out += report.readers ? "read\n" : "written\n";
        break;
      case FieldState::kNoSource:
        out += (report.readers ? "no reader (" : "no source (") + f.reason + ")\n";
        break;
      case FieldState::kUnwired:
        out += report.readers ? "NO READER\n" : "NO WRITER\n";
        break;
    }
  }
  for (const std::string& e : report.errors) out += "error: " + e + "\n";
  return out;
}

}  // namespace wiring

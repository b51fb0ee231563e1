#include "input_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace wiring {

bool ReadText(const std::string& path, std::string* text) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  *text = s.str();
  return true;
}

std::string StripComments(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 2, "//") == 0) {
      while (i < t.size() && t[i] != '\n') ++i;
      out += '\n';
    } else if (t.compare(i, 2, "/*") == 0) {
      const size_t end = t.find("*/", i + 2);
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

// Whether a text already without comments writes a member of that name.
bool WritesStripped(const std::string& text, std::string_view field);

}  // namespace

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
    if (depth == 0 &&
        (c == ';' || (c == '}' && !statement.empty() && statement.find('(') != std::string::npos))) {
      // Access labels end in a colon: drop them.
      for (std::string_view label : {"public:", "private:", "protected:"})
        for (size_t at; (at = statement.find(label)) != std::string::npos;) statement.erase(at, label.size());
      const bool skipped = StartsWithWord(statement, "struct") || StartsWithWord(statement, "class") ||
                           StartsWithWord(statement, "union") || StartsWithWord(statement, "enum") ||
                           StartsWithWord(statement, "using") || StartsWithWord(statement, "static") ||
                           StartsWithWord(statement, "friend") || StartsWithWord(statement, "constexpr") ||
                           StartsWithWord(statement, "typedef");
      // A member function: a parenthesis before any initialiser.
      const size_t paren = statement.find('('), eq = statement.find('=');
      const bool function = paren != std::string::npos && (eq == std::string::npos || paren < eq);
      const size_t open = statement.find('{'), close = statement.rfind('}');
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

std::vector<std::string> RecordFields(std::string_view headerText, std::string_view structName,
                                      std::string_view owner) {
  std::vector<std::string> fields;
  BodyFields(RecordBody(StripComments(headerText), structName, owner), &fields);
  return fields;
}

bool WritesField(std::string_view rawText, std::string_view field) {
  return WritesStripped(StripComments(rawText), field);
}

namespace {

bool WritesStripped(const std::string& text, std::string_view field) {
  const std::string f(field);
  // Only the statements that name the field are searched: each pattern lies
  // within one statement, and the whole text is slow to search per field.
  std::string statements;
  for (size_t at = text.find(f); at != std::string::npos; at = text.find(f, at + f.size())) {
    if ((at > 0 && IsIdent(text[at - 1])) || (at + f.size() < text.size() && IsIdent(text[at + f.size()])))
      continue;
    const size_t from = text.find_last_of(";{}", at);
    const size_t to = text.find(';', at);
    statements.append(
        text, from == std::string::npos ? 0 : from + 1,
        to == std::string::npos ? std::string::npos : to + 1 - (from == std::string::npos ? 0 : from + 1));
    statements += '\n';
  }
  if (statements.empty()) return false;
  // x.field, x.field[k], and a member of it (x.field[k].part): a nested
  // record counts as written when any part of it is.
  static const std::string index = "(\\s*\\[[^\\]]*\\])*";
  const std::string member = "(\\.|->)\\s*" + f + "\\b" + index + "(\\s*(\\.|->)\\s*\\w+" + index + ")*";
  static const std::string assign = "\\s*(=[^=]|\\+=|-=|\\|=|&=|\\+\\+|--)";
  const std::regex patterns[] = {
      std::regex(member + assign),                                // x.field[k] = ...
      std::regex("&\\s*[\\w\\[\\]\\.>-]*" + member),              // &x.field: handed out to be written
      std::regex("\\(\\s*[\\w\\[\\]\\.>-]*" + member + "\\s*,"),  // Copy(x.field, ...)
      std::regex("&\\s*\\w+\\s*:\\s*[\\w\\[\\]\\.>-]*" + member + "\\s*\\)"),   // for (T& v : x.field)
      std::regex("[&*]\\s*\\w+\\s*=\\s*[\\w\\[\\]\\.>-]*" + member + "\\s*;"),  // T& v = x.field[k];
      std::regex(",\\s*[\\w\\[\\]\\.>-]*" + member + "\\s*[,)]"),               // Read(a, x.field)
      std::regex("[&*]\\s*\\w+\\s*=[^;]*[?:]\\s*[\\w\\[\\]\\.>-]*" + member +
                 "\\s*[:;]"),                         // T& v = k ? x.a : x.b;
      std::regex(member + "\\s*\\.\\s*\\w+\\s*\\("),  // x.field[k].Step(...)
  };
  return std::any_of(std::begin(patterns), std::end(patterns),
                     [&](const std::regex& r) { return std::regex_search(statements, r); });
}

}  // namespace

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
  for (const InputRecord& r : records) {
    std::string header;
    if (!ReadText(root + "/" + r.header, &header)) {
      report.errors.push_back(r.label + ": cannot read " + r.header);
      continue;
    }
    const std::vector<std::string> fields = RecordFields(header, r.structName, r.owner);
    if (fields.empty()) {
      report.errors.push_back(r.label + ": no record " + r.structName + " in " + r.header);
      continue;
    }
    std::vector<std::string> gatherers;
    for (const std::string& g : r.gatherers) {
      std::string text;
      if (!ReadText(root + "/" + g, &text))
        report.errors.push_back(r.label + ": cannot read " + g);
      else
        gatherers.push_back(StripComments(text));
    }
    for (const std::string& f : fields)
      AddField(&report, r.label, f,
               std::any_of(gatherers.begin(), gatherers.end(),
                           [&](const std::string& t) { return WritesStripped(t, f); }),
               table);
  }
  AddStaleRows(&report, table);
  return report;
}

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

// The output half of the wiring check: who reads each published block.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>

#include "input_check.h"

namespace wiring {

namespace {

namespace fs = std::filesystem;

// Decides for every top-level field of a published block whether a file outside its producers
// accesses it, working on text alone. The source tree is scanned once into per-file sets of words
// and accessed member names. Each block header is then searched for its Output types and slots,
// the scanned files are narrowed to those that name one of them, and each field becomes a lookup
// in their member sets. Table rows are judged last, against the finished report.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// One source file: its path under the root, its identifiers and the member
// names it accesses (after `.` or `->`).
struct SourceFile {
  std::string path;
  std::set<std::string> words;
  std::set<std::string> members;
};

// One pass in which afterAccess remembers that the last token was an access operator:
// `block->speed` puts both names in words but only speed in members. Each branch advances i
// itself, as the loop header does not.
SourceFile Scan(std::string path, const std::string& rawText) {
  SourceFile f{std::move(path), {}, {}};
  const std::string t = StripComments(rawText);
  bool afterAccess = false;
  for (size_t i = 0; i < t.size();) {
    if (IsIdentChar(t[i])) {
      size_t e = i;
      while (e < t.size() && IsIdentChar(t[e])) ++e;
      std::string w = t.substr(i, e - i);
      if (afterAccess) f.members.insert(w);
      // The move comes after the copy into members; reversed, members could receive an emptied
      // string.
      f.words.insert(std::move(w));
      afterAccess = false;
      i = e;
    } else if (t[i] == '.' || t.compare(i, 2, "->") == 0) {
      afterAccess = !(i > 0 && std::isdigit(static_cast<unsigned char>(t[i - 1])));
      // Steps over both characters of `->`; left behind, the `>` would reach the last branch and
      // clear the flag.
      i += t[i] == '.' ? 1 : 2;
    } else {
      // White space keeps the flag, so a member name on the line after its operator still counts.
      if (!std::isspace(static_cast<unsigned char>(t[i]))) afterAccess = false;
      ++i;
    }
  }
  return f;
}

// The program's source files under `dir`, outside src/blocks.
std::vector<SourceFile> ScanTree(const std::string& root, const std::string& dir) {
  std::vector<SourceFile> files;
  // With an error code a missing directory yields no files instead of throwing, and CheckReaders
  // reports the empty result.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(fs::path(root) / dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string ext = p.extension().string();
    if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    // Forward slashes on every platform, because the prefixes compared here and in
    // BlockRecord::producers are written with them.
    const std::string rel = fs::relative(p, root).generic_string();
    if (rel.rfind("src/blocks/", 0) == 0) continue;
    std::string text;
    if (ReadText(p.string(), &text)) files.push_back(Scan(rel, text));
  }
  return files;
}

// The blocks a header publishes: each Output type with its slots.
std::vector<std::pair<std::string, std::vector<std::string>>> PublishedTypes(const std::string& header) {
  static const std::regex slot(
      "ModuleSlot\\s*<\\s*(\\w+)\\s*>\\s*\\{\\s*using\\s+Output\\s*=\\s*(\\w+)\\s*;");
  std::vector<std::pair<std::string, std::vector<std::string>>> types;
  const std::string text = StripComments(header);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it) {
    const std::string type = (*it)[2], name = (*it)[1];
    // Slots sharing an Output type are merged: Left and Right both publishing Block give one
    // entry, Block with {Left, Right}, so its fields are checked once and naming either slot is
    // enough.
    auto t = std::find_if(types.begin(), types.end(), [&](const auto& p) { return p.first == type; });
    if (t == types.end()) t = types.insert(types.end(), {type, {}});
    t->second.push_back(name);
  }
  return types;
}

}  // namespace

CheckReport CheckReaders(const std::string& root, const std::string& readerDir,
                         const std::vector<BlockRecord>& blocks, const std::vector<NoSource>& table) {
  CheckReport report;
  report.readers = true;
  const std::vector<SourceFile> files = ScanTree(root, readerDir);
  if (files.empty()) report.errors.push_back("no sources under " + readerDir);
  for (const BlockRecord& b : blocks) {
    std::string header;
    if (!ReadText(root + "/" + b.header, &header)) {
      report.errors.push_back("cannot read " + b.header);
      continue;
    }
    const auto types = PublishedTypes(header);
    if (types.empty()) report.errors.push_back(b.header + ": publishes no block");
    for (const auto& [type, slots] : types) {
      std::vector<const SourceFile*> readers;
      for (const SourceFile& f : files) {
        // A prefix match: "src/io/cshwecp" covers both the .h and the .cpp of that name.
        const bool producer = std::any_of(b.producers.begin(), b.producers.end(),
                                          [&](const std::string& p) { return f.path.rfind(p, 0) == 0; });
        const bool names = f.words.count(type) || std::any_of(slots.begin(), slots.end(), [&](const auto& s) {
                             return f.words.count(s);
                           });
        if (!producer && names) readers.push_back(&f);
      }
      const std::vector<std::string> fields = RecordFields(header, type, "");
      // An empty block has nothing to read; a type declared elsewhere is an error.
      if (fields.empty() && !std::regex_search(header, std::regex("\\bstruct\\s+" + type + "\\s*\\{")))
        report.errors.push_back(b.header + ": no record " + type);
      for (const std::string& field : fields)
        AddField(&report, type, field,
                 std::any_of(readers.begin(), readers.end(),
                             [&](const SourceFile* f) { return f->members.count(field) > 0; }),
                 table);
    }
  }
  // Only after the last block: run earlier, it would flag rows whose blocks had not been added
  // yet.
  AddStaleRows(&report, table);
  return report;
}

}  // namespace wiring

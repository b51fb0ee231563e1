// The layout editor's writer of the panel-set configuration file.
#include "windows/clayout/layout_writer.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "exec/whole_file.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/limits.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/files/panel_file_lexer.h"

namespace {

namespace fs = std::filesystem;

// Two decimals with a point, whatever the process locale.
std::string Decimals2(float value) {
  // The longest float in this form has a sign, 39 digits, the point and two decimals, 43
  // characters in all, so the buffer cannot run short and the error code needs no look. 1.5 gives
  // "1.50".
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, r.ptr);
}

// The name of the panel the library finds for the placement, else its own.
std::string PanelName(const YRDA_CFGENTRY& e) {
  const std::string own(TextView(e.panelName));
  YRDA_PANEL* top = YRDAstate().topPanel;
  if (top && !own.empty()) {
    if (const YRDA_PANEL* p = YRDAfindPanel(top, own.c_str())) return std::string(TextView(p->name));
  }
  return own;
}

// A placement is plain or virtual. A plain one is its rectangle, as in
// "@YRDA002:NAME,10,20,300,200"; a virtual one writes 0,0 and the content size, the word VIRTUAL,
// the window rectangle, the view position and the two scales. "%.3d" pads to three digits but does
// not cut, so index 1000 keeps all four.
std::string PlacementLine(int32_t index, const YRDA_CFGENTRY& e, const LayoutFullSize& fullSize) {
  const std::string name = PanelName(e);
  std::string line = TextFormat("@YRDA%.3d:%s,", index, name.c_str());
  if (e.isVirtual == 1) {
    // A panel the host does not list keeps the content size it was given.
    int32_t w = e.placement[2].pixels, h = e.placement[3].pixels;
    if (fullSize) {
      int32_t fw = 0, fh = 0;
      // Width and height are replaced together or not at all: a listed size with a zero side
      // leaves both stored values.
      if (fullSize(name.c_str(), &fw, &fh) && fw > 0 && fh > 0) {
        w = fw;
        h = fh;
      }
    }
    line += TextFormat("0,0,%d,%d,VIRTUAL,%d,%d,%d,%d,%d,%d,", w, h, e.window[0].pixels, e.window[1].pixels,
                       e.window[2].pixels, e.window[3].pixels, e.viewX, e.viewY);
    line += Decimals2(e.viewScaleX) + "," + Decimals2(e.viewScaleY);
  } else {
    line += TextFormat("%d,%d,%d,%d", e.placement[0].pixels, e.placement[1].pixels, e.placement[2].pixels,
                       e.placement[3].pixels);
  }
  return line + "\n";
}

// A file nobody may write is read-only, whoever runs the program; the
// folder must take the temporary file.
bool MayWrite(const std::string& path) {
  std::error_code ec;
  const fs::path p(path);
  // A bare file name has no parent path, and an empty folder name would fail the access test
  // below, so the current folder stands in.
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  if (fs::exists(p, ec)) {
    if (!fs::is_regular_file(p, ec)) return false;
    // The permission bits are read instead of asking access() about the file, because access()
    // tells the superuser that a read-only file may be written.
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((fs::status(p, ec).permissions() & writable) == fs::perms::none) return false;
  }
  return ::access(folder.c_str(), W_OK) == 0;
}

// The result is a view into the caller's text, not a copy. Cutting '\r' as well lets lines of a CR
// LF file compare like those of an LF file.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// What a comment block stands before: a layout's line ("L" and its name,
// which becomes the current layout) or a placement ("P", the current
// layout's name and the panel's), in capitals; false for any other line.
bool CommentKey(std::string_view line, std::string* layout, std::string* key) {
  // Gives an empty string when either mark is missing, so a malformed line still gets a key,
  // though one without a name.
  auto between = [&](char open, char close) {
    const size_t a = line.find(open);
    const size_t b = a == std::string_view::npos ? a : line.find(close, a + 1);
    return b == std::string_view::npos ? std::string() : std::string(line.substr(a + 1, b - a - 1));
  };
  // The digit after the tag tells a layout's line from the count line: "@CONFIG000:{Main},2,1"
  // passes, "@CONFIG:@CONFIG_003" does not.
  const auto numbered = [&](std::string_view tag) {
    return line.size() > tag.size() && YrdaStartsNoCase(line, tag) && line[tag.size()] >= '0' &&
           line[tag.size()] <= '9';
  };
  // The caller must pass the same layout string for successive lines, since a placement's key
  // needs the layout read earlier. "{Main}" gives "LMAIN", and a following "@YRDA001:Radio," gives
  // "PMAIN/RADIO".
  if (numbered("@CONFIG")) {
    *layout = between('{', '}');
    *key = "L" + *layout;
  } else if (numbered("@YRDA")) {
    *key = "P" + *layout + "/" + between(':', ',');
  } else {
    return false;
  }
  for (char& c : *key) c = TextUpper(c);
  return true;
}

}  // namespace

// Works in two passes. The first walks the old text and files each run of comment lines under the
// key of the line after it; the second copies the new text and puts each run before the line with
// the same key.
std::string LayoutKeepComments(const std::string& before, const std::string& composed) {
  // The views point into the text handed in, so that text must outlive them. A final newline adds
  // no empty last line.
  const auto lines = [](const std::string& text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      out.emplace_back(text.data() + start, end - start);
      start = end + 1;
    }
    return out;
  };
  // Each block of comments of the file before, by what follows it.
  std::map<std::string, std::string> blocks;
  std::string pending, header, end, layout, key;
  bool layoutSeen = false;
  for (std::string_view raw : lines(before)) {
    const std::string_view t = Trimmed(raw);
    // Blank lines and the header leave pending alone, so a comment separated from its layout by an
    // empty line still belongs to that layout.
    if (t.empty() || YrdaStartsNoCase(t, kYrdaFileHeader)) continue;
    if (t.substr(0, 2) == "//") {
      // The writer's own form of a set without a default is no comment.
      if (!YrdaStartsNoCase(t, "//@DEFAULT_CONFIG")) pending.append(raw).append("\n");
      continue;
    }
    if (CommentKey(t, &layout, &key)) {
      // Appended, not assigned: when two old lines share a key, the comments of both are kept.
      blocks[key] += pending;
      layoutSeen = true;
    } else {
      (layoutSeen ? end : header) += pending;
    }
    pending.clear();
  }
  end += pending;
  std::string out;
  // The second pass must build its placement keys from the layouts of the new text, not from the
  // last layout of the old one.
  layout.clear();
  bool first = true;
  for (std::string_view line : lines(composed)) {
    if (CommentKey(line, &layout, &key)) {
      if (auto it = blocks.find(key); it != blocks.end()) {
        out += it->second;
        // Once used, a block is removed. A repeated key then gets no second copy, and what remains
        // in the map belongs to lines that are gone.
        blocks.erase(it);
      }
    }
    out.append(line).append("\n");
    if (first) out += header;
    first = false;
  }
  // The comments of layouts and placements gone are kept at the end.
  for (const auto& [gone, text] : blocks) end += text;
  return out + end;
}

std::string LayoutComposeConfiguration(const YRDA_CFGSET& set, const LayoutFullSize& fullSize) {
  // No more layouts are written than the array has room for: a count of 5 with a capacity of 3
  // gives 3, and a null array gives 0. The count line and the loop use this same number.
  const int32_t count = set.configs ? std::clamp(set.count, 0, set.capacity) : 0;
  std::string out = std::string(kYrdaFileHeader) + "\n";
  out += TextFormat("@CONFIG:@CONFIG_%.3d\n", count);
  const std::string def(TextView(set.defaultName));
  out += def.empty() ? std::string("//@DEFAULT_CONFIG=\n") : "@DEFAULT_CONFIG=" + def + "\n";
  out += TextFormat("@COORDSTYLE:%d,%d,%d\n\n", 0, set.designWidth, set.designHeight);
  for (int32_t i = 0; i < count; ++i) {
    const YRDA_CFG& c = set.configs[i];
    const int32_t n = YRDAcfgEntryCount(c);
    out += TextFormat("@CONFIG%.3d:{%s},%d,%d", i, std::string(TextView(c.name)).c_str(), n, c.navigation);
    out += c.scaleToScreen != 0 ? "\n" : ",NOSCALE\n";
    for (int32_t j = 0; j < n; ++j) out += PlacementLine(j, c.entries[j], fullSize);
    out += "\n";
  }
  return out;
}

// The order protects the old file: check, read, back up, and only then replace. Any failure on the
// way returns before the target is touched.
LayoutWriteResult LayoutWriteConfiguration(char* path, const char* folder, const YRDA_CFGSET& set,
                                           const LayoutFullSize& fullSize) {
  if (!path || !path[0]) return LayoutWriteResult::kNoPath;
  fs::path file(path);
  if (!file.has_parent_path() && folder && folder[0]) {
    file = fs::path(folder) / file;
    // The joined path goes back to the caller before the checks, so it is changed even when the
    // result is a refusal.
    TextCopy(path, kYrdaPathSize, file.string());
  }
  const std::string target = file.string();
  if (!MayWrite(target)) return LayoutWriteResult::kReadOnly;
  // The file before becomes the backup; a missing file has none.
  std::string before;
  const WholeFileResult read = ReadWholeFile(target, &before, kYrdaTextFileMax);
  if (read == WholeFileResult::kOk) {
    if (WriteFileReplacing(target + ".bak", before) != FileWriteResult::kOk)
      return LayoutWriteResult::kWriteFailed;
  } else if (read != WholeFileResult::kMissing) {
    // A file that exists but could not be read stops the save here; going on would replace it
    // without a backup and lose its comments.
    return LayoutWriteResult::kWriteFailed;
  }
  // The comments of the file before stay where they were.
  const std::string text = LayoutKeepComments(read == WholeFileResult::kOk ? before : std::string(),
                                              LayoutComposeConfiguration(set, fullSize));
  if (WriteFileReplacing(target, text) != FileWriteResult::kOk) return LayoutWriteResult::kWriteFailed;
  return LayoutWriteResult::kOk;
}

std::string LayoutBackupName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  // A dot before the name start belongs to a folder: "a.b/main" gives an empty result,
  // "a.b/main.cfg" gives "a.b/main_cfg.bak".
  if (dot == std::string::npos || dot < nameStart) return {};
  std::string name = path;
  name[dot] = '_';
  return name + ".bak";
}

// Copies the file line by line into a new text and puts the setting in once: over the first
// matching key, at the end of its section, or in a new section at the end of the file.
LayoutProfileResult LayoutSetProfileValue(const std::string& path, const char* section, const char* key,
                                          const std::string& value) {
  if (path.empty() || !section || !key) return LayoutProfileResult::kFailed;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((fs::status(path, ec).permissions() & writable) == fs::perms::none)
      return LayoutProfileResult::kReadOnly;
  }
  std::string text;
  const WholeFileResult read = ReadWholeFile(path, &text, kYrdaTextFileMax);
  if (read != WholeFileResult::kOk && read != WholeFileResult::kMissing) return LayoutProfileResult::kFailed;
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
  };
  const std::string line = std::string(key) + " = " + value;
  std::string out;
  bool inSection = false, done = false, sectionSeen = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool hasEnd = end != std::string::npos;
    if (!hasEnd) end = text.size();
    const std::string_view raw(text.data() + start, end - start);
    const std::string_view t = trim(raw);
    if (!t.empty() && t.front() == '[') {
      // The next header ends the section without the key having been found, so the line goes in
      // before that header is copied.
      if (inSection && !done) {
        out += line + "\n";
        done = true;
      }
      const size_t close = t.find(']');
      // The '[' is at 0, so the name has close - 1 characters: in "[AB]" close is 3 and two are
      // taken.
      inSection = close != std::string_view::npos && TextEqualNoCase(trim(t.substr(1, close - 1)), section);
      sectionSeen = sectionSeen || inSection;
    } else if (inSection && !done) {
      const size_t eq = t.find('=');
      if (eq != std::string_view::npos && TextEqualNoCase(trim(t.substr(0, eq)), key)) {
        out += line + "\n";
        // Only the first match is replaced; with done set, a later line with the same key is
        // copied as it is.
        done = true;
        start = hasEnd ? end + 1 : end;
        continue;
      }
    }
    out.append(raw);
    if (hasEnd) out += '\n';
    start = hasEnd ? end + 1 : end;
  }
  // Reaching here with the section seen means that it was the last one in the file, so appending
  // at the end still lands inside it. A last line without a newline gets one first, or the two
  // would run together.
  if (!done) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    if (!sectionSeen) out += "[" + std::string(section) + "]\n";
    out += line + "\n";
  }
  return WriteFileReplacing(path, out) == FileWriteResult::kOk ? LayoutProfileResult::kOk
                                                               : LayoutProfileResult::kFailed;
}

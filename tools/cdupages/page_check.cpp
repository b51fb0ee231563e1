/*
 * Checks parsed CDU page sources and their page list for mistakes that would otherwise show only
 * when the pages are used. CheckFolder drives it: it parses the list, passes it to CheckList, then
 * parses each listed page and passes it to CheckPage, which compares the line keys with the page's
 * key plan if there is one. Problems are collected as Finding records with file and line, so one
 * run reports many of them; only an unreadable or unparsable list ends it early. FindingText turns
 * a record into the printed line.
 */
#include "page_check.h"

#include <cstdlib>
#include <cstring>

#include "exec/whole_file.h"
#include "fms/cdu/cdu_kinds.h"
#include "fms/cdu/cdu_types.h"
#include "page_compile.h"

namespace fs = std::filesystem;

namespace {

// Rows whose fields a line key reads: key k reads rows 2k and 2k - 1.
constexpr int kFirstKeyRow = 1, kLastKeyRow = 2 * (kCduLineKeys / 2);
constexpr int kCommandTags = 10;

// A kind missing from this switch counts as showing no mask, so CheckPage reports a mask on it. A
// new kind that shows one must be added here.
bool UsesMask(CduFormatKind k) {
  switch (k) {
    case CduFormatKind::SmallInteger:
    case CduFormatKind::Integer:
    case CduFormatKind::LongInteger:
    case CduFormatKind::Real:
    case CduFormatKind::TwoTexts:
    case CduFormatKind::RealWithUnit:
      return true;
    default:
      return false;
  }
}

// Kinds that place a number on the digit places of their mask.
bool NumberOnMask(CduFormatKind k) {
  return k == CduFormatKind::SmallInteger || k == CduFormatKind::Integer || k == CduFormatKind::LongInteger ||
         k == CduFormatKind::Real || k == CduFormatKind::RealWithUnit;
}

// A number past the name table is printed as digits instead of being used as an index.
std::string KindText(int kind) {
  return kind < kCduFormatKinds ? std::string(kCduFormatKindNames[kind]) : std::to_string(kind);
}

std::string EntryKindText(int kind) {
  return kind < kCduEntryKinds ? std::string(kCduEntryKindNames[kind]) : std::to_string(kind);
}

// "key 12 (6R): "
std::string KeyName(int k) {
  // Keys are counted from 0 in the arrays and from 1 in messages: k = 5 is key 6 (6L), k = 6 is
  // key 7 (1R).
  const int n = k + 1;
  return "key " + std::to_string(n) + " (" + std::to_string(n <= 6 ? n : n - 6) + (n <= 6 ? "L" : "R") +
         "): ";
}

// The page file's keys against what the page's handler does with them: an
// entry of another kind reaches the handler in a layout it does not read, and
// a `delete` the handler does not expect (or one it expects and the key
// lacks) makes DELETE disappear without a word.
void CheckKeyPlan(const PageSource& page, const PageKeyPlan& plan, std::vector<Finding>& found,
                  const std::string& file) {
  const std::string who = "the " + std::string(plan.page) + " page";
  // Both limits hold, since the page's keys and the plan's keys are arrays with separate size
  // constants.
  for (int k = 0; k < kCduLineKeys && k < kPageKeyCount; ++k) {
    const CduLineKeyRecord& key = page.lineKeys[k];
    const LineKeyPlan& use = plan.keys[k];
    const int line = page.keyLines[k];
    const std::string name = KeyName(k);
    // Zero stands for no entry. The two entry findings exclude each other, but the DELETE test
    // below is separate, so one key can get two findings.
    const int wanted = KindByte(use.entry);
    if (wanted != 0 && key.entryKind != wanted)
      found.push_back({file, line,
                       name + who + " reads entries of kind " + EntryKindText(wanted) +
                           " here, but the key's kind is " + EntryKindText(key.entryKind)});
    else if (wanted == 0 && key.entryKind != 0)
      found.push_back({file, line,
                       name + "kind " + EntryKindText(key.entryKind) + ", but " + who +
                           " takes no entry here (kind none)"});
    const bool deletes = key.deleteCode == kCduDeleteCode;
    if (use.del && !deletes)
      found.push_back({file, line,
                       name + who +
                           " answers DELETE here, but the key has no `delete`: DELETE would disappear "
                           "without a word"});
    else if (!use.del && deletes)
      found.push_back({file, line,
                       name + "`delete`, but " + who +
                           " does not answer DELETE here: it would disappear without a word"});
  }
}

}  // namespace

// Pass a negative cduType when the type is not known, which skips the in-field warning, and null
// for keys when the page has no plan. Findings made by add are mistakes, those made by warn are
// warnings.
std::vector<Finding> CheckPage(const std::string& file, const PageSource& page, int cduType,
                               const PageKeyPlan* keys) {
  std::vector<Finding> found;
  auto add = [&](int line, const std::string& text) { found.push_back({file, line, text}); };
  auto warn = [&](int line, const std::string& text) { found.push_back({file, line, text, true}); };
  const bool inFieldType = cduType >= 0 && CduTraits(static_cast<uint8_t>(cduType)).inField;
  for (size_t i = 0; i < page.tags.size(); ++i) {
    const CduTagRecord& t = page.tags[i];
    // The source records may be fewer than the tags; a tag without one gets a default record.
    const FieldSource s = i < page.fieldSources.size() ? page.fieldSources[i] : FieldSource{};
    const std::string name = "field " + std::to_string(t.tag);
    if (t.tag >= 1 && t.tag <= kCommandTags)
      add(s.line, name + " is on a command tag (tags 1-10 are the engine's commands)");
    // Compares only with earlier fields, so each pair is reported once, at the later field.
    for (size_t j = 0; j < i; ++j) {
      const CduTagRecord& o = page.tags[j];
      // The ranges exclude their end, so neighbours may touch: a field at column 0 of width 5 and
      // one at column 5 do not overlap, as 5 < 0 + 5 is false.
      if (o.row == t.row && o.column < t.column + t.width && t.column < o.column + o.width)
        add(s.line, name + " overlaps field " + std::to_string(o.tag) + " on row " + std::to_string(t.row));
    }
    bool anyVariant = false;
    for (int v = 0; v < kCduVariants; ++v) {
      const int line = s.variants[v] ? s.variants[v] : s.line;
      const std::string where = name + " variant " + std::to_string(v) + ": ";
      const int kind = t.formatKind[v];
      // A variant counts if it has a kind or a source line, so one written out with kind 0 still
      // keeps the field from being reported as never showing.
      anyVariant |= kind != 0 || s.variants[v] != 0;
      if (kind >= kCduFormatKinds) {
        add(line, where + "kind " + std::to_string(kind) + " is no format kind (0-26)");
        // The checks below turn the number into a CduFormatKind and look up its name, so a number
        // out of range must not reach them.
        continue;
      }
      const CduFormatKind k = FormatKindOf(static_cast<uint8_t>(kind));
      // The mask is a fixed array that may be filled to its last byte without a terminator, so the
      // length is bounded by its size.
      const std::string mask(t.mask[v], strnlen(t.mask[v], sizeof t.mask[v]));
      const bool entry = t.entryMarker[v] != 0;
      const bool entryMask = entry && (k == CduFormatKind::Integer || k == CduFormatKind::Real);
      if (!mask.empty() && !UsesMask(k) && !entryMask)
        add(line, where + "a " + KindText(kind) + " field shows no mask");
      // Either n or 0 counts as a digit place; a mask with neither leaves the number nowhere to
      // go.
      if (!mask.empty() && NumberOnMask(k) && mask.find_first_of("n0") == std::string::npos)
        add(line, where + "mask \"" + mask + "\" has no digit places (n) for its number");
      if (!mask.empty() && k == CduFormatKind::TwoTexts && mask.find('/') == std::string::npos)
        add(line, where + "mask \"" + mask + "\" of two texts has no '/'");
      if (mask.size() > t.width) add(line, where + "mask \"" + mask + "\" is wider than the field");
      // Either of the two low flag bits marks a select. Rows 0 and 13 are the nearest ones that
      // fail.
      if ((t.flags[v] & 3) && (t.row < kFirstKeyRow || t.row > kLastKeyRow))
        add(line, where + "select on row " + std::to_string(t.row) + ", which no line key reads (rows 1-12)");
      // An entry may end exactly at the plane's last column; one column more is a mistake.
      if (entry && (t.entryWidth[v] == 0 || t.entryColumn[v] + t.entryWidth[v] > kCduPlaneColumns))
        add(line, where + "the in-field entry has no place on the row");
      if (entry && cduType >= 0 && !inFieldType)
        warn(line, where + "in-field entry on CDU type " + std::to_string(cduType) +
                       ", which ignores it (only types 17, 12, 14 and 13 type into fields)");
    }
    if (!anyVariant) add(s.line, name + " has no variant: it never shows");
  }
  for (int k = 0; k < kCduLineKeys; ++k) {
    const CduLineKeyRecord& key = page.lineKeys[k];
    const int line = page.keyLines[k];
    const std::string name = "key " + std::to_string(k + 1) + ": ";
    if (key.entryKind >= kCduEntryKinds)
      add(line, name + "kind " + std::to_string(key.entryKind) + " is no entry kind (0-26)");
    // kCduNoValue marks a limit that was not set, so it must be ruled out before the comparison.
    // Equal limits pass and allow a single value.
    if (key.minimum != kCduNoValue && key.maximum != kCduNoValue && key.maximum < key.minimum)
      add(line, name + "max below min");
    if (key.step != kCduNoValue && key.step < 0) add(line, name + "a step below 0");
    // A key whose line is 0 is left out of this check, even if it has a mask or limits.
    if (key.entryKind == 0 && (key.mask[0] || key.minimum != kCduNoValue || key.maximum != kCduNoValue) &&
        line)
      add(line, name + "takes no entry (kind none) but has a mask or limits");
  }
  if (keys) CheckKeyPlan(page, *keys, found, file);
  return found;
}

std::vector<Finding> CheckList(const std::string& file, const PageListSource& list) {
  std::vector<Finding> found;
  // Names must match exactly, including case.
  auto known = [&](const std::string& name) {
    for (const PageListEntry& p : list.pages)
      if (p.name == name) return true;
    return false;
  };
  if (list.startPage.empty())
    found.push_back({file, 0, "no start page (start <NAME>)"});
  else if (!known(list.startPage))
    found.push_back({file, list.startLine, "start page " + list.startPage + " is not listed"});
  for (const PageListEntry& p : list.pages) {
    for (size_t l = 0; l < p.links.size(); ++l) {
      const std::string from(p.links[l].pageName, strnlen(p.links[l].pageName, kCduPageNameSize));
      // A link without a line of its own is reported at its page's line.
      const int line = l < p.linkLines.size() ? p.linkLines[l] : p.line;
      if (!known(from)) found.push_back({file, line, "link from " + from + ", a page not listed"});
    }
  }
  return found;
}

// Mistakes in one page do not stop the others. Findings come in the order list, pages as listed,
// then sources the list does not name.
std::vector<Finding> CheckFolder(const fs::path& source) {
  std::vector<Finding> found;
  std::string text, error;
  const std::string listFile = (source / kCduListSource).string();
  // "line N: text" of a parse error becomes a finding at line N.
  auto parseError = [&](const std::string& file, const std::string& e) {
    int line = 0;
    std::string what = e;
    if (e.rfind("line ", 0) == 0) {
      line = std::atoi(e.c_str() + 5);
      const size_t colon = e.find(": ");
      if (colon != std::string::npos) what = e.substr(colon + 2);
    }
    found.push_back({file, line, what});
  };
  PageListSource list;
  if (!ReadTextFile(source / kCduListSource, text)) {
    found.push_back({listFile, 0, "cannot read the page list"});
    // Without a list there is neither a set of pages to check nor a CDU type to check them
    // against.
    return found;
  }
  if (!ParsePageList(text, list, error)) {
    parseError(listFile, error);
    return found;
  }
  for (const Finding& f : CheckList(listFile, list)) found.push_back(f);
  for (const PageListEntry& p : list.pages) {
    const fs::path path = source / (p.name + kCduPageSuffix);
    // A listed page without a source is a page not written yet; one that
    // is there but cannot be read is a mistake.
    const WholeFileResult read = ReadWholeFile(path.string(), &text);
    if (read == WholeFileResult::kMissing) continue;
    if (read != WholeFileResult::kOk) {
      found.push_back(
          {path.string(), 0, std::string("cannot read the page source: ") + WholeFileProblem(read)});
      continue;
    }
    // Made anew for each page, so nothing parsed from one page carries over to the next, while
    // text and error are reused.
    PageSource page;
    if (!ParsePage(text, page, error)) {
      parseError(path.string(), error);
      continue;
    }
    // An empty page is still passed to CheckPage, where its key plan can add further findings.
    if (!page.content) found.push_back({path.string(), 0, kEmptyPageSource});
    for (const Finding& f : CheckPage(path.string(), page, list.cduType, PageKeyPlanOf(p.name)))
      found.push_back(f);
  }
  // A page source the list does not name is never compiled.
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
  for (const fs::directory_entry& e : fs::directory_iterator(source, ec)) {
    if (e.path().extension() != kCduPageSuffix) continue;
    bool listed = false;
    // The stem is the file name without its suffix, the reverse of how the path was built from the
    // page name above.
    for (const PageListEntry& p : list.pages) listed |= p.name == e.path().stem().string();
    if (!listed) found.push_back({e.path().string(), 0, "the page list does not name this page"});
  }
  return found;
}

std::string FindingText(const Finding& f) {
  return f.file + (f.line ? ":" + std::to_string(f.line) : std::string()) + ": " +
         (f.warning ? "warning: " : "") + f.text;
}

/*
 * Edits the list of panel names that an event's part holds as an array. An edit works on a list of
 * strings and has Replace put a new array in place of the old one.
 */
#include "lesson/lesson_dim_panels.h"

#include <strings.h>
#include <algorithm>

#include "exec/fixed_text.h"
#include "lesson/lesson_heap.h"

namespace {

// The new array is filled before the old one is released, so a failed allocation returns false
// with the old list intact. An empty list becomes a null array with count 0.
bool Replace(QLPE_DimPanelsPart* part, const std::vector<std::string>& names) {
  QLPE_PanelName* array = names.empty() ? nullptr : LessonNew<QLPE_PanelName>(names.size());
  if (!names.empty() && !array) return false;
  for (size_t i = 0; i < names.size(); ++i) TextCopy(array[i].name, names[i]);
  QLPE_Release(LessonPtr(part->names));
  part->names = LessonRef(array);
  part->count = static_cast<int32_t>(names.size());
  return true;
}

}  // namespace

std::string QLPE_DimpanelsName(const std::string& line) {
  // "PFD [Main]" gives "PFD"; the blank is part of the mark, so "A[1]" stays whole.
  const size_t bracket = line.find(" [");
  return bracket == std::string::npos ? line : line.substr(0, bracket);
}

std::vector<std::string> QLPE_DimpanelsNames(const QLPE_DimPanelsPart& part) {
  std::vector<std::string> names;
  const QLPE_PanelName* array = LessonPtr(part.names);
  for (int32_t i = 0; array && i < part.count; ++i) names.emplace_back(TextView(array[i].name));
  return names;
}

bool QLPE_DimpanelsAdd(QLPE_DimPanelsPart* part, const std::vector<std::string>& names) {
  // Room for the names there and every one selected.
  std::vector<std::string> all = QLPE_DimpanelsNames(*part);
  for (const std::string& line : names) {
    const std::string name = QLPE_DimpanelsName(line);
    // The list searched grows as names are added, so a name selected twice goes in once.
    const bool there = std::any_of(all.begin(), all.end(), [&](const std::string& n) {
      return strcasecmp(n.c_str(), name.c_str()) == 0;
    });
    if (!there) all.push_back(name);
  }
  return Replace(part, all);
}

void QLPE_DimpanelsDelete(QLPE_DimPanelsPart* part, const std::vector<int>& selected) {
  if (selected.empty()) return;
  std::vector<std::string> kept;
  const std::vector<std::string> all = QLPE_DimpanelsNames(*part);
  // Positions count in the list before the edit: 0 and 2 out of A, B, C, D leave B and D.
  for (size_t i = 0; i < all.size(); ++i)
    if (std::find(selected.begin(), selected.end(), static_cast<int>(i)) == selected.end())
      kept.push_back(all[i]);
  Replace(part, kept);
}

// Replaces the list instead of extending it, and keeps repeated names.
bool QLPE_DimpanelsAddAll(QLPE_DimPanelsPart* part, const std::vector<std::string>& names) {
  std::vector<std::string> all;
  for (const std::string& line : names) all.push_back(QLPE_DimpanelsName(line));
  return Replace(part, all);
}

void QLPE_DimpanelsDeleteAll(QLPE_DimPanelsPart* part) { Replace(part, {}); }

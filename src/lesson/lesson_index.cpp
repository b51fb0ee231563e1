/*
 * Loads a lesson plan index file into a table of groups in the lesson heap and answers lookups by
 * group and item. Loading frees the earlier table, checks the file's opening text and then looks
 * for '@' lines: group 0 sets the highest group number and creates the table, and each later group
 * line is followed by its items. A bad group line is reported and skipped, while lack of memory or
 * an early end of file returns 0 and leaves the part already loaded in place.
 */
#include "lesson/lesson_index.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_paths.h"

QLPE_LessonIndexEntry* QLPE_LessonIndex = nullptr;

namespace {

constexpr size_t kMaxIndexFileBytes = 16u << 20;

// Through the engine's box: a modal dialog here would stop the frames.
void Say(const char* text) { QLPE_MessageBox(text); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines longer than a piece come as several lines.
    for (size_t i = 0; i < line.size() || i == 0; i += kLessonIndexPieceLength) {
      lines.push_back(line.substr(i, kLessonIndexPieceLength));
      if (line.size() <= kLessonIndexPieceLength) break;
    }
    start = end + 1;
  }
  return lines;
}

// A run of separators counts as one, so a field cannot be left empty: leaving out a middle field
// moves the later ones forward.
std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < line.size()) {
    i = line.find_first_not_of(kLessonIndexSeparators, i);
    if (i == std::string::npos) break;
    size_t end = line.find_first_of(kLessonIndexSeparators, i);
    if (end == std::string::npos) end = line.size();
    tokens.push_back(line.substr(i, end - i));
    i = end;
  }
  return tokens;
}

// A whole number token within lo..hi; false otherwise.
bool Number(const std::string& token, long lo, long hi, long* out) {
  char* end = nullptr;
  const long v = std::strtol(token.c_str(), &end, 10);
  // *end refuses trailing characters, as in "12a". A number too large for long comes back as
  // LONG_MAX and fails the range test as long as hi is smaller.
  if (token.empty() || *end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

}  // namespace

uint8_t QLPE_LessonIndexLoad(const char* path) {
  QLPE_LessonIndexFree();
  std::string text;
  if (!path || LessonReadFile(path, &text, kMaxIndexFileBytes) != WholeFileResult::kOk) {
    char message[512];
    std::snprintf(message, sizeof message, "Unable to open the selected file [%s]", path ? path : "");
    Say(message);
    return 0;
  }
  if (text.compare(0, 11, kLessonIndexMagic) != 0) {
    Say("The Selected file is not a valid Lesson plan Index file");
    return 0;
  }
  const std::vector<std::string> lines = Lines(text.substr(11));
  // -1 until a group 0 line has been accepted; other groups are refused before that, as there is
  // no table to hold them.
  long groups = -1;
  std::vector<bool> seen;
  size_t i = 0;
  while (i < lines.size()) {
    const std::string& line = lines[i++];
    if (line.empty() || line[0] != '@') continue;
    const std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty() || tokens[0].compare(0, 5, kLessonIndexGroupTag) != 0) continue;
    long n = 0, count = 0, length = 0;
    if (!Number(tokens[0].substr(5), 0, kLessonIndexMaxGroups, &n)) {
      Say("Encountered a index out of range");
      continue;
    }
    if (n == 0) {
      if (groups >= 0) {
        Say("Encountered a index out of range");  // a second group 0 would replace the table
        continue;
      }
      if (tokens.size() < 2 || !Number(tokens[1], 0, kLessonIndexMaxGroups, &groups)) {
        groups = -1;
        Say("Encountered a index out of range");
        continue;
      }
      // One entry more than the groups, as they are numbered from 1: 3 groups take entries 0 to 3.
      // The block is zeroed, so a group the file never describes stays empty.
      QLPE_LessonIndex = LessonNew<QLPE_LessonIndexEntry>(static_cast<size_t>(groups) + 1);
      if (!QLPE_LessonIndex) {
        Say("Insufficient memory for 'LPN INDEX'");
        return 0;
      }
      // Entry 0 holds the highest group number in its itemCount; the lookups and
      // QLPE_LessonIndexFree take their bound from it.
      QLPE_LessonIndex[0].itemCount = static_cast<int16_t>(groups);
      seen.assign(static_cast<size_t>(groups) + 1, false);
      seen[0] = true;
      continue;
    }
    // A group described twice is refused, since its new arrays would replace the first ones and
    // leave them unreleased.
    if (groups < 0 || n > groups || seen[static_cast<size_t>(n)]) {
      Say("Encountered a index out of range");
      continue;
    }
    if (tokens.size() < 3 || !Number(tokens[1], 0, INT16_MAX, &count) ||
        !Number(tokens[2], 0, INT16_MAX - 1, &length)) {
      Say("Encountered a index out of range");
      continue;
    }
    seen[static_cast<size_t>(n)] = true;
    QLPE_LessonIndexEntry& entry = QLPE_LessonIndex[n];
    // The count starts at 0 and rises with each item stored, so after a load that stops halfway it
    // covers just the items that exist.
    entry.itemCount = 0;
    entry.textLength = static_cast<int16_t>(length);
    if (count == 0) continue;
    auto* texts = LessonNew<Ref32<QLPE_IndexText>>(static_cast<size_t>(count));
    if (!texts) return Say("ERROR: Unable to allocate Index Text memory"), 0;
    // Each array is linked to its entry as soon as it is made, so a failure at the next one leaves
    // nothing that QLPE_LessonIndexFree cannot reach.
    entry.texts = LessonRef(texts);
    auto* types = LessonNew<uint8_t>(static_cast<size_t>(count));
    if (!types) return Say("ERROR: Unable to allocate Index Type memory"), 0;
    entry.types = LessonRef(types);
    auto* files = LessonNew<Ref32<QLPE_IndexFile>>(static_cast<size_t>(count));
    if (!files) return Say("ERROR: Unable to allocate Index File memory"), 0;
    entry.files = LessonRef(files);
    for (long item = 0; item < count; ++item) {
      auto* itemText = static_cast<QLPE_IndexText*>(QLPE_AllocZero(static_cast<size_t>(length) + 1));
      if (!itemText) return Say("ERROR: Unable to allocate Text memory"), 0;
      auto* itemFile = LessonNew<QLPE_IndexFile>();
      if (!itemFile) {
        // The text is not linked into the table yet, so it has to be released here.
        QLPE_Release(itemText);
        return Say("ERROR: Unable to allocate file memory"), 0;
      }
      texts[item] = LessonRef(itemText);
      files[item] = LessonRef(itemFile);
      entry.itemCount = static_cast<int16_t>(item + 1);
      while (i < lines.size() && (lines[i].empty() || lines[i][0] == '/')) ++i;
      if (i >= lines.size()) return Say("ERROR: EOF before Lesson index loaded"), 0;
      const std::vector<std::string> fields = Tokens(lines[i++]);
      // An item line is text, type, file name. Missing fields keep their zeroed values, and a type
      // that is no number from 0 to 255 stays 0 without a message.
      if (!fields.empty()) TextCopy(itemText->text, static_cast<size_t>(length) + 1, fields[0]);
      long type = 0;
      if (fields.size() > 1 && Number(fields[1], 0, 255, &type)) types[item] = static_cast<uint8_t>(type);
      if (fields.size() > 2) TextCopy(itemFile->name, fields[2]);
    }
  }
  return 1;
}

void QLPE_LessonIndexFree() {
  if (!QLPE_LessonIndex) return;
  const int groups = QLPE_LessonIndex[0].itemCount;
  for (int n = 0; n <= groups; ++n) {
    QLPE_LessonIndexEntry& entry = QLPE_LessonIndex[n];
    Ref32<QLPE_IndexText>* texts = LessonPtr(entry.texts);
    Ref32<QLPE_IndexFile>* files = LessonPtr(entry.files);
    for (int item = 0; item < entry.itemCount; ++item) {
      // The arrays are tested because entry 0 has a count but no arrays.
      if (texts) QLPE_Release(LessonPtr(texts[item]));
      if (files) QLPE_Release(LessonPtr(files[item]));
    }
    QLPE_Release(texts);
    QLPE_Release(LessonPtr(entry.types));
    QLPE_Release(files);
  }
  QLPE_Release(QLPE_LessonIndex);
  // Makes a second call do nothing and the lookups find no table.
  QLPE_LessonIndex = nullptr;
}

namespace {
const QLPE_LessonIndexEntry* Entry(int group, int item) {
  if (!QLPE_LessonIndex || group < 0 || group > QLPE_LessonIndex[0].itemCount) return nullptr;
  const QLPE_LessonIndexEntry* e = &QLPE_LessonIndex[group];
  return item >= 0 && item < e->itemCount ? e : nullptr;
}
}  // namespace

// The text returned belongs to the table and is gone after the next load or free; the same holds
// for QLPE_LessonIndexFile.
const char* QLPE_LessonIndexText(int group, int item) {
  const QLPE_LessonIndexEntry* e = Entry(group, item);
  const QLPE_IndexText* t = e ? LessonPtr(LessonPtr(e->texts)[item]) : nullptr;
  return t ? t->text : "";
}

const char* QLPE_LessonIndexFile(int group, int item) {
  const QLPE_LessonIndexEntry* e = Entry(group, item);
  const QLPE_IndexFile* f = e ? LessonPtr(LessonPtr(e->files)[item]) : nullptr;
  return f ? f->name : "";
}

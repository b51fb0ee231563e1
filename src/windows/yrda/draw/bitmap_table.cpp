/*
 * Loads bitmap files into one table that panels share by index. A name is reduced to a key and
 * looked up; only when the key is new is a path formed, the file read and decoded, and the result
 * stored in the slot at bitmapCount. The count rises after a successful load, so a failed one
 * leaves its slot for the next attempt. The table is allocated by the first add and does not grow.
 */
#include "windows/yrda/draw/bitmap_table.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/core/text_helpers.h"
#include "windows/yrda/files/bmp_decode.h"
#include "windows/yrda/files/panel_paths.h"

namespace {

constexpr const char* kKeyExtension = ".BMP";

// Looks past both kinds of separator, so a dot in a folder name is not taken for an extension:
// "v1.2\logo" gives "logo".
std::string_view FilePart(std::string_view name) {
  const size_t slash = name.find_last_of("\\/");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

bool YRDAbmpKey(const char* name, char (&key)[kYrdaNameSize]) {
  char stem[kYrdaPathSize];
  YRDAfileStem(name, stem);
  // The length is measured before the cut below, which would otherwise hide that the name was too
  // long.
  const bool fits = std::strlen(stem) <= static_cast<size_t>(kYrdaBitmapStemMax);
  stem[kYrdaBitmapStemMax] = '\0';
  TextCopy(key, std::string(stem) + kKeyExtension);
  return fits;
}

std::string YRDAbmpPath(const char* name) {
  std::string file = name ? name : "";
  // "logo" becomes "logo.BMP", while "logo.dib" stays as it is.
  if (FilePart(file).find('.') == std::string_view::npos) file += kKeyExtension;
  return YRDApanelPath(file.c_str());
}

int32_t YRDA_LoadBitmap(const char* path, YRDA_BITMAP* record) {
  if (!record) return 0;
  YRDAbmpKey(path, record->key);
  // Cleared before the first return, so that a failed read leaves no old pointer in the record.
  record->data = nullptr;
  std::vector<unsigned char> bytes;
  const WholeFileResult read = ReadWholeFile(path ? path : "", &bytes, kYrdaBitmapFileMax);
  if (read == WholeFileResult::kMissing) {
    YRDAmessage(kYrdaMsgNoFile, path);
    return 0;
  }
  if (read != WholeFileResult::kOk) {
    YRDAmessage(kYrdaMsgNotAFile, path, WholeFileProblem(read));
    return 0;
  }
  // Only chooses the message for kInvalid: data that neither starts with "BM" nor reads as text is
  // reported as a wrong key.
  const bool enciphered = bytes.size() >= 2 && !(bytes[0] == 'B' && bytes[1] == 'M') &&
                          !YRDAbmpIsText(bytes.data(), bytes.size());
  switch (YRDAbmpDecode(bytes.data(), bytes.size(), YRDASettings.BitmapKey(), record)) {
    case YrdaBmpResult::kOk:
      return 1;
    case YrdaBmpResult::kHeaderShort:
      YRDAmessage(kYrdaMsgHeader);
      break;
    case YrdaBmpResult::kNoKey:
      YRDAmessage(kYrdaMsgNoKey, path);
      break;
    case YrdaBmpResult::kShort:
      YRDAmessage(kYrdaMsgFill);
      break;
    case YrdaBmpResult::kTooLarge:
    case YrdaBmpResult::kNoMemory:
      YRDAmessage(kYrdaMsgNoMemory);
      break;
    case YrdaBmpResult::kInvalid:
      YRDAmessage(enciphered ? kYrdaMsgWrongKey : kYrdaMsgInvalid, path);
      break;
    case YrdaBmpResult::kDepth32:
      YRDAmessage(kYrdaMsgDepth32, path);
      break;
  }
  return 0;
}

int32_t YRDAbmpAdd(const char* name) {
  YRDA_STATE& s = YRDAstate();
  char key[kYrdaNameSize];
  // A cut key could equal that of another long name and return the wrong picture, so the name is
  // refused.
  if (!YRDAbmpKey(name, key)) {
    YRDAmessage(kYrdaMsgNameTooLong, name);
    return -1;
  }
  // Searching before the capacity check lets known pictures be found even when the table is full.
  for (int32_t i = 0; s.bitmapTable && i < s.bitmapCount; ++i) {
    if (TextEqualNoCase(s.bitmapTable[i].key, key)) return i;
  }
  if (!s.bitmapTable) {
    s.bitmapTable = static_cast<YRDA_BITMAP*>(YRDAalloc(kYrdaBitmapTableSize * sizeof(YRDA_BITMAP)));
    if (!s.bitmapTable) {
      YRDAmessage(kYrdaMsgNoMemory);
      return -1;
    }
    s.bitmapCapacity = kYrdaBitmapTableSize;
    s.bitmapCount = 0;
  }
  if (s.bitmapCount >= s.bitmapCapacity) {
    YRDAmessage(kYrdaMsgTableFull, s.bitmapCapacity);
    return -1;
  }
  YRDA_BITMAP& entry = s.bitmapTable[s.bitmapCount];
  const std::string path = YRDAbmpPath(name);
  if (path.empty()) {
    YRDAmessage(kYrdaMsgNotAFile, name, kYrdaNotInPanelFolder);
    return -1;
  }
  if (!YRDA_LoadBitmap(path.c_str(), &entry)) {
    entry = YRDA_BITMAP{};
    return -1;
  }
  // The file found may be named in another case than asked for.
  TextCopy(entry.key, key);
  return s.bitmapCount++;
}

void YRDAbmpTableFree() {
  YRDA_STATE& s = YRDAstate();
  // The pictures go first, because their pointers are stored in the table itself. Indexes handed
  // out earlier mean nothing afterwards.
  for (int32_t i = 0; s.bitmapTable && i < s.bitmapCount; ++i) YRDAfree(s.bitmapTable[i].data);
  YRDAfree(s.bitmapTable);
  s.bitmapTable = nullptr;
  s.bitmapCount = 0;
  s.bitmapCapacity = 0;
}

#pragma once
// The record readers behind YRDAload, one per record kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "windows/yrda/config/config_bar.h"

struct YRDA_PANEL;

// One call of YRDAload with the child files it reads.
struct YrdaLoad {
  std::vector<std::string> chain;  // canonical paths of the files being read, outermost first
  int32_t panels = 0;              // panel files opened so far
  YRDA_CFGBAR configBar{};         // the outermost file's
  bool configBarRead = false;
};

// One panel file being read.
struct YrdaFile {
  const char* name;  // as named, for messages
  YRDA_PANEL* panel;
  YrdaLoad* load;
  int32_t depth;              // 0 for the outermost file
  int32_t lineNumber = 0;     // where the record being read begins
  char backgroundKind = 'N';  // chosen by "@BGND": 'B', 'R' or none
  int32_t backgroundNumber = 0;
  bool bodyEnded = false;
};

// Reads the file into slot (a new panel when null); the panel, or null.
YRDA_PANEL* YrdaLoadFile(YrdaLoad& load, const char* fileName, YRDA_PANEL* slot, int32_t depth);

// Record readers: line is the logical line, tag the text before its first
// ':', ',' or '='.
void YrdaReadChild(YrdaFile& f, std::string_view line);
void YrdaReadPanelInfo(YrdaFile& f, std::string_view line, std::string_view tag);
void YrdaReadBorderStyle(YrdaFile& f, std::string_view line);
void YrdaReadBackground(YrdaFile& f, std::string_view line);
void YrdaReadBitmap(YrdaFile& f, std::string_view line, std::string_view tag);
void YrdaReadElement(YrdaFile& f, std::string_view line);
void YrdaReadRect(YrdaFile& f, std::string_view line);
void YrdaReadObject(YrdaFile& f, std::string_view line);
void YrdaReadSlider(YrdaFile& f, std::string_view line);
void YrdaReadColour(YrdaFile& f, std::string_view line);
void YrdaReadFont(YrdaFile& f, std::string_view line);
void YrdaReadText(YrdaFile& f, std::string_view line);
void YrdaReadEdit(YrdaFile& f, std::string_view line);
void YrdaReadKnob(YrdaFile& f, std::string_view line);
void YrdaReadList(YrdaFile& f, std::string_view line);
void YrdaReadDrawRegion(YrdaFile& f, std::string_view line);
void YrdaReadDrawObject(YrdaFile& f, std::string_view line);
void YrdaReadConfigBar(YrdaFile& f, std::string_view line);

// Shared by the readers.
// The record of number n of an array of count, or null.
template <class T>
T* YrdaAt(T* array, int32_t count, int32_t n) {
  return array && n >= 0 && n < count ? &array[n] : nullptr;
}
// True when name may be opened; else reports it (file and line) and false.
bool YrdaConfined(const YrdaFile& f, std::string_view name);
// A reference item such as "@BMAP_012" with its prefix: the number, or -1.
int32_t YrdaReference(std::string_view item, std::string_view prefix, bool noCase = false);

/*
 * Translates between colour names and codes in both directions over one table. A name missing from
 * the table is read as a user colour by the number from its seventh character on, and a code
 * missing from it is written as COLR_nnn or BLACK.
 */
#include "windows/yrda/files/colour_names.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "windows/yrda/files/panel_file_lexer.h"

namespace {

struct Named {
  const char* name;
  int32_t code;
};

constexpr Named kNames[] = {
    {"BLACK", 0},      {"RESERVED", 0}, {"GRAY", 1},      {"BLUE", 2},     {"GREEN", 3},      {"CYAN", 4},
    {"RED", 5},        {"MAGENTA", 6},  {"BROWN", 7},     {"YELLOW", 8},   {"WHITE", 9},      {"LTGRAY", 20},
    {"LTBLUE", 21},    {"LTGREEN", 22}, {"LTCYAN", 23},   {"LTRED", 24},   {"LTMAGENTA", 25}, {"LTBROWN", 26},
    {"LTYELLOW", 27},  {"DKGRAY", 40},  {"DKBLUE", 41},   {"DKGREEN", 42}, {"DKCYAN", 43},    {"DKRED", 44},
    {"DKMAGENTA", 45}, {"DKBROWN", 46}, {"DKYELLOW", 47},
};

constexpr int32_t kUserColourBase = 60;
constexpr int32_t kHighestCode = 80;
constexpr size_t kNumberAt = 6;  // "COLR_0" + the last two digits

}  // namespace

int32_t YRDAcolorFromName(const char* name) {
  if (!name || YrdaBlank(name)) return 0;
  for (const Named& n : kNames) {
    if (std::strcmp(name, n.name) == 0) return n.code;
  }
  const std::string_view text(name);
  // "COLR_012" gives "12" and so code 72, which YRDAcolorToName writes as "COLR_012" again; the
  // range test below turns a number such as 21 (code 81) into 0.
  const int32_t code = kUserColourBase + (text.size() > kNumberAt ? YrdaInt(text.substr(kNumberAt)) : 0);
  return code < 0 || code > kHighestCode ? 0 : code;
}

int32_t YRDAcolorToName(char* buffer, int32_t code, size_t size) {
  // Reports 1 here too, so the result does not tell whether a name was written.
  if (!buffer || size == 0) return 1;
  for (const Named& n : kNames) {
    if (n.code == code && std::strcmp(n.name, "RESERVED") != 0) {
      TextCopy(buffer, size, n.name);
      return 1;
    }
  }
  if (code >= kUserColourBase) {
    std::snprintf(buffer, size, "COLR_%03d", code - kUserColourBase);
  } else {
    TextCopy(buffer, size, "BLACK");
  }
  return 1;
}

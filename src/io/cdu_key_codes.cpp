#include "io/cdu_key_codes.h"

#include "exec/fixed_text.h"

namespace {

struct KeyName {
  const char* name;
  CduKeyCode code;
};

// Where two names share a code, the second belongs to the other keyboard
// layout; the page manager gives each code its meaning per layout.
constexpr KeyName kKeys[] = {
    {"LSK01L", 1},       {"LSK02L", 2},
    {"LSK03L", 3},       {"LSK04L", 4},
    {"LSK05L", 5},       {"LSK06L", 6},
    {"LSK01R", 7},       {"LSK02R", 8},
    {"LSK03R", 9},       {"LSK04R", 10},
    {"LSK05R", 11},      {"LSK06R", 12},
    {"InitRefK", 13},    {"RouteK", 14},
    {"DepArrFansK", 15}, {"ClbK", 15},
    {"CruiseK", 16},     {"ATCK", 16},
    {"DescentK", 17},    {"VnavK", 17},
    {"DirIntcK", 18},    {"FixFansK", 18},
    {"MenuMcduK", 18},   {"LegsK", 19},
    {"DepArrK", 20},     {"HoldFansK", 20},
    {"HoldK", 21},       {"FmcCommK", 21},
    {"ProgressK", 22},   {"ExecuteK", 23},
    {"N1LimitK", 24},    {"MenuK", 24},
    {"FixK", 25},        {"N1LimitFansK", 25},
    {"PrevPageK", 26},   {"NextPageK", 27},
    {"1", 28},           {"2", 29},
    {"3", 30},           {"4", 31},
    {"5", 32},           {"6", 33},
    {"7", 34},           {"8", 35},
    {"9", 36},           {"DOT", 37},
    {"0", 38},           {"P_M", 39},
    {"SP", 66},          {"DEL", 67},
    {"SLASH", 68},       {"CLR", kCduKeyClr},
};

}  // namespace

CduKeyCode CduKeyCodeOf(std::string_view name) {
  // The letters A-Z are 40-65.
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') return 40 + (c - 'A');
    if (c >= 'a' && c <= 'z') return 40 + (c - 'a');
  }
  for (const KeyName& k : kKeys) {
    if (TextEqualNoCase(name, std::string_view(k.name))) return k.code;
  }
  return kCduKeyNone;
}

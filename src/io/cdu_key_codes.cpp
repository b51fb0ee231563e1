/*
 * Turns the name of a key hotspot into its numeric key code. A single letter is computed from its
 * place in the alphabet; other names are looked up by a linear scan of a constant table, where the
 * first match wins. Nothing is stored between calls, so they may come in any order.
 */
#include "io/cdu_key_codes.h"

#include "exec/fixed_text.h"
#include "io/panel_names/cdu_names.h"

namespace {

// One row of the lookup table. Several rows may carry the same code, so a code can't be turned
// back into a single name.
struct KeyName {
  const char* name;
  CduKeyCode code;
};

// Where two names share a code, the second belongs to the other keyboard
// layout; the page manager gives each code its meaning per layout.
constexpr KeyName kKeys[] = {
    {cdu_names::kLSK01L, 1},       {cdu_names::kLSK02L, 2},
    {cdu_names::kLSK03L, 3},       {cdu_names::kLSK04L, 4},
    {cdu_names::kLSK05L, 5},       {cdu_names::kLSK06L, 6},
    {cdu_names::kLSK01R, 7},       {cdu_names::kLSK02R, 8},
    {cdu_names::kLSK03R, 9},       {cdu_names::kLSK04R, 10},
    {cdu_names::kLSK05R, 11},      {cdu_names::kLSK06R, 12},
    {cdu_names::kInitRefK, 13},    {cdu_names::kRouteK, 14},
    {cdu_names::kDepArrFansK, 15}, {cdu_names::kClbK, 15},
    {cdu_names::kCruiseK, 16},     {cdu_names::kATCK, 16},
    {cdu_names::kDescentK, 17},    {cdu_names::kVnavK, 17},
    {cdu_names::kDirIntcK, 18},    {cdu_names::kFixFansK, 18},
    {cdu_names::kMenuMcduK, 18},   {cdu_names::kLegsK, 19},
    {cdu_names::kDepArrK, 20},     {cdu_names::kHoldFansK, 20},
    {cdu_names::kHoldK, 21},       {cdu_names::kFmcCommK, 21},
    {cdu_names::kProgressK, 22},   {cdu_names::kExecuteK, 23},
    {cdu_names::kN1LimitK, 24},    {cdu_names::kMenuK, 24},
    {cdu_names::kFixK, 25},        {cdu_names::kN1LimitFansK, 25},
    {cdu_names::kPrevPageK, 26},   {cdu_names::kNextPageK, 27},
    {cdu_names::k1, 28},           {cdu_names::k2, 29},
    {cdu_names::k3, 30},           {cdu_names::k4, 31},
    {cdu_names::k5, 32},           {cdu_names::k6, 33},
    {cdu_names::k7, 34},           {cdu_names::k8, 35},
    {cdu_names::k9, 36},           {cdu_names::kDOT, 37},
    {cdu_names::k0, 38},           {cdu_names::kP_M, 39},
    {cdu_names::kSP, 66},          {cdu_names::kDEL, 67},
    {cdu_names::kSLASH, 68},       {cdu_names::kCLR, kCduKeyClr},
};

}  // namespace

CduKeyCode CduKeyCodeOf(std::string_view name) {
  // The letters A-Z are 40-65.
  if (name.size() == 1) {
    const char c = name[0];
    // 'C' gives 40 + 2 = 42 and 'Z' gives 40 + 25 = 65, just below the table's 66.
    if (c >= 'A' && c <= 'Z') return 40 + (c - 'A');
    if (c >= 'a' && c <= 'z') return 40 + (c - 'a');
  }
  // One-character names that are not letters also come here.
  for (const KeyName& k : kKeys) {
    // The view measures k.name up to its terminating zero, so no row may hold a null name.
    if (TextEqualNoCase(name, std::string_view(k.name))) return k.code;
  }
  return kCduKeyNone;
}

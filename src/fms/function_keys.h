#pragma once
// The function keys of the CDU keyboard in each keyboard layout
// (KEYBOARD_LAYOUT of "options.dat"): what a key does, the legend printed on
// it and the name of its hotspot on the on-screen CDU. The page manager acts
// on a key by this table and the panel tool draws the keys from it, so the
// keys a trainee reads and what they do always agree (docs/cdu-pages.md).
// Plain data: the panel tool includes it without the FMC.
#include <cstdint>

enum class FunctionKeyAction : uint8_t {
  kInitRef,
  kRoute,
  kClimb,
  kCruise,
  kDescent,
  kVnav,  // climb, cruise or descent by the flight phase
  kDirectIntercept,
  kLegs,
  kDepArr,
  kHold,
  kFix,
  kMenu,
  kThrustLimit,
  kProgress,  // bound to its page in the page list
  kExec,
  kPrevPage,
  kNextPage,
  kNotActive,  // a key of another system: "KEY NOT ACTIVE"
};

struct FunctionKeyDefinition {
  FunctionKeyAction action;
  const char* legend;   // lines separated by '\n'
  const char* hotspot;  // the key's hotspot on the on-screen CDU
};

constexpr int kKeyboardLayouts = 3;
constexpr int kFunctionKeyCount = 15;  // function numbers 1-15, key codes 13-27
constexpr int kFunctionKeyFirstCode = 13;

namespace function_keys {
using A = FunctionKeyAction;
// By layout, then function number - 1.
constexpr FunctionKeyDefinition kTable[kKeyboardLayouts][kFunctionKeyCount] = {
    {
        {A::kInitRef, "INIT\nREF", "InitRefK"},
        {A::kRoute, "RTE", "RouteK"},
        {A::kDepArr, "DEP\nARR", "DepArrFansK"},
        {A::kNotActive, "ATC", "ATCK"},
        {A::kVnav, "VNAV", "VnavK"},
        {A::kFix, "FIX", "FixFansK"},
        {A::kLegs, "LEGS", "LegsK"},
        {A::kHold, "HOLD", "HoldFansK"},
        {A::kNotActive, "FMC\nCOMM", "FmcCommK"},
        {A::kProgress, "PROG", "ProgressK"},
        {A::kExec, "EXEC", "ExecuteK"},
        {A::kMenu, "MENU", "MenuK"},
        {A::kThrustLimit, "N1\nLIMIT", "N1LimitFansK"},
        {A::kPrevPage, "PREV\nPAGE", "PrevPageK"},
        {A::kNextPage, "NEXT\nPAGE", "NextPageK"},
    },
    {
        {A::kInitRef, "INIT\nREF", "InitRefK"},
        {A::kRoute, "RTE", "RouteK"},
        {A::kClimb, "CLB", "ClbK"},
        {A::kCruise, "CRZ", "CruiseK"},
        {A::kDescent, "DES", "DescentK"},
        {A::kDirectIntercept, "DIR\nINTC", "DirIntcK"},
        {A::kLegs, "LEGS", "LegsK"},
        {A::kDepArr, "DEP\nARR", "DepArrK"},
        {A::kHold, "HOLD", "HoldK"},
        {A::kProgress, "PROG", "ProgressK"},
        {A::kExec, "EXEC", "ExecuteK"},
        {A::kThrustLimit, "N1\nLIMIT", "N1LimitK"},
        {A::kFix, "FIX", "FixK"},
        {A::kPrevPage, "PREV\nPAGE", "PrevPageK"},
        {A::kNextPage, "NEXT\nPAGE", "NextPageK"},
    },
    {
        {A::kInitRef, "INIT\nREF", "InitRefK"},
        {A::kRoute, "RTE", "RouteK"},
        {A::kClimb, "CLB", "ClbK"},
        {A::kCruise, "CRZ", "CruiseK"},
        {A::kDescent, "DES", "DescentK"},
        {A::kMenu, "MENU", "MenuMcduK"},
        {A::kLegs, "LEGS", "LegsK"},
        {A::kDepArr, "DEP\nARR", "DepArrK"},
        {A::kHold, "HOLD", "HoldK"},
        {A::kProgress, "PROG", "ProgressK"},
        {A::kExec, "EXEC", "ExecuteK"},
        {A::kThrustLimit, "N1\nLIMIT", "N1LimitK"},
        {A::kFix, "FIX", "FixK"},
        {A::kPrevPage, "PREV\nPAGE", "PrevPageK"},
        {A::kNextPage, "NEXT\nPAGE", "NextPageK"},
    },
};
}  // namespace function_keys

// The layout an option value selects: 1 and 2 are their own, any other
// value is layout 0.
constexpr int KeyboardLayoutOf(int option) { return option == 1 || option == 2 ? option : 0; }

// The key of a function number (1-15) in the layout the option selects;
// null for a number outside 1-15.
constexpr const FunctionKeyDefinition* FunctionKeyOf(int layoutOption, int function) {
  if (function < 1 || function > kFunctionKeyCount) return nullptr;
  return &function_keys::kTable[KeyboardLayoutOf(layoutOption)][function - 1];
}

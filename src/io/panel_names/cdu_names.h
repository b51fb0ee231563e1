/*
 * Gives the CDU's record names as constants for one client that serves several keyboard layouts,
 * so the hotspots listed are those of all layouts together. Keys, lamps and the draw region are
 * separate kinds of record, and a name from one group does not stand for a record of another.
 */
#pragma once
// The names the on-screen client of the CDU (every keyboard layout)
// binds: its panels and the names of their records. Written by
// tools/panelart (panelart --names cdu_names.h) from the panels'
// descriptions: change a name there and write this file again.

namespace cdu_names {

// Panels.
constexpr const char* kPanel_CDUL = "CDUL";

// Hotspots.
constexpr const char* kLSK01L = "LSK01L";
// The row number has two digits and the side comes last, so a name built in code needs the leading
// zero: row 2 on the left is "LSK02L", not "LSK2L".
constexpr const char* kLSK02L = "LSK02L";
constexpr const char* kLSK03L = "LSK03L";
constexpr const char* kLSK04L = "LSK04L";
constexpr const char* kLSK05L = "LSK05L";
constexpr const char* kLSK06L = "LSK06L";
constexpr const char* kLSK01R = "LSK01R";
constexpr const char* kLSK02R = "LSK02R";
constexpr const char* kLSK03R = "LSK03R";
constexpr const char* kLSK04R = "LSK04R";
constexpr const char* kLSK05R = "LSK05R";
constexpr const char* kLSK06R = "LSK06R";
constexpr const char* kInitRefK = "InitRefK";
constexpr const char* kRouteK = "RouteK";
// This name and kDepArrK are different texts, and a row for one does not answer the other. The
// same holds for the Fix, Hold and N1Limit pairs.
constexpr const char* kDepArrFansK = "DepArrFansK";
constexpr const char* kATCK = "ATCK";
constexpr const char* kVnavK = "VnavK";
constexpr const char* kFixFansK = "FixFansK";
constexpr const char* kLegsK = "LegsK";
constexpr const char* kHoldFansK = "HoldFansK";
constexpr const char* kFmcCommK = "FmcCommK";
constexpr const char* kProgressK = "ProgressK";
constexpr const char* kExecuteK = "ExecuteK";
constexpr const char* kMenuK = "MenuK";
constexpr const char* kN1LimitFansK = "N1LimitFansK";
constexpr const char* kPrevPageK = "PrevPageK";
constexpr const char* kNextPageK = "NextPageK";
// The values are text, not numbers; the leading k is needed because an identifier cannot begin
// with a digit.
constexpr const char* k1 = "1";
constexpr const char* k2 = "2";
constexpr const char* k3 = "3";
constexpr const char* k4 = "4";
constexpr const char* k5 = "5";
constexpr const char* k6 = "6";
constexpr const char* k7 = "7";
constexpr const char* k8 = "8";
constexpr const char* k9 = "9";
// Keys for signs are named by words, so the typed character has to come from the client and not
// from the name.
constexpr const char* kDOT = "DOT";
constexpr const char* k0 = "0";
constexpr const char* kP_M = "P_M";
// PanelClient::Find ignores letter case, so "a" would find the row for "A" as well.
constexpr const char* kA = "A";
constexpr const char* kB = "B";
constexpr const char* kC = "C";
constexpr const char* kD = "D";
constexpr const char* kE = "E";
constexpr const char* kF = "F";
constexpr const char* kG = "G";
constexpr const char* kH = "H";
constexpr const char* kI = "I";
constexpr const char* kJ = "J";
constexpr const char* kK = "K";
constexpr const char* kL = "L";
constexpr const char* kM = "M";
constexpr const char* kN = "N";
constexpr const char* kO = "O";
constexpr const char* kP = "P";
constexpr const char* kQ = "Q";
constexpr const char* kR = "R";
constexpr const char* kS = "S";
constexpr const char* kT = "T";
constexpr const char* kU = "U";
constexpr const char* kV = "V";
constexpr const char* kW = "W";
constexpr const char* kX = "X";
constexpr const char* kY = "Y";
constexpr const char* kZ = "Z";
constexpr const char* kSP = "SP";
constexpr const char* kDEL = "DEL";
constexpr const char* kSLASH = "SLASH";
constexpr const char* kCLR = "CLR";
// From here on come further key names, some of them variants of names above.
constexpr const char* kClbK = "ClbK";
constexpr const char* kCruiseK = "CruiseK";
constexpr const char* kDescentK = "DescentK";
constexpr const char* kDirIntcK = "DirIntcK";
constexpr const char* kDepArrK = "DepArrK";
constexpr const char* kHoldK = "HoldK";
constexpr const char* kN1LimitK = "N1LimitK";
constexpr const char* kFixK = "FixK";
constexpr const char* kMenuMcduK = "MenuMcduK";

// Elements.
constexpr const char* kEXEC = "EXEC";
// Lamps are elements, set through Show; they take no presses.
constexpr const char* kCALL = "CALL";
constexpr const char* kFAIL = "FAIL";
constexpr const char* kMSG = "MSG";
constexpr const char* kOFFSET = "OFFSET";

// Draw regions.
constexpr const char* kCDU = "CDU";

}  // namespace cdu_names

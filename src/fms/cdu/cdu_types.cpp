/*
 * Keeps one constant row of rules per type byte and hands out the row for a given byte. A row is
 * plain data: the scratchpad's place and length come first, then the altitude limits, then the
 * yes/no rules. The lookup returns a reference into the table, so callers share the rows and
 * nothing is copied or released.
 */
#include "fms/cdu/cdu_types.h"

namespace {

// Columns: scratchpad rows up, column, width, end, shown, entry length,
// blanking, altitude limits, then the rules in the order of CduTypeTraits.
constexpr bool Y = true, N = false;
// Fills the first six members of a row: one row up, column 0, width 24, end 24, shown, 24
// characters. Rows with another scratchpad write these six values out.
#define ORDINARY 1, 0, 24, 24, Y, 24
// The values are matched to the members by position, and the rules are all bool, so two swapped
// columns still compile. A new member needs its value at the same position in the 21 rows, because
// a row that is too short gets false for its last rules.
constexpr CduTypeTraits kTraits[21] = {
    // clang-format off
    //             sp        blank  minAlt maxAlt   inF mark mask narr clrD flip plain suff code keepF spd  two  side short lvl
    /* 0  */ {ORDINARY,      N, -2000, 45000,      N,  N,   N,   N,   N,   Y,   Y,    Y,   Y,   Y,    Y,   N,   Y,   N,    Y},
    /* 1  */ {ORDINARY,      N, -2000, 45000,      N,  N,   N,   N,   N,   Y,   Y,    Y,   Y,   N,    Y,   N,   Y,   N,    Y},
    /* 2  */ {ORDINARY,      Y, -2000, 45000,      N,  N,   N,   N,   N,   Y,   Y,    Y,   N,   N,    Y,   N,   N,   N,    N},
    /* 3  */ {ORDINARY,      Y, -2000, 45100,      N,  N,   N,   N,   N,   Y,   Y,    Y,   N,   Y,    Y,   N,   N,   N,    N},
    /* 4  */ {ORDINARY,      N, -2000, 60000,      N,  N,   N,   N,   N,   Y,   Y,    Y,   Y,   Y,    Y,   N,   N,   N,    N},
    /* 5  */ {ORDINARY,      Y, -2000, 45000,      N,  N,   N,   N,   N,   N,   N,    N,   N,   N,    N,   N,   N,   N,    N},
    /* 6  */ {ORDINARY,      Y, -2000, 45000,      N,  N,   N,   N,   N,   N,   N,    N,   N,   N,    N,   N,   N,   N,    N},
    /* 7  */ {ORDINARY,      Y, -2000, 45000,      N,  N,   N,   N,   N,   N,   N,    N,   N,   N,    N,   N,   N,   N,    N},
    /* 8  */ {ORDINARY,      Y, -2000, 45000,      N,  N,   N,   N,   N,   N,   N,    N,   N,   N,    N,   N,   N,   N,    N},
    /* 9  */ {ORDINARY,      Y, -2000, 45000,      N,  N,   N,   N,   N,   N,   N,    N,   N,   N,    N,   N,   N,   N,    N},
    /* 10 */ {1, 0, 22, 22, Y, 24, Y, -2000, 45000, N,  N,   N,   Y,   Y,   N,   Y,    N,   N,   Y,    Y,   N,   N,   Y,    N},
    /* 11 */ {1, 0, 22, 22, Y, 22, Y, -2000, 45000, N,  N,   N,   Y,   Y,   N,   Y,    N,   N,   Y,    N,   N,   N,   Y,    N},
    /* 12 */ {0, 0, 0, 0, N, 24,   N, -2000, 45000, Y,  Y,   N,   N,   N,   N,   N,    N,   N,   N,    N,   Y,   N,   N,    N},
    /* 13 */ {0, 0, 0, 0, N, 24,   Y, -2000, 45000, Y,  N,   Y,   N,   N,   N,   N,    N,   N,   N,    N,   Y,   N,   N,    N},
    /* 14 */ {0, 0, 0, 0, N, 16,   N, -2000, 45000, Y,  N,   Y,   N,   N,   N,   N,    N,   N,   N,    N,   Y,   N,   N,    N},
    /* 15 */ {ORDINARY,      Y, -2000, 45000,      N,  N,   N,   N,   Y,   Y,   N,    Y,   N,   N,    N,   Y,   N,   N,    Y},
    /* 16 */ {1, 0, 22, 22, Y, 22, Y, -2000, 45000, N,  N,   N,   Y,   Y,   N,   Y,    N,   N,   Y,    N,   N,   N,   Y,    N},
    /* 17 */ {0, 0, 0, 0, N, 24,   Y, -2000, 45000, Y,  Y,   N,   N,   N,   N,   N,    N,   N,   N,    N,   Y,   N,   N,    N},
    /* 18 */ {2, 1, 22, 23, Y, 22, Y,   500, 45000, N,  N,   N,   N,   N,   Y,   Y,    N,   N,   N,    Y,   Y,   N,   N,    N},
    /* 19 */ {ORDINARY,      N, -2000, 45000,      N,  N,   N,   N,   N,   N,   N,    N,   N,   N,    N,   N,   N,   Y,    N},
    /* >19 */ {ORDINARY,     Y, -2000, 45000,      N,  N,   N,   N,   N,   N,   N,    N,   N,   N,    N,   N,   N,   N,    N},
    // clang-format on
};
#undef ORDINARY

}  // namespace

// Bytes 20 to 255 share the last row, so no byte can index past the table: 18 reads row 18, 200
// reads row 20.
const CduTypeTraits& CduTraits(uint8_t type) { return kTraits[type < 20 ? type : 20]; }

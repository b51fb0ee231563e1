"""The FMC's performance tables: axes, physical models and what each must hold.

Each table is built from a model of a twin-engine jet of 74,000 to 188,000 lb
with engines of 18,500 to 27,000 lb of take-off thrust, on the standard
atmosphere (atmosphere.py). Where a table's values are stated only as a range,
the model's values are mapped linearly onto that range (fit), so the shape
comes from the model and the end points are the stated ones. Where rows are
stated, the model is built through them.
"""
import math

import atmosphere as isa


class Version:
    """One array: a 3-D table (curves) or a 4-D table (sheets of curves)."""

    def __init__(self, ident, label, sheets=None, curves=None, flat=None):
        self.ident = ident  # C++ name of the array
        self.label = label  # what chooses it
        self.sheets = sheets  # [(w, [(z, [(x, y), ...]), ...]), ...]
        self.curves = curves  # [(z, [(x, y), ...]), ...]
        self.flat = flat  # [(x, y), ...]: one curve

    @property
    def four_d(self):
        return self.sheets is not None

    def all_curves(self):
        if self.flat is not None:
            return [(None, None, self.flat)]
        if self.curves is not None:
            return [(None, z, pts) for z, pts in self.curves]
        return [(w, z, pts) for w, cs in self.sheets for z, pts in cs]

    def ys(self):
        return [y for _, _, pts in self.all_curves() for _, y in pts]

    def map_y(self, f):
        if self.flat is not None:
            self.flat = [(x, f(y)) for x, y in self.flat]
        elif self.curves is not None:
            self.curves = [(z, [(x, f(y)) for x, y in pts]) for z, pts in self.curves]
        else:
            self.sheets = [(w, [(z, [(x, f(y)) for x, y in pts]) for z, pts in cs]) for w, cs in self.sheets]

    def at(self, x, z=None, w=None):
        """The stored y at a point of the grid."""
        for cw, cz, pts in self.all_curves():
            if cw == w and cz == z:
                for px, py in pts:
                    if px == x:
                        return py
        raise KeyError(f"{self.ident}: no point x={x} z={z} w={w}")


class Table:
    def __init__(self, number, stem, name, quantity, axes, assumptions, versions, spec):
        self.number = number
        self.stem = stem  # file name stem
        self.name = name  # the table's name in messages
        self.quantity = quantity
        self.axes = axes
        self.assumptions = assumptions
        self.versions = versions
        self.spec = spec


# --- helpers -----------------------------------------------------------------


def rnd(v, step):
    """Rounds half away from zero to a multiple of step."""
    q = abs(v) / step
    r = round(math.floor(q + 0.5 + 1e-9) * step, 9)
    return math.copysign(r, v) if r else 0.0


def rounder(step):
    return lambda y: rnd(y, step)


def fit(versions, lo, hi, step):
    """Maps every y of the versions linearly onto lo..hi, then rounds."""
    ys = [y for v in versions for y in v.ys()]
    a, b = min(ys), max(ys)
    for v in versions:
        v.map_y(lambda y: rnd(lo + (y - a) * (hi - lo) / (b - a), step))


def fit_each(pairs, step):
    for v, (lo, hi) in pairs:
        fit([v], lo, hi, step)


def grid4(ws, zs, xs, f):
    """Sheets over ws; zs and xs may be functions of the sheet (and curve)."""
    sheets = []
    for w in ws:
        zlist = zs(w) if callable(zs) else zs
        curves = []
        for z in zlist:
            xlist = xs(w, z) if callable(xs) else xs
            curves.append((z, [(x, f(x, z, w)) for x in xlist]))
        sheets.append((w, curves))
    return sheets


def grid3(zs, xs, f):
    return [(z, [(x, f(x, z)) for x in (xs(z) if callable(xs) else xs)]) for z in zs]


def steps(first, last, step):
    out = []
    v = first
    while v <= last + 1e-9:
        out.append(round(v, 6))
        v += step
    return out


def flat_rated(n1_corrected, corner, temp, lapse_after, exponent=0.5):
    """N1 of an engine flat-rated to `corner` (deg C): the corrected N1 times
    the temperature ratio to the power `exponent` (the square root unless
    told) up to the corner, then falling by lapse_after per degree as the
    turbine temperature limit takes over."""
    if temp <= corner:
        return n1_corrected * isa.theta_of_temp(temp) ** exponent
    return n1_corrected * isa.theta_of_temp(corner) ** exponent - lapse_after * (temp - corner)


def total_temp(static_c, mach):
    return (static_c + 273.15) * (1.0 + 0.2 * mach * mach) - 273.15


def saturate(ci, scale):
    return 1.0 - math.exp(-ci / scale)


# The airframe: wing area and the lift coefficients of best range and of the
# buffet boundary with a 1.3 g margin; minimum-drag equivalent airspeed.
WING_AREA = 1341.0  # ft^2
CL_BEST_RANGE = {300: 0.47, 700: 0.52, 800: 0.50}
MIN_DRAG_EAS_120K = 175.0  # kt at 120,000 lb, growing as the root of the weight


def cl_buffet(mach):
    """Lift coefficient of the buffet boundary at 1.3 g."""
    pts = [(0.5, 0.80), (0.6, 0.74), (0.7, 0.67), (0.8, 0.52)]
    for (m1, c1), (m2, c2) in zip(pts, pts[1:]):
        if mach <= m2:
            return c1 + (c2 - c1) * (mach - m1) / (m2 - m1)
    return pts[-1][1]


def lift_altitude(weight_k, mach, cl):
    """Pressure altitude at which the weight is carried at mach with cl."""
    d = weight_k * 1000.0 / (0.7 * isa.P0 * mach * mach * WING_AREA * cl)
    return isa.altitude_of_delta(d)


def min_drag_eas(weight_k):
    return MIN_DRAG_EAS_120K * math.sqrt(weight_k / 120.0)


SETS = ("A", "B")
BINS = [300, 700, 800]
DERATES = [0, 1, 2]
TAKEOFF_FLAPS = [1, 5, 10, 15, 25]
BLEEDS = [0, 1, 2, 3, 4, 5]
STD_WEIGHTS = steps(90, 180, 10)
ALT_WEIGHTS = [88.2, 99.23, 110.25, 121.28, 132.3, 143.33, 154.35, 158.7]

# --- 1 flap reference speeds (given) --------------------------------------------

T1_300_W = [74, 74.97, 79.38, 83.79, 88.2, 92.61, 97.02, 101.43, 105.84, 110.25, 114.66, 119.02, 123.48, 127.89,
            132.3, 136.71, 141.12, 142]
T1_300 = {15: [118, 118, 121, 124, 128, 131, 134, 138, 141, 144, 147, 150, 152, 155, 158, 161, 164, 164],
          30: [110, 110, 113, 116, 119, 122, 125, 128, 131, 134, 137, 140, 142, 145, 147, 150, 153, 153],
          40: [106, 106, 109, 112, 115, 118, 121, 125, 128, 131, 134, 137, 140, 143, 146, 149, 152, 152]}
T1_700_W = [88.2, 99.23, 110.25, 121.28, 132.3, 143.33, 154.35, 165.38, 176.4]
T1_700 = {15: [114, 121, 127, 134, 140, 147, 152, 157, 162],
          30: [110, 117, 123, 129, 135, 141, 146, 151, 156],
          40: [107, 114, 120, 127, 133, 139, 144, 149, 154]}
T1_800_W = [88, 99, 110, 121, 132, 143, 154, 165, 176, 187, 188]
T1_800 = {15: [121, 128, 136, 143, 149, 156, 161, 167, 172, 177, 177],
          30: [115, 122, 129, 136, 142, 148, 153, 158, 163, 168, 168],
          40: [108, 115, 122, 128, 135, 141, 146, 151, 155, 160, 160]}


def table1():
    sheets = []
    for w, ws, ys in ((300, T1_300_W, T1_300), (700, T1_700_W, T1_700), (800, T1_800_W, T1_800)):
        sheets.append((w, [(f, list(zip(ws, ys[f]))) for f in (15, 30, 40)]))
    return Table(1, "flap_ref_speed_table", "Flap reference speed",
                 "flap reference speed (kt CAS)",
                 "gross weight (x, 1000 lb), flap (z: 15, 30, 40) and variant bin (w: 300, 700, 800)",
                 ["The reference speeds of the three landing flaps as the aircraft's data gives them;",
                  "the last point of every curve repeats its speed so that heavier weights hold it."],
                 [Version("kPerfFlapRefSpeeds", "always", sheets=sheets)],
                 {"curves": {"kPerfFlapRefSpeeds": 9}, "w": [300, 700, 800], "z": [15, 30, 40],
                  "x": {"kPerfFlapRefSpeeds": (74, 188)}, "y": (106, 177), "points": (9, 11, 18),
                  "increasing_x": True})


# --- 2 minimum speed by flap -----------------------------------------------------


def table2():
    takeoff = {0: 150, 1: 140, 5: 130, 10: 124, 15: 118, 25: 110}
    landing = {15: 112, 30: 109, 40: 106}
    # Exponents of the weight: the clean wing's margin grows a little faster
    # than the root of the weight, the landing flaps' as the root.
    p0 = math.log(175 / 150) / math.log(170 / 130)
    p25 = 0.52
    p_land = math.log(88 / 106) / math.log(90 / 130)

    def f(x, z, w):
        if w == 0:
            p = p0 + (p25 - p0) * x / 25.0
            return takeoff[x] * (z / 130.0) ** p
        return landing[x] * (z / 130.0) ** p_land

    sheets = grid4([0, 1], steps(90, 170, 5), lambda w, z: list(takeoff) if w == 0 else list(landing), f)
    v = Version("kPerfMinSpeed", "always", sheets=sheets)
    v.map_y(rounder(0.1))
    return Table(2, "min_speed_table", "Minimum speed",
                 "minimum (stall) speed (kt CAS)",
                 "flap (x: take-off range 0-25, landing range 15-40), gross weight (z, 1000 lb) and range (w: 0 take-off, 1 landing)",
                 ["The 1 g stall speed rises as the root of the weight (a little faster flaps up, where",
                  "the buffet margin narrows) and falls as the flaps extend; at 130,000 lb the take-off",
                  "range runs 150 kt flaps up to 110 kt at flap 25, the landing range 112 to 106 kt."],
                 [v],
                 {"curves": {"kPerfMinSpeed": 34}, "w": [0, 1], "z": steps(90, 170, 5), "points": (3, 6),
                  "x": {"kPerfMinSpeed": (0, 40)}, "y": (88, 175),
                  "tell": [("take-off range at 130: 150 at flap 0", lambda t: t.v().at(0, 130, 0) == 150),
                           ("take-off range at 130: 110 at flap 25", lambda t: t.v().at(25, 130, 0) == 110),
                           ("landing range at 130: 112 at flap 15", lambda t: t.v().at(15, 130, 1) == 112),
                           ("landing range at 130: 106 at flap 40", lambda t: t.v().at(40, 130, 1) == 106)]})


# --- 3-9 econ and long-range speeds ------------------------------------------------

CI_A = [0, 40, 80, 100, 200]
CI_B = [0, 50, 100, 250, 500]
WEIGHTS_A = [100, 125, 150]
WEIGHTS_B = [100, 130, 150, 179]


def ci_list_b(extra_sheets):
    """Cost indexes of set B per weight sheet: the first `extra_sheets` sheets
    carry one more curve at 150, where the speeds still change fastest."""
    def zs(w):
        base = list(CI_B)
        if WEIGHTS_B.index(w) < extra_sheets:
            base = sorted(base + [150])
        return base
    return zs


# Econ climb CAS at cost index 0: 281 kt at 5,000 ft for 130,000 lb, 2 kt less
# at 41,000 ft, and a weight slope that puts the lightest, highest point at 266.
CLIMB_CAS_130 = 281.0
CLIMB_CAS_ALT_SLOPE = 2.0 / 36000.0
CLIMB_CAS_WEIGHT_SLOPE = (CLIMB_CAS_130 - CLIMB_CAS_ALT_SLOPE * 40000.0 - 266.0) / 30.0


def econ_climb_cas(h, ci, w):
    v = CLIMB_CAS_130 + CLIMB_CAS_WEIGHT_SLOPE * (w - 130) - CLIMB_CAS_ALT_SLOPE * (h - 5000)
    return min(335.0, v + 70.0 * saturate(ci, 90.0))


def table3():
    a = Version("kPerfEconClimbCasA", "set A",
                sheets=grid4(WEIGHTS_A, CI_A, steps(5000, 41000, 4000), lambda x, z, w: econ_climb_cas(x, z, w)))
    b = Version("kPerfEconClimbCasB", "set B",
                sheets=grid4(WEIGHTS_B, CI_B, steps(5000, 45000, 4000), lambda x, z, w: econ_climb_cas(x, z, w)))
    for v in (a, b):
        v.map_y(rounder(1))
    return Table(3, "econ_climb_cas_table", "Econ climb CAS",
                 "econ climb calibrated airspeed (kt)",
                 "cruise altitude (x, ft), cost index (z) and gross weight (w, 1000 lb)",
                 ["At cost index 0 the climb flies near the best climb-gradient speed: 281 kt for",
                  "130,000 lb at 5,000 ft, 2 kt less toward 41,000 ft, about 0.43 kt more per 1,000 lb;",
                  "the cost of time adds up to 70 kt (saturating with cost index), capped at 335 kt."],
                 [a, b],
                 {"curves": {a.ident: 15, b.ident: 20}, "w": {a.ident: WEIGHTS_A, b.ident: WEIGHTS_B},
                  "z": {a.ident: CI_A, b.ident: CI_B}, "x": {a.ident: (5000, 41000), b.ident: (5000, 45000)},
                  "y": (266, 335),
                  "tell": [("B 130 CI 0: 281 at 5000", lambda t: t.v(1).at(5000, 0, 130) == 281),
                           ("B 130 CI 0: 279 at 41000", lambda t: t.v(1).at(41000, 0, 130) == 279),
                           ("B 130 CI 250: 335 throughout",
                            lambda t: all(y == 335 for x, y in curve(t.v(1), 250, 130)))]})


def climb_mach_cap(ci, w):
    return 0.76 + 0.07 * saturate(ci, 90.0) + 0.0002 * (w - 130)


# The econ climb Mach stays this far below the econ cruise Mach of the same
# cruise altitude, cost index and weight: the climb never ends faster than
# the cruise that follows it.
CLIMB_BELOW_CRUISE_MACH = 0.02
CRUISE_AS_MACH = 0.5


def table4():
    def f(h, ci, w):
        m = min(isa.cas_to_mach(econ_climb_cas(h, ci, w), h), climb_mach_cap(ci, w))
        cruise = econ_cruise_mach(h, ci, w)
        # Where the cruise is flown as a Mach number.
        if cruise >= CRUISE_AS_MACH:
            m = min(m, cruise - CLIMB_BELOW_CRUISE_MACH)
        return m
    a = Version("kPerfEconClimbMachA", "set A", sheets=grid4(WEIGHTS_A, CI_A, steps(5000, 45000, 4000), f))
    b = Version("kPerfEconClimbMachB", "set B", sheets=grid4(WEIGHTS_B, ci_list_b(1), steps(5000, 45000, 4000), f))
    fit([a, b], 0.406, 0.805, 0.001)
    return Table(4, "econ_climb_mach_table", "Econ climb Mach",
                 "econ climb Mach number",
                 "cruise altitude (x, ft), cost index (z) and gross weight (w, 1000 lb)",
                 ["The Mach of the econ climb speed at the cruise altitude, up to a climb Mach of",
                  "0.76 at cost index 0 that rises with cost index, and 0.02 below the econ cruise",
                  "Mach of that altitude (mapped onto 0.406-0.805)."],
                 [a, b],
                 {"curves": {a.ident: 15, b.ident: 21}, "x": {a.ident: (5000, 45000), b.ident: (5000, 45000)},
                  "z": {a.ident: CI_A, b.ident: (0, 500)}, "w": {a.ident: WEIGHTS_A, b.ident: WEIGHTS_B},
                  "y": (0.406, 0.805)})


def econ_cruise_mach(h, ci, w):
    """Best-range Mach (1.32 times the minimum-drag speed) plus what the cost
    of time adds, below the CAS limit of low altitudes and a Mach cap."""
    m = isa.eas_to_mach(1.32 * min_drag_eas(w), h) * (1.0 + 0.08 * saturate(ci, 120.0))
    return min(m, isa.cas_to_mach(340.0, h), 0.81)


# Below this econ cruise Mach the FMC gives the cruise as an airspeed (its
# kPerfCruiseMachThreshold); there the cruise is no slower than the econ
# climb of the same cruise altitude, cost index and weight, by this much
# (kt): the climb never ends faster than the cruise that follows it. Not at
# the lowest altitude of the table: up to the speed restriction's 10,000 ft
# the cruise is the restriction's speed, and the table keeps its stated floor.
CRUISE_AS_CAS_BELOW = 0.6
CRUISE_ABOVE_CLIMB_KT = 6.0
CRUISE_FLOOR_FROM = 9000


def cruise_not_below_climb(v):
    def floor(h, ci, w):
        m = math.ceil(isa.cas_to_mach(rnd(econ_climb_cas(h, ci, w), 1) + CRUISE_ABOVE_CLIMB_KT, h) * 1000) / 1000
        return min(m, 0.805)

    def raised(pts, w, z):
        # Above the highest raised point the best-range Mach can be slower
        # than that point: the cruise keeps its Mach there until the
        # best-range Mach overtakes it, so no curve falls with altitude.
        out, top = [], 0.0
        for x, y in pts:
            if x >= CRUISE_FLOOR_FROM and y < CRUISE_AS_CAS_BELOW:
                y = max(y, floor(x, z, w))
            top = max(top, y)
            out.append((x, top))
        return out
    v.sheets = [(w, [(z, raised(pts, w, z)) for z, pts in cs]) for w, cs in v.sheets]


def table5():
    f = lambda h, ci, w: econ_cruise_mach(h, ci, w)
    a = Version("kPerfEconCruiseA", "set A", sheets=grid4(WEIGHTS_A, CI_A, steps(5000, 45000, 4000), f))
    b = Version("kPerfEconCruiseB", "set B", sheets=grid4(WEIGHTS_B, ci_list_b(3), steps(5000, 45000, 4000), f))
    fit([a, b], 0.397, 0.805, 0.001)
    for v in (a, b):
        cruise_not_below_climb(v)
    return Table(5, "econ_cruise_table", "Econ cruise speed",
                 "econ cruise Mach number",
                 "cruise altitude (x, ft), cost index (z) and gross weight (w, 1000 lb)",
                 ["Best range at 1.32 times the minimum-drag equivalent airspeed (175 kt at",
                  "120,000 lb, growing as the root of the weight), up to 8 % faster with cost index;",
                  "no faster than 340 kt CAS low down nor Mach 0.81 (mapped onto 0.397-0.805); where",
                  "it is flown as an airspeed (below Mach 0.6) from 9,000 ft no slower than 6 kt",
                  "above the econ climb speed of the same cruise altitude, cost index and weight;",
                  "higher up the Mach of the fastest of those holds until best range overtakes it."],
                 [a, b],
                 {"curves": {a.ident: 15, b.ident: 23}, "x": {a.ident: (5000, 45000), b.ident: (5000, 45000)},
                  "z": {a.ident: CI_A, b.ident: (0, 500)}, "w": {a.ident: WEIGHTS_A, b.ident: WEIGHTS_B},
                  "y": (0.397, 0.805)})


def table6():
    def f(w, h):
        return min(isa.eas_to_mach(1.30 * min_drag_eas(w), h), 0.80)
    a = Version("kPerfLrcMachA", "set A", curves=grid3(steps(10000, 37000, 3000), steps(80, 150, 10), f))
    b = Version("kPerfLrcMachB", "set B",
                curves=grid3(steps(10000, 37000, 3000) + [39000, 41000], steps(90, 180, 10), f))
    fit([a, b], 0.433, 0.795, 0.001)
    return Table(6, "lrc_mach_table", "Long-range cruise",
                 "long-range cruise Mach number",
                 "gross weight (x, 1000 lb) and altitude (z, ft)",
                 ["Long-range cruise at 1.30 times the minimum-drag equivalent airspeed, no faster",
                  "than Mach 0.80 (mapped onto 0.433-0.795): faster when heavier and higher."],
                 [a, b],
                 {"curves": {a.ident: 10, b.ident: 12}, "x": {a.ident: (80, 150), b.ident: (90, 180)},
                  "z": {a.ident: (10000, 37000), b.ident: (10000, 41000)}, "y": (0.433, 0.795)})


def econ_descent_cas(h, ci, w):
    v = 250.0 + 0.25 * (w - 100) + (h - 5000) / 18000.0 + 85.0 * saturate(ci, 70.0)
    return min(330.0, v)


def table7():
    f = lambda h, ci, w: econ_descent_cas(h, ci, w)
    a = Version("kPerfEconDescentCasA", "set A", sheets=grid4(WEIGHTS_A, CI_A, steps(5000, 41000, 4000), f))
    b = Version("kPerfEconDescentCasB", "set B", sheets=grid4(WEIGHTS_B, ci_list_b(2), steps(5000, 41000, 4000), f))
    for v in (a, b):
        v.map_y(rounder(1))
    return Table(7, "econ_descent_cas_table", "Econ descent CAS",
                 "econ descent calibrated airspeed (kt)",
                 "cruise altitude (x, ft), cost index (z) and gross weight (w, 1000 lb)",
                 ["An idle descent at cost index 0 near the best glide speed, 250 kt light, 0.25 kt",
                  "more per 1,000 lb; the cost of time adds up to 85 kt, capped at 330 kt."],
                 [a, b],
                 {"curves": {a.ident: 15, b.ident: 22}, "x": {a.ident: (5000, 41000), b.ident: (5000, 41000)},
                  "z": {a.ident: CI_A, b.ident: (0, 500)}, "w": {a.ident: WEIGHTS_A, b.ident: WEIGHTS_B},
                  "y": (250, 330)})


def table8():
    def f(h, ci, w):
        return min(isa.cas_to_mach(econ_descent_cas(h, ci, w), h), 0.74 + 0.06 * saturate(ci, 70.0))
    a = Version("kPerfEconDescentMachA", "set A", sheets=grid4(WEIGHTS_A, CI_A, steps(5000, 41000, 4000), f))
    b = Version("kPerfEconDescentMachB", "set B", sheets=grid4(WEIGHTS_B, ci_list_b(1), steps(5000, 41000, 4000), f))
    fit([a, b], 0.4, 0.793, 0.001)
    return Table(8, "econ_descent_mach_table", "Econ descent Mach",
                 "econ descent Mach number",
                 "cruise altitude (x, ft), cost index (z) and gross weight (w, 1000 lb)",
                 ["The Mach of the econ descent speed at the cruise altitude, up to a descent Mach",
                  "of 0.74 that rises with cost index (mapped onto 0.4-0.793)."],
                 [a, b],
                 {"curves": {a.ident: 15, b.ident: 21}, "x": {a.ident: (5000, 41000), b.ident: (5000, 41000)},
                  "z": {a.ident: CI_A, b.ident: (0, 500)}, "w": {a.ident: WEIGHTS_A, b.ident: WEIGHTS_B},
                  "y": (0.4, 0.793)})


HOLD_ALTITUDES = [1500, 5000, 10000, 15000, 20000, 25000, 30000, 35000, 41000]


def table9():
    def f(w, h):
        return isa.mach_to_cas(isa.eas_to_mach(min_drag_eas(w), h), h)
    a = Version("kPerfHoldingSpeedA", "set A",
                curves=grid3(HOLD_ALTITUDES, [80, 86, 92, 98, 104, 110, 116, 122, 128, 135], f))
    b = Version("kPerfHoldingSpeedB", "set B", curves=grid3(HOLD_ALTITUDES, steps(90, 180, 10), f))
    fit_each([(a, (210, 255)), (b, (179, 257))], 1)
    return Table(9, "holding_speed_table", "Holding speed",
                 "holding speed (kt CAS)",
                 "gross weight (x, 1000 lb) and altitude (z, ft)",
                 ["Holding at the minimum-drag speed, the same equivalent airspeed at every altitude,",
                  "so the calibrated airspeed grows with height (compressibility); set A mapped onto",
                  "210-255 kt, set B onto 179-257 kt."],
                 [a, b],
                 {"curves": {a.ident: 9, b.ident: 9}, "points": (10,), "x": {a.ident: (80, 135), b.ident: (90, 180)},
                  "z": {a.ident: HOLD_ALTITUDES, b.ident: HOLD_ALTITUDES},
                  "y_each": {a.ident: (210, 255), b.ident: (179, 257)}})


# --- 10-16 altitudes and trim --------------------------------------------------------


def table10():
    def f(ci, w, b):
        mach = 0.74 + 0.05 * saturate(ci, 150.0)
        return min(41000.0, lift_altitude(w, mach, CL_BEST_RANGE[b]))
    v = Version("kPerfOptAltCostIndex", "always", sheets=grid4(BINS, [100, 115, 130, 150, 170], [0, 100, 500], f))
    fit([v], 28600, 41000, 100)
    return Table(10, "opt_alt_cost_index_table", "Optimum altitude",
                 "optimum altitude (ft)",
                 "cost index (x), gross weight (z, 1000 lb) and variant bin (w)",
                 ["The altitude where the weight flies at the best-range lift coefficient",
                  "(0.47, 0.52, 0.50 by bin) at the econ Mach of the cost index (0.74 rising to 0.79),",
                  "at most 41,000 ft (mapped onto 28,600-41,000 ft)."],
                 [v],
                 {"curves": {v.ident: 15}, "points": (3,), "w": BINS, "z": (100, 170), "x": {v.ident: (0, 500)},
                  "y": (28600, 41000)})


TRIP_WEIGHTS = [77175, 99225, 121275, 143325]


def table11():
    # Highest altitude worth climbing to for a trip of that length at the
    # lightest weight (climb and descent fill the trip); heavier aircraft
    # climb more slowly and level lower.
    top = {0: 0, 50: 13000, 100: 24000, 150: 31500, 200: 39000, 250: 43000}

    def f(w, d):
        frac = (w - TRIP_WEIGHTS[0]) / (TRIP_WEIGHTS[-1] - TRIP_WEIGHTS[0])
        return rnd(min(37000.0, top[d] * (1.0 - 0.12 * frac)), 100)
    v = Version("kPerfTripAltitude", "always", curves=grid3(list(top), TRIP_WEIGHTS, f))
    return Table(11, "trip_altitude_table", "Trip altitude",
                 "trip altitude (ft)",
                 "gross weight (x, lb) and trip distance (z, nm)",
                 ["The highest level reached on a trip that is all climb and descent: at 77,175 lb",
                  "13,000 ft for 50 nm, 24,000 ft for 100 nm, 37,000 ft from 200 nm; 12 % lower at",
                  "143,325 lb; never above 37,000 ft."],
                 [v],
                 {"curves": {v.ident: 6}, "points": (4,), "x": {v.ident: (77175, 143325)}, "z": [0, 50, 100, 150, 200, 250],
                  "y": (0, 37000),
                  "tell": [("77175: 13000 at 50", lambda t: t.v().at(77175, 50) == 13000),
                           ("77175: 24000 at 100", lambda t: t.v().at(77175, 100) == 24000),
                           ("77175: 37000 at 200", lambda t: t.v().at(77175, 200) == 37000),
                           ("77175: 37000 at 250", lambda t: t.v().at(77175, 250) == 37000)]})


def table12():
    def f(m, w, b):
        return min(41000.0, lift_altitude(w, m, CL_BEST_RANGE[b]))
    v = Version("kPerfOptAltCruiseMach", "always", sheets=grid4(BINS, [100, 135, 170], [0.6, 0.743], f))
    fit([v], 30000, 41000, 100)
    return Table(12, "opt_alt_cruise_mach_table", "Optimum altitude by cruise Mach",
                 "optimum altitude (ft)",
                 "cruise Mach (x), gross weight (z, 1000 lb) and variant bin (w)",
                 ["The altitude of the best-range lift coefficient at the long-range cruise Mach,",
                  "at most 41,000 ft (mapped onto 30,000-41,000 ft)."],
                 [v],
                 {"curves": {v.ident: 9}, "points": (2,), "w": BINS, "z": (100, 170), "x": {v.ident: (0.6, 0.743)},
                  "y": (30000, 41000)})


MAX_ALT_WEIGHTS = steps(100, 170, 10)
MAX_ALT_BIN_OFFSET = {300: 300, 700: 0, 800: 600}


def table13():
    # Thrust and buffet limit at 170,000 lb on the 700: 35,300 ft on a standard
    # day, 120 ft lower per degree warmer; a lighter aircraft climbs as the
    # logarithm of the weight ratio over the stratosphere's scale height.
    def f(isa_dev, w, b):
        h = 35300.0 + isa.SCALE_HEIGHT * math.log(170.0 / w) - 120.0 * isa_dev + MAX_ALT_BIN_OFFSET[b]
        return rnd(min(41000.0, h), 100)
    v = Version("kPerfMaxAltitude", "always", sheets=grid4(BINS, MAX_ALT_WEIGHTS, [0, 10, 20], f))
    return Table(13, "max_altitude_table", "Maximum altitude",
                 "maximum altitude (ft)",
                 "ISA deviation (x, deg C), gross weight (z, 1000 lb) and variant bin (w)",
                 ["Thrust-limited ceiling: 35,300 ft for 170,000 lb on a standard day (bin 700),",
                  "120 ft lower per degree of ISA deviation, higher by 20,806 ft times the log of the",
                  "weight ratio for lighter weights; bin 300 300 ft and bin 800 600 ft higher; at",
                  "most 41,000 ft. Never rises with weight: the maximum weight for an altitude",
                  "searches it."],
                 [v],
                 {"curves": {v.ident: 24}, "points": (3,), "w": BINS, "z": MAX_ALT_WEIGHTS, "x": {v.ident: (0, 20)},
                  "y": (32900, 41000), "nonincreasing_z": [v.ident],
                  "tell": [("700: 41000 at 100 and 110 for ISA 0-20",
                            lambda t: all(t.v().at(i, wt, 700) == 41000 for i in (0, 10, 20) for wt in (100, 110))),
                           ("700 170: 35300 at ISA 0", lambda t: t.v().at(0, 170, 700) == 35300),
                           ("700 170: 32900 at ISA 20", lambda t: t.v().at(20, 170, 700) == 32900)]})


# Sheets of tables 14 and 15: 300, 700 and 800 (the 800 airframe reads its own
# sheet like every other table keyed by the variant bin).
MACH_ALT_BINS = [300, 700, 800]


def table14():
    def f(m, w, b):
        return min(41000.0, lift_altitude(w, m, cl_buffet(m) * CL_BEST_RANGE[b] / 0.5))
    v = Version("kPerfMaxAltMach", "always", sheets=grid4(MACH_ALT_BINS, [80, 125, 170], [0.5, 0.6, 0.7, 0.8], f))
    fit([v], 22500, 41000, 100)
    return Table(14, "max_alt_mach_table", "Maximum altitude by Mach",
                 "maximum altitude (ft)",
                 "Mach (x), gross weight (z, 1000 lb) and variant bin (w)",
                 ["The buffet-limited altitude with a 1.3 g margin at that Mach (the buffet lift",
                  "coefficient falls from 0.80 at Mach 0.5 to 0.52 at 0.8), at most 41,000 ft",
                  "(mapped onto 22,500-41,000 ft)."],
                 [v],
                 {"curves": {v.ident: 9}, "w": MACH_ALT_BINS, "z": (80, 170), "x": {v.ident: (0.5, 0.8)},
                  "y": (22500, 41000)})


def table15():
    def f(m, w, b):
        return min(41000.0, lift_altitude(w, m, CL_BEST_RANGE[b]))
    v = Version("kPerfOptAltMach", "always", sheets=grid4(MACH_ALT_BINS, [80, 125, 170], [0.5, 0.6, 0.7, 0.8], f))
    fit([v], 22100, 41000, 100)
    return Table(15, "opt_alt_mach_table", "Optimum altitude by Mach",
                 "optimum altitude (ft)",
                 "Mach (x), gross weight (z, 1000 lb) and variant bin (w)",
                 ["The altitude of the best-range lift coefficient at that Mach, at most 41,000 ft",
                  "(mapped onto 22,100-41,000 ft)."],
                 [v],
                 {"curves": {v.ident: 9}, "w": MACH_ALT_BINS, "z": (80, 170), "x": {v.ident: (0.5, 0.8)},
                  "y": (22100, 41000)})


def table16():
    # Trim at the forward and aft centre-of-gravity limits of the take-off
    # range, by flap and by weight class (below 99,000 lb, from 100,000 lb).
    ends = {(5, 100): (6.25, 3.0), (5, 99): (5.75, 2.25), (15, 100): (5.5, 2.0), (15, 99): (5.0, 1.25)}

    def f(cg, w, flap):
        fwd, aft = ends[(flap, w)]
        return rnd(fwd + (aft - fwd) * (cg - 6.0) / 24.0, 0.01)
    v = Version("kPerfTakeoffTrim", "always", sheets=grid4([5, 15], [99, 100], steps(6, 30, 4), f))
    return Table(16, "takeoff_trim_table", "Take-off trim",
                 "take-off stabilizer trim (units)",
                 "centre of gravity (x, % MAC), gross weight (z: 99 and 100, a step at 100) and flap (w: 5, 15)",
                 ["Nose-up trim falls linearly as the centre of gravity moves aft; flap 15 needs",
                  "0.75 units less, the light class (below 99,000 lb) 0.5 to 0.75 less:",
                  "6.25 units at 6 % MAC to 3 at 30 % for flap 5 from 100,000 lb."],
                 [v],
                 {"curves": {v.ident: 4}, "points": (7,), "w": [5, 15], "z": [99, 100], "x": {v.ident: (6, 30)},
                  "y": (1.25, 6.25),
                  "tell": [("flap 5 100: 6.25 at 6", lambda t: t.v().at(6, 100, 5) == 6.25),
                           ("flap 5 100: 3 at 30", lambda t: t.v().at(30, 100, 5) == 3.0)]})


# --- 17-24 take-off speeds --------------------------------------------------------------

VR_K1 = 162.0 / math.sqrt(180.0)
VR_K25 = 94.0 / math.sqrt(90.0)
ALT_SPEED_FACTOR = 1.02  # the alternative airframe's smaller wing


def vr_speed(w, flap, alt):
    k = VR_K1 + (VR_K25 - VR_K1) * (flap - 1) / 24.0
    return k * math.sqrt(w) * (ALT_SPEED_FACTOR if alt else 1.0)


def v1_speed(w, flap, d, alt):
    margin = 3.0 - (w - 90.0) / 90.0
    derate = d * min(1.0, max(0.0, 1.0 - (w - 90.0) / 30.0))
    return vr_speed(w, flap, alt) - margin - derate


def v2_speed(w, flap, alt):
    return vr_speed(w, flap, alt) + max(6.0, 9.0 - 3.0 * (w - 90.0) / 80.0)


def speed_versions(prefix, f):
    std = Version(f"kPerf{prefix}Std", "standard",
                  sheets=grid4(DERATES, TAKEOFF_FLAPS, STD_WEIGHTS, lambda x, z, w: f(x, z, w, False)))
    alt = Version(f"kPerf{prefix}Alt", "alternative",
                  sheets=grid4(DERATES, TAKEOFF_FLAPS, ALT_WEIGHTS, lambda x, z, w: f(x, z, w, True)))
    for v in (std, alt):
        v.map_y(rounder(0.1))
    return [std, alt]


SPEED_AXES = "gross weight (x, 1000 lb), take-off flap (z: 1, 5, 10, 15, 25) and derate (w: 0, 1, 2)"
SPEED_SPEC = {"w": DERATES, "z": TAKEOFF_FLAPS, "points": (8, 10)}


def speed_spec(prefix, y, **more):
    s = dict(SPEED_SPEC)
    s.update({"curves": {f"kPerf{prefix}Std": 15, f"kPerf{prefix}Alt": 15},
              "x": {f"kPerf{prefix}Std": (90, 180), f"kPerf{prefix}Alt": (88.2, 158.7)}, "y": y})
    s.update(more)
    return s


def table17():
    return Table(17, "v1_table", "V1", "decision speed V1 (kt CAS)", SPEED_AXES,
                 ["V1 lies 3 kt below VR at 90,000 lb and 2 kt below at 180,000 lb; each derate",
                  "level lowers it 1 kt more at the lightest weights (lower minimum control speed),",
                  "fading out by 120,000 lb."],
                 speed_versions("V1", lambda w, fl, d, alt: v1_speed(w, fl, d, alt)), speed_spec("V1", (89, 160)))


def table18():
    return Table(18, "vr_table", "VR", "rotation speed VR (kt CAS)", SPEED_AXES,
                 ["VR grows as the root of the weight, 162 kt at 180,000 lb with flap 1 and 94 kt at",
                  "90,000 lb with flap 25 (the flap's factor linear between); the alternative airframe",
                  "2 % faster; the same for every derate."],
                 speed_versions("Vr", lambda w, fl, d, alt: vr_speed(w, fl, alt)), speed_spec("Vr", (94, 162)))


def table19():
    return Table(19, "v2_table", "V2", "take-off safety speed V2 (kt CAS)", SPEED_AXES,
                 ["V2 lies 9 kt above VR at 90,000 lb, 6 kt above from 170,000 lb."],
                 speed_versions("V2", lambda w, fl, d, alt: v2_speed(w, fl, alt)), speed_spec("V2", (103, 168)))


CORR_ALTITUDES = steps(-2000, 8000, 2000)
CORR_OATS = [-60, -40, -20, 0, 10, 20, 30, 40, 50, 60]


def density_share(oat, pa):
    """Share 0..1 of the table's density-altitude span at (oat, pa)."""
    def da(t, p):
        return p + 118.8 * (t - isa.isa_temp(p))
    lo, hi = da(-60, -2000), da(60, 8000)
    return ((da(oat, pa) - lo) / (hi - lo)) ** 1.3


def correction_versions(prefix, f):
    out = []
    for alt, label, scale in ((False, "standard", 1.0), (True, "alternative", 0.9)):
        v = Version(f"kPerf{prefix}{'Alt' if alt else 'Std'}", label,
                    sheets=grid4(DERATES, CORR_ALTITUDES, CORR_OATS,
                                 lambda x, z, w, s=scale: f(density_share(x, z) * (1.0 - 0.1 * w), s)))
        v.map_y(rounder(0.1))
        out.append(v)
    return out


CORR_AXES = "outside air temperature (x, deg C), pressure altitude (z, ft) and derate (w: 0, 1, 2)"


def corr_spec(prefix, y):
    return {"curves": {f"kPerf{prefix}Std": 18, f"kPerf{prefix}Alt": 18}, "w": DERATES, "z": CORR_ALTITUDES,
            "x": {f"kPerf{prefix}Std": (-60, 60), f"kPerf{prefix}Alt": (-60, 60)}, "y": y, "points": (10,)}


CORR_NOTE = ["A hotter and higher runway needs more ground run: the correction grows with the",
             "density altitude (pressure altitude plus 118.8 ft per degree above standard) to the",
             "power 1.3 across the table's span; each derate level takes 10 % off; the alternative",
             "airframe's V1 and VR corrections are 10 % smaller."]


def table20():
    return Table(20, "v1_temperature_table", "V1 temperature correction", "V1 correction (kt)", CORR_AXES,
                 CORR_NOTE + ["V1: 0 to 9 kt."],
                 correction_versions("V1Temp", lambda s, k: 9.0 * s * k), corr_spec("V1Temp", (0, 9)))


def table21():
    return Table(21, "vr_temperature_table", "VR temperature correction", "VR correction (kt)", CORR_AXES,
                 CORR_NOTE + ["VR: 0 to 7 kt."],
                 correction_versions("VrTemp", lambda s, k: 7.0 * s * k), corr_spec("VrTemp", (0, 7)))


def table22():
    return Table(22, "v2_temperature_table", "V2 temperature correction", "V2 correction (kt)", CORR_AXES,
                 CORR_NOTE[:3] + ["V2: -5 kt on the coldest, lowest runway to +1 kt on the hottest, highest (the",
                                  "alternative airframe's span 10 % smaller): it rises less than VR, never more",
                                  "than the 6 kt by which the base V2 exceeds VR."],
                 correction_versions("V2Temp", lambda s, k: -5.0 + 6.0 * s * k), corr_spec("V2Temp", (-5, 1)))


def weight_share(w, alt):
    ws = ALT_WEIGHTS if alt else STD_WEIGHTS
    return (w - ws[0]) / (ws[-1] - ws[0])


def table23():
    def f(w, s, d, alt):
        share = weight_share(w, alt)
        gain = (2.5 if s > 0 else 2.0) + 0.5 * share
        return rnd(s * gain * (1.0 - 0.05 * d), 0.1)
    std = Version("kPerfV1SlopeStd", "standard",
                  sheets=grid4(DERATES, [-2, -1, 0, 1, 2], STD_WEIGHTS, lambda x, z, w: f(x, z, w, False)))
    alt = Version("kPerfV1SlopeAlt", "alternative",
                  sheets=grid4(DERATES, [-2, -1, 0, 1, 2], ALT_WEIGHTS, lambda x, z, w: f(x, z, w, True)))
    return Table(23, "v1_slope_table", "V1 slope correction", "V1 correction (kt)",
                 "gross weight (x, 1000 lb), runway slope (z, %, uphill positive) and derate (w: 0, 1, 2)",
                 ["Uphill slows the acceleration and shortens the stop: V1 rises 2.5 to 3 kt per %",
                  "(light to heavy); downhill lowers it 2 to 2.5 kt per %; each derate level 5 % less."],
                 [std, alt],
                 {"curves": {std.ident: 15, alt.ident: 15}, "w": DERATES, "z": [-2, -1, 0, 1, 2],
                  "x": {std.ident: (90, 180), alt.ident: (88.2, 158.7)}, "y": (-5, 6)})


def table24():
    def f(w, h, d, alt):
        share = 0.9 + 0.1 * weight_share(w, alt)
        v = 4.0 * (h / 40.0) ** 0.8 if h >= 0 else 5.0 * h / 15.0
        return rnd(v * share * (1.0 - 0.05 * d), 0.1)
    std_winds = [-15, -10, -5, 0, 10, 20, 30, 40]
    alt_winds = [-15, -10, -5, 0, 10, 20, 30]
    std = Version("kPerfV1WindStd", "standard",
                  sheets=grid4(DERATES, std_winds, STD_WEIGHTS, lambda x, z, w: f(x, z, w, False)))
    alt = Version("kPerfV1WindAlt", "alternative",
                  sheets=grid4(DERATES, alt_winds, ALT_WEIGHTS, lambda x, z, w: f(x, z, w, True)))
    return Table(24, "v1_wind_table", "V1 wind correction", "V1 correction (kt)",
                 "gross weight (x, 1000 lb), headwind (z, kt, tailwind negative) and derate (w: 0, 1, 2)",
                 ["A headwind shortens the ground run: up to 4 kt more at 40 kt of headwind;",
                  "a tailwind lengthens the stop: 5 kt less at 15 kt of tailwind; 10 % less at the",
                  "lightest weight; each derate level 5 % less."],
                 [std, alt],
                 {"curves": {std.ident: 24, alt.ident: 21}, "w": DERATES,
                  "z": {std.ident: std_winds, alt.ident: alt_winds},
                  "x": {std.ident: (90, 180), alt.ident: (88.2, 158.7)}, "y": (-5, 4)})


# --- 25-37 thrust --------------------------------------------------------------------------

N1_ROUND = 0.1


# The four limits of one engine rank take-off >= go-around >= continuous >=
# climb at every temperature and altitude the tables share on a day that can
# happen (up to ISA + 35 C; the generator checks it), and the take-off N1 of
# the 22,000 lb engine at a low field on a standard day stays within what the
# engines give at the levers' full travel (91.1 % at sea level, 0.29 % more
# per 1,000 ft), so that the autothrottle sets the take-off N1 rather than
# pushing the levers to their stop. Each is flat-rated: the corrected N1 times
# the temperature ratio to a power up to its corner, then falling. At sea
# level, 15 C and 22,000 lb the values are about 90.2, 90, 89-89.5 (160-250 kt)
# and 88.5 %. The three upper limits fall slowly in the cold (the continuous
# table starts at 86 % at -50 C), and their fall above the corner grows with
# the altitude, where the tables reach days far hotter than any. The models
# are set so that every table already spans its stated range: the mapping
# onto it changes next to nothing.
TAKEOFF_COLD_EXPONENT, GO_AROUND_COLD_EXPONENT, CONTINUOUS_COLD_EXPONENT = 0.06, 0.08, 0.09
TAKEOFF_N1C, GO_AROUND_N1C, CONTINUOUS_N1C, CLIMB_N1C = 90.2, 89.9, 87.87, 92.0
# Take-off and go-around share one engine: the same growth with the rating
# above 22,000 lb and with the altitude (a k + b k^2, k in 1,000 ft).
RATED_N1_PER_K, RATED_N1_PER_K_BELOW = 0.846, 0.5  # % per 1,000 lb above and below 22,000 lb
RATED_N1_ALT, RATED_N1_ALT2 = 0.331, 0.0654
CONTINUOUS_N1_ALT = 0.319  # % per 1,000 ft
CLIMB_N1_ALT, CLIMB_N1_ALT2 = 0.17, 0.0085  # % per 1,000 ft, per (1,000 ft) squared
TAKEOFF_N1_LAPSE, GO_AROUND_N1_LAPSE = 0.05, 0.10  # % per degree above the corner at sea level
TAKEOFF_N1_LAPSE_ALT4, GO_AROUND_N1_LAPSE_ALT4 = 5.09e-5, 3.87e-5  # and more per (1,000 ft) to the fourth
CONTINUOUS_N1_LAPSE, CLIMB_N1_LAPSE = 0.08, 0.33
LAPSE_EASE_FROM, LAPSE_EASE_POWER = 8000.0, 0.8
CONTINUOUS_CORNER, CLIMB_CORNER = 3.0, 18.0  # ISA + (static, at the Mach); total at sea level
ORDER_HOTTEST_ISA = 35.0  # the hottest day the ranking is checked on, ISA + (C)
# The N1 the engines give at the levers' full travel (the lever table of the
# aircraft model, src/lib/tables/lever_table.cpp, at 100 %) by altitude, and
# the highest field at which the 22,000 lb take-off N1 stays within it.
LEVER_FULL_TRAVEL_N1 = [(0.0, 91.1), (10000.0, 94.0)]
LOW_FIELD = 2000.0


def lever_full_travel_n1(pa):
    (h0, n0), (h1, n1) = LEVER_FULL_TRAVEL_N1
    return n0 + (n1 - n0) * (pa - h0) / (h1 - h0)


def high_lapse(lapse, h):
    """The lapse above the corner eases off above LAPSE_EASE_FROM, where the
    tables reach temperatures far hotter than any day."""
    return lapse * min(1.0, (LAPSE_EASE_FROM / max(h, 1.0)) ** LAPSE_EASE_POWER)


def rated_n1c(base, pa, rating):
    """Corrected N1 of the take-off and go-around ratings. Below 22,000 lb
    it falls more slowly with the rating than above: one continuous table
    serves the 20,000 and the 22,000 lb engines, so their go-around limits
    stay above the 22,000 lb climb."""
    k = pa / 1000.0
    gain = RATED_N1_PER_K * max(0.0, rating - 22.0) + RATED_N1_PER_K_BELOW * min(0.0, rating - 22.0)
    return base + gain + RATED_N1_ALT * k + RATED_N1_ALT2 * k * k


def takeoff_n1(pa, oat, rating):
    n1c = rated_n1c(TAKEOFF_N1C, pa, rating)
    corner = isa.isa_temp(pa) + 15.0 + 0.5 * (27.0 - rating)
    lapse = TAKEOFF_N1_LAPSE + TAKEOFF_N1_LAPSE_ALT4 * (pa / 1000.0) ** 4
    return flat_rated(n1c, corner, oat, lapse, TAKEOFF_COLD_EXPONENT)


def table25():
    wide_oats = [-55, -50, -45, -40, -30, -20, -10, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 77]
    narrow_oats = [-50, -40, -30, -20, -10, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55]

    def wide_zs(r):
        return sorted(wide_oats + [32]) if r >= 26 else wide_oats
    f = lambda x, z, w: takeoff_n1(x, z, w)
    wide = Version("kPerfTakeoffN1Wide", "engine variant 700 and above",
                   sheets=grid4([18.5, 20, 22, 24, 26, 27], wide_zs, [-2000, 0, 2000, 4000, 6000, 8000, 9000], f))
    narrow = Version("kPerfTakeoffN1Narrow", "engine variant below 700",
                     sheets=grid4([18.5, 20, 22], narrow_oats, [-1000, 0, 2000, 4000, 6000, 8000], f))
    fit([wide, narrow], 73.5, 102.6, N1_ROUND)
    return Table(25, "takeoff_n1_table", "Take-off N1",
                 "take-off N1 (%)",
                 "pressure altitude (x, ft), outside air temperature (z, deg C) and rating (w, 1000 lb)",
                 ["A flat-rated engine: the corrected N1 for the rated thrust is 90.3 % at sea level for",
                  "22,000 lb and grows 0.85 % per 1,000 lb above it (the ratings up to 22,000 lb share",
                  "one limit, as one continuous table serves them), 0.33 % per 1,000 ft and 0.065 % per",
                  "(1,000 ft) squared; the N1 is the corrected N1 times the temperature ratio to the",
                  "power 0.1 up to the flat-rating corner (ISA + 15 C, 0.5 C higher per 1,000 lb below",
                  "27,000 lb), then falls 0.05 % per degree and 0.0043 % more per (1,000 ft) squared.",
                  "At a low field on a standard day the 22,000 lb limit stays below the N1 the engines",
                  "give at the levers' full travel (91.1 % at sea level). The two highest ratings carry",
                  "an extra curve at 32 C near their sea-level corner (mapped onto 73.5-102.6 %)."],
                 [wide, narrow],
                 {"curves": {wide.ident: 146, narrow.ident: 51},
                  "w": {wide.ident: [18.5, 20, 22, 24, 26, 27], narrow.ident: [18.5, 20, 22]},
                  "z": {wide.ident: (-55, 77), narrow.ident: (-50, 55)},
                  "x": {wide.ident: (-2000, 9000), narrow.ident: (-1000, 8000)}, "y": (73.5, 102.6)})


def table26():
    base = [-50, -40, -30, -20, -10, 0, 10, 15, 20, 30, 40, 50]

    def f(h, tat, r):
        k = h / 1000.0
        n1c = CLIMB_N1C + 0.8 * (r - 22.0) + CLIMB_N1_ALT * k + CLIMB_N1_ALT2 * k * k
        corner = CLIMB_CORNER - 0.9 * k
        return flat_rated(n1c, corner, tat, high_lapse(CLIMB_N1_LAPSE, h))
    v = Version("kPerfClimbN1", "always",
                sheets=grid4([20, 22, 24], lambda r: sorted(base + [5]) if r == 20 else base,
                             [0, 5000, 10000, 15000, 20000, 25000, 30000, 35000, 37000, 41000], f))
    fit([v], 77.1, 101.3, N1_ROUND)
    return Table(26, "climb_n1_table", "Climb N1",
                 "climb N1 (%)",
                 "pressure altitude (x, ft), total air temperature (z, deg C) and climb rating (w, 1000 lb)",
                 ["Flat-rated climb thrust: corrected N1 0.8 % per 1,000 lb of rating, 0.14 % per",
                  "1,000 ft and 0.0085 % per (1,000 ft) squared, times the root of the total-temperature",
                  "ratio up to the corner (18 C total at sea level, 0.9 C lower per 1,000 ft), then",
                  "0.33 % less per degree, easing above 8,000 ft; about 88.5 % at sea level and 15 C for",
                  "22,000 lb. The 20 rating carries an extra curve at 5 C (mapped onto 77.1-101.3 %)."],
                 [v],
                 {"curves": {v.ident: 37}, "w": [20, 22, 24], "z": (-50, 50), "x": {v.ident: (0, 41000)},
                  "y": (77.1, 101.3)})


def go_around_n1(pa, oat, r):
    lapse = GO_AROUND_N1_LAPSE + GO_AROUND_N1_LAPSE_ALT4 * (pa / 1000.0) ** 4
    return flat_rated(rated_n1c(GO_AROUND_N1C, pa, r), isa.isa_temp(pa) + 15.0, oat, lapse, GO_AROUND_COLD_EXPONENT)


def table27():
    a_oats = [-50, -40, -30, -20, -10, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55]
    b_oats = [-52, -45, -40, -35, -30, -25, -20, -15, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 57]
    f = lambda x, z, w: go_around_n1(x, z, w)
    a = Version("kPerfGoAroundN1A", "set A", sheets=grid4([20, 22], a_oats, steps(0, 8000, 2000), f))
    b = Version("kPerfGoAroundN1B", "set B",
                sheets=grid4([20, 22, 24], lambda r: [t for t in b_oats if not (r == 24 and t == -45)],
                             steps(-2000, 10000, 2000), f))
    fit([a, b], 75.8, 101.3, N1_ROUND)
    return Table(27, "go_around_n1_table", "Go-around N1",
                 "go-around N1 (%)",
                 "pressure altitude (x, ft), outside air temperature (z, deg C) and go-around rating (w, 1000 lb)",
                 ["The take-off engine's growth with rating and altitude from 90 % at sea level for",
                  "22,000 lb (0.3 % below take-off); the temperature ratio to the power 0.12 up to the",
                  "corner, ISA + 15 C, then 0.1 % less per degree and 0.0041 % more per (1,000 ft)",
                  "squared (mapped onto 75.8-101.3 %)."],
                 [a, b],
                 {"curves": {a.ident: 34, b.ident: 68}, "w": {a.ident: [20, 22], b.ident: [20, 22, 24]},
                  "z": {a.ident: (-50, 55), b.ident: (-52, 57)},
                  "x": {a.ident: (0, 8000), b.ident: (-2000, 10000)}, "y": (75.8, 101.3)})


def table28():
    weights = steps(100, 150, 5) + [160, 170]

    def f(w, oat, flap):
        return (80.0 + 0.1 * (w - 100.0) + (1.2 if flap == 15 else 0.0)) * math.sqrt(isa.theta_of_temp(oat))
    v = Version("kPerfReducedClimbN1", "always",
                sheets=grid4([5, 15], lambda fl: [0, 9, 18, 27, 36, 45] if fl == 5 else [0, 15, 25, 35, 45],
                             weights, f))
    fit([v], 73.5, 91.5, N1_ROUND)
    return Table(28, "reduced_climb_n1_table", "Reduced climb N1",
                 "reduced climb N1 (%)",
                 "gross weight (x, 1000 lb), outside air temperature (z, deg C) and take-off flap (w: 5, 15)",
                 ["The climb N1 that keeps the climb gradient after a reduced take-off: 0.1 % more",
                  "per 1,000 lb, 1.2 % more with flap 15, times the root of the temperature ratio",
                  "(mapped onto 73.5-91.5 %)."],
                 [v],
                 {"curves": {v.ident: 11}, "points": (13,), "w": [5, 15], "z": (0, 45), "x": {v.ident: (100, 170)},
                  "y": (73.5, 91.5)})


def cruise_n1(tat, mach, h, offset):
    n1c = 86.0 + 0.15 * (h - 25000.0) / 1000.0 + 25.0 * (mach - 0.75) + offset
    corner = total_temp(isa.isa_temp(h) + 10.0, mach)
    return flat_rated(n1c, corner, tat, 0.1)


def table29():
    alts = steps(25000, 41000, 2000)
    machs = [0.75, 0.76, 0.77, 0.78, 0.79, 0.8, 0.81]

    def zs(h):
        return machs[:-1] if h == 41000 else machs
    tats = [-50, -40, -30, -20, -10, 0, 10]
    a = Version("kPerfCruiseN1A", "set A", sheets=grid4(alts, zs, tats, lambda x, z, w: cruise_n1(x, z, w, 0.0)))
    b = Version("kPerfCruiseN1B", "set B, variants other than 700",
                sheets=grid4(alts, zs, tats, lambda x, z, w: cruise_n1(x, z, w, 0.6)))
    v700 = Version("kPerfCruiseN1700", "variant 700",
                   curves=grid3(steps(8000, 37000, 1000), [-55, -40, -25, -10, 5, 20, 40],
                                lambda tat, h: cruise_n1(tat, 0.74, h, 0.3)))
    fit([a, b, v700], 80.4, 95.3, N1_ROUND)
    return Table(29, "cruise_n1_table", "Cruise N1",
                 "cruise N1 (%)",
                 "total air temperature (x, deg C), Mach (z) and altitude (w, ft); for variant 700 total air temperature (x) and altitude (z, ft)",
                 ["Maximum cruise thrust, flat-rated to ISA + 10 C (as a total temperature): corrected",
                  "N1 0.15 % more per 1,000 ft above 25,000 ft and 0.25 % more per 0.01 Mach; set B's",
                  "engines 0.6 % higher; the variant 700 table at Mach 0.74 by altitude (mapped onto",
                  "80.4-95.3 %). The 41,000 ft sheet stops at Mach 0.80."],
                 [a, b, v700],
                 {"curves": {a.ident: 62, b.ident: 62, v700.ident: 30},
                  "x": {a.ident: (-50, 10), b.ident: (-50, 10), v700.ident: (-55, 40)},
                  "z": {a.ident: (0.75, 0.81), b.ident: (0.75, 0.81), v700.ident: (8000, 37000)},
                  "w": {a.ident: alts, b.ident: alts}, "y": (80.4, 95.3)})


CONTINUOUS_REFERENCE_MACH = 0.242  # 160 kt at sea level
CONTINUOUS_N1_PER_MACH = 3.0
# The versions' corrected N1 against set A's first: the higher take-off ratings
# of set B read the climb N1 of the 24,000 lb rating.
CONTINUOUS_OFFSETS = {"A1": 0.0, "A2": -0.3, "B1": 1.5, "B2": 0.0}


def table30():
    tats = [-50, -40, -30, -20, -10, 0, 5, 10, 15, 25, 35, 45]
    cas = [160, 190, 220, 250, 280, 310, 340, 360, 380]

    def f(offset):
        def g(tat, v, pa):
            m = isa.cas_to_mach(v, pa)
            n1c = (CONTINUOUS_N1C + CONTINUOUS_N1_ALT * pa / 1000.0 +
                   CONTINUOUS_N1_PER_MACH * (m - CONTINUOUS_REFERENCE_MACH) + offset)
            corner = total_temp(isa.isa_temp(pa) + CONTINUOUS_CORNER, m)
            return flat_rated(n1c, corner, tat, high_lapse(CONTINUOUS_N1_LAPSE, pa), CONTINUOUS_COLD_EXPONENT)
        return g

    def with_extra(sheets_with_200):
        return lambda pa: sorted(cas + [200]) if pa in sheets_with_200 else cas
    nine = [1000, 5000, 10000, 15000, 20000, 25000, 30000, 35000, 37000]
    ten = steps(1000, 37000, 4000)
    eight = [1000, 5000, 10000, 15000, 20000, 25000, 30000, 37000]
    a1 = Version("kPerfContinuousN1A1", "set A, take-off rating at or above the set-A threshold",
                 sheets=grid4(nine, cas, tats, f(CONTINUOUS_OFFSETS["A1"])))
    a2 = Version("kPerfContinuousN1A2", "set A, below it",
                 sheets=grid4(eight, with_extra({1000, 5000}), tats, f(CONTINUOUS_OFFSETS["A2"])))
    b1 = Version("kPerfContinuousN1B1", "set B, take-off rating at or above the set-B threshold",
                 sheets=grid4(ten, cas, tats, f(CONTINUOUS_OFFSETS["B1"])))
    b2 = Version("kPerfContinuousN1B2", "set B, below it",
                 sheets=grid4(nine, with_extra({1000, 5000, 10000}), tats, f(CONTINUOUS_OFFSETS["B2"])))
    fit([a1, a2, b1, b2], 86.0, 103.3, N1_ROUND)
    return Table(30, "continuous_n1_table", "Continuous N1",
                 "maximum continuous N1 (%)",
                 "total air temperature (x, deg C), calibrated airspeed (z, kt) and pressure altitude (w, ft)",
                 ["Maximum continuous thrust, flat-rated to ISA + 3 C (as a total temperature at the",
                  "Mach of that speed): corrected N1 88.7 % at 1,000 ft and 160 kt for set A's first",
                  "version, 0.28 % more per 1,000 ft and 4 % more per Mach, the temperature ratio to the",
                  "power 0.115 below the corner and 0.11 % less per degree above it, easing above",
                  "8,000 ft; set A's second version 0.3 % lower, set B's 0.2 % higher and, for the",
                  "higher take-off ratings that climb on 24,000 lb, 1.5 % higher (mapped onto",
                  "86-103.3 %)."],
                 [a1, a2, b1, b2],
                 {"curves": {a1.ident: 81, a2.ident: 74, b1.ident: 90, b2.ident: 84}, "points": (12,),
                  "x": {v: (-50, 45) for v in (a1.ident, a2.ident, b1.ident, b2.ident)},
                  "z": {v: (160, 380) for v in (a1.ident, a2.ident, b1.ident, b2.ident)},
                  "w": {a1.ident: (1000, 37000), a2.ident: (1000, 37000), b1.ident: (1000, 37000), b2.ident: (1000, 37000)},
                  "y": (86.0, 103.3)})


def bleed_table(ident, label, xs, at_low, at_high, x_low, x_high, scale=1.0, ws=None, rating_scale=None):
    def f(x, cfg, w=None):
        share = (x - x_low) / (x_high - x_low)
        k = scale * (rating_scale(w) if rating_scale else 1.0)
        return rnd((at_low[cfg] + (at_high[cfg] - at_low[cfg]) * share) * k, 0.01)
    if ws is None:
        return Version(ident, label, curves=grid3(BLEEDS, xs, lambda x, z: f(x, z)))
    return Version(ident, label, sheets=grid4(ws, BLEEDS, xs, lambda x, z, w: f(x, z, w)))


BLEED_NOTE = "Bleed configuration codes: 0 bleeds off, 1 and 5 the normal configurations (no correction), 2-4 increasing anti-ice and pack loads."


def table31():
    at_low = {0: 0.6, 1: 0.0, 2: 0.15, 3: 0.3, 4: 0.45, 5: 0.0}
    at_high = {0: 1.0, 1: 0.0, 2: 0.25, 3: 0.5, 4: 0.75, 5: 0.0}
    xs = [-2000, 5000, 15000, 25000, 37000]
    # At sea level configuration 0 is worth 0.6 %; the values are linear in
    # altitude from there, so the -2000 ft point lies a little below.
    def rs(lowest):
        return lambda w: 1.0 if w == lowest else 0.95
    wide = bleed_table("kPerfTakeoffBleedWide", "engine variant 700 and above", xs, at_low, at_high, 0, 37000,
                       ws=[22, 26], rating_scale=rs(22))
    narrow = bleed_table("kPerfTakeoffBleedNarrow", "engine variant below 700", xs, at_low, at_high, 0, 37000,
                         ws=[18.5, 20], rating_scale=rs(18.5))
    return Table(31, "takeoff_bleed_table", "Take-off bleed correction",
                 "take-off N1 correction (%)",
                 "pressure altitude (x, ft), bleed configuration (z: 0-5) and rating (w, 1000 lb)",
                 [BLEED_NOTE,
                  "With bleeds off the engine may run 0.6 % (sea level) to 1 % (37,000 ft) faster for",
                  "the same turbine temperature; the higher rating of each pair 5 % less."],
                 [wide, narrow],
                 {"curves": {wide.ident: 12, narrow.ident: 12}, "z": BLEEDS,
                  "w": {wide.ident: [22, 26], narrow.ident: [18.5, 20]},
                  "x": {wide.ident: (-2000, 37000), narrow.ident: (-2000, 37000)}, "y": (0, 1)})


def table32():
    at_low = {0: 0.5, 1: 0.0, 2: -0.2, 3: -0.7, 4: -1.9, 5: 0.0}
    at_high = {0: 0.9, 1: 0.0, 2: -0.5, 3: -1.2, 4: -2.9, 5: 0.0}
    v = bleed_table("kPerfClimbBleed", "always", [0, 10000, 20000, 30000, 37000], at_low, at_high, 0, 37000)
    return Table(32, "climb_bleed_table", "Climb bleed correction",
                 "climb N1 correction (%)",
                 "pressure altitude (x, ft) and bleed configuration (z: 0-5)",
                 [BLEED_NOTE,
                  "At sea level +0.5 (0), 0 (1, 5), -0.2 (2), -0.7 (3), -1.9 (4), growing linearly",
                  "to +0.9, 0, -0.5, -1.2 and -2.9 at 37,000 ft."],
                 [v],
                 {"curves": {v.ident: 6}, "z": BLEEDS, "x": {v.ident: (0, 37000)}, "y": (-2.9, 0.9),
                  "tell": [(f"at 0 ft config {c}: {e}", (lambda c, e: lambda t: t.v().at(0, c) == e)(c, e))
                           for c, e in ((0, 0.5), (1, 0.0), (5, 0.0), (2, -0.2), (3, -0.7), (4, -1.9))]})


def table33():
    at_low = {0: 0.6, 1: 0.0, 2: -0.4, 3: -0.9, 4: -1.6, 5: 0.0}
    at_high = {0: 1.0, 1: 0.0, 2: -0.8, 3: -1.5, 4: -2.6, 5: 0.0}
    v = bleed_table("kPerfGoAroundBleed", "always", [-60, 60], at_low, at_high, -60, 60)
    return Table(33, "go_around_bleed_table", "Go-around bleed correction",
                 "go-around N1 correction (%)",
                 "total air temperature (x, deg C) and bleed configuration (z: 0-5)",
                 [BLEED_NOTE, "Linear in temperature: the loads cost more N1 in hot air."],
                 [v],
                 {"curves": {v.ident: 6}, "points": (2,), "z": BLEEDS, "x": {v.ident: (-60, 60)}, "y": (-2.6, 1)})


def table34():
    at_low = {0: 0.0, 1: 0.0, 2: -0.8, 3: -1.5, 4: -3.0, 5: 0.0}
    at_high = {0: 0.0, 1: 0.0, 2: -1.4, 3: -2.6, 4: -4.8, 5: 0.0}
    xs = [0, 10000, 20000, 30000, 37000]
    a = bleed_table("kPerfContinuousBleedA", "set A", xs, at_low, at_high, 0, 37000)
    b1 = bleed_table("kPerfContinuousBleedB1", "set B, take-off rating at or above the set-B threshold", xs,
                     at_low, at_high, 0, 37000, scale=0.9)
    b2 = bleed_table("kPerfContinuousBleedB2", "set B, below it", xs, at_low, at_high, 0, 37000, scale=0.95)
    return Table(34, "continuous_bleed_table", "Continuous bleed correction",
                 "maximum continuous N1 correction (%)",
                 "pressure altitude (x, ft) and bleed configuration (z: 0-5)",
                 [BLEED_NOTE,
                  "The continuous limit gains nothing with bleeds off; the loads cost up to 4.8 % at",
                  "37,000 ft; set B's engines 5 % (lower ratings) and 10 % (higher) less."],
                 [a, b1, b2],
                 {"curves": {a.ident: 6, b1.ident: 6, b2.ident: 6}, "z": BLEEDS,
                  "x": {v.ident: (0, 37000) for v in (a, b1, b2)}, "y": (-4.8, 0)})


def table35():
    v = Version("kPerfMinAssumedTemp", "always",
                flat=[(pa, isa.isa_temp(pa) + 15.0) for pa in steps(-1000, 8000, 1000)])
    fit([v], 15, 32, 0.1)
    v.flat = sorted(v.flat)
    return Table(35, "min_assumed_temp_table", "Minimum assumed temperature",
                 "minimum assumed temperature (deg C)",
                 "pressure altitude (x, ft)",
                 ["The flat-rating corner, ISA + 15 C: below it an assumed temperature reduces",
                  "nothing (mapped onto 32 C at -1,000 ft to 15 C at 8,000 ft)."],
                 [v],
                 {"curves": {v.ident: 1}, "points": (10,), "x": {v.ident: (-1000, 8000)}, "y": (15, 32),
                  "tell": [("32 at -1000", lambda t: t.v().flat[0] == (-1000, 32.0)),
                           ("15 at 8000", lambda t: t.v().flat[-1] == (8000, 15.0))]})


def table36():
    def f(pa, oat, r):
        return isa.isa_temp(pa) + 55.0 + 0.1 * (oat - 15.0) + 1.0 * (r - 22.0) / 4.0
    v = Version("kPerfMaxAssumedTemp", "always",
                sheets=grid4([22, 26], steps(15, 45, 5), [-1000, 0, 2000, 4000, 6000, 8000], f))
    fit([v], 59, 75, 0.1)
    return Table(36, "max_assumed_temp_table", "Maximum assumed temperature",
                 "maximum assumed temperature (deg C)",
                 "pressure altitude (x, ft), outside air temperature (z, deg C) and rating (w, 1000 lb)",
                 ["The highest assumed temperature the certified reduction allows: about ISA + 55 C,",
                  "0.1 C higher per degree of outside air, 1 C higher for the 26,000 lb rating",
                  "(mapped onto 59-75 C)."],
                 [v],
                 {"curves": {v.ident: 14}, "w": [22, 26], "z": steps(15, 45, 5), "x": {v.ident: (-1000, 8000)},
                  "y": (59, 75)})


def table37():
    n1_22 = 1.4 / (1.0 - math.sqrt(328.15 / 338.15))
    n1_26 = 16.6 / (1.0 - math.sqrt(233.15 / 344.15))

    def f(dt, oat, r):
        ref = n1_22 + (n1_26 - n1_22) * (r - 22.0) / 4.0
        return ref * (1.0 - math.sqrt((oat + 273.15) / (oat + dt + 273.15)))
    oats = [-40, -30, -20, -10, -5, 0, 5, 10, 15, 20, 30, 40, 50, 55]
    v = Version("kPerfAssumedTempN1", "always", sheets=grid4([22, 24, 26], oats, steps(10, 100, 10) + [111], f))
    fit([v], 1.4, 16.6, 0.1)
    return Table(37, "assumed_temp_n1_table", "Assumed temperature N1 reduction",
                 "N1 reduction (%)",
                 "assumed minus outside air temperature (x, deg C), outside air temperature (z, deg C) and rating (w, 1000 lb)",
                 ["The N1 set for an assumed temperature is the N1 of that (hotter) day brought to the",
                  "real one at the same corrected N1: about 94 % times one minus the root of the ratio",
                  "of the two absolute temperatures (mapped onto 1.4-16.6 %)."],
                 [v],
                 {"curves": {v.ident: 42}, "w": [22, 24, 26], "z": oats, "x": {v.ident: (10, 111)}, "y": (1.4, 16.6)})


def curve(version, z, w=None):
    for cw, cz, pts in version.all_curves():
        if cw == w and cz == z:
            return pts
    raise KeyError(f"{version.ident}: no curve z={z} w={w}")


def all_tables():
    return [table1(), table2(), table3(), table4(), table5(), table6(), table7(), table8(), table9(), table10(),
            table11(), table12(), table13(), table14(), table15(), table16(), table17(), table18(), table19(),
            table20(), table21(), table22(), table23(), table24(), table25(), table26(), table27(), table28(),
            table29(), table30(), table31(), table32(), table33(), table34(), table35(), table36(), table37()]

#!/usr/bin/env python3
"""Writes the built-in thrust tables (src/lib/tables/thrust_800_table.cpp and
thrust_700_table.cpp) from the point-mass model documented in
docs/performance-tables.md. Run from the repository root:

    python3 tools/perfdata/thrust_table.py

The tables hold, for each altitude and vertical speed, the Mach number that a
total fuel flow holds. They come from steady flight along the path at the
reference weight in the standard atmosphere:

    thrust = drag + weight x vertical speed / true airspeed
    fuel flow = thrust x TSFC

with a parabolic drag polar, a wave-drag rise above the critical Mach number
and a thrust-specific fuel consumption that grows with Mach and falls with the
square root of the temperature ratio. Its two constants are chosen so that
level flight at sea level takes 3,900 lb/h at Mach 0.32 and 12,400 lb/h at
Mach 0.81.

A curve of a table is Mach against fuel flow, so it can hold only the part of
the thrust curve where more fuel flow means more speed: from where the fuel
flow rises by at least 500 lb/h for 0.1 Mach up. Below that speed, and above the top Mach, each
curve goes on along straight lines whose slopes are shared by every curve of
its altitude (two end points on them), so that at any fuel flow, however far
outside the computed part, a higher vertical speed always comes with a lower
Mach. The lookups of the vertical speed a fuel flow holds then rise with fuel
flow everywhere; the script checks this before it writes anything.
"""

import math
import os
import sys

# ---- Units and the standard atmosphere (ICAO Doc 7488) --------------------
FOOT = 0.3048  # m
NEWTONS_PER_LB = 4.4482216152605
G0 = 9.80665  # m/s^2
R_AIR = 287.05287  # J/(kg K)
GAMMA = 1.4
T0 = 288.15  # K
P0 = 101325.0  # Pa
LAPSE = 0.0065  # K/m
H11 = 11000.0  # m
T11 = 216.65  # K
P11 = 22632.06  # Pa


def atmosphere(altitude_ft):
    """Temperature (K) and pressure (Pa) at a pressure altitude (ft)."""
    h = altitude_ft * FOOT
    if h < H11:
        t = T0 - LAPSE * h
        return t, P0 * (t / T0) ** (G0 / (LAPSE * R_AIR))
    return T11, P11 * math.exp(-G0 * (h - H11) / (R_AIR * T11))


# ---- The airframe -----------------------------------------------------------
REFERENCE_WEIGHT = 180000.0  # lb
WING_AREA = 125.0  # m^2, a twin-engine narrow-body's wing
CD0 = 0.020  # zero-lift drag coefficient
INDUCED = 0.045  # induced drag factor k of CD = CD0 + k CL^2
CRITICAL_MACH = 0.74  # wave drag 20 (M - Mcrit)^4 above it
WAVE_FACTOR = 20.0
# Variant 700 is the same airframe at this share of the reference weight.
LIGHT_SHARE = 0.88

# ---- The tables' axes ---------------------------------------------------------
ALTITUDES = [0, 10000, 20000, 30000, 40000]  # ft
# Vertical speeds, ft/min: the whole range the lookups are limited to, so that
# no lookup extrapolates beyond the outer curves.
VERTICAL_SPEEDS = [-10000, -5000, -2000, 0, 2000, 4000, 6500, 10000]
TOP_MACH = {0: 0.86, 10000: 0.88, 20000: 0.89, 30000: 0.90, 40000: 0.90}
LOWEST_MACH = 0.15
MACH_POINTS = 10  # computed points of a curve at most
# A curve starts where its fuel flow rises by this much per Mach from there
# on (500 lb/h for 0.1 Mach), some way above the speed of least thrust.
LEAST_SLOPE = 5000.0
# The end lines: the lower one a quarter steeper in Mach per fuel flow than
# the least slope allows any computed segment to be; each end point 0.1 Mach
# beyond the computed part.
LOWER_SLOPE_MARGIN = 1.25
END_STEP = 0.1

# Level flight at sea level: (Mach, total fuel flow lb/h) the TSFC law meets.
ANCHORS = ((0.32, 3900.0), (0.81, 12400.0))


def drag_lbf(mach, altitude, weight):
    _, p = atmosphere(altitude)
    q = 0.5 * GAMMA * p * mach * mach
    lift_coefficient = weight * NEWTONS_PER_LB / (q * WING_AREA)
    wave = WAVE_FACTOR * max(mach - CRITICAL_MACH, 0.0) ** 4
    return q * WING_AREA * (CD0 + INDUCED * lift_coefficient**2 + wave) / NEWTONS_PER_LB


def tsfc_constants():
    """c0, c1 of TSFC = c0 (1 + c1 M) sqrt(theta) meeting the anchors."""
    (m1, f1), (m2, f2) = ANCHORS
    r1 = f1 / drag_lbf(m1, 0, REFERENCE_WEIGHT)
    r2 = f2 / drag_lbf(m2, 0, REFERENCE_WEIGHT)
    c1 = (r2 - r1) / (m2 * r1 - m1 * r2)
    return r1 / (1.0 + m1 * c1), c1


C0, C1 = tsfc_constants()


def fuel_flow(mach, vertical_speed, altitude, weight):
    """Total fuel flow (lb/h) that holds Mach and vertical speed (ft/min)."""
    t, _ = atmosphere(altitude)
    tas = mach * math.sqrt(GAMMA * R_AIR * t) / FOOT * 60.0  # ft/min
    thrust = drag_lbf(mach, altitude, weight) + weight * vertical_speed / tas
    return C0 * (1.0 + C1 * mach) * math.sqrt(t / T0) * thrust


def mach_grid(altitude):
    top = TOP_MACH[altitude]
    step = (top - LOWEST_MACH) / (3 * MACH_POINTS)
    return [LOWEST_MACH + i * step for i in range(3 * MACH_POINTS + 1)]


def front_points(altitude, vertical_speed, weight):
    """(fuel flow, Mach) of the curve from where fuel flow rises with Mach at
    least at the least slope on up."""
    grid = mach_grid(altitude)
    flows = [fuel_flow(m, vertical_speed, altitude, weight) for m in grid]
    start = len(grid) - 1
    while start > 0 and (flows[start] - flows[start - 1]) / (grid[start] - grid[start - 1]) >= LEAST_SLOPE:
        start -= 1
    first = grid[start]
    top = TOP_MACH[altitude]
    if start == len(grid) - 1:
        machs = [top]
    else:
        machs = [first + (top - first) * i / (MACH_POINTS - 1) for i in range(MACH_POINTS)]
    return [(round(fuel_flow(m, vertical_speed, altitude, weight)), round(m, 4)) for m in machs]


def slope(a, b):
    return (b[1] - a[1]) / (b[0] - a[0])


def altitude_curves(altitude, weight):
    fronts = [front_points(altitude, vs, weight) for vs in VERTICAL_SPEEDS]
    lower = LOWER_SLOPE_MARGIN / LEAST_SLOPE
    upper = min(slope(p[-2], p[-1]) for p in fronts if len(p) > 1)
    curves = []
    for vs, points in zip(VERTICAL_SPEEDS, fronts):
        first, last = points[0], points[-1]
        below = (round(first[0] - END_STEP / lower), round(first[1] - END_STEP, 4))
        above = (round(last[0] + END_STEP / upper), round(last[1] + END_STEP, 4))
        curves.append((vs, [below] + points + [above]))
    return curves


def evaluate(points, x):
    """Mach of a curve at fuel flow x, as the lookups interpolate it."""
    i = 0
    while i < len(points) - 2 and x > points[i + 1][0]:
        i += 1
    a, b = points[i], points[i + 1]
    return a[1] + (x - a[0]) * slope(a, b)


def check(curves, name):
    """Every curve rises with fuel flow, and at every fuel flow a higher
    vertical speed has a lower Mach."""
    for vs, points in curves:
        for a, b in zip(points, points[1:]):
            if not (b[0] > a[0] and b[1] > a[1]):
                sys.exit(f"{name}: curve {vs} does not rise at {a} {b}")
    for x in range(0, 80001, 25):
        machs = [evaluate(points, x) for _, points in curves]
        for lower, higher in zip(machs, machs[1:]):
            if not higher < lower:
                sys.exit(f"{name}: curves out of order at fuel flow {x}: {machs}")


def number(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def write(path, symbol, header, weight):
    lines = [f"// {line}" if line else "//" for line in header]
    lines.append("// Written by tools/perfdata/thrust_table.py; change the model there, not here.")
    lines.append('#include "lib/performance_data.h"')
    lines.append("")
    lines.append(f"const LFIarray {symbol}[] = {{")
    lines.append(f"    {len(ALTITUDES)},  // altitudes")
    for altitude in ALTITUDES:
        curves = altitude_curves(altitude, weight)
        check(curves, f"{symbol} at {altitude} ft")
        lines.append(f"    // altitude {altitude} ft")
        lines.append(f"    {altitude},")
        lines.append(f"    {len(curves)},  // altitude, curves")
        for vs, points in curves:
            lines.append(f"    // vertical speed {vs} ft/min")
            lines.append(f"    {vs},")
            lines.append(f"    {len(points)},")
            for x, mach in points:
                lines.append(f"    {number(x)},")
                lines.append(f"    {number(mach)},")
    lines.append("};")
    lines.append(f"const int {symbol}Size = sizeof({symbol}) / sizeof({symbol}[0]);")
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def main():
    tables = os.path.join("src", "lib", "tables")
    if not os.path.isdir(tables):
        sys.exit("run from the repository root")
    common = [
        "Mach (y) against thrust required (x, as the total fuel flow that holds it,",
        "lb/h) by vertical speed (z, ft/min, negative in descent) and altitude (w, ft):",
    ]
    write(
        os.path.join(tables, "thrust_800_table.cpp"),
        "kThrust800Source",
        common + ["airframe variant 800, at the reference weight of 180,000 lb."],
        REFERENCE_WEIGHT,
    )
    write(
        os.path.join(tables, "thrust_700_table.cpp"),
        "kThrust700Source",
        common + [f"airframe variant 700, the lighter airframe: the same model at {LIGHT_SHARE} of the",
                  "reference weight."],
        REFERENCE_WEIGHT * LIGHT_SHARE,
    )


if __name__ == "__main__":
    main()

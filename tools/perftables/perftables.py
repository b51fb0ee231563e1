#!/usr/bin/env python3
"""Writes the FMC's performance tables as C++ source, one file per table.

    python3 tools/perftables/perftables.py          # check, then write what changed
    python3 tools/perftables/perftables.py --check  # check, and fail when a file is stale

Every table is checked before anything is written: its curve and point
counts, the ends of its axes, the range of its values, the rows the aircraft's
data states, and the order that the lookups reading it backwards rely on. The
models behind the numbers are in tables.py; the atmosphere in atmosphere.py.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing of the generator's own lands in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tables as T  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "src", "fms", "guidance", "tables")
HEADER = os.path.join(ROOT, "src", "fms", "guidance", "perf_table_data.h")
LINE = 110


class CheckError(Exception):
    pass


def num(v):
    if isinstance(v, int):
        return str(v)
    if abs(v - round(v)) < 1e-9:
        return str(int(round(v)))
    s = "%.6g" % v
    return "0" if s in ("-0", "0") else s


def per(spec_value, ident):
    if isinstance(spec_value, dict):
        return spec_value.get(ident)
    return spec_value


def close(a, b):
    return abs(a - b) < 1e-6


def check_axis(values, expect, what):
    if expect is None:
        return
    if isinstance(expect, list):
        if list(values) != expect:
            raise CheckError(f"{what} {values} is not {expect}")
    elif not (close(min(values), expect[0]) and close(max(values), expect[1])):
        raise CheckError(f"{what} runs {min(values)}..{max(values)}, not {expect[0]}..{expect[1]}")


def ascending(values, what):
    for a, b in zip(values, values[1:]):
        if not a < b:
            raise CheckError(f"{what} not ascending at {a}, {b}")


class View:
    def __init__(self, table):
        self.table = table

    def v(self, i=0):
        return self.table.versions[i]


def check_table(t):
    s = t.spec
    for v in t.versions:
        where = f"table {t.number} {v.ident}"
        curves = v.all_curves()
        count = len(curves)
        if count != s["curves"][v.ident]:
            raise CheckError(f"{where}: {count} curves, not {s['curves'][v.ident]}")
        for w, z, pts in curves:
            xs = [x for x, _ in pts]
            if len(xs) < 2:
                raise CheckError(f"{where}: a curve of {len(xs)} points")
            ascending(xs, f"{where} x at z={z} w={w}")
            if "points" in s and len(xs) not in s["points"]:
                raise CheckError(f"{where}: a curve of {len(xs)} points, not {s['points']}")
        check_axis([p[0][0] for _, _, p in curves] + [p[-1][0] for _, _, p in curves], per(s.get("x"), v.ident),
                   f"{where} x")
        if v.four_d:
            ascending([w for w, _ in v.sheets], f"{where} w")
            check_axis([w for w, _ in v.sheets], per(s.get("w"), v.ident), f"{where} w")
            z_expect = per(s.get("z"), v.ident)
            for w, cs in v.sheets:
                zs = [z for z, _ in cs]
                ascending(zs, f"{where} z of sheet {w}")
                if isinstance(z_expect, list):
                    check_axis(zs, z_expect, f"{where} z of sheet {w}")
            if isinstance(z_expect, tuple):
                check_axis([z for _, z, _ in curves], z_expect, f"{where} z")
        elif v.curves is not None:
            zs = [z for z, _ in v.curves]
            ascending(zs, f"{where} z")
            check_axis(zs, per(s.get("z"), v.ident), f"{where} z")
        if v.ident in s.get("y_each", {}):
            ys = v.ys()
            check_axis(ys, s["y_each"][v.ident], f"{where} y")
    if "y" in s:
        check_axis([y for v in t.versions for y in v.ys()], s["y"], f"table {t.number} y")
    for what, test in s.get("tell", []):
        try:
            ok = test(View(t))
        except KeyError as e:
            raise CheckError(f"table {t.number}: {what}: {e}")
        if not ok:
            raise CheckError(f"table {t.number}: the stated row does not hold: {what}")
    for ident in s.get("nonincreasing_z", []):
        v = next(v for v in t.versions if v.ident == ident)
        for w, cs in v.sheets:
            for (z1, p1), (z2, p2) in zip(cs, cs[1:]):
                for (x1, y1), (x2, y2) in zip(p1, p2):
                    if x1 != x2 or y2 > y1:
                        raise CheckError(f"table {t.number}: rises with z between {z1} and {z2} at x={x1} w={w}")
    if s.get("increasing_x"):
        for v in t.versions:
            for w, z, pts in v.all_curves():
                for (_, a), (_, b) in zip(pts, pts[1:]):
                    if b < a:
                        raise CheckError(f"table {t.number}: falls with x at z={z} w={w}")


def check_across(tables):
    by = {t.number: t for t in tables}
    # Decision speed, rotation speed and safety speed in their order at every
    # point of the base tables.
    for i in range(2):
        v1, vr, v2 = by[17].versions[i], by[18].versions[i], by[19].versions[i]
        for (w, z, p1), (_, _, pr), (_, _, p2) in zip(v1.all_curves(), vr.all_curves(), v2.all_curves()):
            for (x, a), (_, b), (_, c) in zip(p1, pr, p2):
                if not a <= b <= c:
                    raise CheckError(f"{v1.ident}: V1 {a}, VR {b}, V2 {c} at weight {x} flap {z} derate {w}")
    # The corrections never bring VR above V2: VR's may exceed V2's by no more
    # than the least margin of the base tables.
    margin = min(c - b for i in range(2)
                 for (_, _, pr), (_, _, p2) in zip(by[18].versions[i].all_curves(), by[19].versions[i].all_curves())
                 for (_, b), (_, c) in zip(pr, p2))
    for i in range(2):
        for (w, z, pr), (_, _, p2) in zip(by[21].versions[i].all_curves(), by[22].versions[i].all_curves()):
            for (x, r), (_, c) in zip(pr, p2):
                if r - c > margin + 1e-9:
                    raise CheckError(f"VR correction {r} and V2 correction {c} at {x} C, {z} ft overtake the margin {margin}")
    # The minimum assumed temperature falls with altitude and stays below the
    # maximum assumed temperature.
    flat = by[35].versions[0].flat
    for (_, a), (_, b) in zip(flat, flat[1:]):
        if b > a:
            raise CheckError("table 35 rises with altitude")
    if max(y for _, y in flat) >= min(by[36].versions[0].ys()):
        raise CheckError("table 35 reaches table 36")
    check_n1_order(by)
    check_takeoff_within_levers(by)
    check_climb_below_cruise(by)
    check_cruise_not_slower_than_climb(by)
    check_cruise_never_falls(by)


def lookup_curve(pts, x):
    """A curve read as the lookups read it: straight between points, the end
    segments extended."""
    i = 0
    while i < len(pts) - 2 and x > pts[i + 1][0]:
        i += 1
    (x0, y0), (x1, y1) = pts[i], pts[i + 1]
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def between(items, key, read):
    """Straight between the two neighbours of key; the nearest outside."""
    keys = [k for k, _ in items]
    if key <= keys[0]:
        return read(items[0][1])
    if key >= keys[-1]:
        return read(items[-1][1])
    i = max(j for j, k in enumerate(keys) if k <= key)
    if keys[i] == key:
        return read(items[i][1])
    a, b = read(items[i][1]), read(items[i + 1][1])
    return a + (b - a) * (key - keys[i]) / (keys[i + 1] - keys[i])


def lookup(v, x, z, w):
    return between(v.sheets, w, lambda curves: between(curves, z, lambda pts: lookup_curve(pts, x)))


def version(by, number, ident):
    return next(v for v in by[number].versions if v.ident == ident)


def check_n1_order(by):
    """Take-off >= go-around >= continuous (160-250 kt) >= climb N1 at every
    temperature and altitude the tables share, for the versions an aircraft
    reads together and the ratings they share, on days up to ISA + 35 C."""
    sets = [("kPerfGoAroundN1A", "kPerfContinuousN1A1", [20, 22]),
            ("kPerfGoAroundN1B", "kPerfContinuousN1B2", [20, 22]),
            ("kPerfGoAroundN1B", "kPerfContinuousN1B1", [24])]
    climb = version(by, 26, "kPerfClimbN1")
    for takeoff_ident in ("kPerfTakeoffN1Wide", "kPerfTakeoffN1Narrow"):
        takeoff = version(by, 25, takeoff_ident)
        ratings = {w for w, _ in takeoff.sheets}
        for ga_ident, cont_ident, rs in sets:
            ga, cont = version(by, 27, ga_ident), version(by, 30, cont_ident)
            for r in (r for r in rs if r in ratings):
                for pa in range(0, 8001, 1000):
                    for t in range(-50, 46, 5):
                        if t > T.isa.isa_temp(pa) + T.ORDER_HOTTEST_ISA:
                            continue
                        n_to, n_ga, n_cl = lookup(takeoff, pa, t, r), lookup(ga, pa, t, r), lookup(climb, pa, t, r)
                        for cas in (160, 200, 250):
                            n_co = lookup(cont, t, cas, pa)
                            if not n_to + 1e-6 >= n_ga >= n_co - 1e-6 >= n_cl - 2e-6:
                                raise CheckError(f"N1 limits out of order at {pa} ft, {t} C, {r} rating, {cas} kt: "
                                                 f"take-off {n_to:.2f}, go-around {n_ga:.2f}, "
                                                 f"continuous {n_co:.2f}, climb {n_cl:.2f}")


def check_takeoff_within_levers(by):
    """At fields up to T.LOW_FIELD the take-off N1 of the 22,000 lb engine is
    one the engines give before the levers reach their stop, on every day."""
    for v in by[25].versions:
        for pa in range(0, int(T.LOW_FIELD) + 1, 250):
            full = T.lever_full_travel_n1(pa)
            for t in range(-50, int(T.isa.isa_temp(pa) + T.ORDER_HOTTEST_ISA) + 1):
                n = lookup(v, pa, t, 22)
                if n > full:
                    raise CheckError(f"{v.ident}: take-off N1 {n:.2f} at {pa} ft, {t} C is beyond the "
                                     f"{full:.2f} of the levers' full travel")


def check_climb_below_cruise(by):
    """The econ climb Mach is no faster than the econ cruise Mach wherever the
    cruise is flown as a Mach number."""
    for climb, cruise in zip(by[4].versions, by[5].versions):
        for w, _ in climb.sheets:
            for ci in (0, 25, 50, 80, 100, 150, 200, 250, 500):
                for h in range(5000, 45001, 1000):
                    a, b = lookup(climb, h, ci, w), lookup(cruise, h, ci, w)
                    if b >= 0.6 and a > b + 0.0005:  # the tables keep Mach to 0.001
                        raise CheckError(f"econ climb Mach {a:.3f} above the cruise Mach {b:.3f} "
                                         f"at {h} ft, cost index {ci}, {w} thousand lb")


def check_cruise_not_slower_than_climb(by):
    """Where the econ cruise is flown as an airspeed above the speed
    restriction, it is no slower than the econ climb speed of the same cruise
    altitude, cost index and weight."""
    for climb, cruise in zip(by[3].versions, by[5].versions):
        for w, _ in climb.sheets:
            for ci in (0, 25, 50, 80, 100, 150, 200, 250, 500):
                for h in range(T.CRUISE_FLOOR_FROM + 1000, 30001, 500):
                    m = lookup(cruise, h, ci, w)
                    if m >= T.CRUISE_AS_CAS_BELOW:
                        continue
                    a, b = lookup(climb, h, ci, w), T.isa.mach_to_cas(m, h)
                    if b < a:
                        raise CheckError(f"econ cruise {b:.1f} kt below the climb's {a:.1f} kt "
                                         f"at {h} ft, cost index {ci}, {w} thousand lb")


def check_cruise_never_falls(by):
    """No econ cruise curve falls with altitude: a cruise or a step climb
    higher up is never flown slower."""
    for v in by[5].versions:
        for w, z, pts in v.all_curves():
            for (xa, a), (xb, b) in zip(pts, pts[1:]):
                if b < a:
                    raise CheckError(f"{v.ident}: econ cruise Mach {b:.3f} at {xb} ft below {a:.3f} at {xa} ft, "
                                     f"cost index {z}, {w} thousand lb")


def wrap(tokens, indent, first=""):
    lines, cur = [], indent + first
    for tok in tokens:
        piece = tok + ","
        if len(cur) + 1 + len(piece) > LINE and cur.strip():
            lines.append(cur.rstrip())
            cur = indent + "    "
        cur += ("" if cur.endswith(" ") or cur == indent else " ") + piece
    lines.append(cur.rstrip())
    return lines


def curve_lines(z, pts, indent):
    toks = ([num(z)] if z is not None else []) + [str(len(pts))]
    toks += [num(c) for x, y in pts for c in (x, y)]
    return wrap(toks, indent)


def array_lines(v):
    ind = "    "
    out = []
    if v.flat is not None:
        out.append(f"{ind}1,  // one curve")
        out += curve_lines(None, v.flat, ind)
    elif v.curves is not None:
        out.append(f"{ind}{len(v.curves)},  // curves")
        for z, pts in v.curves:
            out += curve_lines(z, pts, ind)
    else:
        out.append(f"{ind}{len(v.sheets)},  // sheets")
        for w, cs in v.sheets:
            out.append(f"{ind}{num(w)}, {len(cs)},  // sheet {num(w)}: curves")
            for z, pts in cs:
                out += curve_lines(z, pts, ind)
    return out


def comment(text, prefix="// "):
    words, lines, cur = text.split(), [], prefix.rstrip()
    for word in words:
        if len(cur) + 1 + len(word) > LINE:
            lines.append(cur)
            cur = prefix + word
        else:
            cur = cur + (" " if cur != prefix.rstrip() else " ") + word
    lines.append(cur)
    return lines


def source(t):
    lines = comment(f"Table {t.number}, {t.name}: {t.quantity} by {t.axes}.")
    lines += comment(" ".join(t.assumptions))
    if len(t.versions) > 1:
        lines += comment("Versions: " + "; ".join(f"{v.ident} {v.label}" for v in t.versions) + ".")
    lines += ["// Written by tools/perftables/perftables.py: change the generator and run it again",
              "// rather than editing these numbers.",
              '#include "fms/guidance/perf_table_data.h"', ""]
    for v in t.versions:
        lines.append("// clang-format off")
        lines.append(f"const LFIarray {v.ident}[] = {{")
        lines += array_lines(v)
        lines.append("};")
        lines.append(f"const int {v.ident}Size = static_cast<int>(sizeof {v.ident} / sizeof {v.ident}[0]);")
        lines.append("// clang-format on")
        lines.append("")
    return "\n".join(lines).rstrip() + "\n"


def header(tables):
    lines = ["#pragma once",
             "// The FMC's performance tables: one array per table version in the interpolation",
             "// library's layout (lib/lfi.h), with its count of floats. Each table's source file",
             "// in tables/ names its quantity, units and the assumptions behind its numbers.",
             "// Written by tools/perftables/perftables.py.",
             '#include "lib/lfi.h"', "",
             "#define TARVEN_FMC_PERF_ARRAY(name) \\",
             "  extern const LFIarray name[];     \\",
             "  extern const int name##Size;", ""]
    for t in tables:
        lines.append(f"// {t.number} {t.name}")
        for v in t.versions:
            lines.append(f"TARVEN_FMC_PERF_ARRAY({v.ident})")
    lines += ["", "#undef TARVEN_FMC_PERF_ARRAY", "",
              "// Every array with its name, its count of floats and its form, for the checks that",
              "// walk them.",
              "struct PerfArrayInfo {",
              "  const char* name;",
              "  const LFIarray* data;",
              "  int size;",
              "  bool fourD;",
              "};",
              "extern const PerfArrayInfo kPerfArrayIndex[];",
              "extern const int kPerfArrayCount;"]
    return "\n".join(lines) + "\n"


def index(tables):
    lines = ["// Every performance array with its name, size and form.",
             "// Written by tools/perftables/perftables.py.",
             '#include "fms/guidance/perf_table_data.h"', "",
             "// clang-format off",
             "const PerfArrayInfo kPerfArrayIndex[] = {"]
    for t in tables:
        for v in t.versions:
            lines.append(f'    {{"{v.ident}", {v.ident}, {v.ident}Size, {"true" if v.four_d else "false"}}},')
    lines += ["};",
              "const int kPerfArrayCount = static_cast<int>(sizeof kPerfArrayIndex / sizeof kPerfArrayIndex[0]);",
              "// clang-format on"]
    return "\n".join(lines) + "\n"


def outputs(tables):
    files = {os.path.join(OUT, t.stem + ".cpp"): source(t) for t in tables}
    files[HEADER] = header(tables)
    files[os.path.join(OUT, "table_index.cpp")] = index(tables)
    return files


def main(argv):
    check_only = "--check" in argv
    tables = T.all_tables()
    try:
        for t in tables:
            check_table(t)
        check_across(tables)
    except CheckError as e:
        print(f"perftables: {e}", file=sys.stderr)
        return 1
    files = outputs(tables)
    stale = []
    for path, text in files.items():
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            stale.append(path)
            if not check_only:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
    listed = {os.path.join(OUT, n) for n in os.listdir(OUT)} if os.path.isdir(OUT) else set()
    extra = sorted(listed - set(files))
    if check_only and (stale or extra):
        for p in stale:
            print(f"perftables: {os.path.relpath(p, ROOT)} is not what the generator writes", file=sys.stderr)
        for p in extra:
            print(f"perftables: {os.path.relpath(p, ROOT)} is not written by the generator", file=sys.stderr)
        return 1
    if not check_only:
        for p in stale:
            print(f"wrote {os.path.relpath(p, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

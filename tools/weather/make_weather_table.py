#!/usr/bin/env python3
"""Builds the engine's weather bin table from typical-year hourly weather files.

Usage: make_weather_table.py WEATHER_DIR OUTPUT_CPP

Each station gets 23 bins of 5 F (2, 7, ..., 112 F).  Every hour of the
year falls into the bin whose range [centre - 2.5, centre + 2.5) holds its
dry bulb and into one of three 8-hour blocks of the day; hours outside the
bin range are dropped.  Per bin the table carries:
  0 bin dry bulb, F
  1-3 hours in the blocks 00-08, 08-16, 16-24
  4 mean saturation humidity ratio at the hourly wet bulbs (not read by the engine)
  5 mean hourly wet bulb, each hour rounded to whole F (not read by the engine)
  6 mean outdoor humidity ratio, lb/lb
The two desert stations come from TMY3 files that do not match the hours the
programme has always used there; their block columns are scaled to 2,920 h each
and their published reference rows are kept as they stand.
"""
import csv
import math
import os
import sys

BINS = 23
STATIONS = [
    ("ARCATA", "CZ01RV2.epw"),
    ("SANTA_ROSA", "CZ02RV2.epw"),
    ("OAKLAND", "CZ03RV2.epw"),
    ("SUNYVALE", "CZ04RV2.epw"),
    ("SANTA_MARIA", "CZ05RV2.epw"),
    ("LONG_BEACH", "CZ06RV2.epw"),
    ("SAN_DIEGO", "CZ07RV2.epw"),
    ("EL_TORO", "CZ08RV2.epw"),
    ("BURBANK", "CZ09RV2.epw"),
    ("RIVERSIDE", "CZ10RV2.epw"),
    ("RED_BLUFF", "CZ11RV2.epw"),
    ("SACRAMENTO", "CZ12RV2.epw"),
    ("FRESNO", "CZ13RV2.epw"),
    ("CHINA_LAKE", "CZ14RV2.epw"),
    ("EL_CENTRO", "CZ15RV2.epw"),
    ("MT_SHASTA", "CZ16RV2.epw"),
    ("BARSTOW_MARS", "CA-Daggett_Barstowdaggett_Ap.tmy3"),
    ("YUCCA_VALLEY_MARS", "CA-Twentynine_Palms.tmy3"),
]
SCALED = {"BARSTOW_MARS", "YUCCA_VALLEY_MARS"}

# Rows of the scaled stations that the programme publishes and keeps as given:
# station -> {bin dry bulb: (h 00-08, h 08-16, h 16-24, col 4, col 5, col 6)}
PINNED = {
    "YUCCA_VALLEY_MARS": {7: (0.0, 0.0, 0.250021, 0.00106950, 6.0, 0.000848901)},
    "BARSTOW_MARS": {2: (0.0, 0.0, 0.0, 0.000783855, 0.0, 0.0)},
}


def sat_pressure_pa(t_c):
    """Saturation vapour pressure over liquid water, Pa (Hyland-Wexler).

    Dew points in the weather files are given over water, also below 0 C.
    """
    t = t_c + 273.15
    c = (-5.8002206e3, 1.3914993, -4.8640239e-2, 4.1764768e-5,
         -1.4452093e-8, 6.5459673)
    return math.exp(c[0] / t + c[1] + c[2] * t + c[3] * t ** 2 + c[4] * t ** 3
                    + c[5] * math.log(t))


def humidity_ratio(pw, p):
    return 0.621945 * pw / (p - pw)


def wet_bulb_c(t_c, w, p):
    """Thermodynamic wet bulb by bisection on the psychrometric equation."""
    lo, hi = -60.0, t_c
    for _ in range(60):
        tw = 0.5 * (lo + hi)
        ws = humidity_ratio(sat_pressure_pa(tw), p)
        w_calc = ((2501.0 - 2.326 * tw) * ws - 1.006 * (t_c - tw)) / (2501.0 + 1.86 * t_c - 4.186 * tw)
        if w_calc > w:
            hi = tw
        else:
            lo = tw
    return 0.5 * (lo + hi)


def read_epw(path):
    hours = []
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    for row in rows[8:]:
        hours.append((int(row[3]), float(row[6]), float(row[7]), float(row[9])))
    return hours


def read_tmy3(path):
    hours = []
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    for row in rows[2:]:
        hour = int(row[1].split(":")[0])
        hours.append((hour, float(row[31]), float(row[34]), float(row[40]) * 100.0))
    return hours


def bin_station(hours):
    count = [[0.0] * 3 for _ in range(BINS)]
    sum_w = [0.0] * BINS
    sum_ws = [0.0] * BINS
    sum_wb = [0.0] * BINS
    n = [0] * BINS
    for hour, t_c, dp_c, p in hours:
        t_f = t_c * 9.0 / 5.0 + 32.0
        r = math.floor((t_f + 0.5) / 5.0)
        if r < 0 or r >= BINS:
            continue
        block = (hour - 1) // 8
        count[r][block] += 1.0
        w = humidity_ratio(sat_pressure_pa(min(dp_c, t_c)), p)
        tw_c = wet_bulb_c(t_c, w, p)
        tw_f = round(tw_c * 9.0 / 5.0 + 32.0)
        tw_c_rounded = (tw_f - 32.0) * 5.0 / 9.0
        sum_w[r] += w
        sum_ws[r] += humidity_ratio(sat_pressure_pa(tw_c_rounded), p)
        sum_wb[r] += tw_f
        n[r] += 1
    rows = []
    for r in range(BINS):
        if n[r] == 0:
            rows.append([2.0 + 5.0 * r, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
        else:
            rows.append([2.0 + 5.0 * r, count[r][0], count[r][1], count[r][2],
                         sum_ws[r] / n[r], sum_wb[r] / n[r], sum_w[r] / n[r]])
    return rows


def scale_station(rows, pinned):
    """Scales each block column to 2,920 h, rows pinned to published values excepted."""
    for r in range(BINS):
        dry_bulb = int(rows[r][0])
        if dry_bulb in pinned:
            rows[r][1:7] = list(pinned[dry_bulb])
    for col in (1, 2, 3):
        fixed = sum(rows[r][col] for r in range(BINS) if int(rows[r][0]) in pinned)
        free = sum(rows[r][col] for r in range(BINS) if int(rows[r][0]) not in pinned)
        factor = (2920.0 - fixed) / free if free > 0 else 0.0
        for r in range(BINS):
            if int(rows[r][0]) not in pinned:
                rows[r][col] *= factor
    return rows


def fmt(x):
    if x == int(x) and abs(x) < 1e9:
        return "%d" % int(x)
    return repr(x)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    weather_dir, out_path = sys.argv[1], sys.argv[2]
    lines = [
        "// Generated by tools/weather/make_weather_table.py from typical-year hourly",
        "// weather files. Do not edit; run the generator again instead.",
        "#include \"WeatherBins.h\"",
        "",
        "namespace vorn::engine {",
        "",
        "// [station][row][column]: row r is the bin of 2 + 5 r F, rows in ascending dry bulb.",
        "const double WeatherBinTable[kStationCount][kBinCount][kBinColumns] = {",
    ]
    for name, file_name in STATIONS:
        path = os.path.join(weather_dir, file_name)
        hours = read_epw(path) if file_name.endswith(".epw") else read_tmy3(path)
        if len(hours) != 8760:
            sys.exit("%s: expected 8760 hours, got %d" % (file_name, len(hours)))
        rows = bin_station(hours)
        if name in SCALED:
            rows = scale_station(rows, PINNED.get(name, {}))
        lines.append("    // %s" % name)
        lines.append("    {")
        for row in rows:
            lines.append("        {" + ", ".join(fmt(v) for v in row) + "},")
        lines.append("    },")
    lines.append("};")
    lines.append("")
    lines.append("} // namespace vorn::engine")
    lines.append("")
    with open(out_path, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()

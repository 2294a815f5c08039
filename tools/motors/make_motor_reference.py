#!/usr/bin/env python3
"""Writes the motor model's reference rows as SQL.

make_motor_reference.py EPACT_CSV OUTPUT_DIR

- s08_motors_epact.sql: EPACTEfficiency, one row per line of the public EPACT
  table (hp, enclosure open/enclosed, poles, rpm, efficiency_percent); open is
  enclosure 0 (ODP), enclosed 1 (TEFC/TXPL).
- s08_motors_curves.sql: MotorCoefficients, the part-load curves
  A + B L + C L^2 for every size the motor page offers, both enclosures and
  the four speed classes; see README.md beside this script.
"""

import csv
import math
import sys
from pathlib import Path

SIZES = [1, 1.5, 2, 3, 5, 7.5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 125, 150, 200,
         250, 300, 350, 400, 450, 500]
SPEEDS = [900, 1200, 1800, 3600]
ENCLOSURES = [0, 1]
LOADS = [0.25, 0.50, 0.75]
# At 125 % load a motor keeps nearly its full-load efficiency and power factor.
OVERLOAD = {0: (1.25, 0.990), 1: (1.25, 0.992), 2: (1.25, 1.005)}

# Typical part-load values as fractions of the full-load value, at 25, 50
# and 75 % load, for 1800 rpm motors of a few sizes (between them: linear in
# log10 of the horsepower).
ANCHORS = {
    # CoeffType 0: standard-efficiency motors (below the EPACT minimum)
    0: [(1, (0.780, 0.950, 1.000)),
        (10, (0.870, 0.980, 1.005)),
        (50, (0.910, 0.990, 1.005)),
        (200, (0.940, 0.995, 1.004)),
        (500, (0.955, 0.997, 1.003))],
    # CoeffType 1: energy-efficient motors (at or above the EPACT minimum)
    1: [(1, (0.840, 0.970, 1.005)),
        (10, (0.910, 0.990, 1.006)),
        (50, (0.940, 0.995, 1.005)),
        (200, (0.960, 0.998, 1.004)),
        (500, (0.970, 0.999, 1.003))],
    # CoeffType 2: power factor
    2: [(1, (0.450, 0.700, 0.880)),
        (10, (0.550, 0.790, 0.930)),
        (50, (0.620, 0.850, 0.960)),
        (200, (0.700, 0.900, 0.980)),
        (500, (0.740, 0.920, 0.985))],
}

# Slower motors fall off more at part load, faster ones less: the shortfall
# from the full-load value (1 - factor) is scaled by speed class.
SPEED_SCALE = {
    0: {900: 1.25, 1200: 1.10, 1800: 1.00, 3600: 0.90},
    1: {900: 1.25, 1200: 1.10, 1800: 1.00, 3600: 0.90},
    2: {900: 1.30, 1200: 1.15, 1800: 1.00, 3600: 0.85},
}


def anchor_values(coeff_type, hp):
    anchors = ANCHORS[coeff_type]
    x = math.log10(hp)
    for (h0, v0), (h1, v1) in zip(anchors, anchors[1:]):
        if hp <= h1:
            t = (x - math.log10(h0)) / (math.log10(h1) - math.log10(h0))
            return [a + (b - a) * t for a, b in zip(v0, v1)]
    return list(anchors[-1][1])


def fit(points):
    """Least squares of A + B L + C L^2 through points, with A + B + C = 1
    (the curve gives the full-load value at full load)."""
    # f(L) - 1 = B (L - 1) + C (L^2 - 1)
    s11 = s12 = s22 = r1 = r2 = 0.0
    for load, value in points:
        u, w, y = load - 1.0, load * load - 1.0, value - 1.0
        s11 += u * u
        s12 += u * w
        s22 += w * w
        r1 += u * y
        r2 += w * y
    det = s11 * s22 - s12 * s12
    b = (r1 * s22 - r2 * s12) / det
    c = (s11 * r2 - s12 * r1) / det
    return 1.0 - b - c, b, c


def curve(coeff_type, hp, speed):
    scale = SPEED_SCALE[coeff_type][speed]
    values = [1.0 - (1.0 - v) * scale for v in anchor_values(coeff_type, hp)]
    return fit(list(zip(LOADS, values)) + [OVERLOAD[coeff_type]])


def number(value):
    text = f"{value:.6f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def write_epact(csv_path, out):
    lines = ["-- Minimum nominal full-load efficiency of general-purpose polyphase motors",
             "-- (EPACT 1992, 10 CFR 431.25), made by tools/motors/make_motor_reference.py",
             "-- from the public table; enclosure 0 open drip-proof, 1 totally enclosed."]
    with open(csv_path, newline="") as f:
        for row in csv.DictReader(f):
            enclosure = {"open": 0, "enclosed": 1}[row["enclosure"].strip()]
            lines.append("INSERT INTO EPACTEfficiency (HP, RPM, Enclosure, Efficiency) VALUES "
                         f"({number(float(row['hp']))}, {int(row['rpm'])}, {enclosure}, "
                         f"{number(float(row['efficiency_percent']))});")
    out.write_text("\n".join(lines) + "\n")


def write_curves(out):
    lines = ["-- Part-load curves of the motor model, made by tools/motors/make_motor_reference.py:",
             "-- factor of the full-load value = CoeffA + CoeffB x L + CoeffC x L^2 at load fraction L.",
             "-- CoeffType 0 efficiency below the EPACT minimum, 1 efficiency at or above it, 2 power factor."]
    for hp in SIZES:
        for speed in SPEEDS:
            for enclosure in ENCLOSURES:
                for coeff_type in (0, 1, 2):
                    a, b, c = curve(coeff_type, hp, speed)
                    lines.append("INSERT INTO MotorCoefficients (HP, RPM, Enclosure, CoeffType, CoeffA, CoeffB, CoeffC) "
                                 f"VALUES ({number(hp)}, {speed}, {enclosure}, {coeff_type}, "
                                 f"{number(a)}, {number(b)}, {number(c)});")
    out.write_text("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out_dir = Path(sys.argv[2])
    write_epact(sys.argv[1], out_dir / "s08_motors_epact.sql")
    write_curves(out_dir / "s08_motors_curves.sql")


if __name__ == "__main__":
    main()

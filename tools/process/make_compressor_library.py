#!/usr/bin/env python3
"""Writes programfolder/reference/s11_aircomp_library.sql: the compressor
library (CompressorLib) of the air compressor measures.

Full-load specific package power, kW per 100 ACFM, at 100 psig rated
pressure for a mid-size unit of each type, as the typical values of
published compressor data sheets (the CAGI-format performance sheets that
manufacturers publish): lubricant-injected single-stage rotary screw 20.0,
two-stage 17.5, centrifugal 18.5, single-acting reciprocating 22.0,
double-acting reciprocating 17.0. Small units take more power per flow: the
value is raised by 12 % at 5 hp, falling linearly in log(hp) to nothing at
100 hp and above. Other rated pressures follow the adiabatic compression
ratio of the pressure to 100 psig. Full-load package power does not depend on
the control method, so every control offered for a type carries the same
value. RatedCapacity is the flow the motor drives at full load with a 92 %
efficient motor and 5 % package losses.
"""
import math

TYPES = {
    # id: (base kW/100 ACFM at 100 psig, sizes, controls, rated pressures)
    1: (20.0, [5, 8, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 125, 150, 200], [1, 2, 3, 4], [100, 125, 150, 175, 200]),
    2: (17.5, [50, 60, 75, 100, 125, 150, 200], [1, 2, 3, 4], [100, 125, 150, 175, 200]),
    3: (18.5, [100, 125, 150, 200], [4], [80, 100, 125, 150]),
    4: (22.0, [1, 2, 3, 5, 8, 10, 15, 20, 25, 30, 40, 50, 60, 75], [4], [80, 100, 125]),
    5: (17.0, [25, 30, 40, 50, 60, 75, 100, 125, 150, 200], [4], [80, 100, 125]),
}


def term(p):
    return ((p + 14.5) / 14.5) ** 0.2831541 - 1.0


def size_factor(hp):
    if hp >= 100:
        return 1.0
    if hp <= 5:
        return 1.12
    return 1.0 + 0.12 * (math.log(100) - math.log(hp)) / (math.log(100) - math.log(5))


def main():
    lines = ["-- Compressor library of the air compressor measures, made by",
             "-- tools/process/make_compressor_library.py (see programfolder/README.md)."]
    row_id = 0
    for type_id, (base, sizes, controls, pressures) in TYPES.items():
        for hp in sizes:
            for control in controls:
                for p in pressures:
                    row_id += 1
                    power = round(base * size_factor(hp) * term(p) / term(100), 2)
                    package_kw = hp * 0.746 / 0.92 * 1.05
                    capacity = round(package_kw / power * 100)
                    lines.append("INSERT INTO CompressorLib (ID, HP, IDCompType, IDControlType, RatedPressure, "
                                 f"SpecPackagePower, RatedCapacity) VALUES ({row_id}, {hp}, {type_id}, {control}, "
                                 f"{p}, {power}, {capacity});")
    with open("programfolder/reference/s11_aircomp_library.sql", "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

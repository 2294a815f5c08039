#!/usr/bin/env python3
"""Writes programfolder/reference/s12_calculator_tables.sql: the hours and kW
per unit of the reference-table calculator (LightingHoursCS, HVACTableCS,
VSDTableCS) for the six building types x the equipment entries x the 16
climate zones (WeatherZone.ZoneID 0-15).

Run from the repository root: python3 tools/calculator/make_calculator_tables.py
"""
import os

# Building letter: (building type ID, lighting hours, occupied hours of the
# cooling and fan plant).
BUILDINGS = {
    "A": (1, 3435, 2860),   # office
    "B": (2, 4089, 3640),   # retail
    "C": (3, 2200, 2080),   # school
    "D": (4, 4706, 4380),   # restaurant
    "E": (5, 3020, 2600),   # warehouse
    "F": (6, 5840, 8760),   # hotel
}

# Cooling degree-hour share of each climate zone 0-15 (coast to desert),
# scaling the full-load cooling hours.
ZONE_COOLING = [0.10, 0.18, 0.22, 0.25, 0.30, 0.24, 0.35, 0.30,
                0.42, 0.45, 0.50, 0.55, 0.52, 0.62, 0.70, 0.20]

# Cooling-unit entries: code, existing and proposed full-load kW per ton.
HVAC = [("H1", 1.30, 1.05), ("H2", 1.26, 1.14), ("H3", 1.32, 1.20)]
# Supply-fan drive entries: code, existing kW per HP (inlet vanes, outlet
# dampers) and with the drive.
VSD = [("V1", 0.62, 0.41), ("V2", 0.68, 0.41)]


def rows():
    out = ["-- Made by tools/calculator/make_calculator_tables.py; do not edit by hand.",
           "-- Annual lighting hours by building type."]
    for letter, (bid, light, _) in BUILDINGS.items():
        out.append(f"INSERT INTO LightingHoursCS (BldgType, AnnualHours) VALUES ({bid}, {light});")
    out.append("")
    out.append("-- Cooling units: full-load equivalent hours, kW per ton before and after.")
    for letter, (_, _, occ) in BUILDINGS.items():
        for code, old, new in HVAC:
            for zone, share in enumerate(ZONE_COOLING):
                hours = round(occ * share, 0)
                out.append("INSERT INTO HVACTableCS (BldgLetter, EquipmentCode, City, AnnualHours, OldKW, NewKW) "
                           f"VALUES ('{letter}', '{code}', {zone}, {hours:.0f}, {old:.3f}, {new:.3f});")
    out.append("")
    out.append("-- Supply-fan drives: fan hours, average kW per HP before and after.")
    for letter, (_, _, occ) in BUILDINGS.items():
        for code, old, new in VSD:
            for zone, share in enumerate(ZONE_COOLING):
                # Warmer zones run the fans nearer full flow: the drive saves less.
                saved = (old - new) * (1.0 - 0.3 * share)
                out.append("INSERT INTO VSDTableCS (BldgLetter, EquipmentCode, City, AnnualHours, OldKW, NewKW) "
                           f"VALUES ('{letter}', '{code}', {zone}, {occ}, {old:.3f}, {old - saved:.3f});")
    return "\n".join(out) + "\n"


def main():
    path = os.path.join("programfolder", "reference", "s12_calculator_tables.sql")
    with open(path, "w", encoding="utf-8") as f:
        f.write(rows())


if __name__ == "__main__":
    main()

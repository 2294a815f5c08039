#!/usr/bin/env python3
"""Writes programfolder/schema/155_process_cs.sql and
programfolder/reference/s11_cs_compressor_tables.sql: the reference tables of
the air compressor measures computed by reference tables, the per-type
compressor tables named by CompType.sTable and AnnOpHours.

Each per-type table gives, per motor size, the average demand of one unit in
kW for every control method the type is offered (column codes InValwO, InValW,
Geo, LdUn), before (_Base) and after (_Prop) the measure; the rotary and
centrifugal types carry one pair per rated pressure (_Base_100 ...), the
first numbered columns listing the pressures in ascending order.

Our own plausible figures: a unit's full-load input is its motor size times
0.746 / 0.92 (a 92 % motor); at the typical 65 % of rated flow of a plant
system the input is that times the part-load power share of the control:
inlet modulation without unloading 0.88, with unloading 0.83, variable
displacement with unloading 0.78, load/unload 0.75 (the usual published
part-load curves of lubricant-injected rotary screw compressors), at
100 psig; each psig more or less changes it by 0.5 % (the usual rule of
1 % per 2 psig), never above the full-load input. The
proposed unit is a high-efficiency unit of the same type and control,
taking 15 % less (reciprocating 10 %). AnnOpHours: 429 hours a year per
8-8.5 hour shift a week (8.25 h x 52 weeks), at most 8760.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', 'programfolder'))

CODES = {1: 'InValwO', 2: 'InValW', 3: 'Geo', 4: 'LdUn'}
SHARE = {1: 0.88, 2: 0.83, 3: 0.78, 4: 0.75}

TYPES = [
    # table, sizes, controls, rated pressures (None: no pressure columns), proposed saving
    ('CSCompRotary1', [5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 125, 150, 200], [1, 2, 3, 4], [100, 125, 150, 175, 200], 0.15),
    ('CSCompRotary2', [50, 60, 75, 100, 125, 150, 200], [1, 2, 3, 4], [100, 125, 150, 175, 200], 0.15),
    ('CSCompCentrifugal', [100, 125, 150, 200], [4], [80, 100, 125, 150], 0.15),
    ('CSCompRecip1', [1, 2, 3, 5, 10, 15, 20, 25, 30, 40, 50, 60, 75], [4], None, 0.10),
    ('CSCompRecip2', [25, 30, 40, 50, 60, 75, 100, 125, 150, 200], [4], None, 0.10),
]


def columns(controls, pressures):
    cols = []
    for side in ('Base', 'Prop'):
        for c in controls:
            if pressures is None:
                cols.append((f'{CODES[c]}_{side}', c, side, 100))
            else:
                for p in pressures:
                    cols.append((f'{CODES[c]}_{side}_{p}', c, side, p))
    return cols


def main():
    schema = ['-- Reference tables of the air compressor measures computed by reference',
              '-- tables (installed data, read only), made by',
              '-- tools/process/make_cs_compressor_tables.py: annual operating hours by',
              '-- shifts per week, and one demand table per compressor type (CompType.sTable).',
              'CREATE TABLE AnnOpHours (',
              '    ID SHORT PRIMARY KEY,',
              '    AnnOpHours DOUBLE',
              ');']
    rows = ['-- The reference tables of the air compressor measures computed by reference',
            '-- tables, made by tools/process/make_cs_compressor_tables.py (see programfolder/README.md).']
    for shifts in range(1, 22):
        rows.append(f'INSERT INTO AnnOpHours (ID, AnnOpHours) VALUES ({shifts}, {min(8760, 429 * shifts)});')
    for table, sizes, controls, pressures, saving in TYPES:
        cols = columns(controls, pressures)
        schema.append('')
        schema.append(f'CREATE TABLE {table} (')
        schema.append('    ID LONG PRIMARY KEY,')
        schema.append('    MotorSize SHORT,')
        schema.append(',\n'.join(f'    {name} DOUBLE' for name, _, _, _ in cols))
        schema.append(');')
        names = ', '.join(name for name, _, _, _ in cols)
        for i, hp in enumerate(sizes, start=1):
            values = []
            for _, c, side, p in cols:
                full = hp * 0.746 / 0.92
                kw = min(full, full * SHARE[c] * (1 + 0.005 * (p - 100)))
                if side == 'Prop':
                    kw *= 1 - saving
                values.append(f'{kw:.2f}')
            rows.append(f'INSERT INTO {table} (ID, MotorSize, {names}) VALUES ({i}, {hp}, {", ".join(values)});')
    with open(os.path.join(ROOT, 'schema', '155_process_cs.sql'), 'w') as f:
        f.write('\n'.join(schema) + '\n')
    with open(os.path.join(ROOT, 'reference', 's11_cs_compressor_tables.sql'), 'w') as f:
        f.write('\n'.join(rows) + '\n')


if __name__ == '__main__':
    main()

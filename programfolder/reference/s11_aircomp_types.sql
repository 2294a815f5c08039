-- Compressor types of the air compressor measures: motor-size range (hp),
-- operating-pressure range (psig) and the reference-table route's per-type table.
INSERT INTO CompType (ID, Description, MinHP, MaxHP, MinPressure, MaxPressure, bCSUsesPressure, sTable) VALUES (1, 'Rotary Screw, Lubricant-Injected, Single-Stage', 5, 200, 100, 200, 1, 'CSCompRotary1');
INSERT INTO CompType (ID, Description, MinHP, MaxHP, MinPressure, MaxPressure, bCSUsesPressure, sTable) VALUES (2, 'Rotary Screw, Lubricant-Injected, Two-Stage', 50, 200, 100, 200, 1, 'CSCompRotary2');
INSERT INTO CompType (ID, Description, MinHP, MaxHP, MinPressure, MaxPressure, bCSUsesPressure, sTable) VALUES (3, 'Centrifugal', 100, 200, 80, 150, 1, 'CSCompCentrifugal');
INSERT INTO CompType (ID, Description, MinHP, MaxHP, MinPressure, MaxPressure, bCSUsesPressure, sTable) VALUES (4, 'Reciprocating, Single-Acting', 1, 75, 80, 125, 0, 'CSCompRecip1');
INSERT INTO CompType (ID, Description, MinHP, MaxHP, MinPressure, MaxPressure, bCSUsesPressure, sTable) VALUES (5, 'Reciprocating, Double-Acting', 25, 200, 80, 125, 0, 'CSCompRecip2');

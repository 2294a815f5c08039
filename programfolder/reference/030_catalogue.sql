-- Measure types with the end use of each (1 lighting, 2 cooling, 3 gas, 4 other).
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (0, 'General Measure', 4);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (1, 'Lighting Retrofit', 1);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (2, 'HVAC Cooling Units', 2);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (3, 'HVAC Supply Fan VSD', 4);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (4, 'Boiler', 3);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (5, 'VSD for Process', 4);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (6, 'Injection Molders', 4);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (7, 'High Efficiency Motors', 4);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (8, 'Air Compressors', 4);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (9, 'Economizer', 4);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (10, 'Dairy Vacuum Pumps', 4);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (11, 'Lighting Controls', 1);
INSERT INTO MeasureType (ID, Name, EndUseID) VALUES (12, 'Cool Roof', 4);


-- Building types of the reference-table method; MeasureType lists the
-- measure types (decimal digits) that offer the type.
INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES (1, 'Office', 'A', '1,2,3');
INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES (2, 'Retail', 'B', '1,2,3');
INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES (3, 'School', 'C', '1,2,3');
INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES (4, 'Restaurant', 'D', '1,2');
INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES (5, 'Warehouse', 'E', '1');
INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES (6, 'Hotel', 'F', '1,2,3,11');

-- The reference-table equipment lists (LightingTableCS, HVACDescriptionCS,
-- VSDDescriptionCS) are made with the calculator's hours and kW tables:
-- s12_calculator_tables.sql.


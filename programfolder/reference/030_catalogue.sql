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

-- Reference-table equipment catalogues (a few sample entries).
INSERT INTO LightingTableCS (ID, Description, EquipmentCode, kWPerFixture) VALUES (1, '4 ft 2-lamp T12, magnetic ballast', 'L1', 0.094);
INSERT INTO LightingTableCS (ID, Description, EquipmentCode, kWPerFixture) VALUES (2, '4 ft 2-lamp T8, electronic ballast', 'L2', 0.059);
INSERT INTO LightingTableCS (ID, Description, EquipmentCode, kWPerFixture) VALUES (3, '100 W incandescent', 'L3', 0.100);
INSERT INTO LightingTableCS (ID, Description, EquipmentCode, kWPerFixture) VALUES (4, '23 W compact fluorescent', 'L4', 0.025);

INSERT INTO HVACDescriptionCS (ID, Description, EquipmentCode, A, B, C, D, E, F) VALUES (1, 'Packaged unit under 5.4 tons, SEER 13', 'H1', 1, 1, 1, 1, 0, 1);
INSERT INTO HVACDescriptionCS (ID, Description, EquipmentCode, A, B, C, D, E, F) VALUES (2, 'Packaged unit 5.4 to 11.25 tons, EER 10.5', 'H2', 1, 1, 1, 0, 0, 1);
INSERT INTO HVACDescriptionCS (ID, Description, EquipmentCode, A, B, C, D, E, F) VALUES (3, 'Packaged unit 11.25 to 20 tons, EER 10.0', 'H3', 1, 1, 0, 0, 0, 1);

INSERT INTO VSDDescriptionCS (ID, Description, EquipmentCode, A, B, C, D, E, F) VALUES (1, 'Supply fan VSD, inlet vanes replaced', 'V1', 1, 1, 1, 0, 0, 1);
INSERT INTO VSDDescriptionCS (ID, Description, EquipmentCode, A, B, C, D, E, F) VALUES (2, 'Supply fan VSD, outlet dampers replaced', 'V2', 1, 1, 1, 0, 0, 1);


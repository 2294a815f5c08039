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

-- Cities: ZoneID is the weather station code of the building model (0-15).
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (1, 'Arcata', 0);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (2, 'Santa Rosa', 1);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (3, 'Oakland', 2);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (4, 'Sunnyvale', 3);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (5, 'Santa Maria', 4);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (6, 'Long Beach', 5);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (7, 'San Diego', 6);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (8, 'El Toro', 7);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (9, 'Burbank', 8);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (10, 'Riverside', 9);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (11, 'Red Bluff', 10);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (12, 'Sacramento', 11);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (13, 'Fresno', 12);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (14, 'China Lake', 13);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (15, 'El Centro', 14);
INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (16, 'Mount Shasta', 15);

-- Building types of the building model; 18 is the custom building.
INSERT INTO BuildingType (ID, Name) VALUES (1, 'Small Office');
INSERT INTO BuildingType (ID, Name) VALUES (2, 'Large Office');
INSERT INTO BuildingType (ID, Name) VALUES (3, 'Small Retail');
INSERT INTO BuildingType (ID, Name) VALUES (4, 'Large Retail');
INSERT INTO BuildingType (ID, Name) VALUES (5, 'Grocery');
INSERT INTO BuildingType (ID, Name) VALUES (6, 'Fast Food Restaurant');
INSERT INTO BuildingType (ID, Name) VALUES (7, 'Sit-down Restaurant');
INSERT INTO BuildingType (ID, Name) VALUES (8, 'Conditioned Storage');
INSERT INTO BuildingType (ID, Name) VALUES (9, 'Hotel');
INSERT INTO BuildingType (ID, Name) VALUES (10, 'Large School');
INSERT INTO BuildingType (ID, Name) VALUES (11, 'College');
INSERT INTO BuildingType (ID, Name) VALUES (12, 'Assembly');
INSERT INTO BuildingType (ID, Name) VALUES (13, 'Hospital');
INSERT INTO BuildingType (ID, Name) VALUES (14, 'Small School');
INSERT INTO BuildingType (ID, Name) VALUES (15, 'Single-story Large Retail');
INSERT INTO BuildingType (ID, Name) VALUES (16, 'University');
INSERT INTO BuildingType (ID, Name) VALUES (17, 'Industrial');
INSERT INTO BuildingType (ID, Name) VALUES (18, 'Custom');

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

-- Cooling system types: TypeID is the building model's plant code
-- (0 DX, 1 hermetic, 2 centrifugal, 3 reciprocating); StandardEff a COP.
INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff) VALUES (1, 'Packaged DX Unit', 0, 2.93);
INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff) VALUES (2, 'Hermetic Centrifugal Chiller', 1, 5.55);
INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff) VALUES (3, 'Open Centrifugal Chiller', 2, 5.80);
INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff) VALUES (4, 'Reciprocating Chiller', 3, 4.20);

-- Reference rows of the building model: the cities of the weather stations,
-- the building types and the cooling system types.

-- Cities: ZoneID is the weather station code of the building model (0-15);
-- row IDs run 1, 2, 3 without gaps (a list position + 1 is stored as the ID).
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

-- Building types of the building model (the engine's codes); exactly one row
-- is named 'Custom': custom building definitions carry its ID.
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

-- Cooling system types, listed in ID order (a stored type code is the list
-- position + 1, so the IDs run 1, 2, 3 without gaps). TypeID is the engine's
-- plant code (0 DX, 1 hermetic, 2 centrifugal, 3 reciprocating), StandardEff
-- the COP of the type's standard unit, EquipmentCode its key in the
-- reference-table calculator's cooling catalogue (HVACDescriptionCS).
INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff, EquipmentCode) VALUES (1, 'Packaged DX Unit', 0, 2.93, 'H2');
INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff, EquipmentCode) VALUES (2, 'Hermetic Centrifugal Chiller', 1, 5.55, 'C1');
INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff, EquipmentCode) VALUES (3, 'Open Centrifugal Chiller', 2, 5.80, 'C2');
INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff, EquipmentCode) VALUES (4, 'Reciprocating Chiller', 3, 4.20, 'C3');

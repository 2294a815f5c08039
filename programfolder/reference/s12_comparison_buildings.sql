-- The building definition each calculator building type stands for, so that
-- a cooling-unit or drive measure's building can be priced by the reference
-- tables (sample values; see README.md).
UPDATE BuildingTypeCS SET OriginalBldgType = 1 WHERE ID = 1;   -- Office: Small Office
UPDATE BuildingTypeCS SET OriginalBldgType = 3 WHERE ID = 2;   -- Retail: Small Retail
UPDATE BuildingTypeCS SET OriginalBldgType = 14 WHERE ID = 3;  -- School: Small School
UPDATE BuildingTypeCS SET OriginalBldgType = 7 WHERE ID = 4;   -- Restaurant: Sit-down Restaurant
UPDATE BuildingTypeCS SET OriginalBldgType = 8 WHERE ID = 5;   -- Warehouse: Conditioned Storage
UPDATE BuildingTypeCS SET OriginalBldgType = 9 WHERE ID = 6;   -- Hotel: Hotel

-- Boiler measures. BoilerMeasure and the per-boiler BoilerDetail rows serve
-- programme years 2001 and 2002; from 2003 BoilerDetail holds one row per
-- measure (ID = the measure) in the columns from Application on.
CREATE TABLE BoilerMeasure (
    ID SHORT PRIMARY KEY,
    Application SHORT,
    ExistingBoiler SHORT,
    ProposedBoiler SHORT,
    BuildingDetail SHORT
);

CREATE TABLE BoilerDetail (
    ID SHORT PRIMARY KEY,
    ControlType LONG,
    OutputType LONG,
    Manufacturer TEXT(100) COLLATE NOCASE,
    BrandName TEXT(100) COLLATE NOCASE,
    ModelNum TEXT(50) COLLATE NOCASE,
    SerialNum TEXT(50) COLLATE NOCASE,
    Temperature DOUBLE,
    Pressure DOUBLE,
    RatedCap DOUBLE,
    MidCap DOUBLE,
    MinCap DOUBLE,
    RatedEff DOUBLE,
    MidEff DOUBLE,
    MinEff DOUBLE,
    RatedHours DOUBLE,
    MidHours DOUBLE,
    MinHours DOUBLE,
    Application SHORT,
    ManufacturerE TEXT(100) COLLATE NOCASE,
    ModelNumE TEXT(50) COLLATE NOCASE,
    ManufacturerP TEXT(100) COLLATE NOCASE,
    ModelNumP TEXT(50) COLLATE NOCASE,
    NumOfBoilerE SHORT,
    NumOfBoilerP SHORT,
    InputBtuE DOUBLE,
    InputBtuP DOUBLE,
    OutputBtuE DOUBLE,
    OutputBtuP DOUBLE,
    BoilerOutTypeE SHORT,
    BoilerOutTypeP SHORT,
    SteamPressureE DOUBLE,
    SteamPressureP DOUBLE,
    SupplyWaterTempE DOUBLE,
    SupplyWaterTempP DOUBLE,
    ReturnWaterTempE DOUBLE,
    ReturnWaterTempP DOUBLE,
    BoilerEfficiencyE DOUBLE,
    BoilerEfficiencyP DOUBLE,
    EfficiencyType TEXT(50) COLLATE NOCASE,
    AverageAnnualLoad SHORT,
    AnnualOperatingHours SHORT,
    EnteringFlueGasTemp SHORT,
    LeavingFlueGasTemp SHORT,
    EnteringWaterTemp SHORT,
    LeavingWaterTemp SHORT,
    FlueGasFlow SHORT,
    WaterFlow SHORT,
    EnergyTransferred LONG,
    BuildingType SHORT,
    OccupancySchedule SHORT,
    BuildingConstructionYear SHORT,
    Setback SHORT,
    City SHORT,
    BuildingSize DOUBLE,
    OccupiedHours TEXT(255) COLLATE NOCASE,
    BaselineTherms DOUBLE,
    ProposedTherms DOUBLE,
    SavingsTherms DOUBLE,
    Incentive DOUBLE
);

-- Reference tables of the 2003 boiler results.
-- Combustion efficiency (percent) by flue gas temperature rise above 60 F.
CREATE TABLE CombustionEfficiency (
    ID LONG PRIMARY KEY,
    Tem_rise DOUBLE,
    Efficiency DOUBLE
);

-- Space-heating usage rates by weather zone (WeatherZone.ZoneID), occupancy
-- (1 low, 2 medium, 3 high) and setback (0 no, 1 yes), one column per
-- building-type group.
CREATE TABLE BoilerUsageRate (
    ID LONG PRIMARY KEY,
    WeatherZone SHORT,
    Occupancy SHORT,
    Setback SHORT,
    Office DOUBLE,
    Retail DOUBLE,
    EducationalFacility DOUBLE
);

-- Correction factors by construction-year class; the space-heating sheet
-- lists Year in ID order and stores the position + 1, which is the ID.
CREATE TABLE BoilerCorrectionFactor (
    ID SHORT PRIMARY KEY,
    Year TEXT(50) COLLATE NOCASE,
    Office DOUBLE,
    Retail DOUBLE,
    EducationalFacility DOUBLE
);

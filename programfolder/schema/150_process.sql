-- Compressed-air, dairy-pump and injection-molder measures, and the
-- reference-table (calculated savings) measures with their line items.
CREATE TABLE AirCompressorMeasure (
    ID SHORT PRIMARY KEY,
    NumUnits SHORT,
    Description TEXT(255) COLLATE NOCASE,
    CompManuf TEXT(100) COLLATE NOCASE,
    CompType SHORT,
    CompModel TEXT(50) COLLATE NOCASE,
    CompControl SHORT,
    CompStorage SINGLE,
    CompPressure SINGLE,
    OpPressure SINGLE,
    CompAirFlow SINGLE,
    CompBHP SINGLE,
    MotorManuf TEXT(100) COLLATE NOCASE,
    MotorModel TEXT(50) COLLATE NOCASE,
    MotorHP SINGLE,
    MotorRPM SINGLE,
    MotorServFactor SINGLE,
    MotorEncl SHORT,
    MotorNomEff SINGLE,
    OpHoursID SHORT,
    NumShifts SHORT
);

CREATE TABLE HoursPerMonth (
    ID SHORT PRIMARY KEY,
    January SINGLE,
    February SINGLE,
    March SINGLE,
    April SINGLE,
    May SINGLE,
    June SINGLE,
    July SINGLE,
    August SINGLE,
    September SINGLE,
    October SINGLE,
    November SINGLE,
    December SINGLE
);

CREATE TABLE DairyPumpMeasure (
    ID SHORT PRIMARY KEY,
    Location TEXT(100) COLLATE NOCASE,
    OpHoursPerDayE SHORT,
    PrimPumpSizeE SHORT,
    PrimTypeofMotorE SHORT,
    AddPumpSizeE SHORT,
    AddPumpNumE SHORT,
    OpHoursPerDayP SHORT,
    PrimPumpSizeP SHORT,
    PrimASDInstalledP SHORT,
    PrimTypeofMotorP SHORT,
    AddTypeofServiceP SHORT,
    VacuumTypeE LONG,
    VacuumTypeP LONG,
    Description LONGTEXT COLLATE NOCASE,
    MilkingReductionkW DOUBLE,
    WashReductionkW DOUBLE
);

CREATE TABLE InjectionMolderMeasure (
    ID SHORT PRIMARY KEY,
    Manufacturer TEXT(100) COLLATE NOCASE,
    ModelNum TEXT(50) COLLATE NOCASE,
    SerialNum TEXT(50) COLLATE NOCASE,
    QtyMachine SHORT,
    Type SHORT,
    Capacity DOUBLE,
    ProductionRate DOUBLE,
    OpHours DOUBLE,
    PropManufacturer TEXT(100) COLLATE NOCASE,
    PropModelNum TEXT(50) COLLATE NOCASE,
    PropSerialNum TEXT(50) COLLATE NOCASE,
    PropQtyMachine SHORT,
    PropType SHORT,
    PropCapacity DOUBLE,
    PropProductionRate DOUBLE,
    PropOpHours DOUBLE
);

CREATE TABLE CalcMeasure (
    ID SHORT PRIMARY KEY,
    BuildingType SHORT,
    City SHORT,
    MeasureTypeID LONG
);

CREATE TABLE CalcDetail (
    ID SHORT,
    LineItem SHORT,
    EquipCodeE SHORT,
    QuantityE SHORT,
    DemandE DOUBLE,
    EquipCodeP SHORT,
    QuantityP SHORT,
    DemandP DOUBLE,
    PRIMARY KEY (ID, LineItem)
);

-- Reference tables of the air compressor measures (installed data, read only).
-- Compressor types with their motor-size range (hp), operating-pressure range
-- (psig) and the reference-table route's per-type table.
CREATE TABLE CompType (
    ID SHORT PRIMARY KEY,
    Description TEXT(100) COLLATE NOCASE,
    MinHP SHORT,
    MaxHP SHORT,
    MinPressure SINGLE,
    MaxPressure SINGLE,
    bCSUsesPressure YESNO,
    sTable TEXT(50) COLLATE NOCASE
);

-- Compressor library: full-load specific package power (kW per 100 ACFM) at
-- each rated pressure of a motor size, compressor type and control method.
CREATE TABLE CompressorLib (
    ID LONG PRIMARY KEY,
    HP SHORT,
    IDCompType SHORT,
    IDControlType SHORT,
    RatedPressure SINGLE,
    SpecPackagePower SINGLE,
    RatedCapacity SINGLE
);
CREATE INDEX CompressorLib_Key ON CompressorLib (HP, IDCompType, IDControlType);

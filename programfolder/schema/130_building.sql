-- Building descriptions and definitions, and the measures that run the
-- building model: cooling units, supply-fan drives, economizers, cool roofs.
CREATE TABLE BuildingDetail (
    ID SHORT PRIMARY KEY,
    BldgType SHORT,
    City SHORT,
    ConditionedArea DOUBLE,
    StartStopTimes SHORT,
    WeatherCorrection DOUBLE
);

CREATE TABLE StartStopTimes (
    ID SHORT PRIMARY KEY,
    MondayOn DOUBLE,
    MondayOff DOUBLE,
    TuesdayOn DOUBLE,
    TuesdayOff DOUBLE,
    WednesdayOn DOUBLE,
    WednesdayOff DOUBLE,
    ThursdayOn DOUBLE,
    ThursdayOff DOUBLE,
    FridayOn DOUBLE,
    FridayOff DOUBLE,
    SaturdayOn DOUBLE,
    SaturdayOff DOUBLE,
    SundayOn DOUBLE,
    SundayOff DOUBLE
);

-- A building definition is one row with the same ID in each of the five
-- tables; IDs 1-17 are the prototype buildings, higher IDs custom ones.
CREATE TABLE BuildingDef (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    BldgType LONG,
    SquareFt DOUBLE,
    RoofArea DOUBLE,
    RoofRVal DOUBLE,
    RoofWeight LONG,
    RoofAbsorption DOUBLE,
    SuspendedCeil LONG,
    FloorArea DOUBLE,
    FloorRVal DOUBLE,
    ActivityType LONG,
    NumOccupants DOUBLE,
    LightLoadOcc DOUBLE,
    PlugLoadOcc DOUBLE,
    LightLoadUnocc DOUBLE,
    PlugLoadUnocc DOUBLE
);
CREATE INDEX BuildingDef_Name ON BuildingDef (Name);

CREATE TABLE WallDef (
    ID SHORT PRIMARY KEY,
    NorthArea DOUBLE,
    NorthRVal DOUBLE,
    SouthArea DOUBLE,
    SouthRVal DOUBLE,
    EastArea DOUBLE,
    EastRVal DOUBLE,
    WestArea DOUBLE,
    WestRVal DOUBLE,
    Height DOUBLE
);

CREATE TABLE WindowDef (
    ID SHORT PRIMARY KEY,
    NorthArea DOUBLE,
    NorthUVal DOUBLE,
    NorthSC DOUBLE,
    SouthArea DOUBLE,
    SouthUVal DOUBLE,
    SouthSC DOUBLE,
    EastArea DOUBLE,
    EastUVal DOUBLE,
    EastSC DOUBLE,
    WestArea DOUBLE,
    WestUVal DOUBLE,
    WestSC DOUBLE,
    SkylightArea DOUBLE,
    SkylightType LONG
);

CREATE TABLE DoorDef (
    ID SHORT PRIMARY KEY,
    NorthArea DOUBLE,
    NorthRVal DOUBLE,
    SouthArea DOUBLE,
    SouthRVal DOUBLE,
    EastArea DOUBLE,
    EastRVal DOUBLE,
    WestArea DOUBLE,
    WestRVal DOUBLE
);

CREATE TABLE HVACDef (
    ID SHORT PRIMARY KEY,
    HVACType LONG,
    HVACEff DOUBLE,
    HVACCap DOUBLE,
    EconType LONG,
    EconLowLimit DOUBLE,
    EconLockout DOUBLE,
    FanControl LONG,
    FanHP DOUBLE,
    FanEff DOUBLE,
    CoolSetOcc DOUBLE,
    CoolSetUnocc DOUBLE,
    VentilationOcc DOUBLE,
    VentilationUnocc DOUBLE,
    HeatType LONG,
    HeatEff DOUBLE,
    HeatCap DOUBLE,
    HeatSetOcc DOUBLE,
    HeatSetUnocc DOUBLE
);

CREATE TABLE HVACMeasure (
    ID SHORT PRIMARY KEY,
    HVACDetail SHORT,
    BuildingDetail SHORT
);

CREATE TABLE HVACDetail (
    ID SHORT PRIMARY KEY,
    Manufacturer TEXT(100) COLLATE NOCASE,
    ModelNum TEXT(50) COLLATE NOCASE,
    SerialNum TEXT(100) COLLATE NOCASE,
    RatedCap DOUBLE,
    NumUnits SHORT,
    Efficiency DOUBLE,
    EffType SHORT,
    UnitType SHORT,
    Modulating SHORT,
    EconoCycExist SHORT,
    EconoCycNew SHORT
);

CREATE TABLE VSDMeasure (
    ID SHORT PRIMARY KEY,
    Manufacturer TEXT(100) COLLATE NOCASE,
    ModelNum TEXT(50) COLLATE NOCASE,
    SerialNum TEXT(100) COLLATE NOCASE,
    NumMotors SHORT,
    MotorDetail SHORT,
    BuildingDetail SHORT,
    MeasurementID SHORT
);

CREATE TABLE EconoCycleMeasure (
    ID SHORT PRIMARY KEY,
    EconoCycleDetail SHORT,
    BuildingDetail SHORT
);

CREATE TABLE EconoCycleDetail (
    ID SHORT PRIMARY KEY,
    RatedCap DOUBLE,
    NumUnits SHORT,
    Efficiency DOUBLE,
    effType SHORT,
    SysType SHORT,
    Modulating SHORT,
    EconoType SHORT
);

CREATE TABLE CoolRoofMeasure (
    ID SHORT PRIMARY KEY,
    City SHORT,
    RValue DOUBLE,
    SolarReflectanceEx DOUBLE,
    SolarReflectancePr DOUBLE,
    InfraredEmittanceEx DOUBLE,
    InfraredEmittancePr DOUBLE,
    AirCondEfficiencyUnits SHORT,
    AirCondEfficiency DOUBLE,
    HeatingSystemEfficiencySource SHORT,
    HeatingSystemEfficiency DOUBLE,
    BldgSize LONG
);

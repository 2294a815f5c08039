-- Reference tables read by the lookups and list fillers: cities, building
-- types, states, the fixture catalogue, the reference-table equipment
-- catalogues, lighting space types and cooling system types.
CREATE TABLE WeatherZone (
    ID SHORT PRIMARY KEY,
    Name TEXT(50) COLLATE NOCASE,
    ZoneID SHORT
);

CREATE TABLE BuildingType (
    ID SHORT PRIMARY KEY,
    Name TEXT(50) COLLATE NOCASE
);

CREATE TABLE States (
    Abbreviation TEXT(2) COLLATE NOCASE,
    Name TEXT(50) COLLATE NOCASE
);

CREATE TABLE BuildingTypeCS (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    LetterCode TEXT(2) COLLATE NOCASE,
    MeasureType TEXT(50) COLLATE NOCASE,
    -- The building definition (BuildingDetail.BldgType) the type stands for.
    OriginalBldgType SHORT
);

CREATE TABLE LightingTableDefs (
    ID SHORT PRIMARY KEY,
    Description TEXT(100) COLLATE NOCASE
);

CREATE TABLE LightingTable (
    ID LONG PRIMARY KEY,
    LampTypeID SHORT,
    TubeLengthID SHORT,
    BallastTypeID SHORT,
    LampsPerFixID SHORT,
    WattsPerLampID SHORT,
    WattsPerFixture DOUBLE,
    Generation SHORT,
    EquipmentCode TEXT(20) COLLATE NOCASE
);

-- The lamp type pairs (existing, proposed) that make a T12-to-T8 replacement.
CREATE TABLE ComprehensiveLightingTest (
    ID LONG PRIMARY KEY,
    LampTypeIDE SHORT,
    LampTypeIDP SHORT,
    LampTypeE TEXT(100) COLLATE NOCASE,
    LampTypeP TEXT(100) COLLATE NOCASE
);

CREATE TABLE LightingTableCS (
    ID SHORT PRIMARY KEY,
    Description TEXT(100) COLLATE NOCASE,
    EquipmentCode TEXT(20) COLLATE NOCASE,
    kWPerFixture DOUBLE
);

-- Flag columns "A", "B", ...: the line-item sheet lists the rows whose column
-- of the chosen building type's position in its list (first "A", second "B",
-- ...) is above 0; that list holds only the types offered for the measure
-- type, so a column stands for a list position, not for a LetterCode.
CREATE TABLE HVACDescriptionCS (
    ID SHORT PRIMARY KEY,
    Description TEXT(100) COLLATE NOCASE,
    EquipmentCode TEXT(20) COLLATE NOCASE,
    A SHORT,
    B SHORT,
    C SHORT,
    D SHORT,
    E SHORT,
    F SHORT
);

CREATE TABLE VSDDescriptionCS (
    ID SHORT PRIMARY KEY,
    Description TEXT(100) COLLATE NOCASE,
    EquipmentCode TEXT(20) COLLATE NOCASE,
    A SHORT,
    B SHORT,
    C SHORT,
    D SHORT,
    E SHORT,
    F SHORT
);

CREATE TABLE LightingSpaceTypes (
    ID SHORT PRIMARY KEY,
    Description TEXT(100) COLLATE NOCASE,
    Usage DOUBLE
);

CREATE TABLE CoolSystemType (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    TypeID LONG,
    StandardEff DOUBLE,
    EquipmentCode TEXT(20) COLLATE NOCASE
);

-- Reference-table calculator: annual lighting hours by building type, and the
-- hours and existing / proposed kW per unit of the cooling-unit and drive
-- entries by building letter, equipment code and climate zone
-- (WeatherZone.ZoneID).
CREATE TABLE LightingHoursCS (
    BldgType SHORT PRIMARY KEY,
    AnnualHours DOUBLE
);

CREATE TABLE HVACTableCS (
    BldgLetter TEXT(2) COLLATE NOCASE,
    EquipmentCode TEXT(20) COLLATE NOCASE,
    City SHORT,
    AnnualHours DOUBLE,
    OldKW DOUBLE,
    NewKW DOUBLE
);

CREATE TABLE VSDTableCS (
    BldgLetter TEXT(2) COLLATE NOCASE,
    EquipmentCode TEXT(20) COLLATE NOCASE,
    City SHORT,
    AnnualHours DOUBLE,
    OldKW DOUBLE,
    NewKW DOUBLE
);

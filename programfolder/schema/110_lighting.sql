-- Lighting retrofit and lighting controls measures: a type row per measure
-- and up to 20 line items keyed by (ID, LineItem).
CREATE TABLE LightingMeasure (
    ID SHORT PRIMARY KEY
);

CREATE TABLE LightingDetail (
    ID SHORT,
    LineItem SHORT,
    MeasureType SHORT,
    AreaDescription TEXT(100) COLLATE NOCASE,
    UsageGroup TEXT(100) COLLATE NOCASE,
    NumFixturesE SHORT,
    LampTypeIDE SHORT,
    LampLengthIDE SHORT,
    BallastTypeIDE SHORT,
    LampsPerFixIDE SHORT,
    WattsPerLampIDE SHORT,
    WattsPerFixE DOUBLE,
    OpHoursE DOUBLE,
    NumFixturesP SHORT,
    LampTypeIDP SHORT,
    LampLengthIDP SHORT,
    BallastTypeIDP SHORT,
    LampsPerFixIDP SHORT,
    WattsPerLampIDP SHORT,
    WattsPerFixP DOUBLE,
    OpHoursP DOUBLE,
    PRIMARY KEY (ID, LineItem)
);

CREATE TABLE LightingDetailCustom (
    ID SHORT,
    LineItem SHORT,
    LampTypeE TEXT(100) COLLATE NOCASE,
    LampLengthE TEXT(20) COLLATE NOCASE,
    BallastTypeE TEXT(100) COLLATE NOCASE,
    LampsPerFixE SHORT,
    WattsPerLampE DOUBLE,
    LampTypeP TEXT(100) COLLATE NOCASE,
    LampLengthP TEXT(20) COLLATE NOCASE,
    BallastTypeP TEXT(100) COLLATE NOCASE,
    LampsPerFixP SHORT,
    WattsPerLampP DOUBLE,
    PRIMARY KEY (ID, LineItem)
);

CREATE TABLE LightingControlMeasure (
    ID SHORT PRIMARY KEY
);

CREATE TABLE LightingControlDetail (
    ID SHORT,
    LineItem SHORT,
    ControlType SHORT,
    AreaDescription TEXT(100) COLLATE NOCASE,
    UsageGroup TEXT(100) COLLATE NOCASE,
    NumFixtures SHORT,
    LampTypeID SHORT,
    LampLengthID SHORT,
    BallastTypeID SHORT,
    LampsPerFixID SHORT,
    WattsPerLampID SHORT,
    WattsPerFix DOUBLE,
    OpHoursE DOUBLE,
    OpHoursP DOUBLE,
    SpaceTypeID SHORT,
    PRIMARY KEY (ID, LineItem)
);

CREATE TABLE LightingControlDetailCustom (
    ID SHORT,
    LineItem SHORT,
    LampType TEXT(100) COLLATE NOCASE,
    LampLength TEXT(20) COLLATE NOCASE,
    BallastType TEXT(100) COLLATE NOCASE,
    LampsPerFix SHORT,
    WattsPerLamp DOUBLE,
    PRIMARY KEY (ID, LineItem)
);

-- Motor and process-drive measures, with the shared motor rows.
CREATE TABLE MotorMeasure (
    ID SHORT PRIMARY KEY,
    Location TEXT(100) COLLATE NOCASE,
    Function TEXT(100) COLLATE NOCASE,
    Designation TEXT(100) COLLATE NOCASE,
    QuantityE SHORT,
    QuantityP SHORT,
    DetailIDE SHORT,
    DetailIDP SHORT,
    MeasurementID SHORT,
    LoadTypeE SHORT,
    LoadTypeP SHORT
);

CREATE TABLE PVSDMeasure (
    ID SHORT PRIMARY KEY,
    Location TEXT(100) COLLATE NOCASE,
    Function TEXT(100) COLLATE NOCASE,
    Designation TEXT(100) COLLATE NOCASE,
    Quantity SHORT,
    Strategy SHORT,
    DetailID SHORT,
    MeasurementID SHORT,
    OpPercentageIDE SHORT,
    OpPercentageIDP SHORT
);

CREATE TABLE MotorDetails (
    ID SHORT PRIMARY KEY,
    Rewound SHORT,
    HP DOUBLE,
    RPM DOUBLE,
    ServiceFactor DOUBLE,
    Volts DOUBLE,
    Amps DOUBLE,
    PowerFactor DOUBLE,
    Efficiency DOUBLE,
    EffLetterCode TEXT(10) COLLATE NOCASE,
    Manufacturer TEXT(100) COLLATE NOCASE,
    ModelNum TEXT(50) COLLATE NOCASE,
    SerialNum TEXT(50) COLLATE NOCASE,
    NEMAClass SHORT,
    Enclosure SHORT,
    Frame TEXT(20) COLLATE NOCASE,
    DutyCycle DOUBLE,
    HoursPerDay DOUBLE,
    DaysPerWeek DOUBLE,
    WeeksPerYear DOUBLE,
    Load DOUBLE,
    BHP DOUBLE,
    KW DOUBLE
);

CREATE TABLE MotorFieldMeasurement (
    ID SHORT PRIMARY KEY,
    CurDate TEXT(20) COLLATE NOCASE,
    CurTime TEXT(20) COLLATE NOCASE,
    NormalLoad SHORT,
    KW DOUBLE,
    PowerFactor DOUBLE,
    VoltsAB DOUBLE,
    VoltsBC DOUBLE,
    VoltsCA DOUBLE,
    AmpsA DOUBLE,
    AmpsB DOUBLE,
    AmpsC DOUBLE
);

-- Percent of operating time at each speed, 5 % to 100 % of full speed.
CREATE TABLE OperatingPercentages (
    ID SHORT PRIMARY KEY,
    "5" DOUBLE,
    "10" DOUBLE,
    "15" DOUBLE,
    "20" DOUBLE,
    "25" DOUBLE,
    "30" DOUBLE,
    "35" DOUBLE,
    "40" DOUBLE,
    "45" DOUBLE,
    "50" DOUBLE,
    "55" DOUBLE,
    "60" DOUBLE,
    "65" DOUBLE,
    "70" DOUBLE,
    "75" DOUBLE,
    "80" DOUBLE,
    "85" DOUBLE,
    "90" DOUBLE,
    "95" DOUBLE,
    "100" DOUBLE
);

-- Reference tables of the motor model (installed data, read only).
-- Minimum nominal full-load efficiency, percent, by size, synchronous speed and enclosure (0 ODP, 1 TEFC/TXPL).
CREATE TABLE EPACTEfficiency (
    HP SINGLE,
    RPM SINGLE,
    Enclosure SHORT,
    Efficiency SINGLE
);
CREATE INDEX EPACTEfficiency_Key ON EPACTEfficiency (HP, RPM, Enclosure);

-- Part-load curves A + B x L + C x L^2 of the load fraction L, as factors of
-- the full-load value. CoeffType 0 efficiency of motors below the EPACT
-- minimum, 1 efficiency of motors at or above it, 2 power factor.
CREATE TABLE MotorCoefficients (
    HP SINGLE,
    RPM SINGLE,
    Enclosure SHORT,
    CoeffType SHORT,
    CoeffA SINGLE,
    CoeffB SINGLE,
    CoeffC SINGLE
);
CREATE INDEX MotorCoefficients_Key ON MotorCoefficients (HP, RPM, Enclosure, CoeffType);

-- Factor on a process drive motor's kW at each speed (percent of full speed), by drive strategy.
CREATE TABLE PVSDEfficiency (
    Strategy SHORT PRIMARY KEY,
    "5" SINGLE,
    "10" SINGLE,
    "15" SINGLE,
    "20" SINGLE,
    "25" SINGLE,
    "30" SINGLE,
    "35" SINGLE,
    "40" SINGLE,
    "45" SINGLE,
    "50" SINGLE,
    "55" SINGLE,
    "60" SINGLE,
    "65" SINGLE,
    "70" SINGLE,
    "75" SINGLE,
    "80" SINGLE,
    "85" SINGLE,
    "90" SINGLE,
    "95" SINGLE,
    "100" SINGLE
);

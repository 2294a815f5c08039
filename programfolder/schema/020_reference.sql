-- Reference tables of the programme: utilities and measure types.
CREATE TABLE Utility (
    ID SHORT PRIMARY KEY,
    FullName TEXT(100) COLLATE NOCASE,
    Name TEXT(50) COLLATE NOCASE
);

CREATE TABLE MeasureType (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    EndUseID SHORT
);

-- Incentive rates by end use (1 lighting, 2 cooling, 3 gas, 4 other): energy
-- rates per kWh (per therm for gas) by approach and customer size, and the
-- demand rates per kW by customer size.
CREATE TABLE EndUseType (
    ID SHORT PRIMARY KEY,
    Description TEXT(50) COLLATE NOCASE,
    Incentive DOUBLE,
    IncentiveCalc DOUBLE,
    IncentiveL DOUBLE,
    IncentiveCalcL DOUBLE,
    DemandIncentive DOUBLE,
    DemandIncentiveL DOUBLE
);

-- Default approaches of the M&V plan: the approaches offered per measure type,
-- calculation method and plan section (1 load, 2 hours, 4 reporting), and
-- each approach's name and default text.
CREATE TABLE MVDefaults (
    ID SHORT PRIMARY KEY,
    MeasureTypeID SHORT,
    CalcMethodID SHORT,
    SectionID SHORT,
    DetailID SHORT
);

-- Fuel: what the approach measures, 0 either fuel, 1 electricity, 2 gas.
CREATE TABLE MVDefDetails (
    ID SHORT PRIMARY KEY,
    Approach TEXT(50) COLLATE NOCASE,
    Details LONGTEXT COLLATE NOCASE,
    Fuel SHORT
);

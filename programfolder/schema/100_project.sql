-- The project and the records it owns or links to. IDs are 16-bit; a new
-- row gets a blank in every text column and 0 in every other column.
CREATE TABLE Project (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    SponsorID SHORT,
    UtilityID SHORT,
    GlobalID TEXT(50) COLLATE NOCASE,
    ApplicationID TEXT(20) COLLATE NOCASE,
    Type SHORT,
    AppSubmitDate TEXT(20) COLLATE NOCASE,
    AppSavedKW DOUBLE,
    AppSavedKWh DOUBLE,
    AppSavedTherm DOUBLE,
    AppIncentive DOUBLE,
    InstallSubmitDate TEXT(20) COLLATE NOCASE,
    InstallSavedKW DOUBLE,
    InstallSavedKWh DOUBLE,
    InstallSavedTherm DOUBLE,
    InstallIncentive DOUBLE,
    Year1SubmitDate TEXT(20) COLLATE NOCASE,
    Year1SavedKW DOUBLE,
    Year1SavedKWh DOUBLE,
    Year1SavedTherm DOUBLE,
    Year1Incentive DOUBLE,
    MissingData LONGTEXT COLLATE NOCASE
);
CREATE INDEX Project_Name ON Project (Name);

CREATE TABLE Sponsor (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    TaxID TEXT(20) COLLATE NOCASE,
    ContactName TEXT(50) COLLATE NOCASE,
    Address1 TEXT(100) COLLATE NOCASE,
    Address2 TEXT(100) COLLATE NOCASE,
    City TEXT(30) COLLATE NOCASE,
    State TEXT(10) COLLATE NOCASE,
    ZIP TEXT(10) COLLATE NOCASE,
    Phone TEXT(20) COLLATE NOCASE,
    Fax TEXT(20) COLLATE NOCASE,
    Email TEXT(100) COLLATE NOCASE,
    BusinessLicNum TEXT(20) COLLATE NOCASE,
    CorpParentName TEXT(100) COLLATE NOCASE,
    CorpParentTaxID TEXT(20) COLLATE NOCASE,
    MissingData LONGTEXT COLLATE NOCASE
);
CREATE INDEX Sponsor_Name ON Sponsor (Name);

CREATE TABLE Customer (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    SponsorID SHORT,
    TaxID TEXT(20) COLLATE NOCASE,
    ContactName TEXT(50) COLLATE NOCASE,
    Address1 TEXT(100) COLLATE NOCASE,
    Address2 TEXT(100) COLLATE NOCASE,
    City TEXT(30) COLLATE NOCASE,
    State TEXT(10) COLLATE NOCASE,
    ZIP TEXT(10) COLLATE NOCASE,
    Phone TEXT(20) COLLATE NOCASE,
    Fax TEXT(20) COLLATE NOCASE,
    Email TEXT(100) COLLATE NOCASE,
    CorpParentName TEXT(100) COLLATE NOCASE,
    CorpParentTaxID TEXT(20) COLLATE NOCASE,
    FTParticipant SHORT,
    MissingData LONGTEXT COLLATE NOCASE
);

CREATE TABLE Site (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    CustomerID SHORT,
    Address1 TEXT(100) COLLATE NOCASE,
    Address2 TEXT(100) COLLATE NOCASE,
    City TEXT(30) COLLATE NOCASE,
    State TEXT(10) COLLATE NOCASE,
    Zip TEXT(10) COLLATE NOCASE,
    ContactName TEXT(50) COLLATE NOCASE,
    ContactPhone TEXT(20) COLLATE NOCASE,
    Description LONGTEXT COLLATE NOCASE,
    FacilityArea DOUBLE,
    FacilityAge SHORT,
    NumFloors SHORT,
    MissingData LONGTEXT COLLATE NOCASE
);

-- Meters and energy-use rows are numbered 1-4 and 1-3 within their site.
CREATE TABLE Meter (
    ID SHORT,
    SiteID SHORT,
    UtilityID SHORT,
    RateSchedule TEXT(20) COLLATE NOCASE,
    UtilityMeterNum TEXT(20) COLLATE NOCASE,
    UtilityAcctNum TEXT(20) COLLATE NOCASE
);
CREATE INDEX Meter_SiteID ON Meter (SiteID);

CREATE TABLE SiteEnergyUse (
    ID SHORT,
    SiteID SHORT,
    Supplier TEXT(30) COLLATE NOCASE,
    Usage DOUBLE,
    Peak DOUBLE,
    Therms DOUBLE
);
CREATE INDEX SiteEnergyUse_SiteID ON SiteEnergyUse (SiteID);

CREATE TABLE Measure (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    SiteID SHORT,
    MeterID SHORT,
    MeasureTypeID SHORT,
    ApproachID SHORT,
    CalcMethodID SHORT,
    Cost DOUBLE,
    Life SHORT,
    Description LONGTEXT COLLATE NOCASE,
    BaselineKW DOUBLE,
    BaselineKWh DOUBLE,
    BaselineTherm DOUBLE,
    BaselineHours DOUBLE,
    BaselineHoursFL DOUBLE,
    ProposedKW DOUBLE,
    ProposedKWh DOUBLE,
    ProposedTherm DOUBLE,
    ProposedHours DOUBLE,
    ProposedHoursFL DOUBLE,
    SavedKW DOUBLE,
    SavedKWh DOUBLE,
    SavedTherm DOUBLE,
    Incentive DOUBLE,
    MissingData LONGTEXT COLLATE NOCASE
);

CREATE TABLE ProjectCustomer (
    ProjectID SHORT,
    CustomerID SHORT
);
CREATE INDEX ProjectCustomer_ProjectID ON ProjectCustomer (ProjectID);

CREATE TABLE ProjectSite (
    ProjectID SHORT,
    SiteID SHORT
);
CREATE INDEX ProjectSite_ProjectID ON ProjectSite (ProjectID);

CREATE TABLE ProjectMeasure (
    ProjectID SHORT,
    MeasureID SHORT
);
CREATE INDEX ProjectMeasure_ProjectID ON ProjectMeasure (ProjectID);
CREATE INDEX ProjectMeasure_MeasureID ON ProjectMeasure (MeasureID);

-- The general (engineering-calculation) measure.
CREATE TABLE GeneralMeasure (
    ID SHORT PRIMARY KEY,
    LoadType LONG,
    LoadUnits LONG,
    EndUseID SHORT,
    ProcessDescription LONGTEXT COLLATE NOCASE,
    BaseLoadDescription LONGTEXT COLLATE NOCASE,
    BaseLoad DOUBLE,
    BaseHourDescription LONGTEXT COLLATE NOCASE,
    BaseHour DOUBLE,
    PropLoadDescription LONGTEXT COLLATE NOCASE,
    PropLoad DOUBLE,
    PropHourDescription LONGTEXT COLLATE NOCASE,
    PropHour DOUBLE,
    BaseUsage DOUBLE,
    PropUsage DOUBLE
);

-- Peak demand worksheet (programme year 2001).
CREATE TABLE MeasureDemand (
    ID SHORT PRIMARY KEY,
    PeakReduction DOUBLE,
    Incentive DOUBLE
);

-- Measurement and verification plan, one row per measure.
CREATE TABLE MVDetail (
    ID SHORT PRIMARY KEY,
    Name TEXT(50) COLLATE NOCASE,
    Title TEXT(50) COLLATE NOCASE,
    Phone TEXT(20) COLLATE NOCASE,
    LoadVerifApp SHORT,
    LoadVerifDetail LONGTEXT COLLATE NOCASE,
    LoadVerifNotes LONGTEXT COLLATE NOCASE,
    HourVerifApp SHORT,
    HourVerifDetail LONGTEXT COLLATE NOCASE,
    HourVerifNotes LONGTEXT COLLATE NOCASE,
    EquipApp SHORT,
    EquipDetail LONGTEXT COLLATE NOCASE,
    EquipNotes LONGTEXT COLLATE NOCASE,
    ReportingApp SHORT,
    ReportingDetail LONGTEXT COLLATE NOCASE,
    ReportingNotes LONGTEXT COLLATE NOCASE,
    ScheduleApp SHORT,
    ScheduleDetail LONGTEXT COLLATE NOCASE,
    ScheduleNotes LONGTEXT COLLATE NOCASE,
    NumGroups SHORT,
    PopSizes LONGTEXT COLLATE NOCASE
);

-- Installation and first-year reports: one row per project, one per measure.
CREATE TABLE InstallReport (
    ID SHORT PRIMARY KEY,
    Incentive DOUBLE,
    FirstTime DOUBLE,
    Bonus DOUBLE,
    Total DOUBLE
);

CREATE TABLE InstallMeasure (
    ID SHORT PRIMARY KEY,
    Incentive DOUBLE,
    Verified SHORT,
    Verification LONGTEXT COLLATE NOCASE,
    SavedKW DOUBLE,
    SavedKWh DOUBLE,
    SavedTherm DOUBLE,
    UnitType LONG,
    PeakVerified SHORT
);

CREATE TABLE Year1Report (
    ID SHORT PRIMARY KEY,
    TotalDue DOUBLE
);

CREATE TABLE Year1Measure (
    ID SHORT PRIMARY KEY,
    ActualKWh DOUBLE,
    Verification LONGTEXT COLLATE NOCASE,
    SavedKW DOUBLE,
    SavedKWh DOUBLE,
    SavedTherm DOUBLE,
    Incentive DOUBLE,
    UnitType LONG
);

-- The project and the records it owns or links to.
CREATE TABLE Project (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    SponsorID SHORT,
    UtilityID SHORT,
    GlobalID TEXT(50) COLLATE NOCASE,
    Type SHORT,
    AppSubmitDate DATETIME,
    InstallSubmitDate DATETIME,
    Year1SubmitDate DATETIME,
    MissingData LONGTEXT COLLATE NOCASE
);
CREATE INDEX Project_Name ON Project (Name);

CREATE TABLE Sponsor (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    MissingData LONGTEXT COLLATE NOCASE
);

CREATE TABLE Customer (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    MissingData LONGTEXT COLLATE NOCASE
);

CREATE TABLE Site (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    MissingData LONGTEXT COLLATE NOCASE
);

CREATE TABLE Meter (
    ID SHORT,
    SiteID SHORT,
    UtilityID SHORT,
    UtilityMeterNum TEXT(50) COLLATE NOCASE
);
CREATE INDEX Meter_SiteID ON Meter (SiteID);

CREATE TABLE Measure (
    ID SHORT PRIMARY KEY,
    Name TEXT(100) COLLATE NOCASE,
    MeasureTypeID SHORT,
    CalcMethodID SHORT,
    ApproachID SHORT,
    MeterID SHORT,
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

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

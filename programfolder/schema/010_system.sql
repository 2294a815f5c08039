-- System tables: messages, the page list and the guided-entry prompts.
-- Columns use the Access type names; every text column compares without case.
CREATE TABLE Messages (
    Code TEXT(50) COLLATE NOCASE,
    Message LONGTEXT COLLATE NOCASE,
    FormID SHORT
);
CREATE INDEX Messages_Code ON Messages (Code);

-- In a working database: the project store file its project was loaded
-- from, so that unsaved work recovered at start-up is saved back there.
CREATE TABLE ProjectOrigin (
    StoreFile LONGTEXT COLLATE NOCASE
);

CREATE TABLE Forms (
    ID SHORT PRIMARY KEY,
    Name TEXT(50) COLLATE NOCASE,
    HelpRef TEXT(255) COLLATE NOCASE
);
CREATE INDEX Forms_Name ON Forms (Name);

CREATE TABLE StepByStep (
    ID LONG PRIMARY KEY,
    FormID SHORT,
    Name TEXT(50) COLLATE NOCASE,
    FieldType SHORT,
    Prompt LONGTEXT COLLATE NOCASE,
    HelpRef TEXT(255) COLLATE NOCASE,
    Required YESNO,
    Description TEXT(255) COLLATE NOCASE
);
CREATE INDEX StepByStep_FormID ON StepByStep (FormID);

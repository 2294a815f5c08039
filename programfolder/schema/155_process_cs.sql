-- Reference tables of the air compressor measures computed by reference
-- tables (installed data, read only), made by
-- tools/process/make_cs_compressor_tables.py: annual operating hours by
-- shifts per week, and one demand table per compressor type (CompType.sTable).
CREATE TABLE AnnOpHours (
    ID SHORT PRIMARY KEY,
    AnnOpHours DOUBLE
);

CREATE TABLE CSCompRotary1 (
    ID LONG PRIMARY KEY,
    MotorSize SHORT,
    InValwO_Base_100 DOUBLE,
    InValwO_Base_125 DOUBLE,
    InValwO_Base_150 DOUBLE,
    InValwO_Base_175 DOUBLE,
    InValwO_Base_200 DOUBLE,
    InValW_Base_100 DOUBLE,
    InValW_Base_125 DOUBLE,
    InValW_Base_150 DOUBLE,
    InValW_Base_175 DOUBLE,
    InValW_Base_200 DOUBLE,
    Geo_Base_100 DOUBLE,
    Geo_Base_125 DOUBLE,
    Geo_Base_150 DOUBLE,
    Geo_Base_175 DOUBLE,
    Geo_Base_200 DOUBLE,
    LdUn_Base_100 DOUBLE,
    LdUn_Base_125 DOUBLE,
    LdUn_Base_150 DOUBLE,
    LdUn_Base_175 DOUBLE,
    LdUn_Base_200 DOUBLE,
    InValwO_Prop_100 DOUBLE,
    InValwO_Prop_125 DOUBLE,
    InValwO_Prop_150 DOUBLE,
    InValwO_Prop_175 DOUBLE,
    InValwO_Prop_200 DOUBLE,
    InValW_Prop_100 DOUBLE,
    InValW_Prop_125 DOUBLE,
    InValW_Prop_150 DOUBLE,
    InValW_Prop_175 DOUBLE,
    InValW_Prop_200 DOUBLE,
    Geo_Prop_100 DOUBLE,
    Geo_Prop_125 DOUBLE,
    Geo_Prop_150 DOUBLE,
    Geo_Prop_175 DOUBLE,
    Geo_Prop_200 DOUBLE,
    LdUn_Prop_100 DOUBLE,
    LdUn_Prop_125 DOUBLE,
    LdUn_Prop_150 DOUBLE,
    LdUn_Prop_175 DOUBLE,
    LdUn_Prop_200 DOUBLE
);

CREATE TABLE CSCompRotary2 (
    ID LONG PRIMARY KEY,
    MotorSize SHORT,
    InValwO_Base_100 DOUBLE,
    InValwO_Base_125 DOUBLE,
    InValwO_Base_150 DOUBLE,
    InValwO_Base_175 DOUBLE,
    InValwO_Base_200 DOUBLE,
    InValW_Base_100 DOUBLE,
    InValW_Base_125 DOUBLE,
    InValW_Base_150 DOUBLE,
    InValW_Base_175 DOUBLE,
    InValW_Base_200 DOUBLE,
    Geo_Base_100 DOUBLE,
    Geo_Base_125 DOUBLE,
    Geo_Base_150 DOUBLE,
    Geo_Base_175 DOUBLE,
    Geo_Base_200 DOUBLE,
    LdUn_Base_100 DOUBLE,
    LdUn_Base_125 DOUBLE,
    LdUn_Base_150 DOUBLE,
    LdUn_Base_175 DOUBLE,
    LdUn_Base_200 DOUBLE,
    InValwO_Prop_100 DOUBLE,
    InValwO_Prop_125 DOUBLE,
    InValwO_Prop_150 DOUBLE,
    InValwO_Prop_175 DOUBLE,
    InValwO_Prop_200 DOUBLE,
    InValW_Prop_100 DOUBLE,
    InValW_Prop_125 DOUBLE,
    InValW_Prop_150 DOUBLE,
    InValW_Prop_175 DOUBLE,
    InValW_Prop_200 DOUBLE,
    Geo_Prop_100 DOUBLE,
    Geo_Prop_125 DOUBLE,
    Geo_Prop_150 DOUBLE,
    Geo_Prop_175 DOUBLE,
    Geo_Prop_200 DOUBLE,
    LdUn_Prop_100 DOUBLE,
    LdUn_Prop_125 DOUBLE,
    LdUn_Prop_150 DOUBLE,
    LdUn_Prop_175 DOUBLE,
    LdUn_Prop_200 DOUBLE
);

CREATE TABLE CSCompCentrifugal (
    ID LONG PRIMARY KEY,
    MotorSize SHORT,
    LdUn_Base_80 DOUBLE,
    LdUn_Base_100 DOUBLE,
    LdUn_Base_125 DOUBLE,
    LdUn_Base_150 DOUBLE,
    LdUn_Prop_80 DOUBLE,
    LdUn_Prop_100 DOUBLE,
    LdUn_Prop_125 DOUBLE,
    LdUn_Prop_150 DOUBLE
);

CREATE TABLE CSCompRecip1 (
    ID LONG PRIMARY KEY,
    MotorSize SHORT,
    LdUn_Base DOUBLE,
    LdUn_Prop DOUBLE
);

CREATE TABLE CSCompRecip2 (
    ID LONG PRIMARY KEY,
    MotorSize SHORT,
    LdUn_Base DOUBLE,
    LdUn_Prop DOUBLE
);

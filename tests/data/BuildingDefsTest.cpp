/*
 * Checks how building definitions are created, read, written and found by name across five tables
 * that share one ID: building, wall, window, door and HVAC. CreateCustomBuildingDef takes a base
 * ID, or -1 for a blank definition, and puts the new rows in both the store and the working
 * database. The Read and Write functions carry a working row to and from an engine record. A write
 * also takes a sheet number, which decides whether the internal loads of a building are stored.
 * The mapping test covers the columns one by one, and the others cover defaults, fixed values and
 * updates.
 */
#include "data/DatabaseFuncs.h"

#include "DataFixture.h"

#include "VornEngineRecords.h"

#include <vector>

namespace {

// Adds to the shared database fixture a check that a definition table and its engine record agree
// column by column.
class BuildingDefsTest : public DataTest {
protected:
    // One mapped column of a definition table and the record field it feeds.
    template <typename Record>
    struct Mapped {
        // The name is joined into the SQL text, so it must be a plain column name of the table
        // under test.
        const char* column;
        // A plain function pointer: the lambdas that fill it may capture nothing, and integer and
        // enum fields are turned into double so that one comparison serves all.
        double (*field)(const Record&);
    };

    // Row 40 gets a different whole number in each mapped column (its place
    // in the list, from 1): the read must put each into its own field, and a
    // write of that record under ID 41 must give the same columns back.
    template <typename Record>
    static void ExpectMapsFieldByField(const QString& table, const std::vector<Mapped<Record>>& map,
                                       void (*read)(qint16, Record&), void (*write)(qint16, const Record&, qint16))
    {
        // The row starts with nothing but its ID and gets its columns one at a time. For WallDef,
        // NorthArea becomes 1, NorthRVal 2 and SouthArea 3, so two swapped fields show up as two
        // wrong numbers.
        Work("INSERT INTO " + table + " (ID) VALUES (40)");
        for (size_t k = 0; k < map.size(); ++k)
            Work("UPDATE " + table + " SET " + map[k].column + " = ? WHERE ID = 40", {double(k + 1)});
        Record record{};
        // The record is checked before it is written back. A read and a write that swapped the
        // same two fields would cancel out, and the round trip alone would not show it.
        read(40, record);
        for (size_t k = 0; k < map.size(); ++k)
            EXPECT_EQ(map[k].field(record), double(k + 1)) << table.toStdString() << "." << map[k].column;
        // Sheet 2 is needed here, because a building written with sheet 1 leaves out the six
        // internal loads that the map also lists. Row 41 does not exist yet, so this also takes
        // the path that adds a row.
        write(41, record, 2);
        for (size_t k = 0; k < map.size(); ++k)
            EXPECT_EQ(Scalar(WorkingConnection,
                             "SELECT " + QString::fromLatin1(map[k].column) + " FROM " + table + " WHERE ID = 41")
                          .toDouble(),
                      double(k + 1))
                << table.toStdString() << "." << map[k].column;
    }
};

// A definition is spread over these five tables under one ID, so the tests that create one look
// for its row in all of them.
const char* const kDefTables[] = {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"};

TEST_F(BuildingDefsTest, BlankCustomDefinition)
{
    Store("INSERT INTO BuildingDef (ID, Name) VALUES (18, 'a')");
    Store("INSERT INTO BuildingDef (ID, Name) VALUES (20, 'b')");
    // The new ID is one above the highest in the store's BuildingDef: 18 and 20 give 21, and the
    // gap at 19 is not filled.
    const qint16 id = CreateCustomBuildingDef(-1);
    EXPECT_EQ(id, 21);
    for (const char* table : kDefTables) {
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID=21").arg(table);
        // The row count comes first, since the comparison below would also hold for two empty
        // results.
        EXPECT_EQ(Rows(StoreConnection, sql).size(), 1) << table;
        EXPECT_EQ(Rows(WorkingConnection, sql), Rows(StoreConnection, sql)) << table;
    }
    // A blank definition has a single blank as its name and type 18, the custom type. The expected
    // list stands in parentheses because the macro would otherwise split it at its commas.
    EXPECT_EQ(Rows(WorkingConnection, "SELECT Name, BldgType, SquareFt FROM BuildingDef WHERE ID=21"),
              (QList<QVariantList>{{" ", 18, 0.0}}));
    // A blank definition is not all zeros: efficiency and capacity for cooling and heating start
    // at fixed values, while the fan power is 0.
    EXPECT_EQ(
        Rows(WorkingConnection, "SELECT HVACType, HVACEff, HVACCap, HeatEff, HeatCap, FanHP FROM HVACDef WHERE ID=21"),
        (QList<QVariantList>{{0, 2.9, 57.0, 80.0, 1116000.0, 0.0}}));
    EXPECT_EQ(Rows(WorkingConnection, "SELECT NorthArea, Height FROM WallDef WHERE ID=21"),
              (QList<QVariantList>{{0.0, 0.0}}));
}

TEST_F(BuildingDefsTest, AnEmptyStoreTableGivesIdOne)
{
    for (const char* table : kDefTables)
        Store(QStringLiteral("DELETE FROM %1").arg(table));
    // With no highest ID to count from, numbering starts at 1. It does not jump to 18, the first
    // custom ID when the library buildings are present.
    EXPECT_EQ(CreateCustomBuildingDef(-1), 1);
    for (const char* table : kDefTables)
        EXPECT_EQ(Rows(StoreConnection, QStringLiteral("SELECT ID FROM %1").arg(table)), (QList<QVariantList>{{1}}))
            << table;
}

// Each engine field comes from, and goes back to, the column of its own name.
#define FIELD(Record, column, member)                                                                                  \
    Mapped<Record>                                                                                                     \
    {                                                                                                                  \
        column, [](const Record& r) { return static_cast<double>(r.member); }                                          \
    }

TEST_F(BuildingDefsTest, MapsFieldByField)
{
    // The order of a list sets the test values and nothing else; a new column can be added
    // anywhere in it. A column missing from the list is not checked at all.
    ExpectMapsFieldByField<BLDG_MODEL>(
        "BuildingDef",
        {FIELD(BLDG_MODEL, "BldgType", iBldgType), FIELD(BLDG_MODEL, "SquareFt", dSqFt),
         FIELD(BLDG_MODEL, "RoofArea", dRoofArea), FIELD(BLDG_MODEL, "RoofRVal", dRoofRVal),
         FIELD(BLDG_MODEL, "RoofWeight", iRoofWeight), FIELD(BLDG_MODEL, "RoofAbsorption", dRoofAbsorb),
         FIELD(BLDG_MODEL, "SuspendedCeil", iSuspendCeil), FIELD(BLDG_MODEL, "FloorArea", dFloorArea),
         FIELD(BLDG_MODEL, "FloorRVal", dFloorRVal), FIELD(BLDG_MODEL, "ActivityType", iActivityType),
         FIELD(BLDG_MODEL, "NumOccupants", dNumPeople), FIELD(BLDG_MODEL, "LightLoadOcc", dLightLoadOcc),
         FIELD(BLDG_MODEL, "PlugLoadOcc", dPlugLoadOcc), FIELD(BLDG_MODEL, "LightLoadUnocc", dLightLoadUnocc),
         FIELD(BLDG_MODEL, "PlugLoadUnocc", dPlugLoadUnocc)},
        ReadBuildingDef, WriteBuildingDef);
    // The four walls carry the same pair of fields, the easiest place for a swap; North gets 1 and
    // 2, South 3 and 4, East 5 and 6, West 7 and 8.
    ExpectMapsFieldByField<WALL_MODEL>("WallDef",
                                       {FIELD(WALL_MODEL, "NorthArea", dNArea), FIELD(WALL_MODEL, "NorthRVal", dNRVal),
                                        FIELD(WALL_MODEL, "SouthArea", dSArea), FIELD(WALL_MODEL, "SouthRVal", dSRVal),
                                        FIELD(WALL_MODEL, "EastArea", dEArea), FIELD(WALL_MODEL, "EastRVal", dERVal),
                                        FIELD(WALL_MODEL, "WestArea", dWArea), FIELD(WALL_MODEL, "WestRVal", dWRVal),
                                        FIELD(WALL_MODEL, "Height", dHeight)},
                                       ReadWallDef, WriteWallDef);
    ExpectMapsFieldByField<WINDOW_MODEL>(
        "WindowDef",
        {FIELD(WINDOW_MODEL, "NorthArea", dNArea), FIELD(WINDOW_MODEL, "NorthUVal", dNUVal),
         FIELD(WINDOW_MODEL, "NorthSC", dNSC), FIELD(WINDOW_MODEL, "SouthArea", dSArea),
         FIELD(WINDOW_MODEL, "SouthUVal", dSUVal), FIELD(WINDOW_MODEL, "SouthSC", dSSC),
         FIELD(WINDOW_MODEL, "EastArea", dEArea), FIELD(WINDOW_MODEL, "EastUVal", dEUVal),
         FIELD(WINDOW_MODEL, "EastSC", dESC), FIELD(WINDOW_MODEL, "WestArea", dWArea),
         FIELD(WINDOW_MODEL, "WestUVal", dWUVal), FIELD(WINDOW_MODEL, "WestSC", dWSC),
         FIELD(WINDOW_MODEL, "SkylightArea", dSkylightArea), FIELD(WINDOW_MODEL, "SkylightType", iSkylightType)},
        ReadWindowDef, WriteWindowDef);
    ExpectMapsFieldByField<DOOR_MODEL>("DoorDef",
                                       {FIELD(DOOR_MODEL, "NorthArea", dNArea), FIELD(DOOR_MODEL, "NorthRVal", dNRVal),
                                        FIELD(DOOR_MODEL, "SouthArea", dSArea), FIELD(DOOR_MODEL, "SouthRVal", dSRVal),
                                        FIELD(DOOR_MODEL, "EastArea", dEArea), FIELD(DOOR_MODEL, "EastRVal", dERVal),
                                        FIELD(DOOR_MODEL, "WestArea", dWArea), FIELD(DOOR_MODEL, "WestRVal", dWRVal)},
                                       ReadDoorDef, WriteDoorDef);
    // Type codes travel as plain numbers: HeatType is the fourteenth column, so 14 must pass
    // through iHeatType and come back as 14.
    ExpectMapsFieldByField<BLDG_HVAC_MODEL>(
        "HVACDef",
        {FIELD(BLDG_HVAC_MODEL, "HVACType", iHVACType), FIELD(BLDG_HVAC_MODEL, "HVACEff", dHVACEff),
         FIELD(BLDG_HVAC_MODEL, "HVACCap", dHVACCap), FIELD(BLDG_HVAC_MODEL, "EconType", iEconType),
         FIELD(BLDG_HVAC_MODEL, "EconLowLimit", dEconLowLimit), FIELD(BLDG_HVAC_MODEL, "EconLockout", dEconLockout),
         FIELD(BLDG_HVAC_MODEL, "FanControl", iFanControl), FIELD(BLDG_HVAC_MODEL, "FanHP", dFanHP),
         FIELD(BLDG_HVAC_MODEL, "FanEff", dFanEff), FIELD(BLDG_HVAC_MODEL, "CoolSetOcc", dOccCoolSetpt),
         FIELD(BLDG_HVAC_MODEL, "CoolSetUnocc", dUnoccCoolSetpt), FIELD(BLDG_HVAC_MODEL, "VentilationOcc", dOccVent),
         FIELD(BLDG_HVAC_MODEL, "VentilationUnocc", dUnoccVent), FIELD(BLDG_HVAC_MODEL, "HeatType", iHeatType),
         FIELD(BLDG_HVAC_MODEL, "HeatEff", dHeatEff), FIELD(BLDG_HVAC_MODEL, "HeatCap", dHeatCap),
         FIELD(BLDG_HVAC_MODEL, "HeatSetOcc", dOccHeatSetpt), FIELD(BLDG_HVAC_MODEL, "HeatSetUnocc", dUnoccHeatSetpt)},
        ReadHVACDef, WriteHVACDef);
}

#undef FIELD

TEST_F(BuildingDefsTest, CopyOfALibraryBuilding)
{
    // The base is library building 5. The copy gets the next free ID of the store, not one derived
    // from the base.
    const qint16 id = CreateCustomBuildingDef(5);
    EXPECT_EQ(id, 18);
    // Leaves out the columns at the given places, so that two whole rows can be compared apart
    // from those meant to differ. The places follow the column order of SELECT *, so a column
    // added in front would shift them.
    auto without = [](QVariantList row, std::initializer_list<int> drop) {
        QVariantList out;
        for (int i = 0; i < row.size(); ++i)
            if (std::find(drop.begin(), drop.end(), i) == drop.end())
                out << row[i];
        return out;
    };
    // BuildingDef: all but ID (0), Name (1) and BldgType (2) as in row 5.
    EXPECT_EQ(without(Rows(WorkingConnection, "SELECT * FROM BuildingDef WHERE ID=18").value(0), {0, 1, 2}),
              without(Rows(WorkingConnection, "SELECT * FROM BuildingDef WHERE ID=5").value(0), {0, 1, 2}));
    // HVACDef is not in this loop because its plant values are replaced in a copy; it is checked
    // on its own below.
    for (const char* table : {"WallDef", "WindowDef", "DoorDef"})
        EXPECT_EQ(
            without(Rows(WorkingConnection, QStringLiteral("SELECT * FROM %1 WHERE ID=18").arg(table)).value(0), {0}),
            without(Rows(WorkingConnection, QStringLiteral("SELECT * FROM %1 WHERE ID=5").arg(table)).value(0), {0}))
            << table;
    // The copy takes over neither the name nor the type of its base: it is blank and custom until
    // it is edited.
    EXPECT_EQ(Rows(WorkingConnection, "SELECT Name, BldgType FROM BuildingDef WHERE ID=18"),
              (QList<QVariantList>{{" ", 18}}));
    // The four plant values are the fixed ones, not the base's.
    EXPECT_EQ(Rows(WorkingConnection, "SELECT HVACEff, HVACCap, HeatEff, HeatCap FROM HVACDef WHERE ID=18"),
              (QList<QVariantList>{{2.9, 57.0, 80.0, 1116000.0}}));
    // Fan power stands for the rest of the HVAC row, which does come from the base.
    EXPECT_EQ(Scalar(WorkingConnection, "SELECT FanHP FROM HVACDef WHERE ID=18"),
              Scalar(WorkingConnection, "SELECT FanHP FROM HVACDef WHERE ID=5"));
}

TEST_F(BuildingDefsTest, FindByListName)
{
    Work("INSERT INTO BuildingDef (ID, Name, BldgType) VALUES (18, 'Joe''s Shop', 18)");
    // The ending " (Custom)" belongs to the name as listed and not to the stored one, so it is
    // taken off before the search. The spelling must be exact: with a small c it stays part of the
    // name, and nothing is found.
    EXPECT_EQ(GetBuildingDefIDByName("Joe's Shop (Custom)"), 18);
    EXPECT_EQ(GetBuildingDefIDByName("Joe's Shop"), 18);
    EXPECT_EQ(GetBuildingDefIDByName("Joe's Shop (custom)"), -1);
    EXPECT_EQ(GetBuildingDefIDByName("Grocery"), 5);
    EXPECT_EQ(GetBuildingDefIDByName("Nowhere"), -1);
}

TEST_F(BuildingDefsTest, ReadsWithoutARowGiveTheDefaults)
{
    // The records are given other values before the reads, so a read that left a field alone when
    // its row is missing would be noticed.
    BLDG_MODEL b{};
    b.dSqFt = 5;
    b.iWeatherCode = FRESNO;
    ReadBuildingDef(99, b);
    EXPECT_EQ(b.iBldgType, ASSEMBLY);
    EXPECT_EQ(b.dSqFt, 0);
    // The weather code set above is gone after the read. A caller that needs one must set it after
    // ReadBuildingDef, not before.
    EXPECT_EQ(b.iWeatherCode, 0);
    BLDG_HVAC_MODEL h{};
    h.dFanHP = 3;
    ReadHVACDef(99, h);
    // The type fields get definite values too, so a caller can use the record without first asking
    // whether the row exists.
    EXPECT_EQ(h.iHVACType, CENTRIFUGAL);
    EXPECT_EQ(h.iEconType, INTEGRATED);
    EXPECT_EQ(h.iHeatType, ELEC_RESIST_NO_FANS);
    EXPECT_EQ(h.iFanControl, CONSTANT);
    EXPECT_EQ(h.dFanHP, 0);
    WALL_MODEL w{1, 1, 1, 1, 1, 1, 1, 1, 1};
    ReadWallDef(99, w);
    EXPECT_EQ(w.dHeight, 0);
    WINDOW_MODEL win{};
    win.dNArea = 4;
    ReadWindowDef(99, win);
    EXPECT_EQ(win.dNArea, 0);
    DOOR_MODEL d{2, 2, 2, 2, 2, 2, 2, 2};
    ReadDoorDef(99, d);
    EXPECT_EQ(d.dWRVal, 0);

    // A library building reads its columns.
    ReadBuildingDef(1, b);
    EXPECT_EQ(b.iBldgType, 1);
    EXPECT_EQ(b.dSqFt, 10000);
    EXPECT_EQ(b.dLightLoadOcc, 13000);
    // The weather code is 0 even when the row is found: the read does not fill it from the table.
    EXPECT_EQ(b.iWeatherCode, 0);
}

TEST_F(BuildingDefsTest, WritesAddOrUpdateInTheWorkingDatabase)
{
    BLDG_MODEL b{};
    b.iBldgType = CUSTOM;
    b.dSqFt = 12000;
    b.iActivityType = MODERATE_OFFICE;
    b.dNumPeople = 60;
    b.dLightLoadOcc = 15000;
    // ID 30 is new, so the write adds the row, and sheet 2 stores the internal loads with it. The
    // store must stay untouched, as the count below checks.
    WriteBuildingDef(30, b, 2);
    EXPECT_EQ(Rows(WorkingConnection,
                   "SELECT BldgType, SquareFt, ActivityType, NumOccupants, LightLoadOcc FROM BuildingDef WHERE ID=30"),
              (QList<QVariantList>{{18, 12000.0, 6, 60.0, 15000.0}}));
    EXPECT_EQ(Count(StoreConnection, "BuildingDef", "ID=30"), 0);

    // Sheet 1 leaves the six internal loads as they were.
    b.dSqFt = 9000;
    b.iActivityType = SEATED_THEATRE;
    b.dNumPeople = 1;
    b.dLightLoadOcc = 1;
    b.dPlugLoadUnocc = 1;
    WriteBuildingDef(30, b, 1);
    EXPECT_EQ(
        Rows(WorkingConnection,
             "SELECT SquareFt, ActivityType, NumOccupants, LightLoadOcc, PlugLoadUnocc FROM BuildingDef WHERE ID=30"),
        (QList<QVariantList>{{9000.0, 6, 60.0, 15000.0, 0.0}}));

    BLDG_HVAC_MODEL h{};
    h.iHVACType = RECIPROCATING;
    h.dHVACEff = 4.2;
    h.iHeatType = HEATPUMP;
    h.dUnoccHeatSetpt = 55;
    WriteHVACDef(30, h, 2);
    // A fresh record takes the read, so the values compared below can come from the database
    // alone.
    BLDG_HVAC_MODEL back{};
    ReadHVACDef(30, back);
    EXPECT_EQ(back.iHVACType, RECIPROCATING);
    // The comparison is exact, so the efficiency must pass through the database as a double
    // without rounding.
    EXPECT_EQ(back.dHVACEff, 4.2);
    EXPECT_EQ(back.iHeatType, HEATPUMP);
    EXPECT_EQ(back.dUnoccHeatSetpt, 55);

    // The values follow the field order of the record: area, U-value and SC for the four sides,
    // then the skylight. West SC is the twelfth and so must read back as 12.
    WINDOW_MODEL win{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, STRANSLUCENT};
    // Windows and walls are written here with sheet 1, while the mapping test uses sheet 2: both
    // sheets store them in full.
    WriteWindowDef(30, win, 1);
    WINDOW_MODEL winBack{};
    ReadWindowDef(30, winBack);
    EXPECT_EQ(winBack.dWSC, 12);
    EXPECT_EQ(winBack.iSkylightType, STRANSLUCENT);
    WALL_MODEL wall{1, 2, 3, 4, 5, 6, 7, 8, 9};
    WriteWallDef(30, wall, 1);
    DOOR_MODEL door{1, 2, 3, 4, 5, 6, 7, 8};
    WriteDoorDef(30, door, 2);
    WALL_MODEL wallBack{};
    DOOR_MODEL doorBack{};
    ReadWallDef(30, wallBack);
    ReadDoorDef(30, doorBack);
    // Height is the ninth and last wall field, and the west R-value the eighth and last of the
    // door. Checking the last field catches a record whose fields have shifted.
    EXPECT_EQ(wallBack.dHeight, 9);
    EXPECT_EQ(doorBack.dWRVal, 8);
}

} // namespace

// Storage of the lighting line items: records to rows and back.
#include "measures/lighting/LightingLineItems.h"
#include "measures/lighting/LightingSave.h"

#include "LightingFixture.h"

namespace {

// The shared helpers read the tables with plain SQL, so the tests check what a save stored without
// relying on the load functions that they also test.
class LineItemsTest : public LightingTest {
protected:
    // The table name is joined into the statement because SQL can bind values but not identifiers;
    // only the measure ID goes in as a parameter.
    static int Rows(const QString& table, qint16 measureID)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ID=?"), {measureID})
            .toInt();
    }
    // Reads one field of one line item's row. Without such a row the result is an invalid
    // QVariant, which also turns into 0 or an empty text. A check for 0 therefore proves something
    // only where another check shows that the row exists; isValid() is what tells a missing row
    // apart.
    static QVariant Column(const QString& table, const QString& column, qint16 lineItem, qint16 measureID = kRetrofit)
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                         + QStringLiteral(" WHERE ID=? AND LineItem=?"),
                     {measureID, lineItem});
    }
    // Line items 1 to count in use with both sides described.
    static LightingLineItems ThreeItems(int count = 3)
    {
        // The numbers differ by item and side so that a value landing in the wrong row or column
        // shows up. Item 3 has 10 * 3 + 1 = 31 existing fixtures, and item 2 has 4000 + 2 = 4002
        // hours on both sides.
        LightingLineItems items;
        for (qint16 n = 1; n <= count; ++n) {
            LightingLineItem& item = items[n];
            item.MeasureType = 0;
            item.AreaDescription = QStringLiteral("Aisle %1").arg(n);
            for (qint16 s : {kExistingSide, kProposedSide}) {
                // The sum is computed as int, so the cast back to qint16 makes the narrowing
                // explicit. The values stay far below the qint16 limit for the small counts used
                // here.
                item.NumFixtures[s] = static_cast<qint16>(10 * n + s);
                item.LampTypeID[s] = s == kExistingSide ? 1 : 2;
                item.LampLengthID[s] = 20;
                item.BallastTypeID[s] = s == kExistingSide ? 30 : 31;
                item.LampsPerFixID[s] = 42;
                item.WattsPerLampID[s] = s == kExistingSide ? 52 : 50;
                item.WattsPerFix[s] = s == kExistingSide ? 94 : 59;
            }
            item.OpHours[kExistingSide] = 4000 + n;
            item.OpHours[kProposedSide] = 4000 + n;
        }
        return items;
    }
};

TEST_F(LineItemsTest, AMeasureWithoutRowsLoadsAsTwentyItemsNotInUse)
{
    LightingLineItems items;
    // Values are put in before the load on purpose: the load has to reset all the items, not just
    // fill in those that have a row. Leftovers from another measure would otherwise show up in
    // this one.
    items[5].MeasureType = 1;
    items[5].NumFixtures[2] = 9;
    LoadRetrofitLineItems(kRetrofit, items);
    for (qint16 n = 1; n <= kLightingLineItems; ++n) {
        EXPECT_FALSE(RetrofitLineItemInUse(items[n])) << n;
        EXPECT_TRUE(items[n].AreaDescription.isEmpty());
        EXPECT_EQ(items[n].NumFixtures[2], 0);
        EXPECT_EQ(items[n].WattsPerFix[1], 0.0);
    }
    LightingCustomFixtures fixtures;
    // The same check for the custom fixtures: a text left in the array must be gone after loading
    // a measure that has no custom rows.
    fixtures[3].LampType = QStringLiteral("x");
    LoadRetrofitCustomFixtures(kRetrofit, kProposedSide, fixtures);
    EXPECT_TRUE(fixtures[3].LampType.isEmpty());
}

TEST_F(LineItemsTest, MeasureSheetSaveStoresTypePlusOneAndTrimmedTextsWithOneBlank)
{
    LightingLineItems items;
    // Type 0 is a real choice and puts the item in use; an item out of use has -1. Items 1 and 3
    // are therefore stored, and item 2, left at its default, gets no row.
    items[1].MeasureType = 0;
    items[1].AreaDescription = QStringLiteral("Loading dock");
    items[3].MeasureType = 2; // "Delamping"
    items[3].AreaDescription = QStringLiteral("  Office  ");
    // A null text is stored as a single blank, by the same rule that turns "  Office  " into
    // "Office ": trim, then add one blank.
    items[3].UsageGroup = QString();
    SaveRetrofitGeneral(kRetrofit, items);

    EXPECT_EQ(Rows(QStringLiteral("LightingDetail"), kRetrofit), 2);
    // In memory the type is a list index counted from 0, while the table holds the index plus one,
    // so 2 is stored as 3.
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("MeasureType"), 3).toInt(), 3);
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("AreaDescription"), 3).toString(),
              QStringLiteral("Office "));
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("UsageGroup"), 3).toString(),
              QStringLiteral(" "));
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesP"), 3).toInt(), 0);
    // An invalid result means that there is no row at all for item 2, which a comparison with 0
    // could not show.
    EXPECT_FALSE(Column(QStringLiteral("LightingDetail"), QStringLiteral("MeasureType"), 2).isValid());

    // A text of blanks or null loads as empty; the equipment columns of an
    // existing row survive the next measure-sheet save.
    Exec(
        QStringLiteral("UPDATE LightingDetail SET UsageGroup = NULL, NumFixturesE = 12 WHERE ID = 7 AND LineItem = 1"));
    LightingLineItems loaded;
    LoadRetrofitLineItems(kRetrofit, loaded);
    // The measure sheet's reader undoes the plus one, so the stored 3 comes back as 2. Loading and
    // saving again must not shift the type.
    EXPECT_EQ(loaded[3].MeasureType, 2);
    EXPECT_EQ(loaded[3].AreaDescription, QStringLiteral("Office"));
    EXPECT_EQ(loaded[1].UsageGroup, QString());
    EXPECT_FALSE(RetrofitLineItemInUse(loaded[2]));
    // The row of item 1 already exists, so this save has to leave its equipment columns alone.
    // Deleting and adding the row with the sheet's own columns would lose the 12.
    SaveRetrofitGeneral(kRetrofit, loaded);
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesE"), 1).toInt(), 12);

    // The equipment sheets keep the stored type outside 2001.
    LoadRetrofitLineItems(kRetrofit, loaded, RetrofitReader::EquipmentSheet);
    // The same row gives 2 to the measure sheet's reader and 3 to this one. Items loaded for an
    // equipment sheet must not go to SaveRetrofitGeneral, which would add one again.
    EXPECT_EQ(loaded[3].MeasureType, 3);
}

TEST_F(LineItemsTest, ExistingSideSaveWritesItsColumnsTwentyCustomRowsAndTheProposedHours)
{
    LightingLineItems items = ThreeItems();
    SaveRetrofitGeneral(kRetrofit, items);
    // Two marks on the proposed side: 77 must survive the save of the existing side, while the
    // hours of 1 must be overwritten by it.
    Exec(QStringLiteral("UPDATE LightingDetail SET NumFixturesP = 77, OpHoursP = 1 WHERE ID = 7"));
    LightingCustomFixtures fixtures;
    fixtures[2].LampType = QStringLiteral("  Odd lamp ");
    fixtures[2].LampsPerFix = 3;
    fixtures[2].WattsPerLamp = 27.5;
    // The custom lamp type is an ordinary ID in the detail row, 999 as checked below. The
    // description of the lamp itself goes into the separate custom table.
    items[2].LampTypeID[kExistingSide] = kCustomLampTypeID;
    SaveRetrofitSide(kRetrofit, kExistingSide, items, fixtures);

    EXPECT_EQ(Rows(QStringLiteral("LightingDetail"), kRetrofit), 3);
    // The custom table gets a row for each of the twenty line items, although only three are in
    // use and only one has a custom text.
    EXPECT_EQ(Rows(QStringLiteral("LightingDetailCustom"), kRetrofit), 20);
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesE"), 3).toInt(), 31);
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("LampTypeIDE"), 2).toInt(), 999);
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("OpHoursE"), 2).toDouble(), 4002.0);
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesP"), 2).toInt(), 77);
    // The proposed hours follow the existing ones at once.
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("OpHoursP"), 2).toDouble(), 4002.0);
    // Custom texts exactly as typed; the other side's columns not written.
    EXPECT_EQ(Column(QStringLiteral("LightingDetailCustom"), QStringLiteral("LampTypeE"), 2).toString(),
              QStringLiteral("  Odd lamp "));
    EXPECT_EQ(Column(QStringLiteral("LightingDetailCustom"), QStringLiteral("LampTypeE"), 20).toString(), QString());
    // The row exists, as the LampTypeE check on it shows, so a null here means that the column was
    // left unwritten, not that the row is missing.
    EXPECT_TRUE(Column(QStringLiteral("LightingDetailCustom"), QStringLiteral("LampTypeP"), 2).isNull());

    LightingCustomFixtures loaded;
    LoadRetrofitCustomFixtures(kRetrofit, kExistingSide, loaded);
    EXPECT_EQ(loaded[2].LampType, QStringLiteral("  Odd lamp "));
    EXPECT_EQ(loaded[2].LampsPerFix, 3);
    EXPECT_EQ(loaded[2].WattsPerLamp, 27.5);
    // The array still holds the existing side's lamp, so this load also shows that a side without
    // custom data clears what was there before.
    LoadRetrofitCustomFixtures(kRetrofit, kProposedSide, loaded);
    EXPECT_EQ(loaded[2].LampType, QString());
    EXPECT_EQ(loaded[2].WattsPerLamp, 0.0);
}

TEST_F(LineItemsTest, ProposedSideSaveWritesThePColumnsAndTheExistingHours)
{
    LightingLineItems items = ThreeItems();
    SaveRetrofitGeneral(kRetrofit, items);
    // The empty braces pass a set of blank custom fixtures; this test is only about the detail
    // columns.
    SaveRetrofitSide(kRetrofit, kExistingSide, items, {});
    // Makes the stored proposed hours differ from the existing ones (12 against 4001 to 4003), so
    // that the next load shows which column it reads.
    Exec(QStringLiteral("UPDATE LightingDetail SET OpHoursP = 12 WHERE ID = 7"));

    LightingLineItems loaded;
    LoadRetrofitLineItems(kRetrofit, loaded, RetrofitReader::EquipmentSheet);
    EXPECT_EQ(loaded[1].OpHours[kProposedSide], 4001.0); // both sides read the existing hours
    loaded[1].NumFixtures[kProposedSide] = 5;
    loaded[1].NumFixtures[kExistingSide] = 999; // not this side's: not written
    SaveRetrofitSide(kRetrofit, kProposedSide, loaded, {});
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesP"), 1).toInt(), 5);
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesE"), 1).toInt(), 11);
    // The 12 set above is gone: saving the proposed side stored the hours that the load had taken
    // from the existing side, 4003 for item 3.
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("OpHoursP"), 3).toDouble(), 4003.0);

    LoadRetrofitLineItems(kRetrofit, loaded); // the measure sheet reads OpHoursP itself
    EXPECT_EQ(loaded[3].OpHours[kProposedSide], 4003.0);
}

TEST_F(LineItemsTest, AnItemTakenOutOfUseLosesItsDetailRowAndKeepsItsCustomRow)
{
    LightingLineItems items = ThreeItems();
    SaveRetrofitGeneral(kRetrofit, items);
    LightingCustomFixtures fixtures;
    fixtures[2].LampType = QStringLiteral("Old lamp");
    SaveRetrofitSide(kRetrofit, kExistingSide, items, fixtures);

    // Type -1 takes the item out of use, and the next measure-sheet save then deletes its detail
    // row. The custom row stays, so its lamp text is still stored.
    items[2].MeasureType = -1;
    SaveRetrofitGeneral(kRetrofit, items);
    EXPECT_FALSE(Column(QStringLiteral("LightingDetail"), QStringLiteral("LineItem"), 2).isValid());
    EXPECT_EQ(Column(QStringLiteral("LightingDetailCustom"), QStringLiteral("LampTypeE"), 2).toString(),
              QStringLiteral("Old lamp"));

    // An equipment sheet holding an item whose row is missing adds it with
    // a blank type and texts.
    Exec(QStringLiteral("DELETE FROM LightingDetail WHERE ID = 7 AND LineItem = 3"));
    // Item 3 is still in use in memory although its row was just deleted, so the save must add the
    // row and not merely update it.
    SaveRetrofitSide(kRetrofit, kExistingSide, items, fixtures);
    // The new row gets type 0, not the 1 that SaveRetrofitGeneral would store for the in-memory
    // type 0. This save does not know the measure sheet's fields and leaves them blank.
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("MeasureType"), 3).toInt(), 0);
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("AreaDescription"), 3).toString(),
              QStringLiteral(" "));
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesE"), 3).toInt(), 31);
    // Item 3 has a proposed count in memory too, but a save of the existing side does not store
    // it, so the added row holds 0.
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesP"), 3).toInt(), 0);
}

TEST_F(LineItemsTest, ASaveThatFailsPartWayChangesNothing)
{
    LightingLineItems items = ThreeItems();
    SaveRetrofitGeneral(kRetrofit, items);
    // This first save creates the custom rows. The trigger below acts on updates only, so without
    // existing rows the second save would not run into it.
    SaveRetrofitSide(kRetrofit, kExistingSide, items, {});
    // The custom table refuses every write from line item 2 on.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON LightingDetailCustom WHEN NEW.LineItem >= 2 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    items[1].NumFixtures[kExistingSide] = 500;
    // Line item 1 passes the trigger and item 2 is refused, so the save fails when part of its
    // work is done. The error reaches the caller as an exception.
    EXPECT_THROW(SaveRetrofitSide(kRetrofit, kExistingSide, items, {}), ado::DbError);
    // The count is still the 11 of the first save, not 500: the detail change is taken back
    // together with the custom rows.
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesE"), 1).toInt(), 11);
    Exec(QStringLiteral("DROP TRIGGER refuse"));
    // A value other than the refused 500 shows that this later save wrote it, and that the failed
    // one left the connection fit for further saves.
    items[1].NumFixtures[kExistingSide] = 600;
    SaveRetrofitSide(kRetrofit, kExistingSide, items, {});
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesE"), 1).toInt(), 600);
}

TEST_F(LineItemsTest, EquipmentIsCompleteOnlyWithBothSidesOfEveryStoredItem)
{
    LightingLineItems items = ThreeItems();
    SaveRetrofitGeneral(kRetrofit, items);
    // The measure sheet alone gives the items a row but no equipment, so neither side is complete
    // yet.
    EXPECT_FALSE(RetrofitEquipmentComplete(kRetrofit));
    SaveRetrofitSide(kRetrofit, kExistingSide, items, {});
    EXPECT_FALSE(RetrofitEquipmentComplete(kRetrofit)); // no proposed side yet
    SaveRetrofitSide(kRetrofit, kProposedSide, items, {});
    EXPECT_TRUE(RetrofitEquipmentComplete(kRetrofit));
    items[2].LampTypeID[kProposedSide] = kCustomLampTypeID; // a custom fixture counts as chosen
    SaveRetrofitSide(kRetrofit, kProposedSide, items, {});
    EXPECT_TRUE(RetrofitEquipmentComplete(kRetrofit));
    // One side of one item with no fixtures is enough to make the whole measure incomplete, even
    // though its lamp type is still chosen.
    items[3].NumFixtures[kProposedSide] = 0;
    SaveRetrofitSide(kRetrofit, kProposedSide, items, {});
    EXPECT_FALSE(RetrofitEquipmentComplete(kRetrofit));
}

TEST_F(LineItemsTest, TheEquipmentSheetStaysMissingUntilBothSidesOfEveryItemAreSaved)
{
    FakePage sheet(QStringLiteral("frmLighting2"));
    const auto missing = [] {
        return Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 7")).toString();
    };
    LightingLineItems items = ThreeItems();
    SaveRetrofitGeneral(kRetrofit, items);
    EXPECT_TRUE(SaveEquipmentSheet(&sheet, kRetrofit, kExistingSide, items, {}));
    // The list is a text of page names, each followed by a comma. The frmLighting1 entry stays
    // throughout this test, because these saves change only the equipment sheet's own entry.
    EXPECT_EQ(missing(), QStringLiteral("frmLighting1,frmLighting2,")); // no proposed side yet
    EXPECT_TRUE(SaveEquipmentSheet(&sheet, kRetrofit, kProposedSide, items, {}));
    EXPECT_EQ(missing(), QStringLiteral("frmLighting1,"));
    // Incomplete equipment is no reason to refuse a save: the call still returns true and stores
    // the 0, but the sheet's name goes back into the list.
    items[2].NumFixtures[kExistingSide] = 0;
    EXPECT_TRUE(SaveEquipmentSheet(&sheet, kRetrofit, kExistingSide, items, {}));
    EXPECT_EQ(missing(), QStringLiteral("frmLighting1,frmLighting2,"));

    // A save the database refuses says so and writes nothing.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON LightingDetailCustom "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    items[1].NumFixtures[kExistingSide] = 300;
    // The answer must be queued before the save, because the message box opens inside that call.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    EXPECT_FALSE(SaveEquipmentSheet(&sheet, kRetrofit, kExistingSide, items, {}));
    EXPECT_EQ(DialogScript::Instance().LastPrompt().toStdString(),
              "The line items of this measure could not be saved:\ndisk full");
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().constLast().icon().toStdString(),
              MsgBoxIconText(vbCritical).toStdString());
    // The detail row keeps 11, not 300, although the trigger refuses only the custom table: both
    // tables are saved together or not at all.
    EXPECT_EQ(Column(QStringLiteral("LightingDetail"), QStringLiteral("NumFixturesE"), 1).toInt(), 11);
}

TEST_F(LineItemsTest, ControlsRowsKeepTheirTypeTrimmedCustomTextsAndTheHoursRule)
{
    LightingLineItems items;
    items[1].ControlType = 2; // "Occupancy Sensor"
    items[1].UsageGroup = QStringLiteral("Stores");
    items[2].ControlType = 0; // "EMS"
    SaveControlGeneral(kControls, items);
    // Control types follow the same plus-one rule as measure types: index 2 is stored as 3.
    EXPECT_EQ(Column(QStringLiteral("LightingControlDetail"), QStringLiteral("ControlType"), 1, kControls).toInt(), 3);

    // Both items get the same hours and space type, so the difference in what is stored comes from
    // their control type alone.
    for (qint16 n : {qint16(1), qint16(2)}) {
        items[n].OpHours[kExistingSide] = 4000;
        items[n].OpHoursP = 3000;
        items[n].SpaceTypeID = 1; // usage 0.6
    }
    LightingCustomFixtures fixtures;
    fixtures[1].LampType = QStringLiteral("  Odd lamp ");
    SaveControlEquipment(kControls, items, fixtures);
    // For the occupancy sensor the proposed hours are worked out from the space's usage, 4000 *
    // 0.6 = 2400, and the 3000 entered above is not used.
    EXPECT_EQ(Column(QStringLiteral("LightingControlDetail"), QStringLiteral("OpHoursP"), 1, kControls).toDouble(),
              2400.0);
    EXPECT_EQ(Column(QStringLiteral("LightingControlDetail"), QStringLiteral("SpaceTypeID"), 1, kControls).toInt(), 1);
    // Control type 0 keeps the proposed hours as entered, and its space type is stored as 0 even
    // though 1 was set.
    EXPECT_EQ(Column(QStringLiteral("LightingControlDetail"), QStringLiteral("OpHoursP"), 2, kControls).toDouble(),
              3000.0);
    EXPECT_EQ(Column(QStringLiteral("LightingControlDetail"), QStringLiteral("SpaceTypeID"), 2, kControls).toInt(), 0);
    // As with the retrofit, all twenty custom rows are written. Their texts are stored
    // differently, though: trimmed with one blank added, where the retrofit keeps them exactly as
    // typed.
    EXPECT_EQ(Rows(QStringLiteral("LightingControlDetailCustom"), kControls), 20);
    EXPECT_EQ(
        Column(QStringLiteral("LightingControlDetailCustom"), QStringLiteral("LampType"), 1, kControls).toString(),
        QStringLiteral("Odd lamp "));
    EXPECT_EQ(
        Column(QStringLiteral("LightingControlDetailCustom"), QStringLiteral("BallastType"), 1, kControls).toString(),
        QStringLiteral(" "));

    LightingLineItems loaded;
    LoadControlLineItems(kControls, loaded);
    EXPECT_EQ(loaded[1].ControlType, 2);
    EXPECT_EQ(loaded[1].UsageGroup, QStringLiteral("Stores"));
    EXPECT_FALSE(ControlLineItemInUse(loaded[3]));
    LightingCustomFixtures loadedFixtures;
    LoadControlCustomFixtures(kControls, loadedFixtures);
    // The load of custom texts does not trim, so the blank added by the save comes back with the
    // text. The usage group above, by contrast, is compared without one.
    EXPECT_EQ(loadedFixtures[1].LampType, QStringLiteral("Odd lamp "));
}

} // namespace

// The lighting retrofit equipment sheet, frmLighting2, driven as a real page
// on both sides, and the whole retrofit wizard from the measure sheet to the
// stored savings.
#include "measures/lighting/frmLighting1.h"
#include "measures/lighting/frmLighting2.h"

#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/frmHelpViewer.h"

#include "LightingFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Shared steps for the sheet tests. Open goes through sheet 1 and its buttons, as a user would, so
// the equipment sheet gets its line items from there; the small accessors look widgets up by name.
class EquipmentSheetTest : public LightingTest {
protected:
    // A line item with both sides: T12 2 x 34 W (82 W) existing, T8 2 x 32 W (59 W) proposed.
    static void StoreItem(int lineItem, int existingFixtures, double hours, int proposedFixtures = 0,
                          double proposedHours = 0)
    {
        // The IDs belong to UseTestCatalogue, where 1, 20, 30, 42, 51 is the 82 W fixture and 2,
        // 20, 31, 42, 50 the 59 W one. The watts are stored beside them, so a change in the
        // catalogue has to be repeated here. Without the last two arguments the proposed side has
        // its fixture type but no fixtures and no hours.
        Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, MeasureType, AreaDescription, UsageGroup, "
                            "NumFixturesE, LampTypeIDE, LampLengthIDE, BallastTypeIDE, LampsPerFixIDE, "
                            "WattsPerLampIDE, WattsPerFixE, OpHoursE, NumFixturesP, LampTypeIDP, LampLengthIDP, "
                            "BallastTypeIDP, LampsPerFixIDP, WattsPerLampIDP, WattsPerFixP, OpHoursP) "
                            "VALUES (?, ?, 1, 'Area ', ' ', ?, 1, 20, 30, 42, 51, 82, ?, ?, 2, 20, 31, 42, 50, 59, ?)"),
             {kRetrofit, lineItem, existingFixtures, hours, proposedFixtures, proposedHours});
    }
    // Sheet 1 on the stack above the start screen and the equipment sheet shown on one side.
    frmLighting2* Open(bool proposed)
    {
        // Sheet 1 has to be displayed before the press, as that gives it the measure whose line
        // items the next sheet shows.
        auto* sheet1 = LoadAs<frmLighting1>(QStringLiteral("frmLighting1"));
        PushForm(m_start);
        sheet1->DoFormDisplay(1, 2, 4, kRetrofit);
        Press(sheet1, proposed ? QStringLiteral("cmdProposed") : QStringLiteral("cmdExisting"));
        // The sheet is created by the button press, so it is looked up afterwards. The result is
        // null if it did not open, which is why callers check it before use.
        return qobject_cast<frmLighting2*>(FindLoadedForm(QStringLiteral("frmLighting2")));
    }
    static QTableWidget* Grid(QWidget* page) { return Find<QTableWidget>(page, QStringLiteral("gridSummary")); }
    // Row 0 is the header, so the first line item is in row 1.
    static QString Cell(QWidget* page, int row, int column) { return Grid(page)->item(row, column)->text(); }
    static QComboBox* List(QWidget* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    static QLineEdit* Box(QWidget* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    // Keeps a list without a selection apart from one whose selected entry has an empty text;
    // currentText alone would look the same for both.
    static QString Shown(QWidget* page, const char* list)
    {
        QComboBox* c = List(page, list);
        return c->currentIndex() < 0 ? QStringLiteral("<none>") : c->currentText();
    }
    static QStringList Column(QWidget* page, int column)
    {
        QStringList texts;
        for (int row = 1; row < Grid(page)->rowCount(); ++row)
            texts << Cell(page, row, column);
        return texts;
    }
};

// The line item numbers 1, 4 and 9 have gaps on purpose: row 2 is line item 4 and row 3 is line
// item 9, so code that mixes up row and line item number fails here.
TEST_F(EquipmentSheetTest, OneRowPerLineItemInUseAndTheSelectionFollowsListButtonsAndGrid)
{
    StoreItem(1, 10, 3000);
    StoreItem(4, 4, 2000);
    StoreItem(9, 2, 1000);
    frmLighting2* page = Open(false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Lighting - Existing Equipment Specification"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 2 of 4"));
    EXPECT_EQ(Column(page, 0), (QStringList{"1", "4", "9"}));
    EXPECT_EQ(Column(page, 1), (QStringList{"10", "4", "2"}));
    EXPECT_EQ(Column(page, 8), (QStringList{"3000", "2000", "1000"}));
    // The detail row stores IDs only; the grid has to turn them into the catalogue's descriptions.
    EXPECT_EQ(Cell(page, 1, 2), QStringLiteral("Fluorescent T12"));
    EXPECT_EQ(Cell(page, 1, 4), QStringLiteral("Magnetic"));
    EXPECT_EQ(Cell(page, 1, 7), QStringLiteral("82"));
    EXPECT_EQ(Grid(page)->item(0, 5)->text(), QStringLiteral("Lamps/\nFixture"));

    // Line item 1 shown with its fixture; Previous off, Next on.
    EXPECT_EQ(page->iCurLineItem, 1);
    EXPECT_EQ(Box(page, "txtNumFix")->text(), QStringLiteral("10"));
    EXPECT_EQ(Shown(page, "cmbLampType"), QStringLiteral("Fluorescent T12"));
    EXPECT_EQ(Shown(page, "cmbWattsPerLamp"), QStringLiteral("34"));
    EXPECT_EQ(Box(page, "lblWattsPerFix")->text(), QStringLiteral("82"));
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdPreviousPage"))->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    EXPECT_FALSE(DataChanged);

    Grid(page)->setCurrentCell(2, 4); // a click on row 2
    EXPECT_EQ(page->iCurLineItem, 4);
    // The click was in column 4, and the selection is moved to column 1 of the same row.
    EXPECT_EQ(Grid(page)->currentColumn(), 1);
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    // Next goes from 4 straight to 9, passing over the unused numbers, and is then disabled
    // because 9 is the last in use.
    Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(page->iCurLineItem, 9);
    EXPECT_EQ(Grid(page)->currentRow(), 3);
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    // Moving between line items fills the edit boxes anew; that must not count as an edit by the
    // user.
    EXPECT_FALSE(DataChanged);

    // An edit of line item 9 changes its row only.
    Box(page, "txtNumFix")->setText(QStringLiteral("7"));
    // The grid follows the text box at once, before anything is saved.
    EXPECT_EQ(Column(page, 1), (QStringList{"10", "4", "7"}));
    EXPECT_TRUE(DataChanged);
}

// Looks at the same two line items from both sides. The proposed side must take its hours from the
// existing side, and a line item may be custom on one side and standard on the other.
TEST_F(EquipmentSheetTest, TheProposedSideShowsTheExistingHoursLocked)
{
    // The proposed hours are stored as 1234 against 3000 existing ones, so the 3000 expected below
    // can only come from the existing side.
    StoreItem(1, 10, 3000, 8, 1234);
    // Line item 2: a custom existing fixture, a standard proposed one.
    StoreItem(2, 3, 500, 3, 500);
    // Lamp type 999 marks the existing fixture as custom; its descriptions are then read from
    // LightingDetailCustom and not from the catalogue.
    Exec(QStringLiteral("UPDATE LightingDetail SET LampTypeIDE=999, WattsPerFixE=75 WHERE LineItem=2"));
    // No T12-to-T8 pair in the measure: the combination rule stays quiet.
    Exec(QStringLiteral("UPDATE LightingDetail SET LampTypeIDE=2 WHERE LineItem=1"));
    Exec(QStringLiteral("INSERT INTO LightingDetailCustom (ID, LineItem, LampTypeE, LampLengthE, BallastTypeE, "
                        "LampsPerFixE, WattsPerLampE) VALUES (?, 2, 'Halogen flood', 'n/a', 'None', 1, 75)"),
         {kRetrofit});
    frmLighting2* page = Open(true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 3 of 4"));
    // Two widgets share the role of the hours box: the editable one is hidden on this side and a
    // read-only one is shown.
    EXPECT_FALSE(Box(page, "txtOpHours")->isVisible());
    QLineEdit* locked = Box(page, "lblOpHoursP");
    EXPECT_TRUE(locked->isVisible());
    EXPECT_TRUE(locked->isReadOnly());
    EXPECT_EQ(locked->toolTip(), QStringLiteral("Proposed Annual Operating Hours must be same as Existing"));
    EXPECT_EQ(locked->text(), QStringLiteral("3000"));
    // 3000 replaces the stored 1234 in the grid as well as in the box.
    EXPECT_EQ(Column(page, 8), (QStringList{"3000", "500"}));
    EXPECT_EQ(Column(page, 2), (QStringList{"Fluorescent T8", "Fluorescent T8"}));
    Press(page, QStringLiteral("cmdNextPage"));
    // Line item 2 is custom on its existing side only, so its proposed side must still read as
    // standard.
    EXPECT_EQ(List(page, "cmbFixType")->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(Shown(page, "cmbBallastType"), QStringLiteral("Electronic"));
    // Showing 3000 in place of the stored 1234 does not count as a change by the user.
    EXPECT_FALSE(DataChanged);
    // Unloaded first, so that the second Open shows a newly loaded sheet for the other side.
    UnloadForm(page);
    ProcessEvents();

    page = Open(false);
    Press(page, QStringLiteral("cmdNextPage"));
    // A custom fixture is shown in text boxes, not in the lists, and the grid repeats its free
    // text and its one lamp per fixture.
    EXPECT_EQ(List(page, "cmbFixType")->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(Box(page, "txtLampType")->text(), QStringLiteral("Halogen flood"));
    EXPECT_EQ(Box(page, "txtWattsPerLamp")->text(), QStringLiteral("75"));
    EXPECT_EQ(Cell(page, 2, 2), QStringLiteral("Halogen flood"));
    EXPECT_EQ(Cell(page, 2, 5), QStringLiteral("1"));
}

// Follows one value through the three ways of ending an edit. Cancel drops it and closes, Save
// stores it and stays open, OK stores it and closes; the stored counts go from 10 to 11 for line
// item 1 and from 4 to 6 for line item 4.
TEST_F(EquipmentSheetTest, OKWritesTheSideCancelWritesNothingSaveStoresAndShowsLineItemOne)
{
    StoreItem(1, 10, 3000);
    StoreItem(4, 4, 2000);
    // Reads the database and not the page, so an edit that reached only the screen is not taken
    // for a stored one.
    const auto stored = [](int lineItem) {
        return Value(QStringLiteral("SELECT NumFixturesE FROM LightingDetail WHERE ID=? AND LineItem=?"),
                     {kRetrofit, lineItem})
            .toInt();
    };
    // A QPointer, because Cancel and OK destroy the sheet; it turns null then, and that is what
    // the test checks.
    QPointer<frmLighting2> page = Open(false);
    Box(page, "txtNumFix")->setText(QStringLiteral("12"));
    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(stored(1), 10);
    auto* sheet1 = qobject_cast<frmLighting1*>(FindLoadedForm(QStringLiteral("frmLighting1")));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_TRUE(sheet1->isVisible());

    // The same sheet 1 is used again, so a cancelled 12 that had slipped into its line items would
    // turn up in what follows.
    Press(sheet1, QStringLiteral("cmdExisting"));
    page = qobject_cast<frmLighting2*>(FindLoadedForm(QStringLiteral("frmLighting2")));
    Press(page, QStringLiteral("cmdNextPage"));
    Box(page, "txtNumFix")->setText(QStringLiteral("6"));
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(stored(4), 6);
    // Save was pressed on line item 4; the sheet then goes back to the first one, which still has
    // its 10 fixtures.
    EXPECT_EQ(page->iCurLineItem, 1);
    EXPECT_EQ(Box(page, "txtNumFix")->text(), QStringLiteral("10"));

    Box(page, "txtNumFix")->setText(QStringLiteral("11"));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(stored(1), 11);
    // Sheet 1 keeps the line items in memory, indexed by line item number, so OK has to update
    // that copy as well as the table.
    EXPECT_EQ(sheet1->LineItems()[1].NumFixtures[kExistingSide], 11);
    EXPECT_TRUE(sheet1->isVisible());
}

TEST_F(EquipmentSheetTest, TheLegendOpensTheFixtureWattsTableIn2003Only)
{
    StoreItem(1, 10, 3000);
    MakePdf(QStringLiteral("Manual2003/B Standard Fixture Watts.pdf"), 40);
    frmLighting2* page = Open(false);
    auto* legend = Find<QPushButton>(page, QStringLiteral("cmdLegend"));
    ASSERT_TRUE(legend->isVisible());
    Press(page, QStringLiteral("cmdLegend"));
    auto* viewer = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->CurrentPage(), 34);
    UnloadForm(viewer);
    UnloadForm(page);
    ProcessEvents();

    // Here the sheet is loaded but not displayed for a measure, since only the presence of the
    // button matters.
    for (qint16 year : {2001, 2002}) {
        UseYear(year);
        auto* sheet = LoadAs<frmLighting2>(QStringLiteral("frmLighting2"));
        // The sheet itself is not shown, so isVisible would be false in any case. isVisibleTo
        // tells whether the button would appear once its sheet did.
        EXPECT_FALSE(Find<QPushButton>(sheet, QStringLiteral("cmdLegend"))->isVisibleTo(sheet)) << year;
        UnloadForm(sheet);
        ProcessEvents();
    }
}

// Enters both sides through the pages alone and lets the last OK calculate, so it covers the
// handover between the sheets that the other tests check one at a time.
TEST_F(EquipmentSheetTest, TheRetrofitWizardFromTheMeasureSheetToTheStoredSavings)
{
    // Fixture types are stored but counts and hours are zero, so the figures at the end can only
    // come from what is typed below.
    StoreItem(1, 0, 0);
    Exec(QStringLiteral("UPDATE LightingDetail SET NumFixturesP=0 WHERE ID=?"), {kRetrofit});
    auto* sheet1 = LoadAs<frmLighting1>(QStringLiteral("frmLighting1"));
    PushForm(m_start);
    sheet1->DoFormDisplay(1, 2, 4, kRetrofit);

    Press(sheet1, QStringLiteral("cmdExisting"));
    auto* page = qobject_cast<frmLighting2*>(FindLoadedForm(QStringLiteral("frmLighting2")));
    ASSERT_NE(page, nullptr);
    Box(page, "txtNumFix")->setText(QStringLiteral("100"));
    Box(page, "txtOpHours")->setText(QStringLiteral("4000"));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();

    Press(sheet1, QStringLiteral("cmdProposed"));
    page = qobject_cast<frmLighting2*>(FindLoadedForm(QStringLiteral("frmLighting2")));
    ASSERT_NE(page, nullptr);
    // The hours typed on the existing side have to reach the proposed side by way of sheet 1.
    EXPECT_EQ(Box(page, "lblOpHoursP")->text(), QStringLiteral("4000"));
    Box(page, "txtNumFix")->setText(QStringLiteral("100"));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();

    // OK on sheet 1 opens the summary, which stores the savings as it is displayed; no further
    // press is needed.
    Press(sheet1, QStringLiteral("cmdOK"));
    Page* summary = FindLoadedForm(QStringLiteral("frmLighting3"));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    const auto stored = [](const char* column) {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Measure WHERE ID=?"),
                     {kRetrofit})
            .toDouble();
    };
    // 100 x 82 W and 100 x 59 W for 4000 hours.
    EXPECT_NEAR(stored("BaselineKW"), 8.2, 1e-9);
    EXPECT_EQ(stored("BaselineKWh"), 32800);
    EXPECT_EQ(stored("ProposedKWh"), 23600);
    EXPECT_EQ(stored("ProposedHours"), 4000);
    // 8.2 kW and 5.9 kW over 4,000 hours are 32,800 and 23,600 kWh, which leaves 9,200.
    EXPECT_EQ(stored("SavedKWh"), 9200);
    // The fixture created this measure with both sheets listed as missing data; completing them
    // must clear the list. The text is trimmed because a blank counts as empty too.
    EXPECT_EQ(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID=?"), {kRetrofit}).toString().trimmed(),
              QString());
}

// The prompts are answered from a queue, so the answers must stand in the order in which the sheet
// asks: count, hours, kind of fixture, then the lists from lamp type down to watts per lamp.
TEST_F(EquipmentSheetTest, GuidedEntryWalksTheEquipmentPromptsAndReturnsToSheetOne)
{
    StoreItem(1, 0, 0);
    // Blanks the existing fixture, so the IDs checked at the end must come from the answers.
    Exec(QStringLiteral("UPDATE LightingDetail SET LampTypeIDE=0, LampLengthIDE=0, BallastTypeIDE=0, "
                        "LampsPerFixIDE=0, WattsPerLampIDE=0, WattsPerFixE=0 WHERE ID=?"),
         {kRetrofit});
    auto* sheet1 = LoadAs<frmLighting1>(QStringLiteral("frmLighting1"));
    PushForm(m_start);
    sheet1->DoFormDisplay(1, 2, 4, kRetrofit);
    // Switched on only after sheet 1 is displayed, so that the walk starts with the button press.
    EntryMethod = 1;
    DialogScript& script = DialogScript::Instance();
    // The ballast answer decides the watts: two 34 W T12 lamps of 4 ft take 82 W with the magnetic
    // ballast and 72 W with the electronic one.
    for (const char* answer : {"40", "4000", "Standard", "Fluorescent T12", "4 ft", "Magnetic", "2", "34"})
        script.AnswerPromptText(QLatin1String(answer));
    Press(sheet1, QStringLiteral("cmdExisting"));
    EntryMethod = 2;
    ProcessEvents();
    // The completed walk pressed OK: the side is stored and sheet 1 is back.
    EXPECT_EQ(script.Prompts().size(), 8);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmLighting2")), nullptr);
    EXPECT_TRUE(sheet1->isVisible());
    const auto stored = [](const char* column) {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column)
                         + QStringLiteral(" FROM LightingDetail WHERE ID = ? AND LineItem = 1"),
                     {kRetrofit});
    };
    EXPECT_EQ(stored("NumFixturesE").toInt(), 40);
    EXPECT_EQ(stored("OpHoursE").toDouble(), 4000);
    EXPECT_EQ(stored("LampTypeIDE").toInt(), 1);
    EXPECT_EQ(stored("WattsPerLampIDE").toInt(), 51);
    // No answer gives the fixture watts; the 82 is looked up in the catalogue from the chosen
    // combination.
    EXPECT_EQ(stored("WattsPerFixE").toDouble(), 82);
    // Sheet 1 must show the new fixture watts in its own grid on return, without being loaded
    // again.
    EXPECT_EQ(Find<QTableWidget>(sheet1, QStringLiteral("gridSummary"))->item(2, 5)->text(), QStringLiteral("82"));
}

// Leaves the wizard halfway, with an edit still on screen. The edit has to pass from the sheet
// through the working tables into the stored project before those tables are emptied.
TEST_F(EquipmentSheetTest, MainPageSavesTheSideIntoTheProjectAndReturnsToTheStartScreen)
{
    // The measure must belong to a project through its site and measure links, since the save
    // offered on leaving is a save of the project.
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
    Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Relamp', 1)"));
    Exec(QStringLiteral("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, 4)"));
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, ?)"), {kRetrofit});
    StoreItem(1, 10, 3000);
    // The wizard as the measure page opened it: nothing below sheet 1 but the start screen.
    auto* sheet1 = LoadAs<frmLighting1>(QStringLiteral("frmLighting1"));
    sheet1->DoFormDisplay(1, 2, 4, kRetrofit);
    Press(sheet1, QStringLiteral("cmdExisting"));
    auto* page = qobject_cast<frmLighting2*>(FindLoadedForm(QStringLiteral("frmLighting2")));
    ASSERT_NE(page, nullptr);
    Box(page, "txtNumFix")->setText(QStringLiteral("25"));
    // Queued before the press, as the question comes up while the button is being handled.
    DialogScript::Instance().AnswerMsgBox(vbYes);
    Press(page, QStringLiteral("cmdMainPage"));
    ProcessEvents();
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Would you like to save your changes to this project?"));
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmLighting2")), nullptr);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmLighting1")), nullptr);
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_FALSE(DataChanged);
    // Read through the store's connection: 25 was typed but neither Save nor OK was pressed, so
    // Main Page itself must have collected the side.
    EXPECT_EQ(Value(QStringLiteral("SELECT NumFixturesE FROM LightingDetail WHERE ID = ? AND LineItem = 1"),
                    {kRetrofit}, StoreConnection)
                  .toInt(),
              25);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LightingDetail")).toInt(), 0); // working database emptied
}

} // namespace

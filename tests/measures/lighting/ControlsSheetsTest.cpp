// The lighting controls measure sheet frmLightingControl1 and equipment
// sheet frmLightingControl2, driven as real pages, and the controls wizard
// from the measure sheet to the stored savings.
#include "measures/lighting/frmLightingControl1.h"
#include "measures/lighting/frmLightingControl2.h"

#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"
#include "measures/lighting/LightingSheets.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include "LightingFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

namespace {

// The equipment sheet as the measure sheet sees it: records how it was opened
// and, when asked, goes back at once as its Cancel does.
class FakeControlsEquipment : public Page, public LightingEquipmentSheet {
public:
    // The fake goes by the real sheet's form name, because pages are looked up by that name, for
    // instance through FindLoadedForm.
    FakeControlsEquipment() : Page(QStringLiteral("frmLightingControl2")) {}
    using Page::DoFormDisplay;
    // The two leading numbers are ignored; measure ID, proposed flag, title and sheet text are
    // joined with bars into one string. A false flag prints as 0, so a plain opening for measure 8
    // starts with "8|0|".
    void DoFormDisplay(qint16, qint16, qint16 iMeasID, bool bProposed, const QString& sTitle,
                       const QString& sSheet) override
    {
        opened << QStringLiteral("%1|%2|%3|%4").arg(iMeasID).arg(bProposed).arg(sTitle, sSheet);
        if (returnsAtOnce) {
            // The return is queued for the next turn of the event loop, so the code that opened
            // this page finishes first. With the page as context object, the call is dropped if
            // the page is destroyed before then.
            QTimer::singleShot(0, this, [this] {
                // The measure sheet is refreshed before it comes back into view through GoBack.
                if (Page* sheet1 = FindLoadedForm(QStringLiteral("frmLightingControl1")))
                    sheet1->UpdateFormDisplay();
                GoBack(this);
            });
        }
    }
    // Both members are static because the page registry creates the page, so a test has no
    // instance to set up beforehand. Their values outlive a test, which is why SetUp resets them.
    static inline bool returnsAtOnce = false;
    static inline QStringList opened;
};

// Adds to the lighting fixture a measure kControls with both sheets still listed as missing, two
// known space types, and short helpers for reading the pages and the detail table.
class ControlsSheetsTest : public LightingTest {
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        FakeControlsEquipment::opened.clear();
        FakeControlsEquipment::returnsAtOnce = false;
        // Both sheet names start in the missing list, so a test can tell which sheet was taken out
        // by a save and which one stayed.
        Exec(QStringLiteral("UPDATE Measure SET MissingData = 'frmLightingControl1,frmLightingControl2,' WHERE ID = ?"),
             {kControls});
        // Space types with a gap in their IDs, stored out of order.
        Exec(QStringLiteral("DELETE FROM LightingSpaceTypes"));
        // With IDs 7 and 2, neither the position in the list nor the order of insertion can pass
        // for the ID. Usage is the fraction of the previous hours that remains, so 0.8 turns 2345
        // hours into 1876.
        Exec(QStringLiteral("INSERT INTO LightingSpaceTypes (ID, Description, Usage) VALUES (7, 'Warehouse', 0.8)"));
        Exec(QStringLiteral("INSERT INTO LightingSpaceTypes (ID, Description, Usage) VALUES (2, 'Office', 0.5)"));
    }
    // Registers the lighting pages again, since UseFakeEquipmentSheet replaces the entry for
    // frmLightingControl2 and a later test may need the real sheet.
    void TearDown() override
    {
        LightingTest::TearDown();
        RegisterLightingPages();
    }
    // Call this before the equipment sheet is opened: the registered function makes the page at
    // that point.
    void UseFakeEquipmentSheet()
    {
        RegisterPage(QStringLiteral("frmLightingControl2"), [] { return new FakeControlsEquipment; });
    }

    // Writes a detail row straight into the table, so call it before OpenSheet1, which loads the
    // rows. The previous hours go to OpHoursE and the new hours to OpHoursP. Lamp and ballast IDs
    // stay 0, so such a line item has hours and watts but no chosen equipment. The usage group
    // carries a trailing blank that the grid is expected to trim.
    static void StoreItem(int lineItem, int controlType, const char* area, int fixtures = 0, double watts = 0,
                          double previousHours = 0, double newHours = 0, int spaceType = 0)
    {
        Exec(
            QStringLiteral("INSERT INTO LightingControlDetail (ID, LineItem, ControlType, AreaDescription, UsageGroup, "
                           "NumFixtures, LampTypeID, LampLengthID, BallastTypeID, LampsPerFixID, WattsPerLampID, "
                           "WattsPerFix, OpHoursE, OpHoursP, SpaceTypeID) "
                           "VALUES (?, ?, ?, ?, 'Offices ', ?, 0, 0, 0, 0, 0, ?, ?, ?, ?)"),
            {kControls, lineItem, controlType, QLatin1String(area), fixtures, watts, previousHours, newHours,
             spaceType});
    }
    // Pushes the start page first, so that the sheet has a page below it on the navigation stack.
    // Tests that reach the summary page expect these same four numbers to be handed on to it.
    frmLightingControl1* OpenSheet1()
    {
        auto* page = LoadAs<frmLightingControl1>(QStringLiteral("frmLightingControl1"));
        PushForm(m_start);
        page->DoFormDisplay(1, 2, 4, kControls);
        return page;
    }
    // Goes through the measure sheet's own button, so line item 1 must be in use or the opening is
    // refused. The cast also gives null when the fake is registered, hence callers check the
    // result before using it.
    frmLightingControl2* OpenSheet2()
    {
        frmLightingControl1* sheet1 = OpenSheet1();
        Press(sheet1, QStringLiteral("cmdEditEquipment"));
        return qobject_cast<frmLightingControl2*>(FindLoadedForm(QStringLiteral("frmLightingControl2")));
    }
    static QTableWidget* Grid(QWidget* page) { return Find<QTableWidget>(page, QStringLiteral("gridSummary")); }
    // The cell must hold an item, because the pointer is used without a check.
    static QString Cell(QWidget* page, int row, int column) { return Grid(page)->item(row, column)->text(); }
    // Starts at column 1, leaving out the first column, so the seven columns of the measure sheet
    // give six texts.
    static QStringList Row(QWidget* page, int row)
    {
        QStringList cells;
        for (int column = 1; column < Grid(page)->columnCount(); ++column)
            cells << Cell(page, row, column);
        return cells;
    }
    static QComboBox* List(QWidget* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    static QLineEdit* Box(QWidget* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    // The column name is joined into the SQL because a bound value cannot stand for a column. A
    // line item without a row gives an invalid QVariant, which tells a deleted row from a stored
    // 0.
    static QVariant Stored(const char* column, int lineItem)
    {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column)
                         + QStringLiteral(" FROM LightingControlDetail WHERE ID = ? AND LineItem = ?"),
                     {kControls, lineItem});
    }
    static int DetailRows()
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM LightingControlDetail WHERE ID = ?"), {kControls}).toInt();
    }
    // Trimmed, so a list that holds nothing but blanks compares equal to an empty string.
    static QString MissingData()
    {
        return Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = ?"), {kControls}).toString().trimmed();
    }
};

// ---------------------------------------------------------------- the measure sheet

TEST_F(ControlsSheetsTest, ANewMeasureOpensEmptyAndEditEquipmentNeedsLineItemOne)
{
    UseFakeEquipmentSheet();
    FakePages summary({QStringLiteral("frmLightingControl3")});
    frmLightingControl1* page = OpenSheet1();
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Lighting Controls - Measure Information"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 1 of 3"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblMeasureName"))->text(), QStringLiteral("Office sensors"));
    EXPECT_EQ(List(page, "cmbControlType")->count(), 3);
    // Index -1 means that no control type is picked yet, which differs from index 0, the first
    // real type.
    EXPECT_EQ(List(page, "cmbControlType")->currentIndex(), -1);
    EXPECT_EQ(Grid(page)->columnCount(), 7);
    EXPECT_EQ(Cell(page, 1, 1), QStringLiteral("Control Type"));
    EXPECT_EQ(Cell(page, 0, 4), QStringLiteral("Existing Equipment"));
    // Rows 0 and 1 hold the headings, so line item n sits in row n + 1 and rows 2 to 21 cover line
    // items 1 to 20.
    for (int row = 2; row < 22; ++row)
        EXPECT_EQ(Row(page, row).join(QString()), QString()) << row;

    // The answer has to be queued before the press, as the message box appears while the press is
    // being handled.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdEditEquipment"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("At least one measure type must be selected."));
    EXPECT_TRUE(FakeControlsEquipment::opened.isEmpty());

    // A later line item in use does not lift the refusal; OK is not refused.
    List(page, "cmbLineItem")->setCurrentIndex(1);
    // List positions start at 0 while line items and stored control types start at 1: this puts
    // line item 2 in use with stored type 1, and line item 1 still has no type.
    List(page, "cmbControlType")->setCurrentIndex(0);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdEditEquipment"));
    EXPECT_TRUE(FakeControlsEquipment::opened.isEmpty());
    DialogScript::Instance().AnswerMsgBox(vbYes); // the required fields of the line item shown
    Press(page, QStringLiteral("cmdOK"));
    auto* summaryPage = dynamic_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmLightingControl3")));
    ASSERT_NE(summaryPage, nullptr);
    // The summary page receives the numbers that OpenSheet1 gave to the measure sheet, once.
    EXPECT_EQ(summaryPage->displays, (QList<QList<qint16>>{{1, 2, 4, kControls}}));
    // Just line item 2 has a control type, so the unused line item 1 gets no row.
    EXPECT_EQ(DetailRows(), 1);
}

// Covers what a save from the measure sheet may change: control type and texts of the line items
// in use. Equipment columns of existing rows keep their values, and rows without a control type
// are removed.
TEST_F(ControlsSheetsTest, TheControlTypeAndTextsAreStoredWithoutTouchingTheEquipment)
{
    UseFakeEquipmentSheet();
    StoreItem(3, 3, "Store ", 4, 60, 2000, 1500, 2);
    StoreItem(5, 0, "Not in use ");
    // Gives line item 5 a row in the custom table too, to show that removing its detail row leaves
    // this one alone.
    Exec(QStringLiteral("INSERT INTO LightingControlDetailCustom (ID, LineItem, LampType) VALUES (?, 5, 'Kept ')"),
         {kControls});
    frmLightingControl1* page = OpenSheet1();
    // Line item 3 appears in row 4. Stored texts lose their trailing blank, and the last three
    // cells are fixtures, watts per fixture and previous hours.
    EXPECT_EQ(Row(page, 4), (QStringList{"Occupancy Sensor", "Store", "Offices", "4", "60", "2000"}));
    EXPECT_EQ(Row(page, 6).join(QString()), QString()); // a stored type 0 is not in use

    // Position 2 is the occupancy sensor, stored as type 3. The sheet opens on line item 1, so the
    // edit lands in row 2 of the grid before anything is saved.
    List(page, "cmbControlType")->setCurrentIndex(2);
    Box(page, "txtDescription")->setText(QStringLiteral("Open office  "));
    EXPECT_EQ(Cell(page, 2, 1), QStringLiteral("Occupancy Sensor"));
    EXPECT_EQ(Cell(page, 2, 2), QStringLiteral("Open office"));
    List(page, "cmbLineItem")->setCurrentIndex(2);
    List(page, "cmbControlType")->setCurrentIndex(0); // line item 3 to EMS
    List(page, "cmbLineItem")->setCurrentIndex(3);
    Box(page, "txtDescription")->setText(QStringLiteral("Untyped")); // shown, never stored
    EXPECT_EQ(Cell(page, 5, 2), QStringLiteral("Untyped"));
    List(page, "cmbLineItem")->setCurrentIndex(0);
    Press(page, QStringLiteral("cmdEditEquipment"));

    ASSERT_EQ(FakeControlsEquipment::opened.size(), 1);
    EXPECT_EQ(FakeControlsEquipment::opened[0],
              QStringLiteral("8|0|Lighting Controls - Equipment Specification|Sheet 2 of 3"));
    // Line items 1 and 3 remain. Line item 5 was stored with type 0 and is deleted, and line item
    // 4 has a description but no type.
    EXPECT_EQ(DetailRows(), 2);
    EXPECT_EQ(Stored("ControlType", 1).toInt(), 3);
    // Typed with two trailing blanks and stored with one: the text is trimmed and a single blank
    // is added.
    EXPECT_EQ(Stored("AreaDescription", 1).toString(), QStringLiteral("Open office "));
    for (const char* column : {"NumFixtures", "WattsPerFix", "OpHoursE", "OpHoursP", "SpaceTypeID"})
        EXPECT_EQ(Stored(column, 1).toDouble(), 0) << column;
    // The type went from 3 to 1, yet the new hours and the space type below are still those of the
    // occupancy sensor.
    EXPECT_EQ(Stored("ControlType", 3).toInt(), 1);
    EXPECT_EQ(Stored("OpHoursP", 3).toDouble(), 1500);
    EXPECT_EQ(Stored("SpaceTypeID", 3).toInt(), 2);
    EXPECT_FALSE(Stored("ControlType", 5).isValid());
    EXPECT_EQ(Value(QStringLiteral("SELECT LampType FROM LightingControlDetailCustom WHERE ID = ? AND LineItem = 5"),
                    {kControls}),
              QVariant(QStringLiteral("Kept ")));
    // The hidden measure sheet is on top of the stack, which makes it the page the equipment sheet
    // goes back to.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmLightingControl1"));
    EXPECT_FALSE(page->isVisible());
    // The description of line item 1 is in: the page leaves the missing list,
    // while line item 1, a new occupancy sensor without a space type, keeps the
    // equipment sheet in it.
    EXPECT_EQ(MissingData(), QStringLiteral("frmLightingControl2,"));
}

// No button is pressed here: opening the measure sheet in guided mode runs the prompts, opens the
// equipment sheet, and once that returns carries on to the summary page.
TEST_F(ControlsSheetsTest, GuidedEntryWalksThePromptsTheEquipmentSheetAndOK)
{
    UseFakeEquipmentSheet();
    FakeControlsEquipment::returnsAtOnce = true;
    FakePages summary({QStringLiteral("frmLightingControl3")});
    // Has to be set before the sheet opens, since the guided walk runs inside OpenSheet1. It is
    // set to 2 right after, so that guided entry does not leak into later steps or tests.
    EntryMethod = 1;
    DialogScript& script = DialogScript::Instance();
    // The answers are queued in the order of the prompts. "Time clock" ends up as stored type 2
    // and "Second floor" as the area description.
    script.AnswerPromptText(QStringLiteral("1"));
    script.AnswerPromptText(QStringLiteral("Time clock"));
    script.AnswerPromptText(QStringLiteral("Offices"));
    script.AnswerPromptText(QStringLiteral("Second floor"));
    frmLightingControl1* page = OpenSheet1();
    EntryMethod = 2;
    EXPECT_EQ(FakeControlsEquipment::opened,
              QStringList{QStringLiteral("8|0|Lighting Controls - Equipment Specification|Sheet 2 of 3")});
    auto* summaryPage = dynamic_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmLightingControl3")));
    ASSERT_NE(summaryPage, nullptr);
    EXPECT_EQ(summaryPage->displays, (QList<QList<qint16>>{{1, 2, 4, kControls}}));
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(Stored("ControlType", 1).toInt(), 2);
    EXPECT_EQ(Stored("AreaDescription", 1).toString(), QStringLiteral("Second floor "));
}

// ---------------------------------------------------------------- the equipment sheet

TEST_F(ControlsSheetsTest, OneRowPerLineItemInUseWithPreviousAndNewHours)
{
    // Line items 1, 4 and 7 leave gaps, so a row number on the equipment sheet cannot be mistaken
    // for a line item number. Line item 1 must be among them for OpenSheet2 to get through.
    StoreItem(1, 1, "Hall ", 10, 60, 3000, 2400.6);
    StoreItem(4, 2, "Lobby ", 2, 100, 4000, 3000);
    StoreItem(7, 3, "Store ", 5, 40, 2345, 0, 2);
    frmLightingControl2* page = OpenSheet2();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Lighting Controls - Equipment Specification"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 2 of 3"));
    QComboBox* lineItems = List(page, "cmbLineItem");
    ASSERT_EQ(lineItems->count(), 3);
    EXPECT_EQ(lineItems->itemText(2), QStringLiteral("7"));
    // One heading row plus three line items. Unlike on the measure sheet, unused line items take
    // no row, so line item 7 is in row 3.
    EXPECT_EQ(Grid(page)->rowCount(), 4);
    EXPECT_EQ(Cell(page, 0, 8), QStringLiteral("Previous Op Hours"));
    EXPECT_EQ(Cell(page, 0, 9), QStringLiteral("New Op Hours"));
    // The shown line item's new hours are made whole as they are put in their box.
    EXPECT_EQ(Cell(page, 1, 9), QStringLiteral("2401"));
    // Line items that are not the shown one keep the grouped format, here with a comma; the shown
    // one follows the plain text of its box.
    EXPECT_EQ(Cell(page, 2, 9), QStringLiteral("3,000"));
    EXPECT_EQ(Cell(page, 3, 8), QStringLiteral("2345"));
    EXPECT_EQ(Cell(page, 3, 9), QStringLiteral("1,173")); // 1172.5, half away from zero
    EXPECT_TRUE(Box(page, "txtNewOpHours")->isVisible());
    EXPECT_FALSE(List(page, "cmbSpaceType")->isVisible());
    // Rounding the hours for display must not count as an edit by the user.
    EXPECT_FALSE(DataChanged);

    // Choosing a cell moves to the line item of that row: row 2 is line item 4, the second one in
    // use.
    Grid(page)->setCurrentCell(2, 5);
    EXPECT_EQ(page->iCurLineItem, 4);
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(page->iCurLineItem, 7);
    // Line item 7 is the last in use, so there is no next page to go to.
    EXPECT_FALSE(Find<QWidget>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    // The occupancy sensor: the space type list in ID order, its own space type picked.
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblNewOpHours"))->text(), QStringLiteral("Space Type"));
    QComboBox* spaceTypes = List(page, "cmbSpaceType");
    EXPECT_TRUE(spaceTypes->isVisible());
    EXPECT_FALSE(Box(page, "txtNewOpHours")->isVisible());
    ASSERT_EQ(spaceTypes->count(), 2);
    EXPECT_EQ(spaceTypes->itemText(0), QStringLiteral("Office"));
    EXPECT_EQ(spaceTypes->currentText(), QStringLiteral("Office"));
    EXPECT_EQ(Cell(page, 3, 9), QStringLiteral("1172")); // 1172.5 made whole, half to even
    EXPECT_FALSE(DataChanged);
    // Only a picked entry counts: a click on the list's text opens it.
    EXPECT_TRUE(ClickOnTextOpens(spaceTypes));

    // The second entry is the space type of ID 7, not of the position.
    spaceTypes->setCurrentIndex(1);
    EXPECT_EQ(page->LineItems[7].SpaceTypeID, 7);
    // 0.8 x 2345 = 1876, worked out as soon as the space type is picked.
    EXPECT_EQ(Cell(page, 3, 9), QStringLiteral("1876"));
    EXPECT_TRUE(DataChanged);
    // Back to line item 4, which is not an occupancy sensor, so its new hours are typed in the box
    // again.
    Press(page, QStringLiteral("cmdPreviousPage"));
    Box(page, "txtNewOpHours")->setText(QStringLiteral("2500.4"));
    EXPECT_EQ(Cell(page, 2, 9), QStringLiteral("2500"));

    DialogScript::Instance().AnswerMsgBox(vbYes); // no fixtures chosen: go on anyway
    Press(page, QStringLiteral("cmdOK"));
    // Lets queued events run before the stored rows and the visible page are examined.
    ProcessEvents();
    EXPECT_EQ(Stored("OpHoursP", 1).toDouble(), 2401);
    EXPECT_EQ(Stored("OpHoursP", 4).toDouble(), 2500);
    // A line item with typed hours is stored with space type 0.
    EXPECT_EQ(Stored("SpaceTypeID", 4).toInt(), 0);
    EXPECT_EQ(Stored("SpaceTypeID", 7).toInt(), 7);
    // For the occupancy sensor the stored new hours come from the space type, 1876, and replace
    // the 0 it was stored with. The comparison allows for 0.8 having no exact binary form.
    EXPECT_DOUBLE_EQ(Stored("OpHoursP", 7).toDouble(), 0.8 * 2345);
    EXPECT_TRUE(MissingData().contains(QStringLiteral("frmLightingControl2,")));
    auto* sheet1 = FindLoadedForm(QStringLiteral("frmLightingControl1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_TRUE(sheet1->isVisible());
    EXPECT_EQ(Cell(sheet1, 2, 6), QStringLiteral("3000"));
}

// Without a usable space type there is no fraction to apply, so the new hours equal the previous
// hours instead of dropping to 0, and the equipment sheet stays in the missing list.
TEST_F(ControlsSheetsTest, AnOccupancySensorWithoutASpaceTypeKeepsItsPreviousHoursAndIsIncomplete)
{
    StoreItem(1, 3, "Store ", 5, 40, 1234.5, 0, 0);
    StoreItem(2, 3, "Dock ", 5, 40, 3000, 0, 9); // a space type without a row
    frmLightingControl2* page = OpenSheet2();
    ASSERT_NE(page, nullptr);
    // 1234.5 becomes 1234 by rounding half to even; rounding away from zero would give 1235.
    EXPECT_EQ(page->LineItems[1].OpHours[kExistingSide], 1234); // made whole as it is shown
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(List(page, "cmbSpaceType")->currentIndex(), -1);
    EXPECT_EQ(Cell(page, 1, 9), QStringLiteral("1234"));
    // Space type 9 has no row and is treated like no space type: the previous 3000 hours are
    // shown.
    EXPECT_EQ(Cell(page, 2, 9), QStringLiteral("3,000"));
    DialogScript::Instance().AnswerMsgBox(vbYes); // the space type is required
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(Stored("OpHoursP", 1).toDouble(), 1234);
    EXPECT_EQ(Stored("OpHoursP", 2).toDouble(), 3000);
    EXPECT_TRUE(MissingData().contains(QStringLiteral("frmLightingControl2,")));
}

// The type is changed on the measure sheet after the row was stored with typed hours, so the
// equipment sheet has to follow the new type and not the old one.
TEST_F(ControlsSheetsTest, ALineItemTurnedIntoAnOccupancySensorOnSheetOneGetsItsSpaceType)
{
    StoreItem(1, 1, "Hall ", 10, 60, 3000, 2000);
    frmLightingControl1* sheet1 = OpenSheet1();
    List(sheet1, "cmbControlType")->setCurrentIndex(2);
    Press(sheet1, QStringLiteral("cmdEditEquipment"));
    auto* page = qobject_cast<frmLightingControl2*>(FindLoadedForm(QStringLiteral("frmLightingControl2")));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(List(page, "cmbSpaceType")->isVisible());
    EXPECT_EQ(page->LineItems[1].OpHoursP, 2000); // the typed hours stay in memory
    // Office has usage 0.5, so 3000 previous hours give 1500, and the 2000 typed earlier no longer
    // decide the result.
    SelectComboItemByText(List(page, "cmbSpaceType"), QStringLiteral("Office"));
    EXPECT_EQ(Cell(page, 1, 9), QStringLiteral("1500"));
    // Saves without leaving the page, so no message box answer has to be queued.
    page->SaveData();
    EXPECT_EQ(Stored("OpHoursP", 1).toDouble(), 1500);
    EXPECT_EQ(Stored("SpaceTypeID", 1).toInt(), 2);
}

// Runs with the real equipment and summary pages, from empty line items to the savings stored in
// the Measure table.
TEST_F(ControlsSheetsTest, TheControlsWizardFromTheMeasureSheetToTheStoredSavings)
{
    // Warehouse now keeps half of the hours, which makes the expected values round: 4000 hours
    // before, 2000 after.
    Exec(QStringLiteral("UPDATE LightingSpaceTypes SET Usage = 0.5 WHERE ID = 7"));
    frmLightingControl1* sheet1 = OpenSheet1();
    List(sheet1, "cmbControlType")->setCurrentIndex(2);
    Box(sheet1, "txtDescription")->setText(QStringLiteral("Aisles"));
    Press(sheet1, QStringLiteral("cmdEditEquipment"));
    auto* page = qobject_cast<frmLightingControl2*>(FindLoadedForm(QStringLiteral("frmLightingControl2")));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(List(page, "cmbSpaceType")->isVisible());
    Box(page, "txtNumFix")->setText(QStringLiteral("100"));
    Box(page, "txtPreviousOpHours")->setText(QStringLiteral("4000"));
    SelectComboItemByText(List(page, "cmbLampType"), QStringLiteral("Fluorescent T8"));
    SelectComboItemByText(List(page, "cmbLength"), QStringLiteral("4 ft"));
    SelectComboItemByText(List(page, "cmbLampsPerFix"), QStringLiteral("2"));
    SelectComboItemByText(List(page, "cmbWattsPerLamp"), QStringLiteral("32"));
    SelectComboItemByText(List(page, "cmbSpaceType"), QStringLiteral("Warehouse"));
    // Two lamps of 32 W would make 64 W, so the 59 W shown is not simply lamps times watts.
    EXPECT_EQ(Cell(page, 1, 7), QStringLiteral("59"));
    EXPECT_EQ(Cell(page, 1, 9), QStringLiteral("2000"));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    // The measure sheet shows the equipment entered on the other sheet. The usage group is empty
    // because it was not filled in.
    EXPECT_EQ(Row(sheet1, 2), (QStringList{"Occupancy Sensor", "Aisles", "", "100", "59", "4000"}));

    Press(sheet1, QStringLiteral("cmdOK"));
    Page* summary = FindLoadedForm(QStringLiteral("frmLightingControl3"));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isVisible());
    // Reads one number from the measure's row; a null column would come back as 0.
    const auto measure = [](const char* column) {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Measure WHERE ID=?"),
                     {kControls})
            .toDouble();
    };
    // 100 x 59 W for 4000 hours before, 2000 after.
    EXPECT_NEAR(measure("BaselineKW"), 5.9, 1e-9);
    // 5.9 kW x 4000 h = 23600 kWh before and 5.9 kW x 2000 h = 11800 kWh after, which leaves 11800
    // kWh saved.
    EXPECT_EQ(measure("BaselineKWh"), 23600);
    EXPECT_EQ(measure("ProposedKWh"), 11800);
    EXPECT_EQ(measure("ProposedHours"), 2000);
    EXPECT_EQ(measure("SavedKWh"), 11800);
    // Controls shorten the hours and leave the connected load as it was, so no kW are saved.
    EXPECT_EQ(measure("SavedKW"), 0);
    EXPECT_EQ(MissingData(), QString());
}

// A line item without fixtures is not a described line item: adding one on
// the measure sheet after the equipment sheet was complete, and saving the
// equipment sheet while one is left, keep the equipment sheet in the
// measure's missing list.
TEST_F(ControlsSheetsTest, ALineItemWithoutFixturesKeepsTheEquipmentSheetIncomplete)
{
    frmLightingControl1* sheet1 = OpenSheet1();
    List(sheet1, "cmbControlType")->setCurrentIndex(0);
    Box(sheet1, "txtDescription")->setText(QStringLiteral("Aisles"));
    // Looks both pages up by name when called, because it is used twice and the equipment sheet is
    // opened anew for the second round. The control type is position 0, so the new hours are typed
    // and no space type is needed.
    const auto describeLineOne = [] {
        Press(FindLoadedForm(QStringLiteral("frmLightingControl1")), QStringLiteral("cmdEditEquipment"));
        auto* page = qobject_cast<frmLightingControl2*>(FindLoadedForm(QStringLiteral("frmLightingControl2")));
        // A fatal assertion cannot be used in a lambda that returns a value, so a null page is
        // handed back for the caller to assert on.
        if (!page)
            return page;
        Box(page, "txtNumFix")->setText(QStringLiteral("100"));
        Box(page, "txtPreviousOpHours")->setText(QStringLiteral("4000"));
        Box(page, "txtNewOpHours")->setText(QStringLiteral("3000"));
        SelectComboItemByText(List(page, "cmbLampType"), QStringLiteral("Fluorescent T8"));
        SelectComboItemByText(List(page, "cmbLength"), QStringLiteral("4 ft"));
        SelectComboItemByText(List(page, "cmbLampsPerFix"), QStringLiteral("2"));
        SelectComboItemByText(List(page, "cmbWattsPerLamp"), QStringLiteral("32"));
        return page;
    };
    frmLightingControl2* page = describeLineOne();
    ASSERT_NE(page, nullptr);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    // With line item 1 complete on both sheets, the list is empty; this is the state that the next
    // steps must undo.
    ASSERT_EQ(MissingData(), QString());

    // Added on the measure sheet: no fixtures, no hours yet.
    List(sheet1, "cmbLineItem")->setCurrentIndex(1);
    List(sheet1, "cmbControlType")->setCurrentIndex(0);
    Box(sheet1, "txtDescription")->setText(QStringLiteral("Dock"));
    sheet1->SaveData();
    EXPECT_EQ(DetailRows(), 2);
    // The new line item has its description, so the measure sheet stays out of the list and just
    // the equipment sheet returns to it.
    EXPECT_EQ(MissingData(), QStringLiteral("frmLightingControl2,"));

    // Saved on line item 1, whose fields are all filled, the equipment sheet
    // does not mark the measure complete while line item 2 has no fixtures.
    List(sheet1, "cmbLineItem")->setCurrentIndex(0);
    page = describeLineOne();
    ASSERT_NE(page, nullptr);
    // This check sees the fields of the line item shown, which are filled. The gap in line item 2
    // therefore has to be found by SaveData itself.
    EXPECT_TRUE(GetMissingRequiredFields(page).isEmpty());
    page->SaveData();
    EXPECT_EQ(MissingData(), QStringLiteral("frmLightingControl2,"));
}

} // namespace

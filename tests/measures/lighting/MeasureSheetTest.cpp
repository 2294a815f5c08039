// The lighting retrofit measure sheet, frmLighting1, driven as a real page.
#include "measures/lighting/frmLighting1.h"

#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "measures/lighting/LightingSheets.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include "LightingFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace {

// The equipment sheet as the measure sheet sees it: records how it was opened.
class FakeEquipmentSheet : public Page, public LightingEquipmentSheet {
public:
    FakeEquipmentSheet() : Page(QStringLiteral("frmLighting2")) {}
    using Page::DoFormDisplay;
    // The using declaration above keeps the other DoFormDisplay overloads of Page visible, which
    // this override would otherwise hide in the class.
    void DoFormDisplay(qint16, qint16, qint16 iMeasID, bool bProposed, const QString& sTitle,
                       const QString& sSheet) override
    {
        // Each opening becomes one text: measure, proposed flag as 0 or 1, title, sheet. The last
        // two are filled in by a single arg() call, so a percent sign in the title could not be
        // taken for a placeholder.
        opened << QStringLiteral("%1|%2|%3|%4").arg(iMeasID).arg(bProposed).arg(sTitle, sSheet);
        if (returnsAtOnce) {
            // Back to sheet 1 as the real sheet's OK does, once the caller waits.
            QTimer::singleShot(0, this, [this] {
                // Sheet 1 is reloaded before this page closes, the same order as a user's OK. With
                // the timer tied to this page, the callback is dropped if the page is destroyed
                // first.
                if (Page* sheet1 = FindLoadedForm(QStringLiteral("frmLighting1")))
                    sheet1->UpdateFormDisplay();
                GoBack(this);
            });
        }
    }
    // Static, because the page registry creates the page and a test has no instance at hand when
    // it sets this up. Static values outlive a test, so SetUp resets them.
    static inline bool returnsAtOnce = false;
    static inline QStringList opened;
};

// The measure page, recording the measure it is asked to show.
class FakeMeasurePage : public Page {
public:
    FakeMeasurePage() : Page(QStringLiteral("frmMeasureData1")) {}
    void DoFormDisplayID(qint16 iMeasureID) override { shown << iMeasureID; }
    static inline QList<qint16> shown;
};

class MeasureSheetTest : public LightingTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first; the fakes are then registered under the real pages' names,
        // so that the sheet under test opens them instead.
        LightingTest::SetUp();
        FakeEquipmentSheet::opened.clear();
        FakeEquipmentSheet::returnsAtOnce = false;
        FakeMeasurePage::shown.clear();
        RegisterPage(QStringLiteral("frmLighting2"), [] { return new FakeEquipmentSheet; });
        RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new FakeMeasurePage; });
    }
    void TearDown() override
    {
        LightingTest::TearDown();
        // Takes back both registrations of SetUp, so that later tests do not get these fakes under
        // the real names.
        UnregisterPage(QStringLiteral("frmLighting2"));
        UnregisterPage(QStringLiteral("frmMeasureData1"));
    }

    // Opens the sheet on the retrofit measure, above the start screen.
    frmLighting1* Open()
    {
        auto* page = LoadAs<frmLighting1>(QStringLiteral("frmLighting1"));
        // The start screen has to be on the navigation stack first, so that the sheet has a page
        // beneath it. The data must already be stored too, since the sheet reads it when it is
        // displayed.
        PushForm(m_start);
        page->DoFormDisplay(1, 2, 4, kRetrofit);
        return page;
    }
    static QString Cell(frmLighting1* page, int row, int column)
    {
        // Rows 0 and 1 are headings, so line item n is in row n + 1: item 3 is in row 4. item()
        // returns null for a cell never filled, so callers must ask only for cells that the page
        // sets up.
        return Find<QTableWidget>(page, QStringLiteral("gridSummary"))->item(row, column)->text();
    }
    static QLineEdit* Text(frmLighting1* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    static QComboBox* List(frmLighting1* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    static void StoreItem(qint16 n, const char* area, int type = 1)
    {
        // Writes the row directly, in the form that a save gives it: the type is the list index
        // plus one, so the default 1 reads "Efficiency Upgrade", and texts end in one blank. The
        // lamp type columns are left unset, which matters to a test that needs complete equipment.
        Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, MeasureType, AreaDescription, UsageGroup, "
                            "NumFixturesE, WattsPerFixE, OpHoursE, NumFixturesP, WattsPerFixP, OpHoursP) "
                            "VALUES (7, ?, ?, ?, 'Stores ', 40, 94, 4000, 40, 59.5, 3900)"),
             {n, type, QLatin1String(area)});
    }
    static int DetailRows()
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM LightingDetail WHERE ID = 7")).toInt();
    }
};

TEST_F(MeasureSheetTest, OpensOnLineItemOneWithTheStoredLineItemsInTheGrid)
{
    StoreItem(1, "Aisle 1 ");
    StoreItem(3, "Dock ");
    // A global flag that an earlier test may have left set. It is cleared before opening, so the
    // check at the end also covers the opening itself.
    DataChanged = false;
    frmLighting1* page = Open();
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Lighting - Measure Information"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 1 of 4"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSiteName"))->text(), QStringLiteral("North Yard"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblMeasureName"))->text(), QStringLiteral("Warehouse relamp"));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->CurLineItem(), 1);
    // The blank at the end of the stored text is removed for display.
    EXPECT_EQ(Text(page, "txtDescription")->text(), QStringLiteral("Aisle 1"));
    EXPECT_EQ(Text(page, "txtUsageGroup")->text(), QStringLiteral("Stores"));
    EXPECT_FALSE(Find<QWidget>(page, QStringLiteral("cmdPreviousPage"))->isEnabled());
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    // In programme year 2003 the type cannot be chosen, so the list is hidden and a label shows
    // the type instead.
    EXPECT_FALSE(List(page, "cmbMeasureType")->isVisible());
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblMeasureType"))->text(), QStringLiteral("Efficiency Upgrade"));

    // The cells are gathered into one list, so that a failure shows the whole row of line item 3
    // and not just one wrong cell.
    const QStringList row4{Cell(page, 4, 1), Cell(page, 4, 2), Cell(page, 4, 3), Cell(page, 4, 4), Cell(page, 4, 5),
                           Cell(page, 4, 6), Cell(page, 4, 7), Cell(page, 4, 8), Cell(page, 4, 9)};
    EXPECT_EQ(row4, (QStringList{"Efficiency Upgrade", "Dock", "Stores", "40", "94", "4000", "40", "59.5", "3900"}));
    // Line item 2 has no stored row. Its grid row stays in place but blank, so the items after it
    // do not move up.
    EXPECT_EQ(Cell(page, 3, 1), QString());
    EXPECT_EQ(Cell(page, 1, 6), QStringLiteral("Hours of Operation"));
    EXPECT_EQ(Cell(page, 0, 4), QStringLiteral("Existing Equipment"));

    // Moving between line items never counts as a change.
    List(page, "cmbLineItem")->setCurrentIndex(19);
    // Index 19 is line item 20, the last one, so there is no next item to go to.
    EXPECT_FALSE(Find<QWidget>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    Press(page, QStringLiteral("cmdPreviousPage"));
    EXPECT_EQ(page->CurLineItem(), 19);
    EXPECT_FALSE(DataChanged);
}

TEST_F(MeasureSheetTest, ClickingAGridRowShowsItsLineItemAndMovesTheHighlight)
{
    StoreItem(4, "Office ");
    frmLighting1* page = Open();
    auto* grid = Find<QTableWidget>(page, QStringLiteral("gridSummary"));
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    // The sheet opens on line item 1, which is grid row 2, so that row has the highlight before
    // the click.
    EXPECT_EQ(grid->item(2, 5)->background().color(), highlight);
    // Row 5 belongs to line item 4. Column 7 is chosen to show that the current cell goes back to
    // column 1 wherever in the row the user clicks.
    grid->setCurrentCell(5, 7);
    EXPECT_EQ(page->CurLineItem(), 4);
    EXPECT_EQ(Text(page, "txtDescription")->text(), QStringLiteral("Office"));
    EXPECT_EQ(grid->currentRow(), 5);
    EXPECT_EQ(grid->currentColumn(), 1);
    for (int column = 1; column <= 9; ++column) {
        // The highlight is a background colour on each cell, so all nine columns have to gain it
        // in the new row and lose it in the old one.
        EXPECT_EQ(grid->item(5, column)->background().color(), highlight) << column;
        EXPECT_NE(grid->item(2, column)->background().color(), highlight) << column;
    }
}

TEST_F(MeasureSheetTest, From2002TheTextsDecideWhetherALineItemIsInUse)
{
    frmLighting1* page = Open();
    // Index 1 is line item 2, shown in grid row 3.
    List(page, "cmbLineItem")->setCurrentIndex(1);
    Text(page, "txtDescription")->setText(QStringLiteral("Yard"));
    // The grid follows the typing at once, without a save, and the item gets its type although the
    // user chose none.
    EXPECT_EQ(Cell(page, 3, 1), QStringLiteral("Efficiency Upgrade"));
    EXPECT_TRUE(DataChanged);
    Text(page, "txtUsageGroup")->setText(QStringLiteral("Outdoor"));
    Text(page, "txtDescription")->clear();
    EXPECT_EQ(Cell(page, 3, 1), QStringLiteral("Efficiency Upgrade")); // the usage group keeps it
    Text(page, "txtUsageGroup")->clear();
    EXPECT_EQ(Cell(page, 3, 1), QString());
    // With both texts empty the item is out of use again in memory as well, so the save further
    // down does not store it.
    EXPECT_EQ(page->LineItems()[2].MeasureType, -1);

    List(page, "cmbLineItem")->setCurrentIndex(2);
    Text(page, "txtDescription")->setText(QStringLiteral("  Canopy  "));
    page->SaveData();
    // Only line item 3 is stored; item 2 was filled in and emptied again before the save and
    // leaves no row.
    EXPECT_EQ(DetailRows(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT AreaDescription FROM LightingDetail WHERE ID = 7 AND LineItem = 3")),
              QVariant(QStringLiteral("Canopy ")));
    List(page, "cmbLineItem")->setCurrentIndex(2);
    Text(page, "txtDescription")->clear();
    page->SaveData();
    // Emptying the texts of a stored item deletes its row at the next save.
    EXPECT_EQ(DetailRows(), 0);
}

TEST_F(MeasureSheetTest, In2001OnlyAMeasureTypePutsALineItemInUse)
{
    UseYear(2001);
    // The year switch also changes the working connection, so the catalogue is put in place again
    // and the test adds measure 7 itself.
    UseTestCatalogue();
    Exec(QStringLiteral(
        "INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID) VALUES (7, 'Relamp', 4, 1, 2)"));
    Exec(QStringLiteral("UPDATE Measure SET MissingData = ' ' WHERE ID = 7"));
    frmLighting1* page = Open();
    QComboBox* types = List(page, "cmbMeasureType");
    EXPECT_TRUE(types->isVisible());
    EXPECT_EQ(types->count(), 3);
    // No type is chosen yet, and in this year nothing fills it in from the texts.
    EXPECT_EQ(types->currentIndex(), -1);
    // Line item 1 gets a text but no type, the counterpart of line item 2 below, which gets both.
    Text(page, "txtDescription")->setText(QStringLiteral("Untyped"));
    List(page, "cmbLineItem")->setCurrentIndex(1);
    types->setCurrentIndex(2);
    Text(page, "txtDescription")->setText(QStringLiteral("Stairs"));
    page->SaveData();
    EXPECT_EQ(Cell(page, 2, 2), QString()); // line item 1 has no type: not kept
    EXPECT_EQ(Cell(page, 3, 1), QStringLiteral("Delamping"));
    // The chosen index 2 is stored as 3, the same plus-one rule as in the other years.
    EXPECT_EQ(Value(QStringLiteral("SELECT MeasureType FROM LightingDetail WHERE ID = 7 AND LineItem = 2")).toInt(), 3);
    EXPECT_EQ(DetailRows(), 1);
}

TEST_F(MeasureSheetTest, EditExistingNeedsLineItemOneAndOpensTheEquipmentSheet)
{
    // Only line item 2 has data. The message is still expected, because the check looks at line
    // item 1.
    StoreItem(2, "Second ");
    frmLighting1* page = Open();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdExisting"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("At least one usage group or area description must be entered."));
    EXPECT_TRUE(FakeEquipmentSheet::opened.isEmpty());

    Text(page, "txtDescription")->setText(QStringLiteral("First"));
    Press(page, QStringLiteral("cmdProposed"));
    // ASSERT rather than EXPECT, because the next check reads element 0 and the list must not be
    // empty.
    ASSERT_EQ(FakeEquipmentSheet::opened.size(), 1);
    EXPECT_EQ(FakeEquipmentSheet::opened[0],
              QStringLiteral("7|1|Lighting - Proposed Equipment Specification|Sheet 3 of 4"));
    EXPECT_FALSE(page->isVisible());
    // The sheet is hidden but stays on the navigation stack, so the equipment sheet can go back to
    // it.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmLighting1"));
    EXPECT_EQ(DetailRows(), 2); // saved before the sheet opened
    // Line item 1 has its description: the page's name leaves the missing list.
    EXPECT_EQ(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 7")).toString().trimmed(),
              QStringLiteral("frmLighting2,"));

    // The equipment sheet comes back through a reload.
    Exec(QStringLiteral("UPDATE LightingDetail SET NumFixturesE = 12 WHERE ID = 7 AND LineItem = 1"));
    page->UpdateFormDisplay();
    // The 12 was written behind the page's back, as the equipment sheet does it. It appears in row
    // 2 only because UpdateFormDisplay reads the line items from the database again.
    EXPECT_EQ(Cell(page, 2, 4), QStringLiteral("12"));
}

TEST_F(MeasureSheetTest, GuidedEntryWalksThePromptsBothEquipmentSheetsAndOK)
{
    // Guided entry waits for each equipment sheet to come back before it goes on, so the fake has
    // to return by itself; no test code runs in between.
    FakeEquipmentSheet::returnsAtOnce = true;
    FakePages summary({QStringLiteral("frmLighting3")});
    // Switches guided entry on before the sheet opens. The answers must be queued by then too, in
    // the order of the prompts, because the whole walk runs inside Open().
    EntryMethod = 1;
    DialogScript& script = DialogScript::Instance();
    script.AnswerPromptText(QStringLiteral("1"));
    script.AnswerPromptText(QStringLiteral("Stores"));
    script.AnswerPromptText(QStringLiteral("Aisle 1"));
    frmLighting1* page = Open();
    // The global is set back before the first check, so that a failing ASSERT, which leaves the
    // test early, cannot pass guided entry on to later tests.
    EntryMethod = 2;
    EXPECT_EQ(FakeEquipmentSheet::opened,
              (QStringList{"7|0|Lighting - Existing Equipment Specification|Sheet 2 of 4",
                           "7|1|Lighting - Proposed Equipment Specification|Sheet 3 of 4"}));
    auto* summaryPage = dynamic_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmLighting3")));
    // Guards the reads below: the cast gives null if the summary page was not opened or is not the
    // fake.
    ASSERT_NE(summaryPage, nullptr);
    ASSERT_EQ(summaryPage->displays.size(), 1);
    // The summary page gets the same four numbers that Open() gave to this sheet.
    EXPECT_EQ(summaryPage->displays[0], (QList<qint16>{1, 2, 4, 7}));
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(Value(QStringLiteral("SELECT AreaDescription FROM LightingDetail WHERE ID = 7 AND LineItem = 1")),
              QVariant(QStringLiteral("Aisle 1 ")));
}

TEST_F(MeasureSheetTest, ALineItemBelowTheVisibleRowsIsScrolledToTheTop)
{
    frmLighting1* page = Open();
    auto* grid = Find<QTableWidget>(page, QStringLiteral("gridSummary"));
    // The test means something only if row 21, line item 20, starts out of view. If a larger grid
    // showed it from the beginning, the check after the move would pass without any scrolling.
    ASSERT_FALSE(grid->viewport()->rect().contains(grid->visualItemRect(grid->item(21, 1))));
    List(page, "cmbLineItem")->setCurrentIndex(19);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualItemRect(grid->item(21, 1))));
    EXPECT_EQ(grid->item(21, 1)->background().color(), grid->palette().color(QPalette::Highlight));
}

TEST_F(MeasureSheetTest, EditExistingIn2001AsksForAMeasureType)
{
    UseYear(2001);
    Exec(QStringLiteral(
        "INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID) VALUES (7, 'Relamp', 4, 1, 2)"));
    Exec(QStringLiteral("UPDATE Measure SET MissingData = ' ' WHERE ID = 7"));
    frmLighting1* page = Open();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdExisting"));
    // In 2001 the type decides whether an item is in use, so the message asks for a type and not
    // for a text as in later years.
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("At least one measure type must be selected."));
    EXPECT_EQ(DetailRows(), 0);
}

TEST_F(MeasureSheetTest, TheSaveCalledByNameStoresWhatThePageShows)
{
    // Closing the window or Main Page, answered Yes, saves through the page
    // interface; the page's own save runs there.
    frmLighting1* page = Open();
    Text(page, "txtUsageGroup")->setText(QStringLiteral("Stores"));
    Page* byName = FindLoadedForm(QStringLiteral("frmLighting1"));
    ASSERT_EQ(byName, page);
    // The call goes through a Page pointer, so it reaches this sheet's save only if that save
    // overrides the one in Page.
    byName->SaveData();
    // The usage group alone puts the item in use, so its row is stored even though the required
    // description is missing.
    EXPECT_EQ(Value(QStringLiteral("SELECT UsageGroup FROM LightingDetail WHERE ID = 7 AND LineItem = 1")),
              QVariant(QStringLiteral("Stores ")));
    // The area description, a required field, is empty: the page stays in the list.
    EXPECT_EQ(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 7")).toString(),
              QStringLiteral("frmLighting1,frmLighting2,"));
}

TEST_F(MeasureSheetTest, CancelDropsTheEditsAndShowsTheMeasureAtLevelsOneAndTwo)
{
    struct Case {
        qint32 level;
        int shown;
    };
    // At level 2 Cancel shows the measure page once; at level 3 it does not show it at all.
    for (const Case c : {Case{2, 1}, Case{3, 0}}) {
        // The level is a global that has to be set before the sheet opens, and the record is
        // cleared so that each round counts only its own pages.
        SubmittalLevel = c.level;
        FakeMeasurePage::shown.clear();
        frmLighting1* page = Open();
        Text(page, "txtDescription")->setText(QStringLiteral("Never saved"));
        Press(page, QStringLiteral("cmdCancel"));
        // Lets events still waiting in the queue run before the shown pages are counted.
        ProcessEvents();
        EXPECT_EQ(FakeMeasurePage::shown.size(), c.shown) << c.level;
        EXPECT_EQ(DetailRows(), 0);
    }
}

// Both equipment sheets were complete; a line item added on this sheet has no
// fixtures or hours yet, so the equipment sheet goes back into the measure's
// missing list and the completeness check before a submittal names it.
TEST_F(MeasureSheetTest, ALineItemAddedAfterTheEquipmentSheetsMakesThemIncompleteAgain)
{
    StoreItem(1, "Hall ");
    // StoreItem leaves the lamp types unset, so they are filled in here on both sides. Without
    // them the equipment would already be incomplete and the first save would put the sheet into
    // the list.
    Exec(QStringLiteral("UPDATE LightingDetail SET LampTypeIDE = 1, LampTypeIDP = 1 WHERE ID = 7"));
    Exec(QStringLiteral("UPDATE Measure SET MissingData = '' WHERE ID = 7"));
    // The completeness check works on a project, so the measure needs a project, and the project a
    // sponsor, to be found by it.
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
    Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Lights', 1)"));
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 7)"));
    frmLighting1* page = Open();
    page->SaveData();
    // The starting point: with one complete item a save adds nothing to the list, so the entry
    // found later comes from the added item.
    EXPECT_EQ(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 7")).toString(), QString());

    List(page, "cmbLineItem")->setCurrentIndex(1);
    Text(page, "txtDescription")->setText(QStringLiteral("Dock"));
    page->SaveData();
    EXPECT_EQ(DetailRows(), 2);
    // Only the equipment sheet returns to the list. This sheet's own name stays out, because line
    // item 1 still has its description.
    EXPECT_EQ(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 7")).toString(),
              QStringLiteral("frmLighting2,"));
    DialogScript::Instance().AnswerMsgBox(vbNo);
    // The No given to the message box is handed back as the result, so the caller can stop the
    // submittal.
    EXPECT_EQ(CheckProjectDataComplete(1), vbNo);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(
        QStringLiteral("\tMeasure #1 Information (pages: Lighting - Existing and Proposed Equipment Specification "
                       "(sheets 2 and 3))\r\n")));
}

} // namespace

// The reference-table line-item sheet, frmCalcSavings1, driven as a real
// page: a new measure's first display, entering lighting and cooling-unit
// lines (the existing cooling entry following the proposed one), the grid,
// and the saves of OK, Save and the page's SaveData.
#include "measures/calculator/frmCalcSavings1.h"
#include "measures/calculator/frmCalcSavings2.h"

#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include "CalculatorFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

// Works the sheet through its widgets, looked up by object name, so renaming a control on the page
// breaks these tests. Open loads the page and displays the measure without a separate call to show
// it; a test that depends on real visibility has to call ShowForm itself.
class LineItemSheetTest : public CalculatorTest {
protected:
    frmCalcSavings1* Open(qint16 measureID)
    {
        auto* page = LoadAs<frmCalcSavings1>(QStringLiteral("frmCalcSavings1"));
        page->DoFormDisplay(1, 2, 4, measureID);
        return page;
    }
    static QComboBox* Combo(QWidget* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    static QLineEdit* Box(QWidget* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    static QString Label(QWidget* page, const char* name) { return Find<QLabel>(page, QLatin1String(name))->text(); }
    static QStringList GridRow(QWidget* page, int row)
    {
        auto* grid = Find<QTableWidget>(page, QStringLiteral("gridSummary"));
        QStringList texts;
        // Column 0 is skipped, leaving six texts: code, quantity and demand of the existing side,
        // then of the proposed side. Two rows precede the lines, so line n is in row n + 1. Each
        // cell needs an item, since its text is read without a null check.
        for (int column = 1; column < grid->columnCount(); ++column)
            texts << grid->item(row, column)->text();
        return texts;
    }
    static int Count(qint16 measureID)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = ?"), {measureID}).toInt();
    }
};

TEST_F(LineItemSheetTest, ANewLightingMeasureShowsLineOneAndEmptyRows)
{
    StoreHeader(kLighting, 0, 0, 0);
    frmCalcSavings1* page = Open(kLighting);
    EXPECT_EQ(page->CurrentLine(), 1);
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdPreviousPage"))->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    EXPECT_FALSE(Combo(page, "cmbCity")->isEnabled());
    EXPECT_EQ(Label(page, "lblFormTitle"), QStringLiteral("Reference Tables - Lighting Retrofit"));
    EXPECT_EQ(Label(page, "lblQuantityEx"), QStringLiteral("Existing Quantity"));
    for (int row = 2; row < 22; ++row)
        EXPECT_EQ(GridRow(page, row), (QStringList{"", "", "", "", "", ""})) << row;
    // Filling the controls during the display must not count as an edit, or a page that was merely
    // opened would ask to be saved.
    EXPECT_FALSE(DataChanged);

    Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(page->CurrentLine(), 2);
    for (int i = 2; i < 20; ++i)
        Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(page->CurrentLine(), 20);
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
}

TEST_F(LineItemSheetTest, LightingLinesEnteredAndOKGoesOnToTheResults)
{
    SetRate(1, 0.1);
    StoreHeader(kLighting, 0, 0, 0);
    frmCalcSavings1* page = Open(kLighting);
    Combo(page, "cmbBldgType")->setCurrentIndex(0); // Office, 3000 h
    // Choosing the building type alone fixes the hours for lighting; no city is needed, which is
    // why that list is disabled.
    EXPECT_EQ(Label(page, "lblHours"), QStringLiteral("3000.00"));
    Combo(page, "cmbEquipTypeEx")->setCurrentIndex(0); // 0.1 kW
    Combo(page, "cmbEquipTypePr")->setCurrentIndex(1); // 0.05 kW
    Box(page, "txtQuantityEx")->setText(QStringLiteral("10"));
    Box(page, "txtQuantityPr")->setText(QStringLiteral("10"));
    EXPECT_EQ(Label(page, "lblDemandPr"), QStringLiteral("0.05 kW"));
    // The grid row follows each edit at once, before anything is saved, and shows the demand per
    // unit with two decimals rather than demand times quantity.
    EXPECT_EQ(GridRow(page, 2), (QStringList{"L1", "10", "0.10", "L2", "10", "0.05"}));
    EXPECT_TRUE(DataChanged);

    // Line 2: the owner's special fixture (its description holds an apostrophe).
    Combo(page, "cmbLineItem")->setCurrentIndex(1);
    Combo(page, "cmbEquipTypeEx")->setCurrentIndex(2);
    Combo(page, "cmbEquipTypePr")->setCurrentIndex(3);
    Box(page, "txtQuantityEx")->setText(QStringLiteral("4"));
    Box(page, "txtQuantityPr")->setText(QStringLiteral("4"));

    QPointer<Page> results;
    Press(page, QStringLiteral("cmdOK"));
    // OK stores both lines before the results sheet opens, and that sheet computes from them.
    EXPECT_EQ(Count(kLighting), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT MeasureTypeID FROM CalcMeasure WHERE ID = ?"), {kLighting}).toInt(), 1);
    auto* sheet2 = qobject_cast<frmCalcSavings2*>(GetForm(QStringLiteral("frmCalcSavings2")));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_TRUE(sheet2->isVisible());
    EXPECT_FALSE(page->isVisible());
    EXPECT_NEAR(sheet2->Savings().dBaselineKWH, 5400, 1e-6);
    EXPECT_NEAR(sheet2->Savings().dProposedKWH, 2700, 1e-6);
    EXPECT_NEAR(Value(QStringLiteral("SELECT Incentive FROM Measure WHERE ID = ?"), {kLighting}).toDouble(), 270, 1e-6);
}

// The equipment lists take no typed text: a click on their text opens them.
TEST_F(LineItemSheetTest, AClickOnAnEquipmentListsTextOpensIt)
{
    frmCalcSavings1* page = Open(kLighting);
    // The lists have to be on screen before a click can open them, so the page is shown and its
    // pending events are handled first.
    ShowForm(page);
    ProcessEvents();
    for (const char* name : {"cmbEquipTypeEx", "cmbEquipTypePr"}) {
        SCOPED_TRACE(name);
        QComboBox* list = Combo(page, name);
        ASSERT_TRUE(list->isVisible() && list->isEnabled());
        EXPECT_TRUE(ClickOnTextOpens(list));
    }
}

TEST_F(LineItemSheetTest, CoolingProposedChoiceIsMirroredToExisting)
{
    StoreHeader(kCooling, 0, 0, 2);
    frmCalcSavings1* page = Open(kCooling);
    // For cooling the user chooses the proposed unit only; the existing list is disabled and
    // follows it.
    EXPECT_FALSE(Combo(page, "cmbEquipTypeEx")->isEnabled());
    EXPECT_EQ(Combo(page, "cmbEquipTypePr")->count(), 0); // no building type yet
    EXPECT_EQ(Label(page, "lblQuantityPr"), QStringLiteral("Proposed Total Tons"));
    Combo(page, "cmbBldgType")->setCurrentIndex(1); // Retail, letter B: both entries
    Combo(page, "cmbCity")->setCurrentIndex(2);     // zone 2
    ASSERT_EQ(Combo(page, "cmbEquipTypePr")->count(), 2);
    Combo(page, "cmbEquipTypePr")->setCurrentIndex(1); // "Bob's split unit", code 12
    // Setting the proposed list alone has moved the existing one.
    EXPECT_EQ(Combo(page, "cmbEquipTypeEx")->currentIndex(), 1);
    const CalcLineItem& line = page->Record().LineItems[1];
    EXPECT_EQ(line.EquipCode[kCalcExisting], 2);
    EXPECT_EQ(line.EquipCode[kCalcProposed], 2);
    // Both sides share entry 2 but not its demand: the existing side takes 1.4 and the proposed
    // side 1.1, and that difference is where the saving comes from.
    EXPECT_DOUBLE_EQ(line.Demand[kCalcExisting], 1.4);
    EXPECT_DOUBLE_EQ(line.Demand[kCalcProposed], 1.1);
    EXPECT_EQ(Label(page, "lblHours"), QStringLiteral("900.00"));
    Box(page, "txtQuantityEx")->setText(QStringLiteral("10"));
    Box(page, "txtQuantityPr")->setText(QStringLiteral("10"));
    // The grid shows the composed code AB12, in which B is the letter of the building type and 12
    // the equipment code, not the entry's key 2.
    EXPECT_EQ(GridRow(page, 2), (QStringList{"AB12", "10", "1.40", "AB12", "10", "1.10"}));
}

TEST_F(LineItemSheetTest, SaveDataAndSaveWriteTheRecord)
{
    StoreHeader(kLighting, 1, 0, 1);
    StoreLine(kLighting, 1, 1, 10, 0.1, 2, 10, 0.05);
    frmCalcSavings1* page = Open(kLighting);
    EXPECT_EQ(GridRow(page, 2), (QStringList{"L1", "10", "0.10", "L2", "10", "0.05"}));
    EXPECT_EQ(Combo(page, "cmbBldgType")->currentText(), QStringLiteral("Office"));
    EXPECT_FALSE(DataChanged);

    // The page's own SaveData (the save prompt of a closed window) stores the edit.
    Box(page, "txtQuantityPr")->setText(QStringLiteral("8"));
    // SaveData is called directly, without a button press, and must store the text just typed into
    // the box.
    page->SaveData();
    EXPECT_EQ(
        Value(QStringLiteral("SELECT QuantityP FROM CalcDetail WHERE ID = ? AND LineItem = 1"), {kLighting}).toInt(),
        8);

    // Save reloads the page with line 1 and leaves the project saved.
    Combo(page, "cmbLineItem")->setCurrentIndex(4);
    Combo(page, "cmbEquipTypePr")->setCurrentIndex(3);
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(Count(kLighting), 2);
    EXPECT_EQ(page->CurrentLine(), 1);
    EXPECT_FALSE(DataChanged);
    // A proposed entry alone is stored, but its grid row stays empty.
    EXPECT_EQ(GridRow(page, 6), (QStringList{"", "", "", "", "", ""}));
}

TEST_F(LineItemSheetTest, ClickingAGridRowMakesItsLineCurrentAndMovesTheHighlight)
{
    StoreHeader(kLighting, 1, 0, 1);
    frmCalcSavings1* page = Open(kLighting);
    auto* grid = Find<QTableWidget>(page, QStringLiteral("gridSummary"));
    const QBrush highlight = grid->palette().highlight();
    // The highlight is the background of the cells, not the grid's selection, so the page has to
    // repaint both the old and the new row when the line changes.
    EXPECT_EQ(grid->item(2, 4)->background(), highlight);

    grid->setCurrentCell(6, 5); // line 5
    EXPECT_EQ(page->CurrentLine(), 5);
    EXPECT_EQ(Combo(page, "cmbLineItem")->currentIndex(), 4);
    // The click was in column 5, but the current cell is moved to column 1 of the same row.
    EXPECT_EQ(grid->currentColumn(), 1);
    for (int column = 1; column < 7; ++column) {
        EXPECT_EQ(grid->item(6, column)->background(), highlight) << column;
        EXPECT_NE(grid->item(2, column)->background(), highlight) << column;
    }
    // Moving by the Previous button moves the highlight with the line.
    Press(page, QStringLiteral("cmdPreviousPage"));
    EXPECT_EQ(page->CurrentLine(), 4);
    EXPECT_EQ(grid->item(5, 1)->background(), highlight);
    EXPECT_NE(grid->item(6, 1)->background(), highlight);
    // Moving between lines is navigation and must not mark the project as changed.
    EXPECT_FALSE(DataChanged);
}

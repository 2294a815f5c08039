// The peak demand worksheet: rate by end use and size, the incentive shown
// and stored, the sheet label by method, and the unchanged-data rule.
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "ui/MsgBox.h"

#include "MeasureFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Drives the page frmPeak through its own widgets and compares what it shows with what it stores
// in MeasureDemand. SetUp prepares one project with site 1 and measure 5, OpenWorksheet brings the
// page up for a measure, and Text reads its boxes and labels back. The page and the tests also
// share the globals ProjectType and DataChanged.
class PeakTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        OpenProject(2001, 1);
        UseTestRates();
        // Comes after UseTestRates, whose demand rate for end use 1 is 210 in size class 1; 200
        // keeps the products below easy to check.
        Exec(QStringLiteral("UPDATE EndUseType SET DemandIncentive = 200 WHERE ID = 1"));
        AddSite(1, QStringLiteral("Main Plant"));
        // After the name come type 1, method 2, approach 1 and site 1.
        AddMeasure(5, QStringLiteral("T-8 retrofit"), 1, 2, 1, 1);
    }

    Page* OpenWorksheet(qint16 measureID)
    {
        Page* page = Load(QStringLiteral("frmPeak"));
        ShowForm(page);
        page->DoFormDisplay(1, 1, 1, measureID);
        return page;
    }
    static QString Text(Page* page, const char* name)
    {
        if (auto* box = Find<QLineEdit>(page, QLatin1String(name)))
            return box->text();
        auto* label = Find<QLabel>(page, QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(PeakTest, IncentiveIsRateTimesReductionShownAndStoredToTheCent)
{
    Page* page = OpenWorksheet(5);
    EXPECT_EQ(Text(page, "txtQualRed"), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "lblPeakRate"), QStringLiteral("$200.00"));
    EXPECT_FALSE(DataChanged); // opening is no change

    // setText emits textChanged but not textEdited, so the total and DataChanged are reached
    // without a typed key. 12.5 at $200.00 is $2,500.00.
    Find<QLineEdit>(page, QStringLiteral("txtQualRed"))->setText(QStringLiteral("12.5"));
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Text(page, "lblTotalIncentive"), QStringLiteral("$2,500.00"));
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT PeakReduction FROM MeasureDemand WHERE ID = 5")).toDouble(), 12.5);
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM MeasureDemand WHERE ID = 5")).toDouble(), 2500.0);

    // Stored as shown: rounded to the cent.
    Exec(QStringLiteral("UPDATE EndUseType SET DemandIncentive = 0.333 WHERE ID = 1"));
    // Opening again reads the new rate and the stored reduction: 12.5 x 0.333 = 4.1625, shown and
    // saved as 4.16.
    page = OpenWorksheet(5);
    EXPECT_EQ(Text(page, "txtQualRed"), QStringLiteral("12.5"));
    EXPECT_EQ(Text(page, "lblTotalIncentive"), QStringLiteral("$4.16"));
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM MeasureDemand WHERE ID = 5")).toDouble(), 4.16);
    // The second save updates the row of measure 5 and adds none.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM MeasureDemand")).toInt(), 1);
}

TEST_F(PeakTest, RuleTextAndNoRateWithoutSizeClass)
{
    // Set before the page opens. Size 0 is no valid size class, so the rate is 0 and a reduction
    // of 40 still earns nothing.
    ProjectType = 0;
    Page* page = OpenWorksheet(5);
    EXPECT_EQ(Text(page, "lblPeak"),
              QStringLiteral("Qualified demand savings must occur between 12:00 PM and 6:00 PM during the months of "
                             "June through August.  For full incentive, equipment must be installed by June 1, 2001."));
    Find<QLineEdit>(page, QStringLiteral("txtQualRed"))->setText(QStringLiteral("40"));
    EXPECT_EQ(Text(page, "lblPeakRate"), QStringLiteral("$0.00"));
    EXPECT_EQ(Text(page, "lblTotalIncentive"), QStringLiteral("$0.00"));
}

TEST_F(PeakTest, SheetLabelByMethodAndType)
{
    const struct {
        qint16 type;
        qint16 method;
        const char* sheet;
    } cases[] = {
        {1, 1, "Sheet 3 of 3"}, {8, 1, "Sheet 3 of 3"}, {0, 3, "Sheet 4 of 4"}, {2, 3, "Sheet 4 of 4"},
        {1, 2, "Sheet 4 of 4"}, {3, 2, "Sheet 5 of 5"}, {6, 2, "Sheet 3 of 3"}, {12, 2, "Sheet 2 of 2"},
    };
    // Counted up before use, so the cases take IDs 11 to 18, clear of measure 5.
    qint16 id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 method %2").arg(c.type).arg(c.method).toStdString());
        AddMeasure(++id, QStringLiteral("Measure"), c.type, c.method, 1, 1);
        Page* page = OpenWorksheet(id);
        EXPECT_EQ(Text(page, "lblSheetID"), QString::fromLatin1(c.sheet));
        EXPECT_EQ(Text(page, "lblFormTitle"), QStringLiteral("Peak Incentive Worksheet"));
    }
}

TEST_F(PeakTest, KeyFilterKeepsANumberInTheBox)
{
    Page* page = OpenWorksheet(5);
    auto* box = Find<QLineEdit>(page, QStringLiteral("txtQualRed"));
    box->setFocus();
    // The box opens with "0", which would otherwise stay in front of the typed characters.
    box->setText(QString());
    for (const QChar ch : QStringLiteral("1x2.5")) {
        // The key code is 0, so the character travels only in the event's text. The "x" has to be
        // dropped: "1x2.5" leaves "12.5".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->text(), QStringLiteral("12.5"));
}

TEST_F(PeakTest, MainPageStaysOnTheWorksheetWhenItCouldNotBeSaved)
{
    Page* page = OpenWorksheet(5);
    Find<QLineEdit>(page, QStringLiteral("txtQualRed"))->setText(QStringLiteral("12.5"));
    // With its table renamed, the worksheet has nowhere to save, which brings up the message.
    Exec(QStringLiteral("ALTER TABLE MeasureDemand RENAME TO MeasureDemandGone"));
    // The answer is scripted before the button is pressed, because the message box appears during
    // Press.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdMainPage"));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("The peak demand incentive could not be saved")));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(page->isVisible());
    // The entry still counts as unsaved, so it is not lost to a later save.
    EXPECT_TRUE(DataChanged);
    // The checks above are EXPECT, which do not leave the test, so the table gets its name back
    // even when one of them fails.
    Exec(QStringLiteral("ALTER TABLE MeasureDemandGone RENAME TO MeasureDemand"));
}

} // namespace

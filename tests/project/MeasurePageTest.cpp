// The measure page driven offscreen: showing, editing, switching and saving
// measures, the lists it keeps in step, the missing-data marks, and the
// return to the hub and from a measure wizard.
#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "shell/FormStack.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/PromptForms.h"
#include "ui/MsgBox.h"

#include "MeasureFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString kPage = QStringLiteral("frmMeasureData1");
const QString kHub = QStringLiteral("frmApplicationScope");

class MeasurePageTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        // The hub is stood in for by a fake that records the returns.
        RegisterProjectPages();
        RegisterPage(kHub, [] { return new FakePage(kHub); });
    }
    void TearDown() override
    {
        MeasureTest::TearDown();
        RegisterProjectPages();
    }

    // Project with two sites (the first with two meters) and two measures.
    void MakeProject(qint16 year, qint32 size = 1)
    {
        OpenProject(year, size);
        AddSite(1, QStringLiteral("Main Plant"));
        AddSite(2, QStringLiteral("Warehouse"));
        AddMeter(1, 1, QStringLiteral("M-100"));
        AddMeter(1, 2, QStringLiteral("M-200"));
        AddMeasure(3, QStringLiteral("Chiller "), 2, 2, 2, 1);
        AddMeasure(4, QString(), 4, 2, 1, 2);
        Exec(QStringLiteral("UPDATE Measure SET MeterID = 2, Cost = 0.5, Life = 15, "
                            "Description = 'Replace the chiller' WHERE ID = 3"));
        DataChanged = false;
    }

    // Opens the page as the hub does: hub shown, pushed and hidden, page on measure 1.
    Page* OpenPage(qint16 position = 1)
    {
        Page* hub = Load(kHub);
        ShowForm(hub);
        PushForm(hub);
        hub->hide();
        Page* page = Load(kPage);
        ShowForm(page);
        page->DoFormDisplay(position, 0, 0, 0);
        return page;
    }

    static QComboBox* List(Page* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    static QLineEdit* Box(Page* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    static QPlainTextEdit* Description(Page* page)
    {
        return Find<QPlainTextEdit>(page, QStringLiteral("txtDescription"));
    }
    static void Choose(Page* page, const char* list, const QString& text)
    {
        QComboBox* combo = List(page, list);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }
    static void LeaveField(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
    static QVariant Column(const QString& column, qint16 id)
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Measure WHERE ID = ?"), {id});
    }
};

TEST_F(MeasurePageTest, ShowsTheStoredMeasure)
{
    MakeProject(2002);
    Page* page = OpenPage();
    EXPECT_EQ(List(page, "cmbSelMeasure")->count(), 2);
    EXPECT_EQ(List(page, "cmbSelMeasure")->itemText(0), QStringLiteral("1 - Chiller"));
    EXPECT_EQ(List(page, "cmbSelMeasure")->itemText(1), QStringLiteral("2 - Unnamed"));
    EXPECT_EQ(Box(page, "txtName")->text(), QStringLiteral("Chiller ")); // as stored
    EXPECT_EQ(List(page, "cmbSelSite")->currentText(), QStringLiteral("1 - Main Plant"));
    EXPECT_EQ(List(page, "cmbMeter")->count(), 2);
    EXPECT_EQ(List(page, "cmbMeter")->currentText(), QStringLiteral("2 - M-200"));
    EXPECT_EQ(List(page, "cmbMeasureType")->currentText(), GetMeasureTypeName(2));
    EXPECT_EQ(List(page, "cmbCalcMethod")->currentText(), QStringLiteral("Estimation Software"));
    EXPECT_EQ(Box(page, "txtCost")->text(), QStringLiteral("$0.50"));
    EXPECT_EQ(List(page, "cmbLife")->currentText(), QStringLiteral("20")); // index 15 from 5 years
    EXPECT_EQ(Description(page)->toPlainText(), QStringLiteral("Replace the chiller"));
    EXPECT_FALSE(List(page, "cmbApproach")->isVisibleTo(page));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Measure 1 of 2"));
    EXPECT_FALSE(Find<QWidget>(page, QStringLiteral("cmdPreviousPage"))->isEnabled());
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    EXPECT_FALSE(DataChanged);
}

TEST_F(MeasurePageTest, MeasureJustCreatedByTheHub)
{
    MakeProject(2002);
    Exec(QStringLiteral("UPDATE Measure SET Name = ' ', SiteID = 0, MeasureTypeID = 0, ApproachID = 0, "
                        "CalcMethodID = 0, Description = ' ' WHERE ID = 4"));
    Page* page = OpenPage(2);
    // The stored single blanks show as empty boxes.
    EXPECT_EQ(Box(page, "txtName")->text(), QString());
    EXPECT_EQ(Description(page)->toPlainText(), QString());
    EXPECT_EQ(List(page, "cmbMeasureType")->currentText(), GetMeasureTypeName(0));
    EXPECT_EQ(List(page, "cmbCalcMethod")->currentIndex(), -1);
    EXPECT_EQ(Box(page, "txtCost")->text(), QStringLiteral("$0.00"));
    EXPECT_EQ(List(page, "cmbLife")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(List(page, "cmbSelSite")->currentIndex(), -1);
    EXPECT_EQ(List(page, "cmbMeter")->count(), 0);
    EXPECT_FALSE(DataChanged);

    // What the user types into the name is stored as typed, without a blank before it.
    QLineEdit* name = Box(page, "txtName");
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("MoldCo"));
    page->SaveData();
    EXPECT_EQ(Column(QStringLiteral("Name"), 4).toString(), QStringLiteral("MoldCo"));
}

// The cost box with real keys: a click selects the amount, typing replaces
// it, Tab leaves the box and shows the amount formatted.
TEST_F(MeasurePageTest, TheCostBoxIsLeftWithTabAndShowsTheAmountFormatted)
{
    MakeProject(2002);
    Page* page = OpenPage();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    QLineEdit* cost = Box(page, "txtCost");
    QTest::mouseClick(cost, Qt::LeftButton, Qt::NoModifier, QPoint(3, cost->height() / 2));
    ProcessEvents();
    ASSERT_TRUE(cost->hasFocus());
    EXPECT_EQ(cost->selectedText(), QStringLiteral("$0.50"));
    QTest::keyClicks(cost, QStringLiteral("1234.5x"));
    EXPECT_EQ(cost->text(), QStringLiteral("1234.5"));
    QTest::keyClick(cost, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), List(page, "cmbLife"));
    EXPECT_EQ(cost->text(), QStringLiteral("$1,234.50"));
    // Shift+Tab comes back with the amount selected.
    QTest::keyClick(List(page, "cmbLife"), Qt::Key_Backtab, Qt::ShiftModifier);
    ProcessEvents();
    ASSERT_TRUE(cost->hasFocus());
    EXPECT_EQ(cost->selectedText(), QStringLiteral("$1,234.50"));
    page->SaveData();
    EXPECT_EQ(Column(QStringLiteral("Cost"), 3).toDouble(), 1234.5);
}

TEST_F(MeasurePageTest, SaveWritesTheCommonColumns)
{
    MakeProject(2002);
    Page* page = OpenPage();
    Box(page, "txtName")->setText(QStringLiteral("Chiller plant"));
    Choose(page, "cmbMeasureType", GetMeasureTypeName(7));
    Choose(page, "cmbCalcMethod", QStringLiteral("Estimation Software"));
    Choose(page, "cmbMeter", QStringLiteral("1 - M-100"));
    Choose(page, "cmbLife", QStringLiteral("8"));
    Box(page, "txtCost")->setText(QStringLiteral("1234.5"));
    LeaveField(Box(page, "txtCost"));
    EXPECT_EQ(Box(page, "txtCost")->text(), QStringLiteral("$1,234.50"));
    EXPECT_TRUE(DataChanged);

    page->SaveData();
    EXPECT_EQ(Column(QStringLiteral("Name"), 3).toString(), QStringLiteral("Chiller plant"));
    EXPECT_EQ(Column(QStringLiteral("MeasureTypeID"), 3).toInt(), 7);
    EXPECT_EQ(Column(QStringLiteral("CalcMethodID"), 3).toInt(), 2);
    EXPECT_EQ(Column(QStringLiteral("ApproachID"), 3).toInt(), 1); // stored 2: at the application from 2002 always 1
    EXPECT_EQ(Column(QStringLiteral("SiteID"), 3).toInt(), 1);
    EXPECT_EQ(Column(QStringLiteral("MeterID"), 3).toInt(), 1);
    EXPECT_EQ(Column(QStringLiteral("Life"), 3).toInt(), 3); // the index, not the years
    EXPECT_EQ(Column(QStringLiteral("Cost"), 3).toDouble(), 1234.5);
    EXPECT_EQ(Column(QStringLiteral("Description"), 3).toString(), QStringLiteral("Replace the chiller"));
    // A cooling unit become a motor measure: the motor pages are still to fill in.
    EXPECT_EQ(GetMissingData(3, 5), QStringLiteral("frmCMMotors1,frmMotorDetailsEx,frmMotorDetailsPr,"));

    // Nothing chosen: method 3, type -1, site and meter 0, life -1.
    Find<QComboBox>(page, QStringLiteral("cmbMeasureType"))->setCurrentIndex(-1);
    Find<QComboBox>(page, QStringLiteral("cmbCalcMethod"))->setCurrentIndex(-1);
    Find<QComboBox>(page, QStringLiteral("cmbSelSite"))->setCurrentIndex(-1);
    Find<QComboBox>(page, QStringLiteral("cmbLife"))->setCurrentIndex(-1);
    page->SaveData();
    EXPECT_EQ(Column(QStringLiteral("CalcMethodID"), 3).toInt(), 3);
    EXPECT_EQ(Column(QStringLiteral("MeasureTypeID"), 3).toInt(), -1);
    EXPECT_EQ(Column(QStringLiteral("SiteID"), 3).toInt(), 0);
    EXPECT_EQ(Column(QStringLiteral("MeterID"), 3).toInt(), 0);
    EXPECT_EQ(Column(QStringLiteral("Life"), 3).toInt(), -1);
    EXPECT_EQ(GetMissingData(3, 5), QStringLiteral("frmGeneral1,frmGeneral2,frmGeneral3,frmMeasureData1,"));
}

TEST_F(MeasurePageTest, CostFieldFormats)
{
    MakeProject(2002);
    Page* page = OpenPage();
    QLineEdit* cost = Box(page, "txtCost");
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"1234.5", "$1,234.50"}, {"0.5", "$0.50"}, {"0", "$0.00"}, {"$2,000", "$2,000.00"}, {"abc", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        cost->setText(QString::fromLatin1(c.typed));
        LeaveField(cost);
        EXPECT_EQ(cost->text(), QString::fromLatin1(c.shown));
    }
    // A key that would leave no number is refused.
    cost->setText(QStringLiteral("12"));
    cost->setCursorPosition(2);
    for (const QChar ch : QStringLiteral("x5")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(cost, &press);
    }
    EXPECT_EQ(cost->text(), QStringLiteral("125"));
}

// From 2002 the approach of a project past its application is chosen on the
// installation report: after its hub made the project's measures Measured,
// OK, Save and Next on the measure page keep that approach (so the operating
// report stays open to the project); a measure the hub created since, with
// no approach, is saved Calculated.
TEST_F(MeasurePageTest, AMeasureKeepsTheApproachItsInstallationReportChose)
{
    MakeProject(2003);
    Exec(QStringLiteral("UPDATE Measure SET ApproachID = 1"));
    Exec(QStringLiteral("UPDATE Project SET AppSubmitDate = '3/4/2003', InstallSubmitDate = '9/1/2003', "
                        "Year1SubmitDate = ' '"));

    // The installation report's hub chooses Measured for the project.
    SubmittalLevel = 3;
    Page* installation = Load(QStringLiteral("frmInstallScope"));
    ProcessEvents();
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Measured"));
    Press(installation, QStringLiteral("cmdEditApproach"));
    ASSERT_EQ(Column(QStringLiteral("ApproachID"), 3).toInt(), 2);
    UnloadForm(installation);
    ProcessEvents();
    // A measure added on the application's hub since then.
    Exec(QStringLiteral("UPDATE Measure SET ApproachID = 0 WHERE ID = 4"));

    SubmittalLevel = 2;
    struct Case {
        const char* what;
        qint16 position;
        const char* button;
        qint16 measureID;
        int approach;
    };
    const Case cases[] = {
        {"OK on the measure made Measured", 1, "cmdOK", 3, 2},
        {"Save on the measure made Measured", 1, "cmdSave", 3, 2},
        {"Next from the measure made Measured", 1, "cmdNextPage", 3, 2},
        {"Save on the measure without an approach", 2, "cmdSave", 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page* page = OpenPage(c.position);
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
        QTest::mouseClick(Find<QWidget>(page, QString::fromLatin1(c.button)), Qt::LeftButton);
        ProcessEvents();
        EXPECT_EQ(Column(QStringLiteral("ApproachID"), c.measureID).toInt(), c.approach);
        if (FindLoadedForm(kPage))
            Press(page, QStringLiteral("cmdCancel"));
        UnloadForm(FindLoadedForm(kHub));
        ProcessEvents();
        ResetFormStack();
    }
    // What Save wrote into the project store.
    EXPECT_EQ(Value(QStringLiteral("SELECT ApproachID FROM Measure WHERE ID = 3"), {}, StoreConnection).toInt(), 2);

    // The operating report is still offered for the project.
    Page* level = Load(QStringLiteral("frmSubmittalLevel"));
    ProcessEvents();
    const QList<QWidget*> options = level->ArrayElements(QStringLiteral("optSubmittal"));
    ASSERT_EQ(options.size(), 4);
    EXPECT_TRUE(options.at(3)->isEnabled());
}

TEST_F(MeasurePageTest, ApproachAndLifeIn2001)
{
    MakeProject(2001);
    Exec(QStringLiteral("UPDATE Measure SET Life = 20 WHERE ID = 3"));
    Page* page = OpenPage();
    EXPECT_TRUE(List(page, "cmbApproach")->isVisibleTo(page));
    EXPECT_EQ(List(page, "cmbApproach")->currentText(), QStringLiteral("Measured"));
    EXPECT_EQ(List(page, "cmbLife")->currentText(), QStringLiteral("20"));
    Choose(page, "cmbApproach", QStringLiteral("Calculated"));
    page->SaveData();
    EXPECT_EQ(Column(QStringLiteral("ApproachID"), 3).toInt(), 1);
    EXPECT_EQ(Column(QStringLiteral("Life"), 3).toInt(), 20);
    List(page, "cmbApproach")->setCurrentIndex(-1);
    page->SaveData();
    EXPECT_EQ(Column(QStringLiteral("ApproachID"), 3).toInt(), 0);
}

TEST_F(MeasurePageTest, TypeChangeKeepsTheMethodPosition)
{
    MakeProject(2001);
    Page* page = OpenPage(2); // a boiler on Estimation Software (index 0)
    const struct {
        qint16 type;
        const char* method; // what the method list shows afterwards
    } steps[] = {
        {1, "Reference Tables"}, // index 0 of the new list
        {4, "Estimation Software"},
        {5, "Engineering Calculations"}, // after choosing it below: the last entry is kept
        {9, ""},                         // the economizer has no second entry
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.type);
        Choose(page, "cmbMeasureType", GetMeasureTypeName(s.type));
        EXPECT_EQ(List(page, "cmbCalcMethod")->currentText(), QString::fromLatin1(s.method));
        if (s.type == 4)
            Choose(page, "cmbCalcMethod", QStringLiteral("Engineering Calculations"));
    }
}

TEST_F(MeasurePageTest, SwitchingMeasuresSavesTheFirstWithoutMarkingChanges)
{
    MakeProject(2002);
    Page* page = OpenPage();
    Box(page, "txtName")->setText(QStringLiteral("Chiller plant"));
    DataChanged = false;
    Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(Column(QStringLiteral("Name"), 3).toString(), QStringLiteral("Chiller plant"));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(List(page, "cmbSelMeasure")->itemText(0), QStringLiteral("1 - Chiller plant"));
    EXPECT_EQ(List(page, "cmbSelMeasure")->currentIndex(), 1);
    EXPECT_EQ(List(page, "cmbSelSite")->currentText(), QStringLiteral("2 - Warehouse"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Measure 2 of 2"));
    EXPECT_FALSE(Find<QWidget>(page, QStringLiteral("cmdNextPage"))->isEnabled());

    // Back to a measure by its ID, as a wizard returns; an unknown ID changes nothing.
    page->DoFormDisplayID(3);
    EXPECT_EQ(List(page, "cmbSelMeasure")->currentIndex(), 0);
    page->DoFormDisplayID(99);
    EXPECT_EQ(List(page, "cmbSelMeasure")->currentIndex(), 0);
}

TEST_F(MeasurePageTest, FirstOKKeepsTheListsOfUnchangedMeasures)
{
    MakeProject(2002);
    Exec(QStringLiteral("UPDATE Measure SET MissingData = ' ' WHERE ID = 3"));
    Exec(QStringLiteral("UPDATE Measure SET MissingData = 'frmBoiler2,' WHERE ID = 4"));
    Page* page = OpenPage();
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(GetMissingData(3, 5), QString());
    EXPECT_EQ(GetMissingData(4, 5), QStringLiteral("frmBoiler2,"));
    auto* hub = qobject_cast<FakePage*>(FindLoadedForm(kHub));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->returns, QStringList{kPage});
    EXPECT_TRUE(hub->isVisible());

    // A measure whose method the user changes gets its list rebuilt for the new method.
    page = OpenPage(2);
    Box(page, "txtName")->setText(QStringLiteral("Boiler"));
    Description(page)->setPlainText(QStringLiteral("New boiler"));
    Choose(page, "cmbCalcMethod", QStringLiteral("Engineering Calculations"));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(Column(QStringLiteral("CalcMethodID"), 4).toInt(), 3);
    EXPECT_TRUE(GetMissingData(4, 5).contains(QStringLiteral("frmGeneral1,")));
    EXPECT_EQ(GetMissingData(3, 5), QString());
}

// The pages a measure still needs follow its type and method, whichever
// save of the page stores them (a switch to another measure, Save, OK, Main
// Page), in a run of the program that has seen the measure before or not.
struct RouteListCase {
    const char* how;
    const char* storedList; // the measure's list before the page
    qint16 storedType, storedMethod;
    qint16 newType;
    const char* newMethod;
    const char* expected;
};

void PrintTo(const RouteListCase& c, std::ostream* os)
{
    *os << c.how << " to type " << c.newType << " (" << c.newMethod << ")";
}

class MeasureRouteListTest : public MeasurePageTest, public ::testing::WithParamInterface<RouteListCase> {};

TEST_P(MeasureRouteListTest, TheMissingPagesFollowTheMeasuresTypeAndMethod)
{
    const RouteListCase& c = GetParam();
    MakeProject(2003);
    Exec(QStringLiteral("UPDATE Measure SET MeasureTypeID = ?, CalcMethodID = ?, MissingData = ?, Cost = 900, "
                        "Name = 'M16 Dairy Vacuum', Description = 'Vacuum pump' WHERE ID = 3"),
         {c.storedType, c.storedMethod, QString::fromLatin1(c.storedList)});
    Page* page = OpenPage(1);
    Choose(page, "cmbMeasureType", GetMeasureTypeName(c.newType));
    Choose(page, "cmbCalcMethod", QString::fromLatin1(c.newMethod));
    const QString how = QString::fromLatin1(c.how);
    if (how == QLatin1String("Main Page")) {
        // The project is saved into the store as it is left.
        DialogScript::Instance().AnswerMsgBox(vbYes);
        Press(page, QStringLiteral("cmdMainPage"));
        ProcessEvents();
        EXPECT_EQ(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 3"), {}, StoreConnection).toString(),
                  QString::fromLatin1(c.expected));
        return;
    }
    Press(page, how == QLatin1String("Save") ? QStringLiteral("cmdSave")
                : how == QLatin1String("OK") ? QStringLiteral("cmdOK")
                                             : QStringLiteral("cmdNextPage"));
    ProcessEvents();
    EXPECT_EQ(Column(QStringLiteral("MeasureTypeID"), 3).toInt(), c.newType);
    EXPECT_EQ(GetMissingData(3, 5).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(SavesOfThePage, MeasureRouteListTest,
                         ::testing::Values(
                             // The details of a dairy vacuum pump were entered; it becomes a cool roof.
                             RouteListCase{"Save", "", 10, 2, 12, "Estimation Software", "frmCoolRoof1,"},
                             RouteListCase{"OK", "frmCSDairyPumps1,", 10, 2, 12, "Estimation Software",
                                           "frmCoolRoof1,"},
                             RouteListCase{"Next", "", 10, 2, 9, "Estimation Software", "frmEconoCycle1,"},
                             RouteListCase{"Main Page", "", 2, 2, 10, "Estimation Software", "frmCSDairyPumps1,"},
                             // Typed on the page for the first time: no details entered yet.
                             RouteListCase{"Next", "frmMeasureData1,", 0, 0, 7, "Estimation Software",
                                           "frmCMMotors1,frmMotorDetailsEx,frmMotorDetailsPr,"},
                             RouteListCase{"Save", "frmMeasureData1,", 0, 0, 0, "Engineering Calculations",
                                           "frmGeneral1,frmGeneral2,frmGeneral3,"},
                             // Nothing of the route changes: the list stays as it was.
                             RouteListCase{"Save", "", 12, 2, 12, "Estimation Software", ""},
                             RouteListCase{"OK", "frmCoolRoof1,", 12, 2, 12, "Estimation Software", "frmCoolRoof1,"}));

// Measures typed one after the other on the page, none of them with its
// details entered, are named by the completeness check before a submittal.
TEST_F(MeasurePageTest, MeasuresTypedInABatchWithoutTheirDetailsAreIncomplete)
{
    MakeProject(2003);
    Exec(QStringLiteral("UPDATE Measure SET MeasureTypeID = 0, CalcMethodID = 0, MissingData = 'frmMeasureData1,', "
                        "Name = ' ', Cost = 0, Description = ' '"));
    Exec(QStringLiteral("UPDATE Project SET MissingData = ' '"));
    Exec(QStringLiteral("UPDATE Sponsor SET MissingData = ' '"));
    Page* page = OpenPage(1);
    const qint16 types[] = {10, 12};
    for (int i = 0; i < 2; ++i) {
        Box(page, "txtName")->setText(QStringLiteral("Measure %1").arg(i + 1));
        Choose(page, "cmbSelSite", QStringLiteral("1 - Main Plant"));
        Choose(page, "cmbMeasureType", GetMeasureTypeName(types[i]));
        Choose(page, "cmbCalcMethod", QStringLiteral("Estimation Software"));
        Box(page, "txtCost")->setText(QStringLiteral("2500"));
        Description(page)->setPlainText(QStringLiteral("Typed in a batch"));
        Press(page, i == 0 ? QStringLiteral("cmdNextPage") : QStringLiteral("cmdSave"));
        ProcessEvents();
    }
    EXPECT_EQ(GetMissingData(3, 5), QStringLiteral("frmCSDairyPumps1,"));
    EXPECT_EQ(GetMissingData(4, 5), QStringLiteral("frmCoolRoof1,"));

    DialogScript::Instance().AnswerMsgBox(vbNo);
    EXPECT_EQ(CheckProjectDataComplete(1), vbNo);
    const QString question = DialogScript::Instance().LastPrompt();
    EXPECT_TRUE(question.contains(QStringLiteral("\tMeasure #1 Information"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("\tMeasure #2 Information"))) << question.toStdString();
}

TEST_F(MeasurePageTest, CancelSavesNothing)
{
    MakeProject(2002);
    Page* page = OpenPage();
    Box(page, "txtName")->setText(QStringLiteral("Other"));
    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_EQ(Column(QStringLiteral("Name"), 3).toString(), QStringLiteral("Chiller "));
    auto* hub = qobject_cast<FakePage*>(FindLoadedForm(kHub));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->returns, QStringList{kPage});
}

TEST_F(MeasurePageTest, EnterMeasureDetailsSavesAndSaysWhatIsNotThereYet)
{
    MakeProject(2002, 2);
    // The cooling-unit sheets are not part of this program yet.
    struct RealPagesBack {
        ~RealPagesBack() { RegisterApplicationPages(); }
    } realPagesBack;
    UnregisterPage(QStringLiteral("frmHVACClgUnit1"));
    Page* page = OpenPage();
    Box(page, "txtName")->setText(QStringLiteral("Chiller plant"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdMeasureDetails"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("The pages of the measure type ") + GetMeasureTypeName(2).trimmed()
                  + QStringLiteral(" (Estimation Software) are not available yet in this version of the program."));
    EXPECT_EQ(Column(QStringLiteral("Name"), 3).toString(), QStringLiteral("Chiller plant"));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HVACMeasure WHERE ID = 3")).toInt(), 0);

    List(page, "cmbSelSite")->setCurrentIndex(-1);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdMeasureDetails"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Please enter all data before editing measure."));
}

TEST_F(MeasurePageTest, PeakWorksheetReturnsToTheMeasure)
{
    MakeProject(2001);
    UseTestRates();
    Exec(QStringLiteral("UPDATE EndUseType SET DemandIncentive = 200 WHERE ID = 2"));
    Page* page = OpenPage();
    // The wizard's last sheet, opened from the measure page.
    PushForm(page);
    page->hide();
    Page* peak = Load(QStringLiteral("frmPeak"));
    ShowForm(peak);
    peak->DoFormDisplay(1, 1, 1, 3);
    Find<QLineEdit>(peak, QStringLiteral("txtQualRed"))->setText(QStringLiteral("12.5"));
    DialogScript::Instance().AnswerMsgBox(vbOK); // the M&V notice of a measured measure
    Press(peak, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM MeasureDemand WHERE ID = 3")).toDouble(), 2500.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT PeakReduction FROM MeasureDemand WHERE ID = 3")).toDouble(), 12.5);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(List(page, "cmbSelMeasure")->currentIndex(), 0);
}

// A measure wizard walked by the guided entry: its last sheet's OK finishes
// the measure at once.
class FinishingSheet : public Page {
public:
    FinishingSheet() : Page(QStringLiteral("frmHVACClgUnit1")) {}
    void DoFormDisplay(qint16, qint16, qint16, qint16 iMeasID) override { FinishMeasureEntry(this, iMeasID); }
};

// In guided entry the measure page asks once whether to go on with the
// measure when its wizard has finished, not once more when the selection
// that opened the wizard returns.
TEST_F(MeasurePageTest, ACostAnsweredThroughTheGuidedPromptShowsAsTheOtherAmounts)
{
    MakeProject(2002, 2);
    // Of the page's guided steps only the cost.
    Exec(QStringLiteral("DELETE FROM StepByStep WHERE Name <> 'txtCost' AND FormID IN "
                        "(SELECT ID FROM Forms WHERE Name = 'frmMeasureData1')"));
    const struct {
        const char* answer;
        const char* shown;
        double stored;
    } cases[] = {
        {"186000", "$186,000.00", 186000},
        {"1234.5", "$1,234.50", 1234.5},
        {"$2,500.00", "$2,500.00", 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EntryMethod = 1;
        DialogScript::Instance().AnswerPromptText(QLatin1String(c.answer));
        DialogScript::Instance().AnswerMsgBox(vbYes); // continue working on this measure
        Page* page = OpenPage();
        ProcessEvents();
        EntryMethod = 2;
        EXPECT_EQ(Box(page, "txtCost")->text(), QLatin1String(c.shown));
        page->SaveData();
        EXPECT_DOUBLE_EQ(Column(QStringLiteral("Cost"), 3).toDouble(), c.stored);
        UnloadAllForms();
        ProcessEvents();
    }
}

TEST_F(MeasurePageTest, GuidedEntryAsksOnceToContinueAfterTheWizard)
{
    // A large customer: no eligibility question before the wizard.
    MakeProject(2002, 2);
    Exec(QStringLiteral("UPDATE Measure SET ApproachID = 1"));
    Exec(
        QStringLiteral("DELETE FROM StepByStep WHERE FormID IN (SELECT ID FROM Forms WHERE Name = 'frmMeasureData1')"));
    SaveProject();
    struct RealPagesBack {
        ~RealPagesBack() { RegisterApplicationPages(); }
    } realPagesBack;
    RegisterPage(QStringLiteral("frmHVACClgUnit1"), [] { return new FinishingSheet; });
    EntryMethod = 1;
    ExpressEditActive = true;
    DialogScript::Instance().AnswerMsgBox(vbYes); // enter the details of this measure
    DialogScript::Instance().AnswerMsgBox(vbYes); // continue working on this measure
    Page* page = OpenPage();
    ProcessEvents();
    ExpressEditActive = false;
    EntryMethod = 2;
    QStringList asked;
    for (const auto& box : DialogScript::Instance().MsgBoxes())
        asked << box.prompt;
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Would you like to enter the details for this measure?"),
                                  QStringLiteral("Would you like to continue working on this measure?")}));
    EXPECT_TRUE(page->isVisible());
}

// The measure page's guided walk answered with Return through the real
// prompts, as a user goes through the defaults: Return at the description's
// prompt starts a new line after the stored description, an empty line that
// OK does not store.
TEST_F(MeasurePageTest, ReturnThroughTheGuidedPromptsKeepsTheDescription)
{
    MakeProject(2002, 2);
    Exec(QStringLiteral("UPDATE Measure SET Description = 'Add economizer to RTU' WHERE ID = 3"));
    Exec(QStringLiteral("DELETE FROM ProjectMeasure WHERE MeasureID = 4")); // the one measure of the project
    RealPromptDialogs real;
    QStringList asked;
    // The answers poll for the next prompt until the walk ends; they stop
    // with this object at the end of the test.
    QObject poller;
    std::function<void()> answer = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<PromptForm*>(w);
            if (!form || !form->isVisible())
                continue;
            asked << form->lblPrompt->text();
            QWidget* focused = form->focusWidget() ? form->focusWidget() : static_cast<QWidget*>(form);
            QTest::keyClick(focused, Qt::Key_Return);
            if (form->isVisible() && form->objectName() == QStringLiteral("frmMultiTextInputPrompt"))
                QTest::mouseClick(form->cmdOK, Qt::LeftButton);
            if (form->isVisible()) {
                ADD_FAILURE() << "Return and OK left the prompt open: " << asked.constLast().toStdString();
                form->cmdCancel->click();
                return;
            }
            QTimer::singleShot(0, &poller, answer);
            return;
        }
        QTimer::singleShot(0, &poller, answer);
    };
    QTimer::singleShot(0, &poller, answer);
    EntryMethod = 1;
    DialogScript::Instance().AnswerMsgBox(vbNo); // no more work on this measure: saved, back to the hub
    OpenPage();
    ProcessEvents();
    EntryMethod = 2;
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.constLast(), QStringLiteral("Describe the existing equipment and what this measure changes."));
    EXPECT_EQ(Column(QStringLiteral("Description"), 3).toString(), QStringLiteral("Add economizer to RTU"));
    EXPECT_EQ(Column(QStringLiteral("Name"), 3).toString(), QStringLiteral("Chiller "));
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("Cost"), 3).toDouble(), 0.5);
}

} // namespace

// The two M&V plan sheets: the approach lists and their "Custom" text, the
// sampling groups with the population editor, what each sheet saves, and
// the plan opened from the M&V notice at the end of a measure's wizard.
#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "stages/frmMnV1.h"
#include "stages/frmMnV2.h"

#include "MeasureFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>

namespace {

// Presses and releases a key on a widget, through its event filters.
void KeyClick(QWidget* widget, int key, const QString& text = QString())
{
    // sendEvent delivers at once, so whatever the key causes, a commit or a message, is done when
    // this function returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// A digit is sent with its own key code, 7 as Key_7. Every other character goes as Key_A and
// differs only in the event's text, which is what a text field inserts.
void KeyClicks(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        KeyClick(widget, ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_A, QString(ch));
}

// A page that opens measure wizards and plans; records the measures it is asked to show.
class FakeMeasurePage : public FakePage {
public:
    explicit FakeMeasurePage(const QString& name) : FakePage(name) {}
    void DoFormDisplayID(qint16 iMeasureID) override { shownIDs << iMeasureID; }
    QList<qint16> shownIDs;
};

// SetUp and TearDown both walk this list, so a page added here is registered and unregistered
// together.
const QStringList kMeasurePages = {QStringLiteral("frmMeasureData1"), QStringLiteral("frmInstallMeasure"),
                                   QStringLiteral("frmYear1Measure")};

// Every test starts from measure 3 at site 2 with an empty plan row. The usual path is OpenPlan,
// changes on sheet 1, ToSecondSheet, changes on sheet 2 and its OK, with Stored reading the result
// from the database.
class MnVSheetsTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        for (const QString& name : kMeasurePages)
            RegisterPage(name, [name] { return new FakeMeasurePage(name); });
        OpenProject(2003, 1);
        AddSite(2, QStringLiteral("North Plant"));
        // Type 7 with method 2 is the pair that the approach rows below are keyed on, and the last
        // argument puts the measure at North Plant.
        AddMeasure(3, QStringLiteral("Pump motors"), 7, 2, 2, 2);
        // The row starts with blanks for texts, 0 for the approach codes and no groups. The sheets
        // must show this as "Custom" approaches and one group of 0.
        Exec(QStringLiteral("INSERT INTO MVDetail (ID, Name, Title, Phone, LoadVerifApp, LoadVerifDetail, "
                            "HourVerifApp, EquipApp, ReportingApp, ScheduleApp, NumGroups, PopSizes) "
                            "VALUES (3, ' ', ' ', ' ', 0, ' ', 0, 0, 0, 0, 0, ' ')"));
        // The test's own approaches: two for the load, one for the hours and
        // one for the reporting of motor measures by estimation software.
        Exec(QStringLiteral("DELETE FROM MVDefaults"));
        Exec(QStringLiteral("DELETE FROM MVDefDetails"));
        Exec(QStringLiteral(
            "INSERT INTO MVDefDetails (ID, Approach, Details) VALUES "
            "(1, 'Nameplate survey ', 'Record every nameplate. '), (2, 'Spot kW', 'Measure kW once.'), "
            "(3, 'Run-time loggers', 'Log run time for two weeks.'), (4, 'Annual report', 'One report.')"));
        // The ID is the code a plan stores, and DetailID leads to its texts: code 12 is "Spot kW".
        // Section 1 feeds the load list, 2 the hours and 4 the reporting. Row 51 belongs to type 5
        // and must stay out of this measure's lists, although it shares detail 2 with row 12.
        Exec(
            QStringLiteral("INSERT INTO MVDefaults (ID, MeasureTypeID, CalcMethodID, SectionID, DetailID) VALUES "
                           "(11, 7, 2, 1, 1), (12, 7, 2, 1, 2), (21, 7, 2, 2, 3), (41, 7, 2, 4, 4), (51, 5, 2, 1, 2)"));
    }
    void TearDown() override
    {
        MeasureTest::TearDown();
        for (const QString& name : kMeasurePages)
            UnregisterPage(name);
        // The program's own registrations are put back after the fakes are gone, so that later
        // tests do not meet the fake pages.
        RegisterProjectPages();
        RegisterStagePages();
        // These globals outlive a test, and the notice test leaves other levels behind while it
        // runs.
        SubmittalLevel = 2;
        AppMode = 1;
    }

    // The measure page on screen, then the plan's first sheet opened from it.
    frmMnV1* OpenPlan(const QString& opener = QStringLiteral("frmMeasureData1"))
    {
        // The page is shown, pushed and then hidden, which leaves it on the navigation stack as
        // the place to return to. The OK of the second sheet depends on this entry.
        Page* page = Load(opener);
        ShowForm(page);
        PushForm(page);
        page->hide();
        auto* sheet = LoadAs<frmMnV1>(QStringLiteral("frmMnV1"));
        ShowForm(sheet);
        // The last argument is the measure, whose plan row SetUp stored.
        sheet->DoFormDisplay(1, 1, 2, 3);
        return sheet;
    }
    // Sheet 1 filled with its required fields, then OK: sheet 2 on screen.
    frmMnV2* ToSecondSheet(frmMnV1* first)
    {
        // This replaces any name and phone already on the sheet, so "Ana Ruiz" is what the
        // database holds after each call.
        Find<QLineEdit>(first, QStringLiteral("txtName"))->setText(QStringLiteral("Ana Ruiz"));
        Find<QLineEdit>(first, QStringLiteral("txtPhone"))->setText(QStringLiteral("555-0100"));
        Press(first, QStringLiteral("cmdOK"));
        auto* second = qobject_cast<frmMnV2*>(FindLoadedForm(QStringLiteral("frmMnV2")));
        // An ASSERT macro returns without a value and cannot be used in a function that returns
        // one. Callers therefore check the result for null before they use the sheet.
        EXPECT_NE(second, nullptr);
        EXPECT_TRUE(second && second->isVisible());
        EXPECT_FALSE(first->isVisible());
        return second;
    }
    static QComboBox* List(QWidget* page, const char* name) { return Find<QComboBox>(page, QString::fromLatin1(name)); }
    static QPlainTextEdit* Box(QWidget* page, const char* name)
    {
        return Find<QPlainTextEdit>(page, QString::fromLatin1(name));
    }
    static QStringList Items(QComboBox* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    static QVariant Stored(const char* column)
    {
        // The column name is put into the text because SQL cannot bind a column as a parameter.
        // The query runs on the default connection, while the project store has to be asked for by
        // StoreConnection.
        return Value(QStringLiteral("SELECT %1 FROM MVDetail WHERE ID = 3").arg(QString::fromLatin1(column)));
    }
    static QTableWidget* Grid(QWidget* page) { return Find<QTableWidget>(page, QStringLiteral("gridSummary")); }
    static QString GridText(QWidget* page, int row, int column)
    {
        const QTableWidgetItem* item = Grid(page)->item(row, column);
        // A cell without an item reads as empty text, so tests need not tell it from a blank one.
        return item ? item->text() : QString();
    }
    // Clicks a population cell and types into the editor that opens there.
    static QLineEdit* EditPopulation(QWidget* page, int group, const QString& keys)
    {
        QTableWidget* grid = Grid(page);
        // Row 0 is the header, so a group's number is its row. Setting the current cell does not
        // emit cellClicked, which is why the signal is sent by hand.
        grid->setCurrentCell(group, 1);
        emit grid->cellClicked(group, 1);
        auto* editor = Find<QLineEdit>(page, QStringLiteral("txtGridPop"));
        EXPECT_TRUE(editor->isVisible());
        // The old population is dropped first, so the keys make up the whole entry. With no keys
        // the editor is left open and empty.
        editor->clear();
        KeyClicks(editor, keys);
        return editor;
    }
};

// Follows one plan through its whole life: opened empty, filled on both sheets, saved, opened
// again, and one custom text replaced by a default approach.
TEST_F(MnVSheetsTest, CustomTextRoundTripsThroughBothSheets)
{
    frmMnV1* first = OpenPlan();
    EXPECT_FALSE(DataChanged); // opening changes nothing
    EXPECT_EQ(Find<QLabel>(first, QStringLiteral("lblMeasureName"))->text(), QStringLiteral("Pump motors"));
    EXPECT_EQ(Find<QLabel>(first, QStringLiteral("lblSiteName"))->text(), QStringLiteral("North Plant"));
    EXPECT_EQ(Find<QLabel>(first, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 4 of 5"));
    EXPECT_TRUE(Find<QLabel>(first, QStringLiteral("lblFormTitle"))->text().endsWith(QStringLiteral(" M&V Plan")));

    // A fresh row's codes stand for "Custom"; the lists offer the measure's approaches.
    QComboBox* load = List(first, "cmbLoadVerifApp");
    QComboBox* hours = List(first, "cmbHourVerifApp");
    // "Custom" comes after the measure's own approaches, and the trailing blank of "Nameplate
    // survey " is trimmed.
    EXPECT_EQ(Items(load), (QStringList{"Nameplate survey", "Spot kW", "Custom"}));
    EXPECT_EQ(Items(hours), (QStringList{"Run-time loggers", "Custom"}));
    EXPECT_EQ(load->currentText(), QStringLiteral("Custom"));
    EXPECT_FALSE(Box(first, "txtLoadVerif")->isReadOnly());

    // Custom text typed, a default chosen and "Custom" again: the text is gone.
    Box(first, "txtLoadVerif")->setPlainText(QStringLiteral("discarded"));
    // Choosing a default shows its text in the box and locks it; the text belongs to the approach
    // and not to the plan.
    load->setCurrentIndex(0);
    EXPECT_TRUE(Box(first, "txtLoadVerif")->isReadOnly());
    EXPECT_EQ(Box(first, "txtLoadVerif")->toPlainText(), QStringLiteral("Record every nameplate."));
    load->setCurrentIndex(2);
    EXPECT_TRUE(Box(first, "txtLoadVerif")->toPlainText().isEmpty());
    KeyClicks(Box(first, "txtLoadVerif"), QStringLiteral("Clamp-on meter on each motor"));
    hours->setCurrentIndex(0);
    // The box is read-only while a default is chosen, so these keys must leave its text as it was.
    KeyClicks(Box(first, "txtHourVerif"), QStringLiteral("typed into a default"));
    EXPECT_EQ(Box(first, "txtHourVerif")->toPlainText(), QStringLiteral("Log run time for two weeks."));
    Find<QLineEdit>(first, QStringLiteral("txtLoadVerifNotes"))->setText(QStringLiteral("all 12 motors"));
    frmMnV2* second = ToSecondSheet(first);
    ASSERT_NE(second, nullptr);
    // "Custom" is stored as 9999 with the typed text and a trailing blank. A default stores its
    // own code, here 21, and a single blank for the text, since the code is enough to find it
    // again.
    EXPECT_EQ(Stored("LoadVerifApp").toInt(), 9999);
    EXPECT_EQ(Stored("LoadVerifDetail").toString(), QStringLiteral("Clamp-on meter on each motor "));
    EXPECT_EQ(Stored("HourVerifApp").toInt(), 21);
    EXPECT_EQ(Stored("HourVerifDetail").toString(), QStringLiteral(" "));
    EXPECT_EQ(Stored("Name").toString(), QStringLiteral("Ana Ruiz "));

    // Sheet 2: three groups, a custom reporting text, equipment and schedule.
    EXPECT_EQ(Find<QLabel>(second, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 5 of 5"));
    EXPECT_EQ(Items(List(second, "cmbReportingApp")), (QStringList{"Annual report", "Custom"}));
    // The grid has one row more than there are groups, because of the header. The stored count of
    // 0 is shown as one group.
    EXPECT_EQ(Grid(second)->rowCount(), 2); // a new plan: one group of 0
    EXPECT_EQ(GridText(second, 1, 1), QStringLiteral("0"));
    EXPECT_EQ(GridText(second, 1, 2), QStringLiteral("0"));
    // Index 2 is the third entry, 3 groups, which gives four rows.
    List(second, "cmbNumGroups")->setCurrentIndex(2);
    EXPECT_EQ(Grid(second)->rowCount(), 4);
    QLineEdit* editor = EditPopulation(second, 1, QStringLiteral("12"));
    KeyClick(editor, Qt::Key_Down); // commits, then the next group
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Grid(second)->currentRow(), 2);
    EditPopulation(second, 2, QStringLiteral("40"));
    // Group 2 gets no closing key, so its 40 reaches the grid only if the click takes over the
    // open entry.
    emit Grid(second)->cellClicked(2, 1); // a click commits the open entry first
    EditPopulation(second, 3, QStringLiteral("7"));
    // The pointer from group 1 still serves here, as the same editor is used for each cell.
    KeyClick(editor, Qt::Key_Down); // the last group: stays there
    EXPECT_EQ(Grid(second)->currentRow(), 3);
    // Each commit also fills in the sample size: populations 12, 40 and 7 give 6, 9 and 4.
    EXPECT_EQ(GridText(second, 1, 2), QStringLiteral("6"));
    EXPECT_EQ(GridText(second, 2, 2), QStringLiteral("9"));
    EXPECT_EQ(GridText(second, 3, 2), QStringLiteral("4"));
    // The list holds "Annual report" and "Custom", so index 1 makes the box editable.
    List(second, "cmbReportingApp")->setCurrentIndex(1);
    Box(second, "txtReporting")->setPlainText(QStringLiteral("Monthly summaries"));
    Box(second, "txtEquipment")->setPlainText(QStringLiteral("Two loggers"));
    Box(second, "txtSchedule")->setPlainText(QStringLiteral("June to May"));
    // Save writes the plan into the project store too, and the sheet stays.
    Press(second, QStringLiteral("cmdSave"));
    // Each population is followed by a comma and the whole list by a blank. This reads the project
    // store, where Save must have put the plan without waiting for OK.
    EXPECT_EQ(Value(QStringLiteral("SELECT PopSizes FROM MVDetail WHERE ID = 3"), {}, StoreConnection).toString(),
              QStringLiteral("12,40,7, "));
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(GridText(second, 3, 2), QStringLiteral("4"));
    Press(second, QStringLiteral("cmdOK"));
    ProcessEvents();

    EXPECT_EQ(Stored("PopSizes").toString(), QStringLiteral("12,40,7, "));
    EXPECT_EQ(Stored("NumGroups").toInt(), 3);
    EXPECT_EQ(Stored("ReportingApp").toInt(), 9999);
    EXPECT_EQ(Stored("ReportingDetail").toString(), QStringLiteral("Monthly summaries "));
    // Equipment and schedule had code 0 in the new row; with a typed text they are stored as 9999,
    // like a custom approach.
    EXPECT_EQ(Stored("EquipApp").toInt(), 9999);
    EXPECT_EQ(Stored("ScheduleApp").toInt(), 9999);
    EXPECT_EQ(Stored("EquipDetail").toString(), QStringLiteral("Two loggers "));
    // The second sheet's save must not disturb what the first sheet stored.
    EXPECT_EQ(Stored("LoadVerifDetail").toString(), QStringLiteral("Clamp-on meter on each motor "));
    // Back on the measure page, positioned on the measure.
    auto* measurePage = static_cast<FakeMeasurePage*>(FindLoadedForm(QStringLiteral("frmMeasureData1")));
    ASSERT_NE(measurePage, nullptr);
    EXPECT_TRUE(measurePage->isVisible());
    // Exactly one entry means the page was positioned once, on this measure.
    EXPECT_EQ(measurePage->shownIDs, QList<qint16>{3});
    // -1 is the empty stack: the entry pushed by OpenPlan has been used up.
    EXPECT_EQ(NavigationStackTop(), -1);

    // Opened again, both sheets show what was stored.
    first = OpenPlan();
    EXPECT_EQ(List(first, "cmbLoadVerifApp")->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(Box(first, "txtLoadVerif")->toPlainText(), QStringLiteral("Clamp-on meter on each motor"));
    EXPECT_FALSE(Box(first, "txtLoadVerif")->isReadOnly());
    EXPECT_EQ(List(first, "cmbHourVerifApp")->currentText(), QStringLiteral("Run-time loggers"));
    EXPECT_TRUE(Box(first, "txtHourVerif")->isReadOnly());
    EXPECT_EQ(Find<QLineEdit>(first, QStringLiteral("txtLoadVerifNotes"))->text(), QStringLiteral("all 12 motors"));
    second = ToSecondSheet(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(List(second, "cmbNumGroups")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(GridText(second, 2, 1), QStringLiteral("40"));
    EXPECT_EQ(GridText(second, 2, 2), QStringLiteral("9"));
    EXPECT_EQ(List(second, "cmbReportingApp")->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(Box(second, "txtReporting")->toPlainText(), QStringLiteral("Monthly summaries"));
    EXPECT_EQ(Box(second, "txtSchedule")->toPlainText(), QStringLiteral("June to May"));

    // A default reporting approach stores its code and no text of its own.
    List(second, "cmbReportingApp")->setCurrentIndex(0);
    // The default's text is shown on the sheet, but below only code 41 is stored, and the custom
    // text typed earlier is replaced by a blank.
    EXPECT_EQ(Box(second, "txtReporting")->toPlainText(), QStringLiteral("One report."));
    Press(second, QStringLiteral("cmdOK"));
    EXPECT_EQ(Stored("ReportingApp").toInt(), 41);
    EXPECT_EQ(Stored("ReportingDetail").toString(), QStringLiteral(" "));
}

// Each sheet saves its own part of the same row, so sheet 1 must neither reset nor rewrite the
// columns of sheet 2.
TEST_F(MnVSheetsTest, TheFirstSheetLeavesTheSecondSheetsColumnsAlone)
{
    // These values differ from those of a new plan, so a sheet 1 that wrote its defaults over them
    // would be noticed.
    Exec(QStringLiteral("UPDATE MVDetail SET EquipApp = 9999, EquipDetail = 'Loggers ', EquipNotes = 'kept ', "
                        "ReportingApp = 41, ReportingNotes = 'kept too ', ScheduleApp = 9999, "
                        "ScheduleDetail = 'Spring ', NumGroups = 2, PopSizes = '5,60, ' WHERE ID = 3"));
    const QString columns = QStringLiteral("EquipApp, EquipDetail, EquipNotes, ReportingApp, ReportingDetail, "
                                           "ReportingNotes, ScheduleApp, ScheduleDetail, ScheduleNotes, NumGroups, "
                                           "PopSizes");
    // The columns are joined into one string with a bar between them, so a single comparison
    // covers them all and a value cannot slip into its neighbour unseen.
    const QString before =
        Value(QStringLiteral("SELECT %1 FROM MVDetail WHERE ID = 3").arg(columns.split(", ").join(" || '|' || ")))
            .toString();
    frmMnV1* first = OpenPlan();
    // Index 1 is "Spot kW", which has code 12.
    List(first, "cmbLoadVerifApp")->setCurrentIndex(1);
    frmMnV2* second = ToSecondSheet(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Stored("LoadVerifApp").toInt(), 12);
    EXPECT_EQ(Value(QStringLiteral("SELECT %1 FROM MVDetail WHERE ID = 3").arg(columns.split(", ").join(" || '|' || ")))
                  .toString(),
              before);

    // Sheet 2 shows them; its Cancel drops its own changes and reloads sheet 1 from the database.
    EXPECT_EQ(GridText(second, 2, 1), QStringLiteral("60"));
    Box(second, "txtEquipment")->setPlainText(QStringLiteral("not saved"));
    // Sheet 1 is hidden but still loaded, so its field can be changed here. The name saved by its
    // OK must come back when Cancel shows it again.
    Find<QLineEdit>(first, QStringLiteral("txtName"))->setText(QStringLiteral("not saved either"));
    // The entry is still open when Escape arrives, so 99 must be dropped with the rest and
    // PopSizes must stay "5,60, ".
    EditPopulation(second, 1, QStringLiteral("99"));
    KeyClick(Find<QLineEdit>(second, QStringLiteral("txtGridPop")), Qt::Key_Escape); // the page's Cancel
    ProcessEvents();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(Find<QLineEdit>(first, QStringLiteral("txtName"))->text(), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(Stored("EquipDetail").toString(), QStringLiteral("Loggers "));
    EXPECT_EQ(Stored("PopSizes").toString(), QStringLiteral("5,60, "));

    // An approach of another measure type: no selection, and saving stores "Custom".
    Exec(QStringLiteral("INSERT INTO MVDefDetails (ID, Approach, Details) VALUES (5, 'Flow logging', 'Log flow.')"));
    // Code 52 is a valid load approach, but for type 5, while the measure has type 7. The list
    // therefore has no entry to select for it.
    Exec(QStringLiteral("INSERT INTO MVDefaults (ID, MeasureTypeID, CalcMethodID, SectionID, DetailID) VALUES "
                        "(52, 5, 2, 1, 5)"));
    Exec(QStringLiteral("UPDATE MVDetail SET LoadVerifApp = 52 WHERE ID = 3"));
    // The sheet is already open, so it has to be displayed again to read the changed code.
    first->DoFormDisplay(1, 1, 2, 3);
    EXPECT_EQ(List(first, "cmbLoadVerifApp")->currentIndex(), -1);
    // The answer is queued before OK is pressed, because the question comes up during the press
    // inside ToSecondSheet.
    DialogScript::Instance().AnswerMsgBox(vbYes); // go on without a load verification approach
    ToSecondSheet(first);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("Load Verification Approach")));
    EXPECT_EQ(Stored("LoadVerifApp").toInt(), 9999);
}

TEST_F(MnVSheetsTest, PopulationsKeepTheirRange)
{
    frmMnV1* first = OpenPlan();
    frmMnV2* second = ToSecondSheet(first);
    ASSERT_NE(second, nullptr);
    // 40000 is no population: the key that would pass 32767 is refused with a message.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // The keys are checked one by one: 4, 40, 400 and 4000 are accepted, and the last 0 would make
    // 40000, so it is refused and 4000 stays in the editor.
    QLineEdit* editor = EditPopulation(second, 1, QStringLiteral("40000"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Please enter a population from 0 to 32767."));
    EXPECT_EQ(editor->text(), QStringLiteral("4000"));
    KeyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(GridText(second, 1, 1), QStringLiteral("4000"));
    EXPECT_EQ(GridText(second, 1, 2), QStringLiteral("11"));
    // Text that reaches the editor otherwise (pasted) is checked when it is taken.
    Grid(second)->setCurrentCell(1, 1);
    emit Grid(second)->cellClicked(1, 1);
    // setText sends no key events and so gets past the check made for each key; the check on
    // commit has to stop it.
    editor->setText(QStringLiteral("40000"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    KeyClick(editor, Qt::Key_Return);
    // Two messages in total, one for the refused key and one for the refused commit. The cell
    // keeps its last accepted population.
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 2);
    EXPECT_EQ(GridText(second, 1, 1), QStringLiteral("4000"));
    // 32767 is the largest; an emptied entry is 0.
    List(second, "cmbNumGroups")->setCurrentIndex(1);
    // Up commits like Down and moves to the group above, from row 2 to row 1. Population 32767
    // gives the same sample size, 11, as 4000.
    KeyClick(EditPopulation(second, 2, QStringLiteral("32767")), Qt::Key_Up);
    EXPECT_EQ(Grid(second)->currentRow(), 1);
    EXPECT_EQ(GridText(second, 2, 2), QStringLiteral("11"));
    // The empty entry is taken as 0, and Up must not move from the first group into the header
    // row.
    KeyClick(EditPopulation(second, 1, QString()), Qt::Key_Up); // the first group: stays
    EXPECT_EQ(Grid(second)->currentRow(), 1);
    Press(second, QStringLiteral("cmdOK"));
    EXPECT_EQ(Stored("PopSizes").toString(), QStringLiteral("0,32767, "));

    // Fewer groups zero the populations of the groups removed.
    first = OpenPlan();
    second = ToSecondSheet(first);
    // Going from two groups to one and back shows that group 2 was really cleared: its 32767 is
    // stored, yet it returns as 0 with no sample size.
    List(second, "cmbNumGroups")->setCurrentIndex(0);
    List(second, "cmbNumGroups")->setCurrentIndex(1);
    EXPECT_EQ(GridText(second, 2, 1), QStringLiteral("0"));
    EXPECT_TRUE(GridText(second, 2, 2).isEmpty());
    // Columns 0 and 2 and the header row open no editor.
    for (const auto& cell : {std::pair{1, 0}, std::pair{1, 2}, std::pair{0, 1}}) {
        Grid(second)->setCurrentCell(cell.first, cell.second);
        emit Grid(second)->cellClicked(cell.first, cell.second);
        EXPECT_FALSE(Find<QLineEdit>(second, QStringLiteral("txtGridPop"))->isVisible());
    }
}

// A stored plan can hold more groups than the sheet offers. The user must be told, and the surplus
// must go from the screen, from memory and, after saving, from the database.
TEST_F(MnVSheetsTest, MoreGroupsThanTheSheetHoldsAreCutWithAMessage)
{
    QString thirty;
    for (int g = 1; g <= 30; ++g)
        thirty += QString::number(g) + QLatin1Char(',');
    // Each group's population is its own number, so a shifted or wrongly cut list would show in
    // the cells.
    Exec(QStringLiteral("UPDATE MVDetail SET NumGroups = 30, PopSizes = ? WHERE ID = 3"), {thirty + QLatin1Char(' ')});
    frmMnV1* first = OpenPlan();
    Find<QLineEdit>(first, QStringLiteral("txtName"))->setText(QStringLiteral("Ana Ruiz"));
    Find<QLineEdit>(first, QStringLiteral("txtPhone"))->setText(QStringLiteral("555-0100"));
    // The message comes up while the second sheet is opening, so its answer must be ready before
    // OK is pressed.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(first, QStringLiteral("cmdOK"));
    auto* second = qobject_cast<frmMnV2*>(FindLoadedForm(QStringLiteral("frmMnV2")));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("This M&V plan lists 30 usage groups, but a plan holds at most 20. Only groups 1 to 20 "
                             "are shown, and only they are kept when the plan is saved."));
    // The cut changes the plan, so the sheet counts as changed before the user has touched it.
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(List(second, "cmbNumGroups")->currentText(), QStringLiteral("20"));
    EXPECT_EQ(Grid(second)->rowCount(), 21);
    EXPECT_EQ(GridText(second, 20, 1), QStringLiteral("20"));
    // PopSizes is indexed by group number, so this is the first group beyond the limit. It must be
    // cleared and not merely hidden.
    EXPECT_EQ(second->Plan().PopSizes[21], 0);
    Press(second, QStringLiteral("cmdOK"));
    EXPECT_EQ(Stored("NumGroups").toInt(), 20);
    QString twenty;
    for (int g = 1; g <= 20; ++g)
        twenty += QString::number(g) + QLatin1Char(',');
    EXPECT_EQ(Stored("PopSizes").toString(), twenty + QLatin1Char(' '));
}

TEST_F(MnVSheetsTest, AFailedSaveIsReportedAndTheSheetStays)
{
    frmMnV1* first = OpenPlan();
    // ToSecondSheet cannot be used here, since it expects the second sheet to appear.
    Find<QLineEdit>(first, QStringLiteral("txtName"))->setText(QStringLiteral("Ana Ruiz"));
    Find<QLineEdit>(first, QStringLiteral("txtPhone"))->setText(QStringLiteral("555-0100"));
    // The measure's missing-data value is kept for comparison, because a failed save must not
    // change the measure either.
    const QVariant missing = Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 3"));
    // With the table renamed, saving the plan fails. This is done after OpenPlan, which still has
    // to read the row.
    Exec(QStringLiteral("ALTER TABLE MVDetail RENAME TO MVDetailGone"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(first, QStringLiteral("cmdOK"));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("The M&V plan could not be saved")));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmMnV2")), nullptr);
    EXPECT_EQ(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 3")), missing);
    // The table gets its name back so that the database is whole again when the test ends.
    Exec(QStringLiteral("ALTER TABLE MVDetailGone RENAME TO MVDetail"));
}

TEST_F(MnVSheetsTest, TheHeaderCountsTheSheetsOfTheMeasuresWizard)
{
    // The plan's two sheets are the last ones of the measure's wizard, so the total depends on
    // type and method: 7 with 3 gives sheets 5 and 6 of 6, while 7 with 2 gives 4 and 5 of 5 in
    // the first test. For 2 with 1 the label is empty, but the plan still opens.
    const struct {
        qint16 type;
        qint16 method;
        const char* first;
        const char* second;
    } cases[] = {{7, 3, "Sheet 5 of 6", "Sheet 6 of 6"},
                 {12, 2, "Sheet 1 of 2", "Sheet 2 of 2"},
                 {2, 2, "Sheet 3 of 4", "Sheet 4 of 4"},
                 {2, 1, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The same measure is changed before its plan is opened, so the header is worked out from
        // the new type and method.
        Exec(QStringLiteral("UPDATE Measure SET MeasureTypeID = ?, CalcMethodID = ? WHERE ID = 3"), {c.type, c.method});
        frmMnV1* first = OpenPlan();
        EXPECT_EQ(Find<QLabel>(first, QStringLiteral("lblSheetID"))->text(), QLatin1String(c.first));
        EXPECT_TRUE(Find<QLabel>(first, QStringLiteral("lblFormTitle"))->text().endsWith(QStringLiteral(" M&V Plan")));
        // No approaches for this type and method: "Custom" only.
        if (c.type != 7) {
            EXPECT_EQ(Items(List(first, "cmbLoadVerifApp")), QStringList{QStringLiteral("Custom")});
        }
        frmMnV2* second = ToSecondSheet(first);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(Find<QLabel>(second, QStringLiteral("lblSheetID"))->text(), QLatin1String(c.second));
        Press(second, QStringLiteral("cmdOK"));
        ProcessEvents();
        // The measure page is unloaded so that the next case starts with a new one.
        UnloadForm(FindLoadedForm(QStringLiteral("frmMeasureData1")));
        ProcessEvents();
    }
}

TEST_F(MnVSheetsTest, TheNoticeAtTheEndOfAMeasuredMeasuresWizardOpensItsPlan)
{
    FakePages lastSheet{{QStringLiteral("frmSheetLast")}};
    // Each submittal level has its own measure page, and the plan must lead back to the one that
    // opened it.
    const struct {
        int level;
        const char* opener;
    } cases[] = {{2, "frmMeasureData1"}, {3, "frmInstallMeasure"}, {4, "frmYear1Measure"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SubmittalLevel = c.level;
        const QString opener = QString::fromLatin1(c.opener);
        Page* page = Load(opener);
        ShowForm(page);
        PushForm(page);
        page->hide();
        // A QPointer turns null when its page is destroyed, so the check below can tell that the
        // wizard's last sheet is gone without touching a deleted object.
        QPointer<Page> sheet = Load(QStringLiteral("frmSheetLast"));
        ShowForm(sheet);
        DialogScript::Instance().AnswerMsgBox(vbYes); // write the plan now
        // Finishing the entry shows the notice, and Yes must unload this sheet and open the plan
        // for measure 3.
        FinishMeasureEntry(sheet, 3);
        ProcessEvents();
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("Attach ")));
        EXPECT_TRUE(sheet.isNull());
        auto* first = qobject_cast<frmMnV1*>(FindLoadedForm(QStringLiteral("frmMnV1")));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(page->isVisible());
        EXPECT_EQ(Find<QLabel>(first, QStringLiteral("lblMeasureName"))->text(), QStringLiteral("Pump motors"));
        EXPECT_EQ(Find<QLabel>(first, QStringLiteral("lblSiteName"))->text(), QStringLiteral("North Plant"));
        // The opener stays on top of the stack while the plan is open; otherwise the second
        // sheet's OK would have no page to go back to.
        EXPECT_EQ(StackedFormName(NavigationStackTop()), opener);

        // Through both sheets and back to the page that opened the plan.
        frmMnV2* second = ToSecondSheet(first);
        ASSERT_NE(second, nullptr);
        Press(second, QStringLiteral("cmdOK"));
        ProcessEvents();
        EXPECT_TRUE(page->isVisible());
        // Both plan sheets must be unloaded at the end, not only hidden, so that the next case
        // opens new ones.
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmMnV1")), nullptr);
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmMnV2")), nullptr);
        EXPECT_EQ(Stored("Name").toString(), QStringLiteral("Ana Ruiz "));
        EXPECT_EQ(NavigationStackTop(), -1);
        // The opener is still loaded after the plan has closed, so each case removes its own page.
        UnloadForm(page);
        ProcessEvents();
    }

    // No to the offer: back to the measure page, no plan.
    SubmittalLevel = 2;
    // The loop ended at level 4; level 2 goes with this page, as in the first case.
    Page* page = Load(QStringLiteral("frmMeasureData1"));
    ShowForm(page);
    PushForm(page);
    page->hide();
    Page* sheet = Load(QStringLiteral("frmSheetLast"));
    ShowForm(sheet);
    DialogScript::Instance().AnswerMsgBox(vbNo);
    // With No, the same call must close the notice and show the measure page directly, without
    // loading the plan's first sheet.
    FinishMeasureEntry(sheet, 3);
    ProcessEvents();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmMnV1")), nullptr);
}

} // namespace

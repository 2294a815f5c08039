// The building description page, driven as a real page on fixture rows: its
// lists by ID, the week and its annual hours, the 24-hour rule, the clipboard
// keys, saving and reloading, OK's checks and route, and the creation of a
// custom definition for "New Building (Custom)".
#include "measures/building/frmBuildingDef1.h"

#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "ui/MsgBox.h"

#include "PageFixture.h"

#include <QStringList>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Stands in for the first custom building sheet: remembers how it was called.
class FakeCustomSheet : public FakePage, public CustomBuildingSheet {
public:
    FakeCustomSheet() : FakePage(QStringLiteral("frmCustomBldg1")) {}
    using FakePage::DoFormDisplay;
    // Records project, measure and definition, and leaves out the unnamed second argument. The
    // definition arrives in iDetailID: the tests compare it with BuildingDef IDs such as 61.
    void DoFormDisplay(qint16 iProjID, qint16, qint16 iMeasID, qint16 iDetailID, Page* frmPar) override
    {
        calls << QList<qint16>{iProjID, iMeasID, iDetailID};
        parent = frmPar;
        show();
    }
    // Static, since the page registry creates the sheet and the test holds no pointer to it. The
    // values outlive a test, so CustomCreationTest clears them in SetUp.
    static inline QList<QList<qint16>> calls;
    static inline Page* parent = nullptr;
};

// Presses Ctrl and a letter on a control.
void CtrlKey(QWidget* w, Qt::Key key, const QString& text)
{
    // The text is the control character a keyboard sends with Ctrl, \x03 for C and \x16 for V.
    // sendEvent delivers the event before it returns, so the caller can check the result at once,
    // and the control needs no focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QApplication::sendEvent(w, &press);
}

// Every definition row of the tests is complete: the columns not given are 0,
// as in a row the program creates.
void CompleteDefinitionRows(const ado::ConnectionPtr& conn)
{
    for (const char* t : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"}) {
        const QString table = QLatin1String(t);
        // Gives each definition a row in the four side tables. For BuildingDef itself the IDs
        // exist already and nothing is added.
        conn->Execute(QStringLiteral("INSERT OR IGNORE INTO %1 (ID) SELECT ID FROM BuildingDef").arg(table));
        ado::Recordset rs;
        rs.Open(QStringLiteral("PRAGMA table_info(%1)").arg(table), conn);
        QStringList columns;
        while (!rs.Eof()) {
            columns << rs["name"].Value().toString();
            rs.MoveNext();
        }
        // The column names are collected and the recordset closed before the updates, so no read
        // is open on the table being changed.
        rs.Close();
        // Name is left alone because the page shows it in its list. Only NULLs become 0, so given
        // values stay and the function can run again after a test has added definitions.
        for (const QString& c : columns)
            if (c != QLatin1String("Name"))
                conn->Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(table, c));
    }
}

class BuildingPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(2003);
        // Both databases are emptied of these rows, so list counts and new IDs follow from the
        // rows added below.
        for (const char* table :
             {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef", "WeatherZone", "BuildingType"}) {
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table), {}, StoreConnection);
        }
        Exec(QStringLiteral("INSERT INTO BuildingType (ID, Name) VALUES (1, 'Office'), (5, 'Custom')"));
        // The same three definitions go into both databases. The trailing space in 'My Custom '
        // belongs to the stored name and gives two spaces in the list entry 'My Custom  (Custom)'.
        // The tests expect that suffix on definitions of type 5. The highest ID, 40, makes 41 the
        // next one.
        for (const auto& conn : {WorkingConnection, StoreConnection})
            Exec(QStringLiteral(
                     "INSERT INTO BuildingDef (ID, Name, BldgType, SquareFt) VALUES (1, 'Office A', 1, 1000), "
                     "(2, 'Store B', 1, 2000), (40, 'My Custom ', 5, 400)"),
                 {}, conn);
        CompleteDefinitionRows(WorkingConnection);
        CompleteDefinitionRows(StoreConnection);
        // Row ID and zone differ: Beta is row 2 with zone 11, so a test can tell which of the two
        // a description stores.
        Exec(QStringLiteral("INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (1, 'Alpha', 0), (2, 'Beta', 11)"));
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, MissingData) VALUES "
                            "(10, 'Chillers', 2, 2, 'frmHVACClgUnit1,frmBuildingDef1,'), (11, 'Boiler', 4, 2, ' ')"));
        // Measure 10 has a description, row 20, which points to week 30. Measure 11 below has
        // none, the case where saving must create a description and link it.
        Exec(QStringLiteral("INSERT INTO HVACMeasure (ID, HVACDetail, BuildingDetail) VALUES (10, 0, 20)"));
        Exec(QStringLiteral("INSERT INTO BoilerMeasure (ID, BuildingDetail) VALUES (11, 0)"));
        Exec(QStringLiteral("INSERT INTO BuildingDetail VALUES (20, 0, 0, 0, 30, 1)"));
        Exec(QStringLiteral("INSERT INTO StartStopTimes VALUES (30, 0,0,0,0,0,0,0,0,0,0,0,0,0,0)"));
        // New IDs must also lie above those of the store. The working database ends at description
        // 20, so with 30 in the store an ID taken from the working rows alone would show up as 21.
        for (const char* table : {"BuildingDetail", "StartStopTimes"})
            Exec(QStringLiteral("INSERT INTO %1 (ID) VALUES (30)").arg(QLatin1String(table)), {}, StoreConnection);
        // With 2 the test fills in the page itself; with 1 the page asks its questions as soon as
        // it is shown.
        EntryMethod = 2;
        DataChanged = false;
        DialogScript::Instance().Reset();
    }

    void TearDown() override
    {
        // An answer left in the queue means that an expected box or prompt never opened, which a
        // test could otherwise miss.
        EXPECT_EQ(DialogScript::Instance().PendingAnswers(), 0);
        DialogScript::Instance().Reset();
        PageTest::TearDown();
    }

    frmBuildingDef1* Show(qint16 measure = 10)
    {
        auto* page = LoadAs<frmBuildingDef1>(QStringLiteral("frmBuildingDef1"));
        EXPECT_NE(page, nullptr);
        page->DoFormDisplay(1, 2, 3, measure);
        return page;
    }
    static QComboBox* List(Page* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    static QString Hours(Page* page) { return Find<QLabel>(page, QStringLiteral("lblTotalHours"))->text(); }
    // findText gives -1 for a text that is not in the list, and that index clears the selection,
    // so a mistyped entry ends as nothing chosen.
    static void SelectText(QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); }
};

TEST_F(BuildingPageTest, NewMeasureShowsNothingChosenAndAnEmptyWeek)
{
    frmBuildingDef1* page = Show();
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(), QStringLiteral("AC&R Cooling Units"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 2 of 4"));
    QComboBox* types = List(page, "cboBuildingType");
    ASSERT_EQ(types->count(), 4);
    EXPECT_EQ(types->itemText(2), QStringLiteral("My Custom  (Custom)"));
    EXPECT_EQ(types->itemText(3), QStringLiteral("New Building (Custom)"));
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_EQ(List(page, "cboCity")->currentIndex(), -1);
    EXPECT_EQ(Find<QLineEdit>(page, QStringLiteral("txtCondArea"))->text(), QStringLiteral("0"));
    EXPECT_EQ(List(page, "cmb24Hour")->currentText(), QStringLiteral("No"));
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(page->OnTime(d)->currentText(), QStringLiteral("0:00"));
        EXPECT_EQ(page->OffTime(d)->currentText(), QStringLiteral("0:00"));
        // Half-hour steps from 0:00 to 24:00 make 48 intervals and 49 entries, so the position is
        // the hour times 2: 8:00 is 16 and 24:00 is 48.
        EXPECT_EQ(page->OnTime(d)->count(), 49);
    }
    EXPECT_EQ(page->OffTime(0)->itemText(48), QStringLiteral("24:00"));
    EXPECT_EQ(Hours(page), QStringLiteral("0.0"));
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdCustomBldg"))->isEnabled());
    // Filling the controls must not count as a change by the user.
    EXPECT_FALSE(DataChanged);
}

TEST_F(BuildingPageTest, AnnualHoursFollowTheWeek)
{
    frmBuildingDef1* page = Show();
    for (int d = 0; d < 5; ++d) {
        SelectText(page->OnTime(d), QStringLiteral("8:00"));
        SelectText(page->OffTime(d), QStringLiteral("17:00"));
    }
    // Five days of 9 hours are 45 a week, and 45 x 365 / 7 = 2,346.4.
    EXPECT_EQ(Hours(page), QStringLiteral("2,346.4"));
    EXPECT_TRUE(DataChanged);
    // Position 0 is 0:00, before the start at 8:00, so Tuesday to Friday drop to 0 hours and
    // Monday alone counts: 8:00 to 20:00 is 12 hours, or 625.7 a year.
    for (int d = 1; d < 5; ++d)
        page->OffTime(d)->setCurrentIndex(0);
    SelectText(page->OffTime(0), QStringLiteral("20:00"));
    EXPECT_EQ(Hours(page), QStringLiteral("625.7"));
    SelectText(page->OnTime(0), QStringLiteral("20:00"));
    // Monday now runs from 20:00 to 8:00; the end before the start gives 0 and not 12 hours.
    SelectText(page->OffTime(0), QStringLiteral("8:00"));
    EXPECT_EQ(Hours(page), QStringLiteral("0.0"));

    // "Yes" greys the week at 0:00-24:00; "No" enables it again and keeps the times.
    SelectText(List(page, "cmb24Hour"), QStringLiteral("Yes"));
    EXPECT_EQ(Hours(page), QStringLiteral("8,760.0"));
    for (int d = 0; d < 7; ++d) {
        EXPECT_FALSE(page->OnTime(d)->isEnabled());
        EXPECT_EQ(page->OffTime(d)->currentText(), QStringLiteral("24:00"));
    }
    SelectText(List(page, "cmb24Hour"), QStringLiteral("No"));
    for (int d = 0; d < 7; ++d) {
        EXPECT_TRUE(page->OffTime(d)->isEnabled());
        EXPECT_EQ(page->OnTime(d)->currentText(), QStringLiteral("0:00"));
        EXPECT_EQ(page->OffTime(d)->currentText(), QStringLiteral("24:00"));
    }
}

TEST_F(BuildingPageTest, SavedRowsReloadAsEntered)
{
    frmBuildingDef1* page = Show();
    SelectText(List(page, "cboBuildingType"), QStringLiteral("My Custom  (Custom)"));
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdCustomBldg"))->isEnabled());
    SelectText(List(page, "cboCity"), QStringLiteral("Beta"));
    Find<QLineEdit>(page, QStringLiteral("txtCondArea"))->setText(QStringLiteral("12500"));
    SelectText(page->OnTime(0), QStringLiteral("8:00"));
    SelectText(page->OffTime(0), QStringLiteral("17:30"));
    page->OnTime(1)->setCurrentIndex(-1); // no selection is stored as 0:00
    SelectText(page->OffTime(1), QStringLiteral("9:00"));
    page->SaveData();

    // BldgType holds the ID of the definition, 40, and not its type 5. City likewise holds the row
    // ID 2 and not Beta's zone 11.
    EXPECT_EQ(Value(QStringLiteral("SELECT BldgType FROM BuildingDetail WHERE ID=20")).toInt(), 40);
    EXPECT_EQ(Value(QStringLiteral("SELECT City FROM BuildingDetail WHERE ID=20")).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT ConditionedArea FROM BuildingDetail WHERE ID=20")).toDouble(), 12500);
    EXPECT_EQ(Value(QStringLiteral("SELECT WeatherCorrection FROM BuildingDetail WHERE ID=20")).toDouble(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT MondayOn FROM StartStopTimes WHERE ID=30")).toDouble(), 8);
    EXPECT_EQ(Value(QStringLiteral("SELECT MondayOff FROM StartStopTimes WHERE ID=30")).toDouble(), 17.5);
    EXPECT_EQ(Value(QStringLiteral("SELECT TuesdayOn FROM StartStopTimes WHERE ID=30")).toDouble(), 0);

    // Unloading makes the next Show build the page from the stored rows instead of controls that
    // are still filled. DataChanged is cleared by hand, so the check after reloading tests the
    // loading alone.
    UnloadForm(page);
    ProcessEvents();
    DataChanged = false;
    page = Show();
    EXPECT_EQ(List(page, "cboBuildingType")->currentText(), QStringLiteral("My Custom  (Custom)"));
    EXPECT_EQ(List(page, "cboCity")->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(Find<QLineEdit>(page, QStringLiteral("txtCondArea"))->text(), QStringLiteral("12500"));
    EXPECT_EQ(page->OnTime(0)->currentText(), QStringLiteral("8:00"));
    EXPECT_EQ(page->OffTime(0)->currentText(), QStringLiteral("17:30"));
    EXPECT_EQ(page->OnTime(1)->currentText(), QStringLiteral("0:00"));
    EXPECT_FALSE(DataChanged);

    // "New Building (Custom)" is stored as no definition.
    SelectText(List(page, "cboBuildingType"), QStringLiteral("New Building (Custom)"));
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT BldgType FROM BuildingDetail WHERE ID=20")).toInt(), 0);
}

// A description that could not be read is told and nothing is written over
// the stored rows, until a later showing has read them.
TEST_F(BuildingPageTest, ADescriptionThatCouldNotBeReadSavesNothingOverTheStoredRows)
{
    // Reads two values from each of the two tables, so a save that writes over either one shows.
    const auto stored = [] {
        return QList<double>{Value(QStringLiteral("SELECT BldgType FROM BuildingDetail WHERE ID=20")).toDouble(),
                             Value(QStringLiteral("SELECT ConditionedArea FROM BuildingDetail WHERE ID=20")).toDouble(),
                             Value(QStringLiteral("SELECT MondayOn FROM StartStopTimes WHERE ID=30")).toDouble(),
                             Value(QStringLiteral("SELECT MondayOff FROM StartStopTimes WHERE ID=30")).toDouble()};
    };
    const QList<double> kept{40, 12500, 8, 17.5};
    // One table at a time is made unreadable, and the failure of one must block saving to both.
    // The rows are set again on each pass because the pass before leaves 9,000 as the area.
    for (const char* table : {"BuildingDetail", "StartStopTimes"}) {
        SCOPED_TRACE(table);
        Exec(QStringLiteral("UPDATE BuildingDetail SET BldgType = 40, ConditionedArea = 12500 WHERE ID = 20"));
        Exec(QStringLiteral("UPDATE StartStopTimes SET MondayOn = 8, MondayOff = 17.5 WHERE ID = 30"));
        const QString name = QLatin1String(table);
        Exec(QStringLiteral("ALTER TABLE %1 RENAME TO Unreadable").arg(name));
        DialogScript::Instance().AnswerMsgBox(vbOK);
        frmBuildingDef1* page = Show();
        EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("could not be read")));
        // The table is back before SaveData, so a save attempt could succeed. The unchanged rows
        // thus show that the page held back, not that the database refused.
        Exec(QStringLiteral("ALTER TABLE Unreadable RENAME TO %1").arg(name));

        // The save step of Main Page and of the window's save question.
        page->SaveData();
        EXPECT_EQ(stored(), kept);
        // Shown again once the rows can be read, the page saves what it shows.
        page->DoFormDisplay(1, 2, 3, 10);
        // The second showing lifts the block: 17:30 comes from the stored 17.5, and the save now
        // writes the new area and keeps the other values.
        EXPECT_EQ(page->OffTime(0)->currentText(), QStringLiteral("17:30"));
        Find<QLineEdit>(page, QStringLiteral("txtCondArea"))->setText(QStringLiteral("9000"));
        page->SaveData();
        EXPECT_EQ(stored(), (QList<double>{40, 9000, 8, 17.5}));
        UnloadForm(page);
        ProcessEvents();
        DialogScript::Instance().Reset();
    }
}

TEST_F(BuildingPageTest, AllDayScheduleReopensAsTwentyFourHours)
{
    // The on times are 0 from SetUp, so the week is now 0:00 to 24:00 on seven days. The test
    // stores nothing else, so the page has to derive "Yes" from the times.
    Exec(QStringLiteral("UPDATE StartStopTimes SET MondayOff=24, TuesdayOff=24, WednesdayOff=24, ThursdayOff=24, "
                        "FridayOff=24, SaturdayOff=24, SundayOff=24 WHERE ID=30"));
    frmBuildingDef1* page = Show();
    EXPECT_EQ(List(page, "cmb24Hour")->currentText(), QStringLiteral("Yes"));
    EXPECT_FALSE(page->OnTime(3)->isEnabled());
    EXPECT_EQ(Hours(page), QStringLiteral("8,760.0"));
    UnloadForm(page);
    ProcessEvents();
    Exec(QStringLiteral("UPDATE StartStopTimes SET SundayOff=20 WHERE ID=30"));
    page = Show();
    EXPECT_EQ(List(page, "cmb24Hour")->currentText(), QStringLiteral("No"));
    EXPECT_TRUE(page->OnTime(3)->isEnabled());
}

TEST_F(BuildingPageTest, ClipboardKeysCopyAndPasteAListPosition)
{
    frmBuildingDef1* page = Show();
    SelectText(page->OnTime(2), QStringLiteral("8:00"));
    CtrlKey(page->OnTime(2), Qt::Key_C, QStringLiteral("\x03"));
    // The clipboard gets the position as a number, not the time: 8:00 is 16. Start and stop lists
    // have the same entries, so the position pastes as 8:00 into a stop list too.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("16"));
    CtrlKey(page->OffTime(4), Qt::Key_V, QStringLiteral("\x16"));
    EXPECT_EQ(page->OffTime(4)->currentText(), QStringLiteral("8:00"));
    // 49 lies one past the last position, 48, and is ignored.
    QApplication::clipboard()->setText(QStringLiteral("49"));
    CtrlKey(page->OffTime(4), Qt::Key_V, QStringLiteral("\x16"));
    EXPECT_EQ(page->OffTime(4)->currentText(), QStringLiteral("8:00"));
    // -1 is accepted and clears the list, as it is the position of a list without a selection.
    QApplication::clipboard()->setText(QStringLiteral("-1"));
    CtrlKey(page->OffTime(4), Qt::Key_V, QStringLiteral("\x16"));
    EXPECT_EQ(page->OffTime(4)->currentIndex(), -1);
}

TEST_F(BuildingPageTest, OkRefusesNewOrNoBuildingThenGoesToTheResultsSheetOfTheType)
{
    FakePages results({QStringLiteral("frmBoiler3"), QStringLiteral("frmHVACClgUnit2")});
    frmBuildingDef1* page = Show(11);
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(), QStringLiteral("High Efficiency Boiler"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 3 of 3"));

    // Nothing is chosen yet, so OK is refused. The answer is queued before the press because the
    // box opens during it.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral(
                  "Please select a valid building type or click 'Edit Custom Building' to create a new building."));
    SelectText(List(page, "cboBuildingType"), QStringLiteral("New Building (Custom)"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("'New Building' is an invalid building type selection.  Please select another")));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 3);

    SelectText(List(page, "cboBuildingType"), QStringLiteral("Office A"));
    SelectText(List(page, "cboCity"), QStringLiteral("Alpha"));
    Find<QLineEdit>(page, QStringLiteral("txtCondArea"))->setText(QStringLiteral("5000"));
    Press(page, QStringLiteral("cmdOK"));
    auto* boiler = qobject_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmBoiler3")));
    ASSERT_NE(boiler, nullptr);
    ASSERT_EQ(boiler->displays.size(), 1);
    // OK passes on the page's own four numbers, and the boiler measure leads to frmBoiler3 and not
    // to the cooling-unit sheet.
    EXPECT_EQ(boiler->displays[0], (QList<qint16>{1, 2, 3, 11}));
    EXPECT_FALSE(page->isVisible());
    // The boiler measure had no description: the save made one and linked it.
    const qint16 detail = page->BuildingDetailID();
    EXPECT_GT(detail, 30);
    EXPECT_EQ(Value(QStringLiteral("SELECT BuildingDetail FROM BoilerMeasure WHERE ID=11")).toInt(), detail);
    EXPECT_EQ(Value(QStringLiteral("SELECT BldgType FROM BuildingDetail WHERE ID=?"), {detail}).toInt(), 1);
}

// Guided entry asks for everything the results sheets compute with (the
// building, the city, the area and the week, day by day unless the system
// runs all day) for each measure type that uses the page, and presses OK
// only when nothing the results need is missing; otherwise it says what is
// missing and leaves the user on the page.
TEST_F(BuildingPageTest, GuidedEntryAsksForTheWeekAndGoesOnOnlyWhenTheResultsCanBeComputed)
{
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, MissingData) VALUES "
                        "(12, 'Fan drive', 3, 2, ' '), (13, 'Economizer', 9, 2, ' ')"));
    Exec(QStringLiteral("INSERT INTO VSDMeasure (ID, BuildingDetail) VALUES (12, 0)"));
    Exec(QStringLiteral("INSERT INTO EconoCycleMeasure (ID, BuildingDetail) VALUES (13, 0)"));
    const QStringList resultSheets = {QStringLiteral("frmHVACClgUnit2"), QStringLiteral("frmHvacVSD2"),
                                      QStringLiteral("frmEconoCycle2")};
    FakePages results(resultSheets);
    // A case has either next or missing, and the other is null. The weekday times are null when
    // the system runs all day, since they are not asked then.
    struct Case {
        const char* what;
        qint16 measure;
        const char* area;
        const char* allDay;
        const char* weekdayOn; // Monday to Friday; the weekend stays 0:00 to 0:00
        const char* weekdayOff;
        const char* next;    // the results sheet OK opens, or none
        const char* missing; // what the message names when OK is not pressed
        double mondayOff;    // stored when OK was pressed
    };
    const Case cases[] = {
        {"cooling units", 10, "5000", "No", "8:00", "17:00", "frmHVACClgUnit2", nullptr, 17},
        {"supply-fan drive", 12, "5000", "No", "8:00", "17:00", "frmHvacVSD2", nullptr, 17},
        {"economizer", 13, "5000", "No", "8:00", "17:00", "frmEconoCycle2", nullptr, 17},
        {"economizer running all day", 13, "5000", "Yes", nullptr, nullptr, "frmEconoCycle2", nullptr, 24},
        {"economizer without operating hours", 13, "5000", "No", "0:00", "0:00", nullptr,
         "the operating schedule (start and stop times)", 0},
        {"economizer without its area", 13, "0", "No", "8:00", "17:00", nullptr, "the conditioned area", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript& script = DialogScript::Instance();
        script.Reset();
        // Removes the link made by an earlier case, so the measure starts without a description
        // again; the economizer measure appears in four cases.
        Exec(QStringLiteral("UPDATE VSDMeasure SET BuildingDetail = 0"));
        Exec(QStringLiteral("UPDATE EconoCycleMeasure SET BuildingDetail = 0"));
        // Must be set before Show, because the questions are asked while the page is being
        // displayed.
        EntryMethod = 1;
        // The answers are queued in the order of the page's questions: building, city, area, all
        // day. The week follows with seven starts and then seven stops, not day by day in pairs.
        for (const char* answer : {"Office A", "Alpha", c.area, c.allDay})
            script.AnswerPromptText(QLatin1String(answer));
        const bool weekAsked = QLatin1String(c.allDay) == QLatin1String("No");
        if (weekAsked) {
            for (const char* weekday : {c.weekdayOn, c.weekdayOff})
                for (int d = 0; d < 7; ++d)
                    script.AnswerPromptText(d < 5 ? QLatin1String(weekday) : QLatin1String("0:00"));
        }
        if (c.missing)
            script.AnswerMsgBox(vbOK);

        frmBuildingDef1* page = Show(c.measure);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(script.PendingAnswers(), 0);
        const QList<PromptRequest>& asked = script.Prompts();
        // There are 4 questions, or 4 + 2 x 7 = 18 with the week. Positions 4 to 10 are the starts
        // from Monday to Sunday, 11 to 17 the stops.
        ASSERT_EQ(asked.size(), weekAsked ? 18 : 4);
        if (weekAsked) {
            EXPECT_EQ(asked[4].prompt, QStringLiteral("Choose the time the system starts on Monday."));
            EXPECT_EQ(asked[4].defaultText, QStringLiteral("0:00"));
            EXPECT_EQ(asked[10].prompt, QStringLiteral("Choose the time the system starts on Sunday."));
            EXPECT_TRUE(asked[11].prompt.startsWith(QStringLiteral("Choose the time the system stops on Monday;")));
            EXPECT_TRUE(asked[17].prompt.startsWith(QStringLiteral("Choose the time the system stops on Sunday;")));
        }
        for (const QString& sheet : resultSheets) {
            auto* shown = qobject_cast<FakePage*>(FindLoadedForm(sheet));
            const bool expected = c.next && sheet == QLatin1String(c.next);
            // A sheet counts as opened when it is loaded and was displayed. When OK is not
            // pressed, none of the three may be.
            EXPECT_EQ(shown != nullptr && !shown->displays.isEmpty(), expected) << sheet.toStdString();
        }
        if (c.next) {
            EXPECT_EQ(script.MsgBoxes().size(), 0);
            EXPECT_FALSE(page->isVisible());
            const QVariantList id{page->StartStopTimesID()};
            EXPECT_EQ(Value(QStringLiteral("SELECT MondayOn FROM StartStopTimes WHERE ID=?"), id).toDouble(),
                      weekAsked ? 8.0 : 0.0);
            EXPECT_EQ(Value(QStringLiteral("SELECT MondayOff FROM StartStopTimes WHERE ID=?"), id).toDouble(),
                      c.mondayOff);
            // Saturday tells the two ways apart: 0 from the entered week, 24 when the system runs
            // all day.
            EXPECT_EQ(Value(QStringLiteral("SELECT SaturdayOff FROM StartStopTimes WHERE ID=?"), id).toDouble(),
                      weekAsked ? 0.0 : 24.0);
        } else {
            ASSERT_EQ(script.MsgBoxes().size(), 1);
            EXPECT_TRUE(script.LastPrompt().contains(QLatin1String(c.missing))) << script.LastPrompt().toStdString();
            EXPECT_EQ(script.MsgBoxes()[0].buttons(), QStringLiteral("OK"));
            EXPECT_TRUE(page->isVisible()); // the user stays on the page, with the answers given
            EXPECT_EQ(Find<QLineEdit>(page, QStringLiteral("txtCondArea"))->text(), QLatin1String(c.area));
        }
        // The start page stays loaded for the next case. The other pages and the form stack are
        // cleared, so that case cannot find a sheet displayed in this one.
        for (Page* loaded : LoadedForms())
            if (loaded != m_start)
                UnloadForm(loaded);
        ResetFormStack();
        ProcessEvents();
    }
}

TEST_F(BuildingPageTest, UpdateBuildingTypeRefillsAndSelectsTheDefinition)
{
    frmBuildingDef1* page = Show();
    // The row is added after the page has filled its list, so it can appear only through a refill:
    // four definitions and the new-building entry make 5.
    Exec(QStringLiteral("INSERT INTO BuildingDef (ID, Name, BldgType) VALUES (77, 'Annex ', 5)"));
    page->UpdateBuildingType(77);
    QComboBox* types = List(page, "cboBuildingType");
    EXPECT_EQ(types->count(), 5);
    EXPECT_EQ(types->currentText(), QStringLiteral("Annex  (Custom)"));
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdCustomBldg"))->isEnabled());
    EXPECT_TRUE(DataChanged);
    // 99 is no definition. The selection is cleared rather than left on the previous building, and
    // the edit button is disabled with it.
    page->UpdateBuildingType(99);
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdCustomBldg"))->isEnabled());
}

class CustomCreationTest : public BuildingPageTest {
protected:
    void SetUp() override
    {
        BuildingPageTest::SetUp();
        // Replaces the real sheet under its name. The base SetUp runs before this, so the fake is
        // the last one registered.
        RegisterPage(QStringLiteral("frmCustomBldg1"), [] { return new FakeCustomSheet; });
        FakeCustomSheet::calls.clear();
        FakeCustomSheet::parent = nullptr;
    }
    void TearDown() override
    {
        // The base fixture finishes first, then the real sheet is registered again for the tests
        // that follow.
        BuildingPageTest::TearDown();
        RegisterBuildingPages();
    }
};

TEST_F(CustomCreationTest, NewBuildingOnABaseOfAnotherProjectCopiesThatBase)
{
    // Definition 60 belongs to another project of the store only.
    Exec(
        QStringLiteral("INSERT INTO BuildingDef (ID, Name, BldgType, SquareFt, RoofArea) VALUES (60, 'Other Base ', 5, "
                       "3000, 1500)"),
        {}, StoreConnection);
    // No other row holds 321, so finding it under ID 61 proves that the wall row was copied along
    // with the definition.
    Exec(QStringLiteral("INSERT INTO WallDef (ID, NorthArea) VALUES (60, 321)"), {}, StoreConnection);
    CompleteDefinitionRows(StoreConnection);
    frmBuildingDef1* page = Show();
    SelectText(List(page, "cboBuildingType"), QStringLiteral("New Building (Custom)"));
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Other Base "));
    Press(page, QStringLiteral("cmdCustomBldg"));
    ASSERT_EQ(DialogScript::Instance().Prompts().size(), 1);
    ASSERT_EQ(FakeCustomSheet::calls.size(), 1);
    // The new ID is 61, one above the highest in the store, although the working database ends at
    // 40.
    EXPECT_EQ(FakeCustomSheet::calls[0], (QList<qint16>{1, 10, 61}));
    EXPECT_EQ(FakeCustomSheet::parent, page);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(Value(QStringLiteral("SELECT SquareFt FROM BuildingDef WHERE ID=61")).toDouble(), 3000);
    EXPECT_EQ(Value(QStringLiteral("SELECT NorthArea FROM WallDef WHERE ID=61")).toDouble(), 321);
    // The base comes from the store and must not stay behind in the working database under its own
    // ID.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM BuildingDef WHERE ID=60")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM WallDef WHERE ID=60")).toInt(), 0);
}

TEST_F(CustomCreationTest, NewBuildingWithAnEmptyStoreIsCreatedBlank)
{
    for (const char* table : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"})
        Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table), {}, StoreConnection);
    frmBuildingDef1* page = Show();
    SelectText(List(page, "cboBuildingType"), QStringLiteral("New Building (Custom)"));
    Press(page, QStringLiteral("cmdCustomBldg"));
    // With no definition in the store there is no base to offer, so a blank one is created without
    // asking.
    EXPECT_TRUE(DialogScript::Instance().Prompts().isEmpty());
    ASSERT_EQ(FakeCustomSheet::calls.size(), 1);
    EXPECT_EQ(FakeCustomSheet::calls[0][2], 1);
    // The fixture had filled this column with 0, so 2.9 is a starting value set by the creation; a
    // blank definition is not zero throughout.
    EXPECT_EQ(Value(QStringLiteral("SELECT HVACEff FROM HVACDef WHERE ID=1")).toDouble(), 2.9);
}

TEST_F(CustomCreationTest, CancelledBaseGivesABlankDefinitionAndACustomEntryEditsItself)
{
    frmBuildingDef1* page = Show();
    SelectText(List(page, "cboBuildingType"), QStringLiteral("New Building (Custom)"));
    // Cancelling the base question does not cancel the creation: the sheet still opens, on a blank
    // definition of type 5.
    DialogScript::Instance().CancelPrompt();
    Press(page, QStringLiteral("cmdCustomBldg"));
    ASSERT_EQ(FakeCustomSheet::calls.size(), 1);
    EXPECT_EQ(FakeCustomSheet::calls[0][2], 41);
    EXPECT_EQ(Value(QStringLiteral("SELECT SquareFt FROM BuildingDef WHERE ID=41")).toDouble(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT BldgType FROM BuildingDef WHERE ID=41")).toInt(), 5);

    PopForm();
    page->show();
    SelectText(List(page, "cboBuildingType"), QStringLiteral("My Custom  (Custom)"));
    Press(page, QStringLiteral("cmdCustomBldg"));
    ASSERT_EQ(FakeCustomSheet::calls.size(), 2);
    // An existing custom definition is opened under its own ID, 40, and not as a copy with a new
    // one.
    EXPECT_EQ(FakeCustomSheet::calls[1][2], 40);
}

} // namespace

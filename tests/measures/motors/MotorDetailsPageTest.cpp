// The motor nameplate and field-measurement page, opened as the measure
// sheets open it: by a page that pushed itself and hears back through its
// UpdateMotorDisplay.
#include "PageFixture.h"

#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "measures/motors/MotorDetailsParent.h"
#include "measures/motors/frmCMMotors2.h"
#include "measures/motors/frmMotorDetails.h"
#include "measures/motors/modMotorDetails.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The fake opener is registered and loaded under this name like a real page, so it must not match
// a page name the program already uses.
const QString kOpener = QStringLiteral("frmFakeMotorOpener");

// An opener that reads the motor's results back when the motor page calls it.
class FakeMotorOpener : public Page, public MotorDetailsParent {
public:
    // BuildStandardFrame gives the opener the common page frame, so it can be shown, hidden and
    // returned to like the measure sheets it stands in for.
    FakeMotorOpener() : Page(kOpener) { BuildStandardFrame(); }
    void UpdateMotorDisplay() override
    {
        ++updates;
        // Records whether the motor page was still loaded and visible at the moment of the call.
        // The callback has to come before the page closes, and a check made after the button press
        // could no longer tell.
        visibleMotorPageWhenCalled = FindLoadedForm(QStringLiteral("frmMotorDetails")) != nullptr
                                     && FindLoadedForm(QStringLiteral("frmMotorDetails"))->isVisible();
        // The results are read from the stored rows, not taken from the page, so they are right
        // only if the page saved before it called back. detailID must already hold the motor being
        // edited, which is why Open sets it first.
        LoadMotorResults(results, detailID);
    }
    int updates = 0;
    bool visibleMotorPageWhenCalled = false;
    qint16 detailID = 0;
    MotorLoadResult results;
};

// Every test starts from one measure with two motors and one field measurement. The existing motor
// is detail 1 and the proposed motor detail 2. The measurement belongs to the existing motor, and
// the proposed motor's load is worked out from it. Open brings up the page for either motor, and
// the small helpers read widgets and stored columns.
class MotorDetailsPageTest : public PageTest {
protected:
    // The measurement and the measure also have ID 1, but in their own tables. Only the two motor
    // IDs share a table, so these are the two that must differ.
    static constexpr qint16 kExisting = 1;
    static constexpr qint16 kProposed = 2;
    static constexpr qint16 kMeasurement = 1;
    static constexpr qint16 kMeasure = 1;

    void SetUp() override
    {
        PageTest::SetUp();
        RegisterPage(kOpener, [] { return new FakeMotorOpener; });
        // EntryMethod 2 leaves the page waiting for edits and button presses. The guided test sets
        // 1 instead, which makes the page prompt for the values itself.
        EntryMethod = 2;
        Exec(QStringLiteral("DELETE FROM EPACTEfficiency"));
        Exec(QStringLiteral("DELETE FROM MotorCoefficients"));
        // Flat curves and an EPACT minimum of 93 % for 20, 25 and 30 hp, 1800 rpm, enclosed.
        for (int hp : {20, 25, 30}) {
            // Coefficients 1, 0, 0 for all three types keep the curves from bending the results,
            // so the expected figures in the tests are plain arithmetic on kW, efficiency and
            // horsepower.
            for (int type = 0; type <= 2; ++type)
                Exec(QStringLiteral("INSERT INTO MotorCoefficients (HP, RPM, Enclosure, CoeffType, CoeffA, CoeffB, "
                                    "CoeffC) VALUES (?, 1800, 1, ?, 1, 0, 0)"),
                     {hp, type});
            Exec(QStringLiteral("INSERT INTO EPACTEfficiency (HP, RPM, Enclosure, Efficiency) VALUES (?, 1800, 1, 93)"),
                 {hp});
        }
        // A project with one high-efficiency motor measure, whose rows the page edits.
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Motors', 1)"));
        // MissingData starts empty so that a mark found later was put there by the code under
        // test. Tests that go through several rounds empty it again themselves.
        Exec(QStringLiteral("INSERT INTO Measure (ID, MeasureTypeID, CalcMethodID, MissingData) VALUES (?, 7, 2, '')"),
             {kMeasure});
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, ?)"), {kMeasure});
        Exec(QStringLiteral("INSERT INTO MotorMeasure (ID, QuantityE, QuantityP, DetailIDE, DetailIDP, MeasurementID) "
                            "VALUES (?, 1, 1, ?, ?, ?)"),
             {kMeasure, kExisting, kProposed, kMeasurement});
        // The existing motor's 90 % lies below the 93 % minimum, and the proposed motor's 95 %
        // above it. The difference shows in the results: the existing motor's kW is worked out at
        // 93 %, the proposed motor's at its own 95 %.
        AddMotor(kExisting, 30, 1750, 90);
        AddMotor(kProposed, 25, 1780, 95);
        AddMeasurement(20);
        // DataChanged is a global flag, so it is cleared last. A test that finds it set then knows
        // that the page or an edit did it.
        DataChanged = false;
    }
    void TearDown() override
    {
        PageTest::TearDown();
        // Undoes the registration from SetUp, so the name does not carry over into the next test.
        UnregisterPage(kOpener);
    }

    static void AddMotor(qint16 id, double hp, double rpm, double efficiency,
                         const QString& code = QStringLiteral("N/A"))
    {
        // Load, BHP and KW are stored as 0, so a positive value read back later proves that the
        // page computed and wrote it. ModelNum and SerialNum hold a single blank.
        Exec(QStringLiteral(
                 "INSERT INTO MotorDetails (ID, Rewound, HP, RPM, ServiceFactor, Volts, Amps, PowerFactor, "
                 "Efficiency, EffLetterCode, Manufacturer, ModelNum, SerialNum, NEMAClass, Enclosure, Frame, "
                 "DutyCycle, HoursPerDay, DaysPerWeek, WeeksPerYear, Load, BHP, KW) "
                 "VALUES (?, 0, ?, ?, 1.15, 460, 36, 85, ?, ?, 'Acme', ' ', ' ', 1, 1, '286T', 0, 0, 0, 0, 0, 0, 0)"),
             {id, hp, rpm, efficiency, code});
    }
    static void AddMeasurement(double kW)
    {
        // Only kW is measured. Power factor, volts and amps are 0, which stands for not measured,
        // and the time is a single blank that the page shows as an empty box.
        Exec(QStringLiteral("INSERT INTO MotorFieldMeasurement (ID, CurDate, CurTime, NormalLoad, KW, PowerFactor, "
                            "VoltsAB, VoltsBC, VoltsCA, AmpsA, AmpsB, AmpsC) "
                            "VALUES (?, '01/02/03', ' ', 1, ?, 0, 0, 0, 0, 0, 0, 0)"),
             {kMeasurement, kW});
    }
    FakeMotorOpener* m_opener = nullptr;

    frmMotorDetails* Open(qint16 detailID, bool existingMotor, qint16 maxPercent)
    {
        m_opener = static_cast<FakeMotorOpener*>(Load(kOpener));
        m_opener->detailID = detailID;
        ShowForm(m_opener);
        // The opener goes on the form stack before it is hidden, as a real sheet does when it
        // hands over. OK and Previous rely on this entry to bring the opener back into view.
        PushForm(m_opener);
        m_opener->hide();
        auto* page = LoadAs<frmMotorDetails>(QStringLiteral("frmMotorDetails"));
        if (!page)
            return nullptr;
        // The cap is set before DoFormDisplay because guided entry runs through to OK inside that
        // call, and a cap set afterwards would come too late. A value of 0 means no cap: the
        // guided test saves a load of 120.7 % with it.
        page->iMaxPercent = maxPercent;
        // The existing motor's ID is passed even when the proposed motor is shown, because the
        // proposed motor's load comes from the existing motor's efficiency and measurement. The
        // last argument is the object whose UpdateMotorDisplay gets the callback.
        page->DoFormDisplay(1, 1, kMeasure, detailID, kExisting, kMeasurement, existingMotor,
                            QStringLiteral("High Efficiency Motors"), QStringLiteral("Sheet 2 of 3"), m_opener);
        return page;
    }

    static QString Shown(frmMotorDetails* page, const QString& name) { return Find<QLabel>(page, name)->text(); }
    static QLineEdit* Box(frmMotorDetails* page, const QString& name) { return Find<QLineEdit>(page, name); }
    static QComboBox* List(frmMotorDetails* page, const QString& name) { return Find<QComboBox>(page, name); }
    // The marks are page names, each followed by a comma, so one incomplete existing motor reads
    // as "frmMotorDetailsEx," and a complete measure as an empty string.
    static QString Missing()
    {
        return Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 1")).toString();
    }
    static double Stored(const QString& column, qint16 id)
    {
        // A column name cannot be bound as a parameter, so it is joined into the SQL and must be a
        // literal from the test. A NULL turns into 0.0 here, so a comparison with zero does not
        // tell the two apart.
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM MotorDetails WHERE ID = ?"), {id})
            .toDouble();
    }
    // Sends one key press per character straight to the box, so the entry rules for keys apply and
    // no focus is needed. setText goes past those rules, which is why the tests use both. The key
    // code is 0 because only the text of the event matters here.
    static void Type(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
        }
    }
};

TEST_F(MotorDetailsPageTest, ExistingMotorShowsMeasurementsComputesAndReportsBack)
{
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(page, QStringLiteral("fraMeasurement"))->isHidden());
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(List(page, QStringLiteral("cboHPsize"))->currentText(), QStringLiteral("30"));
    EXPECT_EQ(Box(page, QStringLiteral("txtFLRPM"))->text(), QStringLiteral("1750"));
    EXPECT_EQ(Box(page, QStringLiteral("txtSerFactor"))->text(), QStringLiteral("1.15"));
    EXPECT_EQ(List(page, QStringLiteral("cboVolts"))->currentText(), QStringLiteral("460"));
    EXPECT_EQ(Box(page, QStringLiteral("txtFLEffcy"))->text(), QStringLiteral("90"));
    EXPECT_EQ(List(page, QStringLiteral("cboEnclosure"))->currentText(), QStringLiteral("TEFC/TXPL"));
    EXPECT_EQ(List(page, QStringLiteral("cboNemaClass"))->currentText(), QStringLiteral("B"));
    EXPECT_EQ(Box(page, QStringLiteral("txtManufacturer"))->text(), QStringLiteral("Acme"));
    EXPECT_EQ(Box(page, QStringLiteral("txtTime"))->text(), QString());
    // An unmeasured kW is an empty box; unmeasured phases show 0.
    EXPECT_EQ(Box(page, QStringLiteral("txtkW"))->text(), QStringLiteral("20.0"));
    EXPECT_EQ(Box(page, QStringLiteral("txtPFactor"))->text(), QString());
    EXPECT_EQ(Box(page, QStringLiteral("txtPhaseab"))->text(), QStringLiteral("0"));
    EXPECT_EQ(Box(page, QStringLiteral("txtPhasec"))->text(), QStringLiteral("0.0"));
    // The measured 20 kW at 90 % gives 20 / 0.7457 × 0.90 = 24.14 BHP, and 24.14 / 30 hp is 80.5
    // %. The kW is then taken at the 93 % minimum instead of the motor's own 90 %: 24.14 × 0.7457
    // / 0.93 = 19.4.
    EXPECT_EQ(Shown(page, QStringLiteral("lblLoad")), QStringLiteral("80.5%"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblBHP")), QStringLiteral("24.1"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblkW")), QStringLiteral("19.4"));

    // Every edit recomputes at once.
    Box(page, QStringLiteral("txtkW"))->setText(QStringLiteral("10"));
    EXPECT_TRUE(DataChanged);
    // Half the measured kW halves the load: 10 / 0.7457 × 0.90 = 12.07 BHP on 30 hp is 40.2 %.
    EXPECT_EQ(Shown(page, QStringLiteral("lblLoad")), QStringLiteral("40.2%"));

    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(m_opener->updates, 1);
    // The order on OK is save, call back, then close. The opener saw the page still visible and
    // read the new results, while the checks below find the page gone and the opener shown again.
    EXPECT_TRUE(m_opener->visibleMotorPageWhenCalled);
    EXPECT_NEAR(m_opener->results.Load, 0.4023, 0.0005);
    EXPECT_NEAR(m_opener->results.BHP, 12.07, 0.01);
    EXPECT_NEAR(m_opener->results.KW, 9.677, 0.01);
    EXPECT_EQ(Value(QStringLiteral("SELECT KW FROM MotorFieldMeasurement WHERE ID = 1")).toDouble(), 10.0);
    EXPECT_EQ(Missing(), QString());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmMotorDetails")), nullptr);
    EXPECT_TRUE(m_opener->isVisible());
}

TEST_F(MotorDetailsPageTest, MissingDataMarkNamesTheMotor)
{
    // Without a WHERE clause this empties the speed of both motors, so each round below opens an
    // incomplete one. With no speed nothing is computed, and the load shows as 0.0%.
    Exec(QStringLiteral("UPDATE MotorDetails SET RPM = 0"));
    struct Case {
        qint16 detail;
        bool existing;
        const char* mark;
    };
    for (const Case& c : {Case{kExisting, true, "frmMotorDetailsEx,"}, Case{kProposed, false, "frmMotorDetailsPr,"}}) {
        Exec(QStringLiteral("UPDATE Measure SET MissingData = ''"));
        frmMotorDetails* page = Open(c.detail, c.existing, 0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Find<QGroupBox>(page, QStringLiteral("fraMeasurement"))->isHidden(), !c.existing);
        EXPECT_EQ(Shown(page, QStringLiteral("lblLoad")), QStringLiteral("0.0%"));
        // The answer is queued before the press because the question comes up inside the button's
        // handler. Yes lets the save go through and leaves the mark behind.
        DialogScript::Instance().AnswerMsgBox(vbYes); // go on without the RPM
        Press(page, QStringLiteral("cmdOK"));
        EXPECT_EQ(Missing(), QString::fromLatin1(c.mark));
        // Each round loads a new opener and a new page under the same names, so the old ones are
        // unloaded, the stack is emptied and pending events are run first.
        UnloadAllForms();
        ResetFormStack();
        ProcessEvents();
    }
}

TEST_F(MotorDetailsPageTest, LoadCapOfTheProposedMotor)
{
    // Measured 21.7 kW on the 30 hp motor; its efficiency sets the 25 hp motor's load.
    Exec(QStringLiteral("UPDATE MotorFieldMeasurement SET KW = 21.7"));
    struct Case {
        double efficiency;
        const char* shown;
        bool passes;
    };
    // At 90.1 % the BHP is 21.7 / 0.7457 × 0.901 = 26.22, or 104.9 % of 25 hp. At 90.2 % it is
    // 26.25, or 104.99 %, which shows as 105.0%. That round is refused although the exact load is
    // just under 105, so it is the rounded figure that has to stay below the cap.
    for (const Case& c : {Case{90.1, "104.9%", true}, Case{90.2, "105.0%", false}}) {
        SCOPED_TRACE(c.shown);
        Exec(QStringLiteral("UPDATE MotorDetails SET Efficiency = ? WHERE ID = 1"), {c.efficiency});
        // The first round saves a kW for the proposed motor. It is set back to 0 so that the
        // second round can show that a refused save wrote nothing.
        Exec(QStringLiteral("UPDATE MotorDetails SET KW = 0 WHERE ID = 2"));
        frmMotorDetails* page = Open(kProposed, false, 105);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Shown(page, QStringLiteral("lblLoad")), QString::fromLatin1(c.shown));
        if (!c.passes)
            DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, QStringLiteral("cmdOK"));
        if (c.passes) {
            EXPECT_GT(Stored(QStringLiteral("KW"), kProposed), 0.0);
            EXPECT_EQ(m_opener->updates, 1);
        } else {
            ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
            const ShownMsgBox& box = DialogScript::Instance().MsgBoxes().first();
            EXPECT_EQ(box.prompt,
                      QStringLiteral("Your motor load is too high, please change it or hit Cancel to go back."));
            EXPECT_EQ(box.title, QStringLiteral("Vorn2003"));
            EXPECT_EQ(box.icon(), MsgBoxIconText(vbExclamation));
            EXPECT_EQ(Stored(QStringLiteral("KW"), kProposed), 0.0);
            EXPECT_EQ(m_opener->updates, 0);
            // A refused OK leaves the page open with the user's entries and does not call the
            // opener. The callback count reaches 1 only after Cancel.
            EXPECT_TRUE(page->isVisible());
            // Cancel leaves the rows as they were and still reports back.
            Press(page, QStringLiteral("cmdCancel"));
            EXPECT_EQ(Stored(QStringLiteral("KW"), kProposed), 0.0);
            EXPECT_EQ(m_opener->updates, 1);
        }
        UnloadAllForms();
        ResetFormStack();
        ProcessEvents();
        DialogScript::Instance().Reset();
    }
}

// A save that passes must not use up the cap. The load goes from 96.6 % at 25 hp to 80.5 % at 30
// hp, which is saved, and then to 24.14 / 20 = 120.7 % at 20 hp, which has to be refused.
TEST_F(MotorDetailsPageTest, CapStaysAfterAPassingSave)
{
    Exec(QStringLiteral("UPDATE MotorFieldMeasurement SET KW = 20")); // BHP 24.14
    frmMotorDetails* page = Open(kProposed, false, 105);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page, QStringLiteral("lblLoad")), QStringLiteral("96.6%"));
    List(page, QStringLiteral("cboHPsize"))->setCurrentText(QStringLiteral("30"));
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(Stored(QStringLiteral("HP"), kProposed), 30.0);
    EXPECT_EQ(page->iMaxPercent, 105);
    // Save, then Main Page at once: nothing left to ask about.
    EXPECT_FALSE(DataChanged);

    List(page, QStringLiteral("cboHPsize"))->setCurrentText(QStringLiteral("20"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblLoad")), QStringLiteral("120.7%"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Your motor load is too high, please change it or hit Cancel to go back."));
    // The stored size is still the 30 hp of the earlier save, so the refused 20 hp did not reach
    // the table.
    EXPECT_EQ(Stored(QStringLiteral("HP"), kProposed), 30.0);
    EXPECT_EQ(m_opener->updates, 0);
}

TEST_F(MotorDetailsPageTest, SaveThenMainPageAsksNothing)
{
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    Box(page, QStringLiteral("txtFrame"))->setText(QStringLiteral("326T"));
    EXPECT_TRUE(DataChanged);
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_FALSE(DataChanged);
    // Reads through StoreConnection, where the other checks use the default connection, so the
    // edit must have got that far by the time cmdSave returns.
    EXPECT_EQ(Value(QStringLiteral("SELECT Frame FROM MotorDetails WHERE ID = 1"), {}, StoreConnection).toString(),
              QStringLiteral("326T"));
    Press(page, QStringLiteral("cmdMainPage"));
    // No answer was queued and no box was shown: after a save there is nothing unsaved for
    // cmdMainPage to ask about.
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmMotorDetails")), nullptr);
}

TEST_F(MotorDetailsPageTest, LetterCodesAndEntryRules)
{
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    QLineEdit* efficiency = Box(page, QStringLiteral("txtFLEffcy"));
    QComboBox* code = List(page, QStringLiteral("cboLeterCode"));
    // Picking a letter code fills in its efficiency and locks the box. Going back to N/A unlocks
    // the box but keeps the figure, so the user can edit from there.
    code->setCurrentText(QStringLiteral("C"));
    EXPECT_EQ(efficiency->text(), QStringLiteral("93"));
    EXPECT_FALSE(efficiency->isEnabled());
    EXPECT_EQ(page->Motor().Efficiency, 93.0f);
    code->setCurrentText(QStringLiteral("N/A"));
    EXPECT_TRUE(efficiency->isEnabled());
    EXPECT_EQ(efficiency->text(), QStringLiteral("93"));

    code->setCurrentText(QStringLiteral("B"));
    EXPECT_EQ(efficiency->text(), QStringLiteral("94.1"));
    // The box is disabled while a code is chosen, and Qt drops key presses sent to a disabled
    // widget, so even the valid 5 changes nothing.
    Type(efficiency, QStringLiteral("5x"));
    EXPECT_EQ(efficiency->text(), QStringLiteral("94.1"));

    // The nameplate power factor takes digits only; a decimal text is stored whole.
    QLineEdit* pf = Box(page, QStringLiteral("txtPwFactor"));
    pf->clear();
    Type(pf, QStringLiteral("8a6."));
    EXPECT_EQ(pf->text(), QStringLiteral("86"));
    // Only two of the three nines fit: the box holds four characters, and 86 already takes two.
    Type(pf, QStringLiteral("999"));
    EXPECT_EQ(pf->text(), QStringLiteral("8699"));
    EXPECT_EQ(page->Motor().PowerFactor, 8699.0f);
    // setText goes past the key rules, so a decimal can get into the box. The motor then takes it
    // rounded to a whole number, 87 for 86.7.
    pf->setText(QStringLiteral("86.7"));
    EXPECT_EQ(page->Motor().PowerFactor, 87.0f);
    // Typed on at the end of the value shown (a value the page shows starts
    // with its cursor at its start).
    Box(page, QStringLiteral("txtkW"))->end(false);
    // From 20.0 the x is refused as no digit and the point as a second one, so only the 5 is
    // added.
    Type(Box(page, QStringLiteral("txtkW")), QStringLiteral("x.5"));
    EXPECT_EQ(Box(page, QStringLiteral("txtkW"))->text(), QStringLiteral("20.05"));

    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(Value(QStringLiteral("SELECT EffLetterCode FROM MotorDetails WHERE ID = 1")).toString(),
              QStringLiteral("B"));
    // The efficiency is held as a float, and 94.1 has no exact float value. The expected figure is
    // widened from 94.1f, because a plain double 94.1 would not compare equal.
    EXPECT_EQ(Stored(QStringLiteral("Efficiency"), kExisting), double(94.1f));
    EXPECT_EQ(Stored(QStringLiteral("PowerFactor"), kExisting), 87.0);
}

TEST_F(MotorDetailsPageTest, HPNotOnTheListAndMotorsWithoutReferenceData)
{
    Exec(QStringLiteral("UPDATE MotorDetails SET HP = 0 WHERE ID = 1"));
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    // A stored size of 0 matches no entry in the list, so nothing is selected and the motor keeps
    // 0 hp. Load and kW stay at zero without a question being asked.
    EXPECT_EQ(List(page, QStringLiteral("cboHPsize"))->currentIndex(), -1);
    EXPECT_EQ(page->Motor().HP, 0.0f);
    EXPECT_EQ(Shown(page, QStringLiteral("lblLoad")), QStringLiteral("0.0%"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblkW")), QStringLiteral("0.0"));

    // 40 hp has no curves here: the question, and No keeps the shown results.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    List(page, QStringLiteral("cboHPsize"))->setCurrentText(QStringLiteral("40"));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("The combination of motor HP size, Full Load RPM, and Enclosure type are not available "
                             "in Motor Efficiency data table. \nThe motor efficiency table has no federal (EPACT) "
                             "minimum full-load efficiency for a 40 HP, TEFC/TXPL, 1800 RPM motor, so the load, BHP "
                             "and kW of this motor cannot be computed and the savings of the measure will not be "
                             "calculated.\nDo you wish to continue?"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().first().buttons(), MsgBoxButtonsText(vbYesNo));
    // No refuses only the calculation. The chosen 40 hp stays in the motor while the results keep
    // their old values.
    EXPECT_EQ(page->Motor().HP, 40.0f);
    EXPECT_EQ(Shown(page, QStringLiteral("lblLoad")), QStringLiteral("0.0%"));

    // 900 rpm has curves but no EPACT minimum: asked too, and no negative kW.
    List(page, QStringLiteral("cboHPsize"))->setCurrentText(QStringLiteral("30"));
    Exec(QStringLiteral("INSERT INTO MotorCoefficients (HP, RPM, Enclosure, CoeffType, CoeffA, CoeffB, CoeffC) "
                        "VALUES (30, 900, 1, 1, 1, 0, 0)"));
    // Setting the speed by code recomputes but asks nothing, since the speed is checked on leaving
    // the box. A change in either list asks at once. This gives the three boxes counted below: one
    // for 40 hp, one for ODP and one for TEFC/TXPL at 900 rpm.
    Box(page, QStringLiteral("txtFLRPM"))->setText(QStringLiteral("880"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblkW")), QStringLiteral("0.0"));
    DialogScript::Instance().AnswerMsgBox(vbYes);
    List(page, QStringLiteral("cboEnclosure"))->setCurrentText(QStringLiteral("ODP"));
    DialogScript::Instance().AnswerMsgBox(vbYes);
    List(page, QStringLiteral("cboEnclosure"))->setCurrentText(QStringLiteral("TEFC/TXPL"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 3);
    EXPECT_EQ(Shown(page, QStringLiteral("lblkW")), QStringLiteral("0.0"));
}

TEST_F(MotorDetailsPageTest, QuickUpdateRecomputesTheProposedMotorUnseen)
{
    Exec(QStringLiteral("UPDATE Measure SET MissingData = ''"));
    auto* page = LoadAs<frmMotorDetails>(QStringLiteral("frmMotorDetails"));
    ASSERT_NE(page, nullptr);
    // DoQuickUpdate loads, computes and saves without showing the page, and it accepts a null
    // opener. The page stays loaded afterwards, so closing it is left to the caller.
    page->DoQuickUpdate(1, 1, kMeasure, kProposed, kExisting, kMeasurement, nullptr);
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(DataChanged);
    // The existing motor's 24.1384 BHP is carried over to the proposed motor: divided by 25 hp it
    // gives a load of 0.966, and at 95 % efficiency it gives about 18.95 kW.
    EXPECT_NEAR(Stored(QStringLiteral("Load"), kProposed), 24.1384 / 25, 0.0005);
    EXPECT_NEAR(Stored(QStringLiteral("KW"), kProposed), 24.1384 / 0.95 * 0.7457, 0.01);
    EXPECT_EQ(Missing(), QString());
    EXPECT_EQ(page, FindLoadedForm(QStringLiteral("frmMotorDetails")));
}

// After the existing motor was shown, the unseen update of an incomplete
// proposed motor marks the proposed motor's entry, not the existing one's.
TEST_F(MotorDetailsPageTest, QuickUpdateAfterTheExistingMotorMarksOnlyTheProposedMotor)
{
    Exec(QStringLiteral("UPDATE Measure SET MissingData = ''"));
    // Only the proposed motor is made incomplete. A mark for the existing motor would mean that
    // the page had kept the role from its earlier display.
    Exec(QStringLiteral("UPDATE MotorDetails SET HP = 0, RPM = 0 WHERE ID = ?"), {kProposed});
    // The motor sheet asks for the update while the page still holds the existing motor.
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    page->SaveData();
    EXPECT_EQ(Missing(), QString());
    page->DoQuickUpdate(1, 1, kMeasure, kProposed, kExisting, kMeasurement, nullptr);
    EXPECT_EQ(Missing(), QStringLiteral("frmMotorDetailsPr,"));
}

// Previous differs from Cancel: both drop the edits, but Previous goes back to the opener without
// calling UpdateMotorDisplay.
TEST_F(MotorDetailsPageTest, PreviousGoesBackWithoutSavingOrReporting)
{
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    Box(page, QStringLiteral("txtFrame"))->setText(QStringLiteral("999"));
    Press(page, QStringLiteral("cmdPreviousPage"));
    EXPECT_EQ(m_opener->updates, 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Frame FROM MotorDetails WHERE ID = 1")).toString(), QStringLiteral("286T"));
    EXPECT_TRUE(m_opener->isVisible());
}

TEST_F(MotorDetailsPageTest, GuidedEntryWalksTheNameplateAndPressesOK)
{
    EntryMethod = 1;
    DialogScript& script = DialogScript::Instance();
    // The proposed motor: the measurement frame is hidden and not asked; a
    // letter code leaves the efficiency box disabled, so it is skipped too.
    for (const char* answer :
         {"No", "20", "1770", "1.15", "460", "28", "85", "C", "Acme", "M-2", "S-3", "B", "TEFC/TXPL", "256T"})
        script.AnswerPromptText(QString::fromLatin1(answer));
    frmMotorDetails* page = Open(kProposed, false, 0);
    // The guided run ends by pressing OK, so the page is already unloaded here. The pointer is
    // only compared with null and must not be used to reach the page.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(script.Prompts().size(), 14);
    EXPECT_EQ(m_opener->updates, 1);
    EXPECT_EQ(Stored(QStringLiteral("HP"), kProposed), 20.0);
    EXPECT_EQ(Stored(QStringLiteral("Efficiency"), kProposed), 93.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Frame FROM MotorDetails WHERE ID = 2")).toString(), QStringLiteral("256T"));
    // 24.14 BHP on a 20 hp motor of 93 %.
    EXPECT_NEAR(m_opener->results.Load, 1.2069, 0.0005);
    EXPECT_NEAR(m_opener->results.KW, 24.1384 / 0.93 * 0.7457, 0.01);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmMotorDetails")), nullptr);
}

TEST_F(MotorDetailsPageTest, AFailedSaveWritesNothingAndSaysSo)
{
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    Box(page, QStringLiteral("txtFrame"))->setText(QStringLiteral("326T"));
    Box(page, QStringLiteral("txtkW"))->setText(QStringLiteral("10"));
    // In SQLite, RAISE(ABORT) undoes only the statement that failed and leaves earlier writes of
    // the same transaction in place. The nameplate row therefore goes back to 286T only if the
    // page rolls the whole save back.
    Exec(QStringLiteral("CREATE TRIGGER MeasurementLocked BEFORE UPDATE ON MotorFieldMeasurement "
                        "BEGIN SELECT RAISE(ABORT, 'the file is locked'); END"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("The motor could not be saved:")));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().first().icon(), MsgBoxIconText(vbCritical));
    // The nameplate written before the failure is rolled back with it.
    EXPECT_EQ(Value(QStringLiteral("SELECT Frame FROM MotorDetails WHERE ID = 1")).toString(), QStringLiteral("286T"));
    EXPECT_EQ(Stored(QStringLiteral("KW"), kExisting), 0.0);
    EXPECT_EQ(m_opener->updates, 0);
    EXPECT_TRUE(page->isVisible());
    // The flag stays set after the failure, so the edits still count as unsaved and the user can
    // try again.
    EXPECT_TRUE(DataChanged);
}

TEST_F(MotorDetailsPageTest, LeavingTheSpeedBoxChecksTheReferenceData)
{
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    QLineEdit* rpm = Box(page, QStringLiteral("txtFLRPM"));
    QFocusEvent leaveKnown(QEvent::FocusOut, Qt::TabFocusReason);
    // The nameplate's 1750 rpm is looked up as 1800, which has rows here, so leaving the box
    // raises no question.
    QCoreApplication::sendEvent(rpm, &leaveKnown);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());

    rpm->setText(QStringLiteral("3500")); // no 3600 rpm rows here
    EXPECT_EQ(Shown(page, QStringLiteral("lblkW")), QStringLiteral("0.0"));
    DialogScript::Instance().AnswerMsgBox(vbNo);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(rpm, &leave);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    // The typed speed is kept after No, just as the size is when a choice in the list raises the
    // question.
    EXPECT_EQ(page->Motor().RPM, 3500.0f);
    // Another window taking the focus is no leaving of the box.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(rpm, &away);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
}

TEST_F(MotorDetailsPageTest, DirectWritersAddTheirRows)
{
    frmMotorDetails* page = Open(kExisting, true, 0);
    ASSERT_NE(page, nullptr);
    List(page, QStringLiteral("cboRewound"))->setCurrentText(QStringLiteral("Yes"));
    // No row has ID 9 yet, so both writers must insert instead of update. Text such as the maker
    // and the date is stored with a trailing blank, while the letter code is stored without one.
    page->UpdateMotorDetails(9);
    page->UpdateMotorFieldMeasurement(9);
    EXPECT_EQ(Value(QStringLiteral("SELECT Manufacturer FROM MotorDetails WHERE ID = 9")).toString(),
              QStringLiteral("Acme "));
    EXPECT_EQ(Value(QStringLiteral("SELECT EffLetterCode FROM MotorDetails WHERE ID = 9")).toString(),
              QStringLiteral("N/A"));
    EXPECT_EQ(Stored(QStringLiteral("Rewound"), 9), 1.0);
    // Compared with the page's own result, not a fixed number, because the row must hold whatever
    // was computed for the motor, now marked as rewound. The tolerance allows for the step from
    // float to double.
    EXPECT_NEAR(Stored(QStringLiteral("KW"), 9), page->Result().KW, 1e-4);
    EXPECT_EQ(Value(QStringLiteral("SELECT CurDate FROM MotorFieldMeasurement WHERE ID = 9")).toString(),
              QStringLiteral("01/02/03 "));
    EXPECT_EQ(Value(QStringLiteral("SELECT NormalLoad FROM MotorFieldMeasurement WHERE ID = 9")).toInt(), 1);
}

// A motor that the efficiency table has no row for is not computed: the page
// says which value is missing, the measure stays incomplete, and neither the
// results sheet nor the recalculation before a submittal stores anything.
TEST_F(MotorDetailsPageTest, MotorWithoutReferenceRowsIsNotComputed)
{
    // The savings columns of the measure's row, compared before and after.
    const auto MeasureSavings = [] {
        // The values are kept as read, so comparing two lists also notices a NULL that has become
        // 0.
        QVariantList row;
        for (const char* column : {"BaselineKW", "BaselineKWh", "BaselineHoursFL", "ProposedKW", "ProposedKWh",
                                   "ProposedHoursFL", "SavedKW", "SavedKWh", "SavedTherm", "Incentive"})
            row << Value(QStringLiteral("SELECT ") + QLatin1String(column)
                         + QStringLiteral(" FROM Measure WHERE ID = 1"));
        return row;
    };
    // 30 hp at 900 rpm has curves here, but no EPACT minimum.
    Exec(QStringLiteral("INSERT INTO MotorCoefficients (HP, RPM, Enclosure, CoeffType, CoeffA, CoeffB, CoeffC) "
                        "VALUES (30, 900, 1, 1, 1, 0, 0)"));
    // The savings start at non-zero figures, so a recalculation that wrote zeros would be noticed
    // as much as one that wrote new values.
    Exec(QStringLiteral("UPDATE Measure SET Name = 'Fans', BaselineKW = 20, BaselineKWh = 80000, ProposedKW = 19, "
                        "ProposedKWh = 76000, SavedKW = 1, SavedKWh = 4000, Incentive = 200 WHERE ID = 1"));
    struct Case {
        const char* hp;
        const char* rpm;
        const char* enclosure;
        const char* motor; // as the messages name it
    };
    // Messages name the speed the tables are keyed by, not the nameplate speed: 1780 becomes 1800,
    // 880 becomes 900 and 3500 becomes 3600.
    const Case cases[] = {
        {"250", "1780", "TEFC/TXPL", "a 250 HP, TEFC/TXPL, 1800 RPM motor"},
        {"30", "880", "TEFC/TXPL", "a 30 HP, TEFC/TXPL, 900 RPM motor"},
        {"1", "3500", "ODP", "a 1 HP, ODP, 3600 RPM motor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motor);
        const QString gap =
            QStringLiteral("no federal (EPACT) minimum full-load efficiency for ") + QLatin1String(c.motor);
        Exec(QStringLiteral("UPDATE Measure SET MissingData = ''"));
        const QVariantList before = MeasureSavings();
        // The edits below pass through in-between combinations, so the number of questions differs
        // from case to case. One answer tied to the text covers them all, where a counted queue
        // would not fit.
        DialogScript::Instance().AnswerMsgBoxesContaining(QStringLiteral("Do you wish to continue?"), vbYes);

        // The user describes the motor and leaves the speed box: the page says what is missing.
        frmMotorDetails* page = Open(kExisting, true, 0);
        ASSERT_NE(page, nullptr);
        List(page, QStringLiteral("cboEnclosure"))->setCurrentText(QLatin1String(c.enclosure));
        Box(page, QStringLiteral("txtFLRPM"))->setText(QLatin1String(c.rpm));
        List(page, QStringLiteral("cboHPsize"))->setCurrentText(QLatin1String(c.hp));
        // Leaving the box once all three values are set makes the last prompt name the final
        // motor. Earlier prompts may name a mix of old and new values.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(Box(page, QStringLiteral("txtFLRPM")), &leave);
        ASSERT_FALSE(DialogScript::Instance().MsgBoxes().isEmpty());
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(gap))
            << DialogScript::Instance().LastPrompt().toStdString();
        EXPECT_EQ(Shown(page, QStringLiteral("lblkW")), QStringLiteral("0.0"));
        Press(page, QStringLiteral("cmdOK"));
        EXPECT_EQ(Missing(), QStringLiteral("frmMotorDetailsEx,"));
        UnloadAllForms();
        ResetFormStack();
        ProcessEvents();

        // The recalculation before a submittal lists the measure and stores nothing.
        DialogScript::Instance().Reset();
        // Works from the stored rows with the pages unloaded, so it meets the incomplete motor
        // that OK has just saved. The measure comes back in the list with the same reason the page
        // gave.
        const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
        ProcessEvents();
        ASSERT_EQ(failed.size(), 1);
        EXPECT_EQ(failed.first().measureID, kMeasure);
        EXPECT_TRUE(failed.first().reason.contains(gap)) << failed.first().reason.toStdString();
        EXPECT_EQ(MeasureSavings(), before);
        EXPECT_TRUE(Missing().contains(QStringLiteral("frmMotorDetailsEx,")));

        // The results sheet, shown, says why in one message and stores nothing either.
        DialogScript::Instance().AnswerMsgBox(vbOK);
        auto* results = LoadAs<frmCMMotors2>(QStringLiteral("frmCMMotors2"));
        ASSERT_NE(results, nullptr);
        results->DoFormDisplay(1, 1, 1, kMeasure);
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(gap));
        EXPECT_FALSE(results->SavingsComputed());
        EXPECT_EQ(MeasureSavings(), before);
        UnloadAllForms();
        ResetFormStack();
        ProcessEvents();
        DialogScript::Instance().Reset();
        // OK stored this round's size, speed and enclosure in the existing motor's row. They are
        // put back so that the next case starts from the same motor.
        Exec(QStringLiteral("UPDATE MotorDetails SET HP = 30, RPM = 1750, Enclosure = 1 WHERE ID = ?"), {kExisting});
    }
}

// The public table the shipped federal efficiency table comes from has no
// standard for these motors, and the shipped table invents none.
TEST_F(PageTest, ShippedEfficiencyTableHasNoStandardForTheseMotors)
{
    struct Case {
        float hp;
        qint16 enclosure;
        float rpm;
    };
    // Runs on PageTest directly because MotorDetailsPageTest empties the efficiency table in its
    // SetUp, and the shipped rows are what is checked here.
    for (const Case& c :
         {Case{250, 1, 1780}, Case{500, 0, 3550}, Case{30, 1, 880}, Case{100, 0, 870}, Case{1, 0, 3500}}) {
        SCOPED_TRACE(c.hp);
        // GetEPACTEfficiency takes the synchronous speed and returns -1 when there is no row.
        // MotorReferenceGap takes the nameplate speed and returns the message text. A caller must
        // check for -1 before dividing by the efficiency, or the kW turns negative.
        EXPECT_EQ(GetEPACTEfficiency(c.hp, c.enclosure, SynchronousSpeed(c.rpm)), -1.0f);
        EXPECT_TRUE(MotorReferenceGap(c.hp, c.enclosure, c.rpm).contains(QStringLiteral("federal (EPACT)")));
    }
    // The counter-check: a motor that has its reference rows gives an empty text, so the checks
    // above do not pass merely because a message comes back for any motor.
    EXPECT_TRUE(MotorReferenceGap(30, 1, 1770).isEmpty());
}

} // namespace

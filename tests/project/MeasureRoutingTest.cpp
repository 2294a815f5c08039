// Enter Measure Details: the route table, the checks of the common data, the
// eligibility questions by programme year, customer size, measure type and
// utility, the measure's type row with the reload by project ID, and the
// first sheet opened with the measure's IDs.
#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/MeasureRouteTable.h"
#include "project/MeasureRouting.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "MeasureFixture.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kHub = QStringLiteral("frmApplicationScope");
// Only the hub and the first sheets are swapped for fakes in SetUp. This page is left out of the
// fakes because the tests fill its real controls and press its real button.
const QString kPage = QStringLiteral("frmMeasureData1");
const QString kCrLf = QStringLiteral("\r\n");

// Each first sheet that RouteTable expects is listed here, and the list has two uses: the fixture
// registers a fake page under each name, and a stopped case checks that none of them is loaded. A
// sheet added to the routes has to be added here too, or opening it by mistake would go unnoticed.
const QStringList kFirstSheets = {"frmLighting1",     "frmHVACClgUnit1",     "frmHvacVSD1",     "frmBoiler1",
                                  "frmNewBoiler1",    "frmCMPVSD1",          "frmInjMolder1",   "frmCMMotors1",
                                  "frmCMAirComp1",    "frmCSAirComp1",       "frmEconoCycle1",  "frmCoolRoof1",
                                  "frmCSDairyPumps1", "frmLightingControl1", "frmCalcSavings1", "frmGeneral1"};

// Builds the whole expected prompt, since the tests compare prompts character by character. With
// an empty utility and address the blanks on both sides remain, so the text reads "for  may" with
// two blanks; the matrix row with utility 0 relies on exactly that.
QString Quillar(const QString& utility, const QString& address)
{
    return QStringLiteral("The Vorn program for ") + utility
           + QStringLiteral(" may consider the selected measure ineligible as it is included in the Quillar program.")
           + kCrLf + QStringLiteral("Please refer to ") + address + QStringLiteral(" for further information.") + kCrLf
           + kCrLf + QStringLiteral("Do you wish to continue?");
}

const QString kMeterRequired = QStringLiteral("Meter ID is required for this measure.");
// This text has one line break before the closing question, while kGasMeasures has two. Prompts
// are compared whole, so that difference has to stay.
const QString kGasRetrofit =
    QStringLiteral("Gas retrofits are ineligible in Halvor's service territory.\r\nDo you wish to continue?");
const QString kGasMeasures =
    QStringLiteral("Gas measures are not eligible in Halvor's service territory.\r\n\r\nDo you wish to continue?");

class MeasureRoutingTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        // The fakes are registered after the base set-up has run, so that theirs is the later
        // registration for these names when a test loads a page.
        RegisterPage(kHub, [] { return new FakePage(kHub); });
        m_sheets = std::make_unique<FakePages>(kFirstSheets);
    }
    void TearDown() override
    {
        // The base class is torn down while the fakes still exist. They are released next, and the
        // application's own pages are registered last, so that nothing done on releasing the fakes
        // can touch the fresh registrations. The registry is reached through free functions and
        // outlives the fixture, so without the last call a later test could meet a fake or no page
        // at all.
        MeasureTest::TearDown();
        m_sheets.reset();
        RegisterApplicationPages();
    }

    // The year's project with one site and three meters, one of each utility
    // (meter numbers with an apostrophe, as users type them).
    void MakeYear(qint16 year)
    {
        OpenProject(year, 1);
        AddSite(1, QStringLiteral("Main Plant"));
        // For these three meters the meter ID equals the utility number. That lets the matrix
        // write its meter column straight into Measure.MeterID, where 3 means both the third meter
        // and a Kestin meter.
        AddMeter(1, 1, QStringLiteral("H'100"), 1);
        AddMeter(1, 2, QStringLiteral("N'200"), 2);
        AddMeter(1, 3, QStringLiteral("K'300"), 3);
    }

    // The measure page opened as the hub does, on the measure at that position.
    Page* OpenPage(qint16 position)
    {
        // Tests call this several times, so every form of the earlier round is unloaded, pending
        // events are processed and the navigation stack is emptied first. Without that, a sheet
        // opened in the previous round could satisfy or break the checks of the next one.
        UnloadAllForms();
        ProcessEvents();
        ResetFormStack();
        Page* hub = Load(kHub);
        ShowForm(hub);
        // The hub goes on the stack before the measure page is shown, as it would when a user
        // comes from it. When a sheet opens later, the measure page itself must be on top of the
        // stack.
        PushForm(hub);
        hub->hide();
        Page* page = Load(kPage);
        ShowForm(page);
        // The position is the measure's place in the project counting from 1, not its ID: the
        // tests with a single measure pass 1 although its ID is 11 or 20.
        page->DoFormDisplay(position, 0, 0, 0);
        return page;
    }

    // The prompts of the message boxes shown since the count given.
    static QStringList PromptsSince(int count)
    {
        // The script keeps all boxes shown during a test, so a loop over cases would see the
        // prompts of earlier rows as well. Callers note the number of boxes just before pressing
        // the button and get back only what came after it, in order.
        QStringList prompts;
        const QList<ShownMsgBox>& boxes = DialogScript::Instance().MsgBoxes();
        for (int i = count; i < boxes.size(); ++i)
            prompts << boxes.at(i).prompt;
        return prompts;
    }

    std::unique_ptr<FakePages> m_sheets;
};

TEST_F(MeasureRoutingTest, RouteTable)
{
    SetYearValues(2003);
    // The refusal for type 9 takes its wording from the type's name, so the expected text is built
    // from the same lookup. The year is set first because the lookup has no year argument.
    const QString economizer = GetMeasureTypeName(9);
    struct Case {
        qint32 type;
        qint32 method;
        qint16 year;
        MeasureRoute::Kind kind;
        EnsureOperation ensure;
        const char* first;
        const char* results;
        // Rows that are not refusals leave this empty, and the loop compares it for them too. A
        // route, or a type without any route, must therefore carry no refusal text.
        QString refusal;
    };
    using K = MeasureRoute::Kind;
    using E = EnsureOperation;
    // The method is weighed before the type: type 13 has no route with method 1 but reaches the
    // general sheets with method 3, and type 4 with method 0 goes there as well. The year matters
    // for boilers, where type 4 with method 2 starts at frmBoiler1 in 2002 and at frmNewBoiler1 in
    // 2003. For type 8 it is the method that picks between the two air compressor wizards.
    const Case cases[] = {
        {0, 1, 2003, K::Refusal, E::None, "", "", "Reference Tables can not be used for general measures."},
        {0, 2, 2003, K::Refusal, E::None, "", "", "Estimation Software can not be used for general measures."},
        {1, 1, 2001, K::Route, E::Calc, "frmCalcSavings1", "frmCalcSavings2", {}},
        {1, 2, 2003, K::Route, E::Lighting, "frmLighting1", "frmLighting3", {}},
        {2, 1, 2001, K::Route, E::Calc, "frmCalcSavings1", "frmCalcSavings2", {}},
        {2, 2, 2003, K::Route, E::HVAC, "frmHVACClgUnit1", "frmHVACClgUnit2", {}},
        {3, 1, 2001, K::Route, E::Calc, "frmCalcSavings1", "frmCalcSavings2", {}},
        {3, 2, 2003, K::Route, E::VSD, "frmHvacVSD1", "frmHvacVSD2", {}},
        {4, 1, 2003, K::Refusal, E::None, "", "", "Reference Tables can not be used for boiler replacement."},
        {4, 2, 2002, K::Route, E::Boiler, "frmBoiler1", "frmBoiler3", {}},
        {4, 2, 2003, K::Route, E::Boiler, "frmNewBoiler1", "frmNewBoiler3", {}},
        {5, 1, 2003, K::Refusal, E::None, "", "", "Reference Tables can not be used for process VSD."},
        {5, 2, 2003, K::Route, E::PVSD, "frmCMPVSD1", "frmCMPVSD2", {}},
        {6, 1, 2003, K::Refusal, E::None, "", "", "Reference Tables can not be used for injection molders."},
        {6, 2, 2003, K::Route, E::InjMolder, "frmInjMolder1", "frmInjMolder2", {}},
        {7, 1, 2003, K::Refusal, E::None, "", "", "Reference Tables can not be used for motor replacement."},
        {7, 2, 2003, K::Route, E::Motor, "frmCMMotors1", "frmCMMotors2", {}},
        {8, 1, 2001, K::Route, E::AirComp, "frmCSAirComp1", "frmCSAirComp2", {}},
        {8, 2, 2003, K::Route, E::AirComp, "frmCMAirComp1", "frmCMAirComp3", {}},
        {9, 1, 2003, K::Refusal, E::None, "", "", "Reference Tables can not be used for " + economizer + "."},
        {9, 2, 2003, K::Route, E::EconoCycle, "frmEconoCycle1", "frmEconoCycle2", {}},
        {10, 1, 2003, K::Refusal, E::None, "", "", "Reference Tables can not be used for dairy pumps."},
        {10, 2, 2003, K::Route, E::DairyPump, "frmCSDairyPumps1", "frmCSDairyPumps2", {}},
        {11, 1, 2001, K::Refusal, E::None, "", "", "Reference Tables can not be used for lighting controls."},
        {11, 2, 2003, K::Route, E::LightingControl, "frmLightingControl1", "frmLightingControl3", {}},
        {12, 1, 2003, K::Refusal, E::None, "", "", "Reference Tables can not be used for cool roof."},
        {12, 2, 2003, K::Route, E::CoolRoof, "frmCoolRoof1", "frmCoolRoof2", {}},
        {13, 1, 2003, K::NoRoute, E::None, "", "", {}},
        {-1, 2, 2003, K::NoRoute, E::None, "", "", {}},
        {0, 3, 2003, K::Route, E::General, "frmGeneral1", "frmGeneral3", {}},
        {7, 3, 2003, K::Route, E::General, "frmGeneral1", "frmGeneral3", {}},
        {13, 3, 2003, K::Route, E::General, "frmGeneral1", "frmGeneral3", {}},
        {4, 0, 2003, K::Route, E::General, "frmGeneral1", "frmGeneral3", {}},
    };
    for (const Case& c : cases) {
        // The checks in the loop do not end the test, so one run reports each wrong row, and this
        // trace tells which type, method and year it was.
        SCOPED_TRACE(testing::Message() << "type " << c.type << " method " << c.method << " year " << c.year);
        const MeasureRoute route = LookupMeasureRoute(c.type, c.method, c.year);
        EXPECT_EQ(route.kind, c.kind);
        EXPECT_EQ(route.ensure, c.ensure);
        EXPECT_EQ(route.firstSheet, QLatin1String(c.first));
        EXPECT_EQ(route.resultsSheet, QLatin1String(c.results));
        EXPECT_EQ(route.refusal, c.refusal);
    }
}

TEST_F(MeasureRoutingTest, UtilityWebAddresses)
{
    struct Case {
        qint16 year;
        const char* utility;
        const char* address;
    };
    // Halvor and Norvale have a longer address in 2003 than in the earlier year tried, while
    // Kestin's is the same in both. The name must match in case, so "halvor" gives an empty
    // address, just as an empty name does.
    const Case cases[] = {
        {2003, "Halvor", "http://www.halvorenergy.com/vorn-program"},
        {2002, "Halvor", "http://www.halvorenergy.com"},
        {2003, "Norvale", "http://www.norvalepower.com/vorn"},
        {2001, "Norvale", "http://www.norvalepower.com"},
        {2003, "Kestin", "http://www.kestinutilities.com"},
        {2001, "Kestin", "http://www.kestinutilities.com"},
        {2003, "halvor", ""},
        {2003, "", ""},
    };
    for (const Case& c : cases) {
        // The lookup receives only the utility's name and takes the year from the program's global
        // values, so the year has to be set before each call.
        SetYearValues(c.year);
        EXPECT_EQ(GetUtilityWebAddress(QLatin1String(c.utility)), QLatin1String(c.address))
            << c.year << " " << c.utility;
    }
}

// The questions and the meter requirement by year, customer size, measure
// type and utility; every question answered Yes unless the case says No.
TEST_F(MeasureRoutingTest, EligibilityMatrix)
{
    const QString halvor2003 = QStringLiteral("http://www.halvorenergy.com/vorn-program");
    const QString norvale = QStringLiteral("http://www.norvalepower.com");
    // The lighting question has its own wording for 2002 and for 2003, where it is limited to T-8
    // replacements. The 2001 lighting rows expect neither text.
    const QString lighting2002 =
        QStringLiteral("Lighting measures may only be performed as part of a comprehensive retrofit. At least 20% of "
                       "the total project savings must come from other non-lighting or lighting control measures "
                       "such as occupancy sensors, daylighting, AC&R, VSD, refrigeration, etc.\r\n\r\nDo you wish to "
                       "continue?");
    const QString lighting2003 = QStringLiteral(
        "Lighting measures involving the replacement of existing lighting with T-8 fluorescents may only be performed "
        "as part of a comprehensive retrofit.  At least 20% of the total project savings must come from other "
        "non-comprehensive lighting measures (other than T-8 replacements), lighting control measures, or "
        "non-lighting measures, such as HID lighting, occupancy sensors, daylighting, AC&R, VSD, refrigeration, "
        "etc.\r\n\r\nDo you wish to continue?");
    // For a cool roof this text takes the place of the Quillar question. The matrix expects it at
    // customer size 1; the size 2 row with the same type and utility expects no question, and also
    // opens without a meter.
    const QString coolRoof = QStringLiteral(
        "The installation of a Cool Roof on an existing building is eligible for Vorn incentives. The Cool Roof can be "
        "installed on an existing roof or installed as part of a renovation project involving the roof.  Cool Roof "
        "installed as part of a new construction project are not eligible. Sites with Service Agreements less than "
        "500 kW are required to apply to the Quillar Program. Contact the Utility Administer for more information. "
        "\r\nPlease refer to http://www.kestinutilities.com for further information.\r\n\r\nDo you wish to "
        "continue?");
    struct Case {
        qint16 year;
        qint32 size;
        qint16 type;
        qint16 method;
        qint16 utility; // the project's, 0 for none
        qint16 meter;   // 1 Halvor, 2 Norvale, 3 Kestin, 0 none chosen
        QStringList prompts;
        const char* sheet; // empty: the measure page stays
        // Only the last expected question is then answered No, the earlier ones still Yes. In the
        // 2003 lighting row this accepts the Quillar question and declines the lighting one, which
        // shows that a later refusal also keeps the user on the page.
        bool declineLast = false;
    };
    // The two gas questions have different sources. The 2002 boiler row has a Halvor project and a
    // Halvor meter and gets both, in this order. The 2003 boiler row keeps the Halvor project but
    // uses the Kestin meter and gets only kGasMeasures. The row with utility 0 still gets the
    // Quillar question, with nothing in the places of name and address.
    const Case cases[] = {
        {2001, 1, 1, 2, 1, 1, {Quillar("Halvor", "http://www.halvorenergy.com")}, "frmLighting1"},
        {2001, 1, 2, 2, 3, 3, {}, "frmHVACClgUnit1"},
        {2001, 1, 3, 2, 2, 0, {kMeterRequired}, ""},
        {2001, 2, 3, 2, 2, 2, {Quillar("Norvale", norvale)}, "frmHvacVSD1"},
        {2001, 1, 7, 2, 1, 0, {}, "frmCMMotors1"},
        {2001, 1, 1, 1, 3, 3, {}, "frmCalcSavings1"},
        {2002, 2, 2, 2, 1, 0, {}, "frmHVACClgUnit1"},
        {2002, 2, 4, 2, 1, 1, {kGasRetrofit, kGasMeasures}, "frmBoiler1"},
        {2002, 2, 4, 2, 3, 0, {kMeterRequired}, ""},
        {2002, 1, 1, 2, 2, 2, {Quillar("Norvale", norvale), lighting2002}, "frmLighting1"},
        {2002, 1, 5, 2, 3, 3, {Quillar("Kestin", "http://www.kestinutilities.com")}, "", true},
        {2003, 1, 12, 2, 3, 3, {coolRoof}, "frmCoolRoof1"},
        {2003, 0, 10, 2, 3, 3, {}, "frmCSDairyPumps1"},
        {2003, 0, 10, 2, 3, 0, {kMeterRequired}, ""},
        {2003, 1, 0, 3, 1, 0, {}, "frmGeneral1"},
        {2003, 1, 8, 2, 1, 0, {}, "frmCMAirComp1"},
        {2003, 1, 9, 2, 1, 0, {}, "frmEconoCycle1"},
        {2003, 1, 1, 2, 1, 1, {Quillar("Halvor", halvor2003), lighting2003}, "frmLighting1"},
        {2003, 1, 1, 2, 1, 1, {Quillar("Halvor", halvor2003), lighting2003}, "", true},
        {2003, 1, 4, 2, 1, 3, {kGasMeasures}, "frmNewBoiler1"},
        {2003, 2, 12, 2, 3, 0, {}, "frmCoolRoof1"},
        {2003, 1, 2, 2, 0, 3, {Quillar("", "")}, "frmHVACClgUnit1"},
    };
    QList<qint16> years;
    qint16 measureID = 10;
    for (const Case& c : cases) {
        ++measureID;
        SCOPED_TRACE(testing::Message() << c.year << " size " << c.size << " type " << c.type << " method " << c.method
                                        << " utility " << c.utility << " meter " << c.meter);
        // A year's project is made at the first row of that year and then shared by the year's
        // other rows, each of which adds one more measure to it. Measure IDs keep counting across
        // the years, so no two rows use the same one.
        if (!years.contains(c.year)) {
            MakeYear(c.year);
            years << c.year;
        }
        SetYearValues(c.year);
        // The customer size is held in a global as well as in the project row. Both are set to the
        // same value, so the outcome does not depend on which of them the page reads.
        ProjectType = c.size;
        Exec(QStringLiteral("UPDATE Project SET UtilityID = ?, Type = ?"), {c.utility, c.size});
        AddMeasure(measureID, QStringLiteral("Measure ") + QString::number(measureID), c.type, c.method, 1, 1);
        // A cost above zero is needed to get as far as the questions, because the checks of the
        // common data stop a measure that costs nothing.
        Exec(QStringLiteral("UPDATE Measure SET Cost = 250, MeterID = ? WHERE ID = ?"), {c.meter, measureID});
        // The measure was added last, so the number of links is also its position on the page: the
        // second measure of a project gives 2.
        const qint16 position =
            static_cast<qint16>(Value(QStringLiteral("SELECT COUNT(*) FROM ProjectMeasure")).toInt());
        Page* page = OpenPage(position);
        // Makes sure the page shows the intended measure before anything is pressed. With a wrong
        // position the prompts would belong to another row and the failures would be hard to read.
        ASSERT_EQ(Find<QComboBox>(page, QStringLiteral("cmbCalcMethod"))->currentText(), GetCalcMethodName(c.method));

        // Counted after the page is open, so a box shown while opening would not be taken for an
        // eligibility question.
        const int before = static_cast<int>(DialogScript::Instance().MsgBoxes().size());
        // The answers are queued before the button is pressed, because the whole chain of
        // questions runs inside the press. There is exactly one answer for each expected prompt.
        for (int i = 0; i < c.prompts.size(); ++i)
            DialogScript::Instance().AnswerMsgBox(c.declineLast && i == c.prompts.size() - 1 ? vbNo : vbYes);
        Press(page, QStringLiteral("cmdMeasureDetails"));
        EXPECT_EQ(PromptsSince(before), c.prompts);
        const QString sheetName = QLatin1String(c.sheet);
        if (sheetName.isEmpty()) {
            EXPECT_TRUE(page->isVisible());
            for (const QString& name : kFirstSheets)
                EXPECT_EQ(FindLoadedForm(name), nullptr) << name.toStdString();
        } else {
            // The cast gives null when the sheet is not loaded and also when a real page was
            // loaded in place of the fake, and the assertion below stops the test in both cases.
            auto* sheet = dynamic_cast<FakePage*>(FindLoadedForm(sheetName));
            ASSERT_NE(sheet, nullptr);
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_FALSE(page->isVisible());
            // The outer list holds a single entry, so the sheet must have been displayed exactly
            // once. The measure's ID is its fourth value.
            EXPECT_EQ(sheet->displays, (QList<QList<qint16>>{{1, 1, 1, measureID}}));
            EXPECT_EQ(StackedFormName(NavigationStackTop()), kPage);
        }
        // The common data is saved before the questions, declined or not.
        EXPECT_EQ(Value(QStringLiteral("SELECT ApproachID FROM Measure WHERE ID = ?"), {measureID}).toInt(), 1);
    }
}

// The meter page stores a meter number with one blank after it: a 2001
// boiler on a Halvor meter so stored gets the gas-retrofit question.
TEST_F(MeasureRoutingTest, TheGasRetrofitQuestionFindsAMeterStoredWithItsTrailingBlank)
{
    MakeYear(2001);
    AddMeter(1, 4, QStringLiteral("HPL-77 "), 1);
    Exec(QStringLiteral("UPDATE Project SET UtilityID = 3")); // a Kestin project: no question of its own
    AddMeasure(20, QStringLiteral("Boiler"), 4, 2, 1, 1);
    Exec(QStringLiteral("UPDATE Measure SET Cost = 250, MeterID = 4 WHERE ID = 20"));
    // No is tried first, since it leaves the page without opening a sheet. The same stored measure
    // is then opened again and answered Yes.
    const struct {
        int answer;
        const char* sheet;
    } cases[] = {{vbNo, ""}, {vbYes, "frmBoiler1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Page* page = OpenPage(1);
        // Confirms that the blank is still at the end of the chosen entry. If the list had trimmed
        // it, the test would pass without trying the case it is meant for.
        ASSERT_EQ(Find<QComboBox>(page, QStringLiteral("cmbMeter"))->currentText(), QStringLiteral("4 - HPL-77 "));
        const int before = static_cast<int>(DialogScript::Instance().MsgBoxes().size());
        DialogScript::Instance().AnswerMsgBox(c.answer);
        Press(page, QStringLiteral("cmdMeasureDetails"));
        EXPECT_EQ(PromptsSince(before), QStringList{kGasRetrofit});
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmBoiler1")) != nullptr, *c.sheet != '\0');
    }
}

TEST_F(MeasureRoutingTest, CommonDataChecksStopBeforeAnythingIsSaved)
{
    struct Case {
        qint16 year;
        const char* name;
        // These are positions in the combo boxes, not database IDs. Setting -1 clears the
        // selection, which is how a row leaves the approach or the method unchosen.
        int approach; // list position, -1 none
        int method;   // list position, -1 none
        const char* cost;
        const char* message;
    };
    // Each row spoils one field and keeps the others valid, so the message can only come from that
    // field. A name made of one blank counts as no name, and an empty cost gets the same message
    // as $0.00.
    const Case cases[] = {
        {2002, " ", 0, 0, "$250.00", "Please give this measure a name."},
        {2001, "Chiller", -1, 0, "$250.00", "Invalid Approach."},
        {2002, "Chiller", 0, -1, "$250.00", "Invalid Calulation Method."},
        {2002, "Chiller", 0, 0, "$0.00", "The cost of this measure is required."},
        {2002, "Chiller", 0, 0, "", "The cost of this measure is required."},
    };
    QList<qint16> years;
    qint16 measureID = 10;
    for (const Case& c : cases) {
        ++measureID;
        SCOPED_TRACE(c.message);
        // The year 2002 comes back here after 2001. Its project is not made a second time; setting
        // the year values is enough to return to it.
        if (!years.contains(c.year)) {
            MakeYear(c.year);
            years << c.year;
        }
        SetYearValues(c.year);
        AddMeasure(measureID, QStringLiteral("Stored"), 7, 2, 1, 1);
        Exec(QStringLiteral("UPDATE Measure SET Cost = 250, MeterID = 3 WHERE ID = ?"), {measureID});
        const qint16 position =
            static_cast<qint16>(Value(QStringLiteral("SELECT COUNT(*) FROM ProjectMeasure")).toInt());
        Page* page = OpenPage(position);
        Find<QLineEdit>(page, QStringLiteral("txtName"))->setText(QLatin1String(c.name));
        Find<QComboBox>(page, QStringLiteral("cmbApproach"))->setCurrentIndex(c.approach);
        Find<QComboBox>(page, QStringLiteral("cmbCalcMethod"))->setCurrentIndex(c.method);
        Find<QLineEdit>(page, QStringLiteral("txtCost"))->setText(QLatin1String(c.cost));
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, QStringLiteral("cmdMeasureDetails"));
        EXPECT_EQ(DialogScript::Instance().LastPrompt(), QLatin1String(c.message));
        EXPECT_EQ(DialogScript::Instance().MsgBoxes().constLast().icon(), MsgBoxIconText(vbExclamation));
        // The page held another name when the button was pressed, so finding "Stored" in the table
        // proves that the check stopped before the save.
        EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Measure WHERE ID = ?"), {measureID}).toString(),
                  QStringLiteral("Stored"));
        EXPECT_TRUE(page->isVisible());
    }
}

// A new type row reaches the store and the project comes back by its ID,
// also when another stored project has the same name.
TEST_F(MeasureRoutingTest, NewTypeRowReloadsTheProjectByItsID)
{
    MakeYear(2003);
    // This second project exists only in the store. If the reload went by name it could bring back
    // project 7, which the check for ID 1 below would catch.
    Exec(QStringLiteral(
             "INSERT INTO Project (ID, Name, SponsorID, UtilityID, Type) VALUES (7, 'Plant Upgrade', 0, 3, 1)"),
         {}, StoreConnection);
    Exec(QStringLiteral("UPDATE Project SET UtilityID = 3"));
    AddMeasure(11, QStringLiteral("Motors"), 7, 2, 1, 1);
    Exec(QStringLiteral("UPDATE Measure SET Cost = 250, MeterID = 3 WHERE ID = 11"));
    Page* page = OpenPage(1);
    DialogScript::Instance().AnswerMsgBox(vbYes); // the Quillar question
    Press(page, QStringLiteral("cmdMeasureDetails"));

    EXPECT_EQ(Value(QStringLiteral("SELECT ID FROM Project")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ID = 11")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM MotorMeasure WHERE ID = 11")).toInt(), 1);
    // The type row must be in both databases. The cost was written only to the working one, so
    // finding 250 in the store shows that the measure was saved along with the row.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM MotorMeasure WHERE ID = 11"), {}, StoreConnection).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Cost FROM Measure WHERE ID = 11"), {}, StoreConnection).toDouble(), 250.0);
    EXPECT_FALSE(DataChanged);
    auto* sheet = dynamic_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmCMMotors1")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->displays, (QList<QList<qint16>>{{1, 1, 1, 11}}));

    // A second time the row exists: the wizard opens without a save into the store.
    page = OpenPage(1);
    Find<QLineEdit>(page, QStringLiteral("txtName"))->setText(QStringLiteral("Motors, renamed"));
    DialogScript::Instance().AnswerMsgBox(vbYes);
    Press(page, QStringLiteral("cmdMeasureDetails"));
    // The new name is in the working database while the store keeps the old one. This tells the
    // two paths apart: the common data is saved locally on each press, but the project goes to the
    // store only when the type row has to be created.
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Measure WHERE ID = 11")).toString(),
              QStringLiteral("Motors, renamed"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Measure WHERE ID = 11"), {}, StoreConnection).toString(),
              QStringLiteral("Motors"));
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmCMMotors1")), nullptr);
}

// The reload replaces the working project only once the project is safe in
// the store and has been read back; a failing store leaves the open project
// as it was.
TEST_F(MeasureRoutingTest, ProjectThatCannotBeReloadedStaysOpen)
{
    MakeYear(2003);
    // With this size no eligibility question comes up for the motor measure, so the one answer
    // queued below belongs to the error message.
    ProjectType = 2;
    AddMeasure(11, QStringLiteral("Motors"), 7, 2, 1, 1);
    Exec(QStringLiteral("UPDATE Measure SET Cost = 250, MeterID = 3 WHERE ID = 11"));
    // Losing this table lets the attempt get as far as the reload, as the expected message shows.
    // Without the Sponsor table, in the next test, it already ends at the save.
    Exec(QStringLiteral("DROP TABLE MVDetail"), {}, StoreConnection);
    Page* page = OpenPage(1);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdMeasureDetails"));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("The project could not be reloaded from the project file; it stays open as it was.")))
        << DialogScript::Instance().LastPrompt().toStdString();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCMMotors1")), nullptr);
    // The measure and its site are still in the working database, so it cannot have been emptied
    // before the project was read back.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ID = 11")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Site")).toInt(), 1);

    // A store that cannot take the type row: told, nothing opened.
    Exec(QStringLiteral("DROP TABLE MotorMeasure"), {}, StoreConnection);
    // Clearing the working table as well forces the page to create the type row again. With the
    // table gone from the store that step fails, before any save or reload, and gives its own
    // message.
    Exec(QStringLiteral("DELETE FROM MotorMeasure"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdMeasureDetails"));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("The details of this measure could not be prepared in the project file:")));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ID = 11")).toInt(), 1);
}

TEST_F(MeasureRoutingTest, ProjectThatCannotBeSavedStaysOpen)
{
    MakeYear(2003);
    ProjectType = 2;
    AddMeasure(11, QStringLiteral("Motors"), 7, 2, 1, 1);
    Exec(QStringLiteral("UPDATE Measure SET Cost = 250, MeterID = 3 WHERE ID = 11"));
    Exec(QStringLiteral("DROP TABLE Sponsor"), {}, StoreConnection);
    Page* page = OpenPage(1);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdMeasureDetails"));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("Your changes could not be saved:\n")))
        << DialogScript::Instance().LastPrompt().toStdString();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCMMotors1")), nullptr);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ID = 11")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Site")).toInt(), 1);
}

TEST_F(MeasureRoutingTest, MethodChangeRebuildsTheMissingDataForTheStoredType)
{
    MakeYear(2003);
    Exec(QStringLiteral("UPDATE Project SET UtilityID = 3"));
    ProjectType = 2;
    AddMeasure(11, QStringLiteral("Motors"), 7, 2, 1, 1);
    // The stored list names a motor sheet, which no longer applies once the method changes. The
    // check below expects that entry to be gone and the three general sheets to be there.
    Exec(QStringLiteral("UPDATE Measure SET Cost = 250, MeterID = 3, MissingData = 'frmCMMotors1,' WHERE ID = 11"));
    // The type row is already in the store, so the press does not have to create one first.
    Exec(QStringLiteral("INSERT INTO MotorMeasure (ID) VALUES (11)"), {}, StoreConnection);
    Page* page = OpenPage(1);
    auto* method = Find<QComboBox>(page, QStringLiteral("cmbCalcMethod"));
    // The entry is looked up by its text, so the test does not depend on the order of the methods.
    // A text that is not found would give -1 and clear the selection, and the page would then
    // refuse to go on.
    method->setCurrentIndex(method->findText(QStringLiteral("Engineering Calculations")));
    Press(page, QStringLiteral("cmdMeasureDetails"));
    // The measure page's own entry stays first (its description is still empty).
    EXPECT_EQ(GetMissingData(11, 5), QStringLiteral("frmMeasureData1,frmGeneral1,frmGeneral2,frmGeneral3,"));
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmGeneral1")), nullptr);
}

} // namespace

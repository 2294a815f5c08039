// One sample project as a user enters it, page by page, offscreen: the start
// screen, New Project (or the project list for the years before 2003), the
// hub, the sponsor, two customers, three sites with their meters and energy
// use, one measure of each type through its wizard (both methods where a
// type has two); then Generate Submittal, installation verification and
// first-year savings with both stage submittals, save, reopen from the
// project list, import into a second program folder and generate again.
// Both generations must give the same measure figures and incentive totals,
// every report must name every measure, and nothing of the project may be
// lost on the way. The application report is also printed to PDF by headless
// Chromium. Run for each programme year, each its own CTest test.
#include "EndToEndDriver.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/MeasureRouteTable.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmImport.h"
#include "shell/frmProjectSelection.h"
#include "shell/frmSubmittalLevel.h"

#include "ComActivation.h"
#include "VornComRegistry.h"
#include "VornEngineCom.h"

#include "PageFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace e2e;

namespace {

const QString kHub = QStringLiteral("frmApplicationScope");
const QString kMeasurePage = QStringLiteral("frmMeasureData1");
const QString kProjectName = QStringLiteral("Harbor Cold Storage Retrofit");
const QString kMnVResponsible = QStringLiteral("Dana Whitlock");

// The figures of every measure and the project's totals, as one table of text.
using Figures = QStringList;

class EndToEndTest : public PageTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        ASSERT_TRUE(m_reg.isValid());
        m_registration = m_reg.filePath(QStringLiteral("ComRegistry.reg")).toStdString();
        com::SetRegistrationFile(m_registration);
        RegisterRealEngine();
        ASSERT_TRUE(m_out.isValid());
        AnswerTheUsualQuestions();
    }
    void TearDown() override
    {
        PageTest::TearDown();
        com::CoFreeUnusedLibraries();
        com::SetRegistrationFile("");
        m_second.reset();
    }

    qint16 Year() const { return static_cast<qint16>(GetParam()); }
    QString Out(const QString& name) const { return QDir(m_out.path()).filePath(name); }
    static DialogScript& Script() { return DialogScript::Instance(); }

    void RegisterRealEngine()
    {
        vorn::registry::RegistryFile reg;
        reg.Load(m_registration);
        for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD, &CLSID_Vorn2K_Boiler})
            reg.SetValue(std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(*clsid)
                             + "\\InprocServer32",
                         "", VORN_ENGINE_LIBRARY);
        ASSERT_TRUE(reg.Save(m_registration));
    }

    // The questions a user meets again and again on the way, each answered
    // as someone who means to go on would.
    static void AnswerTheUsualQuestions()
    {
        DialogScript& s = Script();
        s.AnswerMsgBoxesContaining(QStringLiteral("Do you wish to continue?"), vbYes);
        s.AnswerMsgBoxesContaining(QStringLiteral("Do you want to continue?"), vbYes);
        // Opening the application of a project already submitted once.
        s.AnswerMsgBoxesContaining(QStringLiteral("You have already completed this section."), vbYes);
        // The notice at the end of a measured measure's wizard: the plan is written at once.
        s.AnswerMsgBoxesContaining(QStringLiteral("Would you like to write the M&V plan of this measure now?"), vbYes);
        s.AnswerMsgBoxesContaining(QStringLiteral("M&V plan"), vbOK);
    }

    // ---- the project's way in -------------------------------------------

    // New Project from the start screen's Create or Edit Applications.
    void CreateProjectFromTheStartScreen()
    {
        Script().AnswerPromptOption(1);                             // Create a New Project Application
        Script().AnswerPromptText(kProjectName);                    // the project's name
        Script().AnswerPromptText(QStringLiteral("Kestin Energy")); // the utility
        Script().AnswerPromptOption(2);                             // a large customer
        Press(m_start, QStringLiteral("cmdCreateEditApp"));
        ProcessEvents();
        ASSERT_EQ(ProgramYear, 2003);
    }

    // A project of an earlier programme year, as the earlier versions of the
    // program left it in that year's project store: name, sponsor, utility and
    // customer size only. It is opened through the project list.
    void OpenEarlierYearsProjectFromTheList()
    {
        SetYearValues(Year());
        CreateProject(kProjectName, QString(), 2, QStringLiteral("Kestin Energy"));
        SetYearValues(0);
        OpenFromTheProjectList();
    }

    void OpenFromTheProjectList()
    {
        ASSERT_TRUE(m_start->isVisible());
        Script().AnswerPromptOption(2); // Edit an Existing Project Application
        Press(m_start, QStringLiteral("cmdCreateEditApp"));
        ProcessEvents();
        auto* list = qobject_cast<frmProjectSelection*>(Shown(QStringLiteral("frmProjectSelection")));
        ASSERT_NE(list, nullptr);
        const QString line = kProjectName + QStringLiteral(" - ") + QString::number(Year());
        int row = -1;
        for (int i = 0; i < list->lstProjects()->count(); ++i) {
            if (list->lstProjects()->item(i)->text().contains(kProjectName)
                && list->lstProjects()->item(i)->text().contains(QString::number(Year())))
                row = i;
        }
        ASSERT_GE(row, 0) << "the project list has no line " << line.toStdString();
        list->lstProjects()->setCurrentRow(row);
        Press(list, QStringLiteral("cmdOK"));
        ProcessEvents();
        ASSERT_EQ(ProgramYear, Year());
    }

    // The submittal level page: the project application, Screen Edit.
    Page* ToTheApplicationHub()
    {
        Page* level = Shown(QStringLiteral("frmSubmittalLevel"));
        if (!level)
            return nullptr;
        Press(level, QStringLiteral("cmdOK"));
        ProcessEvents();
        return Shown(kHub);
    }

    // ---- the hub and the record pages -----------------------------------

    void SetCounts(Page* hub, int customers, int sites, int measures)
    {
        // Each Save applies one category of count changes.
        Choose(hub, QStringLiteral("cmbNumCust"), QString::number(customers));
        Choose(hub, QStringLiteral("cmbNumSite"), QString::number(sites));
        Choose(hub, QStringLiteral("cmbNumMeasure"), QString::number(measures));
        for (int i = 0; i < 3; ++i)
            Click(hub, QStringLiteral("cmdSave"));
        EXPECT_EQ(CountRows(QStringLiteral("ProjectCustomer")), customers);
        EXPECT_EQ(CountRows(QStringLiteral("ProjectSite")), sites);
        EXPECT_EQ(CountRows(QStringLiteral("ProjectMeasure")), measures);
    }

    static int CountRows(const QString& table)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    void EnterSponsor(Page* hub)
    {
        Click(hub, QStringLiteral("cmdEditSponsor"));
        Page* page = Shown(QStringLiteral("frmProjSponsor1"));
        ASSERT_NE(page, nullptr);
        Type(page, QStringLiteral("txtSponsorCompName"), QStringLiteral("Bayline Energy Services"));
        Type(page, QStringLiteral("txtSponsorFedTaxID"), QStringLiteral("94-3310001"));
        Type(page, QStringLiteral("txtSponsorContName"), QStringLiteral("Dana Whitfield"));
        Type(page, QStringLiteral("txtStreetAddress1"), QStringLiteral("1200 Harbor Way"));
        Type(page, QStringLiteral("txtStreetAddress2"), QStringLiteral("Suite 300"));
        Type(page, QStringLiteral("txtSponsorCity"), QStringLiteral("Oakland"));
        Choose(page, QStringLiteral("cmbState"), QStringLiteral("CA"));
        Type(page, QStringLiteral("txtSponsorZip"), QStringLiteral("94607"));
        Type(page, QStringLiteral("mskPhone"), QStringLiteral("5105550140"));
        Type(page, QStringLiteral("mskFax"), QStringLiteral("5105550141"));
        Type(page, QStringLiteral("txtSponsorContEmail"), QStringLiteral("dana@bayline.example"));
        Type(page, QStringLiteral("txtCABusLisc"), QStringLiteral("C10-771204"));
        Type(page, QStringLiteral("txtSponsorCorpParName"), QStringLiteral("Bayline Holdings"));
        Type(page, QStringLiteral("txtCorpParFedTaxID"), QStringLiteral("94-3310000"));
        Click(page, QStringLiteral("cmdOK"));
        EXPECT_TRUE(IsShown(kHub));
    }

    void EnterCustomers(Page* hub)
    {
        Click(hub, QStringLiteral("cmdEditCustomer"));
        Page* page = Shown(QStringLiteral("frmCustomerData1"));
        ASSERT_NE(page, nullptr);
        const struct {
            const char* name;
            const char* city;
            const char* zip;
        } customers[] = {{"Harbor Cold Storage", "Stockton", "95203"}, {"Delta Dairy Cooperative", "Lodi", "95240"}};
        for (int i = 0; i < 2; ++i) {
            if (i > 0)
                Click(page, QStringLiteral("cmdNextPage"));
            Type(page, QStringLiteral("txtHostCustName"), QLatin1String(customers[i].name));
            Type(page, QStringLiteral("txtHostCustFedTaxID"), QStringLiteral("68-02%1").arg(1100 + i));
            Type(page, QStringLiteral("txtHostCustContactName"),
                 i ? QStringLiteral("Ray Ortega") : QStringLiteral("Lee Nakamura"));
            Type(page, QStringLiteral("txtStreetAddress1"), QStringLiteral("%1 Industrial Pkwy").arg(400 + i * 250));
            Type(page, QStringLiteral("txtHostCustContCity"), QLatin1String(customers[i].city));
            Choose(page, QStringLiteral("cmbState"), QStringLiteral("CA"));
            Type(page, QStringLiteral("txtHostCustContZip"), QLatin1String(customers[i].zip));
            Type(page, QStringLiteral("mskPhone"), QStringLiteral("20955501%1").arg(10 + i));
            Type(page, QStringLiteral("txtHostCustEMail"), QStringLiteral("facilities%1@customer.example").arg(i + 1));
            Type(page, QStringLiteral("txtHostCustCorpParentName"), QLatin1String(customers[i].name));
            Type(page, QStringLiteral("txtHostCustCorpFedTaxID"), QStringLiteral("68-02%1").arg(1100 + i));
        }
        Click(page, QStringLiteral("cmdOK"));
        EXPECT_TRUE(IsShown(kHub));
    }

    void EnterSites(Page* hub)
    {
        Click(hub, QStringLiteral("cmdEditSite"));
        Page* page = Shown(QStringLiteral("frmSiteData1"));
        ASSERT_NE(page, nullptr);
        const struct {
            const char* name;
            int customer;
            const char* city;
            const char* area;
            const char* peak;
            const char* kwh;
            const char* therms;
        } sites[] = {
            {"Stockton Cold Storage", 1, "Stockton", "180000", "1450", "8200000", "96000"},
            {"Stockton Packing Hall", 1, "Stockton", "64000", "620", "3100000", "41000"},
            {"Lodi Milking Barn", 2, "Lodi", "22000", "310", "1250000", "18000"},
        };
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                Click(page, QStringLiteral("cmdNextPage"));
            Type(page, QStringLiteral("txtSiteName"), QLatin1String(sites[i].name));
            ChooseContaining(page, QStringLiteral("cmbSelCust"), QStringLiteral("%1 - ").arg(sites[i].customer));
            Type(page, QStringLiteral("txtStreetAddress1"), QStringLiteral("%1 Port Road").arg(10 + i));
            Type(page, QStringLiteral("txtSiteCity"), QLatin1String(sites[i].city));
            Choose(page, QStringLiteral("cmbState"), QStringLiteral("CA"));
            Type(page, QStringLiteral("txtSiteZip"), QStringLiteral("95203"));
            Type(page, QStringLiteral("txtSiteContactName"), QStringLiteral("Plant engineer %1").arg(i + 1));
            Type(page, QStringLiteral("mskPhone"), QStringLiteral("20955502%1").arg(10 + i));
            Type(page, QStringLiteral("txtSiteDescrip"), QStringLiteral("Refrigerated warehouse and process plant"));
            Type(page, QStringLiteral("txtBldgArea"), QLatin1String(sites[i].area));
            Type(page, QStringLiteral("txtBldgAge"), QStringLiteral("%1").arg(18 + i * 7));
            Type(page, QStringLiteral("txtNoFloors"), QStringLiteral("%1").arg(1 + i % 2));

            // Its meters and energy use.
            Click(page, QStringLiteral("cmdEditMeter"));
            Page* meters = Shown(QStringLiteral("frmSiteData2"));
            ASSERT_NE(meters, nullptr);
            Type(meters, QStringLiteral("txtEnergySupplier_0"), QStringLiteral("Kestin"));
            Type(meters, QStringLiteral("txtElectUsage_0"), QLatin1String(sites[i].kwh));
            Type(meters, QStringLiteral("txtPeakkW_0"), QLatin1String(sites[i].peak));
            Type(meters, QStringLiteral("txtTherms_0"), QLatin1String(sites[i].therms));
            const int meterCount = i == 0 ? 2 : 1;
            for (int k = 0; k < meterCount; ++k) {
                Choose(meters, QStringLiteral("cboEnergySupplierOut_%1").arg(k), QStringLiteral("Kestin"));
                Type(meters, QStringLiteral("txtRateSched_%1").arg(k),
                     k ? QStringLiteral("GNR-2") : QStringLiteral("E-20"));
                Type(meters, QStringLiteral("txtMeterNumber_%1").arg(k),
                     QStringLiteral("K%1-%2").arg(i + 1).arg(7000 + k));
                Type(meters, QStringLiteral("txtAcctNumber_%1").arg(k),
                     QStringLiteral("44-%1%2").arg(i + 1).arg(k + 1));
            }
            Click(meters, QStringLiteral("cmdOK"));
            ASSERT_TRUE(IsShown(QStringLiteral("frmSiteData1")));
        }
        Click(page, QStringLiteral("cmdOK"));
        EXPECT_TRUE(IsShown(kHub));
    }

    // The measure page: each measure's common data, then its wizard.
    // The M&V plan of a measured measure, on its two sheets opened from the
    // notice at the end of its wizard: the person responsible, a default
    // approach with notes, then three sampling groups; OK goes back to the
    // measure page.
    void WriteMnVPlan(const MeasureEntry& m, const QString& measurePage = kMeasurePage)
    {
        Page* first = Shown(QStringLiteral("frmMnV1"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Text(first, QStringLiteral("lblMeasureName")), m.name);
        Type(first, QStringLiteral("txtName"), kMnVResponsible);
        Type(first, QStringLiteral("txtTitle"), QStringLiteral("Energy Engineer"));
        Type(first, QStringLiteral("txtPhone"), QStringLiteral("555-0142"));
        auto* load = first->findChild<QComboBox*>(QStringLiteral("cmbLoadVerifApp"));
        ASSERT_NE(load, nullptr);
        ASSERT_GT(load->count(), 1) << "no default load verification approach for " << m.name.toStdString();
        load->setCurrentIndex(0); // the first default approach
        EXPECT_NE(load->currentText(), QStringLiteral("Custom"));
        Type(first, QStringLiteral("txtLoadVerifNotes"), QStringLiteral("Spot readings on both drives"));
        Click(first, QStringLiteral("cmdOK"));
        Page* second = Shown(QStringLiteral("frmMnV2"));
        ASSERT_NE(second, nullptr);
        auto* groups = second->findChild<QComboBox*>(QStringLiteral("cmbNumGroups"));
        auto* grid = second->findChild<QTableWidget*>(QStringLiteral("gridSummary"));
        auto* editor = second->findChild<QLineEdit*>(QStringLiteral("txtGridPop"));
        ASSERT_TRUE(groups && grid && editor);
        groups->setCurrentIndex(2); // three groups
        ASSERT_EQ(grid->rowCount(), 4);
        const QStringList populations = {QStringLiteral("12"), QStringLiteral("40"), QStringLiteral("7")};
        for (int row = 1; row <= populations.size(); ++row) {
            grid->setCurrentCell(row, 1);
            emit grid->cellClicked(row, 1); // commits the entry still open, opens this one
            ASSERT_TRUE(editor->isVisible()) << "group " << row;
            editor->setText(populations[row - 1]);
        }
        Type(second, QStringLiteral("txtEquipment"), QStringLiteral("Two true-RMS power loggers"));
        Type(second, QStringLiteral("txtSchedule"), QStringLiteral("Two weeks before and after installation"));
        Click(second, QStringLiteral("cmdOK"));
        EXPECT_TRUE(IsShown(measurePage)) << "the plan did not return to " << measurePage.toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT d.PopSizes FROM MVDetail d, Measure m WHERE d.ID = m.ID "
                                       "AND TRIM(m.Name) = TRIM(?)"),
                        {m.name})
                      .toString()
                      .trimmed(),
                  QStringLiteral("12,40,7,"));
    }

    void EnterMeasures(Page* hub, const QList<MeasureEntry>& measures)
    {
        Click(hub, QStringLiteral("cmdEditMeasure"));
        Page* page = Shown(kMeasurePage);
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < measures.size(); ++i) {
            const MeasureEntry& m = measures[i];
            SCOPED_TRACE(m.name.toStdString());
            ChooseContaining(page, QStringLiteral("cmbSelMeasure"), QStringLiteral("%1 - ").arg(i + 1));
            Type(page, QStringLiteral("txtName"), m.name);
            ChooseContaining(page, QStringLiteral("cmbSelSite"), QStringLiteral("%1 - ").arg(m.site));
            ChooseFirst(page, QStringLiteral("cmbMeter"));
            Choose(page, QStringLiteral("cmbMeasureType"), GetMeasureTypeName(m.type));
            if (Year() == 2001)
                Choose(page, QStringLiteral("cmbApproach"),
                       m.approach == 2 ? QStringLiteral("Measured") : QStringLiteral("Calculated"));
            Choose(page, QStringLiteral("cmbCalcMethod"), GetCalcMethodName(m.method));
            Type(page, QStringLiteral("txtCost"), m.cost);
            Leave(page, QStringLiteral("txtCost"));
            Choose(page, QStringLiteral("cmbLife"), QStringLiteral("15"));
            Type(page, QStringLiteral("txtDescription"), m.description);
            Click(page, QStringLiteral("cmdMeasureDetails"));
            // The wizard that opens is the first sheet the route table gives the type and method.
            const MeasureRoute route = LookupMeasureRoute(m.type, m.method, Year());
            ASSERT_EQ(route.kind, MeasureRoute::Route) << route.refusal.toStdString();
            ASSERT_TRUE(IsShown(route.firstSheet)) << route.firstSheet.toStdString() << " is not on screen";
            const WizardDriver drive = DriverFor(m.type, m.method);
            ASSERT_NE(drive, nullptr) << "no wizard driver for type " << m.type;
            drive(Year(), m);
            if (m.approach == 2)
                WriteMnVPlan(m);
            ASSERT_TRUE(IsShown(kMeasurePage)) << "lost on the way back from " << m.name.toStdString();
            ProcessEvents();
        }
        Click(page, QStringLiteral("cmdOK"));
        EXPECT_TRUE(IsShown(kHub));
    }

    // ---- submittals -------------------------------------------------------

    // Generate Submittal on the application hub into the file given; the
    // report comes up in the viewer, which the user then closes.
    void GenerateApplication(Page* hub, const QString& file)
    {
        const int before = Script().MsgBoxes().size();
        Script().ChooseFile(file);
        Script().AnswerMsgBox(vbOK); // "You should print three copies …"
        Click(hub, QStringLiteral("cmdGenSubmittal"));
        ProcessEvents();
        QStringList shown;
        for (int i = before; i < Script().MsgBoxes().size(); ++i)
            shown << Script().MsgBoxes()[i].prompt;
        EXPECT_TRUE(shown.join(QLatin1Char('\n')).contains(QStringLiteral("You should print three copies")))
            << shown.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(QFileInfo::exists(file));
        Page* viewer = FindLoadedForm(QStringLiteral("frmSubmitViewer"));
        EXPECT_NE(viewer, nullptr);
        if (viewer) {
            UnloadForm(viewer);
            ProcessEvents();
        }
    }

    // The figures of every measure of the project and the project's totals.
    static Figures MeasureFigures(const ado::ConnectionPtr& conn = nullptr)
    {
        Figures out;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT m.Name, m.MeasureTypeID, m.CalcMethodID, m.BaselineKW, m.ProposedKW, "
                               "m.BaselineKWh, m.ProposedKWh, m.BaselineTherm, m.ProposedTherm, m.SavedKW, "
                               "m.SavedKWh, m.SavedTherm, m.Incentive FROM Measure m "
                               "JOIN ProjectMeasure pm ON pm.MeasureID = m.ID ORDER BY m.Name"),
                conn ? conn : WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
        while (!rs.Eof()) {
            QStringList row;
            for (int c = 0; c < rs.FieldCount(); ++c)
                row << rs.Fields(c).Value().toString().trimmed();
            out << row.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        rs.Close();
        return out;
    }
    static QString ProjectTotals(const ado::ConnectionPtr& conn = nullptr)
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT AppSavedKW, AppSavedKWh, AppSavedTherm, AppIncentive FROM Project"),
                conn ? conn : WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
        QStringList row;
        if (!rs.Eof()) {
            for (int c = 0; c < rs.FieldCount(); ++c)
                row << rs.Fields(c).Value().toString();
        }
        rs.Close();
        return row.join(QLatin1Char('|'));
    }

    static QString ReadText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Every row of every table of a database, as text, table by table. With
    // keys left out, the columns that hold record IDs (which an import
    // renumbers) are dropped and the rows sorted.
    static QStringList Content(const ado::ConnectionPtr& conn, bool withKeys)
    {
        // The tables that hold a project (a clear of the working database empties them).
        static const char* const tables[] = {"Project",
                                             "Sponsor",
                                             "Customer",
                                             "Site",
                                             "SiteEnergyUse",
                                             "Meter",
                                             "Measure",
                                             "ProjectCustomer",
                                             "ProjectSite",
                                             "ProjectMeasure",
                                             "CoolRoofMeasure",
                                             "EconoCycleMeasure",
                                             "GeneralMeasure",
                                             "CalcMeasure",
                                             "HVACMeasure",
                                             "BoilerMeasure",
                                             "PVSDMeasure",
                                             "MotorMeasure",
                                             "VSDMeasure",
                                             "AirCompressorMeasure",
                                             "LightingControlMeasure",
                                             "LightingMeasure",
                                             "DairyPumpMeasure",
                                             "InjectionMolderMeasure",
                                             "EconoCycleDetail",
                                             "MeasureDemand",
                                             "BuildingDetail",
                                             "CalcDetail",
                                             "HVACDetail",
                                             "BoilerDetail",
                                             "OperatingPercentages",
                                             "MotorFieldMeasurement",
                                             "MotorDetails",
                                             "MVDetail",
                                             "StartStopTimes",
                                             "HoursPerMonth",
                                             "LightingControlDetailCustom",
                                             "LightingControlDetail",
                                             "LightingDetailCustom",
                                             "LightingDetail",
                                             "Year1Report",
                                             "Year1Measure",
                                             "InstallReport",
                                             "InstallMeasure"};
        QStringList out;
        for (const char* table : tables) {
            const QString name = QLatin1String(table);
            ado::Recordset rs;
            try {
                rs.Open(QStringLiteral("SELECT * FROM ") + name, conn, ado::adOpenForwardOnly, ado::adLockReadOnly);
            } catch (const ado::DbError&) {
                continue; // a table the programme year does not have
            }
            QStringList rows;
            while (!rs.Eof()) {
                QStringList row;
                for (int c = 0; c < rs.FieldCount(); ++c) {
                    const QString column = rs.Fields(c).Name();
                    if (!withKeys && IsKeyColumn(column))
                        continue;
                    row << column + QLatin1Char('=') + rs.Fields(c).Value().toString();
                }
                rows << row.join(QLatin1Char('|'));
                rs.MoveNext();
            }
            rs.Close();
            rows.sort();
            for (const QString& row : rows)
                out << name + QStringLiteral(": ") + row;
        }
        return out;
    }
    static bool IsKeyColumn(const QString& column)
    {
        static const QStringList codes = {QStringLiteral("MeasureTypeID"), QStringLiteral("CalcMethodID"),
                                          QStringLiteral("ApproachID"), QStringLiteral("UtilityID"),
                                          QStringLiteral("EndUseID")};
        if (codes.contains(column, Qt::CaseInsensitive))
            return false;
        static const QStringList links = {QStringLiteral("DetailIDE"), QStringLiteral("DetailIDP"),
                                          QStringLiteral("StartStopTimes")};
        if (links.contains(column, Qt::CaseInsensitive))
            return true;
        return column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
               || column.endsWith(QLatin1String("ID"), Qt::CaseInsensitive)
               || column.endsWith(QLatin1String("Detail"), Qt::CaseInsensitive)
               || column.compare(QLatin1String("MissingData"), Qt::CaseInsensitive) == 0;
    }
    // The lines of one list that the other lacks, for a readable failure.
    static QString Difference(const QStringList& before, const QStringList& after)
    {
        QStringList out;
        for (const QString& line : before) {
            if (!after.contains(line))
                out << QStringLiteral("- ") + line;
        }
        for (const QString& line : after) {
            if (!before.contains(line))
                out << QStringLiteral("+ ") + line;
        }
        return out.mid(0, 40).join(QLatin1Char('\n'));
    }

    // Save on the hub, then Main Page back to the start screen.
    void SaveAndLeave(Page* hub)
    {
        Click(hub, QStringLiteral("cmdSave"));
        EXPECT_FALSE(DataChanged);
        Click(hub, QStringLiteral("cmdMainPage"));
        ProcessEvents();
        EXPECT_TRUE(m_start->isVisible());
    }

    // A second installation of the program: its own program folder, started afresh.
    void StartInASecondProgramFolder()
    {
        UnloadAllForms();
        ResetFormStack();
        ProcessEvents();
        TempProgramFolder::CloseGlobals();
        m_second = std::make_unique<TempProgramFolder>();
        m_start = Load(QStringLiteral("frmStartScreen"));
        ASSERT_NE(m_start, nullptr);
        ProcessEvents();
    }

    // Import on the start screen's menu: the file, then every project in it.
    void ImportFile(const QString& file)
    {
        Script().ChooseFile(file);
        Press(m_start, QStringLiteral("mnuImport"));
        ProcessEvents();
        auto* import = qobject_cast<frmImport*>(Shown(QStringLiteral("frmImport")));
        ASSERT_NE(import, nullptr);
        auto* list = import->findChild<QListWidget*>(QStringLiteral("lstImport"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 1);
        list->selectAll();
        const QString name = list->item(0)->text().section(QStringLiteral(" - "), 0, 0);
        Script().AnswerMsgBox(vbOK);
        Press(import, QStringLiteral("cmdOK"));
        ProcessEvents();
        EXPECT_EQ(Script().LastPrompt(), name + QStringLiteral(" was imported as \"") + name + QStringLiteral("\"."));
    }

    // The places of `word` in the word boxes of `pdftotext -bbox` whose right
    // edge lies past the printed area of their page (the reports' 12 mm page
    // margin, less a little); -1 when the word is not there.
    static int WordsPastThePageEdge(const QString& boxes, const QString& word)
    {
        const double margin = 12 / 25.4 * 72 - 2;
        static const QRegularExpression item(QStringLiteral("<page width=\"([0-9.]+)\"|<word xMin=\"[0-9.]+\" "
                                                            "yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        double pageWidth = 0;
        int found = 0;
        int past = 0;
        for (auto it = item.globalMatch(boxes); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength(1) > 0) {
                pageWidth = m.captured(1).toDouble();
            } else if (m.captured(3) == word) {
                ++found;
                if (m.captured(2).toDouble() > pageWidth - margin)
                    ++past;
            }
        }
        return found == 0 ? -1 : past;
    }

    // The report rendered to PDF by headless Chromium; false when Chromium is not installed.
    static QString Chromium()
    {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const QString path = QStandardPaths::findExecutable(QLatin1String(name));
            if (!path.isEmpty())
                return path;
        }
        return QString();
    }
    static bool Run(const QString& program, const QStringList& arguments, int seconds, QByteArray* out = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(seconds * 1000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << program.toStdString() << " did not finish in " << seconds << " s";
            return false;
        }
        const QByteArray output = process.readAll();
        if (out)
            *out = output;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << output.toStdString();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // The submittal level page: the stage of that level, Screen Edit.
    Page* ToTheHubOfLevel(int level)
    {
        auto* page = qobject_cast<frmSubmittalLevel*>(Shown(QStringLiteral("frmSubmittalLevel")));
        if (!page)
            return nullptr;
        EXPECT_TRUE(page->optSubmittal(level)->isEnabled()) << "level " << level << " is not offered";
        page->optSubmittal(level)->setChecked(true);
        Press(page, QStringLiteral("cmdOK"));
        ProcessEvents();
        return Shown(level == 3 ? QStringLiteral("frmInstallScope") : QStringLiteral("frmYear1Scope"));
    }

    // Generate Submittal on a stage hub; returns the printed report.
    QString GenerateStage(Page* hub, const QString& file, const QString& what)
    {
        const int before = Script().MsgBoxes().size();
        Script().ChooseFile(file);
        Script().AnswerMsgBox(vbOK); // "You should print three copies …"
        Click(hub, QStringLiteral("cmdGenSubmittal"));
        ProcessEvents();
        QStringList shown;
        for (int i = before; i < Script().MsgBoxes().size(); ++i)
            shown << Script().MsgBoxes()[i].prompt;
        EXPECT_TRUE(
            shown.join(QLatin1Char('\n')).contains(QStringLiteral("You should print three copies of the ") + what))
            << shown.join(QStringLiteral("\n---\n")).toStdString();
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        if (Page* viewer = FindLoadedForm(QStringLiteral("frmSubmitViewer"))) {
            UnloadForm(viewer);
            ProcessEvents();
        }
        QString htm = file;
        htm.replace(QStringLiteral(".MDB"), QStringLiteral(".htm"));
        return ReadText(htm);
    }

    // The stage's incentive page from the hub's Calculate Incentive: its
    // grid's totals row shows the incentive stamped on the project for the
    // stage, and the Total Incentive line an amount; OK goes back to the hub.
    void CheckStageIncentivePage(Page* hub, const QString& prefix)
    {
        auto* calc = hub->findChild<QAbstractButton*>(QStringLiteral("cmdCalc"));
        ASSERT_NE(calc, nullptr);
        ASSERT_TRUE(calc->isVisibleTo(hub) && calc->isEnabled());
        Click(hub, QStringLiteral("cmdCalc"));
        Page* page = Shown(prefix == QStringLiteral("Install") ? QStringLiteral("frmInstallReport")
                                                               : QStringLiteral("frmYear1Report"));
        ASSERT_NE(page, nullptr);
        auto* grid = page->findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_GE(grid->rowCount(), 2);
        const int last = grid->rowCount() - 1;
        EXPECT_EQ(grid->item(last, 0) ? grid->item(last, 0)->text() : QString(), QStringLiteral("Totals"));
        double shown = 0;
        const QString cell = grid->item(last, 4) ? grid->item(last, 4)->text() : QString();
        EXPECT_TRUE(ParseNumber(cell, shown)) << cell.toStdString();
        const double stamped =
            SafeCDbl(Value(QStringLiteral("SELECT ") + prefix + QStringLiteral("Incentive FROM Project")));
        EXPECT_NEAR(shown, stamped, 0.005) << prefix.toStdString() << ": the page shows " << cell.toStdString();
        double total = 0;
        EXPECT_TRUE(ParseNumber(Text(page, QStringLiteral("lblTotal")), total));
        EXPECT_GT(total, 0.0) << Text(page, QStringLiteral("lblTotal")).toStdString();
        Click(page, QStringLiteral("cmdOK"));
        EXPECT_TRUE(IsShown(hub->objectName()));
    }

    // From 2002 a measure becomes measured when the project's approach is
    // chosen on the installation hub: the drive's wizard is run again from
    // the installation measure page, and its plan written from the notice.
    void WriteMnVPlanAtInstallation(Page* hub, const QList<MeasureEntry>& measures)
    {
        const auto drive =
            std::find_if(measures.begin(), measures.end(), [](const MeasureEntry& m) { return m.type == 5; });
        ASSERT_NE(drive, measures.end());
        Click(hub, QStringLiteral("cmdMeasure"));
        Page* page = Shown(QStringLiteral("frmInstallMeasure"));
        ASSERT_NE(page, nullptr);
        auto* list = page->findChild<QComboBox*>(QStringLiteral("cmbMeasures"));
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(static_cast<int>(drive - measures.begin()));
        Click(page, QStringLiteral("cmdMeasure"));
        const MeasureRoute route = LookupMeasureRoute(drive->type, drive->method, Year());
        ASSERT_TRUE(IsShown(route.firstSheet)) << route.firstSheet.toStdString() << " is not on screen";
        DriverFor(drive->type, drive->method)(Year(), *drive);
        WriteMnVPlan(*drive, QStringLiteral("frmInstallMeasure"));
        Click(page, QStringLiteral("cmdOK"));
        ASSERT_TRUE(IsShown(hub->objectName()));
    }

    // Installation verification: every measure verified on site.
    void VerifyInstallation(Page* hub, const QList<MeasureEntry>& measures)
    {
        Click(hub, QStringLiteral("cmdMeasure"));
        Page* page = Shown(QStringLiteral("frmInstallMeasure"));
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < measures.size(); ++i) {
            if (i > 0)
                Click(page, QStringLiteral("cmdNextPage"));
            Check(page, QStringLiteral("chkVerified"));
            auto* peak = page->findChild<QAbstractButton*>(QStringLiteral("chkPeakVerified"));
            if (peak && peak->isVisibleTo(page) && peak->isEnabled())
                Check(page, QStringLiteral("chkPeakVerified"));
            Type(page, QStringLiteral("txtVerification"),
                 QStringLiteral("Installed and inspected on site, %1 of %2").arg(i + 1).arg(measures.size()));
        }
        Click(page, QStringLiteral("cmdOK"));
        ASSERT_TRUE(IsShown(hub->objectName()));
        EXPECT_EQ(Text(hub, QStringLiteral("lblLoadVer")), QStringLiteral("All Measures Verified"));
    }

    // First-year savings: the metered savings of the year, a little under
    // the estimate for the electric measures.
    void EnterFirstYearSavings(Page* hub, const QList<MeasureEntry>& measures)
    {
        Click(hub, QStringLiteral("cmdMeasure"));
        Page* page = Shown(QStringLiteral("frmYear1Measure"));
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < measures.size(); ++i) {
            if (i > 0)
                Click(page, QStringLiteral("cmdNextPage"));
            auto* box = page->findChild<QLineEdit*>(QStringLiteral("txtMeasActKWh"));
            ASSERT_NE(box, nullptr);
            if (box->isEnabled() && box->isVisibleTo(page)) {
                const double estimate = SafeCDbl(box->text());
                if (estimate > 0)
                    Type(page, QStringLiteral("txtMeasActKWh"), QString::number(std::floor(estimate * 0.95)));
            }
            Type(page, QStringLiteral("txtVerification"),
                 QStringLiteral("Twelve months of interval data, %1 of %2").arg(i + 1).arg(measures.size()));
        }
        Click(page, QStringLiteral("cmdOK"));
        EXPECT_TRUE(IsShown(hub->objectName()));
    }

    std::string m_registration;
    QTemporaryDir m_reg;
    QTemporaryDir m_out;
    std::unique_ptr<TempProgramFolder> m_second;
};

TEST_P(EndToEndTest, OneProjectOfEveryMeasureTypeThroughItsSubmittals)
{
    const QList<MeasureEntry> measures = SampleMeasures(Year());

    // The project: New Project in 2003, the project list for earlier years.
    if (Year() == 2003)
        CreateProjectFromTheStartScreen();
    else
        OpenEarlierYearsProjectFromTheList();
    Page* hub = ToTheApplicationHub();
    ASSERT_NE(hub, nullptr);
    SetCounts(hub, 2, 3, static_cast<int>(measures.size()));
    EnterSponsor(hub);
    EnterCustomers(hub);
    EnterSites(hub);
    EnterMeasures(hub, measures);
    ASSERT_FALSE(HasFailure());

    // Every measure computed something.
    const Figures entered = MeasureFigures();
    ASSERT_EQ(entered.size(), measures.size());
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name, SavedKWh, SavedTherm, Incentive, MissingData, BaselineKWh, ProposedKWh, "
                               "BaselineTherm, ProposedTherm FROM Measure"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
        while (!rs.Eof()) {
            const QString name = rs.Fields(0).Value().toString().trimmed();
            {
                EXPECT_NE(SafeCDbl(rs.Fields(1).Value()) + SafeCDbl(rs.Fields(2).Value()), 0.0)
                    << name.toStdString() << " saves nothing: " << rs.Fields(5).Value().toString().toStdString()
                    << " / " << rs.Fields(6).Value().toString().toStdString() << " kWh, "
                    << rs.Fields(7).Value().toString().toStdString() << " / "
                    << rs.Fields(8).Value().toString().toStdString() << " therms";
            }
            {
                EXPECT_GT(SafeCDbl(rs.Fields(3).Value()), 0.0) << name.toStdString() << " earns no incentive";
            }
            EXPECT_TRUE(rs.Fields(4).Value().toString().trimmed().isEmpty())
                << name.toStdString() << " still misses data: " << rs.Fields(4).Value().toString().toStdString();
            rs.MoveNext();
        }
        rs.Close();
    }

    // The application submittal.
    const QString first = Out(QStringLiteral("first/") + kProjectName + QStringLiteral("-Application.MDB"));
    QDir().mkpath(QFileInfo(first).absolutePath());
    GenerateApplication(hub, first);
    const Figures generated = MeasureFigures();
    const QString totals = ProjectTotals();
    const QString report = ReadText(QFileInfo(first).absolutePath() + QLatin1Char('/') + kProjectName
                                    + QStringLiteral("-Application.htm"));
    EXPECT_TRUE(report.contains(kProjectName));

    for (const MeasureEntry& m : measures)
        EXPECT_TRUE(report.contains(m.name)) << "the report does not name " << m.name.toStdString();
    // The measured measure's plan is in the report, once.
    const qsizetype measured =
        std::count_if(measures.begin(), measures.end(), [](const MeasureEntry& m) { return m.approach == 2; });
    EXPECT_EQ(report.count(QStringLiteral("Measurement and Verification Plan")), measured);
    EXPECT_EQ(report.count(kMnVResponsible), measured);

    // The installation report and the first-year operating report.
    SaveAndLeave(hub);
    const struct {
        int level;
        const char* file;
        const char* what;
    } stages[] = {{3, "-Installation.MDB", "Installation Report"}, {4, "-Operating.MDB", "Operating Report"}};
    QString lastSubmittal;
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.what);
        OpenFromTheProjectList();
        Page* stageHub = ToTheHubOfLevel(stage.level);
        ASSERT_NE(stageHub, nullptr);
        if (stage.level == 3 && Year() != 2001) {
            // From 2002 the approach is chosen on the installation hub: the
            // project's savings are measured, which the operating report needs.
            Script().AnswerPromptText(QStringLiteral("Measured"));
            Click(stageHub, QStringLiteral("cmdEditApproach"));
            EXPECT_EQ(Text(stageHub, QStringLiteral("lblApproach")), QStringLiteral("Measured"));
            WriteMnVPlanAtInstallation(stageHub, measures);
        }
        if (stage.level == 3)
            VerifyInstallation(stageHub, measures);
        else
            EnterFirstYearSavings(stageHub, measures);
        const QString file = Out(QStringLiteral("stages/") + kProjectName + QLatin1String(stage.file));
        QDir().mkpath(QFileInfo(file).absolutePath());
        const QString stageReport = GenerateStage(stageHub, file, QLatin1String(stage.what));
        lastSubmittal = file;
        EXPECT_TRUE(stageReport.contains(kProjectName));
        for (const MeasureEntry& m : measures)
            EXPECT_TRUE(stageReport.contains(m.name))
                << "the " << stage.what << " does not name " << m.name.toStdString();
        // The plan written at application (2001) or installation is in the report.
        EXPECT_EQ(stageReport.count(kMnVResponsible), 1) << stage.what;
        EXPECT_EQ(MeasureFigures(), generated);
        // The stage's totals are stamped on the project: the verified estimate
        // at installation, the metered savings (a little less) at first year.
        const QString prefix = stage.level == 3 ? QStringLiteral("Install") : QStringLiteral("Year1");
        const double stageKWh =
            SafeCDbl(Value(QStringLiteral("SELECT ") + prefix + QStringLiteral("SavedKWh FROM Project")));
        const double appKWh = SafeCDbl(Value(QStringLiteral("SELECT AppSavedKWh FROM Project")));
        EXPECT_GT(stageKWh, 0.0) << prefix.toStdString();
        // Every stage adds its lines as shown: the installation credits the
        // application's kWh exactly, the first year no more than them.
        if (stage.level == 3) {
            EXPECT_EQ(stageKWh, appKWh) << prefix.toStdString();
        } else {
            EXPECT_LE(stageKWh, appKWh) << prefix.toStdString();
        }
        EXPECT_GT(SafeCDbl(Value(QStringLiteral("SELECT ") + prefix + QStringLiteral("Incentive FROM Project"))), 0.0)
            << prefix.toStdString();
        if (!(stage.level == 3 && Year() == 2001)) // the 2001 installation hub has no incentive page
            CheckStageIncentivePage(stageHub, prefix);
        SaveAndLeave(stageHub);
    }
    OpenFromTheProjectList();
    hub = ToTheApplicationHub();
    ASSERT_NE(hub, nullptr);

    // Save, leave, and open it again from the project list: nothing lost.
    Click(hub, QStringLiteral("cmdSave"));
    const QStringList saved = Content(WorkingConnection, true);
    const QStringList savedWithoutKeys = Content(WorkingConnection, false);
    SaveAndLeave(hub);
    OpenFromTheProjectList();
    hub = ToTheApplicationHub();
    ASSERT_NE(hub, nullptr);
    {
        const QStringList reopened = Content(WorkingConnection, true);
        EXPECT_TRUE(reopened == saved) << Difference(saved, reopened).toStdString();
    }
    EXPECT_EQ(MeasureFigures(), generated);
    const QString again = Out(QStringLiteral("again/") + kProjectName + QStringLiteral("-Application.MDB"));
    QDir().mkpath(QFileInfo(again).absolutePath());
    GenerateApplication(hub, again);
    EXPECT_EQ(MeasureFigures(), generated);
    // The approach chosen at installation (from 2002) changes the totals; the
    // measures' own figures stay.
    if (Year() == 2001) {
        EXPECT_EQ(ProjectTotals(), totals);
    }
    const QString totalsAgain = ProjectTotals();
    SaveAndLeave(hub);

    // The last submittal file (the operating report's) imported into a second
    // installation, opened there and generated again: the same figures and totals.
    StartInASecondProgramFolder();
    ImportFile(lastSubmittal);
    OpenFromTheProjectList();
    hub = ToTheApplicationHub();
    ASSERT_NE(hub, nullptr);
    {
        const QStringList imported = Content(WorkingConnection, false);
        EXPECT_TRUE(imported == savedWithoutKeys) << Difference(savedWithoutKeys, imported).toStdString();
    }
    const QString elsewhere = Out(QStringLiteral("elsewhere/") + kProjectName + QStringLiteral("-Application.MDB"));
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());
    GenerateApplication(hub, elsewhere);
    EXPECT_EQ(MeasureFigures(), generated);
    EXPECT_EQ(ProjectTotals(), totalsAgain);
    const QString report2 = ReadText(QFileInfo(elsewhere).absolutePath() + QLatin1Char('/') + kProjectName
                                     + QStringLiteral("-Application.htm"));
    EXPECT_TRUE(report2.contains(kProjectName));
    for (const MeasureEntry& m : measures)
        EXPECT_TRUE(report2.contains(m.name)) << "the second report does not name " << m.name.toStdString();
    EXPECT_EQ(report2.count(kMnVResponsible), 1) << "the imported project's report lost the M&V plan";
    // The first application report as a reviewer prints it: headless Chromium
    // to PDF; its text names the project, every measure and the incentive
    // total. The PDF and a picture of its first page stay in the build folder.
    const QString chromium = Chromium();
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it): the report was not rendered to PDF";
    const QString base = QStringLiteral(E2E_OUTPUT_DIR "/application-%1").arg(Year());
    const QString pdf = base + QStringLiteral(".pdf");
    QFile::remove(pdf);
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const QString htm =
        QFileInfo(first).absolutePath() + QLatin1Char('/') + kProjectName + QStringLiteral("-Application.htm");
    ASSERT_TRUE(Run(chromium,
                    {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                     QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--user-data-dir=") + profile.path(),
                     QStringLiteral("--print-to-pdf=") + pdf, QUrl::fromLocalFile(htm).toString()},
                    120));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QByteArray text;
    ASSERT_TRUE(Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}, 60, &text));
    const QString flat = QString::fromUtf8(text).simplified();
    EXPECT_TRUE(flat.contains(kProjectName)) << "the PDF does not name the project";
    for (const MeasureEntry& m : measures)
        EXPECT_TRUE(flat.contains(m.name)) << "the PDF does not name " << m.name.toStdString();
    // The project's total adds the measures' incentives as their lines print them.
    double incentives = 0;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT m.Incentive FROM Measure m JOIN ProjectMeasure pm ON pm.MeasureID = m.ID"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.Eof(); rs.MoveNext())
            incentives += std::round(SafeCDbl(rs.Fields(0).Value()) * 100) / 100;
        rs.Close();
    }
    // Written as the report writes money: a dollar sign, thousands grouped, two decimals.
    const QString total = QLatin1Char('$') + QLocale(QLocale::English).toString(incentives, 'f', 2);
    EXPECT_TRUE(flat.contains(total)) << "the PDF does not show the incentive total " << total.toStdString();
    // Every column of the widest tables is on the page: their last headings
    // are in the PDF's text, inside the page's width.
    QByteArray boxes;
    ASSERT_TRUE(Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, 60, &boxes));
    const QString reportHtml = ReadText(htm);
    for (const QString& heading : {QStringLiteral("kW per motor"), QStringLiteral("kW at full speed")}) {
        if (!reportHtml.contains(QStringLiteral("<th>") + heading + QStringLiteral("</th>")))
            continue;
        EXPECT_TRUE(flat.contains(heading)) << "the PDF lacks the table heading " << heading.toStdString();
        const QString lastWord = heading.section(QLatin1Char(' '), -1);
        EXPECT_EQ(WordsPastThePageEdge(QString::fromUtf8(boxes), lastWord), 0)
            << "the table of \"" << heading.toStdString() << "\" runs off the printed page";
    }
    QFile::remove(base + QStringLiteral("-1.png"));
    ASSERT_TRUE(
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base},
            60));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".png")));
}

INSTANTIATE_TEST_SUITE_P(ProgrammeYears, EndToEndTest, ::testing::Values(2001, 2002, 2003),
                         [](const ::testing::TestParamInfo<int>& year) { return std::to_string(year.param); });

} // namespace

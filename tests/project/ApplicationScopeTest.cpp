// The project hub: the project row's edits in both databases, the count
// lists with their additions and removal cascades, the guards of the Edit
// buttons and the Express Edit chain through the record pages.
#include "app/ApplicationWiring.h"
#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/ProjectTables.h"
#include "incentives/ReportFuncs.h"
#include "project/SubmittalFile.h"
#include "project/frmApplicationScope.h"
#include "shell/FormStack.h"
#include "shell/OutputFiles.h"
#include "shell/PageRegistry.h"
#include "shell/PromptForms.h"
#include "shell/frmSubmitViewer.h"
#include "shell/frmSubmittalLevel.h"
#include "sys/System.h"

#include "FileSystemFixtures.h"
#include "LayoutCheck.h"
#include "NoteDamages.h"
#include "OwnFileTargets.h"
#include "PageFixture.h"
#include "ShownControls.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <iostream>
#include <memory>

#include <sys/stat.h>

namespace {

const QStringList kRecordPages = {QStringLiteral("frmProjSponsor1"), QStringLiteral("frmCustomerData1"),
                                  QStringLiteral("frmSiteData1"), QStringLiteral("frmMeasureData1")};

class ApplicationScopeTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(2003);
        AppMode = 2;
        SubmittalLevel = 2;
        EntryMethod = 2;
        ExpressEditActive = false;
        // The record pages of other folders are stood in for by fakes.
        for (const QString& name : kRecordPages) {
            RegisterPage(name, [name] { return new FakePage(name); });
        }
    }
    void TearDown() override
    {
        PageTest::TearDown();
        for (const QString& name : kRecordPages)
            UnregisterPage(name);
        // The real pages of this folder come back for the tests that follow.
        RegisterProjectPages();
        DialogScript::Instance().Reset();
    }

    // A stored project opened into the working database, with records of each kind.
    qint16 OpenProject(const QString& name, int customers, int sites, int measures, qint16 type = 1)
    {
        const qint16 id = CreateProject(name, QStringLiteral("Bay Sponsor"), type, QStringLiteral("Kestin Energy"));
        ClearWorkingDatabase();
        LoadStoredProject(name);
        for (int i = 0; i < customers; ++i)
            CreateCustomer(id);
        for (int i = 0; i < sites; ++i)
            CreateSite(id);
        for (int i = 0; i < measures; ++i)
            CreateMeasure(id);
        DataChanged = false;
        return id;
    }

    // For the next case of a table: no page loaded, nothing stacked, no script.
    static void StartAfresh()
    {
        UnloadAllForms();
        ResetFormStack();
        ProcessEvents();
        Script().Reset();
    }

    frmApplicationScope* Hub()
    {
        auto* hub = LoadAs<frmApplicationScope>(QStringLiteral("frmApplicationScope"));
        ProcessEvents();
        return hub;
    }

    static QComboBox* List(QWidget* hub, const char* name) { return Find<QComboBox>(hub, QString::fromLatin1(name)); }
    static QString Text(QWidget* hub, const char* name) { return Find<QLabel>(hub, QString::fromLatin1(name))->text(); }

    // The same value from both databases.
    static QList<QVariant> Both(const QString& sql, const QVariantList& params = {})
    {
        return {Value(sql, params, WorkingConnection), Value(sql, params, StoreConnection)};
    }
    static QList<QVariant> CountBoth(const QString& sql, const QVariantList& params = {})
    {
        return Both(QStringLiteral("SELECT COUNT(*) FROM ") + sql, params);
    }
    static QList<QVariant> Twice(const QVariant& v) { return {v, v}; }

    static DialogScript& Script() { return DialogScript::Instance(); }
    static QStringList MsgTexts()
    {
        QStringList out;
        for (const ShownMsgBox& m : Script().MsgBoxes())
            out << m.prompt;
        return out;
    }
};

TEST_F(ApplicationScopeTest, LoadShowsTheProjectAndItsCountsWithoutMarkingAChange)
{
    OpenProject(QStringLiteral("Harbor Lights"), 2, 3, 0);
    Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (1, 99)")); // no such customer
    frmApplicationScope* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Text(hub, "lblProjectName"), QStringLiteral("Harbor Lights"));
    EXPECT_EQ(Text(hub, "lblSponsorName"), QStringLiteral("Bay Sponsor"));
    EXPECT_EQ(Text(hub, "lblUtility"), QStringLiteral("Kestin Energy"));
    EXPECT_EQ(Text(hub, "lblProjectType"), QStringLiteral("<500 kW or 250,000 therms/year"));
    EXPECT_EQ(Text(hub, "lblProjType"), QStringLiteral("Service Account/Agreement size"));
    EXPECT_EQ(Find<QPushButton>(hub, QStringLiteral("cmdEditProjType"))->text(), QStringLiteral("Edit Size"));
    EXPECT_EQ(Text(hub, "lblFormTitle"), QStringLiteral("Application Scope"));
    EXPECT_EQ(Find<QPushButton>(hub, QStringLiteral("cmdGenReport"))->text(), QStringLiteral("Preview Application"));
    EXPECT_EQ(List(hub, "cmbNumCust")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(List(hub, "cmbNumSite")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(List(hub, "cmbNumMeasure")->currentIndex(), -1);
    EXPECT_EQ(List(hub, "cmbNumMeasure")->count(), 50);
    EXPECT_EQ(List(hub, "cmbNumSite")->count(), 30);
    EXPECT_EQ(List(hub, "cmbNumCust")->count(), 5);
    EXPECT_EQ(hub->CustomerCount(), 2);
    // Screen Edit: no Express Edit; the focus starts on the first count list.
    EXPECT_FALSE(Find<QPushButton>(hub, QStringLiteral("cmdExpressEntry"))->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(hub, QStringLiteral("cmdPreviousPage"))->isEnabled());
    EXPECT_EQ(hub->focusWidget(), List(hub, "cmbNumCust"));
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());
}

TEST_F(ApplicationScopeTest, CaptionsOfTheYearsBefore2003)
{
    SetYearValues(2002);
    OpenProject(QStringLiteral("Harbor Lights"), 0, 0, 0, 2);
    frmApplicationScope* hub = Hub();
    EXPECT_EQ(Text(hub, "lblProjType"), QStringLiteral("Project Type"));
    EXPECT_EQ(Find<QPushButton>(hub, QStringLiteral("cmdEditProjType"))->text(), QStringLiteral("Edit Project Type"));
    EXPECT_EQ(Text(hub, "lblProjectType"), QStringLiteral("Large Customer"));
    EXPECT_EQ(List(hub, "cmbNumCust")->currentIndex(), -1);
}

TEST_F(ApplicationScopeTest, RenameChecksCharactersAndTrimmedDuplicatesAndWritesBothDatabases)
{
    const qint16 id = OpenProject(QStringLiteral("Harbor Lights"), 0, 0, 0);
    // Another stored project whose name was stored with its trailing blank.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (40, 'Depot ')"), {}, StoreConnection);
    frmApplicationScope* hub = Hub();

    // An invalid character: the warning, then the prompt again with the old name.
    Script().AnswerPromptText(QStringLiteral("Plant \"A\""));
    Script().AnswerMsgBox(vbOK);
    Script().CancelPrompt();
    Press(hub, QStringLiteral("cmdEditProjName"));
    ASSERT_EQ(Script().Prompts().size(), 2);
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Enter a new name for the project"));
    EXPECT_EQ(Script().Prompts()[0].maxLength, 100);
    EXPECT_EQ(Script().Prompts()[1].defaultText, QStringLiteral("Harbor Lights"));
    EXPECT_EQ(
        Script().MsgBoxes()[0].prompt,
        QStringLiteral("A project name cannot contain any of the following characters:\r\n\t\t\\ / : * ? \"\" < > |"));
    EXPECT_EQ(Script().MsgBoxes()[0].icon(), QStringLiteral("Exclamation"));
    EXPECT_FALSE(DataChanged);

    // A name that differs from a stored one only by blanks and case is taken.
    Script().Reset();
    Script().AnswerPromptText(QStringLiteral(" depot"));
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdEditProjName"));
    EXPECT_EQ(Script().LastPrompt(), QStringLiteral("A project named 'depot' already exists"));
    EXPECT_EQ(Both(QStringLiteral("SELECT Name FROM Project WHERE ID = ?"), {id}),
              Twice(QStringLiteral("Harbor Lights")));
    EXPECT_FALSE(DataChanged);

    // The current name again: nothing at all.
    Script().Reset();
    Script().AnswerPromptText(QStringLiteral("Harbor Lights"));
    Press(hub, QStringLiteral("cmdEditProjName"));
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());
    EXPECT_FALSE(DataChanged);

    // An apostrophe is kept; the name is stored trimmed in both databases, as a new project's name is.
    Script().Reset();
    Script().AnswerPromptText(QStringLiteral("O'Brien's Dairy"));
    Press(hub, QStringLiteral("cmdEditProjName"));
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Both(QStringLiteral("SELECT Name FROM Project WHERE ID = ?"), {id}),
              Twice(QStringLiteral("O'Brien's Dairy")));
    EXPECT_EQ(Text(hub, "lblProjectName"), QStringLiteral("O'Brien's Dairy"));
    EXPECT_EQ(Text(hub, "lblProjName"), QStringLiteral("O'Brien's Dairy"));

    // Renaming back to a name the store now holds with its blank is refused.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (41, 'Harbor Lights ')"), {}, StoreConnection);
    Script().Reset();
    Script().AnswerPromptText(QStringLiteral("Harbor Lights"));
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdEditProjName"));
    EXPECT_EQ(Script().LastPrompt(), QStringLiteral("A project named 'Harbor Lights' already exists"));

    // The next load shows the stored name trimmed.
    UnloadForm(hub);
    ProcessEvents();
    EXPECT_EQ(Text(Hub(), "lblProjectName"), QStringLiteral("O'Brien's Dairy"));
}

TEST_F(ApplicationScopeTest, UtilityAndSizeAreWrittenToBothDatabases)
{
    const qint16 id = OpenProject(QStringLiteral("Harbor Lights"), 0, 0, 0, 0);
    frmApplicationScope* hub = Hub();

    // The current utility chosen again writes nothing.
    Script().AnswerPromptText(QStringLiteral("Kestin Energy"));
    Press(hub, QStringLiteral("cmdEditUtility"));
    ASSERT_EQ(Script().Prompts().size(), 1);
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Select the Utility."));
    EXPECT_EQ(Script().Prompts()[0].defaultText, QStringLiteral("Kestin Energy"));
    EXPECT_EQ(Script().Prompts()[0].items,
              (QStringList{"Halvor Power and Light", "Norvale Gas and Electric", "Kestin Energy"}));
    EXPECT_FALSE(DataChanged);

    Script().AnswerPromptText(QStringLiteral("Norvale Gas and Electric"));
    Press(hub, QStringLiteral("cmdEditUtility"));
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Text(hub, "lblUtility"), QStringLiteral("Norvale Gas and Electric"));
    EXPECT_EQ(Both(QStringLiteral("SELECT UtilityID FROM Project WHERE ID = ?"), {id}), Twice(2));

    // With the size unset the large option comes preselected.
    DataChanged = false;
    Script().Reset();
    Script().AnswerPromptOption(1);
    Press(hub, QStringLiteral("cmdEditProjType"));
    ASSERT_EQ(Script().Prompts().size(), 1);
    EXPECT_FALSE(Script().Prompts()[0].state);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(ProjectType, 1);
    EXPECT_EQ(Text(hub, "lblProjectType"), QStringLiteral("<500 kW or 250,000 therms/year"));
    EXPECT_EQ(Both(QStringLiteral("SELECT Type FROM Project WHERE ID = ?"), {id}), Twice(1));

    // The same size again, or a cancel, changes nothing.
    DataChanged = false;
    Script().Reset();
    Script().AnswerPromptOption(1);
    Script().CancelPrompt();
    Press(hub, QStringLiteral("cmdEditProjType"));
    Press(hub, QStringLiteral("cmdEditProjType"));
    EXPECT_TRUE(Script().Prompts()[0].state);
    EXPECT_FALSE(DataChanged);
}

// The real utility prompt: Enter keeps the project's utility, which comes
// preselected; a project without a utility gets the first one.
TEST_F(ApplicationScopeTest, EnterOnTheUtilityPromptKeepsTheProjectsUtility)
{
    struct Case {
        const char* what;
        qint16 utility;
        const char* preselected;
        bool changed;
    };
    const Case cases[] = {
        {"Norvale", 2, "Norvale Gas and Electric", false},
        {"no utility", 0, "Halvor Power and Light", true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        const qint16 id = OpenProject(QStringLiteral("Harbor Lights %1").arg(++number), 0, 0, 0);
        for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
            Exec(QStringLiteral("UPDATE Project SET UtilityID = ? WHERE ID = ?"), {c.utility, id}, conn);
        frmApplicationScope* hub = Hub();
        ShowForm(hub);
        DataChanged = false;
        RealPromptDialogs real;
        QString shown;
        QTimer::singleShot(0, [&shown] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* prompt = qobject_cast<frmComboInputPrompt*>(w);
                if (!prompt || !prompt->isVisible())
                    continue;
                shown = prompt->cmbUserInput->currentText();
                QTest::keyClick(prompt->cmbUserInput, Qt::Key_Return);
                return;
            }
            ADD_FAILURE() << "no utility prompt";
        });
        Press(hub, QStringLiteral("cmdEditUtility"));
        EXPECT_EQ(shown, QString::fromLatin1(c.preselected));
        EXPECT_EQ(Text(hub, "lblUtility"), QString::fromLatin1(c.preselected));
        EXPECT_EQ(DataChanged, c.changed);
        EXPECT_EQ(Both(QStringLiteral("SELECT UtilityID FROM Project WHERE ID = ?"), {id}),
                  Twice(c.changed ? 1 : c.utility));
    }
}

TEST_F(ApplicationScopeTest, RaisingTheCustomerCountCreatesLinkedCustomersOneCategoryPerSave)
{
    const qint16 id = OpenProject(QStringLiteral("Harbor Lights"), 2, 0, 0);
    const int highest = Value(QStringLiteral("SELECT MAX(ID) FROM Customer"), {}, StoreConnection).toInt();
    frmApplicationScope* hub = Hub();
    List(hub, "cmbNumCust")->setCurrentIndex(3);
    List(hub, "cmbNumMeasure")->setCurrentIndex(0);
    EXPECT_TRUE(DataChanged);
    Press(hub, QStringLiteral("cmdSave"));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(hub->CustomerCount(), 4);
    for (int n : {highest + 1, highest + 2}) {
        EXPECT_EQ(CountBoth(QStringLiteral("Customer WHERE ID = ?"), {n}), Twice(1)) << n;
        EXPECT_EQ(CountBoth(QStringLiteral("ProjectCustomer WHERE ProjectID = ? AND CustomerID = ?"), {id, n}),
                  Twice(1))
            << n;
    }
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectCustomer")), Twice(4));
    // The measure list waits for the next Save.
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure")), Twice(0));
    Press(hub, QStringLiteral("cmdSave"));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure")), Twice(1));
    EXPECT_EQ(hub->MeasureCount(), 1);
    // Cancel drops a pending change.
    List(hub, "cmbNumSite")->setCurrentIndex(1);
    Press(hub, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectSite")), Twice(0));
}

// Lowering a count by several asks once which records go: one check list of
// all of them, at most as many as the count drops, and one warning for all.
// The list then shows the number of records that holds.
TEST_F(ApplicationScopeTest, LoweringTheSitesAsksOnceForTheListAndShowsTheCountThatHolds)
{
    struct Case {
        const char* what;
        QStringList chosen; // none: the check list is cancelled
        int warningAnswer;  // 0: no warning
        int sites;
        const char* shown;
    };
    const Case cases[] = {
        {"both chosen", {"1 - North Yard", "3 - Unnamed"}, vbYes, 1, "1"},
        {"one of the two chosen", {"2 - Unnamed"}, vbYes, 2, "2"},
        {"No to the warning", {"1 - North Yard", "2 - Unnamed"}, vbNo, 3, "3"},
        {"cancelled", {}, 0, 3, "3"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        const qint16 id = OpenProject(QStringLiteral("Harbor Lights %1").arg(++number), 1, 3, 0);
        const int northYard = Value(QStringLiteral("SELECT MIN(ID) FROM Site")).toInt();
        for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
            Exec(QStringLiteral("UPDATE Site SET Name = 'North Yard' WHERE ID = ?"), {northYard}, conn);
        frmApplicationScope* hub = Hub();
        List(hub, "cmbNumSite")->setCurrentIndex(0);
        if (c.chosen.isEmpty())
            Script().CancelPrompt();
        else
            Script().AnswerPromptChoices(c.chosen);
        if (c.warningAnswer != 0)
            Script().AnswerMsgBox(c.warningAnswer);
        Press(hub, QStringLiteral("cmdSave"));
        ASSERT_EQ(Script().Prompts().size(), 1);
        const PromptRequest& asked = Script().Prompts()[0];
        EXPECT_EQ(asked.kind, QStringLiteral("PromptCheckList"));
        EXPECT_EQ(asked.prompt, QStringLiteral("Select the 2 sites you would like to remove:"));
        EXPECT_EQ(asked.items, (QStringList{"1 - North Yard", "2 - Unnamed", "3 - Unnamed"}));
        EXPECT_EQ(asked.maxLength, 2);
        if (c.warningAnswer != 0) {
            ASSERT_EQ(Script().MsgBoxes().size(), 1);
            EXPECT_EQ(Script().MsgBoxes()[0].prompt,
                      c.chosen.size() == 1
                          ? QStringLiteral("Removing this site will remove associated measures.  This operation "
                                           "cannot be undone.\r\nDo you want to continue?")
                          : QStringLiteral("Removing these sites will remove associated measures.  This operation "
                                           "cannot be undone.\r\nDo you want to continue?"));
            EXPECT_EQ(Script().MsgBoxes()[0].buttons(), QStringLiteral("Yes/No"));
        } else {
            EXPECT_TRUE(Script().MsgBoxes().isEmpty());
        }
        EXPECT_EQ(CountBoth(QStringLiteral("ProjectSite WHERE ProjectID = ?"), {id}), Twice(c.sites));
        EXPECT_EQ(CountBoth(QStringLiteral("Site WHERE ID = ? AND Name = 'North Yard'"), {northYard}),
                  Twice(c.chosen.contains(QStringLiteral("1 - North Yard")) && c.warningAnswer == vbYes ? 0 : 1));
        EXPECT_EQ(List(hub, "cmbNumSite")->currentText(), QLatin1String(c.shown));
        EXPECT_EQ(hub->SiteCount(), c.sites);
    }
}

// The prompt dialog that waits, or none.
PromptForm* WaitingPrompt()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<PromptForm*>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// Fifty measures lowered to six through the real check list: one question
// for the 44 to remove. Escape leaves all fifty, and the list shows 50; the
// keys then check 44 entries (a 45th is refused) and Enter removes them.
TEST_F(ApplicationScopeTest, FiftyMeasuresLoweredToSixAreChosenInOneCheckList)
{
    OpenProject(QStringLiteral("Harbor Lights"), 0, 0, 50);
    const QList<QVariant> lastSix = {
        Value(QStringLiteral("SELECT GROUP_CONCAT(MeasureID) FROM (SELECT MeasureID FROM ProjectMeasure ORDER BY "
                             "MeasureID DESC LIMIT 6)"))};
    frmApplicationScope* hub = Hub();
    ShowForm(hub);
    RealPromptDialogs real;
    struct Case {
        const char* what;
        bool remove;
        int measures;
    };
    for (const Case& c : {Case{"Escape", false, 50}, Case{"44 checked, Enter", true, 6}}) {
        SCOPED_TRACE(c.what);
        List(hub, "cmbNumMeasure")->setCurrentIndex(5);
        int asked = 0;
        const bool remove = c.remove;
        std::function<void()> answer = [&, remove] {
            PromptForm* form = WaitingPrompt();
            if (!form) {
                QTimer::singleShot(0, answer);
                return;
            }
            ++asked;
            EXPECT_EQ(form->objectName(), QStringLiteral("frmCheckListPrompt"));
            EXPECT_EQ(form->lblPrompt->text(), QStringLiteral("Select the 44 measures you would like to remove:"));
            auto* list = form->findChild<QListWidget*>(QStringLiteral("lstUserInput"));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->count(), 50);
            EXPECT_EQ(form->focusWidget(), list);
            if (!remove) {
                QTest::keyClick(list, Qt::Key_Escape);
                return;
            }
            for (int i = 0; i < 45; ++i) {
                QTest::keyClick(list, Qt::Key_Space);
                QTest::keyClick(list, Qt::Key_Down);
            }
            EXPECT_EQ(list->item(43)->checkState(), Qt::Checked);
            EXPECT_EQ(list->item(44)->checkState(), Qt::Unchecked);
            QTest::keyClick(list, Qt::Key_Return);
        };
        QTimer::singleShot(0, answer);
        Press(hub, QStringLiteral("cmdSave"));
        ProcessEvents();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(WaitingPrompt(), nullptr);
        EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure")), Twice(c.measures));
        EXPECT_EQ(List(hub, "cmbNumMeasure")->currentText(), QString::number(c.measures));
        EXPECT_EQ(hub->MeasureCount(), c.measures);
    }
    EXPECT_EQ(QList<QVariant>{Value(QStringLiteral("SELECT GROUP_CONCAT(MeasureID) FROM (SELECT MeasureID FROM "
                                                   "ProjectMeasure ORDER BY MeasureID DESC)"))},
              lastSix);
}

// Fifty measures lowered to 47, three of them ticked: the three leave both
// databases with every row of theirs in every table of a project (type
// rows, lines, the detail records that only they name); the others keep theirs.
TEST_F(ApplicationScopeTest, RemovedMeasuresLeaveNoRowsBehindInEitherDatabase)
{
    OpenProject(QStringLiteral("Harbor Lights"), 1, 1, 50);
    QList<qint16> measures;
    for (int i = 0; i < 4; ++i)
        measures << static_cast<qint16>(
            Value(QStringLiteral("SELECT MeasureID FROM ProjectMeasure ORDER BY MeasureID LIMIT 1 OFFSET ?"), {i})
                .toInt());
    EnsureHVACMeasure(measures[0]);
    EnsureMotorMeasure(measures[1]);
    EnsureLightingMeasure(measures[2]);
    EnsureHVACMeasure(measures[3]); // stays
    for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
        for (int line = 1; line <= 2; ++line) {
            Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem) VALUES (?, ?)"), {measures[2], line}, conn);
            Exec(QStringLiteral("INSERT INTO InstallMeasure (ID) VALUES (?)"), {measures[line - 1]}, conn);
        }
    const auto idsOf = [](const QString& sql) {
        QStringList ids;
        for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
            ids << Value(QStringLiteral("SELECT GROUP_CONCAT(ID) FROM (%1 ORDER BY 1)").arg(sql), {}, conn).toString();
        return ids;
    };
    const QString removed = QStringLiteral("(%1, %2, %3)").arg(measures[0]).arg(measures[1]).arg(measures[2]);
    const QString kept = QString::number(measures[3]);
    // The detail records of the three, and of the one that stays.
    const auto details = [&](const QString& measureList) {
        return QStringList{
            QStringLiteral("SELECT ID FROM HVACDetail WHERE ID IN (SELECT HVACDetail FROM HVACMeasure WHERE ID IN %1)"),
            QStringLiteral("SELECT ID FROM BuildingDetail WHERE ID IN (SELECT BuildingDetail FROM HVACMeasure WHERE ID "
                           "IN %1)"),
            QStringLiteral("SELECT ID FROM StartStopTimes WHERE ID IN (SELECT StartStopTimes FROM BuildingDetail WHERE "
                           "ID IN (SELECT BuildingDetail FROM HVACMeasure WHERE ID IN %1))"),
            QStringLiteral("SELECT ID FROM MotorDetails WHERE ID IN (SELECT DetailIDE FROM MotorMeasure WHERE ID IN %1 "
                           "UNION SELECT DetailIDP FROM MotorMeasure WHERE ID IN %1)"),
            QStringLiteral("SELECT ID FROM MotorFieldMeasurement WHERE ID IN (SELECT MeasurementID FROM MotorMeasure "
                           "WHERE ID IN %1)")}
            .replaceInStrings(QStringLiteral("%1"), measureList);
    };
    QStringList removedDetails;
    for (const QString& sql : details(removed)) {
        removedDetails
            << Value(QStringLiteral("SELECT GROUP_CONCAT(ID) FROM (%1)").arg(sql), {}, StoreConnection).toString();
        EXPECT_FALSE(removedDetails.last().isEmpty()) << sql.toStdString();
    }
    QList<QStringList> keptDetails;
    for (const QString& sql : details(QLatin1Char('(') + kept + QLatin1Char(')')))
        keptDetails << idsOf(sql);

    frmApplicationScope* hub = Hub();
    List(hub, "cmbNumMeasure")->setCurrentIndex(46);
    Script().AnswerPromptChoices(
        {QStringLiteral("1 - Unnamed"), QStringLiteral("2 - Unnamed"), QStringLiteral("3 - Unnamed")});
    Press(hub, QStringLiteral("cmdSave"));
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Select the 3 measures you would like to remove:"));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure")), Twice(47));
    EXPECT_EQ(hub->MeasureCount(), 47);
    for (const ProjectTable& table : ProjectTables()) {
        const bool links = table.rows == RowsAre::Links && table.references.front().names == RecordKind::Measure;
        if (table.owner != RecordKind::Measure && !links)
            continue;
        const QString column = QLatin1String(links ? table.references.front().column : table.key);
        EXPECT_EQ(CountBoth(QStringLiteral("%1 WHERE %2 IN %3").arg(QLatin1String(table.name), column, removed)),
                  Twice(0))
            << table.name;
    }
    int at = 0;
    for (const QString& sql : details(removed)) {
        const QString table = sql.section(QLatin1Char(' '), 3, 3);
        EXPECT_EQ(CountBoth(QStringLiteral("%1 WHERE ID IN (%2)").arg(table, removedDetails[at++])), Twice(0))
            << table.toStdString();
    }
    EXPECT_EQ(CountBoth(QStringLiteral("HVACMeasure WHERE ID = ") + kept), Twice(1));
    EXPECT_EQ(CountBoth(QStringLiteral("MVDetail WHERE ID = ") + kept), Twice(1));
    at = 0;
    for (const QString& sql : details(QLatin1Char('(') + kept + QLatin1Char(')')))
        EXPECT_EQ(idsOf(sql), keptDetails[at++]) << sql.toStdString();
}

TEST_F(ApplicationScopeTest, RemovingACustomerRemovesItsSitesAndTheirMeasuresInBothDatabases)
{
    const qint16 id = OpenProject(QStringLiteral("Harbor Lights"), 2, 2, 2);
    const QList<int> customers = {Value(QStringLiteral("SELECT MIN(CustomerID) FROM ProjectCustomer")).toInt(),
                                  Value(QStringLiteral("SELECT MAX(CustomerID) FROM ProjectCustomer")).toInt()};
    const int site = Value(QStringLiteral("SELECT MIN(SiteID) FROM ProjectSite")).toInt();
    const int otherSite = Value(QStringLiteral("SELECT MAX(SiteID) FROM ProjectSite")).toInt();
    const int measure = Value(QStringLiteral("SELECT MIN(MeasureID) FROM ProjectMeasure")).toInt();
    for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection}) {
        Exec(QStringLiteral("UPDATE Customer SET Name = 'Bayside Foods' WHERE ID = ?"), {customers[0]}, conn);
        Exec(QStringLiteral("UPDATE Site SET CustomerID = ? WHERE ID = ?"), {customers[0], site}, conn);
        Exec(QStringLiteral("UPDATE Site SET CustomerID = ? WHERE ID = ?"), {customers[1], otherSite}, conn);
        Exec(QStringLiteral("UPDATE Measure SET SiteID = ?, MeterID = 2 WHERE ID = ?"), {site, measure}, conn);
        Exec(QStringLiteral("INSERT INTO Meter (SiteID, ID) VALUES (?, 1), (?, 2)"), {site, site}, conn);
        Exec(QStringLiteral("INSERT INTO SiteEnergyUse (SiteID, ID) VALUES (?, 1)"), {site}, conn);
        Exec(QStringLiteral("INSERT INTO Meter (SiteID, ID) VALUES (?, 1)"), {otherSite}, conn);
    }
    frmApplicationScope* hub = Hub();
    List(hub, "cmbNumCust")->setCurrentIndex(0);
    Script().AnswerPromptText(QStringLiteral("1 - Bayside Foods"));
    Script().AnswerMsgBox(vbYes);
    Press(hub, QStringLiteral("cmdSave"));
    EXPECT_EQ(Script().Prompts()[0].items, (QStringList{"1 - Bayside Foods", "2 - Unnamed"}));
    EXPECT_EQ(Script().MsgBoxes()[0].prompt,
              QStringLiteral("Removing this customer will remove associated sites and measures.  This operation "
                             "cannot be undone.\r\nDo you want to continue?"));
    EXPECT_EQ(CountBoth(QStringLiteral("Customer WHERE ID = ?"), {customers[0]}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectCustomer WHERE CustomerID = ?"), {customers[0]}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("Site WHERE ID = ?"), {site}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectSite WHERE SiteID = ?"), {site}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("Meter WHERE SiteID = ?"), {site}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("SiteEnergyUse WHERE SiteID = ?"), {site}), Twice(0));
    // The site's measure goes with it.
    EXPECT_EQ(CountBoth(QStringLiteral("Measure WHERE ID = ?"), {measure}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("MVDetail WHERE ID = ?"), {measure}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure WHERE MeasureID = ?"), {measure}), Twice(0));
    // The other customer keeps its site and meter.
    EXPECT_EQ(CountBoth(QStringLiteral("Meter WHERE SiteID = ?"), {otherSite}), Twice(1));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectCustomer WHERE ProjectID = ?"), {id}), Twice(1));
    EXPECT_EQ(hub->CustomerCount(), 1);
}

TEST_F(ApplicationScopeTest, UnnamedMeasuresAreListedByPositionAndRemovedWithoutAQuestion)
{
    OpenProject(QStringLiteral("Harbor Lights"), 0, 0, 2);
    const int higher = Value(QStringLiteral("SELECT MAX(MeasureID) FROM ProjectMeasure")).toInt();
    frmApplicationScope* hub = Hub();
    List(hub, "cmbNumMeasure")->setCurrentIndex(0);
    Script().AnswerPromptText(QStringLiteral("2 - Unnamed"));
    Press(hub, QStringLiteral("cmdSave"));
    EXPECT_EQ(Script().Prompts()[0].items, (QStringList{"1 - Unnamed", "2 - Unnamed"}));
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure WHERE MeasureID = ?"), {higher}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("Measure WHERE ID = ?"), {higher}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure")), Twice(1));

    // A cancelled chooser leaves the records and puts the list back.
    List(hub, "cmbNumMeasure")->setCurrentIndex(-1);
    Script().CancelPrompt();
    Press(hub, QStringLiteral("cmdSave"));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure")), Twice(1));
    EXPECT_EQ(List(hub, "cmbNumMeasure")->currentText(), QStringLiteral("1"));
}

TEST_F(ApplicationScopeTest, EditButtonsRefuseUntilTypeAndCountsAreInStep)
{
    OpenProject(QStringLiteral("Harbor Lights"), 1, 1, 1, 0);
    frmApplicationScope* hub = Hub();
    struct Case {
        const char* what;
        const char* button;
        const char* warning;
    };
    const Case unsetType[] = {
        {"customers", "cmdEditCustomer", "You must set the project type before you can edit customer information."},
        {"sites", "cmdEditSite", "You must set the project type before you can edit customer site information."},
        {"measures", "cmdEditMeasure", "You must set the project type before you can edit measure information."},
    };
    for (const Case& c : unsetType) {
        SCOPED_TRACE(c.what);
        Script().Reset();
        Script().AnswerMsgBox(vbOK);
        Press(hub, QString::fromLatin1(c.button));
        EXPECT_EQ(MsgTexts(), QStringList{QString::fromLatin1(c.warning)});
        EXPECT_EQ(Script().MsgBoxes()[0].icon(), QStringLiteral("Exclamation"));
    }

    ProjectType = 2;
    const Case outOfStep[] = {
        {"no measure count", "cmdEditMeasure",
         "You must set the number of measures before you can edit measure information."},
        {"site list above the stored sites", "cmdEditMeasure", "Please finish updating customer site(s) first."},
        {"customer list above the stored customers", "cmdEditSite", "Please finish updating customer(s) first."},
        {"no customers at all", "cmdEditSite", "Please create customer(s) first."},
    };
    for (const Case& c : outOfStep) {
        SCOPED_TRACE(c.what);
        const QString what = QString::fromLatin1(c.what);
        List(hub, "cmbNumMeasure")->setCurrentIndex(what == QLatin1String("no measure count") ? -1 : 0);
        List(hub, "cmbNumSite")->setCurrentIndex(what.startsWith(QLatin1String("site list")) ? 1 : 0);
        List(hub, "cmbNumCust")->setCurrentIndex(what.startsWith(QLatin1String("customer list")) ? 1 : 0);
        if (what == QLatin1String("no customers at all")) {
            Exec(QStringLiteral("DELETE FROM ProjectCustomer"));
            List(hub, "cmbNumCust")->setCurrentIndex(-1);
        }
        Script().Reset();
        Script().AnswerMsgBox(vbOK);
        Press(hub, QString::fromLatin1(c.button));
        EXPECT_EQ(MsgTexts(), QStringList{QString::fromLatin1(c.warning)});
        EXPECT_TRUE(hub->isVisible());
        EXPECT_EQ(NavigationStackTop(), -1);
    }
}

TEST_F(ApplicationScopeTest, EditButtonsOpenTheRecordPagesInTheHubsPlace)
{
    OpenProject(QStringLiteral("Harbor Lights"), 1, 1, 0);
    frmApplicationScope* hub = Hub();
    ShowForm(hub);
    // The measure list raised: Edit Measures applies it, then opens the first measure.
    List(hub, "cmbNumMeasure")->setCurrentIndex(1);
    struct Case {
        const char* button;
        const char* page;
        qint16 position;
    };
    const Case cases[] = {{"cmdEditSponsor", "frmProjSponsor1", 0},
                          {"cmdEditCustomer", "frmCustomerData1", 1},
                          {"cmdEditSite", "frmSiteData1", 1},
                          {"cmdEditMeasure", "frmMeasureData1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Press(hub, QString::fromLatin1(c.button));
        auto* page = qobject_cast<FakePage*>(FindLoadedForm(QString::fromLatin1(c.page)));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->displays, (QList<QList<qint16>>{{c.position, 0, 0, 0}}));
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(hub->isVisible());
        EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmApplicationScope"));
        // The page goes back and reports its return; no chain runs, so no question.
        GoBack(page);
        hub->ReturnFromForm(QString::fromLatin1(c.page));
        ProcessEvents();
        EXPECT_TRUE(hub->isVisible());
    }
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure")), Twice(2));
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());

    // A page that is not part of this build is refused with a message.
    UnregisterPage(QStringLiteral("frmProjSponsor1"));
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdEditSponsor"));
    EXPECT_EQ(Script().LastPrompt(),
              QStringLiteral("The sponsor page is not available in this version of the program."));
    EXPECT_TRUE(hub->isVisible());
}

TEST_F(ApplicationScopeTest, ExpressEditFourNoAnswersOpenNothingAndEndTheChain)
{
    OpenProject(QStringLiteral("Harbor Lights"), 1, 1, 1);
    EntryMethod = 1;
    // Guided entry: the hub's three prompts, then its guided walk (cancelled at its first list).
    for (int i = 0; i < 4; ++i)
        Script().CancelPrompt();
    frmApplicationScope* hub = Hub();
    ASSERT_EQ(Script().Prompts().size(), 4);
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Enter a new name for the project"));
    EXPECT_EQ(Script().Prompts()[1].prompt, QStringLiteral("Select the Utility."));
    EXPECT_EQ(Script().Prompts()[2].kind, QStringLiteral("PromptOption"));
    EXPECT_EQ(Script().Prompts()[3].prompt,
              QStringLiteral("Select the total number of host customers the project includes."));
    EXPECT_EQ(Script().PendingAnswers(), 0);
    Script().Reset();
    ASSERT_TRUE(Find<QPushButton>(hub, QStringLiteral("cmdExpressEntry"))->isEnabled());
    Exec(QStringLiteral("UPDATE Sponsor SET Name = '  Renamed Sponsor '"));
    for (int i = 0; i < 4; ++i)
        Script().AnswerMsgBox(vbNo);
    Press(hub, QStringLiteral("cmdExpressEntry"));
    EXPECT_EQ(
        MsgTexts(),
        (QStringList{"Would you like to edit the sponsor information?", "Would you like to edit customer information?",
                     "Would you like to edit site information?", "Would you like to edit measure information?"}));
    EXPECT_EQ(Script().MsgBoxes()[0].icon(), QStringLiteral("Question"));
    EXPECT_FALSE(ExpressEditActive);
    EXPECT_EQ(Text(hub, "lblSponsorName"), QStringLiteral("Renamed Sponsor"));
    for (const QString& name : kRecordPages)
        EXPECT_EQ(FindLoadedForm(name), nullptr) << name.toStdString();
}

TEST_F(ApplicationScopeTest, ExpressEditGoesOnWhenAPageReturnsAndWaitsWhenAGuardRefuses)
{
    OpenProject(QStringLiteral("Harbor Lights"), 1, 1, 1, 0);
    frmApplicationScope* hub = Hub();
    ShowForm(hub);
    // Screen Edit after a submittal: the button enabled by hand.
    Find<QPushButton>(hub, QStringLiteral("cmdExpressEntry"))->setEnabled(true);
    Script().AnswerMsgBox(vbYes);
    Press(hub, QStringLiteral("cmdExpressEntry"));
    auto* sponsor = qobject_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmProjSponsor1")));
    ASSERT_NE(sponsor, nullptr);
    EXPECT_TRUE(ExpressEditActive);

    // The sponsor page returns: the customer step would be refused by the
    // type guard, so it is not asked; the warning says why.
    GoBack(sponsor);
    Script().AnswerMsgBox(vbOK);
    hub->ReturnFromForm(QStringLiteral("frmProjSponsor1"));
    EXPECT_EQ(MsgTexts().mid(1),
              (QStringList{"You must set the project type before you can edit customer information."}));
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCustomerData1")), nullptr);
    EXPECT_TRUE(ExpressEditActive);

    // The user sets the type and opens the customers by hand; their return asks the next question.
    ProjectType = 1;
    Press(hub, QStringLiteral("cmdEditCustomer"));
    Page* customers = FindLoadedForm(QStringLiteral("frmCustomerData1"));
    ASSERT_NE(customers, nullptr);
    GoBack(customers);
    Script().Reset();
    Script().AnswerMsgBox(vbNo);
    Script().AnswerMsgBox(vbYes);
    hub->ReturnFromForm(QStringLiteral("frmCustomerData1"));
    EXPECT_EQ(MsgTexts(),
              (QStringList{"Would you like to edit site information?", "Would you like to edit measure information?"}));
    Page* measures = FindLoadedForm(QStringLiteral("frmMeasureData1"));
    ASSERT_NE(measures, nullptr);
    // The measure page's return ends the chain; a later return asks nothing.
    GoBack(measures);
    Script().Reset();
    hub->ReturnFromForm(QStringLiteral("frmMeasureData1"));
    EXPECT_FALSE(ExpressEditActive);
    hub->ReturnFromForm(QStringLiteral("frmProjSponsor1"));
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());
}

// Each step of the chain is asked only when its page can open; a step that
// its guard would refuse shows the refusal alone, and the chain waits there.
TEST_F(ApplicationScopeTest, ExpressEditAsksOnlyWhatCanBeDone)
{
    struct Case {
        const char* what;
        const char* returning;
        qint16 type;
        int siteList; // index of the site list, -1 none
        QStringList messages;
        bool chainGoesOn;
    };
    const Case cases[] = {
        {"type unset",
         "frmProjSponsor1",
         0,
         0,
         {"You must set the project type before you can edit customer information."},
         true},
        {"no site count",
         "frmCustomerData1",
         1,
         -1,
         {"You must set the number of customer sites before you can edit customer site information."},
         true},
        {"site list above the stored sites",
         "frmSiteData1",
         1,
         1,
         {"Please finish updating customer site(s) first."},
         true},
        {"in step", "frmSiteData1", 1, 0, {"Would you like to edit measure information?"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        OpenProject(QStringLiteral("Harbor Lights %1").arg(QLatin1String(c.what)), 1, 1, 1, c.type);
        frmApplicationScope* hub = Hub();
        ShowForm(hub);
        List(hub, "cmbNumSite")->setCurrentIndex(c.siteList);
        ExpressEditActive = true;
        for (int i = 0; i < c.messages.size(); ++i)
            Script().AnswerMsgBox(c.chainGoesOn ? vbOK : vbNo);
        hub->ReturnFromForm(QString::fromLatin1(c.returning));
        EXPECT_EQ(MsgTexts(), c.messages);
        EXPECT_EQ(ExpressEditActive, c.chainGoesOn);
        for (const QString& name : kRecordPages)
            EXPECT_EQ(FindLoadedForm(name), nullptr) << name.toStdString();
    }
}

// The hub's counts after a removal that takes other records with it.
TEST_F(ApplicationScopeTest, AfterARemovalCascadeTheCountsShowWhatTheDatabasesHold)
{
    OpenProject(QStringLiteral("Harbor Lights"), 2, 3, 3, 1);
    const QList<int> customers = {Value(QStringLiteral("SELECT MIN(CustomerID) FROM ProjectCustomer")).toInt(),
                                  Value(QStringLiteral("SELECT MAX(CustomerID) FROM ProjectCustomer")).toInt()};
    QList<int> sites;
    for (const char* sql : {"SELECT MIN(SiteID) FROM ProjectSite", "SELECT MAX(SiteID) FROM ProjectSite"})
        sites << Value(QString::fromLatin1(sql)).toInt();
    const int middleSite =
        Value(QStringLiteral("SELECT SiteID FROM ProjectSite WHERE SiteID NOT IN (?, ?)"), {sites[0], sites[1]})
            .toInt();
    const int firstMeasure = Value(QStringLiteral("SELECT MIN(MeasureID) FROM ProjectMeasure")).toInt();
    for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection}) {
        Exec(QStringLiteral("UPDATE Customer SET Name = 'Bayside Foods' WHERE ID = ?"), {customers[0]}, conn);
        // Bayside Foods has the first site, with the first measure; the other customer the other two sites.
        Exec(QStringLiteral("UPDATE Site SET CustomerID = ? WHERE ID = ?"), {customers[0], sites[0]}, conn);
        Exec(QStringLiteral("UPDATE Site SET CustomerID = ?, Name = 'North Yard' WHERE ID = ?"),
             {customers[1], middleSite}, conn);
        Exec(QStringLiteral("UPDATE Site SET CustomerID = ?, Name = 'South Yard' WHERE ID = ?"),
             {customers[1], sites[1]}, conn);
        Exec(QStringLiteral("UPDATE Measure SET SiteID = ? WHERE ID = ?"), {sites[0], firstMeasure}, conn);
    }
    frmApplicationScope* hub = Hub();
    ShowForm(hub);
    List(hub, "cmbNumCust")->setCurrentIndex(0);
    Script().AnswerPromptText(QStringLiteral("1 - Bayside Foods"));
    Script().AnswerMsgBox(vbYes);
    Press(hub, QStringLiteral("cmdSave"));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectSite")), Twice(2));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure")), Twice(2));
    EXPECT_EQ(hub->CustomerCount(), 1);
    EXPECT_EQ(hub->SiteCount(), 2);
    EXPECT_EQ(hub->MeasureCount(), 2);
    EXPECT_EQ(List(hub, "cmbNumSite")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(List(hub, "cmbNumMeasure")->currentText(), QStringLiteral("2"));

    // Edit Measures finds the sites in step and opens the measures.
    Script().Reset();
    Press(hub, QStringLiteral("cmdEditMeasure"));
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());
    Page* measures = FindLoadedForm(QStringLiteral("frmMeasureData1"));
    ASSERT_NE(measures, nullptr);
    GoBack(measures);
    ProcessEvents();

    // Lowering the site list by one asks once, among the sites that exist.
    List(hub, "cmbNumSite")->setCurrentIndex(0);
    Script().AnswerPromptText(QStringLiteral("2 - South Yard"));
    Script().AnswerMsgBox(vbYes);
    Press(hub, QStringLiteral("cmdSave"));
    ASSERT_EQ(Script().Prompts().size(), 1);
    EXPECT_EQ(Script().Prompts()[0].items, (QStringList{"1 - North Yard", "2 - South Yard"}));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectSite")), Twice(1));
    EXPECT_EQ(hub->SiteCount(), 1);
    EXPECT_EQ(List(hub, "cmbNumSite")->currentText(), QStringLiteral("1"));
}

TEST_F(ApplicationScopeTest, PendingCountsAreAppliedByOkAndDroppedByCancelOrANoToTheSaveQuestion)
{
    struct Case {
        const char* button;
        int saveAnswer; // 0: no question
        int storedCustomers;
    };
    const Case cases[] = {
        {"cmdOK", vbNo, 3},        // applied before the question
        {"cmdMainPage", vbNo, 1},  // dropped
        {"cmdMainPage", vbYes, 3}, // the save of what the page shows applies it
        {"cmdCancel", 0, 1},       // dropped
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.saveAnswer));
        const QString name = QStringLiteral("Plant %1").arg(++number);
        SetYearValues(2003);
        const qint16 id = OpenProject(name, 1, 0, 0);
        m_start->hide();
        Page* level = Load(QStringLiteral("frmSubmittalLevel"));
        PushForm(level);
        level->hide();
        frmApplicationScope* hub = Hub();
        ShowForm(hub);
        List(hub, "cmbNumCust")->setCurrentIndex(2);
        Script().Reset();
        if (c.saveAnswer != 0)
            Script().AnswerMsgBox(c.saveAnswer);
        Press(hub, QString::fromLatin1(c.button));
        ProcessEvents();
        EXPECT_EQ(Script().PendingAnswers(), 0);
        EXPECT_EQ(
            Value(QStringLiteral("SELECT COUNT(*) FROM ProjectCustomer WHERE ProjectID = ?"), {id}, StoreConnection)
                .toInt(),
            c.storedCustomers);
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmApplicationScope")), nullptr);
        if (QLatin1String(c.button) == QLatin1String("cmdCancel")) {
            EXPECT_TRUE(FindLoadedForm(QStringLiteral("frmSubmittalLevel"))->isVisible());
        } else {
            EXPECT_TRUE(m_start->isVisible());
        }
        if (Page* left = FindLoadedForm(QStringLiteral("frmSubmittalLevel")))
            UnloadForm(left);
        ResetFormStack();
        ProcessEvents();
    }
}

TEST_F(ApplicationScopeTest, EditSponsorAppliesNothingAndEditSitesOffersToRemoveAPendingCustomerFirst)
{
    OpenProject(QStringLiteral("Harbor Lights"), 2, 1, 0);
    frmApplicationScope* hub = Hub();
    ShowForm(hub);
    List(hub, "cmbNumCust")->setCurrentIndex(0);
    Press(hub, QStringLiteral("cmdEditSponsor"));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectCustomer")), Twice(2));
    GoBack(FindLoadedForm(QStringLiteral("frmProjSponsor1")));
    ProcessEvents();

    // The customer list lowered: the site page does not open, even after a removal.
    Script().AnswerPromptText(QStringLiteral("2 - Unnamed"));
    Script().AnswerMsgBox(vbYes);
    Press(hub, QStringLiteral("cmdEditSite"));
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Select the customer you would like to remove:"));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectCustomer")), Twice(1));
    EXPECT_EQ(hub->CustomerCount(), 1);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSiteData1")), nullptr);
    // Now in step: the next press opens it.
    Press(hub, QStringLiteral("cmdEditSite"));
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmSiteData1")), nullptr);
}

TEST_F(ApplicationScopeTest, TheSubmittalLevelPageOpensTheHubAndGuidedEntryStartsTheChain)
{
    OpenProject(QStringLiteral("Harbor Lights"), 1, 1, 1);
    Page* level = Load(QStringLiteral("frmSubmittalLevel"));
    ShowForm(level);
    qobject_cast<frmSubmittalLevel*>(level)->optMethod(0)->setChecked(true); // Complete Application
    for (int i = 0; i < 4; ++i)
        Script().CancelPrompt();
    for (int i = 0; i < 4; ++i)
        Script().AnswerMsgBox(vbNo);
    Press(level, QStringLiteral("cmdOK"));
    ProcessEvents();
    auto* hub = qobject_cast<frmApplicationScope*>(FindLoadedForm(QStringLiteral("frmApplicationScope")));
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(EntryMethod, 1);
    EXPECT_EQ(Script().PendingAnswers(), 0);
    EXPECT_EQ(Script().MsgBoxes().first().prompt, QStringLiteral("Would you like to edit the sponsor information?"));
    EXPECT_FALSE(ExpressEditActive);
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmSubmittalLevel"));
}

// ---------------------------------------------------------------- a guided chain belongs to its project

// The pages on screen, by form name.
QStringList PagesShown()
{
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* page = qobject_cast<Page*>(w); page && page->isVisible())
            names << page->FormName();
    names.sort();
    return names;
}

// Cancels every prompt that comes up until the test ends it; counts them.
class PromptCanceller {
public:
    PromptCanceller() { Poll(m_alive, m_count); }
    ~PromptCanceller() { *m_alive = false; }
    PromptCanceller(const PromptCanceller&) = delete;
    PromptCanceller& operator=(const PromptCanceller&) = delete;
    int Cancelled() const { return *m_count; }

private:
    static void Poll(const std::shared_ptr<bool>& alive, const std::shared_ptr<int>& count)
    {
        QTimer::singleShot(0, [alive, count] {
            if (!*alive)
                return;
            if (PromptForm* form = WaitingPrompt()) {
                ++*count;
                QTest::mouseClick(form->cmdCancel, Qt::LeftButton);
            }
            Poll(alive, count);
        });
    }
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
};

class GuidedChainTest : public ApplicationScopeTest {
protected:
    // Step-by-Step chosen and OK pressed on the submittal-level page, with the mouse.
    static void ChooseStepByStep(QPointer<Page>& level)
    {
        level = Load(QStringLiteral("frmSubmittalLevel"));
        ShowForm(level);
        QTest::mouseClick(qobject_cast<frmSubmittalLevel*>(level.data())->optMethod(1), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(level, QStringLiteral("cmdOK")), Qt::LeftButton);
    }
};

// While the hub asks its first questions, it is the only page on screen:
// the submittal-level page has left, and nothing behind the prompt (its
// Main Page, the start screen's commands) can take the user out of the project.
TEST_F(GuidedChainTest, WhileTheHubAsksItsFirstQuestionsNoOtherPageIsOnScreen)
{
    OpenProject(QStringLiteral("Harbor Lights"), 1, 1, 1);
    m_start->hide(); // as when the project was opened
    RealPromptDialogs real;
    Script().AnswerMsgBoxesContaining(QStringLiteral("Would you like to edit"), vbNo);
    QStringList shown;
    bool asked = false;
    bool stillInTheProject = false;
    QTimer::singleShot(0, [&] {
        PromptForm* prompt = WaitingPrompt();
        ASSERT_NE(prompt, nullptr);
        asked = prompt->lblPrompt->text() == QStringLiteral("Enter a new name for the project");
        shown = PagesShown();
        // The user clicks Main Page on any other page that is on screen.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* page = qobject_cast<Page*>(w); page && page->isVisible() && page->isEnabled()
                                                     && page->FormName() != QStringLiteral("frmApplicationScope"))
                QTest::mouseClick(Find<QPushButton>(page, QStringLiteral("cmdMainPage")), Qt::LeftButton);
        stillInTheProject = prompt->isVisible() && !m_start->isVisible()
                            && FindLoadedForm(QStringLiteral("frmApplicationScope")) != nullptr;
    });
    PromptCanceller canceller;
    QPointer<Page> level;
    ChooseStepByStep(level);
    ProcessEvents();
    EXPECT_TRUE(asked);
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmApplicationScope")});
    EXPECT_TRUE(stillInTheProject);
    EXPECT_GE(canceller.Cancelled(), 3); // name, utility and size, as they came
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmSubmittalLevel"));
    EXPECT_EQ(PagesShown(), QStringList{QStringLiteral("frmApplicationScope")});
}

// Leaving the project while the hub's first prompt waits (from the hub, or
// from the submittal-level page as the user could before) ends the chain:
// the prompt and the hub go, nothing more of the chain is asked, and the
// next project opens with its own hub and nothing of the first one.
TEST_F(GuidedChainTest, LeavingTheProjectEndsItsGuidedChain)
{
    CreateProject(QStringLiteral("Bay Offices"), QStringLiteral("Bay Sponsor"), 1, QStringLiteral("Kestin Energy"));
    for (const bool fromLevelPage : {false, true}) {
        SCOPED_TRACE(fromLevelPage ? "from the submittal-level page" : "from the hub");
        Script().Reset();
        OpenProject(fromLevelPage ? QStringLiteral("Harbor Lights A") : QStringLiteral("Harbor Lights B"), 1, 1, 1);
        m_start->hide(); // as when the project was opened
        QPointer<Page> level;
        bool promptClosed = false;
        int askedAfterLeaving = 0;
        // Whatever the chain would ask after the project is left comes up in these rounds.
        std::function<void(int)> watch = [&](int rounds) {
            if (PromptForm* more = WaitingPrompt()) {
                ++askedAfterLeaving;
                QTest::mouseClick(more->cmdCancel, Qt::LeftButton);
            }
            if (rounds > 0)
                QTimer::singleShot(0, [&watch, rounds] { watch(rounds - 1); });
        };
        {
            RealPromptDialogs real;
            QTimer::singleShot(0, [&] {
                PromptForm* prompt = WaitingPrompt();
                ASSERT_NE(prompt, nullptr);
                Page* hub = FindLoadedForm(QStringLiteral("frmApplicationScope"));
                ASSERT_NE(hub, nullptr);
                GoMainPage(fromLevelPage && level ? level.data() : hub);
                promptClosed = !prompt->isVisible();
                if (prompt->isVisible())
                    QTest::mouseClick(prompt->cmdCancel, Qt::LeftButton);
                QTimer::singleShot(0, [&watch] { watch(20); });
            });
            ChooseStepByStep(level);
            for (int i = 0; i < 25; ++i)
                ProcessEvents();
        }
        EXPECT_TRUE(promptClosed);
        EXPECT_EQ(askedAfterLeaving, 0);
        EXPECT_EQ(Script().MsgBoxes().size(), 0); // no question of the chain either
        EXPECT_FALSE(ExpressEditActive);
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmApplicationScope")), nullptr);
        EXPECT_EQ(PagesShown(), QStringList{QStringLiteral("frmStartScreen")});
        EXPECT_EQ(NavigationStackTop(), -1);

        // The next project, in Screen Edit: its own name, one hub, no prompt.
        LoadStoredProject(QStringLiteral("Bay Offices"));
        DataChanged = false;
        Page* next = Load(QStringLiteral("frmSubmittalLevel"));
        ShowForm(next);
        m_start->hide();
        QTest::mouseClick(Find<QPushButton>(next, QStringLiteral("cmdOK")), Qt::LeftButton);
        ProcessEvents();
        Page* hub = FindLoadedForm(QStringLiteral("frmApplicationScope"));
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(Text(hub, "lblProjectName"), QStringLiteral("Bay Offices"));
        EXPECT_EQ(PagesShown(), QStringList{QStringLiteral("frmApplicationScope")});
        EXPECT_EQ(WaitingPrompt(), nullptr);
        GoMainPage(hub);
        ProcessEvents();
    }
}

TEST(SubmittalFileNames, ProposedAndPrintedNames)
{
    EXPECT_EQ(ProposedSubmittalFileName(QStringLiteral(" Plant A "), 2), QStringLiteral("Plant A-Application.MDB"));
    EXPECT_EQ(ProposedSubmittalFileName(QStringLiteral("A/B"), 2), QStringLiteral("A_B-Application.MDB"));
    const struct {
        const char* chosen;
        const char* printed;
    } cases[] = {
        {"/d/Plant A-Application.MDB", "/d/Plant A-Application.htm"},
        {"/d/sub1.mdb", "/d/sub1.htm"},
        {"/d/Sub1.MdB", "/d/Sub1.htm"},
        {"/d/Sub1.dat", "/d/Sub1.dat.htm"},
        {"/d/Sub1", "/d/Sub1.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintedSubmittalPath(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.printed)) << c.chosen;
}

class GenerateSubmittalTest : public ApplicationScopeTest {
protected:
    void TearDown() override
    {
        SetSubmittalFreeSpaceProbe({});
        ApplicationScopeTest::TearDown();
    }
    QString Out(const QString& name) const { return QDir(m_out.path()).filePath(name); }
    // Every file of the chosen folder, temporary ones included.
    QStringList OutFiles() const { return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The names of the hub's buttons and lists that are enabled.
    static QStringList EnabledButtonsAndLists(QWidget* hub)
    {
        QStringList names;
        for (QWidget* w : hub->findChildren<QWidget*>())
            if ((qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)) && w->isEnabled())
                names << w->objectName();
        names.sort();
        return names;
    }
    // An earlier pair of files in folder, then a submittal over it that
    // stops at the folder's flush stopAt (the program killed there): 1 is the
    // note of the replacement, 2 the database put in place, 3 the report.
    // Returns the earlier database's path.
    QString StopASubmittalOverAnEarlierPair(const QString& folder, qint16 projectID, int stopAt)
    {
        struct Stopped {};
        const QString database = QDir(folder).filePath(QStringLiteral("Plant A-Application.MDB"));
        Write(database, "the earlier submittal");
        Write(PrintedSubmittalPath(database), "the earlier report");
        int flushes = 0;
        sys::SetFolderSyncObserver([&](const QString& flushed) {
            if (flushed == folder && ++flushes == stopAt)
                throw Stopped{};
        });
        QString failure;
        bool copyFailed = false;
        EXPECT_THROW(WriteSubmittalFiles(database, projectID, failure, copyFailed), Stopped);
        sys::SetFolderSyncObserver({});
        return database;
    }
    // The completeness question and the savings-limit question, both answered Yes.
    void AnswerChecks()
    {
        Script().AnswerMsgBox(vbYes);
        Script().AnswerMsgBox(vbYes);
    }
    // Generates the submittal of the open project into chosen, its free
    // space read as plenty whatever the disk holds, so that a small disk
    // fills only while the files are written; with dialogAgain the dialog
    // comes back after the failure and is cancelled.
    void GenerateWithPlentyOfSpace(const QString& chosen, bool dialogAgain)
    {
        const FreeSpaceProbe probe = SetSubmittalFreeSpaceProbe([](const QString&) { return 5000.0; });
        AnswerChecks();
        Script().ChooseFile(chosen);
        Script().AnswerMsgBox(vbOK);
        if (dialogAgain)
            Script().CancelFileDialog();
        Press(Hub(), QStringLiteral("cmdGenSubmittal"));
        SetSubmittalFreeSpaceProbe(probe);
    }
    QTemporaryDir m_out;
};

TEST_F(GenerateSubmittalTest, WritesTheDatabaseTheReportAndTheLogoAndShowsTheReport)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 1, 1, 1);
    const qint16 measureID = SafeCInt(Value(QStringLiteral("SELECT MeasureID FROM ProjectMeasure")));
    // Peak-demand incentives count only for the project's own measures.
    WorkingConnection->Execute(QStringLiteral("INSERT INTO MeasureDemand (ID, Incentive) VALUES (?, 250), (999, 1000)"),
                               {measureID});
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Plant A-Application.MDB")));
    Script().AnswerMsgBox(vbOK);
    QStringList synced;
    sys::SetFolderSyncObserver([&synced](const QString& folder) { synced << folder; });
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    sys::SetFolderSyncObserver({});
    ProcessEvents();

    // The record of the replacement in the user's data folder, the note of
    // it, then both files reached the disk with their folder entries.
    EXPECT_EQ(synced, (QStringList{sys::UserDataFolder(), m_out.path(), m_out.path(), m_out.path()}));
    // Nothing is left recorded once the pair is in place.
    EXPECT_FALSE(QFileInfo::exists(sys::UserDataFolder() + QStringLiteral("/outputs-being-replaced.json")));
    // Handed out in rollback-journal mode (header bytes 18 and 19), so that
    // it opens from a read-only medium: no write-ahead log needed.
    const QByteArray header = Read(Out(QStringLiteral("Plant A-Application.MDB"))).left(20);
    ASSERT_EQ(header.size(), 20);
    EXPECT_EQ(int(header.at(18)), 1);
    EXPECT_EQ(int(header.at(19)), 1);

    ASSERT_EQ(Script().FileDialogs().size(), 1);
    const ShownFileDialog& dialog = Script().FileDialogs()[0];
    EXPECT_EQ(dialog.title, QStringLiteral("Generate Submittal..."));
    EXPECT_EQ(dialog.fileName, QStringLiteral("Plant A-Application.MDB"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Vorn2003 Database (*.mdb)|*.mdb|All Files (*.*)|*.*"));
    ASSERT_EQ(MsgTexts().size(), 3);
    EXPECT_EQ(MsgTexts().last(), QStringLiteral("You should print three copies of the Application to submit along "
                                                "with the electronic submittal file."));
    EXPECT_EQ(OutFiles(), (QStringList{QStringLiteral("Plant A-Application.MDB"),
                                       QStringLiteral("Plant A-Application.htm"), QStringLiteral("VornLogo.gif")}));
    EXPECT_TRUE(Read(Out(QStringLiteral("Plant A-Application.htm"))).contains("Plant A"));

    // The stamp, in the working database and in the submittal file, which
    // the program's own File Open accepts.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
    const double measureIncentive =
        SafeCDbl(Value(QStringLiteral("SELECT Incentive FROM Measure WHERE ID = ?"), {measureID}));
    EXPECT_EQ(Value(QStringLiteral("SELECT AppSubmitDate FROM Project WHERE ID = ?"), {id}).toString(), today);
    EXPECT_DOUBLE_EQ(SafeCDbl(Value(QStringLiteral("SELECT AppIncentive FROM Project WHERE ID = ?"), {id})),
                     measureIncentive + 250);
    const ado::ConnectionPtr file = ado::NewConnection();
    ASSERT_TRUE(ReopenConnection(*file, Out(QStringLiteral("Plant A-Application.MDB"))));
    // The year mark File Open reads.
    EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT Message FROM Messages WHERE Code = 'Year'"), {}, file)), 2003);
    EXPECT_EQ(Value(QStringLiteral("SELECT TRIM(Name) FROM Project WHERE ID = ?"), {id}, file).toString(),
              QStringLiteral("Plant A"));
    EXPECT_EQ(Value(QStringLiteral("SELECT AppSubmitDate FROM Project WHERE ID = ?"), {id}, file).toString(), today);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ProjectMeasure WHERE ProjectID = ?"), {id}, file).toInt(), 1);
    file->Close();
    // Saved to the store first; the finished submittal leaves the project changed.
    EXPECT_EQ(Value(QStringLiteral("SELECT AppSubmitDate FROM Project WHERE ID = ?"), {id}, StoreConnection).toString(),
              today);
    EXPECT_TRUE(DataChanged);

    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->CurrentFile(), Out(QStringLiteral("Plant A-Application.htm")));
    EXPECT_TRUE(Find<QPushButton>(hub, QStringLiteral("cmdGenSubmittal"))->isEnabled());
    // Screen Edit: Express Edit stays disabled after the submittal.
    EXPECT_FALSE(Find<QPushButton>(hub, QStringLiteral("cmdExpressEntry"))->isEnabled());
    EXPECT_FALSE(Find<QWidget>(hub, QStringLiteral("picMessage"))->isVisible());
    EXPECT_EQ(hub->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GenerateSubmittalTest, ANameWithAnotherExtensionKeepsItAndAppendsHtm)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Sub1.dat")));
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    EXPECT_EQ(OutFiles(), (QStringList{QStringLiteral("Sub1.dat"), QStringLiteral("Sub1.dat.htm"),
                                       QStringLiteral("VornLogo.gif")}));
}

TEST_F(GenerateSubmittalTest, TooLittleFreeSpaceAsksAgainAndKeepsTheFileTheUserAgreedToReplace)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    Write(Out(QStringLiteral("Plant A-Application.MDB")), "the earlier submittal");
    SetSubmittalFreeSpaceProbe([](const QString&) { return 200.0; });
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Plant A-Application.MDB")));
    Script().AnswerMsgBox(vbYes); // overwrite
    Script().AnswerMsgBox(vbOK);  // the disk message
    Script().CancelFileDialog();
    Press(hub, QStringLiteral("cmdGenSubmittal"));

    ASSERT_EQ(MsgTexts().size(), 4);
    EXPECT_EQ(MsgTexts()[2], QStringLiteral("This file exists at this location.  Do you wish to overwrite?"));
    EXPECT_EQ(MsgTexts()[3], QStringLiteral("Your disk requires an additional 1000k to generate a submittal.  Either "
                                            "insert a new disk, select a new destination, or erase files."));
    EXPECT_EQ(Script().FileDialogs().size(), 2);
    EXPECT_EQ(OutFiles(), QStringList{QStringLiteral("Plant A-Application.MDB")});
    EXPECT_EQ(Read(Out(QStringLiteral("Plant A-Application.MDB"))), QByteArray("the earlier submittal"));

    // Enough space, or space that cannot be read, is accepted.
    for (double free : {1200.0, -1.0}) {
        SetSubmittalFreeSpaceProbe([free](const QString&) { return free; });
        Script().Reset();
        Script().ChooseFile(Out(QStringLiteral("New.MDB")));
        EXPECT_EQ(ChooseSubmittalFile(QStringLiteral("New.MDB")), Out(QStringLiteral("New.MDB"))) << free;
        EXPECT_TRUE(Script().MsgBoxes().isEmpty());
    }
}

TEST_F(GenerateSubmittalTest, AReportThatCannotBeWrittenIsReportedAndLeavesTheEarlierFilesWhole)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    Write(Out(QStringLiteral("Plant A-Application.MDB")), "the earlier submittal");
    Write(Out(QStringLiteral("Plant A-Application.htm")), "the earlier report");
    ASSERT_TRUE(QFile::remove(m_folder.File(QStringLiteral("Template2003/SponInfo.html"))));
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Plant A-Application.MDB")));
    Script().AnswerMsgBox(vbYes); // overwrite
    Script().AnswerMsgBox(vbOK);  // the failure
    Press(hub, QStringLiteral("cmdGenSubmittal"));

    ASSERT_EQ(MsgTexts().size(), 4);
    EXPECT_TRUE(MsgTexts()[3].startsWith(QStringLiteral("The printed submittal could not be written")));
    EXPECT_TRUE(MsgTexts()[3].contains(QStringLiteral("SponInfo.html")));
    EXPECT_EQ(Script().MsgBoxes()[3].icon(), MsgBoxIconText(vbExclamation));
    EXPECT_EQ(OutFiles(),
              (QStringList{QStringLiteral("Plant A-Application.MDB"), QStringLiteral("Plant A-Application.htm")}));
    EXPECT_EQ(Read(Out(QStringLiteral("Plant A-Application.MDB"))), QByteArray("the earlier submittal"));
    EXPECT_EQ(Read(Out(QStringLiteral("Plant A-Application.htm"))), QByteArray("the earlier report"));
    Page* viewer = FindLoadedForm(QStringLiteral("frmSubmitViewer"));
    EXPECT_TRUE(viewer == nullptr || !viewer->isVisible());
    EXPECT_TRUE(Find<QPushButton>(hub, QStringLiteral("cmdGenSubmittal"))->isEnabled());
}

TEST_F(GenerateSubmittalTest, AnEarlierReportBesideANewDatabaseIsReplacedOnlyWhenTheUserAgrees)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    Write(Out(QStringLiteral("Plant A-Application.htm")), "the earlier report");
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Plant A-Application.MDB")));
    Script().AnswerMsgBox(vbNo);
    Script().CancelFileDialog();
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    ASSERT_EQ(MsgTexts().size(), 3);
    EXPECT_EQ(MsgTexts()[2], QStringLiteral("The printed submittal Plant A-Application.htm exists at this location.  "
                                            "Do you wish to overwrite?"));
    EXPECT_EQ(OutFiles(), QStringList{QStringLiteral("Plant A-Application.htm")});
    EXPECT_EQ(Read(Out(QStringLiteral("Plant A-Application.htm"))), QByteArray("the earlier report"));
}

TEST_F(GenerateSubmittalTest, ABlankDatabaseThatCannotBeCopiedOrOpenedIsReportedAndLeavesNoFile)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    const QString blank = m_folder.File(QStringLiteral("Blank2003.MDB"));
    const QByteArray blankBytes = Read(blank);
    ASSERT_FALSE(blankBytes.isEmpty());

    // Missing: its failure, then the dialog again.
    ASSERT_TRUE(QFile::remove(blank));
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Plant A-Application.MDB")));
    Script().AnswerMsgBox(vbOK);
    Script().CancelFileDialog();
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    ASSERT_EQ(MsgTexts().size(), 3);
    EXPECT_TRUE(MsgTexts()[2].contains(QStringLiteral("Blank2003.MDB")));
    EXPECT_EQ(Script().FileDialogs().size(), 2);
    EXPECT_TRUE(OutFiles().isEmpty());

    // Not a database: the warning, and no half-made file.
    Write(blank, "not a database");
    Script().Reset();
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Plant A-Application.MDB")));
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    ASSERT_EQ(MsgTexts().size(), 3);
    EXPECT_TRUE(MsgTexts()[2].startsWith(QStringLiteral("An error has occurred while attempting to create the "
                                                        "application submittal file.  Please try again.")));
    EXPECT_TRUE(OutFiles().isEmpty());
    Write(blank, blankBytes);
}

TEST_F(GenerateSubmittalTest, NoToACheckEndsTheRunWithTheHubRestored)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 1);
    const QString sql = QStringLiteral("SELECT AppSubmitDate FROM Project WHERE ID = ?");
    WorkingConnection->Execute(QStringLiteral("UPDATE Project SET AppSubmitDate = 'earlier' WHERE ID = ?"), {id});
    StoreConnection->Execute(QStringLiteral("UPDATE Project SET AppSubmitDate = 'earlier' WHERE ID = ?"), {id});
    const QString today = QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
    frmApplicationScope* hub = Hub();
    // No at the completeness question: nothing stamped, saved or written.
    Script().AnswerMsgBox(vbNo);
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    EXPECT_EQ(MsgTexts().size(), 1);
    EXPECT_TRUE(Script().FileDialogs().isEmpty());
    EXPECT_EQ(Value(sql, {id}).toString(), QStringLiteral("earlier"));
    // No at the limit question: the stamp stays in the working database only.
    Script().Reset();
    Script().AnswerMsgBox(vbYes);
    Script().AnswerMsgBox(vbNo);
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    EXPECT_EQ(MsgTexts().size(), 2);
    EXPECT_TRUE(Script().FileDialogs().isEmpty());
    EXPECT_EQ(Value(sql, {id}).toString(), today);
    EXPECT_EQ(Value(sql, {id}, StoreConnection).toString(), QStringLiteral("earlier"));
    EXPECT_TRUE(OutFiles().isEmpty());
    EXPECT_TRUE(Find<QPushButton>(hub, QStringLiteral("cmdGenSubmittal"))->isEnabled());
    EXPECT_TRUE(Find<QComboBox>(hub, QStringLiteral("cmbNumMeasure"))->isEnabled());
    EXPECT_EQ(hub->cursor().shape(), Qt::ArrowCursor);
}

// A project that cannot be saved before its submittal is written stops the
// submittal with the one message of a failed save; no file is asked for and
// the store keeps the earlier stamp.
TEST_F(GenerateSubmittalTest, AProjectThatCannotBeSavedStopsTheSubmittalWithTheOneMessage)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 1);
    StoreConnection->Execute(QStringLiteral("UPDATE Project SET AppSubmitDate = 'earlier' WHERE ID = ?"), {id});
    WorkingConnection->Execute(QStringLiteral(
        "CREATE TRIGGER RefuseStamp BEFORE UPDATE ON Project BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    Script().AnswerMsgBox(vbYes);
    Script().AnswerMsgBox(vbOK);
    Press(Hub(), QStringLiteral("cmdGenSubmittal"));
    WorkingConnection->Execute(QStringLiteral("DROP TRIGGER RefuseStamp"));

    ASSERT_EQ(Script().MsgBoxes().size(), 2);
    const ShownMsgBox& shown = Script().MsgBoxes().last();
    EXPECT_TRUE(shown.prompt.startsWith(QStringLiteral("The project could not be saved:\n")))
        << shown.prompt.toStdString();
    EXPECT_TRUE(shown.prompt.contains(QStringLiteral("disk full"))) << shown.prompt.toStdString();
    EXPECT_TRUE(shown.prompt.endsWith(QStringLiteral("\n\nThe submittal has not been generated.")));
    EXPECT_EQ(shown.icon().toStdString(), MsgBoxIconText(vbCritical).toStdString());
    EXPECT_TRUE(Script().FileDialogs().isEmpty());
    EXPECT_TRUE(OutFiles().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT AppSubmitDate FROM Project WHERE ID = ?"), {id}, StoreConnection).toString(),
              QStringLiteral("earlier"));
}

// Generate Submittal disables the hub's buttons and lists while it runs and
// then gives each back exactly the state it had, however the run ends.
TEST_F(GenerateSubmittalTest, EveryRunEndsWithTheButtonsAsTheyWere)
{
    struct Case {
        const char* what;
        int entryMethod;
        bool finish; // else No at the completeness question
    };
    const Case cases[] = {
        {"screen edit, a finished submittal", 2, true},
        {"screen edit, No to a check", 2, false},
        {"guided entry, a finished submittal", 1, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAfresh();
        EntryMethod = c.entryMethod;
        OpenProject(QStringLiteral("Plant %1").arg(++number), 1, 1, 1);
        if (c.entryMethod == 1) {
            // The hub's guided prompts at load, cancelled.
            for (int i = 0; i < 4; ++i)
                Script().CancelPrompt();
        }
        frmApplicationScope* hub = Hub();
        ShowForm(hub);
        Script().Reset();
        const QStringList before = EnabledButtonsAndLists(hub);
        ASSERT_FALSE(Find<QPushButton>(hub, QStringLiteral("cmdNextPage"))->isEnabled());
        if (c.finish) {
            AnswerChecks();
            Script().ChooseFile(Out(QStringLiteral("Plant %1-Application.MDB").arg(number)));
            Script().AnswerMsgBox(vbOK);
        } else {
            Script().AnswerMsgBox(vbNo);
        }
        Press(hub, QStringLiteral("cmdGenSubmittal"));
        ProcessEvents();
        EXPECT_EQ(Script().PendingAnswers(), 0);
        EXPECT_EQ(EnabledButtonsAndLists(hub), before);
    }
    EntryMethod = 2;
}

TEST(SubmittalFreeSpace, MeasuredOnTheChosenFolderAndUnknownWhenItCannotBeRead)
{
    QTemporaryDir dir;
    EXPECT_GT(SubmittalFolderFreeKB(QDir(dir.path()).filePath(QStringLiteral("not yet written.MDB"))), 0.0);
    EXPECT_LT(SubmittalFolderFreeKB(QStringLiteral("/no/such/folder/file.MDB")), 0.0);
}

TEST_F(GenerateSubmittalTest, PendingCountsJoinTheProjectBeforeTheChecks)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 1);
    frmApplicationScope* hub = Hub();
    List(hub, "cmbNumMeasure")->setCurrentIndex(1); // two measures, not yet applied
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Plant A-Application.MDB")));
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    ASSERT_FALSE(MsgTexts().isEmpty());
    EXPECT_TRUE(MsgTexts()[0].contains(QStringLiteral("Measure #2 Information")));
    const ado::ConnectionPtr file = ado::NewConnection();
    ASSERT_TRUE(ReopenConnection(*file, Out(QStringLiteral("Plant A-Application.MDB"))));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ProjectMeasure WHERE ProjectID = ?"), {id}, file).toInt(), 2);
    file->Close();
}

TEST_F(GenerateSubmittalTest, TheProgramsOwnDatabasesAreRefusedAndTheDialogStartsInTheDocumentsFolder)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    const OwnFileTargets own(m_folder.Path(), m_out.path());
    const QStringList before = OutFiles();
    const QStringList identities = own.Identities();
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    for (const OwnFileTarget& target : own.Targets()) {
        Script().ChooseFile(target.path);
        Script().AnswerMsgBox(vbOK);
    }
    Script().CancelFileDialog();
    Press(hub, QStringLiteral("cmdGenSubmittal"));

    const qsizetype refused = own.Targets().size();
    ASSERT_EQ(MsgTexts().size(), 2 + refused);
    for (qsizetype i = 0; i < refused; ++i)
        EXPECT_TRUE(MsgTexts()[2 + i].contains(own.Targets()[i].refusal))
            << own.Targets()[i].label.toStdString() << ": " << MsgTexts()[2 + i].toStdString();
    ASSERT_EQ(Script().FileDialogs().size(), refused + 1);
    EXPECT_EQ(Script().FileDialogs()[0].startFolder,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(OutFiles(), before);
    // Every database is what it was: the store still holds the project.
    EXPECT_EQ(Value(QStringLiteral("SELECT TRIM(Name) FROM Project WHERE ID = ?"), {id}, StoreConnection).toString(),
              QStringLiteral("Plant A"));
    for (const OwnFileTarget& target : own.Targets()) {
        if (target.database) {
            EXPECT_TRUE(Read(target.path).startsWith(QByteArray("SQLite format 3", 16))) << target.label.toStdString();
        }
    }
    // No file took the place of any of them, and none was made.
    EXPECT_EQ(own.Identities(), identities);

    // Written directly, each place is refused too.
    for (const OwnFileTarget& target : own.Targets()) {
        SCOPED_TRACE(target.label.toStdString());
        QString failure;
        bool copyFailed = false;
        EXPECT_FALSE(WriteSubmittalFiles(target.path, id, failure, copyFailed));
        EXPECT_TRUE(copyFailed);
        EXPECT_TRUE(failure.contains(target.refusal)) << failure.toStdString();
    }
    EXPECT_EQ(own.Identities(), identities);
    EXPECT_EQ(OutFiles(), before);
}

// The database and its printed submittal are replaced together or not at
// all: when the report cannot take its place, the database put in place a
// moment earlier goes back to what it was.
TEST_F(GenerateSubmittalTest, WhenTheReportCannotTakeItsPlaceNothingIsReplaced)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    for (const bool earlierDatabase : {true, false}) {
        SCOPED_TRACE(earlierDatabase ? "an earlier database" : "no earlier database");
        QTemporaryDir out;
        const QString database = QDir(out.path()).filePath(QStringLiteral("Plant A-Application.MDB"));
        // A folder where the printed submittal would go: nothing can be renamed over it.
        const QString printed = QDir(out.path()).filePath(QStringLiteral("Plant A-Application.htm"));
        ASSERT_TRUE(QDir().mkpath(printed + QStringLiteral("/inside")));
        if (earlierDatabase)
            Write(database, "the earlier submittal");
        Script().Reset();
        AnswerChecks();
        Script().ChooseFile(database);
        Script().AnswerMsgBox(vbYes); // overwrite (the database, or the "printed submittal" in the way)
        Script().AnswerMsgBox(vbOK);  // the failure
        Press(Hub(), QStringLiteral("cmdGenSubmittal"));

        ASSERT_EQ(MsgTexts().size(), 4);
        EXPECT_TRUE(MsgTexts()[3].contains(QStringLiteral("Plant A-Application.htm could not be replaced:")))
            << MsgTexts()[3].toStdString();
        EXPECT_TRUE(MsgTexts()[3].contains(QStringLiteral("Nothing has been replaced.")));
        EXPECT_TRUE(MsgTexts()[3].endsWith(QStringLiteral("The submittal has not been generated.")));
        const QStringList left =
            QDir(out.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        if (earlierDatabase) {
            EXPECT_EQ(left, (QStringList{QStringLiteral("Plant A-Application.MDB"),
                                         QStringLiteral("Plant A-Application.htm")}));
            EXPECT_EQ(Read(database), QByteArray("the earlier submittal"));
        } else {
            EXPECT_EQ(left, QStringList{QStringLiteral("Plant A-Application.htm")});
        }
    }
}

// Only what the program recorded as its own goes at the next write: files
// of its temporary names that it did not make stay, whatever they hold (a
// database, a report, a journal, nothing), as do files of the user's that
// look alike and a pipe of the pattern, which is not waited on. A name of 254
// characters, legal on the disk, is written although the temporary names
// add to it.
TEST_F(GenerateSubmittalTest, FilesTheProgramDidNotMakeStayAndALongNameIsWritten)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    const QByteArray database = QByteArray("SQLite format 3\0", 16) + QByteArray(84, 'd');
    const QList<QPair<QString, QByteArray>> kept = {
        {QStringLiteral(".Plant A-Application.MDB.vorn-a1B2c3.part"), database},
        {QStringLiteral(".Plant A-Application.MDB.vorn-a1B2c3.part-wal"),
         QByteArray::fromHex("377f0682002de218") + QByteArray(24, 'w')},
        {QStringLiteral(".Old.htm.vorn-Zz9Yy8.part"), QByteArray("<html>\r\n\r\n<head>\r\n")},
        {QStringLiteral(".x.MDB.vorn-000000.part-journal"), QByteArray::fromHex("d9d505f920a163d7") + "journal"},
        {QStringLiteral(".Empty.MDB.vorn-qQ0aZ9.part"), QByteArray()},
        {QStringLiteral(".hidden notes.part.txt"), "left over"},
        {QStringLiteral("Mine.part"), "left over"},
        {QStringLiteral(".Short.abc.part"), "left over"},
        {QStringLiteral("Plant.abcdef.part"), "left over"},
        {QStringLiteral(".notes.backup.part"), "my notes"},
        {QStringLiteral(".thesis.draft1.part"), "chapter one"},
        {QStringLiteral(".mydb.backup.part"), database},
        {QStringLiteral(".Plant A-Application.MDB.a1B2c3.part"), "left over"},
        {QStringLiteral(".notes.vorn-abc123.part"), "my notes"},
        {QStringLiteral(".notes.vorn-abc123.part-wal"), QByteArray::fromHex("377f0682") + "beside my notes"},
        {QStringLiteral(".page.vorn-abc123.part"), "<html><body>mine</body></html>"},
    };
    for (const auto& file : kept)
        Write(Out(file.first), file.second);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Out(QStringLiteral(".pipe.vorn-abc123.part"))).constData(), 0644), 0);
    const QString longName = QString(250, QLatin1Char('n')) + QStringLiteral(".MDB");
    ASSERT_EQ(longName.size(), 254);
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    Script().ChooseFile(Out(longName));
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdGenSubmittal"));

    ASSERT_EQ(MsgTexts().size(), 3);
    EXPECT_TRUE(MsgTexts()[2].startsWith(QStringLiteral("You should print three copies")))
        << MsgTexts()[2].toStdString();
    QStringList expected;
    for (const auto& file : kept)
        expected << file.first;
    expected << longName << PrintedSubmittalPath(longName) << QStringLiteral("VornLogo.gif")
             << QStringLiteral(".pipe.vorn-abc123.part");
    expected.sort();
    QStringList files = QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    files.sort();
    EXPECT_EQ(files, expected);
    for (const auto& file : kept)
        EXPECT_EQ(Read(Out(file.first)), file.second) << file.first.toStdString();
}

// The temporary files of a submittal stopped before anything was put in
// place (the program killed while it saved the project into the copied
// blank database, say) go at the next start, with the journal beside the
// database, and at the next write into their folder; files of the user's
// beside them stay.
TEST_F(GenerateSubmittalTest, TheTemporaryFilesOfAStoppedSubmittalGoAtTheNextStartOrWrite)
{
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "at the next start" : "at the next write");
        QTemporaryDir out;
        const QString mine = QDir(out.path()).filePath(QStringLiteral(".Mine.MDB.vorn-abc123.part"));
        Write(mine, QByteArray("SQLite format 3\0", 16) + "the user's");
        // What the stopped run made: the database with its journal, the
        // report, and a third file it had not written yet.
        const QString database = MakeTemporaryOutput(out.path(), QStringLiteral("Plant.MDB"));
        const QString report = MakeTemporaryOutput(out.path(), QStringLiteral("Plant.htm"));
        const QString empty = MakeTemporaryOutput(out.path(), QStringLiteral("Plant.MDB"));
        ASSERT_FALSE(database.isEmpty());
        ASSERT_FALSE(report.isEmpty());
        ASSERT_FALSE(empty.isEmpty());
        Write(database, QByteArray("SQLite format 3\0", 16) + QByteArray(84, 'd'));
        Write(database + QStringLiteral("-journal"), QByteArray::fromHex("d9d505f920a163d7") + "journal");
        Write(report, "<html>\r\n\r\n");
        if (atStart) {
            FinishInterruptedOutputs();
        } else {
            const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
            QString failure;
            bool copyFailed = false;
            ASSERT_TRUE(
                WriteSubmittalFiles(QDir(out.path()).filePath(QStringLiteral("Plant.MDB")), id, failure, copyFailed))
                << failure.toStdString();
        }
        QStringList expected{QStringLiteral(".Mine.MDB.vorn-abc123.part")};
        if (!atStart)
            expected << QStringLiteral("Plant.MDB") << QStringLiteral("Plant.htm") << QStringLiteral("VornLogo.gif");
        expected.sort();
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
        EXPECT_EQ(Read(mine), QByteArray("SQLite format 3\0", 16) + "the user's");
        EXPECT_FALSE(QFileInfo::exists(sys::UserDataFolder() + QStringLiteral("/outputs-being-replaced.json")));
    }
}

// A submittal stopped on its way (the program killed between putting the
// database and the report in place, say) leaves a note in the folder; the
// next write into the folder, or the next start, makes the pair whole: the
// earlier database and report while not both new ones are in place, else
// the new ones. No temporary file is left.
TEST_F(GenerateSubmittalTest, AnInterruptedPairIsMadeWholeAgain)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    const struct {
        const char* name;
        int stopAt;   // the folder flush at which the run stops
        bool newPair; // what the names hold afterwards
    } cases[] = {
        {"after the note", 1, false},
        {"between the database and the report", 2, false},
        {"after both", 3, true},
    };
    for (const bool atStart : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name)
                         + (atStart ? ", made whole at the start" : ", made whole at the next write"));
            QTemporaryDir out;
            const QString database = StopASubmittalOverAnEarlierPair(out.path(), id, c.stopAt);
            const QString printed = PrintedSubmittalPath(database);

            if (atStart)
                FinishInterruptedOutputs();
            else
                RemoveStaleTemporaryOutputs(out.path());
            if (c.newPair) {
                EXPECT_TRUE(Read(database).startsWith(QByteArray("SQLite format 3", 16)));
                EXPECT_TRUE(Read(printed).startsWith("<html>"));
            } else {
                EXPECT_EQ(Read(database), QByteArray("the earlier submittal"));
                EXPECT_EQ(Read(printed), QByteArray("the earlier report"));
            }
            EXPECT_EQ(
                QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                (QStringList{QStringLiteral("Plant A-Application.MDB"), QStringLiteral("Plant A-Application.htm")}));
        }
    }
}

// The note in the folder is only the user's copy of what the program
// recorded: a run stopped between putting the database and the report in
// place, whose note was then truncated, emptied, changed in one digit of a
// digest or deleted, still ends with the earlier pair whole, at the next
// start or the next write; the note, the file the program wrote, goes with
// its pair whatever became of its text.
TEST_F(GenerateSubmittalTest, ADamagedOrMissingNoteStillLeavesTheEarlierPairWhole)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    for (const bool atStart : {true, false}) {
        for (const NoteDamage& damage : kNoteDamages) {
            SCOPED_TRACE(std::string(damage.name) + (atStart ? ", at the start" : ", at the next write"));
            QTemporaryDir out;
            const QString database = StopASubmittalOverAnEarlierPair(out.path(), id, 2);
            const QString printed = PrintedSubmittalPath(database);
            const QString note = NoteIn(out.path());
            ASSERT_FALSE(note.isEmpty());
            DamageNote(note, damage);

            QString failure;
            bool copyFailed = false;
            if (atStart) {
                FinishInterruptedOutputs();
            } else {
                ASSERT_TRUE(WriteSubmittalFiles(QDir(out.path()).filePath(QStringLiteral("Other.MDB")), id, failure,
                                                copyFailed))
                    << failure.toStdString();
            }
            EXPECT_EQ(Read(database), QByteArray("the earlier submittal"));
            EXPECT_EQ(Read(printed), QByteArray("the earlier report"));
            QStringList expected{QStringLiteral("Plant A-Application.MDB"), QStringLiteral("Plant A-Application.htm")};
            if (!atStart)
                expected << QStringLiteral("Other.MDB") << QStringLiteral("Other.htm")
                         << QStringLiteral("VornLogo.gif");
            expected.sort();
            EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
        }
    }
}

// A note the program did not write names files it never touches: a forged
// note that names a file of the user's (with its size and digest) as a file
// put in place, beside one that is not, is set aside when its folder is
// tidied, the user is told once where, and the user's file stays. A list of folders being replaced
// that the program did not write (one of an earlier build, naming a folder,
// or one naming files it never made) removes nothing at the start.
TEST_F(GenerateSubmittalTest, AForgedNoteOrListRemovesNothing)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    const QByteArray mine("the user's own file");
    Write(Out(QStringLiteral("mine.doc")), mine);
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(mine, QCryptographicHash::Sha256).toHex());
    const QString zeros(64, QLatin1Char('0'));
    const QByteArray forged =
        "Vorn2003: files replaced together\n{\"moves\": ["
        "{\"temporary\": \".mine.doc.vorn-AAAAAA.part\", \"target\": \"mine.doc\", \"kept\": \"\", \"size\": \""
        + QByteArray::number(mine.size()) + "\", \"sha256\": \"" + digest.toLatin1()
        + "\", \"earlierSize\": \"0\", \"earlierSha256\": \"\"},"
          "{\"temporary\": \".x.vorn-BBBBBB.part\", \"target\": \"x.htm\", \"kept\": \"\", \"size\": \"1\", "
          "\"sha256\": \""
        + zeros.toLatin1() + "\", \"earlierSize\": \"0\", \"earlierSha256\": \"\"}]}\n";
    const QString forgedNote = QStringLiteral(".mine.doc.vorn-CCCCCC.part");
    Write(Out(forgedNote), forged);
    // Files of the program's names that it did not make, for the lists.
    const QByteArray database = QByteArray("SQLite format 3\0", 16) + QByteArray(84, 'd');
    Write(Out(QStringLiteral(".Plant.MDB.vorn-DDDDDD.part")), database);
    Write(Out(QStringLiteral(".Plant.htm.vorn-EEEEEE.part")), "<html>\r\n");
    const QString list = sys::UserDataFolder() + QStringLiteral("/outputs-being-replaced.json");
    QDir().mkpath(sys::UserDataFolder());
    for (const QByteArray& forgedList :
         {QByteArray("[\"") + m_out.path().toUtf8() + "\"]",
          QByteArray("{\"jobs\": [{\"process\": \"p\", \"folder\": \"") + m_out.path().toUtf8()
              + "\", \"made\": [{\"name\": \".Plant.MDB.vorn-DDDDDD.part\", \"identity\": \"\"},"
                "{\"name\": \".Plant.htm.vorn-EEEEEE.part\", \"identity\": \"1:2\"}]}]}"}) {
        Write(list, forgedList);
        // The list that names the folder has it tidied: the forged note is set aside, and the user told once.
        if (forgedList.startsWith('{'))
            Script().AnswerMsgBox(vbOK);
        FinishInterruptedOutputs();
        EXPECT_EQ(Read(Out(QStringLiteral(".Plant.MDB.vorn-DDDDDD.part"))), database);
        EXPECT_EQ(Read(Out(QStringLiteral(".Plant.htm.vorn-EEEEEE.part"))), QByteArray("<html>\r\n"));
        EXPECT_EQ(Read(Out(QStringLiteral("mine.doc"))), mine);
    }
    ASSERT_EQ(MsgTexts().size(), 1);
    EXPECT_TRUE(MsgTexts().first().contains(forgedNote + QStringLiteral(".set-aside")))
        << MsgTexts().first().toStdString();

    QString failure;
    bool copyFailed = false;
    ASSERT_TRUE(WriteSubmittalFiles(Out(QStringLiteral("Plant.MDB")), id, failure, copyFailed))
        << failure.toStdString();
    EXPECT_EQ(MsgTexts().size(), 1);
    EXPECT_EQ(Read(Out(QStringLiteral("mine.doc"))), mine);
    EXPECT_FALSE(QFileInfo::exists(Out(forgedNote)));
    EXPECT_EQ(Read(Out(forgedNote + QStringLiteral(".set-aside"))), forged);
    EXPECT_EQ(Read(Out(QStringLiteral(".Plant.MDB.vorn-DDDDDD.part"))), database);
}

// The program's own list and notes in the user's data folder are read only
// when they are regular files: a pipe under the list's name holds neither
// the start-up's tidy nor a submittal, and is replaced by the list.
TEST_F(GenerateSubmittalTest, APipeInPlaceOfTheListHoldsNothingUp)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    const QString list = sys::UserDataFolder() + QStringLiteral("/outputs-being-replaced.json");
    QDir().mkpath(sys::UserDataFolder());
    QFile::remove(list);
    ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    FinishInterruptedOutputs();
    QString failure;
    bool copyFailed = false;
    EXPECT_TRUE(WriteSubmittalFiles(Out(QStringLiteral("Plant.MDB")), id, failure, copyFailed))
        << failure.toStdString();
    EXPECT_EQ(OutFiles(),
              (QStringList{QStringLiteral("Plant.MDB"), QStringLiteral("Plant.htm"), QStringLiteral("VornLogo.gif")}));
    QFile::remove(list);
}

// A file of the user's named as the logo, in the folder chosen for the
// submittal, stays as it is, whatever it is; the logo beside the report
// then takes a name of its own, by which the report shows it, and keeps it
// for the next submittal there. The program's own logo there is used as it
// is.
TEST_F(GenerateSubmittalTest, AFileOfTheUsersNamedAsTheLogoStays)
{
    const qint16 id = OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    const QByteArray logo = Read(m_folder.File(QStringLiteral("Template2003/VornLogo.gif")));
    ASSERT_FALSE(logo.isEmpty());
    const QByteArray picture("GIF89a the user's own picture");
    const struct {
        const char* name;
        std::function<bool(const QString& place, const QString& elsewhere)> put;
        const char* logoName; // where the logo is afterwards
    } cases[] = {
        {"a picture of the user's",
         [&](const QString& place, const QString&) {
             Write(place, picture);
             return true;
         },
         "VornLogo-1.gif"},
        {"a picture of the user's of the logo's size",
         [&](const QString& place, const QString&) {
             Write(place, QByteArray(logo.size(), 'u'));
             return true;
         },
         "VornLogo-1.gif"},
        {"a link to a file of the user's",
         [&](const QString& place, const QString& elsewhere) {
             Write(elsewhere, picture);
             return QFile::link(elsewhere, place);
         },
         "VornLogo-1.gif"},
        {"a link that leads nowhere",
         [](const QString& place, const QString& elsewhere) { return QFile::link(elsewhere, place); },
         "VornLogo-1.gif"},
        {"a folder", [](const QString& place, const QString&) { return QDir().mkpath(place); }, "VornLogo-1.gif"},
        {"a pipe",
         [](const QString& place, const QString&) { return ::mkfifo(QFile::encodeName(place).constData(), 0644) == 0; },
         "VornLogo-1.gif"},
        {"the program's logo",
         [&](const QString& place, const QString&) {
             Write(place, logo);
             return true;
         },
         "VornLogo.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        QTemporaryDir other;
        const QString place = QDir(out.path()).filePath(QStringLiteral("VornLogo.gif"));
        const QString elsewhere = QDir(other.path()).filePath(QStringLiteral("picture.gif"));
        ASSERT_TRUE(c.put(place, elsewhere));
        const QFileInfo before(place);
        const QByteArray placeBytes = before.isFile() && !before.isSymLink() ? Read(place) : QByteArray();
        const QString linkTarget = before.symLinkTarget();
        for (int pass = 0; pass < 2; ++pass) {
            QString failure;
            bool copyFailed = false;
            ASSERT_TRUE(
                WriteSubmittalFiles(QDir(out.path()).filePath(QStringLiteral("Plant.MDB")), id, failure, copyFailed))
                << failure.toStdString();
        }
        const QString logoName = QString::fromLatin1(c.logoName);
        EXPECT_EQ(Read(QDir(out.path()).filePath(logoName)), logo);
        const QByteArray report = Read(QDir(out.path()).filePath(QStringLiteral("Plant.htm")));
        EXPECT_TRUE(report.contains("src=\"" + logoName.toLatin1() + "\"")) << report.left(2000).toStdString();
        if (logoName != QLatin1String("VornLogo.gif")) {
            EXPECT_FALSE(report.contains("src=\"VornLogo.gif\""));
        }
        // What stood there stands there as it was; no third name was taken.
        const QFileInfo after(place);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.symLinkTarget(), linkTarget);
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isFile(), before.isFile());
        if (!placeBytes.isEmpty()) {
            EXPECT_EQ(Read(place), placeBytes);
        }
        if (QFileInfo::exists(elsewhere)) {
            EXPECT_EQ(Read(elsewhere), picture);
        }
        EXPECT_FALSE(QFileInfo::exists(QDir(out.path()).filePath(QStringLiteral("VornLogo-2.gif"))));
    }
}

// A disk that fills up while the blank database is copied is named as
// full, and the dialog comes again; nothing is left on that disk.
TEST_F(GenerateSubmittalTest, AFullDiskWhileTheBlankIsCopiedIsNamed)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    QTemporaryDir place;
    SmallDisk disk(place.path(), 256 * 1024);
    if (!disk.Possible())
        GTEST_SKIP() << "a small disk cannot be made here";
    // The free space is read before the copy; the disk fills during it.
    const QString chosen = QDir(place.path()).filePath(QStringLiteral("Plant A-Application.MDB"));
    GenerateWithPlentyOfSpace(chosen, true);

    ASSERT_EQ(MsgTexts().size(), 3);
    EXPECT_EQ(MsgTexts()[2].toStdString(), (QStringLiteral("The blank database could not be copied to ") + chosen
                                            + QStringLiteral(": The disk is full."))
                                               .toStdString());
    EXPECT_EQ(Script().FileDialogs().size(), 2);
    EXPECT_TRUE(QDir(place.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A disk that fills up while the project is saved into the submittal's
// database says so in the user's words; nothing is left on that disk and no
// success is reported.
TEST_F(GenerateSubmittalTest, AFullDiskWhileTheProjectIsSavedIsNamed)
{
    OpenProject(QStringLiteral("Plant A"), 1, 1, 1);
    QTemporaryDir place;
    // Room for the blank database and one page more.
    const qint64 blank = QFileInfo(AppPath + BlankDatabaseName).size();
    SmallDisk disk(place.path(), (blank + 4095) / 4096 * 4096 + 4096);
    if (!disk.Possible())
        GTEST_SKIP() << "a small disk cannot be made here";
    GenerateWithPlentyOfSpace(QDir(place.path()).filePath(QStringLiteral("Plant A-Application.MDB")), false);

    ASSERT_EQ(MsgTexts().size(), 3);
    EXPECT_EQ(MsgTexts()[2].toStdString(),
              QStringLiteral("The project could not be written into the submittal file:\r\nThe disk is full.\r\n\r\n"
                             "The submittal has not been generated.")
                  .toStdString());
    EXPECT_TRUE(QDir(place.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A template that is not text (a damaged or binary file) stops the
// submittal with its name; nothing is replaced and no success is reported.
TEST_F(GenerateSubmittalTest, AnUnreadableTemplateStopsTheSubmittal)
{
    OpenProject(QStringLiteral("Plant A"), 0, 0, 0);
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 151 + 7) % 256));
    Write(m_folder.File(QStringLiteral("Template2003/SponInfo.html")), garbage);
    frmApplicationScope* hub = Hub();
    AnswerChecks();
    Script().ChooseFile(Out(QStringLiteral("Plant A-Application.MDB")));
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdGenSubmittal"));

    ASSERT_EQ(MsgTexts().size(), 3);
    EXPECT_TRUE(MsgTexts()[2].startsWith(QStringLiteral("The printed submittal could not be written")));
    EXPECT_TRUE(MsgTexts()[2].contains(QStringLiteral("SponInfo.html")));
    EXPECT_TRUE(MsgTexts()[2].contains(QStringLiteral("not a text file")));
    EXPECT_TRUE(OutFiles().isEmpty());
}

TEST_F(ApplicationScopeTest, PreviewWritesTheReportIntoTheUsersDataFolderAndShowsIt)
{
    OpenProject(QStringLiteral("Harbor <b>Bob's</b> Lights"), 1, 1, 1);
    frmApplicationScope* hub = Hub();
    // Twice: the second preview replaces the first file.
    for (int pass = 0; pass < 2; ++pass) {
        Press(hub, QStringLiteral("cmdGenReport"));
        ProcessEvents();
    }
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());
    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    const QString path = ReportPreviewPath(QStringLiteral("Harbor <b>Bob's</b> Lights-Application.html"));
    EXPECT_EQ(viewer->CurrentFile(), path);
    EXPECT_FALSE(path.startsWith(AppPath));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Harbor _b_Bob's__b_ Lights-Application")));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(path).dir().filePath(QStringLiteral("VornLogo.gif"))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_EQ(html.count("<html>"), 1);
    EXPECT_TRUE(html.contains("Harbor &lt;b&gt;Bob's&lt;/b&gt; Lights"));
    // The name shows as text, tags and apostrophe included.
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("Harbor <b>Bob's</b> Lights")));
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("CUSTOMER #1 SUMMARY INFORMATION")));
}

TEST_F(ApplicationScopeTest, PreviewThatCannotWriteTheReportSaysSo)
{
    OpenProject(QStringLiteral("Harbor Lights"), 0, 0, 0);
    ASSERT_TRUE(QFile::remove(m_folder.File(QStringLiteral("Template2003/SponInfo.html"))));
    frmApplicationScope* hub = Hub();
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdGenReport"));
    ASSERT_EQ(Script().MsgBoxes().size(), 1);
    EXPECT_TRUE(Script().LastPrompt().startsWith(QStringLiteral("The report could not be written.")));
    EXPECT_TRUE(Script().LastPrompt().contains(QStringLiteral("SponInfo.html")));
    EXPECT_EQ(Script().MsgBoxes()[0].icon(), MsgBoxIconText(vbExclamation));
    Page* viewer = FindLoadedForm(QStringLiteral("frmSubmitViewer"));
    EXPECT_TRUE(viewer == nullptr || !viewer->isVisible());
    EXPECT_EQ(hub->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ApplicationScopeTest, EnterPressesTheFocusedButton)
{
    OpenProject(QStringLiteral("Harbor Lights"), 0, 0, 0);
    frmApplicationScope* hub = Hub();
    ShowForm(hub);
    auto* button = Find<QPushButton>(hub, QStringLiteral("cmdEditUtility"));
    button->setFocus();
    ASSERT_EQ(hub->focusWidget(), button);
    Script().CancelPrompt();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(button, &enter);
    ASSERT_EQ(Script().Prompts().size(), 1);
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Select the Utility."));
}

// The hub of a sample project as its picture shows it: the controls in view
// with their texts and states, every text whole. The picture stays in the
// build folder for a reviewer.
TEST_F(ApplicationScopeTest, TheHubShowsItsControlsWhole)
{
    OpenProject(QStringLiteral("Harbor Lights Retrofit"), 2, 3, 4);
    frmApplicationScope* hub = Hub();
    ShowForm(hub);
    ProcessEvents();
    const QString path = QStringLiteral(VORN_TEST_OUTPUT_DIR "/application_scope.png");
    EXPECT_TRUE(hub->grab().save(path));
    std::cout << "hub picture: " << path.toStdString() << std::endl;
    EXPECT_EQ(DescribeLayoutFaults(hub->FormName(), CheckLayout(hub)), QString());
    // Screen Edit: every Edit button, Preview and Generate Submittal on; no Express Edit, no Previous or Next.
    const QStringList shown = {QStringLiteral("Label1 \"Project Name\""),
                               QStringLiteral("Label2 \"Project Sponsor\""),
                               QStringLiteral("Label3 \"Utility\""),
                               QStringLiteral("Label4 \"Total number of customers project includes:\""),
                               QStringLiteral("Label5 \"Total number of customer sites project includes:\""),
                               QStringLiteral("Label6 \"Total number of measures project includes:\""),
                               QStringLiteral("cmbNumCust \"2\""),
                               QStringLiteral("cmbNumMeasure \"4\""),
                               QStringLiteral("cmbNumSite \"3\""),
                               QStringLiteral("cmdCancel \"&Cancel\""),
                               QStringLiteral("cmdEditCustomer \"Edit Customers\""),
                               QStringLiteral("cmdEditMeasure \"Edit Measures\""),
                               QStringLiteral("cmdEditProjName \"Edit Project Name\""),
                               QStringLiteral("cmdEditProjType \"Edit Size\""),
                               QStringLiteral("cmdEditSite \"Edit Customer Sites\""),
                               QStringLiteral("cmdEditSponsor \"Edit Sponsor\""),
                               QStringLiteral("cmdEditUtility \"Edit Utility\""),
                               QStringLiteral("cmdExpressEntry \"Express Edit\" disabled"),
                               QStringLiteral("cmdGenReport \"Preview Application\""),
                               QStringLiteral("cmdGenSubmittal \"Generate Submittal\""),
                               QStringLiteral("cmdHelp \"&Help\""),
                               QStringLiteral("cmdMainPage \"&Main Page\""),
                               QStringLiteral("cmdNextPage \"&Next\" disabled"),
                               QStringLiteral("cmdOK \"&OK\""),
                               QStringLiteral("cmdPreviousPage \"&Previous\" disabled"),
                               QStringLiteral("cmdSave \"&Save\""),
                               QStringLiteral("fraFooter1"),
                               QStringLiteral("fraFooter2"),
                               QStringLiteral("fraFooter3"),
                               QStringLiteral("fraHeader"),
                               QStringLiteral("lblFormTitle \"Application Scope\""),
                               QStringLiteral("lblProjName \"Harbor Lights Retrofit\""),
                               QStringLiteral("lblProjSponsor \"Bay Sponsor\""),
                               QStringLiteral("lblProjType \"Service Account/Agreement size\""),
                               QStringLiteral("lblProjectName \"Harbor Lights Retrofit\""),
                               QStringLiteral("lblProjectType \"<500 kW or 250,000 therms/year\""),
                               QStringLiteral("lblSheetID \"\""),
                               QStringLiteral("lblSponsorName \"Bay Sponsor\""),
                               QStringLiteral("lblSubmitLevel \"Application\""),
                               QStringLiteral("lblUtility \"Kestin Energy\"")};
    EXPECT_EQ(ShownControls(hub), shown);
}

} // namespace

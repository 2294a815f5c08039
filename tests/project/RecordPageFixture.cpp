/*
 * Builds the state the record page tests start from and gives them helpers for it. SetUp registers
 * the real pages, puts fakes in place of three hubs, creates a project in the store and copies it
 * into the working database. The store is the source: AddCustomers and AddSites create records and
 * then call LoadIntoWorking, which empties the working database first, so a change made only there
 * is lost at the next load. A test therefore adds its records before it edits working rows.
 */
#include "RecordPageFixture.h"

#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

const QStringList kHubNames = {QStringLiteral("frmApplicationScope"), QStringLiteral("frmInstallScope"),
                               QStringLiteral("frmYear1Scope")};

} // namespace

FakeHubs::FakeHubs()
{
    for (const QString& name : kHubNames)
        RegisterPage(name, [name] { return new FakePage(name); });
}

FakeHubs::~FakeHubs()
{
    for (const QString& name : kHubNames)
        UnregisterPage(name);
    RegisterApplicationPages();
}

void RecordPageTest::SetUp()
{
    // Tests of other pages may have left fakes in the pages' places.
    RegisterApplicationPages();
    PageTest::SetUp();
    m_hubs = new FakeHubs;
    SetYearValues(2003);
    AppMode = 2;
    SubmittalLevel = 2;
    EntryMethod = 2;
    ProjectType = 1;
    m_projectID =
        CreateProject(QStringLiteral("Harbour Works"), QStringLiteral("Acme Sponsor"), 1, GetUtilityNames().value(0));
    m_sponsorID = GetProjectSponsorID(m_projectID);
    LoadIntoWorking();
    m_sponsorID = GetProjectSponsorID(m_projectID);
}

void RecordPageTest::TearDown()
{
    // The base class tears down while the fake hubs are still registered, the reverse of the order
    // in SetUp.
    PageTest::TearDown();
    delete m_hubs;
    m_hubs = nullptr;
}

void RecordPageTest::AddCustomers(int count)
{
    for (int i = 0; i < count; ++i)
        CreateCustomer(m_projectID);
    LoadIntoWorking();
}

void RecordPageTest::AddSites(int count)
{
    for (int i = 0; i < count; ++i)
        CreateSite(m_projectID);
    LoadIntoWorking();
}

void RecordPageTest::LoadIntoWorking()
{
    ClearWorkingDatabase();
    ASSERT_EQ(TransferProject(m_projectID, 2003, StoreConnection, WorkingConnection, nullptr, true).Outcome,
              TransferOutcome::Copied);
    // A fresh load counts as unchanged, so a test can tell from DataChanged what the page itself
    // did.
    DataChanged = false;
}

FakePage* RecordPageTest::OpenHub(const QString& hubName)
{
    auto* hub = static_cast<FakePage*>(Load(hubName));
    hub->returns.clear();
    ShowForm(hub);
    PushForm(hub);
    hub->hide();
    return hub;
}

void RecordPageTest::UseStepRows(const QString& formName, const QList<StepRow>& rows)
{
    const QVariant formID = Value(QStringLiteral("SELECT ID FROM Forms WHERE Name=?"), {formName});
    ASSERT_TRUE(formID.isValid()) << formName.toStdString();
    Exec(QStringLiteral("DELETE FROM StepByStep WHERE FormID=?"), {formID});
    // New IDs follow the highest one left in the table. With no rows at all MAX(ID) is null, toInt
    // gives 0 and the first ID is 1.
    int id = Value(QStringLiteral("SELECT MAX(ID) FROM StepByStep")).toInt() + 1;
    for (const StepRow& r : rows)
        Exec(QStringLiteral("INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, "
                            "Description) VALUES (?, ?, ?, ?, ?, '', ?, ?)"),
             {id++, formID, r.name, r.fieldType, r.prompt, r.required ? 1 : 0, r.description});
}

void RecordPageTest::Type(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        // Qt's codes for letter keys are those of the capitals: "x" goes out with key 0x58 and the
        // text "x".
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

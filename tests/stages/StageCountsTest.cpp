// The count lists of the stage hubs: lowering a count removes the picked
// customers or sites one at a time, each with its cascade, in both databases.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "stages/StageCounts.h"
#include "stages/StageSubmittal.h"

#include "PageFixture.h"

#include <QComboBox>
#include <QWidget>

#include <memory>

namespace {

// Fixture for the count lists. A bare widget with two combo boxes plays the hub; a test calls
// Open, moves a list to a lower count, queues the dialog answers and only then calls
// ApplyCountChanges, because the prompts come up inside that call. The checks read the recorded
// dialogs, the lists and the rows in both databases.
class StageCountsTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        m_hub = std::make_unique<QWidget>();
        m_customers = new QComboBox(m_hub.get());
        m_sites = new QComboBox(m_hub.get());
        // The entries start at 1, so a count of n stands at index n - 1; setCurrentIndex(0) in a
        // test therefore asks for one customer.
        for (int i = 1; i <= 5; ++i)
            m_customers->addItem(QString::number(i));
        for (int i = 1; i <= 30; ++i)
            m_sites->addItem(QString::number(i));
    }
    void TearDown() override
    {
        // Deleting the hub also deletes the two lists, which are its children, so m_customers and
        // m_sites must not be used after this.
        m_hub.reset();
        // The script is one shared instance: answers left unused or dialogs recorded here would
        // otherwise carry over into the next test.
        DialogScript::Instance().Reset();
        PageTest::TearDown();
    }

    // A stored project opened into the working database with its records,
    // and the counts shown as the hub shows them when it loads.
    std::unique_ptr<StageCounts> Open(int customers, int sites, StageHubKind kind = StageHubKind::Installation,
                                      const QString& name = QStringLiteral("North Plant"))
    {
        m_projectID = CreateProject(name, QStringLiteral("Bay Sponsor"), 1, QStringLiteral("Kestin Energy"));
        // The project is loaded by name into an emptied working database, so the working rows come
        // from this project alone. Customers and sites are created after the load.
        ClearWorkingDatabase();
        LoadStoredProject(name);
        for (int i = 0; i < customers; ++i)
            CreateCustomer(m_projectID);
        for (int i = 0; i < sites; ++i)
            CreateSite(m_projectID);
        // A count of 0 gives index -1, which leaves the list without a selection: Open(3, 0) shows
        // "3" for customers and nothing for sites.
        m_customers->setCurrentIndex(customers - 1);
        m_sites->setCurrentIndex(sites - 1);
        auto counts = std::make_unique<StageCounts>(m_hub.get(), m_customers, m_sites, kind);
        // Reset hands over the counts that ApplyCountChanges later compares with the lists, so it
        // has to match the number of records just created.
        counts->Reset(m_projectID, static_cast<qint16>(customers), static_cast<qint16>(sites));
        // Cleared last, so that a test sees only what ApplyCountChanges itself does to the flag.
        DataChanged = false;
        return counts;
    }

    // Takes the text after FROM, with any WHERE clause, and runs the same count on the working
    // database and then on the store. The two results stay separate, so a removal that reached
    // only one database shows up as unequal numbers.
    static QList<QVariant> CountBoth(const QString& from, const QVariantList& params = {})
    {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + from;
        return {Value(sql, params, WorkingConnection), Value(sql, params, StoreConnection)};
    }
    static QList<QVariant> Twice(int n) { return {n, n}; }
    static DialogScript& Script() { return DialogScript::Instance(); }

    // Owns both lists through Qt's parent relation; the pointers below only refer to them.
    std::unique_ptr<QWidget> m_hub;
    QComboBox* m_customers = nullptr;
    QComboBox* m_sites = nullptr;
    // Replaced by each Open, so the queries bound to it count only the project opened last.
    qint16 m_projectID = 0;
};

// Going from 3 to 1 takes two removals. The first is picked and confirmed, the second prompt is
// cancelled, and the count settles at 2 instead of the requested 1.
TEST_F(StageCountsTest, LoweringCustomersFromThreeToOneAsksTwiceAndACancelKeepsTwo)
{
    auto counts = Open(3, 0);
    // The padded name checks that the prompt lists it trimmed, as "1 - Bayside Foods".
    Exec(QStringLiteral("UPDATE Customer SET Name = '  Bayside Foods ' WHERE ID = (SELECT MIN(ID) FROM Customer)"));
    m_customers->setCurrentIndex(0);
    Script().AnswerPromptText(QStringLiteral("1 - Bayside Foods"));
    Script().AnswerMsgBox(vbYes);
    Script().CancelPrompt();
    counts->ApplyCountChanges();
    ASSERT_EQ(Script().Prompts().size(), 2);
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Select the customer you would like to remove:"));
    EXPECT_EQ(Script().Prompts()[0].items, (QStringList{"1 - Bayside Foods", "2 - Unnamed", "3 - Unnamed"}));
    // The numbers are positions in the list, not IDs: once the first customer is gone, the former
    // 2 and 3 are offered as 1 and 2.
    EXPECT_EQ(Script().Prompts()[1].items, (QStringList{"1 - Unnamed", "2 - Unnamed"}));
    // Only the picked customer is confirmed; the cancelled prompt leads to no question.
    ASSERT_EQ(Script().MsgBoxes().size(), 1);
    EXPECT_EQ(Script().MsgBoxes()[0].prompt,
              QStringLiteral("Removing this customer will remove associated sites and measures.  This operation "
                             "cannot be undone.\r\nDo you want to continue?"));
    EXPECT_EQ(Script().MsgBoxes()[0].buttons(), QStringLiteral("Yes/No"));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectCustomer WHERE ProjectID = ?"), {m_projectID}), Twice(2));
    EXPECT_EQ(CountBoth(QStringLiteral("Customer WHERE Name = 'Bayside Foods'")), Twice(0));
    // The list goes back from the requested 1 to the count really reached.
    EXPECT_EQ(m_customers->currentText(), QStringLiteral("2"));
    EXPECT_EQ(counts->CustomerCount(), 2);
    EXPECT_FALSE(DataChanged);
}

TEST_F(StageCountsTest, TheFirstYearHubAsksWithItsOwnTextsAndNoStopsTheLoop)
{
    struct Case {
        bool customers;
        QString warning;
    };
    // The warnings are compared character for character, so a change of wording in the first-year
    // hub has to be repeated here.
    const QList<Case> cases = {
        {true, QStringLiteral("Removing this customer will remove associated sites and measures.  THis operation "
                              "cannot be undone.\r\nDo you want to continue?")},
        {false, QStringLiteral("Removing this site will remove associated measures.  This operation caqnnot be "
                               "undone.\r\nDo you want to continue?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customers ? "customer" : "site");
        // Each pass creates its own project within the same test, hence a different name for each.
        auto counts =
            Open(2, 2, StageHubKind::FirstYear, c.customers ? QStringLiteral("East") : QStringLiteral("West"));
        (c.customers ? m_customers : m_sites)->setCurrentIndex(0);
        // Drops the dialogs of the previous pass, so that the single message box expected below
        // belongs to this one. It must come before the answers are queued.
        Script().Reset();
        Script().AnswerPromptText(QStringLiteral("2 - Unnamed"));
        Script().AnswerMsgBox(vbNo);
        counts->ApplyCountChanges();
        // One question only: after No the loop ends, although the list still asks for one fewer.
        ASSERT_EQ(Script().MsgBoxes().size(), 1);
        EXPECT_EQ(Script().MsgBoxes()[0].prompt, c.warning);
        EXPECT_EQ(CountBoth(QStringLiteral("ProjectCustomer WHERE ProjectID = ?"), {m_projectID}), Twice(2));
        EXPECT_EQ(CountBoth(QStringLiteral("ProjectSite WHERE ProjectID = ?"), {m_projectID}), Twice(2));
        EXPECT_EQ((c.customers ? m_customers : m_sites)->currentText(), QStringLiteral("2"));
    }
}

TEST_F(StageCountsTest, RemovingASiteUnlinksItsMeasuresAndDeletesItsMetersAndEnergyUse)
{
    auto counts = Open(1, 2);
    const int site = Value(QStringLiteral("SELECT MIN(SiteID) FROM ProjectSite")).toInt();
    const int other = Value(QStringLiteral("SELECT MAX(SiteID) FROM ProjectSite")).toInt();
    const qint16 measure = CreateMeasure(m_projectID);
    // The rows are written to both databases because the removal is checked in both.
    for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection}) {
        Exec(QStringLiteral("UPDATE Site SET Name = 'North Yard' WHERE ID = ?"), {site}, conn);
        Exec(QStringLiteral("UPDATE Measure SET SiteID = ?, MeterID = 2 WHERE ID = ?"), {site, measure}, conn);
        // Meter IDs repeat from site to site: both sites have a meter 1. The removal must select
        // by SiteID, or the other site's meter would go too.
        Exec(QStringLiteral("INSERT INTO Meter (SiteID, ID) VALUES (?, 1), (?, 2), (?, 1)"), {site, site, other}, conn);
        Exec(QStringLiteral("INSERT INTO SiteEnergyUse (SiteID, ID) VALUES (?, 1)"), {site}, conn);
    }
    m_sites->setCurrentIndex(0);
    Script().AnswerPromptText(QStringLiteral("1 - North Yard"));
    Script().AnswerMsgBox(vbYes);
    counts->ApplyCountChanges();
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Select the site you would like to remove:"));
    EXPECT_EQ(Script().MsgBoxes()[0].prompt,
              QStringLiteral("Removing this site will remove associated measures.  This operation cannot be "
                             "undone.\r\nDo you want to continue?"));
    EXPECT_EQ(CountBoth(QStringLiteral("Site WHERE ID = ?"), {site}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectSite WHERE SiteID = ?"), {site}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("Meter WHERE SiteID = ?"), {site}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("SiteEnergyUse WHERE SiteID = ?"), {site}), Twice(0));
    // The measure stays in the project, detached from site and meter.
    EXPECT_EQ(CountBoth(QStringLiteral("Measure WHERE ID = ? AND SiteID = 0 AND MeterID = 0"), {measure}), Twice(1));
    EXPECT_EQ(CountBoth(QStringLiteral("ProjectMeasure WHERE MeasureID = ?"), {measure}), Twice(1));
    EXPECT_EQ(CountBoth(QStringLiteral("Meter WHERE SiteID = ?"), {other}), Twice(1));
    EXPECT_EQ(counts->SiteCount(), 1);
}

// The site belongs to the second customer, so removing that customer takes the site along while
// the site list is empty and the known site count is still 1.
TEST_F(StageCountsTest, LoweringBothRemovesCustomersFirstAndAnEmptySiteListNeverFails)
{
    auto counts = Open(2, 1);
    const int customer = Value(QStringLiteral("SELECT MAX(CustomerID) FROM ProjectCustomer")).toInt();
    const int site = Value(QStringLiteral("SELECT MIN(SiteID) FROM ProjectSite")).toInt();
    for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
        Exec(QStringLiteral("UPDATE Site SET CustomerID = ? WHERE ID = ?"), {customer, site}, conn);
    m_customers->setCurrentIndex(0);
    // Index -1 stands for a list with no selection; it must not be taken for a count to lower to.
    m_sites->setCurrentIndex(-1);
    Script().AnswerPromptText(QStringLiteral("2 - Unnamed"));
    Script().AnswerMsgBox(vbYes);
    counts->ApplyCountChanges();
    // The customer went with its site; the site count is handled next time.
    EXPECT_EQ(CountBoth(QStringLiteral("Customer WHERE ID = ?"), {customer}), Twice(0));
    EXPECT_EQ(CountBoth(QStringLiteral("Site WHERE ID = ?"), {site}), Twice(0));
    EXPECT_EQ(counts->SiteCount(), 1);
    // No site is left to pick: nothing is asked and the list shows the count again.
    Script().Reset();
    // The customer count now matches its list, so only the empty site list is left to deal with.
    // No site row remains, so the list returns to "1" without a prompt.
    counts->ApplyCountChanges();
    EXPECT_TRUE(Script().Prompts().isEmpty());
    EXPECT_EQ(m_sites->currentText(), QStringLiteral("1"));
    EXPECT_EQ(counts->SiteCount(), 1);
}

} // namespace

namespace {

// Stamping needs only the databases, so the page fixture is used as it stands, without a hub.
class StageTotalsTest : public PageTest {};

// The stamp is the stage's Totals row: the installation's figures are the
// measures' own (a gas measure's in therms, any other's in kWh), the first
// year's those of the measures' first-year rows; a measure of no project
// counts nowhere.
TEST_F(StageTotalsTest, TheStampIsTheStagesTotalsRowOfTheProjectsMeasures)
{
    const qint16 id =
        CreateProject(QStringLiteral("North Plant"), QStringLiteral("Bay Sponsor"), 1, QStringLiteral("Kestin Energy"));
    ClearWorkingDatabase();
    LoadStoredProject(QStringLiteral("North Plant"));
    const qint16 first = CreateMeasure(id);
    const qint16 second = CreateMeasure(id);
    // This measure counts by its kWh, so its 10 therms must stay out of the therms total. Measure
    // type 4 below is the gas one and brings the 30.
    Exec(QStringLiteral("UPDATE Measure SET MeasureTypeID = 2, SavedKW = 1.5, SavedKWh = 1000, SavedTherm = 10, "
                        "Incentive = 200, ProposedKWh = 500 WHERE ID = ?"),
         {first});
    Exec(QStringLiteral("UPDATE Measure SET MeasureTypeID = 4, SavedKW = 2.5, SavedKWh = 0, SavedTherm = 30, "
                        "Incentive = 300 WHERE ID = ?"),
         {second});
    // It has no ProjectMeasure row; if it were counted, its 7s would show as 1007 kWh and an
    // incentive of 507.
    Exec(
        QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, SavedKWh, Incentive) VALUES (99, 'x', 2, 7, 7)"));
    // Old first-year values, there to prove that a later stamp overwrites them even where the new
    // total is 0.
    Exec(QStringLiteral("UPDATE Project SET Year1SubmitDate = '01-02-2002', Year1SavedKW = 9, Year1Incentive = 9"));
    // A fixed date is passed in, so the expected text, month first, does not depend on the day the
    // test runs.
    const QDate today(2003, 7, 4);

    StampStageTotals(id, StageHubKind::Installation, today);
    EXPECT_EQ(Value(QStringLiteral("SELECT InstallSubmitDate FROM Project")).toString(), QStringLiteral("07-04-2003"));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT InstallSavedKW FROM Project")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT InstallSavedKWh FROM Project")).toDouble(), 1000.0);
    // 30 and not 40: the first measure's therms are left out.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT InstallSavedTherm FROM Project")).toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT InstallIncentive FROM Project")).toDouble(), 500.0);

    // No first-year row belongs to the measures: no first-year kWh or
    // incentive, today's date; the gas measure's therms are the estimate's.
    StampStageTotals(id, StageHubKind::FirstYear, today);
    EXPECT_EQ(Value(QStringLiteral("SELECT Year1SubmitDate FROM Project")).toString(), QStringLiteral("07-04-2003"));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Year1SavedKW FROM Project")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Year1SavedKWh FROM Project")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Year1SavedTherm FROM Project")).toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Year1Incentive FROM Project")).toDouble(), 0.0);

    // The first-year kWh and incentive differ from the estimate (1100 against 1000, 220 against
    // 200), so the checks below show which rows were read. Row 99 again belongs to no project.
    Exec(QStringLiteral("INSERT INTO Year1Measure (ID, ActualKWh, SavedKW, SavedKWh, SavedTherm, Incentive) VALUES "
                        "(?, 400, 1.5, 1100, 10, 220), (?, 0, 2.5, 0, 30, 300), (99, 7, 7, 7, 7, 7)"),
         {first, second});
    StampStageTotals(id, StageHubKind::FirstYear, today);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Year1SavedKW FROM Project")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Year1SavedKWh FROM Project")).toDouble(), 1100.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Year1SavedTherm FROM Project")).toDouble(), 30.0);
    // 220 + 300 from the first-year rows; the estimates would give 500.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Year1Incentive FROM Project")).toDouble(), 520.0);
}

// The stamped savings and incentive are the Totals rows of the stage's page
// and report: the sums of the figures their lines show.
TEST_F(StageTotalsTest, TheStampAddsTheFiguresAsTheLinesShowThem)
{
    const qint16 id =
        CreateProject(QStringLiteral("North Plant"), QStringLiteral("Bay Sponsor"), 1, QStringLiteral("Kestin Energy"));
    ClearWorkingDatabase();
    LoadStoredProject(QStringLiteral("North Plant"));
    for (int i = 0; i < 2; ++i) {
        const qint16 measure = CreateMeasure(id);
        // Each figure is chosen so that rounding before adding differs from rounding the sum:
        // 0.505 shows as 0.51, 10.4 as 10 and 1.004 as 1.00.
        Exec(
            QStringLiteral("UPDATE Measure SET MeasureTypeID = 2, SavedKW = 0.505, SavedKWh = 10.4, Incentive = 1.004, "
                           "ProposedKWh = 500 WHERE ID = ?"),
            {measure});
        // The first-year row repeats the estimate, with actual use above 0, so both stages must
        // stamp the same totals.
        Exec(QStringLiteral("INSERT INTO Year1Measure (ID, ActualKWh, SavedKW, SavedKWh, Incentive) VALUES "
                            "(?, 490, 0.505, 10.4, 1.004)"),
             {measure});
    }
    for (const StageHubKind kind : {StageHubKind::Installation, StageHubKind::FirstYear}) {
        const QString prefix = kind == StageHubKind::Installation ? QStringLiteral("Install") : QStringLiteral("Year1");
        SCOPED_TRACE(prefix.toStdString());
        StampStageTotals(id, kind, QDate(2003, 7, 4));
        // Joins the stage's prefix and the figure into a Project column, such as InstallSavedKW or
        // Year1SavedKW.
        const auto stamped = [&prefix](const char* figure) {
            return Value(QStringLiteral("SELECT %1%2 FROM Project").arg(prefix, QLatin1String(figure))).toDouble();
        };
        // 0.51 + 0.51; adding the raw figures would give 1.01.
        EXPECT_DOUBLE_EQ(stamped("SavedKW"), 1.02);
        // 10 + 10, where the raw sum of 20.8 would round to 21.
        EXPECT_DOUBLE_EQ(stamped("SavedKWh"), 20.0);
        // 1.00 + 1.00, where the raw sum of 2.008 would round to 2.01.
        EXPECT_DOUBLE_EQ(stamped("Incentive"), 2.0);
    }
}

} // namespace

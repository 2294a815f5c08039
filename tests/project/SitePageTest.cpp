// The site pages: moving between the project's sites, each site's link to
// a customer, its texts and facility numbers, a failed load; the meter and
// energy-use page with its rows kept in their places; the guided walk over
// the sites and their meter data.
#include "RecordPageFixture.h"

#include "data/DatabaseFuncs.h"
#include "project/frmSiteData1.h"
#include "project/frmSiteData2.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The same strings name the pages in the registry, their forms in the guided-entry tables and
// their entries in the hub's list of returns.
const QString kSite = QStringLiteral("frmSiteData1");
const QString kMeter = QStringLiteral("frmSiteData2");

class SitePageTest : public RecordPageTest {
protected:
    void SetUp() override
    {
        RecordPageTest::SetUp();
        // Without guided-entry rows neither form has a required field to ask about. A test that
        // wants prompts or questions puts in rows of its own.
        UseStepRows(kSite, {});
        UseStepRows(kMeter, {});
    }
    // Opens the site page over a fresh hub at a position counted from 1. The lists are set up by
    // InitSiteData before DoFormDisplay shows a site. In a guided walk the page may be gone soon
    // after this call, so the pointer is of use only where the user stays on the page.
    frmSiteData1* Open(qint16 site = 1)
    {
        m_hub = OpenHub();
        auto* page = LoadAs<frmSiteData1>(kSite);
        page->InitSiteData();
        page->DoFormDisplay(site);
        return page;
    }
    // Gives null if the meter page did not get loaded, which is why some callers assert on the
    // result before they use it.
    frmSiteData2* OpenMeters(frmSiteData1* site)
    {
        Press(site, QStringLiteral("cmdEditMeter"));
        return qobject_cast<frmSiteData2*>(FindLoadedForm(kMeter));
    }
    static QLineEdit* Box(Page* page, const QString& name) { return Find<QLineEdit>(page, name); }
    // Row boxes are named with an index from 0, so the third therms box is "txtTherms_2". The
    // database row behind it has the ID index + 1, here 3.
    static QLineEdit* Cell(Page* page, const char* name, int index)
    {
        return Find<QLineEdit>(page, QLatin1String(name) + QLatin1Char('_') + QString::number(index));
    }
    static QComboBox* Company(Page* page, int index)
    {
        return Find<QComboBox>(page, QStringLiteral("cboEnergySupplierOut_") + QString::number(index));
    }
    static QComboBox* List(Page* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    // Turns a position from 1 into the ID of the row at that place in ID order, in the working
    // database. It depends on the order at the moment of the call: a changed ID can shift the
    // other positions. A position past the end gives 0.
    qint16 ID(const char* table, int position)
    {
        return static_cast<qint16>(Value(QStringLiteral("SELECT ID FROM ") + QLatin1String(table)
                                             + QStringLiteral(" ORDER BY ID LIMIT 1 OFFSET ?"),
                                         {position - 1})
                                       .toInt());
    }
    // A project of one customer with one site: the site's ID.
    qint16 OneSite()
    {
        AddCustomers(1);
        AddSites(1);
        return ID("Site", 1);
    }
    QVariant SiteValue(int position, const char* column)
    {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Site WHERE ID=?"),
                     {ID("Site", position)});
    }
    // Reads a whole result as nested lists, so one comparison checks the values, the order and the
    // absence of further rows. It reads the working database; checks of the store pass
    // StoreConnection to Value instead.
    QList<QVariantList> Rows(const QString& sql, qint16 siteID)
    {
        QList<QVariantList> rows;
        ado::Recordset rs;
        rs.Open(sql, WorkingConnection, ado::adOpenStatic, ado::adLockReadOnly, {siteID});
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row << rs.Fields(i).Value();
            rows << row;
        }
        rs.Close();
        return rows;
    }
    FakePage* m_hub = nullptr;
};

TEST_F(SitePageTest, SitesAreListedAndLinkedToACustomer)
{
    AddCustomers(2);
    AddSites(3);
    Exec(QStringLiteral("UPDATE Customer SET Name='Valley Dairy' WHERE ID=?"), {ID("Customer", 2)});
    Exec(QStringLiteral("UPDATE Site SET Name=' Packing Shed ', CustomerID=? WHERE ID=?"),
         {ID("Customer", 2), ID("Site", 1)});
    Exec(QStringLiteral("UPDATE Site SET CustomerID=NULL WHERE ID=?"), {ID("Site", 2)});
    Exec(QStringLiteral("UPDATE Site SET CustomerID=999 WHERE ID=?"), {ID("Site", 3)});
    frmSiteData1* page = Open();
    QComboBox* sites = List(page, "cmbSelSite");
    ASSERT_EQ(sites->count(), 3);
    // The stored name has a space at each end, which the list drops. Site 2 still has the name it
    // was created with and is listed as Unnamed.
    EXPECT_EQ(sites->itemText(0), QStringLiteral("1 - Packing Shed"));
    EXPECT_EQ(sites->itemText(1), QStringLiteral("2 - Unnamed"));
    EXPECT_EQ(List(page, "cmbSelCust")->currentText(), QStringLiteral("2 - Valley Dairy"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Site 1 of 3"));
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdPreviousPage"))->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    // Filling the lists and boxes must not count as an edit, or each visit to a site would look
    // like unsaved work.
    EXPECT_FALSE(DataChanged);

    // A site without a customer, or with one not in the project, shows the first.
    for (int position : {2, 3}) {
        Press(page, QStringLiteral("cmdNextPage"));
        EXPECT_EQ(List(page, "cmbSelCust")->currentIndex(), 0) << position;
    }
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    EXPECT_FALSE(DataChanged);
    Press(page, QStringLiteral("cmdPreviousPage"));
    // Both links are written by moving alone: site 2 was saved when the page went on to site 3,
    // and site 3 by this step back. Each gets the first customer, which the list had shown in
    // place of the null and of 999.
    EXPECT_EQ(SiteValue(3, "CustomerID").toInt(), ID("Customer", 1));
    EXPECT_EQ(SiteValue(2, "CustomerID").toInt(), ID("Customer", 1));
    // Choosing another customer is an edit of the user's and sets DataChanged, unlike the fallback
    // to the first customer above.
    List(page, "cmbSelCust")->setCurrentIndex(1);
    EXPECT_TRUE(DataChanged);
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(SiteValue(2, "CustomerID").toInt(), ID("Customer", 2));
    // cmdSave has to reach the project store as well, so the same link is read a second time over
    // StoreConnection.
    EXPECT_EQ(Value(QStringLiteral("SELECT CustomerID FROM Site WHERE ID=?"), {ID("Site", 2)}, StoreConnection).toInt(),
              ID("Customer", 2));
}

TEST_F(SitePageTest, TextsStateAndFacilityNumbersRoundTrip)
{
    AddCustomers(1);
    AddSites(1);
    // These values try the display rules: NV leaves the state list without a selection, an area of
    // 0 shows as an empty box and an age of 12 shows as it is.
    Exec(QStringLiteral("UPDATE Site SET State='NV', FacilityArea=0, FacilityAge=12 WHERE ID=?"), {ID("Site", 1)});
    frmSiteData1* page = Open();
    EXPECT_EQ(List(page, "cmbState")->count(), 1);
    EXPECT_EQ(List(page, "cmbState")->currentIndex(), -1);
    EXPECT_EQ(Box(page, QStringLiteral("txtBldgArea"))->text(), QString());
    EXPECT_EQ(Box(page, QStringLiteral("txtBldgAge"))->text(), QStringLiteral("12"));

    // The opening words take 21 characters, and 234 more make 255. The apostrophe would end a
    // string literal early if the text were put into the SQL without quoting.
    const QString description = QStringLiteral("Owner's packing shed ") + QString(234, QLatin1Char('x'));
    ASSERT_EQ(description.size(), 255);
    Find<QPlainTextEdit>(page, QStringLiteral("txtSiteDescrip"))->setPlainText(description);
    Box(page, QStringLiteral("txtSiteName"))->setText(QStringLiteral("  Shed 4 "));
    Box(page, QStringLiteral("txtBldgArea"))->setText(QStringLiteral("1250.5"));
    Box(page, QStringLiteral("txtBldgAge"))->clear();
    Box(page, QStringLiteral("mskPhone"))->setText(QStringLiteral("5305550123"));
    page->SaveData();
    // The name keeps the spaces typed around it; they are dropped for display in the list, not in
    // the row.
    EXPECT_EQ(SiteValue(1, "Name").toString(), QStringLiteral("  Shed 4 "));
    EXPECT_EQ(SiteValue(1, "Description").toString(), description);
    // With no state selected a single space is stored, which replaces the NV set above. The empty
    // city is stored in the same way, so a check for an empty string would not match either
    // column.
    EXPECT_EQ(SiteValue(1, "State").toString(), QStringLiteral(" "));
    EXPECT_EQ(SiteValue(1, "City").toString(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(SiteValue(1, "FacilityArea").toDouble(), 1250.5);
    // A cleared number box is saved as 0, the counterpart of showing an area of 0 as empty.
    EXPECT_EQ(SiteValue(1, "FacilityAge").toInt(), 0);
    EXPECT_EQ(SiteValue(1, "ContactPhone").toString(), QStringLiteral("(530) 555-0123"));
    // Each page name in MissingData is followed by a comma. The site page has no required fields
    // here and is not named; the meter page stays in the list as long as nothing has been entered
    // on it.
    EXPECT_EQ(SiteValue(1, "MissingData").toString(), QStringLiteral("frmSiteData2,"));

    // Whole numbers only in age and floors; a number their column cannot hold is refused.
    QLineEdit* floors = Box(page, QStringLiteral("txtNoFloors"));
    floors->clear();
    // The point and the "x" are refused key by key while the digits go in, so 2.5x ends as 25 and
    // not as 2 or 2.5.
    Type(floors, QStringLiteral("2.5x"));
    EXPECT_EQ(floors->text(), QStringLiteral("25"));
    // setText puts the number in without key presses, so 40000 gets past the key filter and must
    // be caught by the range check in SaveData. The column still reads 0 afterwards.
    floors->setText(QStringLiteral("40000"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    page->SaveData();
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("The building age and the number of floors must be whole numbers from 0 to 32767."));
    EXPECT_EQ(SiteValue(1, "NumFloors").toInt(), 0);
    QLineEdit* area = Box(page, QStringLiteral("txtBldgArea"));
    area->clear();
    // The area may have a fraction, so here the point is accepted and only the letter is dropped.
    Type(area, QStringLiteral("12a.5"));
    EXPECT_EQ(area->text(), QStringLiteral("12.5"));
}

// Return in the site description starts a new line; Tab moves on to the
// facility area, as in every other box of the page; the description keeps
// only what was typed.
TEST_F(SitePageTest, TabLeavesTheBriefSiteDescription)
{
    AddCustomers(1);
    AddSites(1);
    frmSiteData1* page = Open();
    // Qt reports a focus widget only for an active window, so without this wait the focus check
    // below could fail for reasons that have nothing to do with the page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    auto* description = Find<QPlainTextEdit>(page, QStringLiteral("txtSiteDescrip"));
    description->setFocus();
    ProcessEvents();
    QTest::keyClicks(description, QStringLiteral("Cold"));
    // Return starts a new line, as in the guided entry's box for the description.
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, QStringLiteral("store"));
    // Return must not reach a default button of the page, which could close it in the middle of
    // the description.
    EXPECT_TRUE(page->isVisible());
    // A QPlainTextEdit puts a tab character into its text unless it is told to let Tab change the
    // focus. The two checks below cover both halves: the focus has moved and no tab was added.
    QTest::keyClick(description, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), Box(page, QStringLiteral("txtBldgArea")));
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Cold\nstore"));
    // The area box takes the focus with its text selected.
    EXPECT_EQ(Box(page, QStringLiteral("txtBldgArea"))->selectedText(),
              Box(page, QStringLiteral("txtBldgArea"))->text());
}

TEST_F(SitePageTest, AFailedLoadClearsThePageAndWritesNothing)
{
    AddCustomers(1);
    AddSites(2);
    Exec(QStringLiteral("UPDATE Site SET Name='Second', City='Lodi' WHERE ID=?"), {ID("Site", 2)});
    frmSiteData1* page = Open();
    Box(page, QStringLiteral("txtSiteName"))->setText(QStringLiteral("First"));
    Box(page, QStringLiteral("txtSiteCity"))->setText(QStringLiteral("Chico"));
    // The second site's row is out of reach while the page switches to it.
    const qint16 second = ID("Site", 2);
    // The ID was read beforehand because ID() goes by order: with -5 in the table this row would
    // sort ahead of the first site and take position 1.
    Exec(QStringLiteral("UPDATE Site SET ID=-5 WHERE ID=?"), {second});
    // The answer has to be queued before the press, since the message comes up while the press is
    // being handled.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(
        DialogScript::Instance().LastPrompt(),
        QStringLiteral("There has been an internal error.  It is strongly recommended that you restart the program."));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().last().icon(), MsgBoxIconText(vbCritical));
    // The first site's texts must not stay on show under the second site, where a later save could
    // write them into the wrong row.
    EXPECT_EQ(Box(page, QStringLiteral("txtSiteName"))->text(), QString());
    EXPECT_EQ(Box(page, QStringLiteral("txtSiteCity"))->text(), QString());
    // The row is put back before the page moves again. Leaving a site normally saves it, so if the
    // failed load did not prevent that, the blank boxes would now overwrite Second and Lodi and
    // the checks below would show it.
    Exec(QStringLiteral("UPDATE Site SET ID=? WHERE ID=-5"), {second});
    Press(page, QStringLiteral("cmdPreviousPage"));
    // The first site was saved before the load of the second failed, so its edit is kept.
    EXPECT_EQ(SiteValue(1, "City").toString(), QStringLiteral("Chico"));
    EXPECT_EQ(SiteValue(2, "Name").toString(), QStringLiteral("Second"));
    EXPECT_EQ(SiteValue(2, "City").toString(), QStringLiteral("Lodi"));
}

TEST_F(SitePageTest, OkAndCancelReturnToTheHub)
{
    AddCustomers(1);
    AddSites(1);
    frmSiteData1* page = Open();
    Box(page, QStringLiteral("txtSiteCity"))->setText(QStringLiteral("Chico"));
    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();
    // Cancel drops the typed city: the row still holds the single space that stands for an empty
    // text.
    EXPECT_EQ(SiteValue(1, "City").toString(), QStringLiteral(" "));
    EXPECT_EQ(m_hub->returns, QStringList{kSite});

    // Open goes through OpenHub, which empties the hub's list of returns. The one entry expected
    // at the end therefore belongs to this second round alone.
    page = Open();
    // The city becomes a required field while it is still empty. The first OK therefore asks, and
    // No keeps the page loaded; once the box is filled, the second OK goes through with no further
    // answer queued.
    UseStepRows(kSite, {{QStringLiteral("txtSiteCity"), 3, QStringLiteral("City?"), true, QStringLiteral("City")}});
    DialogScript::Instance().AnswerMsgBox(vbNo);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(FindLoadedForm(kSite), page);
    Box(page, QStringLiteral("txtSiteCity"))->setText(QStringLiteral("Chico"));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(SiteValue(1, "City").toString(), QStringLiteral("Chico"));
    EXPECT_EQ(SiteValue(1, "MissingData").toString(), QStringLiteral("frmSiteData2,"));
    EXPECT_EQ(m_hub->returns, QStringList{kSite});
    EXPECT_TRUE(m_hub->isVisible());
}

TEST_F(SitePageTest, EscSavesTheSiteAndOpensItsMeters)
{
    AddCustomers(1);
    AddSites(2);
    frmSiteData1* page = Open(2);
    Box(page, QStringLiteral("txtSiteName"))->setText(QStringLiteral("Barn"));
    // Esc does not act as Cancel on this page: it writes the site and goes on to the meters. The
    // test starts at site 2 so that a meter page opened for the wrong site would show in its
    // label.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(page, &esc);
    EXPECT_EQ(SiteValue(2, "Name").toString(), QStringLiteral("Barn"));
    Page* meter = FindLoadedForm(kMeter);
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->isVisible());
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(Find<QLabel>(meter, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Site 2 of 2"));
    Press(meter, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_TRUE(page->isVisible());
    // Coming back from the meters must leave the page on the site it was showing, not on the first
    // one.
    EXPECT_EQ(page->CurrentSite(), 2);
}

TEST_F(SitePageTest, MeterRowsKeepTheirPlacesAndEmptyRowsGo)
{
    const qint16 site = OneSite();
    frmSiteData1* page = Open();
    frmSiteData2* meter = OpenMeters(page);
    ASSERT_NE(meter, nullptr);
    QStringList companies;
    for (int i = 0; i < Company(meter, 0)->count(); ++i)
        companies << Company(meter, 0)->itemText(i);
    EXPECT_EQ(companies,
              QStringList({QString(), QStringLiteral("Halvor"), QStringLiteral("Norvale"), QStringLiteral("Kestin")}));
    // Row 0 gets only a supplier and row 2 only a therms value, with row 1 left empty between
    // them. That gap shows whether the rows are renumbered when they are saved.
    Cell(meter, "txtEnergySupplier", 0)->setText(QStringLiteral("Halvor  "));
    Cell(meter, "txtTherms", 2)->setText(QStringLiteral("1200.5"));
    for (int i = 0; i < 3; ++i) {
        Company(meter, i)->setCurrentIndex(i + 1);
        Cell(meter, "txtMeterNumber", i)->setText(QStringLiteral("M-") + QString::number(i + 1));
    }
    Cell(meter, "txtAcctNumber", 3)->setText(QStringLiteral("A-4")); // no company chosen
    EXPECT_TRUE(DataChanged);
    Press(meter, QStringLiteral("cmdSave"));
    // The IDs are 1 and 3: the empty middle row is not stored and does not pull the third one up.
    // Texts on this page are stored with one more space at the end, so "Halvor" with two spaces
    // comes back with three, an empty supplier is one space, and blank numbers become 0.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT ID, Supplier, Usage, Peak, Therms FROM SiteEnergyUse WHERE SiteID=? ORDER BY ID"),
             site),
        (QList<QVariantList>{{1, QStringLiteral("Halvor   "), 0.0, 0.0, 0.0},
                             {3, QStringLiteral(" "), 0.0, 0.0, 1200.5}}));
    // The three chosen companies are stored with the UtilityIDs 1 to 3. Row 4 has no choice and is
    // stored with -1, kept by its account number alone.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, UtilityID, UtilityMeterNum, UtilityAcctNum FROM Meter WHERE SiteID=? "
                                  "ORDER BY ID"),
                   site),
              (QList<QVariantList>{{1, 1, QStringLiteral("M-1 "), QStringLiteral(" ")},
                                   {2, 2, QStringLiteral("M-2 "), QStringLiteral(" ")},
                                   {3, 3, QStringLiteral("M-3 "), QStringLiteral(" ")},
                                   {4, -1, QStringLiteral(" "), QStringLiteral("A-4 ")}}));
    // Save read the rows back: trimmed texts, numbers as text.
    EXPECT_EQ(Cell(meter, "txtEnergySupplier", 0)->text(), QStringLiteral("Halvor"));
    // A number left blank comes back from the save as "0", so the boxes of row 0 are no longer
    // empty although only the supplier was typed.
    EXPECT_EQ(Cell(meter, "txtElectUsage", 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(Company(meter, 3)->currentIndex(), -1);

    // Emptied rows go; the others keep their numbers. The empty first company is a choice.
    for (int i = 0; i < 2; ++i) {
        Company(meter, i)->setCurrentIndex(-1);
        Cell(meter, "txtMeterNumber", i)->clear();
    }
    Company(meter, 3)->setCurrentIndex(0);
    Cell(meter, "txtAcctNumber", 3)->clear();
    Cell(meter, "txtEnergySupplier", 0)->clear();
    // The zeros read back after the save have to be cleared along with the supplier for row 0 to
    // count as emptied.
    for (const char* name : {"txtElectUsage", "txtPeakkW", "txtTherms"})
        Cell(meter, name, 0)->clear();
    Press(meter, QStringLiteral("cmdOK"));
    ProcessEvents();
    // Meter 4 has no text left, yet it stays because the blank company at index 0 was chosen, and
    // it is stored with UtilityID 0. Meters 1 and 2 are at index -1 with no text and are deleted.
    // Meter 3 keeps its ID though it is now the first row.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, UtilityID FROM Meter WHERE SiteID=? ORDER BY ID"), site),
              (QList<QVariantList>{{3, 3}, {4, 0}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID FROM SiteEnergyUse WHERE SiteID=? ORDER BY ID"), site),
              (QList<QVariantList>{{3}}));
    // With the meter data entered and OK pressed, the meter page's name is gone from MissingData.
    EXPECT_EQ(SiteValue(1, "MissingData").toString(), QString());
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(page->bDoingExpress);

    // Cancel leaves the stored rows as they were.
    meter = OpenMeters(page);
    EXPECT_EQ(Company(meter, 2)->currentText(), QStringLiteral("Kestin"));
    EXPECT_EQ(Cell(meter, "txtMeterNumber", 2)->text(), QStringLiteral("M-3"));
    Cell(meter, "txtMeterNumber", 2)->clear();
    Company(meter, 2)->setCurrentIndex(-1);
    Press(meter, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID FROM Meter WHERE SiteID=? ORDER BY ID"), site),
              (QList<QVariantList>{{3}, {4}}));
}

// What the user does: two meters, OK, Save; the second emptied, OK, Save;
// the project opened again shows the first meter only, as the store holds it.
TEST_F(SitePageTest, AnEmptiedMeterStaysGoneWhenTheProjectIsOpenedAgain)
{
    // The site has the same ID in the working database and in the store, so this one value serves
    // the queries on both, also after the project is loaded again.
    const qint16 site = OneSite();
    frmSiteData1* page = Open();
    frmSiteData2* meter = OpenMeters(page);
    for (int i = 0; i < 2; ++i) {
        Company(meter, i)->setCurrentIndex(i + 1);
        Cell(meter, "txtMeterNumber", i)->setText(QStringLiteral("M-") + QString::number(i + 1));
    }
    Press(meter, QStringLiteral("cmdOK"));
    ProcessEvents();
    Press(page, QStringLiteral("cmdSave"));
    const QString stored = QStringLiteral("SELECT ID FROM Meter WHERE SiteID = ? ORDER BY ID");
    // GROUP_CONCAT folds the ordered IDs into one value, so a single comparison shows which meters
    // the store holds.
    EXPECT_EQ(
        Value(QStringLiteral("SELECT GROUP_CONCAT(ID) FROM (") + stored + QLatin1Char(')'), {site}, StoreConnection),
        QVariant(QStringLiteral("1,2")));

    meter = OpenMeters(page);
    Company(meter, 1)->setCurrentIndex(-1);
    Cell(meter, "txtMeterNumber", 1)->clear();
    Press(meter, QStringLiteral("cmdOK"));
    ProcessEvents();
    // This save has to delete from the store too. If it only updated and inserted rows, meter 2
    // would stay there and come back with the next load.
    Press(page, QStringLiteral("cmdSave"));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();

    // The working database is emptied and filled from the store, so what the page shows next can
    // only come from what was saved there.
    LoadIntoWorking();
    meter = OpenMeters(Open());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(Cell(meter, "txtMeterNumber", 0)->text(), QStringLiteral("M-1"));
    EXPECT_EQ(Cell(meter, "txtMeterNumber", 1)->text(), QString());
    EXPECT_EQ(Company(meter, 1)->currentIndex(), -1);
    EXPECT_EQ(Rows(stored, site), (QList<QVariantList>{{1}}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Meter WHERE SiteID = ?"), {site}, StoreConnection),
              QVariant(1));
}

// A meter that the working database holds twice (from a file of an earlier
// version) is saved as the one row the page shows, in place of the store's.
TEST_F(SitePageTest, AMeterHeldTwiceIsSavedAsTheRowThePageShows)
{
    const qint16 site = OneSite();
    // Both databases get two rows with the ID 2 for the same site, differing only in the meter
    // number.
    for (const char* number : {"first", "second"})
        for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
            Exec(QStringLiteral("INSERT INTO Meter (ID, SiteID, UtilityID, RateSchedule, UtilityMeterNum, "
                                "UtilityAcctNum) VALUES (2, ?, 1, ' ', ?, ' ')"),
                 {site, QLatin1String(number)}, conn);
    frmSiteData1* page = Open();
    frmSiteData2* meter = OpenMeters(page);
    // Which of the two rows the page picks is left open. The test takes the number from the page
    // and asks only that the same one is saved. Index 1 is the row with the ID 2.
    const QString shown = Cell(meter, "txtMeterNumber", 1)->text();
    // The meter page is cancelled, so the pair has to be reduced to one row by the site page's
    // save alone.
    Press(meter, QStringLiteral("cmdCancel"));
    ProcessEvents();
    Press(page, QStringLiteral("cmdSave"));
    // Had both rows been kept, this would read "first,second" or the reverse and match neither
    // number. TRIM takes off the space that is stored after a text.
    EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(TRIM(UtilityMeterNum)) FROM Meter WHERE SiteID = ?"), {site},
                    StoreConnection),
              QVariant(shown));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    LoadIntoWorking();
    meter = OpenMeters(Open());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(Cell(meter, "txtMeterNumber", 1)->text(), shown);
}

TEST_F(SitePageTest, NumberFieldsOfTheMeterPageTakeOnlyNumbers)
{
    AddCustomers(1);
    AddSites(1);
    frmSiteData2* meter = OpenMeters(Open());
    QLineEdit* usage = Cell(meter, "txtElectUsage", 1);
    // The "x" is refused and so is the second point, while the digits around them are accepted:
    // 123.5 is followed by 1 and gives 123.51.
    Type(usage, QStringLiteral("12x3.5.1"));
    EXPECT_EQ(usage->text(), QStringLiteral("123.51"));
}

TEST_F(SitePageTest, AGuidedWalkTakesEachSiteWithItsMeterQuestion)
{
    AddCustomers(1);
    AddSites(2);
    // The fixture sets 2, where the user fills in the page freely. The value has to be changed
    // before Open, because the walk starts from there.
    EntryMethod = 1;
    UseStepRows(kSite,
                {{QStringLiteral("txtSiteName"), 3, QStringLiteral("Site name?"), true, QStringLiteral("Name")}});
    // This one row is asked three times, once for each supplier box. It is not required, so the
    // two empty answers are accepted.
    UseStepRows(kMeter, {{QStringLiteral("txtEnergySupplier"), 3, QStringLiteral("Supplier <INDEX>?"), false,
                          QStringLiteral("Supplier")}});
    auto& script = DialogScript::Instance();
    // Site 1: its name, Yes to the meters, three suppliers, No to staying on the meters,
    // then No to staying on the site.
    script.AnswerPromptText(QStringLiteral("North Yard"));
    script.AnswerMsgBox(vbYes);
    script.AnswerPromptText(QStringLiteral("Halvor"));
    script.AnswerPromptText(QString());
    script.AnswerPromptText(QString());
    script.AnswerMsgBox(vbNo);
    script.AnswerMsgBox(vbNo);
    // Site 2: its name, No to the meters, No to staying: back to the hub.
    script.AnswerPromptText(QStringLiteral("South Yard"));
    script.AnswerMsgBox(vbNo);
    script.AnswerMsgBox(vbNo);
    Open();
    ProcessEvents();
    QStringList questions;
    for (const ShownMsgBox& box : script.MsgBoxes())
        questions << box.prompt;
    // Site 1 brings three questions and site 2 only two, since No to its meters also skips the
    // question that ends the meter page. The order shows that the first site is finished before
    // the second begins.
    EXPECT_EQ(questions, QStringList({QStringLiteral("Would you like to enter the meter data for this site?"),
                                      QStringLiteral("Would you like to continue working on this meter data?"),
                                      QStringLiteral("Would you like to continue working on this site?"),
                                      QStringLiteral("Would you like to enter the meter data for this site?"),
                                      QStringLiteral("Would you like to continue working on this site?")}));
    EXPECT_EQ(SiteValue(1, "Name").toString(), QStringLiteral("North Yard"));
    EXPECT_EQ(SiteValue(2, "Name").toString(), QStringLiteral("South Yard"));
    EXPECT_EQ(
        Value(QStringLiteral("SELECT Supplier FROM SiteEnergyUse WHERE SiteID=? AND ID=1"), {ID("Site", 1)}).toString(),
        QStringLiteral("Halvor "));
    EXPECT_EQ(FindLoadedForm(kSite), nullptr);
    EXPECT_EQ(FindLoadedForm(kMeter), nullptr);
    // The hub hears from the walk once, after the last site, and not once for each site.
    EXPECT_EQ(m_hub->returns, QStringList{kSite});
}

} // namespace

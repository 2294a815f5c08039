// The customer pages: moving between the project's customers, saving each
// one, the first-time participant box by programme year and customer size,
// the guided walk over several customers and the way back to the hub.
#include "RecordPageFixture.h"

#include "data/DatabaseFuncs.h"
#include "project/frmCustomerData1.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kCustomer = QStringLiteral("frmCustomerData1");

// Tests name a customer by one-based position, as the page itself does, and the helpers turn that
// into a row ID. Widgets are looked up by object name, while Stored reads the database, so a test
// can tell what is on screen from what has been saved.
class CustomerPageTest : public RecordPageTest {
protected:
    // Opens the hub before the page, so that the hub is there to record the page's return. With
    // EntryMethod at 1 the guided prompts are answered from the script, so answers must be queued
    // before this call.
    frmCustomerData1* Open(qint16 position = 1)
    {
        m_hub = OpenHub();
        auto* page = LoadAs<frmCustomerData1>(kCustomer);
        page->InitCustomerData();
        page->DoFormDisplay(position);
        return page;
    }
    QLineEdit* Box(Page* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    QComboBox* Selector(Page* page) { return Find<QComboBox>(page, QStringLiteral("cmbSelCust")); }
    // Keeps the display order, so comparing the list also checks how the customers are sorted.
    QStringList SelectorItems(Page* page)
    {
        QStringList items;
        for (int i = 0; i < Selector(page)->count(); ++i)
            items << Selector(page)->itemText(i);
        return items;
    }
    // Position 1 becomes OFFSET 0, the lowest ID. The ORDER BY must match the selector's order, or
    // the row checked would not be the customer on the page.
    qint16 CustomerID(int position)
    {
        return static_cast<qint16>(
            Value(QStringLiteral("SELECT ID FROM Customer ORDER BY ID LIMIT 1 OFFSET ?"), {position - 1}).toInt());
    }
    // SQL cannot bind a column name as a parameter, so it is joined into the text and must be a
    // literal from the test; only the ID is bound.
    QVariant Stored(int position, const char* column)
    {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Customer WHERE ID=?"),
                     {CustomerID(position)});
    }
    bool Enabled(Page* page, const char* button) { return Find<QPushButton>(page, QLatin1String(button))->isEnabled(); }
    // Null until Open or the test itself sets it, so read its list of returns only after that.
    FakePage* m_hub = nullptr;
};

TEST_F(CustomerPageTest, CustomersAreListedByIDAndSavedWhenLeftForAnother)
{
    AddCustomers(3);
    // The names run against the ID order, Zeta first and Alpha last, so a selector sorted by name
    // would fail. The stray spaces check that the name is trimmed for display.
    Exec(QStringLiteral("UPDATE Customer SET Name='  Zeta Foods ' WHERE ID=?"), {CustomerID(1)});
    Exec(QStringLiteral("UPDATE Customer SET Name='Alpha Mills' WHERE ID=?"), {CustomerID(3)});
    frmCustomerData1* page = Open();
    EXPECT_EQ(SelectorItems(page), QStringList({QStringLiteral("1 - Zeta Foods"), QStringLiteral("2 - Unnamed"),
                                                QStringLiteral("3 - Alpha Mills")}));
    EXPECT_EQ(Box(page, "txtHostCustName")->text(), QStringLiteral("Zeta Foods"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Customer 1 of 3"));
    EXPECT_FALSE(Enabled(page, "cmdPreviousPage"));
    EXPECT_TRUE(Enabled(page, "cmdNextPage"));
    // Loading trims the name, so box and row differ here, yet that must not count as a user's
    // change.
    EXPECT_FALSE(DataChanged);
    // Displaying alone writes nothing: the sponsor is still 0 here and is filled in only once the
    // customer is saved on leaving.
    EXPECT_EQ(Stored(1, "SponsorID").toInt(), 0);

    Box(page, "txtHostCustContCity")->setText(QStringLiteral("Modesto"));
    Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(Stored(1, "City").toString(), QStringLiteral("Modesto"));
    EXPECT_EQ(Stored(1, "SponsorID").toInt(), m_sponsorID);
    EXPECT_EQ(Stored(1, "MissingData").toString(), QStringLiteral("frmCustomerData1,"));
    EXPECT_EQ(Stored(1, "Name").toString(), QStringLiteral("Zeta Foods")) << "stored as the box shows it";
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Customer 2 of 3"));
    // The city typed for customer 1 must not linger in the box when customer 2 is shown.
    EXPECT_EQ(Box(page, "txtHostCustContCity")->text(), QString());
    EXPECT_TRUE(Enabled(page, "cmdPreviousPage"));
    EXPECT_TRUE(Enabled(page, "cmdNextPage"));

    Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_TRUE(Enabled(page, "cmdPreviousPage"));
    EXPECT_FALSE(Enabled(page, "cmdNextPage"));
    Box(page, "txtHostCustName")->clear();
    Press(page, QStringLiteral("cmdSave"));
    // Saving also refreshes the selector label. An emptied name is listed as Unnamed and stored as
    // a single space, not as an empty string.
    EXPECT_EQ(SelectorItems(page).value(2), QStringLiteral("3 - Unnamed"));
    EXPECT_EQ(Stored(3, "Name").toString(), QStringLiteral(" "));
}

TEST_F(CustomerPageTest, ASingleCustomerHasNeitherPreviousNorNext)
{
    AddCustomers(1);
    frmCustomerData1* page = Open();
    EXPECT_EQ(page->CurrentPosition(), 1);
    EXPECT_FALSE(Enabled(page, "cmdPreviousPage"));
    EXPECT_FALSE(Enabled(page, "cmdNextPage"));
}

TEST_F(CustomerPageTest, TextsAndPhonesRoundTrip)
{
    AddCustomers(1);
    frmCustomerData1* page = Open();
    const QString longText(255, QLatin1Char('q'));
    // The row changes after the page has loaded it, so the CheckRequiredData call below is what
    // brings the new values into the boxes.
    Exec(QStringLiteral("UPDATE Customer SET Email=?, Fax='(209) 555-0142 ' WHERE ID=?"), {longText, CustomerID(1)});
    page->CheckRequiredData(1);
    EXPECT_EQ(Box(page, "txtHostCustEMail")->text(), longText);
    EXPECT_EQ(Box(page, "mskFax")->text(), QStringLiteral("(209) 555-0142"));
    // The apostrophe must survive the save, and the outer spaces are kept as typed.
    Box(page, "txtHostCustContactName")->setText(QStringLiteral(" D'Angelo "));
    // Bare digits go in, and the stored value carries the punctuation: 2095550100 becomes (209)
    // 555-0100.
    Box(page, "mskPhone")->setText(QStringLiteral("2095550100"));
    page->SaveData();
    EXPECT_EQ(Stored(1, "ContactName").toString(), QStringLiteral(" D'Angelo "));
    EXPECT_EQ(Stored(1, "Email").toString(), longText);
    EXPECT_EQ(Stored(1, "Phone").toString(), QStringLiteral("(209) 555-0100"));
    EXPECT_EQ(Stored(1, "Fax").toString(), QStringLiteral("(209) 555-0142"));
    EXPECT_EQ(Stored(1, "State").toString(), QStringLiteral(" "));
}

TEST_F(CustomerPageTest, TheFirstTimeBoxByYearAndCustomerSize)
{
    // In 2001 the box is shown for both project types but can be used only for type 1, which keeps
    // its stored 1. Type 2 is unchecked and saves 0. From 2002 the box is hidden, though still
    // enabled, and also saves 0.
    struct Case {
        qint16 year;
        qint32 projectType;
        bool shown;
        bool enabled;
        int stored; // FTParticipant after the box was checked where it could be
    } cases[] = {
        {2001, 1, true, true, 1}, {2001, 2, true, false, 0}, {2002, 1, false, true, 0}, {2003, 1, false, true, 0}};
    AddCustomers(1);
    for (const Case& c : cases) {
        // Year and type must be set before Open, because the display made there decides the state
        // of the box.
        ProgramYear = c.year;
        ProjectType = c.projectType;
        // Every round starts from a stored 1. Without this the 2002 case would inherit the 0 saved
        // by the case before it and pass without proving that the flag is cleared.
        Exec(QStringLiteral("UPDATE Customer SET FTParticipant=1 WHERE ID=?"), {CustomerID(1)});
        frmCustomerData1* page = Open();
        auto* box = Find<QCheckBox>(page, QStringLiteral("ckVornParticipant"));
        // isVisibleTo asks whether the box itself is hidden within the page, whether or not the
        // page is on screen.
        EXPECT_EQ(box->isVisibleTo(page), c.shown) << c.year << " " << c.projectType;
        EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFirstTime"))->isVisibleTo(page), c.shown) << c.year;
        EXPECT_EQ(box->isEnabled(), c.enabled) << c.year << " " << c.projectType;
        EXPECT_EQ(box->isChecked(), c.stored == 1) << c.year << " " << c.projectType;
        EXPECT_FALSE(DataChanged) << c.year;
        page->SaveData();
        EXPECT_EQ(Stored(1, "FTParticipant").toInt(), c.stored) << c.year << " " << c.projectType;
        // Closes this round's page, and the event pass lets the closing finish, so the next round
        // loads afresh under the new year and type.
        Press(page, QStringLiteral("cmdCancel"));
        ProcessEvents();
    }
}

TEST_F(CustomerPageTest, CancelKeepsTheRowButNotTheChangeMark)
{
    AddCustomers(2);
    frmCustomerData1* page = Open();
    Box(page, "txtHostCustName")->setText(QStringLiteral("Changed"));
    EXPECT_TRUE(DataChanged);
    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_TRUE(DataChanged);
    // Still the single space of an unnamed customer: Cancel closes the page without writing the
    // typed name.
    EXPECT_EQ(Stored(1, "Name").toString(), QStringLiteral(" "));
    EXPECT_EQ(FindLoadedForm(kCustomer), nullptr);
    EXPECT_EQ(m_hub->returns, QStringList{kCustomer});
}

TEST_F(CustomerPageTest, RequiredFieldsAddAndRemoveTheEntryOnce)
{
    AddCustomers(1);
    UseStepRows(kCustomer,
                {{QStringLiteral("txtHostCustName"), 3, QStringLiteral("Name?"), true, QStringLiteral("Name")}});
    // An entry from another page is already in the list. Two saves with the name missing must keep
    // it and append this page's entry just once.
    Exec(QStringLiteral("UPDATE Customer SET MissingData='frmSiteData9,' WHERE ID=?"), {CustomerID(1)});
    frmCustomerData1* page = Open();
    page->SaveData();
    page->SaveData();
    EXPECT_EQ(Stored(1, "MissingData").toString(), QStringLiteral("frmSiteData9,frmCustomerData1,"));
    // The list is changed behind the open page, so the result shows that saving works from the
    // stored list and not from one remembered at loading.
    Exec(QStringLiteral("UPDATE Customer SET MissingData='frmCustomerData1,' WHERE ID=?"), {CustomerID(1)});
    page->SaveData();
    EXPECT_EQ(Stored(1, "MissingData").toString(), QStringLiteral("frmCustomerData1,"));
    // With the required name filled in, OK takes the entry out again, leaving the list empty, and
    // returns to the hub.
    Box(page, "txtHostCustName")->setText(QStringLiteral("Valley Dairy"));
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(Stored(1, "MissingData").toString(), QString());
    EXPECT_EQ(m_hub->returns, QStringList{kCustomer});
}

TEST_F(CustomerPageTest, AGuidedWalkTakesEachCustomerInTurnThenReturns)
{
    AddCustomers(3);
    EntryMethod = 1;
    UseStepRows(kCustomer,
                {{QStringLiteral("txtHostCustName"), 3, QStringLiteral("Name?"), true, QStringLiteral("Name")}});
    // One name and one No per customer, queued in the order the walk asks for them. No to the
    // question about continuing moves on to the next customer, and after the third it ends the
    // walk.
    for (const char* name : {"North", "Middle", "South"}) {
        DialogScript::Instance().AnswerPromptText(QLatin1String(name));
        DialogScript::Instance().AnswerMsgBox(vbNo);
    }
    // The returned pointer is dropped on purpose, since the walk closes the page and it must not
    // be used afterwards.
    Open();
    ProcessEvents();
    EXPECT_EQ(Stored(1, "Name").toString(), QStringLiteral("North"));
    EXPECT_EQ(Stored(2, "Name").toString(), QStringLiteral("Middle"));
    EXPECT_EQ(Stored(3, "Name").toString(), QStringLiteral("South"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 3);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Would you like to continue working on this customer?"));
    EXPECT_EQ(FindLoadedForm(kCustomer), nullptr);
    // One return for the whole walk, not one per customer.
    EXPECT_EQ(m_hub->returns, QStringList{kCustomer});
}

TEST_F(CustomerPageTest, AGuidedYesStaysOnTheCustomer)
{
    AddCustomers(2);
    EntryMethod = 1;
    UseStepRows(kCustomer,
                {{QStringLiteral("txtHostCustName"), 3, QStringLiteral("Name?"), true, QStringLiteral("Name")}});
    DialogScript::Instance().AnswerPromptText(QStringLiteral("North"));
    DialogScript::Instance().AnswerMsgBox(vbYes);
    frmCustomerData1* page = Open();
    EXPECT_EQ(page->CurrentPosition(), 1);
    EXPECT_EQ(Box(page, "txtHostCustName")->text(), QStringLiteral("North"));
    // Yes leaves the prompted name in the box only; the row keeps its single space until something
    // saves the page.
    EXPECT_EQ(Stored(1, "Name").toString(), QStringLiteral(" "));
    EXPECT_TRUE(m_hub->returns.isEmpty());
}

// A hub that opens the page by name reaches the same display.
TEST_F(CustomerPageTest, OpeningByNameShowsTheFirstCustomer)
{
    AddCustomers(2);
    m_hub = OpenHub();
    Page* page = Load(kCustomer);
    // Goes through the base class with four arguments and without InitCustomerData, unlike Open.
    // The first argument is the position, so 2 must come back from CurrentPosition.
    page->DoFormDisplay(2, 0, 0, 0);
    EXPECT_EQ(static_cast<frmCustomerData1*>(page)->CurrentPosition(), 2);
    EXPECT_TRUE(page->isVisible());
}

} // namespace

// The sponsor page: loading and saving the project's sponsor, the masked
// phone and fax fields, the missing-data entry, the way back to the hub and
// the guided walk.
#include "RecordPageFixture.h"

#include "data/DatabaseFuncs.h"
#include "project/frmProjSponsor1.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Drives the sponsor page through its own widgets and checks what arrives in the Sponsor row, in
// DataChanged and at the hub. Open() puts a hub in place, then loads and fills the page; the tests
// edit through Box(), press the page's buttons and read the row back with Stored(). Answers to
// message boxes and prompts must be queued in DialogScript before the action that raises them.
// After a page is left, ProcessEvents() runs before the page is looked up or opened again, so that
// its unloading is complete.
const QString kSponsor = QStringLiteral("frmProjSponsor1");

// Works on the one sponsor and project that the base fixture supplies as m_sponsorID and
// m_projectID; tests change that row by SQL before Open() when they need other starting values.
class SponsorPageTest : public RecordPageTest {
protected:
    // The hub comes first so that the page has somewhere to report to when it is left.
    // DoFormDisplay() fills the page from the row and, in a guided walk, also runs the prompts, so
    // the page may already have been left when this returns. Tests that leave and reopen expect
    // the new m_hub to list only what came after the latest call.
    frmProjSponsor1* Open()
    {
        m_hub = OpenHub();
        auto* page = LoadAs<frmProjSponsor1>(kSponsor);
        page->DoFormDisplay();
        return page;
    }
    QLineEdit* Box(Page* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    // The column is joined into the SQL because a column name cannot be a bound parameter; the ID
    // is bound. No connection is passed, so this reads the working database and not the project
    // store.
    QVariant Stored(const char* column)
    {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Sponsor WHERE ID=?"),
                     {m_sponsorID});
    }
    // Every field the sponsor's required rows name, filled.
    void FillRequired(Page* page)
    {
        // The state and the phone and fax boxes are left out, since the page counts as complete
        // without them. Text typed earlier is overwritten: a zip of "95814" becomes "x".
        for (const char* name :
             {"txtSponsorCompName", "txtSponsorFedTaxID", "txtSponsorContName", "txtStreetAddress1", "txtSponsorCity",
              "txtSponsorZip", "txtCABusLisc", "txtSponsorCorpParName", "txtCorpParFedTaxID"})
            Box(page, name)->setText(QStringLiteral("x"));
    }
    // Null until Open() or the test itself sets it, and usable only while that hub stays loaded.
    FakePage* m_hub = nullptr;
};

// A row that has only a name must load without marking the project changed, and saving it must
// list the page as incomplete.
TEST_F(SponsorPageTest, ANewSponsorShowsOnlyItsNameAndStaysIncompleteOnce)
{
    frmProjSponsor1* page = Open();
    EXPECT_EQ(page->SponsorID(), m_sponsorID);
    EXPECT_EQ(page->ProjectID(), m_projectID);
    EXPECT_EQ(Box(page, "txtProjName")->text(), QStringLiteral("Harbour Works"));
    EXPECT_TRUE(Box(page, "txtProjName")->isReadOnly());
    EXPECT_EQ(Box(page, "txtSponsorCompName")->text(), QStringLiteral("Acme Sponsor"));
    EXPECT_EQ(Box(page, "txtSponsorCity")->text(), QString());
    // Index -1 means that no state is chosen; 0 would show the first state as if the user had
    // picked it.
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cmbState"))->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cmbState"))->count(), 51);
    EXPECT_FALSE(DataChanged);

    // The second save finds the page's entry already in MissingData and must not add another,
    // which would give "frmProjSponsor1,frmProjSponsor1,".
    page->SaveData();
    page->SaveData();
    EXPECT_EQ(Stored("MissingData").toString(), QStringLiteral("frmProjSponsor1,"));
    EXPECT_EQ(Stored("City").toString(), QStringLiteral(" "));
    // An untouched mask counts as empty, so its brackets and dash are not stored.
    EXPECT_EQ(Stored("Phone").toString(), QStringLiteral(" "));
}

TEST_F(SponsorPageTest, FilledRequiredFieldsRemoveOnlyThePagesEntry)
{
    // Each entry in MissingData ends with a comma. The page's own entry is put between two others
    // to show that both neighbours survive its removal in their order.
    Exec(QStringLiteral("UPDATE Sponsor SET MissingData='frmOther,frmProjSponsor1,frmLast,' WHERE ID=?"),
         {m_sponsorID});
    frmProjSponsor1* page = Open();
    FillRequired(page);
    page->SaveData();
    EXPECT_EQ(Stored("MissingData").toString(), QStringLiteral("frmOther,frmLast,"));
    // One empty required field is enough to list the page again, and the entry goes to the end
    // instead of its former place.
    Box(page, "txtSponsorCity")->clear();
    page->SaveData();
    EXPECT_EQ(Stored("MissingData").toString(), QStringLiteral("frmOther,frmLast,frmProjSponsor1,"));
}

// Texts are stored as typed and shown trimmed; an empty field is one blank.
TEST_F(SponsorPageTest, TextsRoundTripThroughTheRow)
{
    const QString longText(255, QLatin1Char('w'));
    // What is typed, what the column then holds and what the box shows after a reload. The blanks
    // around "Main St." stay in the row and are missing only on screen; the apostrophes must
    // survive the trip through SQL.
    struct Case {
        QString typed;
        QString stored;
        QString shown;
    } cases[] = {
        {QString(), QStringLiteral(" "), QString()},
        {QStringLiteral("  Main St.  "), QStringLiteral("  Main St.  "), QStringLiteral("Main St.")},
        {QStringLiteral("O'Brien's"), QStringLiteral("O'Brien's"), QStringLiteral("O'Brien's")},
    };
    for (const Case& c : cases) {
        frmProjSponsor1* page = Open();
        Box(page, "txtStreetAddress2")->setText(c.typed);
        Box(page, "txtSponsorCorpParName")->setText(c.typed);
        // Queued before the press because the question comes up while cmdOK is being handled.
        DialogScript::Instance().AnswerMsgBox(vbYes);
        Press(page, QStringLiteral("cmdOK")); // required fields empty: go on anyway
        EXPECT_EQ(Stored("Address2").toString(), c.stored);
        EXPECT_EQ(Stored("CorpParentName").toString(), c.stored);
        page = Open();
        EXPECT_EQ(Box(page, "txtStreetAddress2")->text(), c.shown);
        // The reopened page was needed only to read the shown text. It is closed so that the next
        // round loads a new one.
        Press(page, QStringLiteral("cmdCancel"));
        ProcessEvents();
    }
    // One question for each of the three cases: reopening the page and cancelling it ask nothing.
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 3);

    // Typing stops at the field's limit; a longer stored text stays whole.
    Exec(QStringLiteral("UPDATE Sponsor SET Name=? WHERE ID=?"), {longText, m_sponsorID});
    frmProjSponsor1* page = Open();
    EXPECT_EQ(Box(page, "txtSponsorCompName")->text(), longText);
    // Nothing was edited, so this save must write back all 255 characters and not cut the name to
    // what could be typed.
    page->SaveData();
    EXPECT_EQ(Stored("Name").toString(), longText);
    Box(page, "txtSponsorFedTaxID")->clear();
    // 30 sevens are typed and 18 reach the row, so this field takes 18 characters.
    Type(Box(page, "txtSponsorFedTaxID"), QString(30, QLatin1Char('7')));
    page->SaveData();
    EXPECT_EQ(Stored("TaxID").toString(), QString(18, QLatin1Char('7')));
}

TEST_F(SponsorPageTest, StateIsChosenFromTheListOrStoredAsOneBlank)
{
    // The blanks around the code must be dropped before it is looked up in the list, or "NV" would
    // not be found.
    Exec(QStringLiteral("UPDATE Sponsor SET State=' NV ' WHERE ID=?"), {m_sponsorID});
    frmProjSponsor1* page = Open();
    auto* state = Find<QComboBox>(page, QStringLiteral("cmbState"));
    EXPECT_EQ(state->currentText(), QStringLiteral("NV"));
    // findText() gives -1 for a text that is not in the list, which would clear the choice and
    // store a blank; the check for "DC" below therefore also proves that the list has it.
    state->setCurrentIndex(state->findText(QStringLiteral("DC")));
    page->SaveData();
    EXPECT_EQ(Stored("State").toString(), QStringLiteral("DC"));

    // The row is changed while the page is still open. That works only because Cancel does not
    // write, otherwise "DC" would replace the new value.
    Exec(QStringLiteral("UPDATE Sponsor SET State='Nevada' WHERE ID=?"), {m_sponsorID});
    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();
    page = Open();
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cmbState"))->currentIndex(), -1);
    // "Nevada" matches no list entry, so nothing is selected and the save replaces the old text
    // with one blank.
    page->SaveData();
    EXPECT_EQ(Stored("State").toString(), QStringLiteral(" "));
}

TEST_F(SponsorPageTest, PhoneAndFaxKeepTheirMask)
{
    frmProjSponsor1* page = Open();
    QLineEdit* phone = Box(page, "mskPhone");
    EXPECT_EQ(phone->inputMask(), QStringLiteral("(999) 999-9999;_"));
    // In a masked box, typing starts at the cursor, so it is set to the first place of the mask.
    phone->setCursorPosition(0);
    // Thirteen digits for ten places: the last three, 999, find no room and are dropped.
    Type(phone, QStringLiteral("5551234567999"));
    EXPECT_TRUE(DataChanged);
    page->SaveData();
    EXPECT_EQ(Stored("Phone").toString(), QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(Stored("Fax").toString(), QStringLiteral(" "));

    // Blanks around a stored number must be removed before it goes into the mask, or its digits
    // would not line up with the places.
    Exec(QStringLiteral("UPDATE Sponsor SET Fax=' (916) 555-0100 ' WHERE ID=?"), {m_sponsorID});
    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();
    page = Open();
    EXPECT_EQ(Box(page, "mskPhone")->text(), QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(Box(page, "mskFax")->text(), QStringLiteral("(916) 555-0100"));
    // A masked field is never a missing required field.
    UseStepRows(kSponsor, {{QStringLiteral("mskFax"), 6, QStringLiteral("Fax?"), true, QStringLiteral("FAX")}});
    // The row above flags the fax box as required; even when emptied it must not be reported.
    Box(page, "mskFax")->clear();
    EXPECT_EQ(GetMissingRequiredFields(page), QString());
}

// A phone or fax number typed with only part of its digits ("5551234" gives
// "(555) 123-4") is refused by OK, Save and Main Page with a message naming
// the box, which takes the focus; nothing is stored until it is whole or empty.
TEST_F(SponsorPageTest, APartOfAPhoneNumberIsRefusedWithAMessageNamingTheBox)
{
    // The box that gets the partial number, the button that must refuse it and the full message,
    // which begins with that box's own label.
    struct Case {
        const char* box;
        const char* button;
        const char* message;
    };
    const Case cases[] = {
        {"mskPhone", "cmdOK",
         "Phone: \"(555) 123-4\" is only part of a number.\nType all 10 digits, area code first, as in (555) "
         "123-4567, or leave it empty."},
        {"mskFax", "cmdSave",
         "FAX: \"(555) 123-4\" is only part of a number.\nType all 10 digits, area code first, as in (555) "
         "123-4567, or leave it empty."},
        {"mskPhone", "cmdMainPage",
         "Phone: \"(555) 123-4\" is only part of a number.\nType all 10 digits, area code first, as in (555) "
         "123-4567, or leave it empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.button);
        // City is the witness for a refused save: FillRequired() puts "x" in the box, so the row
        // still holding "Old" proves that nothing was written. Phone and fax are blanked because
        // the case before stored a whole number.
        Exec(QStringLiteral("UPDATE Sponsor SET Phone = ' ', Fax = ' ', City = 'Old' WHERE ID = ?"), {m_sponsorID});
        frmProjSponsor1* page = Open();
        // With the required fields filled, the question about missing fields has no reason to
        // appear, and the one message counted below is the one about the number.
        FillRequired(page);
        QLineEdit* box = Box(page, c.box);
        box->setFocus();
        box->setCursorPosition(0);
        Type(box, QStringLiteral("5551234"));
        ASSERT_EQ(box->text(), QStringLiteral("(555) 123-4"));
        // Drops the messages recorded so far, so that the count of one below belongs to this
        // press.
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, QLatin1String(c.button));
        ProcessEvents();
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_EQ(DialogScript::Instance().LastPrompt(), QLatin1String(c.message));
        EXPECT_EQ(DialogScript::Instance().MsgBoxes()[0].icon(), MsgBoxIconText(vbExclamation));
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->focusWidget(), box);
        EXPECT_EQ(Stored("City").toString(), QStringLiteral("Old"));
        // The whole number is taken.
        box->clear();
        box->setCursorPosition(0);
        Type(box, QStringLiteral("5551234567"));
        // No answer is queued this time, as a whole number must be saved without any message.
        DialogScript::Instance().Reset();
        page->SaveData();
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
        EXPECT_EQ(Stored(QLatin1String(c.box) == QLatin1String("mskFax") ? "Fax" : "Phone").toString(),
                  QStringLiteral("(555) 123-4567"));
        // SaveData() leaves the page open, so the page and its hub are cleared away before the
        // next case opens its own.
        UnloadAllForms();
        ProcessEvents();
    }
}

TEST_F(SponsorPageTest, LeavingReportsToTheHubOfTheLevel)
{
    // Levels 1 and 2 share a hub. Level 0 has none, given as a null name, and then no hub may be
    // told of the return.
    struct Case {
        int level;
        const char* hub;
    } cases[] = {{1, "frmApplicationScope"},
                 {2, "frmApplicationScope"},
                 {3, "frmInstallScope"},
                 {4, "frmYear1Scope"},
                 {0, nullptr}};
    for (const Case& c : cases) {
        SubmittalLevel = c.level;
        // For level 0 a hub is opened all the same, to show that it becomes visible although its
        // list of returns stays empty. Open() is not used here because it does not take a hub
        // name.
        m_hub = OpenHub(c.hub ? QLatin1String(c.hub) : QStringLiteral("frmApplicationScope"));
        auto* page = LoadAs<frmProjSponsor1>(kSponsor);
        page->DoFormDisplay();
        Box(page, "txtSponsorCity")->setText(QStringLiteral("Fresno"));
        Press(page, QStringLiteral("cmdCancel"));
        ProcessEvents();
        EXPECT_EQ(FindLoadedForm(kSponsor), nullptr);
        EXPECT_TRUE(m_hub->isVisible()) << c.level;
        EXPECT_EQ(m_hub->returns, c.hub ? QStringList{kSponsor} : QStringList()) << c.level;
        EXPECT_EQ(Stored("City").toString(), QStringLiteral(" ")) << "Cancel saves nothing";
        UnloadForm(m_hub);
        ProcessEvents();
    }
}

// Filling the boxes from the row also changes their text, so the page has to tell loading from
// typing; otherwise merely opening it would mark the project changed.
TEST_F(SponsorPageTest, OnlyTheUsersEditsMarkTheProjectChanged)
{
    frmProjSponsor1* page = Open();
    EXPECT_FALSE(DataChanged);
    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_FALSE(DataChanged);

    page = Open();
    Type(Box(page, "txtSponsorZip"), QStringLiteral("95814"));
    EXPECT_TRUE(DataChanged);
    // OK with required fields empty asks; No keeps the page.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    Press(page, QStringLiteral("cmdOK"));
    // Only the beginning is compared, because the names of the empty fields follow it.
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("You have not filled in the following required fields:")));
    EXPECT_EQ(FindLoadedForm(kSponsor), page);
    // The question comes before the save, so after No the typed zip is still only in the box.
    EXPECT_EQ(Stored("ZIP").toString(), QStringLiteral(" "));
    FillRequired(page);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(Stored("ZIP").toString(), QStringLiteral("x"));
    EXPECT_EQ(Stored("MissingData").toString(), QString());
    EXPECT_EQ(m_hub->returns, QStringList{kSponsor});
}

TEST_F(SponsorPageTest, SaveWritesTheProjectStore)
{
    frmProjSponsor1* page = Open();
    Box(page, "txtSponsorCity")->setText(QStringLiteral("Davis"));
    Press(page, QStringLiteral("cmdSave"));
    // The button clears the flag and keeps the page open, whereas OK leaves for the hub.
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(FindLoadedForm(kSponsor), page);
    // Reads through StoreConnection: the city must have gone past the working database into the
    // project store.
    EXPECT_EQ(Value(QStringLiteral("SELECT City FROM Sponsor WHERE ID=?"), {m_sponsorID}, StoreConnection).toString(),
              QStringLiteral("Davis"));
}

TEST_F(SponsorPageTest, AFailedSaveWritesNothingAndSaysSo)
{
    frmProjSponsor1* page = Open();
    FillRequired(page);
    // Makes any update that sets MissingData fail with "disk full". ABORT undoes only the
    // statement it stops, so if the other columns are written by an earlier statement, the save
    // itself has to roll that back for City to stay blank.
    Exec(QStringLiteral("CREATE TEMP TRIGGER NoMissing BEFORE UPDATE OF MissingData ON Sponsor "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("The sponsor could not be saved:\ndisk full"));
    EXPECT_EQ(FindLoadedForm(kSponsor), page) << "the page stays with the user's input";
    EXPECT_EQ(Stored("City").toString(), QStringLiteral(" "));
    EXPECT_TRUE(m_hub->returns.isEmpty());
    // A temporary trigger lasts as long as its connection, so it is dropped lest it break later
    // saves made on the same one.
    Exec(QStringLiteral("DROP TRIGGER NoMissing"));
}

TEST_F(SponsorPageTest, AGuidedWalkAsksThePromptsThenWhetherToStay)
{
    // Must be set before Open(), since the walk starts while the page is being displayed.
    EntryMethod = 1;
    // The prompts follow the order of these rows, and the queued answers below are matched to them
    // by position.
    UseStepRows(kSponsor, {{QStringLiteral("txtSponsorCity"), 3, QStringLiteral("City?"), true, QStringLiteral("City")},
                           {QStringLiteral("cmbState"), 1, QStringLiteral("State?"), false, QStringLiteral("State")},
                           {QStringLiteral("mskPhone"), 6, QStringLiteral("Phone?"), false, QStringLiteral("Phone")},
                           {QStringLiteral("txtSponsorZip"), 3, QStringLiteral("Zip?"), true, QStringLiteral("Zip")}});
    // Yes: the user stays on the page, nothing saved.
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Chico"));
    DialogScript::Instance().AnswerPromptText(QStringLiteral("CA"));
    // The answer has dashes only; the box must put the same ten digits into its mask, giving
    // "(530) 555-0199".
    DialogScript::Instance().AnswerPromptText(QStringLiteral("530-555-0199"));
    DialogScript::Instance().AnswerPromptText(QString());
    DialogScript::Instance().AnswerMsgBox(vbYes);
    frmProjSponsor1* page = Open();
    EXPECT_EQ(DialogScript::Instance().Prompts().size(), 4);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Would you like to continue working on this page?"));
    EXPECT_EQ(Box(page, "txtSponsorCity")->text(), QStringLiteral("Chico"));
    EXPECT_EQ(Box(page, "mskPhone")->text(), QStringLiteral("(530) 555-0199"));
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Stored("City").toString(), QStringLiteral(" "));
    EXPECT_TRUE(m_hub->returns.isEmpty());
    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();

    // No: saved without the required-field check (the zip is still empty), back to the hub.
    DialogScript::Instance().Reset();
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Chico"));
    // Cancels the second prompt, so the phone and the zip are not asked for. The question whether
    // to stay still follows, and the city given before is kept.
    DialogScript::Instance().CancelPrompt();
    DialogScript::Instance().AnswerMsgBox(vbNo);
    page = Open();
    // Answering No leaves the page inside Open(), so the returned pointer must not be used after
    // this; the page is looked up by name instead.
    ProcessEvents();
    EXPECT_EQ(DialogScript::Instance().Prompts().size(), 2) << "the walk stops at a cancelled prompt";
    EXPECT_EQ(Stored("City").toString(), QStringLiteral("Chico"));
    EXPECT_EQ(Stored("MissingData").toString(), QStringLiteral("frmProjSponsor1,"));
    EXPECT_EQ(FindLoadedForm(kSponsor), nullptr);
    EXPECT_EQ(m_hub->returns, QStringList{kSponsor});
}

} // namespace

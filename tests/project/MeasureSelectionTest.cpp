// The calculator's measure chooser: the list of calculator measures, Open
// on the measure's first calculation sheet, Delete of the calculator link
// only, and Make New Project around a calculator measure.
#include "RecordPageFixture.h"

#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "project/frmMeasureSelection.h"
#include "shell/PageRegistry.h"
#include "shell/ProjectCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

namespace {

const QString kChooser = QStringLiteral("frmMeasureSelection");

// A fake page under a sheet's name; the real pages come back afterwards.
class FakeSheet {
public:
    explicit FakeSheet(const QString& name) : m_name(name)
    {
        // The name is captured by value because the registered factory is called later, when the
        // constructor's reference may no longer be valid.
        RegisterPage(name, [name] { return new FakePage(name); });
    }
    ~FakeSheet()
    {
        // The fake is taken out before the application's pages are registered again, so the name
        // ends up with its real page even when a test stops early at a failed assertion.
        UnregisterPage(m_name);
        RegisterApplicationPages();
    }
    // A copy would take the name out of the registry in its own destructor, while the first object
    // still counts on the fake being there.
    FakeSheet(const FakeSheet&) = delete;
    FakeSheet& operator=(const FakeSheet&) = delete;

private:
    QString m_name;
};

class MeasureSelectionTest : public RecordPageTest {
protected:
    void SetUp() override
    {
        RecordPageTest::SetUp();
        // Two measures share a name but differ in type, so a test can tell them apart only by ID
        // or by the type shown in the line. The measure named with blanks must not appear, which
        // leaves three lines in the list.
        m_lighting = AddCalculatorMeasure(QStringLiteral("Warehouse lamps"), 1);
        m_general = AddCalculatorMeasure(QStringLiteral("Custom chiller"), 0);
        m_second = AddCalculatorMeasure(QStringLiteral("Warehouse lamps"), 7);
        AddCalculatorMeasure(QStringLiteral("   "), 1);
        // A measure of a project is no calculator measure.
        const qint16 projectMeasure = CreateMeasure(m_projectID);
        Exec(QStringLiteral("UPDATE Measure SET Name='Project measure' WHERE ID=?"), {projectMeasure},
             Store2003Connection);
        // Creating the records leaves traces in the program's state. Clearing the working
        // database, the year values and the change flag gives each test the start it expects: no
        // project open and ProgramYear at 0.
        ClearWorkingDatabase();
        SetNoProjectValues();
        DataChanged = false;
    }
    qint16 AddCalculatorMeasure(const QString& name, int type)
    {
        // Project 0 stands for the calculator: a measure linked to it shows up in the chooser, and
        // deleting those links empties the list.
        const qint16 id = CreateMeasure(0);
        // Approach 2 and method 1 are chosen to differ from what opening must set. The open test
        // later finds 1 and 2, so those values cannot simply be left over from here.
        Exec(QStringLiteral("UPDATE Measure SET Name=?, MeasureTypeID=?, ApproachID=2, CalcMethodID=1 WHERE ID=?"),
             {name, type, id}, Store2003Connection);
        return id;
    }
    frmMeasureSelection* Open()
    {
        auto* page = LoadAs<frmMeasureSelection>(kChooser);
        ShowForm(page);
        return page;
    }
    static QListWidget* List(Page* page) { return Find<QListWidget>(page, QStringLiteral("lstMeasures")); }
    static QStringList Lines(Page* page)
    {
        QStringList lines;
        for (int i = 0; i < List(page)->count(); ++i)
            lines << List(page)->item(i)->text();
        return lines;
    }
    // Takes the first line with this exact text. A line that is not found is reported as a failure
    // but does not end the test, so the steps after it still run with the old selection.
    static void Select(Page* page, const QString& line)
    {
        for (int i = 0; i < List(page)->count(); ++i)
            if (List(page)->item(i)->text() == line) {
                List(page)->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "no line " << line.toStdString();
    }
    static void PressDelete(Page* page)
    {
        // The page reacts when the key is released, so no press is sent. The event goes straight
        // to the list and has been handled, message box included, when sendEvent returns.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(List(page), &release);
    }
    qint16 m_lighting = 0;
    qint16 m_general = 0;
    qint16 m_second = 0;
};

TEST_F(MeasureSelectionTest, ListsTheNamedCalculatorMeasuresByName)
{
    frmMeasureSelection* page = Open();
    const QString lighting =
        Value(QStringLiteral("SELECT Name FROM MeasureType WHERE ID=1"), {}, Working2003Connection).toString();
    const QStringList lines = Lines(page);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Custom chiller - ")));
    // The first 18 characters are the name and the separator. The two lamp measures have the same
    // name and their order is not fixed here, so only this part is compared by position, and the
    // type name is looked for anywhere in the list.
    EXPECT_EQ(lines[1].left(18), QStringLiteral("Warehouse lamps - "));
    EXPECT_EQ(lines[2].left(18), QStringLiteral("Warehouse lamps - "));
    EXPECT_TRUE(lines.contains(QStringLiteral("Warehouse lamps - ") + lighting));
    EXPECT_EQ(List(page)->currentRow(), 0);
    EXPECT_EQ(page->GetIndexForIDNum(m_general), 0);
    EXPECT_EQ(page->GetIndexForIDNum(9999), -1);
    // Showing the list reads the 2003 store without making 2003 the current year.
    EXPECT_EQ(ProgramYear, 0);
}

TEST_F(MeasureSelectionTest, OpenLoadsTheMeasureIntoTheCalculatorMode)
{
    FakeSheet sheetName(QStringLiteral("frmLighting1"));
    frmMeasureSelection* page = Open();
    Select(page, Lines(page).value(page->GetIndexForIDNum(m_lighting)));
    Press(page, QStringLiteral("cmdOK"));
    // The chooser may go away only once pending events have run, so they are processed before
    // checking that it is no longer loaded.
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(kChooser), nullptr);
    auto* sheet = static_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmLighting1")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->displays, (QList<QList<qint16>>{{0, 0, 0, m_lighting}}));
    EXPECT_EQ(ProgramYear, 2003);
    EXPECT_EQ(YearCaption, QStringLiteral("Project Year 2003"));
    EXPECT_EQ(StoreConnection, Store2003Connection);
    EXPECT_EQ(WorkingConnection, Working2003Connection);
    EXPECT_EQ(AppMode, 3);
    EXPECT_EQ(ProjectType, 1);
    EXPECT_EQ(CalculatorMeasureID, m_lighting);
    EXPECT_FALSE(DataChanged);
    // The measure was stored with approach 2 and method 1, so opening it has changed both in the
    // working database. This must not count as a change by the user, which is why DataChanged is
    // expected to be false above.
    EXPECT_EQ(Value(QStringLiteral("SELECT ApproachID FROM Measure WHERE ID=?"), {m_lighting}).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT CalcMethodID FROM Measure WHERE ID=?"), {m_lighting}).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure")).toInt(), 1);
}

TEST_F(MeasureSelectionTest, AMeasureWithoutCalculationPagesIsRefusedBeforeAnythingChanges)
{
    // Serves as a marker in the working database. Opening a measure replaces what is there, so
    // finding row 77 afterwards proves that the refusal came first. The general measure, type 0,
    // is the one without pages to open.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (77, 'Left in the working file')"));
    frmMeasureSelection* page = Open();
    Select(page, Lines(page).value(page->GetIndexForIDNum(m_general)));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().last().icon(), MsgBoxIconText(vbExclamation));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("The measure 'Custom chiller' cannot be opened")));
    EXPECT_EQ(FindLoadedForm(kChooser), page);
    EXPECT_EQ(ProgramYear, 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project WHERE ID=77")).toInt(), 1);
}

TEST_F(MeasureSelectionTest, DeleteTakesTheMeasureOutOfTheCalculatorOnly)
{
    frmMeasureSelection* page = Open();
    const QString line = Lines(page).value(page->GetIndexForIDNum(m_second));
    Select(page, line);
    DialogScript::Instance().AnswerMsgBox(vbNo);
    PressDelete(page);
    EXPECT_EQ(Lines(page).size(), 3);

    DialogScript::Instance().AnswerMsgBox(vbYes);
    PressDelete(page);
    const ShownMsgBox& question = DialogScript::Instance().MsgBoxes().last();
    EXPECT_EQ(question.prompt, QStringLiteral("Are you sure you want to delete measure Warehouse lamps?\n"
                                              "This operation cannot be undone."));
    EXPECT_EQ(question.title, QStringLiteral("Delete Measure"));
    EXPECT_EQ(question.icon(), MsgBoxIconText(vbQuestion));
    EXPECT_EQ(Lines(page).size(), 2);
    EXPECT_EQ(page->GetIndexForIDNum(m_second), -1);
    EXPECT_EQ(List(page)->currentRow(), 0);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM ProjectMeasure WHERE MeasureID=?"), {m_second}, Store2003Connection)
            .toInt(),
        0);
    // Only the link to the calculator is gone; the measure's own row stays in the store.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ID=?"), {m_second}, Store2003Connection).toInt(),
              1);
    EXPECT_EQ(StoreConnection, nullptr);
}

TEST_F(MeasureSelectionTest, MakeNewProjectTurnsTheMeasureIntoAProject)
{
    FakeSheet level(QStringLiteral("frmSubmittalLevel"));
    frmMeasureSelection* page = Open();
    Select(page, Lines(page).value(page->GetIndexForIDNum(m_lighting)));
    auto& script = DialogScript::Instance();
    // The queue follows the dialogs in order: two rejected names, each with its message, then a
    // valid name, the utility, the customer type and the sponsor. A prompt added to or moved in
    // the command needs the same change here. The apostrophe in the valid name also has to survive
    // the database statements.
    script.AnswerPromptText(QStringLiteral(" harbour works ")); // taken, apart from blanks and case
    script.AnswerMsgBox(vbOK);
    script.AnswerPromptText(QStringLiteral("Dock/Yard"));
    script.AnswerMsgBox(vbOK);
    script.AnswerPromptText(QStringLiteral("Dock's Yard"));
    script.AnswerPromptText(GetUtilityNames().value(1));
    script.AnswerPromptOption(2);
    script.CancelPrompt(); // no existing sponsor: a new one
    Press(page, QStringLiteral("cmdNewProject"));
    ProcessEvents();
    // Stops the test unless exactly two boxes were shown, because the next lines access both by
    // index.
    ASSERT_EQ(script.MsgBoxes().size(), 2);
    EXPECT_EQ(script.MsgBoxes()[0].prompt, QStringLiteral("A project named ' harbour works ' already exists"));
    EXPECT_TRUE(script.MsgBoxes()[1].prompt.startsWith(
        QStringLiteral("A project name cannot contain any of the following characters:")));

    const qint16 projectID = static_cast<qint16>(Value(QStringLiteral("SELECT ID FROM Project WHERE Name=?"),
                                                       {QStringLiteral("Dock's Yard")}, Store2003Connection)
                                                     .toInt());
    // A query without a result converts to 0, so this also stops the test when no project was
    // created under that name.
    ASSERT_GT(projectID, 0);
    // The measure is moved, not copied: its link now names the new project in place of project 0.
    EXPECT_EQ(Value(QStringLiteral("SELECT ProjectID FROM ProjectMeasure WHERE MeasureID=?"), {m_lighting},
                    Store2003Connection)
                  .toInt(),
              projectID);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ProjectCustomer WHERE ProjectID=?"), {projectID},
                    Store2003Connection)
                  .toInt(),
              1);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM ProjectSite WHERE ProjectID=?"), {projectID}, Store2003Connection)
            .toInt(),
        1);
    EXPECT_EQ(Value(QStringLiteral("SELECT ID FROM Project")).toInt(), projectID);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ID=?"), {m_lighting}).toInt(), 1);
    // This is the option 2 chosen in the prompt. AppMode is 1 for a project, where opening a
    // measure in the calculator gives 3.
    EXPECT_EQ(ProjectType, 2);
    EXPECT_EQ(AppMode, 1);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(FindLoadedForm(kChooser), nullptr);
    ASSERT_NE(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
    EXPECT_TRUE(FindLoadedForm(QStringLiteral("frmSubmittalLevel"))->isVisible());
}

TEST_F(MeasureSelectionTest, CancellingMakeNewProjectLeavesThePageWithTheYearCleared)
{
    frmMeasureSelection* page = Open();
    const qint16 projects =
        static_cast<qint16>(Value(QStringLiteral("SELECT COUNT(*) FROM Project"), {}, Store2003Connection).toInt());
    // Each round gets one prompt further before cancelling: at the name, at the utility, then at
    // the customer type. The script is reset each time so that no unused answer carries over.
    for (int step = 0; step < 3; ++step) {
        auto& script = DialogScript::Instance();
        script.Reset();
        if (step > 0)
            script.AnswerPromptText(QStringLiteral("New one"));
        if (step > 1)
            script.AnswerPromptText(GetUtilityNames().value(0));
        script.CancelPrompt();
        Press(page, QStringLiteral("cmdNewProject"));
        EXPECT_EQ(FindLoadedForm(kChooser), page) << step;
        EXPECT_EQ(ProgramYear, 0) << step;
        EXPECT_EQ(YearCaption, QStringLiteral("Default")) << step;
        EXPECT_EQ(StoreConnection, nullptr) << step;
        EXPECT_EQ(WorkingConnection, Working2003Connection) << step;
    }
    // The number of projects is compared after all three rounds, so a project created early and
    // left behind by any of them would show.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project"), {}, Store2003Connection).toInt(), projects);
}

TEST_F(MeasureSelectionTest, AnEmptyCalculatorAsksToSelect)
{
    Exec(QStringLiteral("DELETE FROM ProjectMeasure WHERE ProjectID=0"), {}, Store2003Connection);
    frmMeasureSelection* page = Open();
    EXPECT_EQ(List(page)->count(), 0);
    // One answer for each of the three commands below. The prompts are compared as a whole list,
    // which also fixes their order and rules out further boxes.
    for (int i = 0; i < 3; ++i)
        DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    PressDelete(page);
    Press(page, QStringLiteral("cmdNewProject"));
    QStringList shown;
    for (const ShownMsgBox& box : DialogScript::Instance().MsgBoxes())
        shown << box.prompt;
    EXPECT_EQ(shown,
              QStringList({QStringLiteral("Please select a measure or press cancel to return to the main menu."),
                           QStringLiteral("Please selected the measure you with to delete."),
                           QStringLiteral("Please select a measure or press cancel to return to the main menu.")}));
}

} // namespace

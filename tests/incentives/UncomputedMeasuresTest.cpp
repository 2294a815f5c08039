// The project before a submittal, through the real results sheets: every
// measure that cannot be computed is listed, the submittal stops with the
// list, and none of those measures has anything stored.
#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/GenMeasureFuncs.h"
#include "project/MeasureRouteTable.h"
#include "shell/AppServices.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "MeasureFixture.h"

namespace {

class UncomputedMeasuresTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        RegisterApplicationPages();
        OpenProject(2003, 1);
        AddSite(1, QStringLiteral("Plant"));
        TakeSavingsNotComputed();
    }

    // A measure as the measure page leaves it: its type rows made, nothing entered yet.
    void AddNewMeasure(qint16 id, const QString& name, qint16 type, qint16 method)
    {
        AddMeasure(id, name, type, method, 1, 1);
        RunEnsureOperation(LookupMeasureRoute(type, method, ProgramYear), id);
        Exec(QStringLiteral("UPDATE Measure SET BaselineKWh = ?, SavedKWh = ?, SavedTherm = ?, Incentive = ? "
                            "WHERE ID = ?"),
             {1000 + id, 100 + id, 10 + id, 1 + id, id});
    }
    static bool IsMeasure(qint16 id)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ID = ?"), {id}).toInt() > 0;
    }
    static QVariantList Savings(qint16 id)
    {
        QVariantList row;
        for (const char* column : {"BaselineKW", "BaselineKWh", "BaselineTherm", "ProposedKW", "ProposedKWh",
                                   "ProposedTherm", "SavedKW", "SavedKWh", "SavedTherm", "Incentive"})
            row << Value(
                QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Measure WHERE ID = ?"), {id});
        return row;
    }
};

TEST_F(UncomputedMeasuresTest, EveryMeasureThatCannotBeComputedIsListedAndKeepsItsSavings)
{
    struct M {
        qint16 id;
        const char* name;
        qint16 type;
        qint16 method;
    };
    const M uncomputable[] = {
        {1, "Fan motors", 7, 2}, {2, "Mixer drive", 5, 2},   {3, "Process boilers", 4, 2},
        {4, "Economizer", 9, 2}, {5, "Rooftop units", 2, 2}, {6, "Supply fan drive", 3, 2},
    };
    for (const M& m : uncomputable)
        AddNewMeasure(m.id, QLatin1String(m.name), m.type, m.method);
    // An engineering calculation is always computed.
    AddNewMeasure(7, QStringLiteral("Compressor heat recovery"), 0, 3);
    QList<QVariantList> before;
    for (const M& m : uncomputable)
        before << Savings(m.id);

    DialogScript::Instance().AnswerMsgBox(vbOK);
    EXPECT_FALSE(PrepareProjectForSubmittal(1));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1); // the list, and no completeness question
    const QString list = DialogScript::Instance().LastPrompt();
    for (const M& m : uncomputable) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(list.contains(QStringLiteral("Measure #%1 (%2): ").arg(m.id).arg(QLatin1String(m.name))));
    }
    EXPECT_FALSE(list.contains(QStringLiteral("Measure #7")));
    EXPECT_TRUE(list.contains(QStringLiteral("The submittal has not been made.")));
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(Savings(uncomputable[i].id), before.at(i)) << uncomputable[i].name;
}

// A rate that cannot be read leaves every measure type that prices its
// savings with a rate not computed, its stored figures kept: the table of
// rates missing, its rate columns missing, text in place of the rates, or a
// table that fails to give its rows. The recalculation learns why, in the
// user's words, and a shown sheet says so.
TEST_F(UncomputedMeasuresTest, ARateThatCannotBeReadLeavesEveryMeasureTypeNotComputed)
{
    struct M {
        qint16 id;
        const char* name;
        qint16 type;
        qint16 method;
        qint16 year; // 0: 2003
    };
    const M measures[] = {
        {1, "Process cooling", 0, 3, 0},     {2, "Relamp", 1, 2, 0},
        {3, "Relamp (tables)", 1, 1, 0},     {4, "Rooftop units", 2, 2, 0},
        {5, "Rooftop (tables)", 2, 1, 0},    {6, "Supply fan drive", 3, 2, 0},
        {7, "Fan drive (tables)", 3, 1, 0},  {8, "Process boilers", 4, 2, 0},
        {9, "Hot water boiler", 4, 2, 2002}, {10, "Mixer drive", 5, 2, 0},
        {11, "Injection molders", 6, 2, 0},  {12, "Fan motors", 7, 2, 0},
        {13, "Compressors", 8, 2, 0},        {14, "Compressors (tables)", 8, 1, 0},
        {15, "Economizer", 9, 2, 0},         {16, "Dairy pumps", 10, 2, 0},
        {17, "Occupancy sensors", 11, 2, 0}, {18, "Cool roof", 12, 2, 0},
    };
    const struct {
        const char* state;
        QStringList statements;
    } states[] = {
        {"the table of rates missing", {"DROP TABLE EndUseType"}},
        {"its rate columns missing",
         {"ALTER TABLE EndUseType DROP COLUMN Incentive", "ALTER TABLE EndUseType DROP COLUMN IncentiveCalc",
          "ALTER TABLE EndUseType DROP COLUMN IncentiveL", "ALTER TABLE EndUseType DROP COLUMN IncentiveCalcL"}},
        {"text in place of its rates",
         {"UPDATE EndUseType SET Incentive = 'n/a', IncentiveCalc = 'n/a', IncentiveL = 'n/a', "
          "IncentiveCalcL = 'n/a'"}},
        {"a view that fails",
         {"ALTER TABLE EndUseType RENAME TO RateRows", "CREATE VIEW EndUseType AS SELECT * FROM RateRows",
          "DROP TABLE RateRows"}},
    };
    for (const qint16 year : {2003, 2002}) {
        SCOPED_TRACE(year);
        if (year != ProgramYear) {
            OpenProject(year, 1);
            AddSite(1, QStringLiteral("Plant"));
        }
        for (const auto& state : states) {
            SCOPED_TRACE(state.state);
            UseTestRates();
            for (const M& m : measures)
                if ((m.year == 0 ? 2003 : m.year) == year && !IsMeasure(m.id))
                    AddNewMeasure(m.id, QLatin1String(m.name), m.type, m.method);
            // The engineering calculation's end use has its rates.
            Exec(QStringLiteral("UPDATE GeneralMeasure SET EndUseID = 4 WHERE ID = 1"));
            for (const QString& statement : state.statements)
                Exec(statement);
            for (const M& m : measures) {
                if ((m.year == 0 ? 2003 : m.year) != year)
                    continue;
                SCOPED_TRACE(m.name);
                const QVariantList before = Savings(m.id);
                // The results sheet the recalculation runs; the lighting
                // controls' own, which runs when the measure is computed.
                QString sheetName = LookupRecalcSheet(m.type, m.method, ProgramYear);
                if (sheetName.isEmpty())
                    sheetName = QStringLiteral("frmLightingControl3");
                TakeSavingsNotComputed();
                Page* sheet = GetForm(sheetName);
                ASSERT_NE(sheet, nullptr) << sheetName.toStdString();
                sheet->RecalcSavings(1, 1, 1, m.id, true);
                ProcessEvents();
                const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
                ASSERT_EQ(notes.size(), 1);
                EXPECT_EQ(notes.at(0).measureID, m.id);
                EXPECT_TRUE(notes.at(0).reason.startsWith(QStringLiteral("its incentive rate could not be read (")))
                    << notes.at(0).reason.toStdString();
                EXPECT_EQ(Savings(m.id), before);
                EXPECT_FALSE(IsFormLoaded(sheetName));
            }
            // Shown, a sheet says why in its message and stores nothing.
            if (year == 2003) {
                for (const char* sheetName : {"frmLighting3", "frmGeneral3"}) {
                    SCOPED_TRACE(sheetName);
                    const qint16 id = QLatin1String(sheetName) == QLatin1String("frmLighting3") ? 2 : 1;
                    const QVariantList before = Savings(id);
                    DialogScript::Instance().AnswerMsgBox(vbOK);
                    Page* sheet = GetForm(QLatin1String(sheetName));
                    sheet->DoFormDisplay(1, 1, 1, id);
                    ProcessEvents();
                    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
                        QStringLiteral("The savings of this measure cannot be computed: its incentive rate could not "
                                       "be read (")))
                        << DialogScript::Instance().LastPrompt().toStdString();
                    sheet->SaveData();
                    EXPECT_EQ(Savings(id), before);
                    UnloadForm(sheet);
                    ProcessEvents();
                    DialogScript::Instance().Reset();
                }
            }
            // The table back as it was.
            RestoreRateTable();
        }
    }
}

} // namespace

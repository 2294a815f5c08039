// The project before a submittal, through the real results sheets: every
// measure that cannot be computed is listed, the submittal stops with the
// list, and none of those measures has anything stored.
#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/GenMeasureFuncs.h"
#include "project/MeasureRouteTable.h"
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

} // namespace

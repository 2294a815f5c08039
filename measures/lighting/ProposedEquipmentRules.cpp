// The two rules on the proposed equipment of a lighting retrofit measure:
// T12-to-T8 replacements are not combined with others in one measure (from
// programme year 2003), and proposed catalogue equipment must be of the
// efficient generation (from 2002).
#include "measures/lighting/FixtureCatalogue.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include <QComboBox>

bool LampTypeID2ComprehensiveLighting(qint16 iLampTypeE, qint16 iLampTypeP)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM ComprehensiveLightingTest WHERE (LampTypeIDE = ?) AND (LampTypeIDP = ?)"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {iLampTypeE, iLampTypeP});
    return !rs.Eof();
}

bool LampTypeStr2ComprehensiveLighting(const QString& sLampTypeE, const QString& sLampTypeP)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM ComprehensiveLightingTest WHERE (LampTypeE = ?) AND (LampTypeP = ?)"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {sLampTypeE, sLampTypeP});
    return !rs.Eof();
}

bool IsEligibleGeneration(qint16 lampTypeID, qint16 tubeLengthID, qint16 ballastTypeID, qint16 lampsPerFixID,
                          qint16 wattsPerLampID)
{
    const qint16 ids[kFixtureSteps] = {lampTypeID, tubeLengthID, ballastTypeID, lampsPerFixID, wattsPerLampID};
    QStringList conditions;
    QVariantList values;
    for (int step = 0; step < kFixtureSteps; ++step) {
        if (ids[step] >= 1) {
            conditions << FixtureStepColumn(step) + QStringLiteral("=?");
            values << ids[step];
        }
    }
    QString sql = QStringLiteral("SELECT MAX(Generation) FROM LightingTable");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, values);
    if (rs.Eof())
        return true;
    // No matching fixture gives a null maximum, which is not eligible.
    return SafeCInt(rs.Fields(0).Value()) >= 2;
}

void FixtureCascade::RunCombinationRule()
{
    if (ProgramYear < 2003 || !LineItemShown())
        return;
    const qint16 s = m_sheet.iSide;
    const qint16 other = s == kExistingSide ? kProposedSide : kExistingSide;
    const qint16 newLampType = m_sel[kStepLampType];
    const LightingLineItem& item = Item();
    if (newLampType < 1 || item.LampTypeID[other] < 1)
        return;
    const auto pairClass = [](qint16 existing, qint16 proposed) {
        return LampTypeID2ComprehensiveLighting(existing, proposed);
    };
    const bool edited = s == kExistingSide ? pairClass(newLampType, item.LampTypeID[other])
                                           : pairClass(item.LampTypeID[other], newLampType);
    bool differs = false;
    for (qint16 n = 1; n <= kLightingLineItems && !differs; ++n) {
        const LightingLineItem& each = m_sheet.LineItems[n];
        if (n == m_sheet.iCurLineItem || each.LampTypeID[kExistingSide] <= 0 || each.LampTypeID[kProposedSide] <= 0)
            continue;
        differs = pairClass(each.LampTypeID[kExistingSide], each.LampTypeID[kProposedSide]) != edited;
    }
    if (!differs || m_bUndoLampType)
        return;
    Warn(kCombinationMessage);
    // Back to the lamp type the line item holds; the handler has not stored the new one.
    const qint16 previous = item.LampTypeID[s];
    m_sel[kStepLampType] = previous;
    m_bUndoLampType = true;
    SelectComboItemByText(m_lists[kStepLampType], GetLightingTableDefDescription(previous, FixtureStepColumn(0)));
    m_bUndoLampType = false;
    // The nested choice looked the text up again; keep the stored lamp type.
    m_sel[kStepLampType] = previous;
}

void FixtureCascade::RunEligibilityTest()
{
    if (ProgramYear <= 2001 || m_sheet.iSide == kExistingSide || !LineItemShown())
        return;
    const LightingLineItem& item = Item();
    const qint16 s = m_sheet.iSide;
    const qint16 ids[kFixtureSteps] = {item.LampTypeID[s], item.LampLengthID[s], item.BallastTypeID[s],
                                       item.LampsPerFixID[s], item.WattsPerLampID[s]};
    if (IsEligibleGeneration(ids[0], ids[1], ids[2], ids[3], ids[4]))
        return;
    Warn(kNotEligibleMessage);
    // Take back the latest real choice: the lowest list of several entries
    // whose choice is set, passing over lists that held a single entry.
    for (int step = kStepWattsPerLamp; step >= kStepLampType; --step) {
        QComboBox* list = m_lists[step];
        const bool below = step == kStepWattsPerLamp || m_lists[step + 1]->count() == 1 || ids[step + 1] == 0;
        // A list already without a choice is not cleared again, so the test
        // cannot repeat itself on a line item whose IDs stay as stored.
        if (list->count() >= 2 && ids[step] >= 1 && below && list->currentIndex() >= 0) {
            ClearList(step);
            return;
        }
    }
}

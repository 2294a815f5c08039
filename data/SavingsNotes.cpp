/*
 * Words the reasons why a measure's savings cannot be computed, then sends each report either
 * straight to a warning box or into one static list that waits until it is taken.
 */
#include "data/SavingsNotes.h"

#include "ui/MsgBox.h"

namespace {

QList<SavingsNotComputed>& Notes()
{
    static QList<SavingsNotComputed> notes;
    return notes;
}

} // namespace

void NoteSavingsNotComputed(qint16 measureID, const QString& reason)
{
    Notes().append({measureID, reason});
}

QList<SavingsNotComputed> TakeSavingsNotComputed()
{
    QList<SavingsNotComputed> taken;
    // Swapping with an empty list hands over the notes and empties the store in one step, so a
    // second call straight after returns nothing.
    taken.swap(Notes());
    return taken;
}

QString SavingsNotComputedMessage(const QString& reason)
{
    return QStringLiteral("The savings of this measure cannot be computed: ") + reason
           + QStringLiteral("\r\n\r\nThe stored savings and incentive of the measure are unchanged.");
}

void ReportSavingsNotComputed(qint16 measureID, const QString& reason, bool shown)
{
    if (shown)
        Warn(SavingsNotComputedMessage(reason));
    else
        NoteSavingsNotComputed(measureID, reason);
}

QString MissingInputsReason(const QStringList& missing)
{
    // Inputs "Area" and "Hours" end the sentence as "0: Area, Hours."; an empty list would leave
    // "0: ." with no names.
    return QStringLiteral("these inputs are missing or 0: ") + missing.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString DataNotReadReason(const QString& databaseMessage)
{
    return QStringLiteral("its data could not be read (") + databaseMessage + QStringLiteral(").");
}

QString RateNotReadReason(const QString& databaseMessage)
{
    return QStringLiteral("its incentive rate could not be read (") + databaseMessage + QStringLiteral(").");
}

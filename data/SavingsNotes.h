#pragma once
// Measures whose results sheet could not compute their savings while it ran
// without being shown (the project-wide recalculation). Their stored savings
// stay as they were; the recalculation takes the list and reports them.
//
// A results sheet that cannot compute a measure stores nothing and reports
// it once: in one message when the user is looking at the sheet, in this
// list when it runs unseen.

#include <QList>
#include <QString>
#include <QStringList>

struct SavingsNotComputed {
    qint16 measureID = 0;
    QString reason;
};

// Records that the measure's savings could not be computed, and why.
void NoteSavingsNotComputed(qint16 measureID, const QString& reason);
// The measures recorded since the last call, in the order recorded; clears the list.
QList<SavingsNotComputed> TakeSavingsNotComputed();

// The one message a shown results sheet gives for a measure it cannot
// compute: why (reason, a sentence that begins in lower case), and that the
// stored savings and incentive are unchanged.
QString SavingsNotComputedMessage(const QString& reason);
// Reports a measure that cannot be computed: the message on a shown sheet,
// the note for the recalculation on a sheet that runs unseen.
void ReportSavingsNotComputed(qint16 measureID, const QString& reason, bool shown);
// The reason of a measure whose computation needs inputs that are missing
// or 0: "these inputs are missing or 0: " and their names.
QString MissingInputsReason(const QStringList& missing);
// The reason of a measure whose rows the database did not give: "its data
// could not be read" and the database's message.
QString DataNotReadReason(const QString& databaseMessage);
// The reason of a measure whose incentive rate the database did not give:
// its savings are not priced, never at $0.
QString RateNotReadReason(const QString& databaseMessage);

#pragma once
// Measures whose results sheet could not compute their savings while it ran
// without being shown (the project-wide recalculation). Their stored savings
// stay as they were; the recalculation takes the list and reports them.

#include <QList>
#include <QString>

struct SavingsNotComputed {
    qint16 measureID = 0;
    QString reason;
};

// Records that the measure's savings could not be computed, and why.
void NoteSavingsNotComputed(qint16 measureID, const QString& reason);
// The measures recorded since the last call, in the order recorded; clears the list.
QList<SavingsNotComputed> TakeSavingsNotComputed();

#include "data/SavingsNotes.h"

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
    taken.swap(Notes());
    return taken;
}

// Lowering the counts of a stage hub and the removal cascades behind it.
#include "stages/StageCounts.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/InputBoxFuncs.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QList>
#include <QStringList>

namespace {

// A pick list remembers the IDs of at most this many entries.
constexpr int kPickListSize = 50;

// The IDs are gathered and the recordset closed before the caller deletes, so no removal runs
// under this open query on Site. An ID that reads as 0 is skipped.
QList<qint16> SiteIdsOf(qint16 customerID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID FROM Site WHERE CustomerID = ?"), WorkingConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {customerID});
    QList<qint16> ids;
    while (!rs.Eof()) {
        const qint16 id = SafeCInt(rs.Fields(0).Value());
        if (id != 0)
            ids << id;
        rs.MoveNext();
    }
    rs.Close();
    return ids;
}

// Removes the record in the working database, then in the project store,
// each all or none; removals are already in the store, so they leave
// DataChanged alone. Other rows that named it name none from now on (a
// site's measures stay in the project, detached from site and meter).
void RemoveFromBoth(RecordKind kind, qint16 id)
{
    WriteOnBothDatabases([kind, id](const ado::ConnectionPtr& database) { RemoveRecords(database, kind, {id}); });
}

} // namespace

StageCounts::StageCounts(QWidget* owner, QComboBox* customerList, QComboBox* siteList, StageHubKind kind)
    : m_owner(owner), m_customerList(customerList), m_siteList(siteList), m_kind(kind)
{
}

// Sets the counts that ApplyCountChanges compares the lists with, so it has to run before that
// method; the lists themselves are not touched.
void StageCounts::Reset(qint16 projectID, qint16 customerCount, qint16 siteCount)
{
    m_projectID = projectID;
    m_customerCount = customerCount;
    m_siteCount = siteCount;
}

// Entry i of a list, counted from 0, stands for a count of i + 1. Going from 4 customers to 2 asks
// twice, from 4 to 3 and from 3 to 2; refusing the second time keeps 3 and sets the list back to
// show it. Sites are looked at only when the customer count is unchanged, and a raised count
// removes nothing here.
void StageCounts::ApplyCountChanges()
{
    const int chosenCustomers = m_customerList->currentIndex() + 1;
    const int chosenSites = m_siteList->currentIndex() + 1;
    if (chosenCustomers != m_customerCount) {
        while (chosenCustomers < m_customerCount) {
            if (!PromptRemoveCustomer()) {
                m_customerList->setCurrentIndex(m_customerCount - 1);
                return;
            }
            --m_customerCount;
        }
    } else if (chosenSites != m_siteCount) {
        while (chosenSites < m_siteCount) {
            if (!PromptRemoveSite()) {
                m_siteList->setCurrentIndex(m_siteCount - 1);
                return;
            }
            --m_siteCount;
        }
    }
}

bool StageCounts::PromptRemoveCustomer()
{
    return PromptRemove(true);
}

bool StageCounts::PromptRemoveSite()
{
    return PromptRemove(false);
}

// True means that one record was removed. An empty list, a cancelled pick or a No leaves the data
// alone and gives false, which ends the caller's loop.
bool StageCounts::PromptRemove(bool customers)
{
    const QString sql =
        customers ? QStringLiteral("SELECT c.ID, c.Name FROM Customer c, ProjectCustomer pc WHERE pc.CustomerID = c.ID "
                                   "AND pc.ProjectID = ? ORDER BY c.ID")
                  : QStringLiteral("SELECT s.ID, s.Name FROM Site s, ProjectSite ps WHERE ps.SiteID = s.ID "
                                   "AND ps.ProjectID = ? ORDER BY s.ID");
    QStringList entries;
    QList<qint16> ids;
    {
        ado::Recordset rs;
        rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {m_projectID});
        // Entries and IDs grow together, so a position in one belongs to the same position in the
        // other; records after the 50th are not offered.
        while (!rs.Eof() && entries.size() < kPickListSize) {
            const QString name = SafeCStr(rs.Fields(1).Value()).trimmed();
            const QString number = QString::number(entries.size() + 1);
            // The running number keeps records of the same name apart: two sites called Main in
            // second and third place read "2 - Main" and "3 - Main", so the chosen text leads back
            // to one position.
            entries << number + (name.isEmpty() ? QStringLiteral(" - Unnamed") : QStringLiteral(" - ") + name);
            ids << SafeCInt(rs.Fields(0).Value());
            rs.MoveNext();
        }
        rs.Close();
    }
    // Sites may already have gone with a removed customer: nothing to pick.
    if (entries.isEmpty())
        return false;

    QString chosen;
    if (PromptList(customers ? QStringLiteral("Select the customer you would like to remove:")
                             : QStringLiteral("Select the site you would like to remove:"),
                   QString(), entries, m_owner, QString(), chosen)
        != 1)
        return false;

    const bool installation = m_kind == StageHubKind::Installation;
    QString warning;
    if (customers)
        warning = installation ? QStringLiteral("Removing this customer will remove associated sites and measures.  "
                                                "This operation cannot be undone.")
                               : QStringLiteral("Removing this customer will remove associated sites and measures.  "
                                                "THis operation cannot be undone.");
    else
        warning = installation ? QStringLiteral("Removing this site will remove associated measures.  "
                                                "This operation cannot be undone.")
                               : QStringLiteral("Removing this site will remove associated measures.  "
                                                "This operation caqnnot be undone.");
    if (MsgBox(warning + QStringLiteral("\r\nDo you want to continue?"), vbExclamation | vbYesNo, kAppTitle) != vbYes)
        return false;

    // A text that is not among the entries gives -1, which must not be used as an index into ids.
    const int at = static_cast<int>(entries.indexOf(chosen));
    if (at < 0)
        return false;
    if (customers)
        DeleteCustomer(ids[at]);
    else
        DeleteSite(ids[at]);
    return true;
}

// The sites are found through Site.CustomerID, so they are looked up and removed while the
// customer still exists. Each record is removed by a call of its own: a customer with 3 sites
// takes four.
void StageCounts::DeleteCustomer(qint16 customerID)
{
    for (qint16 siteID : SiteIdsOf(customerID))
        DeleteSite(siteID);
    RemoveFromBoth(RecordKind::Customer, customerID);
    QCoreApplication::processEvents();
}

void StageCounts::DeleteSite(qint16 siteID)
{
    RemoveFromBoth(RecordKind::Site, siteID);
    // Waiting events, user input included, are handled here, so other slots can run between two
    // removals of a cascade.
    QCoreApplication::processEvents();
}

#pragma once
// The customer and site counts of a stage hub. On a stage hub the counts can
// only be lowered: the next time the hub leaves or saves, the user picks the
// customers or sites to remove one at a time, confirms, and each record goes
// at once with what depends on it, in the working database and in the
// project store. The installation and first-year hubs differ only in their
// confirmation texts.

#include <QString>

class QComboBox;
class QWidget;

enum class StageHubKind { Installation, FirstYear };

class StageCounts {
public:
    // The hub that owns the pick lists and its two count lists.
    StageCounts(QWidget* owner, QComboBox* customerList, QComboBox* siteList, StageHubKind kind);

    // The project and its counts as read when the hub loads.
    void Reset(qint16 projectID, qint16 customerCount, qint16 siteCount);

    qint16 CustomerCount() const { return m_customerCount; }
    qint16 SiteCount() const { return m_siteCount; }

    // Applies a lowered customer count or, when that is unchanged, a lowered
    // site count; one kind per call. A Cancel or No stops the loop and shows
    // the count reached again in its list.
    void ApplyCountChanges();
    // True when one record was removed.
    bool PromptRemoveCustomer();
    bool PromptRemoveSite();

    // Removes a customer with its sites, or a site (its measures stay in the
    // project, detached from site and meter), in both databases.
    static void DeleteCustomer(qint16 customerID);
    static void DeleteSite(qint16 siteID);

private:
    bool PromptRemove(bool customers);

    QWidget* m_owner;
    QComboBox* m_customerList;
    QComboBox* m_siteList;
    StageHubKind m_kind;
    qint16 m_projectID = 0;
    qint16 m_customerCount = 0;
    qint16 m_siteCount = 0;
};

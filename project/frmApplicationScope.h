#pragma once
// The project hub of the project application: the open project's name,
// sponsor, utility and customer size, the three count lists that add and
// remove customers, sites and measures, the buttons that open the record
// pages and the Express Edit chain through them.
//
// The record pages are reached by form name: the sponsor page through the
// page interface's DoFormDisplay, the customer, site and measure pages
// through DoFormDisplay with the position (from 1) of the first record as
// the first argument; a page that offers InitCustomerData or InitSiteData as
// an invokable method has it called first. A page that is not part of this
// build is refused with a message.

#include "ado/Ado.h"
#include "shell/Page.h"

#include <QList>
#include <QVariantList>

#include <functional>
#include <memory>

class QComboBox;

namespace Ui {
class frmApplicationScope;
}

class frmApplicationScope : public Page {
    Q_OBJECT
public:
    frmApplicationScope();
    ~frmApplicationScope() override;

    void FormLoad() override;
    // Called by a record page once it has gone back to the hub, with its own
    // form name: refreshes the sponsor label, then goes on with Express Edit.
    void ReturnFromForm(const QString& sFormName) override;
    // The hub writes its own edits at once; what it still holds are count
    // changes not yet applied, which this applies.
    void SaveData() override;

    qint16 CustomerCount() const { return iCustomerCount; }
    qint16 SiteCount() const { return iSiteCount; }
    qint16 MeasureCount() const { return iMeasureCount; }

protected:
    void OnOK() override;
    void OnSave() override;

private:
    enum class Kind { Customer, Site, Measure };
    // One step of a removal, run alike on each database.
    using Removal = std::function<void(const ado::ConnectionPtr&)>;

    void LoadProjectSummary();
    void EditProjectName();
    void EditUtility();
    void EditProjectType();

    void ApplyCountChanges();
    // Lowers a kind to the number its list shows: which records go is asked
    // once, and the list then shows the number of records that holds (all
    // that were asked for gone, fewer, or none after a cancel).
    void LowerCount(Kind kind);
    // Lets the user pick `count` records of the kind (a list for one, a
    // check list for several) and removes them; false when none was removed.
    bool PromptRemove(Kind kind, int count);
    // Each removes the record from the project with every row of it, in the
    // working database and the project store: a customer with its sites, a
    // site with its measures.
    void DeleteCustomer(qint16 customerID);
    void DeleteSite(qint16 siteID);
    void DeleteMeasure(qint16 measureID);
    // The steps of each cascade, in their order; the records below are
    // found in the working database.
    static void AddCustomerRemoval(qint16 customerID, QList<Removal>& out);
    static void AddSiteRemoval(qint16 siteID, QList<Removal>& out);
    static void AddMeasureRemoval(qint16 measureID, QList<Removal>& out);
    // Runs the steps, or one statement, on the working database, then on the
    // project store, each database in one transaction.
    static void RunOnBothDatabases(const QList<Removal>& steps);
    static void RunOnBothDatabases(const QString& sql, const QVariantList& params);

    void EditSponsor();
    void EditCustomers();
    void EditSites();
    void EditMeasures();
    // What the Edit button of a kind would do now: open its page; first
    // offer to remove a record of a kind whose list was lowered below its
    // stored records; or refuse with a warning (the project type or the
    // kind's count not set, the customers or sites below not in step with
    // their lists), putting the focus where the warning points.
    struct Guard {
        enum Action { Open, RemoveFirst, Refuse } action;
        Kind kind; // the kind to remove from, or the kind the warning is about
        QString warning;
        QComboBox* focus;
    };
    Guard EditGuard(Kind kind) const;
    // True when the page of that kind may open; else the removal offer or
    // the warning of EditGuard has run.
    bool PassGuard(Kind kind);
    // The warning of a refusing guard, with the focus where it points.
    static void ShowRefusal(const Guard& guard);
    // The project's records of a kind in the working database (links whose record exists).
    qint16 StoredCount(Kind kind) const;
    // After a removal cascade: the remembered counts, and the lists the user
    // has not changed, show what the databases hold.
    void FollowStoredCounts();
    // Applies the counts, then opens the list page on its first record, after
    // its prepare method when it offers one.
    void OpenListPage(const QString& formName, const QString& description, const char* prepare);
    // The record page of that form name, loaded; none, after a message, when
    // it is not part of this build.
    Page* RecordPage(const QString& formName, const QString& description);
    // Shows the record page in the hub's place and lets it display.
    void OpenRecordPage(Page* page, qint16 position);

    void ExpressEntry();
    void PreviewSubmittal();
    void GenerateSubmittal();

    QComboBox* CountList(Kind kind) const;
    qint16& RememberedCount(Kind kind);

    std::unique_ptr<Ui::frmApplicationScope> m_ui;

    qint16 iOpenProjectID = 0;
    QString sOpenProjectName;
    qint16 iOpenSponsorID = 0;
    qint16 iCustomerCount = 0;
    qint16 iSiteCount = 0;
    qint16 iMeasureCount = 0;
};

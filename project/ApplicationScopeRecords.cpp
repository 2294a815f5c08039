// The hub's count lists, the removal of customers, sites and measures with
// what depends on them, and the buttons that open the record pages.
#include "project/frmApplicationScope.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmApplicationScope.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

namespace {

// The removal chooser keeps at most this many records.
constexpr int kChooserSize = 50;

// The IDs of the first column of a statement on the working database.
QList<qint16> IdsOf(const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    QList<qint16> ids;
    while (!rs.Eof()) {
        ids << SafeCInt(rs.Fields(0).Value());
        rs.MoveNext();
    }
    rs.Close();
    return ids;
}

// Number of the project's link rows in a link table of the working database.
qint16 CountLinks(const QString& linkTable, qint16 projectID)
{
    ado::Recordset rs;
    rs.Open("SELECT COUNT(*) FROM " + linkTable + " WHERE ProjectID = ?", WorkingConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {projectID});
    const qint16 n = rs.Eof() ? 0 : SafeCInt(rs.Fields(0).Value());
    rs.Close();
    return n;
}

} // namespace

void frmApplicationScope::RunOnBothDatabases(const QList<Removal>& steps)
{
    // One call carries the whole list, and a database gets the steps in list order. The list is
    // captured by reference, so it must outlive the call.
    WriteOnBothDatabases([&steps](const ado::ConnectionPtr& database) {
        for (const Removal& step : steps)
            step(database);
    });
}

void frmApplicationScope::RunOnBothDatabases(const QString& sql, const QVariantList& params)
{
    WriteOnBothDatabases([&](const ado::ConnectionPtr& database) { database->Execute(sql, params); });
}

// ---------------------------------------------------------------- counts

void frmApplicationScope::ApplyCountChanges()
{
    // Customers come before sites and sites before measures; the first kind whose list differs
    // from its remembered count is the one handled.
    for (Kind kind : {Kind::Customer, Kind::Site, Kind::Measure}) {
        QComboBox* list = CountList(kind);
        qint16& remembered = RememberedCount(kind);
        // The entry at index 0 stands for one record, so index + 1 is the count wanted, and no
        // choice (-1) means 0. With 2 remembered and index 4, three records are created, and the
        // page's own count grows with each through the reference.
        const int wanted = list->currentIndex() + 1;
        if (wanted == remembered)
            continue;
        while (remembered < wanted) {
            switch (kind) {
            case Kind::Customer: CreateCustomer(iOpenProjectID); break;
            case Kind::Site: CreateSite(iOpenProjectID); break;
            case Kind::Measure: CreateMeasure(iOpenProjectID); break;
            }
            ++remembered;
        }
        // After a creation the two numbers agree and this returns at once. It acts only when the
        // list was lowered, and then the loop above did not run.
        LowerCount(kind);
        // One category per call; a change of a later one waits for the next.
        return;
    }
}

void frmApplicationScope::LowerCount(Kind kind)
{
    QComboBox* list = CountList(kind);
    const int wanted = list->currentIndex() + 1;
    const qint16 remembered = RememberedCount(kind);
    if (wanted >= remembered)
        return;
    // The user may cancel or choose fewer than asked. Only a removal makes the remembered counts
    // follow the databases.
    if (PromptRemove(kind, remembered - wanted))
        FollowStoredCounts();
    // The count is read afresh, since FollowStoredCounts may have changed it. After a cancel the
    // list goes back: with 5 remembered and the list lowered to 3, index 4 is chosen again. A
    // count above the list's length takes its last entry, and 0 clears the choice.
    list->setCurrentIndex(std::min<int>(RememberedCount(kind), list->count()) - 1);
}

bool frmApplicationScope::PromptRemove(Kind kind, int count)
{
    // Offers the project's records by position and name, maps the chosen texts back to IDs and
    // deletes them one after another. True means at least one delete was run; a cancel, an empty
    // choice or a declined warning gives false with nothing deleted.
    QString table, linkTable, linkColumn, prompt, prompts, warning, warnings;
    switch (kind) {
    case Kind::Customer:
        table = QStringLiteral("Customer");
        linkTable = QStringLiteral("ProjectCustomer");
        linkColumn = QStringLiteral("CustomerID");
        prompt = QStringLiteral("Select the customer you would like to remove:");
        prompts = QStringLiteral("Select the %1 customers you would like to remove:");
        warning = QStringLiteral("Removing this customer will remove associated sites and measures.  "
                                 "This operation cannot be undone.");
        warnings = QStringLiteral("Removing these customers will remove associated sites and measures.  "
                                  "This operation cannot be undone.");
        break;
    case Kind::Site:
        table = QStringLiteral("Site");
        linkTable = QStringLiteral("ProjectSite");
        linkColumn = QStringLiteral("SiteID");
        prompt = QStringLiteral("Select the site you would like to remove:");
        prompts = QStringLiteral("Select the %1 sites you would like to remove:");
        warning =
            QStringLiteral("Removing this site will remove associated measures.  This operation cannot be undone.");
        warnings =
            QStringLiteral("Removing these sites will remove associated measures.  This operation cannot be undone.");
        break;
    // No warning text is set for measures, so the confirmation further down is skipped for them.
    case Kind::Measure:
        table = QStringLiteral("Measure");
        linkTable = QStringLiteral("ProjectMeasure");
        linkColumn = QStringLiteral("MeasureID");
        prompt = QStringLiteral("Select the measure you would like to remove:");
        prompts = QStringLiteral("Select the %1 measures you would like to remove:");
        break;
    }

    QStringList texts;
    QList<qint16> ids;
    {
        ado::Recordset rs;
        rs.Open("SELECT r.ID, r.Name FROM " + linkTable + " l INNER JOIN " + table + " r ON r.ID = l." + linkColumn
                    + " WHERE l.ProjectID = ? ORDER BY r.ID",
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {iOpenProjectID});
        while (!rs.Eof()) {
            const QString name = SafeCStr(rs.Fields(1).Value()).trimmed();
            const QString position = QString::number(texts.size() + 1);
            // The position keeps entries distinct even where names repeat or are empty: a second
            // record without a name reads "2 - Unnamed". The lookup by text below relies on this.
            texts << position + (name.isEmpty() ? QStringLiteral(" - Unnamed") : QStringLiteral(" - ") + name);
            if (ids.size() < kChooserSize)
                ids << SafeCInt(rs.Fields(0).Value());
            rs.MoveNext();
        }
        rs.Close();
    }

    QStringList chosen;
    // A single record is asked for in a plain list, several in a check list that is given count as
    // its limit.
    if (count <= 1) {
        QString one;
        if (PromptList(prompt, QString(), texts, this, QString(), one) != 1)
            return false;
        chosen << one;
    } else if (PromptCheckList(prompts.arg(count), texts, count, this, QString(), chosen) != 1 || chosen.isEmpty()) {
        return false;
    }
    // The wording follows the number chosen, not the number asked for: when 3 are to go and one is
    // checked, the singular text shows.
    if (!warning.isEmpty()
        && MsgBox((chosen.size() == 1 ? warning : warnings) + QStringLiteral("\r\nDo you want to continue?"),
                  vbExclamation | vbYesNo, kAppTitle)
               != vbYes)
        return false;
    bool removed = false;
    for (const QString& text : chosen) {
        const int at = static_cast<int>(texts.indexOf(text));
        if (at < 0 || at >= ids.size())
            continue;
        switch (kind) {
        case Kind::Customer: DeleteCustomer(ids[at]); break;
        case Kind::Site: DeleteSite(ids[at]); break;
        case Kind::Measure: DeleteMeasure(ids[at]); break;
        }
        removed = true;
    }
    return removed;
}

qint16 frmApplicationScope::StoredCount(Kind kind) const
{
    // The project's links whose record exists.
    const char* linkTable = "ProjectMeasure";
    const char* table = "Measure";
    const char* linkColumn = "MeasureID";
    if (kind == Kind::Customer) {
        linkTable = "ProjectCustomer";
        table = "Customer";
        linkColumn = "CustomerID";
    } else if (kind == Kind::Site) {
        linkTable = "ProjectSite";
        table = "Site";
        linkColumn = "SiteID";
    }
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 l INNER JOIN %2 r ON r.ID = l.%3 WHERE l.ProjectID = ?")
                .arg(QLatin1String(linkTable), QLatin1String(table), QLatin1String(linkColumn)),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {iOpenProjectID});
    const qint16 n = rs.Eof() ? 0 : SafeCInt(rs.Fields(0).Value());
    rs.Close();
    return n;
}

void frmApplicationScope::FollowStoredCounts()
{
    // A removal takes what depends on the record with it (a customer's
    // sites, a site's measures): every remembered count becomes what the
    // databases hold, and every list the user has not changed shows it. A
    // list the user has changed keeps the number wanted, to be applied next.
    for (Kind kind : {Kind::Customer, Kind::Site, Kind::Measure}) {
        QComboBox* list = CountList(kind);
        qint16& remembered = RememberedCount(kind);
        const qint16 stored = StoredCount(kind);
        // Compared before remembered is overwritten, as the old count tells whether the user
        // changed the list. With 5 sites remembered and 3 left, a list at 5 goes to 3; a list set
        // to 6 stays there, and a later ApplyCountChanges creates the 3 sites it lacks.
        if (list->currentIndex() + 1 == remembered)
            list->setCurrentIndex(std::min<int>(stored, list->count()) - 1);
        remembered = stored;
    }
}

// ---------------------------------------------------------------- cascades

void frmApplicationScope::AddMeasureRemoval(qint16 measureID, QList<Removal>& out)
{
    // This only queues the work: nothing is removed until RunOnBothDatabases runs the step. The ID
    // is captured by value because the step outlives this call.
    out <<
        [measureID](const ado::ConnectionPtr& database) { RemoveRecords(database, RecordKind::Measure, {measureID}); };
}

void frmApplicationScope::AddSiteRemoval(qint16 siteID, QList<Removal>& out)
{
    // Measures are queued before their site: site 4 with measures 7 and 9 gives the steps 7, 9, 4.
    // The IDs are read from the working database now, not inside the steps, so both databases are
    // given the same IDs to remove.
    for (qint16 measureID : IdsOf(QStringLiteral("SELECT ID FROM Measure WHERE SiteID = ?"), {siteID}))
        if (measureID != 0)
            AddMeasureRemoval(measureID, out);
    out << [siteID](const ado::ConnectionPtr& database) { RemoveRecords(database, RecordKind::Site, {siteID}); };
}

void frmApplicationScope::AddCustomerRemoval(qint16 customerID, QList<Removal>& out)
{
    // Each site brings its own measures along, so the list runs through one site's measures and
    // that site, then the next, with the customer last.
    for (qint16 siteID : IdsOf(QStringLiteral("SELECT ID FROM Site WHERE CustomerID = ?"), {customerID}))
        if (siteID != 0)
            AddSiteRemoval(siteID, out);
    out << [customerID](const ado::ConnectionPtr& database) {
        RemoveRecords(database, RecordKind::Customer, {customerID});
    };
}

void frmApplicationScope::DeleteCustomer(qint16 customerID)
{
    // The whole list is built before the first removal, while the lookups can still find the
    // dependent rows.
    QList<Removal> steps;
    AddCustomerRemoval(customerID, steps);
    RunOnBothDatabases(steps);
    // Waiting events are handled here, so other slots can run before PromptRemove deletes the next
    // chosen record.
    QCoreApplication::processEvents();
}

void frmApplicationScope::DeleteSite(qint16 siteID)
{
    QList<Removal> steps;
    AddSiteRemoval(siteID, steps);
    RunOnBothDatabases(steps);
    QCoreApplication::processEvents();
}

void frmApplicationScope::DeleteMeasure(qint16 measureID)
{
    QList<Removal> steps;
    AddMeasureRemoval(measureID, steps);
    RunOnBothDatabases(steps);
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- record pages

Page* frmApplicationScope::RecordPage(const QString& formName, const QString& description)
{
    // GetForm is called only for a registered name. When a caller sees null, the user has already
    // been told.
    Page* page = IsPageRegistered(formName) ? GetForm(formName) : nullptr;
    if (!page)
        Warn(QStringLiteral("The %1 page is not available in this version of the program.").arg(description));
    return page;
}

void frmApplicationScope::OpenRecordPage(Page* page, qint16 position)
{
    HandOver(this, page);
    page->DoFormDisplay(position, 0, 0, 0);
}

void frmApplicationScope::EditSponsor()
{
    if (Page* page = RecordPage(QStringLiteral("frmProjSponsor1"), QStringLiteral("sponsor")))
        OpenRecordPage(page, 0);
}

frmApplicationScope::Guard frmApplicationScope::EditGuard(Kind kind) const
{
    // This method only decides and shows nothing; PassGuard acts on the answer. The project type
    // is checked first, then the kind's own list, then the records beneath it, and the first check
    // that fails is returned.
    const QString what = kind == Kind::Customer ? QStringLiteral("customer")
                         : kind == Kind::Site   ? QStringLiteral("customer site")
                                                : QStringLiteral("measure");
    if (!IsValidProjectType())
        return {Guard::Refuse, kind,
                QStringLiteral("You must set the project type before you can edit %1 information.").arg(what), nullptr};
    QComboBox* list = CountList(kind);
    if (list->currentIndex() < 0)
        return {Guard::Refuse, kind,
                QStringLiteral("You must set the number of %1s before you can edit %1 information.").arg(what), list};
    // The records a page builds on, in the order they are checked: the sites
    // (for the measures), then the customers.
    QList<Kind> below;
    if (kind == Kind::Measure)
        below << Kind::Site;
    if (kind != Kind::Customer)
        below << Kind::Customer;
    for (Kind under : below) {
        const bool customers = under == Kind::Customer;
        const qint16 stored =
            CountLinks(customers ? QStringLiteral("ProjectCustomer") : QStringLiteral("ProjectSite"), iOpenProjectID);
        QComboBox* underList = CountList(under);
        const qint16 listed = underList->currentIndex() < 0 ? 0 : SafeCInt(underList->currentText());
        // With 4 sites linked, a list at 3 asks for a removal first, a list at 6 refuses until the
        // numbers agree, and a list at 4 goes on to the customers. Equal numbers still refuse when
        // both are 0, as there is nothing to build on.
        if (stored > listed)
            return {Guard::RemoveFirst, under, QString(), nullptr};
        if (stored < listed)
            return {Guard::Refuse, under,
                    customers ? QStringLiteral("Please finish updating customer(s) first.")
                              : QStringLiteral("Please finish updating customer site(s) first."),
                    nullptr};
        if (stored == 0)
            return {Guard::Refuse, under,
                    customers ? QStringLiteral("Please create customer(s) first.")
                              : QStringLiteral("Please create customer site(s) first."),
                    nullptr};
    }
    return {Guard::Open, kind, QString(), nullptr};
}

bool frmApplicationScope::PassGuard(Kind kind)
{
    const Guard guard = EditGuard(kind);
    switch (guard.action) {
    case Guard::Open: return true;
    case Guard::RemoveFirst:
        // A list lowered below the stored records: the records to remove
        // are asked for, and the page does not open.
        LowerCount(guard.kind);
        // False even after a successful removal, so the user has to ask for the page again.
        return false;
    case Guard::Refuse: break;
    }
    ShowRefusal(guard);
    return false;
}

void frmApplicationScope::ShowRefusal(const Guard& guard)
{
    // The box is answered before Warn returns, so the focus moves to the list afterwards. A guard
    // without a list leaves the focus alone.
    Warn(guard.warning);
    if (guard.focus)
        guard.focus->setFocus();
}

void frmApplicationScope::OpenListPage(const QString& formName, const QString& description, const char* prepare)
{
    // Runs before the page is looked up, so the records are created or removed before the page
    // displays them, and also when the page turns out to be unavailable.
    ApplyCountChanges();
    Page* page = RecordPage(formName, description);
    if (!page)
        return;
    // indexOfMethod needs the signature with its brackets, "InitCustomerData()", while
    // invokeMethod takes the bare name. A page without the method opens unprepared. The direct
    // call finishes before OpenRecordPage displays the page.
    if (prepare && page->metaObject()->indexOfMethod(QByteArray(prepare) + "()") >= 0)
        QMetaObject::invokeMethod(page, prepare, Qt::DirectConnection);
    OpenRecordPage(page, 1);
}

void frmApplicationScope::EditCustomers()
{
    if (PassGuard(Kind::Customer))
        OpenListPage(QStringLiteral("frmCustomerData1"), QStringLiteral("customer"), "InitCustomerData");
}

void frmApplicationScope::EditSites()
{
    if (PassGuard(Kind::Site))
        OpenListPage(QStringLiteral("frmSiteData1"), QStringLiteral("customer site"), "InitSiteData");
}

void frmApplicationScope::EditMeasures()
{
    // The null name skips the preparing call, so the measure page goes straight to its display.
    if (PassGuard(Kind::Measure))
        OpenListPage(QStringLiteral("frmMeasureData1"), QStringLiteral("measure"), nullptr);
}

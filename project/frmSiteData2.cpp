/*
 * Shows one site's energy use and meters in fixed numbered rows and writes them back to the
 * SiteEnergyUse and Meter tables. DoFormDisplay takes the ids from its caller, fills the utility
 * lists and then the boxes; with EntryMethod 1 it also walks the prompts. The ID column of both
 * tables is the row number on the page, so row n of the form and ID n of the site belong together
 * in loading and saving. The handlers all write through SaveMeterData, apart from Cancel, and go
 * on only when it succeeds. OK and Cancel both return through BackToSitePage, which redisplays the
 * site the user came from.
 */
#include "project/frmSiteData2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/RecordPageFuncs.h"
#include "project/frmSiteData1.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmSiteData2.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kFormName = QStringLiteral("frmSiteData2");
constexpr int kEnergyRows = 3;
constexpr int kMeterRows = 4;

// Collects the widgets of one control array as a typed list. A widget of another type becomes a
// null entry instead of being dropped, so the later ones keep their row position.
template <class T>
QList<T*> Elements(const Page* page, const char* name)
{
    QList<T*> list;
    for (QWidget* w : ArrayElementsOf(page, QLatin1String(name)))
        list << qobject_cast<T*>(w);
    return list;
}

bool Blank(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

// A number box's value as stored: 0 for an empty box.
double NumberOf(const QLineEdit* box)
{
    return Blank(box) ? 0.0 : SafeCDbl(box->text());
}

} // namespace

frmSiteData2::frmSiteData2() : Page(kFormName), m_ui(std::make_unique<Ui::frmSiteData2>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    // The lookups go by widget name, so they have to follow setupUi. The loops below index them
    // directly: the energy arrays need at least three elements and the meter arrays four.
    m_supplier = Elements<QLineEdit>(this, "txtEnergySupplier");
    m_usage = Elements<QLineEdit>(this, "txtElectUsage");
    m_peak = Elements<QLineEdit>(this, "txtPeakkW");
    m_therms = Elements<QLineEdit>(this, "txtTherms");
    m_company = Elements<QComboBox>(this, "cboEnergySupplierOut");
    m_rate = Elements<QLineEdit>(this, "txtRateSched");
    m_meterNum = Elements<QLineEdit>(this, "txtMeterNumber");
    m_account = Elements<QLineEdit>(this, "txtAcctNumber");
    QList<QWidget*> edits;
    for (int i = 0; i < kEnergyRows; ++i) {
        edits << m_supplier[i] << m_usage[i] << m_peak[i] << m_therms[i];
        for (QLineEdit* box : {m_usage[i], m_peak[i], m_therms[i]})
            AttachNumberKeyFilter(box, NumberKeys::Decimal);
    }
    for (int i = 0; i < kMeterRows; ++i)
        edits << m_company[i] << m_rate[i] << m_meterNum[i] << m_account[i];
    MarkChangesOf(edits);
}

frmSiteData2::~frmSiteData2() = default;

// Builds the list so that its positions can serve as stored values: 0 is the blank entry, 1 the
// first utility by ID, and so on. Meter.UtilityID holds this position, so a changed sort order or
// a dropped blank entry would make stored rows show another utility.
void frmSiteData2::FillUtilityList(QComboBox* list)
{
    list->clear();
    list->addItem(QString());
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM Utility ORDER BY ID"), WorkingConnection, ado::adOpenStatic,
            ado::adLockReadOnly);
    while (!rs.Eof()) {
        list->addItem(SafeCStr(rs[QStringLiteral("Name")].Value()));
        rs.MoveNext();
    }
    rs.Close();
    list->setCurrentIndex(-1);
}

void frmSiteData2::DoFormDisplay(qint16 iPrID, qint16 iSpID, qint16 iCuID, qint16 iSiID, qint16 iSiteNum,
                                 qint16 iNumSites)
{
    // Filling the boxes touches the same widgets that MarkChangesOf watches. The flag is put back
    // after the load so that merely opening the page does not count as an edit.
    const bool changed = DataChanged;
    m_projectID = iPrID;
    m_sponsorID = iSpID;
    m_customerID = iCuID;
    m_siteID = iSiID;
    m_siteNum = iSiteNum;
    m_numSites = iNumSites;
    // The lists must be full before LoadMeterData runs, because it checks a stored position
    // against the number of entries.
    for (QComboBox* list : m_company)
        FillUtilityList(list);
    SetFormHeader(this, QStringLiteral("Site Meter Summary"),
                  QStringLiteral("Site ") + QString::number(iSiteNum) + QStringLiteral(" of ")
                      + QString::number(iNumSites));
    LoadMeterData();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    m_supplier[0]->setFocus();
    if (EntryMethod != 1)
        return;
    StepThroughForm(this);
    // The user can leave the page while the prompts are running. Nothing more may then be asked or
    // shown for it.
    if (IsUnloading())
        return;
    if (MsgBox(QStringLiteral("Would you like to continue working on this meter data?"), vbQuestion | vbYesNo,
               kAppTitle)
        == vbNo)
        OnOK();
}

// Fills the page from the site's rows. All boxes are emptied first, because a row without a record
// is not touched by the loops below and would otherwise keep the values of the site shown before.
void frmSiteData2::LoadMeterData()
{
    for (int i = 0; i < kEnergyRows; ++i)
        for (QLineEdit* box : {m_supplier[i], m_usage[i], m_peak[i], m_therms[i]})
            box->clear();
    for (int i = 0; i < kMeterRows; ++i) {
        m_company[i]->setCurrentIndex(-1);
        for (QLineEdit* box : {m_rate[i], m_meterNum[i], m_account[i]})
            box->clear();
    }
    const auto text = [](ado::Recordset& rs, const char* column) {
        return SafeCStr(rs[QLatin1String(column)].Value()).trimmed();
    };
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM SiteEnergyUse WHERE SiteID=?"), WorkingConnection, ado::adOpenStatic,
            ado::adLockReadOnly, {m_siteID});
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = SafeCInt(rs[QStringLiteral("ID")].Value());
        // The ID selects the form row: ID 2 fills index 1. An ID outside 1 to 3 has no row on the
        // page and is passed over; the loop header still moves to the next record.
        if (n < 1 || n > kEnergyRows)
            continue;
        SetBoxText(m_supplier[n - 1], text(rs, "Supplier"));
        m_usage[n - 1]->setText(text(rs, "Usage"));
        m_peak[n - 1]->setText(text(rs, "Peak"));
        m_therms[n - 1]->setText(text(rs, "Therms"));
    }
    rs.Close();
    rs.Open(QStringLiteral("SELECT * FROM Meter WHERE SiteID=?"), WorkingConnection, ado::adOpenStatic,
            ado::adLockReadOnly, {m_siteID});
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = SafeCInt(rs[QStringLiteral("ID")].Value());
        if (n < 1 || n > kMeterRows)
            continue;
        const int position = SafeCInt(rs[QStringLiteral("UtilityID")].Value());
        // A position outside the list shows no choice. With the blank entry and five utilities the
        // count is 6, so 0 to 5 are accepted and 6 or -1 leaves the list unselected.
        m_company[n - 1]->setCurrentIndex(position >= 0 && position < m_company[n - 1]->count() ? position : -1);
        SetBoxText(m_rate[n - 1], text(rs, "RateSchedule"));
        SetBoxText(m_meterNum[n - 1], text(rs, "UtilityMeterNum"));
        SetBoxText(m_account[n - 1], text(rs, "UtilityAcctNum"));
    }
    rs.Close();
}

// Brings the tables in line with the page, row by row: an empty row deletes its record, any other
// row is inserted if absent and then updated. Missing required fields do not stop the save; they
// are only noted through UpdateMissingData. Returns what SaveInOneTransaction reports, and the
// callers stay on the page when that is false.
bool frmSiteData2::SaveMeterData()
{
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    const auto rowExists = [this](const QString& table, int n) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" WHERE ID=? AND SiteID=?"),
                WorkingConnection, ado::adOpenStatic, ado::adLockReadOnly, {n, m_siteID});
        const bool found = !rs.Eof();
        rs.Close();
        return found;
    };
    return SaveInOneTransaction(QStringLiteral("The meter data"), [&] {
        for (int i = 0; i < kEnergyRows; ++i) {
            const int n = i + 1;
            // Boxes holding nothing but spaces count as empty. One filled box is enough to keep
            // the row, and its empty number boxes are then stored as 0.
            const bool empty = Blank(m_supplier[i]) && Blank(m_usage[i]) && Blank(m_peak[i]) && Blank(m_therms[i]);
            if (empty) {
                WorkingConnection->Execute(QStringLiteral("DELETE FROM SiteEnergyUse WHERE ID=? AND SiteID=?"),
                                           {n, m_siteID});
                continue;
            }
            // The insert only creates the row with placeholder values. The update below then
            // writes a new and an existing row in the same way.
            if (!rowExists(QStringLiteral("SiteEnergyUse"), n))
                WorkingConnection->Execute(QStringLiteral("INSERT INTO SiteEnergyUse (ID, SiteID, Supplier, Usage, "
                                                          "Peak, Therms) VALUES (?, ?, ' ', 0, 0, 0)"),
                                           {n, m_siteID});
            WorkingConnection->Execute(
                QStringLiteral(
                    "UPDATE SiteEnergyUse SET Supplier=?, Usage=?, Peak=?, Therms=? WHERE ID=? AND SiteID=?"),
                {m_supplier[i]->text() + QLatin1Char(' '), NumberOf(m_usage[i]), NumberOf(m_peak[i]),
                 NumberOf(m_therms[i]), n, m_siteID});
        }
        for (int i = 0; i < kMeterRows; ++i) {
            const int n = i + 1;
            const bool empty =
                m_company[i]->currentIndex() == -1 && Blank(m_rate[i]) && Blank(m_meterNum[i]) && Blank(m_account[i]);
            if (empty) {
                WorkingConnection->Execute(QStringLiteral("DELETE FROM Meter WHERE ID=? AND SiteID=?"), {n, m_siteID});
                continue;
            }
            if (!rowExists(QStringLiteral("Meter"), n))
                WorkingConnection->Execute(
                    QStringLiteral("INSERT INTO Meter (ID, SiteID, UtilityID, RateSchedule, "
                                   "UtilityMeterNum, UtilityAcctNum) VALUES (?, ?, 0, ' ', ' ', ' ')"),
                    {n, m_siteID});
            WorkingConnection->Execute(
                QStringLiteral("UPDATE Meter SET UtilityID=?, RateSchedule=?, UtilityMeterNum=?, UtilityAcctNum=? "
                               "WHERE ID=? AND SiteID=?"),
                {m_company[i]->currentIndex(), m_rate[i]->text() + QLatin1Char(' '),
                 m_meterNum[i]->text() + QLatin1Char(' '), m_account[i]->text() + QLatin1Char(' '), n, m_siteID});
        }
        UpdateMissingData(kFormName, m_siteID, 4, missing);
    });
}

void frmSiteData2::SaveData()
{
    SaveMeterData();
}

// Closes this page and has the site page show site m_siteNum again. The argument is true after OK,
// which also ends the express state on the site page; Cancel leaves that flag as it was.
void frmSiteData2::BackToSitePage(bool ok)
{
    SaveFormCenter(this, false);
    GoBack(this);
    auto* site = qobject_cast<frmSiteData1*>(FindLoadedForm(QStringLiteral("frmSiteData1")));
    if (!site)
        return;
    site->DoFormDisplay(m_siteNum);
    if (ok)
        site->bDoingExpress = false;
}

// The required fields are checked before anything is written, so a refused OK changes no row. A
// failed save keeps the page open with its entries.
void frmSiteData2::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveMeterData())
        return;
    BackToSitePage(true);
}

// Writes nothing from the boxes, but rows already written by an earlier Save stay.
void frmSiteData2::OnCancel()
{
    BackToSitePage(false);
}

void frmSiteData2::OnSave()
{
    if (!SaveMeterData())
        return;
    SaveProjectOrReport();
    // Read after the project save and restored after the reload, so the flag keeps the state the
    // save left and the refilled boxes do not alter it.
    const bool changed = DataChanged;
    LoadMeterData();
    DataChanged = changed;
}

// The page's rows are written before GoMainPage asks about saving the project. A Yes there calls
// SaveData, which writes the same rows once more.
void frmSiteData2::OnMainPage()
{
    if (!SaveMeterData())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}

/*
 * Keeps the record m_rec in step with the controls: each change signal writes its control's value
 * there, and SaveSheet stores the record instead of collecting the controls again. ReloadSheet
 * goes the other way, from the detail row to the controls and finally to m_rec. It looks the row
 * up by the ID in m_measure, so the measure must be taken before the sheet is loaded.
 */
#include "measures/building/frmEconoCycle1.h"

#include "measures/building/BuildingPageHelpers.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmEconoCycle1.h"

#include <QPushButton>

namespace {

const QString kPageName = QStringLiteral("frmEconoCycle1");

// A list of codes 1..n: the position of a code, -1 for 0 or a code the list lacks.
int CodePosition(const QComboBox* list, qint16 code)
{
    return code >= 1 && code <= list->count() ? code - 1 : -1;
}

// A list of reference rows: the entry whose item data is that ID, -1 for none.
int IdPosition(const QComboBox* list, qint16 id)
{
    // findData also gives -1 when no entry carries the ID, so a system type missing from the list
    // shows as no selection.
    return id >= 1 ? list->findData(QVariant(static_cast<int>(id))) : -1;
}

} // namespace

frmEconoCycle1::frmEconoCycle1()
    : WizardSheet(kPageName, SheetKind::First), m_ui(std::make_unique<Ui::frmEconoCycle1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);

    NumericKeyRule::Apply(m_ui->txtNumberofUnits, NumericKeyRule::Integer);
    NumericKeyRule::Apply(m_ui->txtSizeTons, NumericKeyRule::Integer);
    NumericKeyRule::Apply(m_ui->txtEffciency, NumericKeyRule::Decimal);
    // The results need the total tons and the efficiency above 0 (not the number of units).
    MarkNeededAboveZero(m_ui->txtSizeTons);
    MarkNeededAboveZero(m_ui->txtEffciency);
    // Done before the signals are connected, so these starting selections neither raise
    // DataChanged nor write into m_rec.
    for (QComboBox* list : {m_ui->cboEffUnits, m_ui->cboClgSysType, m_ui->cboEconoType})
        list->setCurrentIndex(-1);
    m_ui->cboModOnOff->setCurrentIndex(0);

    // textChanged fires for setText as well as for typing, so this handler and those below also
    // run while ReloadSheet fills the controls.
    connect(m_ui->txtSizeTons, &QLineEdit::textChanged, this, [this](const QString& text) {
        DataChanged = true;
        m_rec.RatedCap = SafeCDbl(text);
    });
    connect(m_ui->txtNumberofUnits, &QLineEdit::textChanged, this, [this](const QString& text) {
        DataChanged = true;
        m_rec.NumUnits = SafeCInt(text);
    });
    connect(m_ui->txtEffciency, &QLineEdit::textChanged, this, [this](const QString& text) {
        DataChanged = true;
        m_rec.Efficiency = SafeCDbl(text);
    });
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // The stored codes start at 1: the first entry gives 1, and no selection, position -1, gives
    // 0.
    connect(m_ui->cboEffUnits, changed, this, [this](int pos) {
        DataChanged = true;
        m_rec.effType = static_cast<qint16>(pos + 1);
    });
    // The system type is stored as the ID in the entry's item data, so the stored value does not
    // depend on the order of the list. No selection gives 0.
    connect(m_ui->cboClgSysType, changed, this, [this](int pos) {
        DataChanged = true;
        m_rec.SysType = pos >= 0 ? SafeCInt(m_ui->cboClgSysType->itemData(pos)) : qint16(0);
    });
    // Here the position itself is the code, so no selection counts as 0, the same as the first
    // entry.
    connect(m_ui->cboModOnOff, changed, this, [this](int pos) {
        DataChanged = true;
        m_rec.Modulating = static_cast<qint16>(pos < 0 ? 0 : pos);
    });
    connect(m_ui->cboEconoType, changed, this, [this](int pos) {
        DataChanged = true;
        m_rec.EconoType = static_cast<qint16>(pos + 1);
    });
}

frmEconoCycle1::~frmEconoCycle1() = default;

void frmEconoCycle1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    // The list must be filled before ReloadSheet runs, which searches its entries for the stored
    // system type.
    FillReferenceList(m_ui->cboClgSysType, FillCoolSystemTypeCombo);
    QString title;
    QString sheetText;
    // A database error leaves the texts not yet read empty; the sheet is shown all the same.
    try {
        title = GetMeasureTypeName(9);
        TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
        sheetText = SheetOf(1);
    } catch (const ado::DbError&) {
    }
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, title, sheetText, m_ui->txtNumberofUnits);
}

// Fills the controls from a local record, because the handlers write into m_rec while this runs.
// With three economizer entries, a stored code 7 clears the selection and the handler may put 0
// into m_rec; the copy at the end brings the 7 back.
void frmEconoCycle1::ReloadSheet()
{
    EconoCycleDetailRec rec;
    try {
        ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, m_measure);
        m_detailID = LookupInt(QStringLiteral("EconoCycleDetail"), QStringLiteral("EconoCycleMeasure"),
                               QStringLiteral("ID=%1").arg(m_measure.measID), m_detailID);
        LoadEconoCycleDetail(m_detailID, rec);
    } catch (const ado::DbError& e) {
        // What could not be read shows as nothing entered, and is not saved.
        LoadFailed(QStringLiteral("The economizer measure"), e.Description());
    }
    m_ui->txtNumberofUnits->setText(QString::number(rec.NumUnits));
    m_ui->txtSizeTons->setText(NumberText(rec.RatedCap));
    m_ui->cboEffUnits->setCurrentIndex(CodePosition(m_ui->cboEffUnits, rec.effType));
    m_ui->txtEffciency->setText(NumberText(rec.Efficiency));
    m_ui->cboClgSysType->setCurrentIndex(IdPosition(m_ui->cboClgSysType, rec.SysType));
    // Compared with both codes rather than used as a position, so a value other than 0 or 1 shows
    // no selection.
    m_ui->cboModOnOff->setCurrentIndex(rec.Modulating == 1 ? 1 : (rec.Modulating == 0 ? 0 : -1));
    m_ui->cboEconoType->setCurrentIndex(CodePosition(m_ui->cboEconoType, rec.EconoType));
    // A stored code that no entry stands for shows no selection and is kept
    // until the user chooses.
    m_rec = rec;
}

bool frmEconoCycle1::SaveSheet()
{
    // The typed text is tested, not m_rec.NumUnits, because the record holds the count only after
    // SafeCInt has converted it. Both limits are accepted; 32768 is refused, and the focus returns
    // to the box before anything is written.
    const double units = SafeCDbl(m_ui->txtNumberofUnits->text());
    if (units < 0 || units > 32767) {
        Warn(QStringLiteral("The number of units must be from 0 to 32767."));
        m_ui->txtNumberofUnits->setFocus();
        return false;
    }
    return SaveMeasureRows(QStringLiteral("The economizer measure"), [&] { SaveEconoCycleDetail(m_detailID, m_rec); });
}

void frmEconoCycle1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmBuildingDef1"));
}

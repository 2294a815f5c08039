/*
 * Edits the baseline half of one general measure through a record held in memory. LoadPage reads
 * the record and fills the boxes; from then on the change handlers copy what each box shows into
 * m_record, and SavePage writes that record, not the boxes. The handlers also run when the code
 * itself sets a box, so loading marks the page as changed and the callers of LoadPage put
 * DataChanged back. The end use chosen here sets the load units and the load type decides whether
 * a base load can be entered; the second sheet reads both from the stored record.
 */
#include "incentives/frmGeneral1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GeneralSheets.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmGeneral1.h"

#include <QPushButton>

#include <QSignalBlocker>

namespace {

const QString kFormName = QStringLiteral("frmGeneral1");
// Serves both as the one-decimal display pattern and as the literal text of a zero load.
const QString kNumber = QStringLiteral("0.0");

} // namespace

frmGeneral1::frmGeneral1() : Page(kFormName), m_ui(std::make_unique<Ui::frmGeneral1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame(7920);
    SetFormSize(9450, 8640);
    SetCancelButton(m_cmdCancel);
    SetDefaultButton(m_cmdOK);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    AttachDecimalKeyFilter(m_ui->txtBaseLoad);
    AttachDecimalKeyFilter(m_ui->txtBaseHour);

    // Connected after setupUi, so that building the widgets does not run the handlers.
    connect(m_ui->cmbMeasureType, &QComboBox::currentIndexChanged, this, [this] { OnEndUseChosen(); });
    connect(m_ui->cmbLoadType, &QComboBox::currentIndexChanged, this, [this] { OnLoadTypeChosen(); });
    const auto text = [this](QPlainTextEdit* box, QString GeneralMeasureRecord::*field) {
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, field] {
            DataChanged = true;
            m_record.*field = box->toPlainText();
        });
    };
    text(m_ui->txtProcessDescription, &GeneralMeasureRecord::ProcessDescription);
    text(m_ui->txtBaseLoadDescription, &GeneralMeasureRecord::BaseLoadDescription);
    text(m_ui->txtBaseHourDescription, &GeneralMeasureRecord::BaseHourDescription);
    // The member pointer tells the shared handler which field of the record a box feeds, so a new
    // number box needs just one more call here.
    const auto number = [this](QLineEdit* box, double GeneralMeasureRecord::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, box, field] {
            DataChanged = true;
            m_record.*field = SafeCDbl(box->text());
        });
    };
    number(m_ui->txtBaseLoad, &GeneralMeasureRecord::BaseLoad);
    number(m_ui->txtBaseHour, &GeneralMeasureRecord::BaseHour);
}

// Defaulted here, where ui_frmGeneral1.h is included, because unique_ptr needs the complete Ui
// class to delete it.
frmGeneral1::~frmGeneral1() = default;

void frmGeneral1::FormLoad()
{
    CenterForm(this, false);
    FillEndUseList();
    LoadStepTooltips(this);
}

void frmGeneral1::FillEndUseList()
{
    // The first item added to an empty combo box becomes the current one. Unblocked, that would
    // run OnEndUseChosen and put the first end use into the record before any measure is loaded.
    const QSignalBlocker block(m_ui->cmbMeasureType);
    m_ui->cmbMeasureType->clear();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, Description FROM EndUseType WHERE ID > 0 ORDER BY ID"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    while (!rs.Eof()) {
        m_ui->cmbMeasureType->addItem(SafeCStr(rs[QStringLiteral("Description")].Value()),
                                      SafeCInt(rs[QStringLiteral("ID")].Value()));
        rs.MoveNext();
    }
    rs.Close();
    m_ui->cmbMeasureType->setCurrentIndex(-1);
}

void frmGeneral1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    // Filling the boxes sets DataChanged, so the value from before the load is kept and restored
    // once LoadPage is done.
    const bool changed = DataChanged;
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    SetGeneralSheetHeader(this, iMeasID, 1);
    LoadPage();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    m_ui->txtProcessDescription->setFocus();
    // In guided entry a result of 1 from StepThroughForm presses OK on the user's behalf, so the
    // page must be fully loaded and shown by then.
    if (EntryMethod == 1 && StepThroughForm(this) == 1)
        m_cmdOK->click();
}

void frmGeneral1::LoadPage()
{
    LoadGeneralMeasure(m_measID, m_record);
    // The fields' reactions take what they show into the record, so the
    // record holds the loads and hours as shown.
    const GeneralMeasureRecord stored = m_record;
    m_ui->txtProcessDescription->setPlainText(stored.ProcessDescription);
    {
        // The signal is blocked and the handler called by hand below, because the signal stays
        // silent when the new index equals the old one. This way the handler runs exactly once per
        // load. A stored type outside the list selects nothing, skips the handler and leaves the
        // record's value alone.
        const QSignalBlocker block(m_ui->cmbLoadType);
        m_ui->cmbLoadType->setCurrentIndex(stored.LoadType >= 0 && stored.LoadType < m_ui->cmbLoadType->count()
                                               ? stored.LoadType
                                               : -1);
    }
    if (m_ui->cmbLoadType->currentIndex() >= 0)
        OnLoadTypeChosen();
    {
        const QSignalBlocker block(m_ui->cmbMeasureType);
        // An end use that is not in the list gives -1: the handler is skipped and the record keeps
        // its stored ID and units.
        m_ui->cmbMeasureType->setCurrentIndex(m_ui->cmbMeasureType->findData(stored.EndUseID));
    }
    if (m_ui->cmbMeasureType->currentIndex() >= 0)
        OnEndUseChosen();
    m_ui->txtBaseLoadDescription->setPlainText(stored.BaseLoadDescription);
    // Needs the load type handled first, since that enables or disables the box. A disabled box
    // keeps the 0.0 it was given; otherwise a stored 12.34 shows as 12.3, and that change of text
    // puts 12.3 into the record.
    if (m_ui->txtBaseLoad->isEnabled())
        m_ui->txtBaseLoad->setText(Format(stored.BaseLoad, kNumber));
    m_ui->txtBaseHourDescription->setPlainText(stored.BaseHourDescription);
    m_ui->txtBaseHour->setText(Format(stored.BaseHour, kNumber));
}

void frmGeneral1::OnEndUseChosen()
{
    DataChanged = true;
    const int index = m_ui->cmbMeasureType->currentIndex();
    if (index < 0)
        return;
    m_record.EndUseID = static_cast<qint16>(m_ui->cmbMeasureType->itemData(index).toInt());
    // The units follow from the wording of the end use's description: one containing "Gas", in
    // that exact case, is measured in therms per hour, any other in kW. Renaming a row of
    // EndUseType can therefore change the units. The message about the utility only informs; the
    // choice stays in the record.
    if (m_ui->cmbMeasureType->currentText().contains(QLatin1String("Gas"), Qt::CaseSensitive)) {
        m_record.LoadUnits = 1;
        m_ui->lblBaseLoadUnits->setText(QStringLiteral("therms/hour"));
        if (GetNameByID(GetMeasureUtilityID(m_measID), QStringLiteral("Utility")) == QLatin1String("Halvor"))
            MsgBox(QStringLiteral("Gas retrofits are ineligible in Halvor's service territory."),
                   vbInformation | vbOKOnly, kAppTitle);
    } else {
        m_record.LoadUnits = 0;
        m_ui->lblBaseLoadUnits->setText(QStringLiteral("kW"));
    }
}

void frmGeneral1::OnLoadTypeChosen()
{
    DataChanged = true;
    m_record.LoadType = m_ui->cmbLoadType->currentIndex() == 1 ? 1 : 0;
    if (m_record.LoadType == 1) {
        // Setting the text also sets BaseLoad to 0 through the box's own handler, so a load typed
        // earlier does not stay in the record behind a disabled box.
        m_ui->txtBaseLoad->setText(kNumber);
        SetTextBoxEnabled(m_ui->txtBaseLoad, false);
    } else {
        SetTextBoxEnabled(m_ui->txtBaseLoad, true);
    }
}

bool frmGeneral1::SavePage()
{
    // Missing fields do not stop the save; they are only noted with it, in the same transaction,
    // so that the record and its mark agree. OnOK is the one path that insists on them first.
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    return SaveInOneTransaction(
        [&] {
            SaveGeneralMeasure(m_measID, m_record, 1);
            UpdateMissingData(kFormName, m_measID, 5, missing);
        },
        QStringLiteral("The general measure"));
}

void frmGeneral1::SaveData()
{
    SavePage();
}

void frmGeneral1::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SavePage())
        return;
    SaveFormCenter(this, false);
    OpenNextGeneralSheet(this, QStringLiteral("frmGeneral2"), m_projID, m_sponID, m_siteID, m_measID);
}

void frmGeneral1::OnCancel()
{
    // Taken before GoBack, so that nothing after that call reads this page's members. Edits are
    // not written on this path.
    const qint16 measureID = m_measID;
    SaveFormCenter(this, false);
    GoBack(this);
    if (SubmittalLevel == 1 || SubmittalLevel == 2) {
        if (Page* measurePage = GetForm(QStringLiteral("frmMeasureData1")))
            measurePage->DoFormDisplayID(measureID);
    }
}

void frmGeneral1::OnSave()
{
    if (!SavePage())
        return;
    if (!SaveProjectOrReport())
        return;
    const bool changed = DataChanged;
    // Shows the record as it was stored. The reload sets DataChanged again, hence the copy around
    // it.
    LoadPage();
    DataChanged = changed;
}

void frmGeneral1::OnMainPage()
{
    SavePage();
    SaveFormCenter(this, false);
    GoMainPage(this);
}

/*
 * Collects the baseline half of a general measure: process, end use, load type, load and hours.
 * ReloadSheet reads the stored record and fills the controls, and the controls' reactions write
 * what they show back into m_record, which is what a save hands over. The two lists decide more
 * than their own field: the end use sets the load units and the load type opens or locks the load
 * box. OK leads to sheet 2, which reads units and load type from the stored record.
 */
#include "measures/general/frmGeneral1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/KeyFilters.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmGeneral1.h"

#include <QSignalBlocker>

namespace {

const QString kNumber = QStringLiteral("0.0");

} // namespace

frmGeneral1::frmGeneral1() : GeneralSheet(QStringLiteral("frmGeneral1"), 1), m_ui(std::make_unique<Ui::frmGeneral1>())
{
    m_ui->setupUi(this);
    SetUpSheet(7920);
    SetFormSize(9450, 8640);
    AttachDecimalKeyFilter(m_ui->txtBaseLoad);
    AttachDecimalKeyFilter(m_ui->txtBaseHour);

    connect(m_ui->cmbMeasureType, &QComboBox::currentIndexChanged, this, [this] { OnEndUseChosen(); });
    connect(m_ui->cmbLoadType, &QComboBox::currentIndexChanged, this, [this] { OnLoadTypeChosen(); });
    WatchText(m_ui->txtProcessDescription, &GeneralMeasureRecord::ProcessDescription);
    WatchText(m_ui->txtBaseLoadDescription, &GeneralMeasureRecord::BaseLoadDescription);
    WatchText(m_ui->txtBaseHourDescription, &GeneralMeasureRecord::BaseHourDescription);
    WatchNumber(m_ui->txtBaseLoad, &GeneralMeasureRecord::BaseLoad);
    WatchNumber(m_ui->txtBaseHour, &GeneralMeasureRecord::BaseHour);
}

frmGeneral1::~frmGeneral1() = default;

void frmGeneral1::FormLoad()
{
    CenterForm(this, false);
    FillEndUseList();
    LoadStepTooltips(this);
}

void frmGeneral1::FillEndUseList()
{
    // Adding the first item to an empty list selects it, which would run OnEndUseChosen and put
    // that end use in the record. The blocker holds until the method returns, so it covers the
    // reset to no selection as well.
    const QSignalBlocker block(m_ui->cmbMeasureType);
    m_ui->cmbMeasureType->clear();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, Description FROM EndUseType WHERE ID > 0 ORDER BY ID"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    while (!rs.Eof()) {
        // The ID travels as the item's data, so the record gets the ID and not the position in the
        // list.
        m_ui->cmbMeasureType->addItem(SafeCStr(rs[QStringLiteral("Description")].Value()),
                                      SafeCInt(rs[QStringLiteral("ID")].Value()));
        rs.MoveNext();
    }
    rs.Close();
    m_ui->cmbMeasureType->setCurrentIndex(-1);
}

void frmGeneral1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    ShowGeneralSheet(iProjID, iSponID, iSiteID, iMeasID, m_ui->txtProcessDescription);
}

void frmGeneral1::ReloadSheet()
{
    LoadGeneralMeasure(m_measure.measID, m_record);
    // The fields' reactions take what they show into the record, so the
    // record holds the loads and hours as shown.
    const GeneralMeasureRecord stored = m_record;
    m_ui->txtProcessDescription->setPlainText(stored.ProcessDescription);
    {
        const QSignalBlocker block(m_ui->cmbLoadType);
        // A stored load type outside the list leaves nothing selected, and the reaction below is
        // then skipped.
        m_ui->cmbLoadType->setCurrentIndex(
            stored.LoadType >= 0 && stored.LoadType < m_ui->cmbLoadType->count() ? stored.LoadType : -1);
    }
    // The list was set with its signals blocked, so the reaction is called by hand. That makes it
    // run once, even when the index is the same as before. It must come before the load is filled
    // in, since it decides whether that box is enabled.
    if (m_ui->cmbLoadType->currentIndex() >= 0)
        OnLoadTypeChosen();
    {
        const QSignalBlocker block(m_ui->cmbMeasureType);
        // findData gives -1 for an end use that is not in the list; the record then keeps the
        // stored EndUseID until the user chooses one.
        m_ui->cmbMeasureType->setCurrentIndex(m_ui->cmbMeasureType->findData(stored.EndUseID));
    }
    if (m_ui->cmbMeasureType->currentIndex() >= 0)
        OnEndUseChosen();
    m_ui->txtBaseLoadDescription->setPlainText(stored.BaseLoadDescription);
    // With load type 1 the box is locked at 0.0, and the stored load must not overwrite that.
    // Otherwise a stored 12.34 is shown as 12.3, and the watcher puts 12.3 in the record.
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
    // The units follow from the description's wording, not from the ID: an end use whose text
    // contains "Gas" with a capital G is counted in therms, any other in kW. Rewording a row of
    // EndUseType can therefore change the units.
    if (m_ui->cmbMeasureType->currentText().contains(QLatin1String("Gas"), Qt::CaseSensitive)) {
        m_record.LoadUnits = 1;
        m_ui->lblBaseLoadUnits->setText(QStringLiteral("therms/hour"));
        // The message only informs: the choice stands and stays in the record. It can also appear
        // while a stored measure is being loaded, because ReloadSheet calls this method.
        if (GetNameByID(GetMeasureUtilityID(m_measure.measID), QStringLiteral("Utility")) == QLatin1String("Halvor"))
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
    // Any index other than 1, including -1 for no selection, counts as load type 0.
    m_record.LoadType = m_ui->cmbLoadType->currentIndex() == 1 ? 1 : 0;
    if (m_record.LoadType == 1) {
        // For load type 1 the yearly energy use is typed on sheet 3, so no load is entered here.
        // Going back to type 0 unlocks the box but does not bring the earlier load back.
        m_ui->txtBaseLoad->setText(kNumber);
        SetTextBoxEnabled(m_ui->txtBaseLoad, false);
    } else {
        SetTextBoxEnabled(m_ui->txtBaseLoad, true);
    }
}

void frmGeneral1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmGeneral2"));
}

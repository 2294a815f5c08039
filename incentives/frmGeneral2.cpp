/*
 * Edits the proposed load and hours of the same record that the first sheet fills, leaving the
 * shared loading, saving and navigation steps to GeneralSheet. The boxes are tied to fields of
 * m_record in the constructor, and LoadSheet fills them. The load type and units are only read
 * here, so the first sheet must have been stored for them to be current.
 */
#include "incentives/frmGeneral2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GeneralSheets.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"

#include "ui_frmGeneral2.h"

#include <QPushButton>

namespace {

const QString kFormName = QStringLiteral("frmGeneral2");
const QString kNumber = QStringLiteral("0.0");

} // namespace

frmGeneral2::frmGeneral2() : GeneralSheet(kFormName, 2), m_ui(std::make_unique<Ui::frmGeneral2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
    AttachDecimalKeyFilter(m_ui->txtPropLoad);
    AttachDecimalKeyFilter(m_ui->txtPropHour);

    WatchText(m_ui->txtPropLoadDescription, &GeneralMeasureRecord::PropLoadDescription);
    WatchText(m_ui->txtPropHourDescription, &GeneralMeasureRecord::PropHourDescription);
    WatchNumber(m_ui->txtPropLoad, &GeneralMeasureRecord::PropLoad);
    WatchNumber(m_ui->txtPropHour, &GeneralMeasureRecord::PropHour);
}

frmGeneral2::~frmGeneral2() = default;

void frmGeneral2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, m_ui->txtPropLoadDescription);
}

void frmGeneral2::LoadSheet()
{
    LoadGeneralMeasure(m_measID, m_record);
    // The boxes are filled from a copy, so that a watcher writing to m_record partway cannot alter
    // a value still to be shown.
    const GeneralMeasureRecord stored = m_record;
    // Any load type but 0 has no single proposed load: a stored 12.5 then shows as 0.0 in a
    // disabled box, while with type 0 it shows as 12.5 and can be edited.
    const bool variable = stored.LoadType != 0;
    m_ui->txtPropLoad->setText(variable ? kNumber : Format(stored.PropLoad, kNumber));
    SetTextBoxEnabled(m_ui->txtPropLoad, !variable);
    m_ui->lblPropLoadUnits->setText(stored.LoadUnits != 0 ? QStringLiteral("therms/hour") : QStringLiteral("kW"));
    m_ui->txtPropLoadDescription->setPlainText(stored.PropLoadDescription);
    m_ui->txtPropHourDescription->setPlainText(stored.PropHourDescription);
    m_ui->txtPropHour->setText(Format(stored.PropHour, kNumber));
}

bool frmGeneral2::SaveSheet()
{
    return SaveRecordPart();
}

void frmGeneral2::OnOK()
{
    GoToNextSheet(QStringLiteral("frmGeneral3"));
}

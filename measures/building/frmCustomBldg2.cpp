/*
 * Ties text boxes to fields of the building, door and HVAC records and carries values between them
 * and the database. LoadData reads the three records, fills the boxes and remembers the text each
 * one shows; SaveSheet converts back the boxes whose text has changed since and writes the records
 * together. The loads go their own way, because they are stored as totals but shown per square
 * foot and so depend on the area in the building record. OnOK checks, saves and then navigates,
 * and a failed check or save ends it there.
 */
#include "measures/building/frmCustomBldg2.h"

#include "measures/building/BuildingPageHelpers.h"
#include "measures/building/BuildingTypeParent.h"
#include "measures/building/EconoCycle.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/Utils.h"

#include "ui_frmCustomBldg2.h"

#include <QPushButton>

namespace {

const QString kNoAreaTip = QStringLiteral(
    "The loads are entered in watts per square foot of the conditioned area; enter the conditioned area on "
    "sheet 1 first.");

} // namespace

frmCustomBldg2::frmCustomBldg2()
    : CustomBuildingPage(QStringLiteral("frmCustomBldg2")), m_ui(std::make_unique<Ui::frmCustomBldg2>())
{
    m_ui->setupUi(this);
    SetUpSheet();

    using K = NumericKeyRule;
    // A binding holds the address of a record field, and SaveSheet writes through it. The records
    // must therefore be refilled in place and live as long as the page.
    Bind(m_ui->txtDoorAreaN, m_doors.dNArea, "0", K::Integer);
    Bind(m_ui->txtDoorAreaS, m_doors.dSArea, "0", K::Integer);
    Bind(m_ui->txtDoorAreaE, m_doors.dEArea, "0", K::Integer);
    Bind(m_ui->txtDoorAreaW, m_doors.dWArea, "0", K::Integer);
    Bind(m_ui->txtDoorRvalN, m_doors.dNRVal, "0.0", K::Decimal);
    Bind(m_ui->txtDoorRvalS, m_doors.dSRVal, "0.0", K::Decimal);
    Bind(m_ui->txtDoorRvalE, m_doors.dERVal, "0.0", K::Decimal);
    Bind(m_ui->txtDoorRvalW, m_doors.dWRVal, "0.0", K::Decimal);
    Bind(m_ui->txtNumPeople, m_bldg.dNumPeople, "0", K::Integer);
    Bind(m_ui->txtOccVentilation, m_hvac.dOccVent, "0", K::Integer);
    Bind(m_ui->txtUnoccVentilation, m_hvac.dUnoccVent, "0", K::Integer);
    Bind(m_ui->txtOccCooling, m_hvac.dOccCoolSetpt, "0.0", K::Decimal);
    Bind(m_ui->txtUnoccCooling, m_hvac.dUnoccCoolSetpt, "0.0", K::Decimal);
    Bind(m_ui->txtOccHeating, m_hvac.dOccHeatSetpt, "0.0", K::Decimal);
    Bind(m_ui->txtUnoccHeating, m_hvac.dUnoccHeatSetpt, "0.0", K::Decimal);
    Bind(m_ui->txtEconLower, m_hvac.dEconLowLimit, "0.0", K::Decimal);
    Bind(m_ui->txtEconLockout, m_hvac.dEconLockout, "0.0", K::Decimal);
    Bind(m_ui->txtMotorHP, m_hvac.dFanHP, "0.0", K::Decimal);
    Bind(m_ui->txtMotorEff, m_hvac.dFanEff, "0.0", K::Integer);
    // Kept apart from the bindings, since a bound field is copied as it stands while a load is
    // divided or multiplied by the area on the way.
    m_loads = {{m_ui->txtOccLight, &m_bldg.dLightLoadOcc},
               {m_ui->txtUnoccLight, &m_bldg.dLightLoadUnocc},
               {m_ui->txtOccPlug, &m_bldg.dPlugLoadOcc},
               {m_ui->txtUnoccPlug, &m_bldg.dPlugLoadUnocc}};
    for (const auto& load : m_loads)
        K::Apply(load.first, K::Decimal);

    MarkChanges({m_ui->cmbActivity, m_ui->cmbEconType, m_ui->cmbFanType});
    m_ui->lblEconHeading->hide();
}

frmCustomBldg2::~frmCustomBldg2() = default;

void frmCustomBldg2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar)
{
    // Read before anything on the page is filled and handed on below, so the value passed is the
    // one from before this display, whatever filling the controls does to the flag.
    const bool changed = DataChanged;
    TakeDefinition(iProjID, iSponID, iMeasID, iDetailID, frmPar);
    ShowDefinition(QStringLiteral("Sheet 2 of 2"), changed);
}

void frmCustomBldg2::LoadData()
{
    // All three records are read before ShowBoundFields, because the boxes take their text from
    // them.
    ReadPart([this] { ReadBuildingDef(m_iDetailID, m_bldg); });
    ReadPart([this] { ReadDoorDef(m_iDetailID, m_doors); });
    ReadPart([this] { ReadHVACDef(m_iDetailID, m_hvac); });
    ShowBoundFields();
    // A position outside the list clears the selection instead of leaving the one of the
    // definition shown before. With 5 entries, 0 to 4 select and -1 or 5 clear.
    const auto select = [](QComboBox* list, int position) {
        list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
    };
    select(m_ui->cmbActivity, m_bldg.iActivityType);
    select(m_ui->cmbFanType, m_hvac.iFanControl);
    // The economizer type is stored one above its list position, so 1 selects the first entry and
    // 0 none. The two lists above store the position itself.
    select(m_ui->cmbEconType, m_hvac.iEconType - 1);

    // Loads show per square foot of the conditioned area; without an area
    // they cannot be entered (they would be stored as 0 watts).
    const bool hasArea = m_bldg.dSqFt > 0;
    // A stored load of 1500 over 1000 square feet shows as 1.5.
    for (const auto& load : m_loads) {
        load.first->setText(hasArea ? Format(*load.second / m_bldg.dSqFt, QStringLiteral("0.0#"))
                                    : QStringLiteral("0"));
        load.first->setEnabled(hasArea);
        load.first->setToolTip(hasArea ? QString() : kNoAreaTip);
    }
    // Has to follow the last text set above and come before the early return below. With an older
    // snapshot the freshly filled boxes would count as edited, and a save would store their
    // rounded values.
    RememberShownTexts();

    qint16 type = -1;
    try {
        type = GetMeasureTypeID(m_measure.measID);
    } catch (const ado::DbError&) {
        // Without the measure type the economizer controls keep the visibility they had; the
        // records are already loaded and shown.
        return;
    }
    // For these two types the heading takes the place of the list. The hidden list keeps its
    // selection, and SaveSheet still reads it.
    const bool measureEconomizer = type == 2 || type == 9;
    m_ui->lblEconHeading->setVisible(measureEconomizer);
    m_ui->cmbEconType->setVisible(!measureEconomizer);
    m_ui->lblEconType->setVisible(!measureEconomizer);
    // Enabled on every load, because PresetEconomizerType may have locked the list for a measure
    // shown earlier.
    m_ui->cmbEconType->setEnabled(true);
    // The two limit labels line up with whichever label is in use beside them. Only their left
    // edge and width change; the row and height stay.
    const QRect guide = measureEconomizer ? m_ui->lblOccupiedF->geometry() : m_ui->lblEconHeading->geometry();
    const int width = measureEconomizer ? guide.width() : m_ui->lblSetpoints->width();
    for (QWidget* label : {static_cast<QWidget*>(m_ui->lblEconLower), static_cast<QWidget*>(m_ui->lblEconLockout)})
        label->setGeometry(guide.x(), label->y(), width, label->height());
    if (type == 9)
        PresetEconomizerType();
}

// Puts the economizer type entered for the measure into the list and locks it. LoadData calls this
// after its own selection from the HVAC record, so this choice wins, and through the list
// SaveSheet stores it in the definition. A database error before the selection leaves the list as
// LoadData set it.
void frmCustomBldg2::PresetEconomizerType()
{
    try {
        const qint16 detail = LookupInt(QStringLiteral("EconoCycleDetail"), QStringLiteral("EconoCycleMeasure"),
                                        QStringLiteral("ID=%1").arg(m_measure.measID), 0);
        // A measure without its economizer detail leaves the list as loaded.
        if (LookupInt(QStringLiteral("ID"), QStringLiteral("EconoCycleDetail"), QStringLiteral("ID=%1").arg(detail), -1)
            == -1)
            return;
        EconoCycleDetailRec rec;
        LoadEconoCycleDetail(detail, rec);
        const int code = rec.EconoType;
        // Codes 1 to 3 become positions 0 to 2. Any other code clears the selection, which
        // SaveSheet stores as 0.
        m_ui->cmbEconType->setCurrentIndex(code >= 1 && code <= 3 ? code - 1 : -1);
        m_ui->cmbEconType->setEnabled(false);
    } catch (const ado::DbError&) {
    }
}

// Takes the snapshot that Edited compares with, for bound boxes and load boxes alike.
void frmCustomBldg2::RememberShownTexts()
{
    m_shownTexts.clear();
    for (const Binding& b : m_bindings)
        m_shownTexts.insert(b.box, b.box->text());
    for (const auto& load : m_loads)
        m_shownTexts.insert(load.first, load.first->text());
}

// A box that is not in the snapshot is compared with an empty text, so it counts as edited once it
// holds anything.
bool frmCustomBldg2::Edited(QLineEdit* box) const
{
    return box->text() != m_shownTexts.value(box);
}

bool frmCustomBldg2::SaveSheet()
{
    // Only what the user changed is read back: the boxes show rounded
    // values (the loads per square foot), and an unchanged box keeps the
    // stored value exactly.
    for (const Binding& b : m_bindings) {
        if (Edited(b.box))
            *b.field = SafeCDbl(b.box->text());
    }
    // Without a conditioned area the stored loads stay as they are.
    if (m_bldg.dSqFt > 0) {
        for (const auto& load : m_loads) {
            // Turns the figure back into a total. The test for an edit matters most here: 1234
            // over 1000 square feet shows as 1.23, and reading that back untouched would store
            // 1230.
            if (Edited(load.first))
                *load.second = SafeCDbl(load.first->text()) * m_bldg.dSqFt;
        }
    }
    if (m_ui->cmbActivity->currentIndex() >= 0)
        m_bldg.iActivityType = static_cast<ACTIVITY_TYPE>(m_ui->cmbActivity->currentIndex());
    if (m_ui->cmbFanType->currentIndex() >= 0)
        m_hvac.iFanControl = static_cast<FAN_CONTROL>(m_ui->cmbFanType->currentIndex());
    // Unlike the two lists above, which keep the stored value when nothing is selected, this one
    // then stores 0, as position -1 plus 1.
    m_hvac.iEconType = static_cast<ECON_TYPE>(m_ui->cmbEconType->currentIndex() + 1);
    const bool saved = SaveMeasureRows(QStringLiteral("The custom building"), [&] {
        WriteBuildingDef(m_iDetailID, m_bldg, 2);
        WriteDoorDef(m_iDetailID, m_doors, 2);
        WriteHVACDef(m_iDetailID, m_hvac, 2);
    });
    // Renewed only after a successful write. After a failed one the edited boxes still differ from
    // the snapshot and are converted again at the next attempt.
    if (saved)
        RememberShownTexts();
    return saved;
}

void frmCustomBldg2::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveSheet())
        return;
    SaveFormCenter(this, false);
    // Without a parent page there is no page to update and no form name to return to.
    if (!m_frmPar) {
        GoBack(this);
        return;
    }
    // The cast gives null for a parent that does not handle building types; such a page is only
    // returned to. The definition is already stored when its ID is passed on.
    if (auto* parent = dynamic_cast<BuildingTypeParent*>(m_frmPar.data()))
        parent->UpdateBuildingType(m_iDetailID);
    GoBackToForm(this, m_frmPar->FormName());
}

/*
 * Moves the economizer's figures between nine text boxes and the columns of the measure's boiler
 * row. The table in Columns pairs each box with its column and drives the input limits, the
 * loading and the saving alike, so a new box needs its entry there. Annual load and hours are
 * checked when their box is left; the flue gas temperatures are checked on OK, which opens the
 * results sheet only when both pass.
 */
#include "measures/boilers/frmNewBoiler2b.h"

#include "ui_frmNewBoiler2b.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/BoilerFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <utility>
#include <vector>

namespace {

// The boxes and their columns; all but the energy transferred are 16-bit.
std::vector<std::pair<QLineEdit*, const char*>> Columns(Ui::frmNewBoiler2b& ui)
{
    return {{ui.txtEnteringGasTemp, "EnteringFlueGasTemp"},
            {ui.txtLeavingGasTemp, "LeavingFlueGasTemp"},
            {ui.txtEnteringWaterTemp, "EnteringWaterTemp"},
            {ui.txtLeavingWaterTemp, "LeavingWaterTemp"},
            {ui.txtFlueGasFlow, "FlueGasFlow"},
            {ui.txtWaterFlow, "WaterFlow"},
            {ui.txtEnergyTransferred, "EnergyTransferred"},
            {ui.txtAnnualLoad, "AverageAnnualLoad"},
            {ui.txtAnnualHours, "AnnualOperatingHours"}};
}

} // namespace

frmNewBoiler2b::frmNewBoiler2b()
    : BoilerSheet(QStringLiteral("frmNewBoiler2b"), SheetKind::Later, 2), m_ui(std::make_unique<Ui::frmNewBoiler2b>())
{
    // Columns reads the box pointers out of m_ui, so setupUi has to create the widgets before the
    // loop below runs.
    m_ui->setupUi(this);
    BuildSheetFrame(true, false, m_ui->txtEnteringGasTemp);

    for (const auto& [box, column] : Columns(*m_ui)) {
        // The energy transferred can exceed 16 bits, so it gets no upper limit here and SaveSheet
        // converts it with SafeCLng instead of SafeCInt.
        if (box == m_ui->txtEnergyTransferred)
            WatchWhole(box);
        else
            WatchWhole(box, 32767);
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    }
    CheckOnLeaving(m_ui->txtAnnualLoad, [this] {
        CheckAtMost(m_ui->txtAnnualLoad, 100,
                    QStringLiteral("Invalid input. Average annual load cannot exceed 100 percent!"));
    });
    // 8760 is 365 days of 24 hours; exactly 8760 is still within the limit that the message
    // states.
    CheckOnLeaving(m_ui->txtAnnualHours, [this] {
        CheckAtMost(m_ui->txtAnnualHours, 8760,
                    QStringLiteral("Invalid input. Annual Operating Hours cannot exceed 8760 hours per year!"));
    });
}

// Defaulted here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
frmNewBoiler2b::~frmNewBoiler2b() = default;

void frmNewBoiler2b::ReloadSheet()
{
    ShowSiteAndMeasure(m_ui->lblSiteName, m_ui->lblMeasureName);
    ReadBoilerDetail([this](ado::Recordset& rs) {
        for (const auto& [box, column] : Columns(*m_ui))
            box->setText(NonZeroText(rs.Value(QLatin1String(column))));
    });
}

bool frmNewBoiler2b::SaveSheet()
{
    return SaveBoilerDetail([this](ado::Recordset& rs) {
        for (const auto& [box, column] : Columns(*m_ui)) {
            if (box == m_ui->txtEnergyTransferred)
                rs[QLatin1String(column)].SetValue(SafeCLng(box->text()));
            else
                rs[QLatin1String(column)].SetValue(static_cast<int>(SafeCInt(box->text())));
        }
    });
}

// Stops at the first temperature out of range, puts the focus in its box and reports it, entering
// before leaving. The limits themselves pass. ReadNewBoilerInputs later subtracts 60, so the
// accepted 260 to 2560 become rises of 200 to 2500.
bool frmNewBoiler2b::CheckFlueGasTemps()
{
    const qint32 entering = SafeCLng(m_ui->txtEnteringGasTemp->text());
    const qint32 leaving = SafeCLng(m_ui->txtLeavingGasTemp->text());
    if (entering < 260 || entering > 2560) {
        m_ui->txtEnteringGasTemp->setFocus();
        MsgBox(QStringLiteral("Invalid input. Entering flue gas temperature must be between 260 and 2560."),
               vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
    if (leaving >= 260 && leaving <= 2560)
        return true;
    m_ui->txtLeavingGasTemp->setFocus();
    MsgBox(QStringLiteral("Invalid input. Leaving flue gas temperature must be between 260 and 2560."),
           vbCritical | vbOKOnly, kAppTitle);
    return false;
}

void frmNewBoiler2b::OnOK()
{
    // Both temperatures are needed: an empty box would leave the savings
    // computed from a temperature of 0.
    if (CheckRequiredFields(this) && CheckFlueGasTemps())
        ShowNextSheet(QStringLiteral("frmNewBoiler3"));
}

/*
 * Moves the inputs of one cool-roof measure between its stored row and the controls of the first
 * sheet. ReloadSheet reads the row into a CoolRoofInputs and fills the boxes and lists from it;
 * SaveSheet builds a new one from the controls and hands it to SaveMeasureRows. The lists are
 * stored as codes, which SelectCode and CodeOf translate; both must be called with the same byID
 * for a list, and they share its keptCode property. The range checks hang on the focus leaving a
 * box, while SaveSheet itself tests the roof area alone.
 */
#include "measures/building/frmCoolRoof1.h"

#include "measures/building/BuildingPageHelpers.h"
#include "measures/building/CoolRoofFuncs.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/InputBoxFuncs.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmCoolRoof1.h"

#include <QFocusEvent>
#include <QPushButton>

namespace {

const QString kPageName = QStringLiteral("frmCoolRoof1");
// A stored list code that no entry of the list stands for, kept until the user chooses.
const char* const kKeptCode = "keptCode";

// Selects the entry of a code (its position + 1, or its item data for a list
// of reference rows); a code the list lacks selects nothing and is kept.
void SelectCode(QComboBox* list, qint16 code, bool byID)
{
    // Codes start at 1, so 0 or less selects nothing. By position, code 4 is row 3; by ID it is
    // the row whose item data equals the code, and findData gives -1 when there is none.
    const int position = code < 1 ? -1 : (byID ? list->findData(QVariant(static_cast<int>(code))) : code - 1);
    // A position past the end counts as unknown too: in a list of four entries, code 9 would be
    // position 8.
    const bool known = position >= 0 && position < list->count();
    list->setCurrentIndex(known ? position : -1);
    // Written for a known code as well, so that a code kept for the measure shown before cannot
    // live on. The change handler cannot be relied on for this: setCurrentIndex emits nothing when
    // the position stays the same.
    list->setProperty(kKeptCode, known ? 0 : static_cast<int>(code));
}

// The inverse of SelectCode: position 3 gives code 4, or the item data of that row when byID is
// set. With nothing selected it returns the kept code, so loading and saving a measure leaves an
// unlisted code as it was.
qint16 CodeOf(const QComboBox* list, bool byID)
{
    // Before the first SelectCode the property is not set, and toInt reads that as 0, no code.
    const int position = list->currentIndex();
    if (position < 0)
        return static_cast<qint16>(list->property(kKeptCode).toInt());
    return byID ? SafeCInt(list->itemData(position)) : static_cast<qint16>(position + 1);
}

// The typical-value tables: insulation and surfaces with their figures.
const QStringList kInsulation = {QStringLiteral("1.5 in. wood fiberboard and no insulation"),
                                 QStringLiteral("2 in. foam insulation"), QStringLiteral("4 in. foam insulation"),
                                 QStringLiteral("5 in. foam insulation")};
// Matched to kInsulation by index alone, so both lists must keep the same length and order: the
// third entry, 4 in. foam, has 25.
const QStringList kInsulationR = {QStringLiteral("5"), QStringLiteral("13"), QStringLiteral("25"),
                                  QStringLiteral("32")};
// First column of both the reflectance and the emittance table, so a surface added here needs a
// figure in kSurfaceSR and in kSurfaceIE.
const QStringList kSurfaces = {
    QStringLiteral("Highest SR white latex coating"), QStringLiteral("Average SR white latex coating"),
    QStringLiteral("Lowest SR white latex coating"),  QStringLiteral("Highest SR aluminum coating"),
    QStringLiteral("Average SR aluminum coating"),    QStringLiteral("Lowest SR aluminum coating"),
    QStringLiteral("Aluminized asphalt emulsion"),    QStringLiteral("Aluminum metal capsheet"),
    QStringLiteral("Uncoated asphaltic surface")};
// Percentages in the order of kSurfaces: the eighth, the aluminum metal capsheet, reflects 64 here
// and emits 11 in kSurfaceIE.
const QStringList kSurfaceSR = {QStringLiteral("70"), QStringLiteral("56"), QStringLiteral("48"),
                                QStringLiteral("50"), QStringLiteral("39"), QStringLiteral("26"),
                                QStringLiteral("33"), QStringLiteral("64"), QStringLiteral("5")};
const QStringList kSurfaceIE = {QStringLiteral("90"), QStringLiteral("90"), QStringLiteral("82"),
                                QStringLiteral("52"), QStringLiteral("56"), QStringLiteral("68"),
                                QStringLiteral("90"), QStringLiteral("11"), QStringLiteral("90")};

// Positions count from 0 while the stored code is the position + 1, so kW/Ton is stored as 4 and
// Electricity as 1. Both constants hold only as long as the entries keep their order.
constexpr int kKWPerTon = 3;    // position of "kW/Ton" in the units list
constexpr int kElectricity = 0; // position of "Electricity" in the source list

} // namespace

frmCoolRoof1::frmCoolRoof1() : WizardSheet(kPageName, SheetKind::First), m_ui(std::make_unique<Ui::frmCoolRoof1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);

    for (QLineEdit* box : {m_ui->txtRValue, m_ui->txtSolarReflectanceEx, m_ui->txtSolarReflectancePr,
                           m_ui->txtInfraredEmittanceEx, m_ui->txtInfraredEmittancePr,
                           m_ui->txtAirConditionerEfficiency, m_ui->txtHeatingEfficiency, m_ui->txtBldgSize}) {
        NumericKeyRule::Apply(box, box == m_ui->txtBldgSize ? NumericKeyRule::Integer : NumericKeyRule::Decimal);
        // Brings the focus events of the box to eventFilter, which starts the range check.
        box->installEventFilter(this);
        // textChanged fires for setText as well as for typing, so filling the boxes in ReloadSheet
        // sets the flag too.
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    }
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    for (QComboBox* list : {m_ui->cmbCity, m_ui->cmbAirCondEfficiencyUnits, m_ui->cmbHeatSource}) {
        // Cleared before the handler is connected, so that this first step does not count as a
        // change.
        list->setCurrentIndex(-1);
        // Choosing an entry drops the kept code; a move to -1 leaves it for CodeOf to return.
        connect(list, changed, this, [list](int position) {
            DataChanged = true;
            if (position >= 0)
                list->setProperty(kKeptCode, 0);
        });
    }
    // Also runs when ReloadSheet selects the source, which is why the order of the lines there
    // matters.
    connect(m_ui->cmbHeatSource, changed, this, [this](int position) { OnHeatSourceSelected(position); });

    connect(m_ui->cmdTypicalRValue, &QPushButton::clicked, this, [this] {
        ShowTypicalValues(QStringLiteral("Typical R-Value in U.S. units."),
                          QStringList{QStringLiteral("Insulation Type")} + kInsulation,
                          QStringList{QStringLiteral("R-Value")} + kInsulationR);
    });
    connect(m_ui->cmdTypicalSR, &QPushButton::clicked, this, [this] {
        ShowTypicalValues(QStringLiteral("Typical Solar Reflectances for surface weather two years."),
                          QStringList{QStringLiteral("Surface")} + kSurfaces,
                          QStringList{QStringLiteral("SR (%)")} + kSurfaceSR);
    });
    connect(m_ui->cmdTypicalIE, &QPushButton::clicked, this, [this] {
        ShowTypicalValues(QStringLiteral("Typical Infrared Emittance for surface weather two years."),
                          QStringList{QStringLiteral("Surface")} + kSurfaces,
                          QStringList{QStringLiteral("IE (%)")} + kSurfaceIE);
    });
}

frmCoolRoof1::~frmCoolRoof1() = default;

void frmCoolRoof1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    // Filled before the sheet is shown: SelectCode finds the city by its item data, and in an
    // empty list the stored city would be no more than a kept code.
    FillReferenceList(m_ui->cmbCity, FillWeatherZoneCombo);
    // Opening the sheet marks the project changed.
    DataChanged = true;
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("Cool Roof"), QStringLiteral("Sheet 1 of 2"),
              m_ui->cmbCity);
}

void frmCoolRoof1::ReloadSheet()
{
    // A measure is shown from its own row alone, never with another measure's figures.
    CoolRoofInputs in;
    // One try covers both reads: when the names cannot be read, the inputs are not read either,
    // and the controls are filled from the initial CoolRoofInputs.
    try {
        ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, m_measure);
        LoadCoolRoofInputs(m_measure.measID, in);
    } catch (const ado::DbError& e) {
        // What could not be read shows as nothing entered, and is not saved.
        LoadFailed(QStringLiteral("The cool roof measure"), e.Description());
    }
    SelectCode(m_ui->cmbCity, in.City, true);
    m_ui->txtRValue->setText(NonZeroText(in.RValue));
    m_ui->txtSolarReflectanceEx->setText(NonZeroText(in.SolarReflectanceEx));
    m_ui->txtSolarReflectancePr->setText(NonZeroText(in.SolarReflectancePr));
    m_ui->txtInfraredEmittanceEx->setText(NonZeroText(in.InfraredEmittanceEx));
    m_ui->txtInfraredEmittancePr->setText(NonZeroText(in.InfraredEmittancePr));
    SelectCode(m_ui->cmbAirCondEfficiencyUnits, in.AirCondEfficiencyUnits, false);
    m_ui->txtAirConditionerEfficiency->setText(NonZeroText(in.AirCondEfficiency));
    // The source must come before the efficiency. Selecting Electricity makes OnHeatSourceSelected
    // write 100 into the box, and the next line puts the stored figure back; the other way round
    // the 100 would replace it.
    SelectCode(m_ui->cmbHeatSource, in.HeatingSystemEfficiencySource, false);
    m_ui->txtHeatingEfficiency->setText(NonZeroText(in.HeatingSystemEfficiency));
    m_ui->txtBldgSize->setText(NonZeroText(in.BldgSize));
}

// Electric heat counts as 100 percent efficient, so the figure is filled in and the box locked.
// Any other position, -1 included, unlocks the box and leaves its text alone.
void frmCoolRoof1::OnHeatSourceSelected(int position)
{
    if (position == kElectricity) {
        m_ui->txtHeatingEfficiency->setText(QStringLiteral("100"));
        SetTextBoxEnabled(m_ui->txtHeatingEfficiency, false);
    } else {
        SetTextBoxEnabled(m_ui->txtHeatingEfficiency, true);
    }
}

void frmCoolRoof1::ShowTypicalValues(const QString& prompt, const QStringList& column1, const QStringList& column2)
{
    // The table is for reading: whatever closes it changes nothing.
    PromptGrid(prompt, column1, column2, this);
}

// Finds the limits by comparing the box with the sheet's own controls; a box without a branch,
// such as the roof area, passes. An empty box passes as well, since the results sheet names the
// inputs it lacks.
bool frmCoolRoof1::CheckCoolRoofInput(QLineEdit* box)
{
    const QString text = box->text();
    if (text.trimmed().isEmpty())
        return true;
    const double value = SafeCDbl(text);
    QString message;
    if (box == m_ui->txtRValue) {
        // Both ends are allowed, here and in the percentage checks: 5 and 32 pass, 4.9 and 32.1
        // bring the message. The typical R-values run from 5 to 32 as well.
        if (value < 5 || value > 32)
            message = QStringLiteral("R-Value should be between 5 and 32 h\u00B7ft\u00B2\u00B7\u00B0F/Btu!");
    } else if (box == m_ui->txtSolarReflectanceEx || box == m_ui->txtSolarReflectancePr) {
        if (value < 5 || value > 85)
            message = QStringLiteral("Solar reflectance should be between 5 and 85 (%)!");
    } else if (box == m_ui->txtInfraredEmittanceEx || box == m_ui->txtInfraredEmittancePr) {
        if (value < 5 || value > 95)
            message = QStringLiteral("Infrared emittance should be between 5 and 95 (%)!");
    } else if (box == m_ui->txtAirConditionerEfficiency) {
        // The limit belongs to kW/Ton alone; with another unit, or none chosen, no figure is
        // refused.
        if (m_ui->cmbAirCondEfficiencyUnits->currentIndex() == kKWPerTon && value < 0.5)
            message = QStringLiteral("Air conditioner efficiency must be greater than 0.5!");
    } else if (box == m_ui->txtHeatingEfficiency) {
        if (value < 1 || value > 100)
            message = QStringLiteral("Heating system efficiency must be between 1 and 100 (%)!");
    }
    if (message.isEmpty())
        return true;
    // While the message is up, the focus moves it causes are no leaving of a box:
    // two boxes out of range never send the focus back and forth.
    m_checking = true;
    box->setFocus(Qt::OtherFocusReason);
    MsgBox(QStringLiteral("Invalid input, ") + message, vbCritical | vbOKOnly, kAppTitle);
    m_checking = false;
    return false;
}

// Selects the whole text when a box is entered and checks its range when it is left. The event
// goes on to Page in either case, so nothing here swallows a focus change.
bool frmCoolRoof1::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && box->window() == this) {
        if (e->type() == QEvent::FocusIn) {
            SelectAllText(box);
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            // Another window or a popup taking the focus is no leaving of the box.
            if (!m_checking && isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                CheckCoolRoofInput(box);
        }
    }
    return Page::eventFilter(watched, e);
}

bool frmCoolRoof1::SaveSheet()
{
    const double area = SafeCDbl(m_ui->txtBldgSize->text());
    // Tested as a double, before SafeCLng turns the text into an integer: 2147483647 is the
    // largest signed 32-bit value and passes, 2147483648 is refused. Returning here leaves the
    // stored row untouched.
    if (area > 2147483647.0) {
        MsgBox(QStringLiteral("The roof area must be from 0 to 2,147,483,647 square feet."), vbExclamation | vbOKOnly,
               kAppTitle);
        return false;
    }
    CoolRoofInputs in;
    in.City = CodeOf(m_ui->cmbCity, true);
    in.RValue = SafeCDbl(m_ui->txtRValue->text());
    in.SolarReflectanceEx = SafeCDbl(m_ui->txtSolarReflectanceEx->text());
    in.SolarReflectancePr = SafeCDbl(m_ui->txtSolarReflectancePr->text());
    in.InfraredEmittanceEx = SafeCDbl(m_ui->txtInfraredEmittanceEx->text());
    in.InfraredEmittancePr = SafeCDbl(m_ui->txtInfraredEmittancePr->text());
    in.AirCondEfficiency = SafeCDbl(m_ui->txtAirConditionerEfficiency->text());
    // The text is read even while the box is locked, so choosing Electricity saves the 100 that
    // OnHeatSourceSelected wrote.
    in.HeatingSystemEfficiency = SafeCDbl(m_ui->txtHeatingEfficiency->text());
    in.AirCondEfficiencyUnits = CodeOf(m_ui->cmbAirCondEfficiencyUnits, false);
    in.HeatingSystemEfficiencySource = CodeOf(m_ui->cmbHeatSource, false);
    in.BldgSize = SafeCLng(m_ui->txtBldgSize->text());
    return SaveMeasureRows(QStringLiteral("The cool roof measure"), [&] { SaveCoolRoofInputs(m_measure.measID, in); });
}

void frmCoolRoof1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmCoolRoof2"));
}

/*
 * Lays out the nine firing-stage boxes of two boilers from one table and lets each edit write
 * straight into the shared boiler record, so saving passes that record on without reading the
 * boxes. ReloadSheet refills the record from the database, enables the stages each control method
 * has, then shows the values and refreshes the labels. The enabling has to come before the totals,
 * which skip disabled boxes. Index 0 is the existing boiler and 1 the proposed one throughout.
 */
#include "measures/boilers/frmBoiler2.h"

#include "ui_frmBoiler2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/modBoiler.h"
#include "shell/Utils.h"

namespace {

// Application code as stored in the measure. frmBoiler3 holds its own copy of this value, so the
// two must stay equal, or the sheets disagree on which path a measure takes.
constexpr qint16 kSpaceHeating = 1;

// The nine boxes of a boiler in stage order, with their fields and key rules.
struct StageBox {
    // Box looks the widget up by this name. The hour boxes need the txtHrs prefix, as the edit
    // handler recognises them by it.
    const char* name;
    // A pointer to member, so that one handler and one show loop serve all nine fields of either
    // boiler.
    double BOILER_MODEL::*field;
    bool whole;
};
const StageBox kStageBoxes[] = {
    {"txtRatedCap", &BOILER_MODEL::dRatedCap, true},     {"txtMidPtCap", &BOILER_MODEL::dMidCap, true},
    {"txtMinCap", &BOILER_MODEL::dMinCap, true},         {"txtRatdCapEff", &BOILER_MODEL::dRatedEff, false},
    {"txtmidPtEff", &BOILER_MODEL::dMidEff, false},      {"txtMinCapEff", &BOILER_MODEL::dMinEff, false},
    {"txtHrsRatdCap", &BOILER_MODEL::dRatedHours, true}, {"txtHrsMidCap", &BOILER_MODEL::dMidHours, true},
    {"txtHrsMinCap", &BOILER_MODEL::dMinHours, true},
};

BOILER_MODEL& ModelOf(int index)
{
    return index == 0 ? SharedBoilerMeasure().Existing : SharedBoilerMeasure().Proposed;
}

} // namespace

frmBoiler2::frmBoiler2()
    : BoilerSheet(QStringLiteral("frmBoiler2"), SheetKind::Later, 2), m_ui(std::make_unique<Ui::frmBoiler2>())
{
    m_ui->setupUi(this);
    BuildSheetFrame(true, true, Box("txtRatedCap", 0));
    for (int i = 0; i < 2; ++i) {
        for (const StageBox& s : kStageBoxes) {
            QLineEdit* box = Box(s.name, i);
            if (s.whole)
                WatchWhole(box);
            else
                WatchDecimal(box);
            const QString name = QLatin1String(s.name);
            const auto field = s.field;
            connect(box, &QLineEdit::textChanged, this, [this, i, name, field](const QString& t) {
                DataChanged = true;
                if (name == QLatin1String("txtRatedCap"))
                    UpdateEfficiencyLabels(i);
                else if (name.startsWith(QLatin1String("txtHrs")))
                    UpdateTotalHours(i);
                ModelOf(i).*field = SafeCDbl(t);
            });
        }
    }
}

frmBoiler2::~frmBoiler2() = default;

// Yields null when no line edit has this name and index. Callers use the result unchecked, so the
// form must hold each name for both 0 and 1.
QLineEdit* frmBoiler2::Box(const char* name, int index) const
{
    return qobject_cast<QLineEdit*>(ArrayElements(QLatin1String(name)).value(index));
}

void frmBoiler2::ReloadSheet()
{
    BoilerMeasureRec& rec = SharedBoilerMeasure();
    rec = BoilerMeasureRec();
    LoadBoilerMeasure(m_measure.measID, rec);
    // Run hours are asked for domestic hot water; the engine derives them for space heating.
    m_ui->fraRunTime->setVisible(rec.Application != kSpaceHeating);
    EnableBoilerStages(0, rec.Existing.iBoilerType);
    EnableBoilerStages(1, rec.Proposed.iBoilerType);
    // Showing the values runs the edit handlers, which write the record: show copies.
    const BOILER_MODEL existing = rec.Existing;
    const BOILER_MODEL proposed = rec.Proposed;
    ShowBoilerStages(0, existing);
    ShowBoilerStages(1, proposed);
    // Setting a box to the text it already holds emits no textChanged, so the labels are refreshed
    // here whatever the handlers did.
    for (int i = 0; i < 2; ++i) {
        UpdateEfficiencyLabels(i);
        UpdateTotalHours(i);
    }
}

// ON_OFF leaves the rated stage alone, HI_LO adds the minimum stage, and any other control type
// enables all three.
void frmBoiler2::EnableBoilerStages(int index, qint32 controlType)
{
    const bool mid = controlType != ON_OFF && controlType != HI_LO;
    const bool min = controlType != ON_OFF;
    for (const char* name : {"txtMidPtCap", "txtmidPtEff", "txtHrsMidCap"})
        SetTextBoxEnabled(Box(name, index), mid);
    for (const char* name : {"txtMinCap", "txtMinCapEff", "txtHrsMinCap"})
        SetTextBoxEnabled(Box(name, index), min);
}

void frmBoiler2::ShowBoilerStages(int index, const BOILER_MODEL& model)
{
    for (const StageBox& s : kStageBoxes)
        Box(s.name, index)->setText(NumberText(model.*s.field));
}

void frmBoiler2::UpdateEfficiencyLabels(int index)
{
    const qint32 input = SafeCLng(Box("txtRatedCap", index)->text());
    const QList<QWidget*> types = ArrayElements(QStringLiteral("lblEffType"));
    if (auto* type = qobject_cast<QLabel*>(types.value(index)))
        type->setText(BoilerEfficiencyRating(input));
    // The California minimum follows the existing boiler alone.
    if (index == 0)
        m_ui->lblCalifEff->setText(QString::number(
            BoilerMinEfficiency(input, static_cast<qint16>(SharedBoilerMeasure().Existing.iBoilerOutput))));
}

// Rated hours always count, the other two only while enabled: with HI_LO and 2000, 500 and 1000
// hours in the boxes, the middle 500 is skipped and the total is 3000.
void frmBoiler2::UpdateTotalHours(int index)
{
    qint64 total = SafeCLng(Box("txtHrsRatdCap", index)->text());
    for (const char* name : {"txtHrsMidCap", "txtHrsMinCap"}) {
        QLineEdit* box = Box(name, index);
        if (box->isEnabled())
            total += SafeCLng(box->text());
    }
    if (auto* label = qobject_cast<QLabel*>(ArrayElements(QStringLiteral("lblTotalHrs")).value(index)))
        label->setText(Format(static_cast<double>(total), kShowWhole));
}

bool frmBoiler2::SaveSheet()
{
    return SaveSheetRows([this] { SaveBoilerMeasure(m_measure.measID, SharedBoilerMeasure(), 2); });
}

void frmBoiler2::OnOK()
{
    GoToNextSheet(SharedBoilerMeasure().Application == kSpaceHeating ? QStringLiteral("frmBuildingDef1")
                                                                     : QStringLiteral("frmBoiler3"));
}

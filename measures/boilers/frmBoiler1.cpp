/*
 * Edits the existing and the proposed boiler side by side, keeping the values in the record
 * returned by SharedBoilerMeasure. The constructor connects every box and list to a handler that
 * writes its change straight into that record and sets DataChanged. ReloadSheet fills the record
 * from the database and then the controls from a copy of it; SaveSheet writes the record and does
 * not read the controls. A new control therefore needs its handler as well as its line in
 * ReloadSheet, or its edits are not saved.
 */
#include "measures/boilers/frmBoiler1.h"

#include "ui_frmBoiler1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/modBoiler.h"
#include "shell/Utils.h"

frmBoiler1::frmBoiler1()
    : BoilerSheet(QStringLiteral("frmBoiler1"), SheetKind::First, 1), m_ui(std::make_unique<Ui::frmBoiler1>())
{
    m_ui->setupUi(this);
    BuildSheetFrame(true, true, ArrayElements(QStringLiteral("txtBoilerManufacturer")).value(0));
    // No selection until the record is shown; before the handlers, as this is no edit.
    m_ui->cmbApplication->setCurrentIndex(-1);
    for (int i = 0; i < 2; ++i) {
        qobject_cast<QComboBox*>(ArrayElements(QStringLiteral("cmbBoilerOutput")).at(i))->setCurrentIndex(-1);
        qobject_cast<QComboBox*>(ArrayElements(QStringLiteral("cmbControlsBoiler")).at(i))->setCurrentIndex(-1);
    }

    const auto picked = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_ui->cmbApplication, picked, this, [](int position) {
        DataChanged = true;
        // List positions start at 0 and the stored codes at 1, so the first choice is stored as 1
        // and no selection (-1) as 0.
        SharedBoilerMeasure().Application = static_cast<qint16>(position + 1);
    });
    for (int i = 0; i < 2; ++i) {
        // The controls are indexed 0 and 1 but the record's pairs 1 and 2: existing is control 0
        // and element 1, proposed is control 1 and element 2.
        const int side = i + 1; // index of the record's text and number pairs
        // The shared record is fetched anew at each change rather than held by reference from
        // construction.
        auto model = [i]() -> BOILER_MODEL& {
            return i == 0 ? SharedBoilerMeasure().Existing : SharedBoilerMeasure().Proposed;
        };
        auto* output = qobject_cast<QComboBox*>(ArrayElements(QStringLiteral("cmbBoilerOutput")).at(i));
        connect(output, picked, this, [model](int position) {
            DataChanged = true;
            model().iBoilerOutput = static_cast<BOILER_OUTPUT>(position + 1);
        });
        auto* control = qobject_cast<QComboBox*>(ArrayElements(QStringLiteral("cmbControlsBoiler")).at(i));
        connect(control, picked, this, [model](int position) {
            DataChanged = true;
            model().iBoilerType = static_cast<BOILER_TYPE>(position + 1);
        });
        // field is a plain function pointer, so the lambdas passed in may capture nothing; the
        // element to write reaches them through their argument, side.
        const auto text = [this, i, side](const char* name, QString* (*field)(int)) {
            auto* box = qobject_cast<QLineEdit*>(ArrayElements(QLatin1String(name)).at(i));
            WatchText(box);
            connect(box, &QLineEdit::textChanged, this, [field, side](const QString& t) {
                DataChanged = true;
                *field(side) = SafeCStrOrSpace(t);
            });
        };
        text("txtBoilerManufacturer", [](int s) { return &SharedBoilerMeasure().Manufacturer[s]; });
        text("txtBoilerBrandName", [](int s) { return &SharedBoilerMeasure().BrandName[s]; });
        text("txtBoilerModelNumber", [](int s) { return &SharedBoilerMeasure().ModelNum[s]; });
        text("txtBoilerSerialNumber", [](int s) { return &SharedBoilerMeasure().SerialNum[s]; });
        const auto number = [this, i, side](const char* name, double* (*field)(int)) {
            auto* box = qobject_cast<QLineEdit*>(ArrayElements(QLatin1String(name)).at(i));
            // No limit is given, so these two boxes take the default of 2147483647, and both the
            // key filter and the check before the save apply it.
            WatchWhole(box);
            connect(box, &QLineEdit::textChanged, this, [field, side](const QString& t) {
                DataChanged = true;
                *field(side) = SafeCDbl(t);
            });
        };
        number("txtTemperature", [](int s) { return &SharedBoilerMeasure().Temperature[s]; });
        number("txtPressure", [](int s) { return &SharedBoilerMeasure().Pressure[s]; });
    }
}

frmBoiler1::~frmBoiler1() = default;

void frmBoiler1::ReloadSheet()
{
    ShowSiteAndMeasure(m_ui->lblSiteName, m_ui->lblMeasureName);
    BoilerMeasureRec& rec = SharedBoilerMeasure();
    // Emptied before loading, so that anything the load does not fill starts from its default and
    // not from the measure shown before.
    rec = BoilerMeasureRec();
    LoadBoilerMeasure(m_measure.measID, rec);
    // Showing the record runs the edit handlers, which write it back: show a copy.
    const BoilerMeasureRec shown = rec;
    // A stored 0 becomes -1, which leaves the list without a selection.
    m_ui->cmbApplication->setCurrentIndex(shown.Application - 1);
    for (int i = 0; i < 2; ++i) {
        const int side = i + 1;
        const BOILER_MODEL& model = i == 0 ? shown.Existing : shown.Proposed;
        auto box = [this, i](const char* name) {
            return qobject_cast<QLineEdit*>(ArrayElements(QLatin1String(name)).at(i));
        };
        box("txtBoilerManufacturer")->setText(shown.Manufacturer[side]);
        box("txtBoilerBrandName")->setText(shown.BrandName[side]);
        box("txtBoilerModelNumber")->setText(shown.ModelNum[side]);
        box("txtBoilerSerialNumber")->setText(shown.SerialNum[side]);
        box("txtTemperature")->setText(Format(shown.Temperature[side], QStringLiteral("0")));
        box("txtPressure")->setText(Format(shown.Pressure[side], QStringLiteral("0")));
        const auto select = [this, i](const char* name, int code, int count) {
            auto* list = qobject_cast<QComboBox*>(ArrayElements(QLatin1String(name)).at(i));
            // Codes outside 1 to count show as no selection: with a count of 3, code 2 selects
            // position 1, while 0 and 4 select nothing.
            list->setCurrentIndex(code >= 1 && code <= count ? code - 1 : -1);
        };
        select("cmbControlsBoiler", model.iBoilerType, 3);
        select("cmbBoilerOutput", model.iBoilerOutput, 2);
    }
}

bool frmBoiler1::SaveSheet()
{
    // The boxes' edits are already in the shared record through their handlers. The range check in
    // SaveSheetRows comes first, so an entry that is too large leaves the database untouched even
    // though the record holds it.
    return SaveSheetRows([this] { SaveBoilerMeasure(m_measure.measID, SharedBoilerMeasure(), 1); });
}

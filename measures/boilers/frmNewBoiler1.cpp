/*
 * Edits one BoilerDetail row, in which the columns ending in E describe the existing boiler and
 * those ending in P the proposed one or the economizer. ReloadSheet fills the boxes through
 * ShowRow, and picking an application or output type shows or enables the boxes that belong to it.
 * The checks on the entries sit in OnOK, not in SaveSheet. When the application changes, saving
 * also switches which second sheet the measure waits for.
 */
#include "measures/boilers/frmNewBoiler1.h"

#include "ui_frmNewBoiler1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/BoilerFuncs.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

namespace {

// Stored codes count from 1, so the matching combo position is one less, here 1.
constexpr qint16 kEconomizer = 2;

} // namespace

frmNewBoiler1::frmNewBoiler1()
    : BoilerSheet(QStringLiteral("frmNewBoiler1"), SheetKind::First, 1), m_ui(std::make_unique<Ui::frmNewBoiler1>())
{
    m_ui->setupUi(this);
    BuildSheetFrame(true, true, m_ui->cmbApplication);
    // No selection until a row is read; before the handlers, as this is no edit.
    m_ui->cmbApplication->setCurrentIndex(-1);
    m_ui->cmbExOutput->setCurrentIndex(-1);
    m_ui->cmbPrOutput->setCurrentIndex(-1);

    const auto changed = [] { DataChanged = true; };
    for (QLineEdit* box : {m_ui->txtExManufacturer, m_ui->txtExModelNumber, m_ui->txtPropManufacturer,
                           m_ui->txtPropModelNumber, m_ui->txtEconMan, m_ui->txtEconModel}) {
        WatchText(box);
        connect(box, &QLineEdit::textChanged, this, changed);
    }
    // The counts are 16-bit columns; the ratings, pressures and temperatures whole numbers.
    for (QLineEdit* box : {m_ui->txtExNumofBoilers, m_ui->txtPropNumofBoilers})
        WatchWhole(box, 32767);
    for (QLineEdit* box : {m_ui->txtExNumofBoilers, m_ui->txtPropNumofBoilers, m_ui->txtExInput, m_ui->txtPropInput,
                           m_ui->txtExOutput, m_ui->txtPropOutput, m_ui->txtExSteam, m_ui->txtPrSteam,
                           m_ui->txtExWater1, m_ui->txtPrWater1, m_ui->txtExWater2, m_ui->txtPrWater2}) {
        // The two counts already got their 32767 limit above; here they need only the change
        // handler.
        if (box != m_ui->txtExNumofBoilers && box != m_ui->txtPropNumofBoilers)
            WatchWhole(box);
        connect(box, &QLineEdit::textChanged, this, changed);
    }
    const auto picked = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_ui->cmbApplication, picked, this, [this](int position) {
        DataChanged = true;
        ShowApplication(position);
    });
    connect(m_ui->cmbExOutput, picked, this, [this](int position) {
        DataChanged = true;
        ShowOutputType(true, position);
    });
    connect(m_ui->cmbPrOutput, picked, this, [this](int position) {
        DataChanged = true;
        ShowOutputType(false, position);
    });
}

frmNewBoiler1::~frmNewBoiler1() = default;

// Takes the combo position, so -1 (no selection) shows the proposed boiler's frame. Counts play no
// part for an economizer: the existing one is disabled here, and SaveSheet stores both as 0.
void frmNewBoiler1::ShowApplication(int position)
{
    const bool economizer = position == kEconomizer - 1;
    m_ui->frProposed->setVisible(!economizer);
    m_ui->frEconomizer->setVisible(economizer);
    SetTextBoxEnabled(m_ui->txtExNumofBoilers, !economizer);
}

// Position 0 is steam, which takes a pressure; 1 is hot water, which takes supply and return
// temperatures. The boxes of the other type are cleared as well as disabled, so that a switch
// leaves no old value behind to be saved. With -1 nothing changes.
void frmNewBoiler1::ShowOutputType(bool existing, int position)
{
    QLineEdit* steam = existing ? m_ui->txtExSteam : m_ui->txtPrSteam;
    QLineEdit* supply = existing ? m_ui->txtExWater1 : m_ui->txtPrWater1;
    QLineEdit* ret = existing ? m_ui->txtExWater2 : m_ui->txtPrWater2;
    if (position == 0) {
        SetTextBoxEnabled(steam, true);
        SetTextBoxEnabled(supply, false);
        SetTextBoxEnabled(ret, false);
        supply->clear();
        ret->clear();
    } else if (position == 1) {
        SetTextBoxEnabled(steam, false);
        steam->clear();
        SetTextBoxEnabled(supply, true);
        SetTextBoxEnabled(ret, true);
    }
}

void frmNewBoiler1::ReloadSheet()
{
    ShowSiteAndMeasure(m_ui->lblSiteName, m_ui->lblMeasureName);
    ReadBoilerDetail([this](ado::Recordset& rs) { ShowRow(rs); });
}

// Pressures and temperatures come last, since ShowOutputType clears the boxes of the type not
// chosen and would wipe what had been shown in them. ShowApplication and ShowOutputType are also
// called directly, because setCurrentIndex signals only a change of position.
void frmNewBoiler1::ShowRow(ado::Recordset& rs)
{
    auto v = [&rs](const char* column) { return rs.Value(QLatin1String(column)); };
    // Turns a stored code into a combo position: with a count of 3, code 3 gives 2, while 0 or 4
    // falls back to the first entry.
    const auto position = [](qint16 code, qint16 count) { return code >= 1 && code <= count ? code - 1 : 0; };

    const int application = position(SafeCInt(v("Application")), 3);
    m_ui->cmbApplication->setCurrentIndex(application);
    ShowApplication(application);
    m_ui->txtExManufacturer->setText(SafeCStr(v("ManufacturerE")).trimmed());
    // Proposed boiler and economizer share the ManufacturerP and ModelNumP columns, so both pairs
    // of boxes are filled, though only one pair is saved back.
    m_ui->txtPropManufacturer->setText(SafeCStr(v("ManufacturerP")).trimmed());
    m_ui->txtEconMan->setText(SafeCStr(v("ManufacturerP")).trimmed());
    m_ui->txtExModelNumber->setText(SafeCStr(v("ModelNumE")).trimmed());
    m_ui->txtPropModelNumber->setText(SafeCStr(v("ModelNumP")).trimmed());
    m_ui->txtEconModel->setText(SafeCStr(v("ModelNumP")).trimmed());
    m_ui->txtExNumofBoilers->setText(NonZeroText(v("NumOfBoilerE")));
    m_ui->txtPropNumofBoilers->setText(NonZeroText(v("NumOfBoilerP")));
    m_ui->txtExInput->setText(NonZeroText(v("InputBtuE")));
    m_ui->txtPropInput->setText(NonZeroText(v("InputBtuP")));
    m_ui->txtExOutput->setText(NonZeroText(v("OutputBtuE")));
    m_ui->txtPropOutput->setText(NonZeroText(v("OutputBtuP")));
    const int outputE = position(SafeCInt(v("BoilerOutTypeE")), 2);
    const int outputP = position(SafeCInt(v("BoilerOutTypeP")), 2);
    m_ui->cmbExOutput->setCurrentIndex(outputE);
    ShowOutputType(true, outputE);
    m_ui->cmbPrOutput->setCurrentIndex(outputP);
    ShowOutputType(false, outputP);
    m_ui->txtExSteam->setText(NonZeroText(v("SteamPressureE")));
    m_ui->txtPrSteam->setText(NonZeroText(v("SteamPressureP")));
    m_ui->txtExWater1->setText(NonZeroText(v("SupplyWaterTempE")));
    m_ui->txtPrWater1->setText(NonZeroText(v("SupplyWaterTempP")));
    m_ui->txtExWater2->setText(NonZeroText(v("ReturnWaterTempE")));
    m_ui->txtPrWater2->setText(NonZeroText(v("ReturnWaterTempP")));
}

// The first check that fails puts the focus on the output box concerned, warns and skips the rest.
// The last check compares total outputs: two existing boilers of 800,000 each allow one proposed
// boiler of 1,600,000, while 1,700,000 is refused.
bool frmNewBoiler1::CheckBoilerSizes()
{
    const qint64 ei = SafeCLng(m_ui->txtExInput->text());
    const qint64 pi = SafeCLng(m_ui->txtPropInput->text());
    const qint64 eo = SafeCLng(m_ui->txtExOutput->text());
    const qint64 po = SafeCLng(m_ui->txtPropOutput->text());
    const qint64 en = SafeCInt(m_ui->txtExNumofBoilers->text());
    const qint64 pn = SafeCInt(m_ui->txtPropNumofBoilers->text());
    const int application = m_ui->cmbApplication->currentIndex() + 1;
    const QString outputAboveInput = QStringLiteral("Invalid data. Boiler output must be less than input.");
    if (ei < eo) {
        m_ui->txtExOutput->setFocus();
        Warn(outputAboveInput);
        return false;
    }
    // With an economizer the proposed boiler's boxes are hidden, so only the existing ratings are
    // compared.
    if (application == kEconomizer)
        return true;
    if (pi < po) {
        m_ui->txtPropOutput->setFocus();
        Warn(outputAboveInput);
        return false;
    }
    // The totals in 64 bits: no count and rating the boxes take can overflow them.
    if (eo * en < po * pn) {
        m_ui->txtPropOutput->setFocus();
        Warn(QStringLiteral("Invalid data. Proposed boiler can not be larger than the existing boiler."));
        return false;
    }
    return true;
}

// Hands SaveBoilerDetail two steps: assign fills the row, and swapSecondSheet acts on what assign
// noted in found and before. It therefore has to run second; as long as found is false it does
// nothing.
bool frmNewBoiler1::SaveSheet()
{
    const qint16 application = static_cast<qint16>(m_ui->cmbApplication->currentIndex() + 1);
    const bool economizer = application == kEconomizer;
    bool found = false;
    qint16 before = 0;
    const auto assign = [&](ado::Recordset& rs) {
        found = true;
        // Read before the new code overwrites the column below, or a change of application could
        // not be noticed.
        before = SafeCInt(rs.Value(QStringLiteral("Application")));
        // The appended space keeps the stored text from being empty; ShowRow trims it off again.
        auto text = [](const QLineEdit* box) { return box->text() + QLatin1Char(' '); };
        auto number = [](const QLineEdit* box) { return SafeCDbl(box->text()); };
        auto count = [economizer](const QLineEdit* box) {
            return economizer ? 0 : static_cast<int>(SafeCInt(box->text()));
        };
        rs["Application"].SetValue(static_cast<int>(application));
        rs["ManufacturerE"].SetValue(text(m_ui->txtExManufacturer));
        rs["ModelNumE"].SetValue(text(m_ui->txtExModelNumber));
        rs["ManufacturerP"].SetValue(text(economizer ? m_ui->txtEconMan : m_ui->txtPropManufacturer));
        rs["ModelNumP"].SetValue(text(economizer ? m_ui->txtEconModel : m_ui->txtPropModelNumber));
        rs["NumOfBoilerE"].SetValue(count(m_ui->txtExNumofBoilers));
        rs["NumOfBoilerP"].SetValue(count(m_ui->txtPropNumofBoilers));
        rs["InputBtuE"].SetValue(number(m_ui->txtExInput));
        rs["InputBtuP"].SetValue(number(m_ui->txtPropInput));
        rs["OutputBtuE"].SetValue(number(m_ui->txtExOutput));
        rs["OutputBtuP"].SetValue(number(m_ui->txtPropOutput));
        // No selection, position -1, is stored as 0, which ShowRow later shows as the first entry.
        rs["BoilerOutTypeE"].SetValue(m_ui->cmbExOutput->currentIndex() + 1);
        rs["BoilerOutTypeP"].SetValue(m_ui->cmbPrOutput->currentIndex() + 1);
        rs["SteamPressureE"].SetValue(number(m_ui->txtExSteam));
        rs["SteamPressureP"].SetValue(number(m_ui->txtPrSteam));
        rs["SupplyWaterTempE"].SetValue(number(m_ui->txtExWater1));
        rs["SupplyWaterTempP"].SetValue(number(m_ui->txtPrWater1));
        rs["ReturnWaterTempE"].SetValue(number(m_ui->txtExWater2));
        rs["ReturnWaterTempP"].SetValue(number(m_ui->txtPrWater2));
    };
    // A changed application waits for its own second sheet instead of the old one's.
    const auto swapSecondSheet = [&] {
        // ShowRow shows an unknown code as the first application, so it counts as 1 here: a stored
        // 0 saved as 1 is no change, but saved as 3 it is.
        const qint16 shownBefore = before >= 1 && before <= 3 ? before : qint16(1);
        if (found && !NewBoilerSecondSheet(application).isEmpty() && application != shownBefore) {
            // Goes through all three applications, so that the flag is true for the new one's
            // sheet and false for the other two.
            for (qint16 a = 1; a <= 3; ++a)
                UpdateMissingData(NewBoilerSecondSheet(a), m_measure.measID, 5, a == application);
        }
    };
    return SaveBoilerDetail(assign, swapSecondSheet);
}

void frmNewBoiler1::OnOK()
{
    if (!CheckRequiredFields(this) || !CheckBoilerSizes())
        return;
    const QString next = NewBoilerSecondSheet(static_cast<qint16>(m_ui->cmbApplication->currentIndex() + 1));
    // An application without a second sheet keeps the user here; the entries are saved first, and
    // the message appears only if that succeeded.
    if (!next.isEmpty())
        ShowNextSheet(next);
    else if (SaveSheet())
        MsgBox(QStringLiteral("Please select an application."), vbOKOnly, kAppTitle);
}

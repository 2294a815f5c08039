/*
 * Edits the efficiencies and building data from which the therms of a space-heating replacement
 * are computed. Most lists are stored as position + 1, so that 0 means nothing chosen, while the
 * setback is stored as its bare position. The building type decides which occupancy entries exist,
 * and the two together decide the occupied hours shown. While m_loading is set, the handlers of
 * the lists do nothing, so filling a list neither marks the data as changed nor recomputes the
 * hours.
 */
#include "measures/boilers/frmNewBoiler2c.h"

#include "ui_frmNewBoiler2c.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/BoilerFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

namespace {

// Positions count from 0, so these two types are stored as BuildingType 5 and 6.
constexpr int kHotelMotel = 4; // list positions
constexpr int kHospitals = 5;

// Selects a stored list position, or nothing when the list has no such entry.
void SelectPosition(QComboBox* list, int position)
{
    // A stored code of 0 arrives here as position -1 and clears the selection, as does a position
    // past the end of a shorter list.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

} // namespace

frmNewBoiler2c::frmNewBoiler2c()
    : BoilerSheet(QStringLiteral("frmNewBoiler2c"), SheetKind::Later, 2), m_ui(std::make_unique<Ui::frmNewBoiler2c>())
{
    m_ui->setupUi(this);
    BuildSheetFrame(true, false, m_ui->txtEfficiencyExisting);
    // Cleared before the signals are connected, so none of the handlers below runs for it.
    m_ui->cmbBuildingType->setCurrentIndex(-1);
    m_ui->cmbOccupancySchedule->setCurrentIndex(-1);
    m_ui->cmbSetback->setCurrentIndex(-1);

    WatchDecimal(m_ui->txtEfficiencyExisting);
    WatchDecimal(m_ui->txtEfficiencyProposed);
    WatchWhole(m_ui->txtBuildingSize);
    // This handler does not look at m_loading: the Title 24 note follows the existing efficiency
    // during a reload too.
    connect(m_ui->txtEfficiencyExisting, &QLineEdit::textChanged, this, [this] {
        DataChanged = true;
        ShowTitle24Note();
    });
    for (QLineEdit* box : {m_ui->txtEfficiencyProposed, m_ui->txtBuildingSize})
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    CheckOnLeaving(m_ui->txtEfficiencyExisting, [this] {
        CheckEfficiencyPercent(m_ui->txtEfficiencyExisting, QStringLiteral("existing boiler efficiency"));
    });
    CheckOnLeaving(m_ui->txtEfficiencyProposed, [this] {
        CheckEfficiencyPercent(m_ui->txtEfficiencyProposed, QStringLiteral("proposed boiler efficiency"));
    });

    // currentIndexChanged has overloads in Qt 5, so the int version must be picked explicitly to
    // connect to it.
    const auto picked = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_ui->cmbBuildingType, picked, this, [this] {
        if (m_loading)
            return;
        DataChanged = true;
        // The list comes first because the hours depend on the occupancy entry it leaves selected.
        // FillOccupancyList sets m_loading meanwhile, so the occupancy handler stays quiet and the
        // hours are worked out once.
        FillOccupancyList();
        ShowOccupiedHours();
    });
    connect(m_ui->cmbOccupancySchedule, picked, this, [this] {
        if (m_loading)
            return;
        DataChanged = true;
        ShowOccupiedHours();
    });
    for (QComboBox* list : {m_ui->cmbBldgConstructionYear, m_ui->cmbSetback, m_ui->cmbCity})
        connect(list, picked, this, [this] {
            if (!m_loading)
                DataChanged = true;
        });
}

frmNewBoiler2c::~frmNewBoiler2c() = default;

// Fills the year and city lists from their tables. ReloadSheet selects by position in them, so
// they must be filled before it runs; in an empty list SelectPosition would select nothing.
void frmNewBoiler2c::FormLoad()
{
    m_loading = true;
    // Listed by ID: the stored position + 1 is the row's ID.
    FillComboFromQuery(m_ui->cmbBldgConstructionYear, QStringLiteral("Year"), QStringLiteral("BoilerCorrectionFactor"),
                       QStringLiteral("ORDER BY ID"));
    FillComboFromQuery(m_ui->cmbCity, QStringLiteral("Name"), QStringLiteral("WeatherZone"),
                       QStringLiteral("ORDER BY ID"));
    m_ui->cmbBldgConstructionYear->setCurrentIndex(-1);
    m_ui->cmbCity->setCurrentIndex(-1);
    m_loading = false;
    BoilerSheet::FormLoad();
}

qint16 frmNewBoiler2c::OccupancyCode() const
{
    // "High" alone (hotels, hospitals) is code 3.
    if (m_ui->cmbOccupancySchedule->count() < 2)
        return 3;
    // Low, Medium and High give 1, 2 and 3. With nothing selected the result is -1 + 1 = 0, which
    // CalcNewBoilerTherms reports as a missing occupancy schedule.
    return static_cast<qint16>(m_ui->cmbOccupancySchedule->currentIndex() + 1);
}

// Rebuilds the schedule entries for the chosen building type and keeps the selected position where
// the new list has it: Medium stays Medium between two types with three entries.
void frmNewBoiler2c::FillOccupancyList()
{
    // The flag is put back to its earlier value instead of false, because ReloadSheet calls this
    // in the middle of its own loading.
    const bool loading = m_loading;
    m_loading = true;
    QComboBox* list = m_ui->cmbOccupancySchedule;
    // Read before clear(), which resets the current index to -1.
    int selection = list->currentIndex();
    list->clear();
    const int type = m_ui->cmbBuildingType->currentIndex();
    if (type == kHotelMotel || type == kHospitals) {
        list->addItem(QStringLiteral("High"));
        selection = 0;
    } else {
        list->addItems({QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")});
    }
    SelectPosition(list, selection);
    m_loading = loading;
}

// Needs both a building type and a schedule; without them, or when no text is found for the pair,
// the label keeps what it shows.
void frmNewBoiler2c::ShowOccupiedHours()
{
    if (m_ui->cmbBuildingType->currentIndex() < 0 || m_ui->cmbOccupancySchedule->currentIndex() < 0)
        return;
    const QString text =
        OccupiedHoursText(static_cast<qint16>(m_ui->cmbBuildingType->currentIndex() + 1), OccupancyCode());
    if (!text.isEmpty())
        m_ui->lblOccupiedHours->setText(text);
}

void frmNewBoiler2c::ShowTitle24Note()
{
    m_ui->lblCalifEff->setVisible(Title24NoteVisible(m_ui->txtEfficiencyExisting->text(), m_standard));
}

void frmNewBoiler2c::ReloadSheet()
{
    ShowSiteAndMeasure(m_ui->lblSiteName, m_ui->lblMeasureName);
    ReadBoilerDetail([this](ado::Recordset& rs) {
        auto v = [&rs](const char* column) { return rs.Value(QLatin1String(column)); };
        // This measure's standard first, so that the note follows it from the start.
        m_outputTypeP = SafeCInt(v("BoilerOutTypeP"));
        m_inputP = SafeCLng(v("InputBtuP"));
        m_standard = GetBoilerStdEfficiency(m_outputTypeP, m_inputP);
        m_loading = true;
        m_ui->lblEffType->setText(SafeCStr(v("EfficiencyType")).trimmed());
        m_ui->txtEfficiencyExisting->setText(NonZeroText(v("BoilerEfficiencyE")));
        m_ui->txtEfficiencyProposed->setText(NonZeroText(v("BoilerEfficiencyP")));
        SelectPosition(m_ui->cmbBuildingType, SafeCInt(v("BuildingType")) - 1);
        FillOccupancyList();
        m_loading = true;
        // A list holding just "High" has its entry at position 0, whereas the stored code 3 would
        // point to position 2 and select nothing.
        if (m_ui->cmbOccupancySchedule->count() < 2)
            SelectPosition(m_ui->cmbOccupancySchedule, 0);
        else
            SelectPosition(m_ui->cmbOccupancySchedule, SafeCInt(v("OccupancySchedule")) - 1);
        SelectPosition(m_ui->cmbBldgConstructionYear, SafeCInt(v("BuildingConstructionYear")) - 1);
        // Stored without the + 1 of the other lists: 0 is a real choice here and -1 means none.
        SelectPosition(m_ui->cmbSetback, SafeCInt(v("Setback")));
        SelectPosition(m_ui->cmbCity, SafeCInt(v("City")) - 1);
        m_ui->txtBuildingSize->setText(NonZeroText(v("BuildingSize")));
        m_ui->lblOccupiedHours->setText(SafeCStr(v("OccupiedHours")));
        m_loading = false;
    });
    m_standard = GetBoilerStdEfficiency(m_outputTypeP, m_inputP);
    // Replaces the type name read from the row with the one worked out from output type and input;
    // SaveSheet then stores this label's text.
    m_ui->lblEffType->setText(GetBoilerEffTypeName(m_outputTypeP, m_inputP));
    m_ui->lblCalifEff->setText(Title24NoteCaption(m_standard));
    ShowTitle24Note();
}

// Writes each list back by the rule ReloadSheet reads it with; a change to one offset needs the
// same change in the other. The blank added to the efficiency type is trimmed off again on
// loading.
bool frmNewBoiler2c::SaveSheet()
{
    return SaveBoilerDetail([this](ado::Recordset& rs) {
        rs["BoilerEfficiencyE"].SetValue(SafeCDbl(m_ui->txtEfficiencyExisting->text()));
        rs["BoilerEfficiencyP"].SetValue(SafeCDbl(m_ui->txtEfficiencyProposed->text()));
        rs["BuildingType"].SetValue(m_ui->cmbBuildingType->currentIndex() + 1);
        rs["OccupancySchedule"].SetValue(static_cast<int>(OccupancyCode()));
        rs["BuildingConstructionYear"].SetValue(m_ui->cmbBldgConstructionYear->currentIndex() + 1);
        rs["Setback"].SetValue(m_ui->cmbSetback->currentIndex());
        rs["City"].SetValue(m_ui->cmbCity->currentIndex() + 1);
        rs["BuildingSize"].SetValue(SafeCDbl(m_ui->txtBuildingSize->text()));
        rs["OccupiedHours"].SetValue(m_ui->lblOccupiedHours->text());
        rs["EfficiencyType"].SetValue(m_ui->lblEffType->text() + QLatin1Char(' '));
    });
}

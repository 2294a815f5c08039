/*
 * Edits the name and envelope of one custom building definition, held in a building, a wall and a
 * window record. The constructor binds every numeric box to a field of these records, so LoadData
 * and SaveSheet move the figures through the bindings and treat only the lists and the name one by
 * one. DoFormDisplay settles the definition's ID first, and reading, writing and the duplicate
 * check all work on that ID. OK goes on to the second sheet once the name and the required fields
 * pass.
 */
#include "measures/building/frmCustomBldg1.h"

#include "measures/building/BuildingPageHelpers.h"
#include "measures/building/frmCustomBldg2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmCustomBldg1.h"

#include <QPushButton>

#include <cmath>

frmCustomBldg1::frmCustomBldg1()
    : CustomBuildingPage(QStringLiteral("frmCustomBldg1")), m_ui(std::make_unique<Ui::frmCustomBldg1>())
{
    m_ui->setupUi(this);
    SetUpSheet();

    using K = NumericKeyRule;
    // A binding points at the field itself, so the records must be filled in place and live as
    // long as the page. The pattern is the display format, and the key rule limits what can be
    // typed.
    Bind(m_ui->txtCondArea, m_bldg.dSqFt, "0", K::Integer);
    Bind(m_ui->txtRoofArea, m_bldg.dRoofArea, "0", K::Integer);
    Bind(m_ui->txtRoofRval, m_bldg.dRoofRVal, "0.0", K::Decimal);
    Bind(m_ui->txtFloorArea, m_bldg.dFloorArea, "0", K::Integer);
    Bind(m_ui->txtFloorRval, m_bldg.dFloorRVal, "0.0", K::Decimal);
    // The skylight belongs to the window record, so it is read and written with the windows.
    Bind(m_ui->txtSkylightArea, m_windows.dSkylightArea, "0", K::Integer);
    Bind(m_ui->txtWallAreaN, m_walls.dNArea, "0", K::Integer);
    Bind(m_ui->txtWallAreaS, m_walls.dSArea, "0", K::Integer);
    Bind(m_ui->txtWallAreaE, m_walls.dEArea, "0", K::Integer);
    Bind(m_ui->txtWallAreaW, m_walls.dWArea, "0", K::Integer);
    Bind(m_ui->txtWallRvalN, m_walls.dNRVal, "0.0", K::Decimal);
    Bind(m_ui->txtWallRvalS, m_walls.dSRVal, "0.0", K::Decimal);
    Bind(m_ui->txtWallRvalE, m_walls.dERVal, "0.0", K::Decimal);
    Bind(m_ui->txtWallRvalW, m_walls.dWRVal, "0.0", K::Decimal);
    Bind(m_ui->txtWallHeight, m_walls.dHeight, "0.0", K::Decimal);
    Bind(m_ui->txtWindowAreaN, m_windows.dNArea, "0", K::Integer);
    Bind(m_ui->txtWindowAreaS, m_windows.dSArea, "0", K::Integer);
    Bind(m_ui->txtWindowAreaE, m_windows.dEArea, "0", K::Integer);
    Bind(m_ui->txtWindowAreaW, m_windows.dWArea, "0", K::Integer);
    // SaveSheet reads the figure back from the box, so the format also limits what is kept: 0.4567
    // shows as 0.46 and is saved as 0.46.
    Bind(m_ui->txtWindowUvalN, m_windows.dNUVal, "0.00", K::Decimal);
    Bind(m_ui->txtWindowUvalS, m_windows.dSUVal, "0.00", K::Decimal);
    Bind(m_ui->txtWindowUvalE, m_windows.dEUVal, "0.00", K::Decimal);
    Bind(m_ui->txtWindowUvalW, m_windows.dWUVal, "0.00", K::Decimal);
    Bind(m_ui->txtWindowSCN, m_windows.dNSC, "0.000", K::Decimal);
    Bind(m_ui->txtWindowSCS, m_windows.dSSC, "0.000", K::Decimal);
    Bind(m_ui->txtWindowSCE, m_windows.dESC, "0.000", K::Decimal);
    Bind(m_ui->txtWindowSCW, m_windows.dWSC, "0.000", K::Decimal);

    MarkChanges({m_ui->cmbRoofWeight, m_ui->cmbAbsorption, m_ui->cmbSuspended, m_ui->cmbSkylight});
}

frmCustomBldg1::~frmCustomBldg1() = default;

void frmCustomBldg1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar)
{
    // Noted before anything else, so ShowDefinition gets the state the flag had before the
    // definition was taken or created.
    const bool changed = DataChanged;
    TakeDefinition(iProjID, iSponID, iMeasID, iDetailID, frmPar);
    // When the creation throws, the assignment does not happen: the ID stays -1, and the sheet is
    // still shown after the message.
    if (m_iDetailID == -1) {
        try {
            m_iDetailID = CreateCustomBuildingDef(-1);
        } catch (const ado::DbError& e) {
            MsgBox(QStringLiteral("The new building could not be created:\n") + e.Message(), vbCritical | vbOKOnly);
        }
    }
    ShowDefinition(QStringLiteral("Sheet 1 of 2"), changed);
}

void frmCustomBldg1::LoadData()
{
    // The three records must be read before ShowBoundFields, which puts their figures into the
    // boxes, and before the lists are selected from them.
    ReadPart([this] { ReadBuildingDef(m_iDetailID, m_bldg); });
    ReadPart([this] { ReadWallDef(m_iDetailID, m_walls); });
    ReadPart([this] { ReadWindowDef(m_iDetailID, m_windows); });
    try {
        QString name = LookupString(QStringLiteral("Name"), QStringLiteral("BuildingDef"),
                                    QStringLiteral("ID=%1").arg(m_iDetailID), QString());
        // SaveSheet stores the name with a space at its end; without this cut each round of
        // loading and saving would add another.
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        m_ui->txtBldgName->setText(name);
    } catch (const ado::DbError&) {
    }
    ShowBoundFields();
    // A stored code without an entry shows no selection, and saving keeps it.
    const auto select = [](QComboBox* list, int position) {
        list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
    };
    // These codes are list positions as they stand, counted from 0, so the entries must keep the
    // order of the enumerations.
    select(m_ui->cmbRoofWeight, m_bldg.iRoofWeight);
    select(m_ui->cmbSuspended, m_bldg.iSuspendCeil);
    select(m_ui->cmbSkylight, m_windows.iSkylightType);
    // Positions 0 to 7 stand for absorptions from 1.0 down to 0.3 in steps of 0.1: 0.7 gives 10 -
    // 7 = 3. Rounding absorbs floating-point error and also takes 0.68, which gives 3.2, to
    // position 3, so saving then writes 0.7. The range is tested before the cast because
    // converting a double that does not fit an int is undefined.
    const double position = std::nearbyint(10 - 10 * m_bldg.dRoofAbsorb);
    select(m_ui->cmbAbsorption,
           std::isfinite(position) && position >= 0 && position <= 7 ? static_cast<int>(position) : -1);
}

bool frmCustomBldg1::SaveSheet()
{
    for (const Binding& b : m_bindings)
        *b.field = SafeCDbl(b.box->text());
    // Position -1 is no enumeration value, so the field then keeps what LoadData read.
    if (m_ui->cmbRoofWeight->currentIndex() >= 0)
        m_bldg.iRoofWeight = static_cast<ROOF_WEIGHT>(m_ui->cmbRoofWeight->currentIndex());
    if (m_ui->cmbSuspended->currentIndex() >= 0)
        m_bldg.iSuspendCeil = static_cast<SUSPEND_CEIL>(m_ui->cmbSuspended->currentIndex());
    if (m_ui->cmbSkylight->currentIndex() >= 0)
        m_windows.iSkylightType = static_cast<SKYLIGHT_TYPE>(m_ui->cmbSkylight->currentIndex());
    // Without a choice the stored absorption stays as it is.
    if (m_ui->cmbAbsorption->currentIndex() >= 0)
        m_bldg.dRoofAbsorb = 1 - m_ui->cmbAbsorption->currentIndex() / 10.0;
    return SaveMeasureRows(QStringLiteral("The custom building"), [&] {
        WriteBuildingDef(m_iDetailID, m_bldg, 1);
        WriteWallDef(m_iDetailID, m_walls, 1);
        WriteWindowDef(m_iDetailID, m_windows, 1);
        WorkingConnection->Execute(QStringLiteral("UPDATE BuildingDef SET Name = ? WHERE ID = ?"),
                                   {m_ui->txtBldgName->text() + QLatin1Char(' '), m_iDetailID});
    });
}

bool frmCustomBldg1::SaveAllowed()
{
    const QString name = m_ui->txtBldgName->text().trimmed();
    bool result = true;
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Please enter a valid building name"), vbExclamation | vbOKOnly);
        result = false;
    }
    if (name == QLatin1String("New Building")) {
        MsgBox(QStringLiteral("'New Building' is not a valid building name"), vbExclamation | vbOKOnly);
        result = false;
    }
    // Starts as the definition's own ID, which is also what the lookup returns when no row
    // matches, so an unchanged value means no duplicate. A lookup that throws leaves it unchanged
    // too and does not hold up the name.
    qint16 other = m_iDetailID;
    try {
        // Trimming both sides and ignoring case makes the stored "Annex " match a typed "annex".
        // Excluding the own ID lets a definition keep its name, and passing the name as a
        // parameter lets it contain an apostrophe.
        other = LookupInt(QStringLiteral("ID"), QStringLiteral("BuildingDef"),
                          QStringLiteral("TRIM(Name) = TRIM(?) COLLATE NOCASE AND ID <> %1").arg(m_iDetailID),
                          m_iDetailID, WorkingConnection, {name});
    } catch (const ado::DbError&) {
    }
    if (other == m_iDetailID)
        return result;
    MsgBox(QStringLiteral("There is already a building named '") + name
               + QStringLiteral("'.  Please enter a new name."),
           vbExclamation | vbOKOnly);
    return false;
}

void frmCustomBldg1::OnOK()
{
    if (!SaveAllowed() || !CheckRequiredFields(this))
        return;
    // If LeaveFor does not yield the second sheet, the cast gives null and nothing more happens.
    // The sheet gets m_iDetailID, which for a new building is the ID created in DoFormDisplay, so
    // both sheets edit the same definition.
    if (auto* next = qobject_cast<frmCustomBldg2*>(LeaveFor(QStringLiteral("frmCustomBldg2"))))
        next->DoFormDisplay(m_measure.projID, m_measure.sponID, m_measure.measID, m_iDetailID, m_frmPar);
}

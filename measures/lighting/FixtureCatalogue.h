#pragma once
// The fixture catalogue cascade of the lighting equipment sheets: the five
// linked lists (lamp type, tube length, ballast type, lamps per fixture,
// watts per lamp) that offer only what the catalogue holds under the choices
// above them, the switch between a standard and a custom fixture, the display
// of a stored fixture, and the change rules and key filters of the entry
// boxes. The retrofit sheet adds the two rules on proposed equipment.
//
// A sheet hands the cascade its state (FixtureSheet) and its controls, found
// by name: cmbFixType, cmbLampType, cmbLength, cmbBallastType,
// cmbLampsPerFix, cmbWattsPerLamp, txtLampType, txtLength, txtBallastType,
// txtLampsPerFix, txtWattsPerLamp, lblWattsPerFix, txtNumFix and the hours
// boxes (txtOpHours, or txtPreviousOpHours and txtNewOpHours).

#include "measures/lighting/LightingLineItems.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// The state and services an equipment sheet gives the cascade.
class FixtureSheet {
public:
    virtual ~FixtureSheet() = default;

    LightingLineItems LineItems;
    LightingCustomFixtures CustomFixtures; // of the side being edited
    qint16 iCurLineItem = 0;               // the line item shown, 0 none
    qint16 iSide = kExistingSide;
    bool bFillingControls = false; // set while a line item is put into the controls

    // Writes one cell of a line item's grid row.
    virtual void SetGridCell(qint16 lineItem, int column, const QString& text) = 0;
    // Rewrites a line item's grid row from its record.
    virtual void UpdateGridRow(qint16 lineItem) = 0;
    // The sheet's line-item display for the line item shown.
    virtual void ShowLineItem() = 0;
    // The line item the sheet's line-item list shows (0 none).
    virtual qint16 ListedLineItem() const = 0;
};

// Grid columns of the equipment sheets.
enum FixtureGridColumn {
    kColNumFixtures = 1,
    kColLampType = 2,
    kColTubeLength = 3,
    kColBallastType = 4,
    kColLampsPerFix = 5,
    kColWattsPerLamp = 6,
    kColWattsPerFix = 7,
    kColHours = 8,
    kColNewHours = 9,
};

// The five steps of the cascade.
enum FixtureStep { kStepLampType = 0, kStepTubeLength, kStepBallastType, kStepLampsPerFix, kStepWattsPerLamp };
constexpr int kFixtureSteps = 5;
// The LightingTable column of each step.
QString FixtureStepColumn(int step);

// The message of the change rules when no line item is shown.
inline const QString kLightingInternalError =
    QStringLiteral("There has been an internal error.  It is strongly recommended that you restart the program.");

class FixtureCascade : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The retrofit sheet: the combination rule and the eligibility test run.
        bool proposedEquipmentRules = false;
        // The controls sheet selects a stored description even when the list shows it.
        bool alwaysReselect = false;
    };

    // Connects the controls of form to the handlers. The controls' look
    // (lists or custom boxes) is set by the Fixture Type switch.
    FixtureCascade(QWidget* form, FixtureSheet& sheet, Options options);

    // Refills the Lamp Type list without a selection (page load and display).
    void FillLampTypeList();
    // Puts the stored fixture of the shown line item into the controls; the
    // sheet calls it from its line-item display with bFillingControls set.
    void ShowStoredFixture();

    QComboBox* List(int step) const { return m_lists[step]; }

private:
    void OnListChosen(int step);
    void OnWattsPerLampChosen();
    void FillList(int step);
    // Clears a list's selection as a user's choice would: its handler runs.
    void ClearList(int step);
    void OnFixTypeChanged(int index);
    void SetFixtureLook(bool custom);

    bool LineItemShown() const;
    LightingLineItem& Item() const;
    qint16& SideField(int step) const;
    void SetGridCell(int column, const QString& text) const;

    // Change rules: the box's text converted, stored when it differs.
    // whole: the text is made a whole 16-bit number (watts per fixture, hours).
    void ConnectNumberBox(QLineEdit* box, bool whole, int column, std::function<double&()> field);
    void ConnectTextBox(QLineEdit* box, int column, std::function<QString&()> field);
    void ConnectInt16Box(QLineEdit* box, bool integerFilter, int column, std::function<qint16&()> field);
    // The guard of every change rule; false (after the message) when no line item is shown.
    bool GuardLineItem() const;
    // False (after a message, the box back at the stored value) when the
    // box's text is a number beyond the 16-bit range of the conversion.
    bool AcceptRange(QLineEdit* box, const QString& storedText);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The two rules on proposed retrofit equipment.
    void RunCombinationRule();
    void RunEligibilityTest();

    FixtureSheet& m_sheet;
    Options m_options;
    QComboBox* m_cmbFixType = nullptr;
    std::array<QComboBox*, kFixtureSteps> m_lists{};
    std::array<QLineEdit*, kFixtureSteps> m_customBoxes{};
    QLineEdit* m_wattsPerFix = nullptr;
    QList<QLineEdit*> m_integerBoxes; // IntegerKeyFilter
    QList<QLineEdit*> m_decimalBoxes; // DecimalKeyFilter
    QList<QLineEdit*> m_int16Boxes;   // converted to 16 bits: the entry keeps that range

    std::array<qint16, kFixtureSteps> m_sel{};
    int m_iLastFixType = 0;
    // The lamp type a line item held on a side when it was last switched to Custom.
    std::array<BySide<qint16>, kLightingLineItems + 1> m_savedLampTypeID{};
    bool m_bUndoLampType = false;
    bool m_restoringBox = false;
};

// ---- the proposed equipment rules' catalogue tests (WorkingConnection)
// True when ComprehensiveLightingTest lists the pair of lamp type IDs.
bool LampTypeID2ComprehensiveLighting(qint16 iLampTypeE, qint16 iLampTypeP);
// The same test by lamp type texts.
bool LampTypeStr2ComprehensiveLighting(const QString& sLampTypeE, const QString& sLampTypeP);
// True when the catalogue holds, under the IDs of 1 or more, a fixture of
// generation 2 or more (or when the query gives no row).
bool IsEligibleGeneration(qint16 lampTypeID, qint16 tubeLengthID, qint16 ballastTypeID, qint16 lampsPerFixID,
                          qint16 wattsPerLampID);

inline const QString kCombinationMessage =
    QStringLiteral("You may not combine T12 to T8 replacements with other replacements in a single measure");
inline const QString kNotEligibleMessage =
    QStringLiteral("The selected equipment is not eligible for replacement equipment in the Vorn2003 program.");

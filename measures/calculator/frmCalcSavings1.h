#pragma once
// Sheet 1 of the reference-table calculator: the building type, the city and
// up to 20 line items of existing and proposed equipment from the reference
// tables with their quantities; each line's hours and kW per unit are looked
// up as the entries are chosen, and a grid sums up all lines. OK saves the
// calculator record and goes on to the results sheet.

#include "measures/EquipmentInputSheet.h"
#include "measures/calculator/CalcSavingsFuncs.h"

#include <memory>

namespace Ui {
class frmCalcSavings1;
}

class QComboBox;

class frmCalcSavings1 : public EquipmentInputSheet {
    Q_OBJECT
public:
    frmCalcSavings1();
    ~frmCalcSavings1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

    const CalcRecord& Record() const { return m_record; }
    int CurrentLine() const { return m_currentLine; }

protected:
    bool SaveSheet() override;
    void ReloadSheet() override;
    void OnOK() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

private:
    void SetupGrid();
    void LoadLineItemSheet();
    void ShowGridLine(int lineItem);
    void ShowLine(int position);
    void ShowHours();
    void ShowDemand();
    void OnBuildingTypeChosen(int position);
    void OnCityChosen(int position);
    void OnExistingChosen(int position);
    void OnProposedChosen(int position);
    void OnQuantityTyped(int side, const QString& text);
    void OnGridCellChanged(int row, int column, int previousRow);
    void HighlightRow(int row, bool on);
    QString CodeText(qint16 code, const QString& letter) const;
    bool CoolingOrDrive() const;

    std::unique_ptr<Ui::frmCalcSavings1> m_ui;
    CalcRecord m_record;
    int m_currentLine = 0;
    bool m_gridBusy = false;
    int m_lastExisting = -1;
    int m_lastProposed = -1;
    QString m_prefix;
};

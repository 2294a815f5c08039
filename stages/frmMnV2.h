#pragma once
// The second sheet of a measure's M&V plan: the sampling plan (1 to 20 usage
// groups, the population of each entered in place in the grid and the sample
// size drawn from it), the M&V equipment, the reporting approach and the
// schedule. OK returns to the measure page of the current submittal level.

#include "stages/MnVSheet.h"

#include <memory>

namespace Ui {
class frmMnV2;
}

class QTableWidget;

class frmMnV2 : public MnVSheet {
    Q_OBJECT
public:
    frmMnV2();
    ~frmMnV2() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadCombos() override;
    void LoadData() override;

protected:
    void FormLoad() override;
    bool SaveSheet() override;
    void OnOK() override;
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void NumGroupsClicked();
    void SetGridRow(int row, const QString& population, const QString& sampleSize);
    // Opens the population editor over the grid's current cell (population
    // column, group rows only).
    void OpenEditor();
    // Takes the editor's population into the group it was opened on; an
    // entry beyond a population's range is refused with a message.
    void CommitEditor();
    bool EditorKey(int key, const QString& text);

    std::unique_ptr<Ui::frmMnV2> m_ui;
    Section m_reporting;
    int m_editRow = -1;
    // The number of groups of the stored plan when it held more than the sheet offers, else 0.
    qint16 m_groupsCut = 0;
};

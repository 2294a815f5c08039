#pragma once
// The installation incentive page: the incentive the project earns at the
// installation report, stored in the project's InstallReport row (the
// energy savings incentive, the third line, the peak demand reduction
// incentive and the total; the adjustment line is shown only).

#include "stages/StageIncentivePage.h"

#include <memory>

namespace Ui {
class frmInstallReport;
}

class frmInstallReport : public StageIncentivePage {
    Q_OBJECT
public:
    frmInstallReport();
    ~frmInstallReport() override;

    // Rebuilds the grid and the lines for iProjID; marks the project changed.
    void LoadData() override;
    // Each time the page takes over from another page it shows the current measures.
    void FormActivate() override;

private:
    std::unique_ptr<Ui::frmInstallReport> m_ui;
};

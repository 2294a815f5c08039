#pragma once
// The first-year incentive page: the incentive the project earns at the
// first-year operating report, from the first-year rows of its measures;
// the Total Incentive is stored as TotalDue in the project's Year1Report row.

#include "stages/StageIncentivePage.h"

#include <memory>

namespace Ui {
class frmYear1Report;
}

class frmYear1Report : public StageIncentivePage {
    Q_OBJECT
public:
    frmYear1Report();
    ~frmYear1Report() override;

    // Rebuilds the grid and the lines for iProjID; marks the project changed.
    // The page is computed once for its project and not again while open.
    void LoadData() override;

private:
    std::unique_ptr<Ui::frmYear1Report> m_ui;
};

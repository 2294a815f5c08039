#pragma once
// Sheet 2 of the boiler wizard of programme years 2001 and 2002: each
// boiler's fuel input, efficiency and yearly hours per firing stage, the
// stages enabled by its control method; goes on to the building description
// for space heating, else straight to the results.

#include "measures/boilers/BoilerSheet.h"

#include <memory>

namespace Ui {
class frmBoiler2;
}

class QLineEdit;
struct BOILER_MODEL;

class frmBoiler2 : public BoilerSheet {
    Q_OBJECT
public:
    frmBoiler2();
    ~frmBoiler2() override;

protected:
    void OnOK() override;
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    void EnableBoilerStages(int index, qint32 controlType);
    void ShowBoilerStages(int index, const BOILER_MODEL& model);
    void UpdateEfficiencyLabels(int index);
    void UpdateTotalHours(int index);
    QLineEdit* Box(const char* name, int index) const;

    std::unique_ptr<Ui::frmBoiler2> m_ui;
};

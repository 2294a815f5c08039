#pragma once
// Sheet 1 of the 2003 boiler wizard: the application, and for the existing
// and the proposed boilers (or the economizer) make, model, count, input and
// output ratings, steam or hot water with its pressure or temperatures.
// Checks the ratings, stores the measure's BoilerDetail row and goes on to
// the second sheet of the chosen application.

#include "measures/boilers/BoilerSheet.h"

#include <memory>

namespace Ui {
class frmNewBoiler1;
}

class frmNewBoiler1 : public BoilerSheet {
    Q_OBJECT
public:
    frmNewBoiler1();
    ~frmNewBoiler1() override;

protected:
    void OnOK() override;
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    void ShowRow(ado::Recordset& rs);
    bool CheckBoilerSizes();
    void ShowApplication(int position);
    void ShowOutputType(bool existing, int position);

    std::unique_ptr<Ui::frmNewBoiler1> m_ui;
};

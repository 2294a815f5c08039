#pragma once
// Sheet 1 of the cool-roof measure: the city, the roof's R-value, the solar
// reflectance and infrared emittance of the existing and the proposed
// surface, the air conditioner's and the heating system's efficiency and the
// roof area. Leaving a box checks its range; the typical-value buttons show
// tables for reading. OK saves and goes on to the results sheet.

#include "shell/WizardSheet.h"

#include <memory>

namespace Ui {
class frmCoolRoof1;
}

class QLineEdit;

class frmCoolRoof1 : public WizardSheet {
    Q_OBJECT
public:
    frmCoolRoof1();
    ~frmCoolRoof1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

    // The range check of one box as leaving it runs it: true when it passes;
    // otherwise the message is shown and the focus goes back to the box.
    bool CheckCoolRoofInput(QLineEdit* box);

protected:
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Writes the controls into the measure's row in one transaction; false
    // (after a message) when the roof area is too large or the write failed.
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    void OnHeatSourceSelected(int position);
    void ShowTypicalValues(const QString& prompt, const QStringList& column1, const QStringList& column2);

    std::unique_ptr<Ui::frmCoolRoof1> m_ui;
    bool m_checking = false; // a range message is up: focus moves are not leavings
};

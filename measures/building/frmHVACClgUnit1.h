#pragma once
// Sheet 1 of the cooling-unit measure: the new cooling units the measure
// installs (makes and numbers, how many of what size, the cooling system
// type, the rated efficiency in its units, on/off or modulating control) and
// the economizer of the existing and of the new equipment. The page owns the
// measure's HVACDetail row; its OK goes on to the building description page.

#include "shell/WizardSheet.h"

#include <memory>

namespace Ui {
class frmHVACClgUnit1;
}

class frmHVACClgUnit1 : public WizardSheet {
    Q_OBJECT
public:
    frmHVACClgUnit1();
    ~frmHVACClgUnit1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;

    // The HVACDetail row the page edits; 0 when the measure has none.
    qint16 DetailID() const { return m_iDetailID; }

protected:
    void OnOK() override;
    // Writes the row and the measure's missing-data entry in one transaction;
    // false (after a message) when that failed.
    bool SaveSheet() override;

private:
    void UpdateTotalTons();

    std::unique_ptr<Ui::frmHVACClgUnit1> m_ui;
    qint16 m_iDetailID = 0;
    QString m_unitsText; // the count box's last accepted text
};

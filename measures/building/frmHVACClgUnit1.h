#pragma once
// Sheet 1 of the cooling-unit measure: the new cooling units the measure
// installs (makes and numbers, how many of what size, the cooling system
// type, the rated efficiency in its units, on/off or modulating control) and
// the economizer of the existing and of the new equipment. The page owns the
// measure's HVACDetail row; its OK goes on to the building description page.

#include "shell/Page.h"

#include <memory>

namespace Ui {
class frmHVACClgUnit1;
}

class frmHVACClgUnit1 : public Page {
    Q_OBJECT
public:
    frmHVACClgUnit1();
    ~frmHVACClgUnit1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;
    void SaveData() override;

    // The HVACDetail row the page edits; 0 when the measure has none.
    qint16 DetailID() const { return m_iDetailID; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;

private:
    void LoadCoolingUnitData();
    // Writes the row and the measure's missing-data entry in one transaction;
    // false (after a message) when that failed.
    bool SaveCoolingUnitData();
    void UpdateTotalTons();

    std::unique_ptr<Ui::frmHVACClgUnit1> m_ui;
    qint16 m_iProjID = 0;
    qint16 m_iSponID = 0;
    qint16 m_iSiteID = 0;
    qint16 m_iMeasID = 0;
    qint16 m_iDetailID = 0;
    QString m_unitsText; // the count box's last accepted text
};

#pragma once
// Sheet 1 of an air compressor measure computed by the estimation worksheet:
// the installation (units, use, manufacturer and model), the compressor type
// and control method, the storage size and the compressor's full-load rating
// (rated pressure, air flow, brake horsepower) with its specific power and
// the storage warning.

#include "measures/EquipmentInputSheet.h"
#include "measures/process/modAirCompWrkSht.h"

#include <memory>

namespace Ui {
class frmCMAirComp1;
}

class frmCMAirComp1 : public EquipmentInputSheet {
    Q_OBJECT
public:
    frmCMAirComp1();
    ~frmCMAirComp1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;

    // The record as the sheet holds it.
    const AirCompRecord& Record() const { return m_record; }

protected:
    void OnOK() override;
    bool SaveSheet() override;

private:
    void OnTypeSelected();
    void OnControlSelected();
    bool CheckRatedPressure() const;
    void ShowBhpPer100Acfm();
    void UpdateStorageWarning();

    std::unique_ptr<Ui::frmCMAirComp1> m_ui;
    AirCompRecord m_record;
    // True while LoadData fills the boxes: the stored rated pressure written
    // into its box is no edit, so it leaves the operating pressure alone.
    bool m_filling = false;
};

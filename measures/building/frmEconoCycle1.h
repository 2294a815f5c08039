#pragma once
// Sheet 1 of the economizer measure: the cooling equipment that the new
// economizer serves (units, total tons, efficiency, system type, operation)
// and the kind of economizer. OK saves and goes on to the building
// description page.

#include "measures/building/EconoCycle.h"

#include "shell/WizardSheet.h"

#include <memory>

namespace Ui {
class frmEconoCycle1;
}

class frmEconoCycle1 : public WizardSheet {
    Q_OBJECT
public:
    frmEconoCycle1();
    ~frmEconoCycle1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

    // The record the controls edit, and the detail row it is saved into.
    const EconoCycleDetailRec& Detail() const { return m_rec; }
    qint16 DetailID() const { return m_detailID; }

protected:
    void OnOK() override;
    // Stores the sheet in one transaction; false (after a message) when a
    // number is outside what its column holds or the write failed.
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    std::unique_ptr<Ui::frmEconoCycle1> m_ui;
    qint16 m_detailID = 0;
    EconoCycleDetailRec m_rec;
};

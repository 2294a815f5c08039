#pragma once
// The sponsor page: the one Sponsor row of the open project (company, tax
// ID, contact, address, phone, fax, e-mail, business licence and corporate
// parent), read from and written to the working database.

#include "project/HubRecordPage.h"

#include <memory>

namespace Ui {
class frmProjSponsor1;
}

struct AddressBoxes;

class frmProjSponsor1 : public HubRecordPage {
    Q_OBJECT
public:
    frmProjSponsor1();
    ~frmProjSponsor1() override;

    void FormLoad() override;

    // Shows the page and, in guided entry, walks its prompts.
    void DoFormDisplay();
    // The same, for a caller that opens the page by name.
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    // Loads the sponsor of that project and names its empty required fields.
    QString CheckRequiredData(qint16 iProjectID);
    qint16 ProjectID() const { return m_projectID; }
    qint16 SponsorID() const { return m_sponsorID; }

protected:
    void OnSave() override;
    // Writes the page into the sponsor's row.
    bool SaveRecord() override;

private:
    void LoadSponsor();
    AddressBoxes Address() const;

    std::unique_ptr<Ui::frmProjSponsor1> m_ui;
};

#pragma once
// The sponsor page: the one Sponsor row of the open project (company, tax
// ID, contact, address, phone, fax, e-mail, business licence and corporate
// parent), read from and written to the working database.

#include "shell/Page.h"

#include <memory>

namespace Ui {
class frmProjSponsor1;
}

class frmProjSponsor1 : public Page {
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
    // Writes the page into the sponsor's row (the save question's Yes).
    void SaveData() override;

    qint16 ProjectID() const { return m_projectID; }
    qint16 SponsorID() const { return m_sponsorID; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;

private:
    void LoadSponsor();
    bool SaveSponsor();
    void ReturnToHub();

    std::unique_ptr<Ui::frmProjSponsor1> m_ui;
    qint16 m_projectID = 0;
    qint16 m_sponsorID = 0;
};

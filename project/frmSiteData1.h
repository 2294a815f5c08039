#pragma once
// The site page: the customer sites of the open project, one at a time,
// each linked to one of the project's customers, with its address,
// contact, description and facility data. Opens the meter page of the
// site shown.

#include "project/HubRecordPage.h"

#include <QList>

#include <memory>

namespace Ui {
class frmSiteData1;
}

class frmSiteData1 : public HubRecordPage {
    Q_OBJECT
public:
    frmSiteData1();
    ~frmSiteData1() override;

    // Reads the project's sites and customers into the lists; no site shown.
    Q_INVOKABLE void InitSiteData();
    // Shows site number iSite (from 1) and, in guided entry, walks the sites.
    void DoFormDisplay(qint16 iSite);
    // The same for a caller that opens the page by name: the first argument
    // is the site number; the page prepares itself first when nobody did.
    void DoFormDisplay(qint16 iSite, qint16 iUnused1, qint16 iUnused2, qint16 iUnused3) override;
    // Set while the guided walk has opened the meter page from this page.
    bool bDoingExpress = false;

    // The number (from 1) of the site shown, 0 for none.
    int CurrentSite() const { return m_currentSite; }

protected:
    void OnSave() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

private:
    struct Entry {
        qint16 id = 0;
        QString name;
    };

    void FillSiteList();
    void FillCustomerList();
    int FindCustomerIndex(qint16 id) const;
    void LoadSite();
    void ClearFields();
    // Writes the shown site into its row (also the save question's Yes).
    bool SaveRecord() override;
    void SiteSelected();
    void EditMeterData();
    void WaitForMeterPage();
    qint16 CurrentCustomerID() const;

    std::unique_ptr<Ui::frmSiteData1> m_ui;
    QList<Entry> m_sites;
    QList<Entry> m_customers;
    int m_currentSite = 0;
    int m_currentCustomer = 0;
    bool m_loading = false;
    bool m_filling = false;
    bool m_prepared = false;
    // The last load failed: the fields are empty and no save may write them.
    bool m_loadFailed = false;
};

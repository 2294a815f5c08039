#pragma once
// The meter and energy-use page of one customer site: up to three rows of
// annual energy use and up to four utility meters. Opened by the site page
// and always returning to it.

#include "shell/Page.h"

#include <QList>

#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class frmSiteData2;
}

class frmSiteData2 : public Page {
    Q_OBJECT
public:
    frmSiteData2();
    ~frmSiteData2() override;

    using Page::DoFormDisplay;

    // Shows the energy data of site iSiID, number iSiteNum of iNumSites on
    // the site page, and in guided entry walks its prompts.
    void DoFormDisplay(qint16 iPrID, qint16 iSpID, qint16 iCuID, qint16 iSiID, qint16 iSiteNum, qint16 iNumSites);
    // Writes the page into the site's rows (the save question's Yes).
    void SaveData() override;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;

private:
    void FillUtilityList(QComboBox* list);
    void LoadMeterData();
    bool SaveMeterData();
    void BackToSitePage(bool ok);

    std::unique_ptr<Ui::frmSiteData2> m_ui;
    QList<QLineEdit*> m_supplier, m_usage, m_peak, m_therms;
    QList<QComboBox*> m_company;
    QList<QLineEdit*> m_rate, m_meterNum, m_account;
    qint16 m_projectID = 0;
    qint16 m_sponsorID = 0;
    qint16 m_customerID = 0;
    qint16 m_siteID = 0;
    qint16 m_siteNum = 0;
    qint16 m_numSites = 0;
};

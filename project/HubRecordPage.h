#pragma once
// A record page that the hub of the submittal level opens (the sponsor and
// customer pages): OK checks the required fields, saves and goes back to the
// hub; Cancel goes back without saving; Main Page saves first; the save
// question's Yes saves.

#include "shell/Page.h"

class HubRecordPage : public Page {
    Q_OBJECT
public:
    void SaveData() override;

protected:
    using Page::Page;

    // Writes the page's record; false, after telling the user, when it failed.
    virtual bool SaveRecord() = 0;
    // Back to the hub, which hears that this page returns.
    void ReturnToHub();

    // The open project's ID and its sponsor's ID (the one Project row), into
    // m_projectID and m_sponsorID; both stay as they were without a row.
    void ReadProjectAndSponsor();

    void OnOK() override;
    void OnCancel() override;
    void OnMainPage() override;

    qint16 m_projectID = 0;
    qint16 m_sponsorID = 0;
};

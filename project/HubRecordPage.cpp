/*
 * Carries out the shared ways off a record page: OK and Main Page leave only if SaveRecord
 * succeeds, while Cancel calls no save. SaveFormCenter runs before the page is left, and
 * ReturnToHub names this page to the hub after going back.
 */
#include "project/HubRecordPage.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/RecordPageFuncs.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

void HubRecordPage::SaveData()
{
    SaveRecord();
}

void HubRecordPage::ReturnToHub()
{
    SaveFormCenter(this, false);
    GoBack(this);
    ReturnToLevelHub(FormName());
}

void HubRecordPage::ReadProjectAndSponsor()
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Project"), WorkingConnection, ado::adOpenStatic, ado::adLockReadOnly);
    if (CountRecords(rs) > 0) {
        m_projectID = SafeCInt(rs[QStringLiteral("ID")].Value());
        m_sponsorID = SafeCInt(rs[QStringLiteral("SponsorID")].Value());
    }
    rs.Close();
}

void HubRecordPage::OnOK()
{
    // A failed check or save returns early, so the page stays open.
    if (!CheckRequiredFields(this))
        return;
    if (!SaveRecord())
        return;
    ReturnToHub();
}

void HubRecordPage::OnCancel()
{
    ReturnToHub();
}

void HubRecordPage::OnMainPage()
{
    if (!SaveRecord())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}

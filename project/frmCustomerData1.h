#pragma once
// The customer page: the host customers of the open project, one at a time,
// chosen with a selector or Previous and Next; in guided entry the page
// walks through them one after another.

#include "project/HubRecordPage.h"

#include <QList>

#include <memory>

namespace Ui {
class frmCustomerData1;
}

struct AddressBoxes;

class frmCustomerData1 : public HubRecordPage {
    Q_OBJECT
public:
    frmCustomerData1();
    ~frmCustomerData1() override;

    void FormLoad() override;

    // Reads the project's customers into the selector; no customer shown.
    Q_INVOKABLE void InitCustomerData();
    // Shows the customer at position iCust (from 1) and, in guided entry,
    // walks its prompts and asks whether to go on to the next customer.
    void DoFormDisplay(qint16 iCust);
    // The same for a caller that opens the page by name: the first argument
    // is the position; the page prepares itself first when nobody did.
    void DoFormDisplay(qint16 iCust, qint16 iUnused1, qint16 iUnused2, qint16 iUnused3) override;
    // Shows the customer at that position and names its empty required fields.
    QString CheckRequiredData(qint16 iCustomerIndex);
    // The position (from 1) of the customer shown, 0 for none.
    int CurrentPosition() const { return m_current; }

protected:
    void OnSave() override;
    // Writes the shown customer into its row.
    bool SaveRecord() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

private:
    struct CustomerEntry {
        qint16 id = 0;
        QString name;
    };

    void FillCustomerSelector();
    void SelectPosition(int position);
    void LoadCustomer();
    void SelectorClicked();
    void SetUpFirstTimeBox();
    AddressBoxes Address() const;

    std::unique_ptr<Ui::frmCustomerData1> m_ui;
    QList<CustomerEntry> m_customers;
    int m_current = 0;
    bool m_busy = false;
    bool m_filling = false;
    bool m_prepared = false;
};

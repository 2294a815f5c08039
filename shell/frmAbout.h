#pragma once
// The About box: the program's name, version and programme, and on request
// the software-support contact.

#include "shell/Page.h"

class QEventLoop;
class QLabel;

class frmAbout : public Page {
    Q_OBJECT
public:
    frmAbout();

    void FormLoad() override;
    void FormActivate() override {}
    void FormUnload() override;

    // Would start the system information program; there is none to start here.
    void StartSysInfo();
    // Reads one string value of a registry key; this platform has no registry.
    bool GetKeyValue(qint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

    // Shows the box modally in front of owner until it is closed.
    static void ShowModal(QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ShowSupport();

    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QPushButton* m_cmdOK2 = nullptr;
    QPushButton* m_cmdSupport = nullptr;
    // The modal wait of ShowModal, ended when the box is unloaded.
    QEventLoop* m_modalLoop = nullptr;
};

// The "Please Wait..." panel shown while a project named on the command line opens.
class frmWait : public Page {
    Q_OBJECT
public:
    frmWait();
    void FormLoad() override;
    void FormActivate() override {}
};

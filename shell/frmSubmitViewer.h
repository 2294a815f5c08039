#pragma once
// The submittal viewer: a generated HTML report with printing and Save As.

#include "shell/Page.h"

class QTextBrowser;

class frmSubmitViewer : public Page {
    Q_OBJECT
public:
    frmSubmitViewer();

    // Shows the local HTML file.
    void Navigate(const QString& path);
    const QString& CurrentFile() const { return m_file; }
    QTextBrowser* Browser() const { return m_wb; }

    void FormLoad() override;
    void FormActivate() override {}

protected:
    void OnOK() override;
    void OnSave() override;
    void OnCancel() override {}
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Print();

    QTextBrowser* m_wb = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QString m_file;
    bool m_layoutPending = false;
};

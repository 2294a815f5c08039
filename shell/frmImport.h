#pragma once
// The import dialog: chooses a project database file, checks its year mark,
// lists its projects and imports the selected ones into the project store of
// the file's programme year.

#include "shell/Page.h"
#include "ui/CommonDialog.h"

#include "ado/Ado.h"

class ImportRun;
class QLabel;
class QListWidget;
class QWidget;

class frmImport : public Page {
    Q_OBJECT
public:
    frmImport();

    // Asks for the file and fills the project list; false (after its
    // message, if any) when there is nothing to import. Runs before the
    // page is shown.
    bool getImportFile();

    CommonDialog CD;

protected:
    void FormLoad() override;
    void FormUnload() override;
    void OnOK() override;
    void OnCancel() override;
    void OnMainPage() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CloseFile();
    // The year of the store the file's projects go into: the file's year,
    // or 2003 for a file without one.
    qint16 StoreYear() const;
    // What each line of the list shows after the project's name: the file's year.
    QString YearSuffix() const;
    // Enables or disables what the user could use to leave the page or start
    // another import while one runs (Cancel stays: it stops the import).
    void SetTransferring(bool transferring);

    // True while OK imports: the page's buttons but Cancel do nothing and the
    // page is not deleted (the transfer runs on it and yields to the event loop).
    bool m_transferring = false;
    // The import that OK runs, while it runs.
    ImportRun* m_run = nullptr;

    ado::ConnectionPtr m_file;
    qint16 m_fileYear = 0;
    QLabel* m_label1 = nullptr;
    QListWidget* m_lstImport = nullptr;
    QWidget* m_picMessage = nullptr;
    QLabel* m_lblMessage = nullptr;
    QWidget* m_imgPercent = nullptr;
    QLabel* m_lblPercent = nullptr;
};

#pragma once
// The project list: every project of the three programme-year stores, to
// open (copied into its year's working database) or to delete.

#include "shell/Page.h"

#include <QVector>

class QFrame;
class QLabel;
class QListWidget;

class frmProjectSelection : public Page {
    Q_OBJECT
public:
    frmProjectSelection();

    void FormLoad() override;

    // Position of the first entry whose project ID is IDNum, -1 when none.
    qint16 GetIndexForIDNum(qint32 IDNum) const;

    QListWidget* lstProjects() const { return m_lstProjects; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnMainPage() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // One line of the list: the text shown and the project's ID.
    struct ProjectListItem {
        QString sDisplay;
        qint32 lID = 0;
    };

    void FillProjectList();
    void OpenProject();
    void DeleteProject();
    // Empties the working database of the current year and copies the
    // project of the programme year into it from the current store, IDs
    // unchanged; true when every table was copied.
    bool CopyProjectToWorking(qint32 projectID, qint16 year);
    // The selected line, or -1.
    int SelectedIndex() const;
    // Shows or hides the copy message with its progress bar.
    void ShowCopyMessage(bool show);

    QVector<ProjectListItem> m_items;
    bool m_busy = false; // an Open is running
    QListWidget* m_lstProjects = nullptr;
    QFrame* m_picMessage = nullptr;
    QLabel* m_lblMessage = nullptr;
};

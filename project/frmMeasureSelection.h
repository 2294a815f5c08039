#pragma once
// The Energy Savings Calculator's measure chooser: the measures of the
// calculator project (ID 0) of the 2003 project store. A measure can be
// opened on its calculation pages, taken out of the calculator (Delete), or
// made the first measure of a new project.

#include "shell/Page.h"

#include <QList>

#include <memory>

namespace Ui {
class frmMeasureSelection;
}

class frmMeasureSelection : public Page {
    Q_OBJECT
public:
    frmMeasureSelection();
    ~frmMeasureSelection() override;

    void FormLoad() override;

    // Position (from 0) of the entry with that measure ID; -1 when none.
    qint16 GetIndexForIDNum(qint32 IDNum) const;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnMainPage() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct MeasureEntry {
        QString sName;
        qint32 lID = 0;
        qint16 iMeasureTypeID = 0;
        qint16 iProgramYear = 2003;
    };

    void FillMeasureList();
    int SelectedIndex() const;
    void OpenMeasure();
    void DeleteMeasure();
    void MakeNewProject();
    // Asks for a new project name until one is accepted; false when cancelled.
    bool AskProjectName(QString& name);
    bool ProjectNameExists(const QString& name) const;
    void ShowCopyMessage(const QString& text);
    void HideCopyMessage();
    void EnableButtons(bool enabled);
    // The globals of "no project" after a cancelled or failed command.
    void ClearYearValues();

    std::unique_ptr<Ui::frmMeasureSelection> m_ui;
    QList<MeasureEntry> m_items;
    bool m_busy = false;
};

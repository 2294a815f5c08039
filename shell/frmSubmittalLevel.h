#pragma once
// The submittal level page: which submittal to prepare (application,
// installation report, operating report) and how to enter the data (guided
// or on screen); opens the hub page of the chosen level.

#include "shell/Page.h"

class QFrame;
class QLabel;
class QRadioButton;

class frmSubmittalLevel : public Page {
    Q_OBJECT
public:
    frmSubmittalLevel();

    void FormLoad() override;

    // The option buttons by index: optSubmittal(1..4), optMethod(0..2).
    QRadioButton* optSubmittal(int index) const;
    QRadioButton* optMethod(int index) const;

protected:
    void OnOK() override;
    // Cancel goes to the main page as Main Page does.
    void OnCancel() override { OnMainPage(); }

private:
    qint32 lLastLevel = 0;
    QRadioButton* m_optSubmittal[5] = {};
    QRadioButton* m_optMethod[3] = {};
    QLabel* m_lblSubmittelLevel = nullptr;
    QLabel* m_lblEntryMethod = nullptr;
    QFrame* m_frame1 = nullptr;
};

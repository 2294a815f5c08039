#pragma once
// The prompt dialogs: a bold prompt at the top, one input control and a
// footer with Help, Cancel and OK. Each is shown modeless in front of its
// owner page while the prompt routine waits for it to hide.

#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class PromptForm : public QWidget {
    Q_OBJECT
public:
    // name: the form's name ("frmTextInputPrompt"). The controls come from
    // the form's Designer file; the derived form sets them up and then calls
    // BindStandardControls().
    explicit PromptForm(const QString& name);

    // The result (1 OK, 2 Cancel) and the resolved help reference.
    qint16 iResult = 2;
    QString sHelpRef;

    // The load handler: caption, centred on the prompt centre, help cleared.
    virtual void FormLoad();
    // The unload handler: remembers the prompt centre.
    void FormUnload();
    // Shows the form in front of owner, modal to the owner's window, and
    // waits until OK or Cancel hides it; a prompt whose page is hidden or
    // unloaded meanwhile closes as cancelled.
    void ShowAndWait(QWidget* owner);
    // A waiting form asked for again comes to the front and takes the focus.
    void BringToFront();
    // Shows the prompt text as a label shows a caption: "&&" as one
    // ampersand, a single "&" (an access key mark) not at all. A text longer
    // than the label holds makes the label and the form taller, so that it
    // shows whole.
    void SetPrompt(const QString& text);

    QLabel* lblPrompt = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

signals:
    void hidden();

protected:
    // Finds the prompt label and the footer's frames and buttons set up from
    // the form and connects the buttons.
    void BindStandardControls();

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void Activated();
    void OnOK();
    void OnCancel();
    void OnHelp();

    // Gives the focus to the input control when the form is shown, so that
    // the user can type at once and Enter answers OK.
    virtual void FocusInput();

    // Makes the label as tall as its text needs (at least as the form
    // designs it), the controls below it and the form following.
    void FitPromptLabel();

    QString m_caption = QStringLiteral("Vorn2003");
    // The label's height as the form designs it; -1 until the first prompt.
    int m_designedLabelHeight = -1;
    // The window of the page the prompt waits for, while it waits.
    QPointer<QWidget> m_owner;
    QWidget* m_input = nullptr;
    bool m_okIsDefault = true;
    QFrame* m_fraFooter1 = nullptr;
    QFrame* m_fraFooter3 = nullptr;
};

class frmTextInputPrompt : public PromptForm {
    Q_OBJECT
public:
    frmTextInputPrompt();
    QLineEdit* txtUserInput = nullptr;

protected:
    // The default text comes selected, so that typing replaces it.
    void FocusInput() override;
};

class frmMultiTextInputPrompt : public PromptForm {
    Q_OBJECT
public:
    frmMultiTextInputPrompt();
    QPlainTextEdit* txtUserInput = nullptr;
    // 0 = no limit.
    void SetMaxLength(int maxLength);

protected:
    // The caret stands at the end of the default text with nothing
    // selected: Enter, which starts a new line here, and typing add to the
    // text and never replace it.
    void FocusInput() override;

private:
    int m_maxLength = 0;
};

class frmComboInputPrompt : public PromptForm {
    Q_OBJECT
public:
    frmComboInputPrompt();
    QComboBox* cmbUserInput = nullptr;
};

// Its result and help fields are named iResultItem and sManHelpRef.
class frmComboDropdownPrompt : public PromptForm {
    Q_OBJECT
public:
    frmComboDropdownPrompt();
    QComboBox* cmbUserInput = nullptr;
    qint16& iResultItem = iResult;
    QString& sManHelpRef = sHelpRef;
};

// A list whose entries each carry a check box, for a choice of several
// entries at once: at most a given number can be checked, and OK answers
// once at least one is.
class frmCheckListPrompt : public PromptForm {
    Q_OBJECT
public:
    frmCheckListPrompt();
    QListWidget* lstUserInput = nullptr;
    // Fills the list with nothing checked.
    void SetEntries(const QStringList& items, int most);
    // The checked entries' texts, in list order.
    QStringList CheckedEntries() const;

protected:
    void FocusInput() override;

private:
    void OnItemChanged(QListWidgetItem* item);
    int m_most = 0;
};

class frmCheckInputPrompt : public PromptForm {
    Q_OBJECT
public:
    frmCheckInputPrompt();
    QCheckBox* chkUserInput = nullptr;
};

class frmOptionInputPrompt : public PromptForm {
    Q_OBJECT
public:
    frmOptionInputPrompt();
    QRadioButton* optUserInput1 = nullptr;
    QRadioButton* optUserInput2 = nullptr;

protected:
    void FocusInput() override;
};

class frmFlexGridPrompt : public PromptForm {
    Q_OBJECT
public:
    frmFlexGridPrompt();
    void FormLoad() override;
    QTableWidget* gridSummary = nullptr;
};

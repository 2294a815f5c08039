#include "shell/PromptForms.h"

#include "data/GlobalVars.h"
#include "shell/ManualFuncs.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "ui_frmCheckInputPrompt.h"
#include "ui_frmCheckListPrompt.h"
#include "ui_frmComboDropdownPrompt.h"
#include "ui_frmComboInputPrompt.h"
#include "ui_frmFlexGridPrompt.h"
#include "ui_frmMultiTextInputPrompt.h"
#include "ui_frmOptionInputPrompt.h"
#include "ui_frmTextInputPrompt.h"

PromptForm::PromptForm(const QString& name)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    SetBackColor(this, kPageBackColor);
}

void PromptForm::BindStandardControls()
{
    lblPrompt = findChild<QLabel*>(QStringLiteral("lblPrompt"));
    m_fraFooter1 = findChild<QFrame*>(QStringLiteral("fraFooter1"));
    m_fraFooter3 = findChild<QFrame*>(QStringLiteral("fraFooter3"));
    cmdHelp = findChild<QPushButton*>(QStringLiteral("cmdHelp"));
    cmdCancel = findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    cmdOK = findChild<QPushButton*>(QStringLiteral("cmdOK"));
    Q_ASSERT(lblPrompt && m_fraFooter1 && m_fraFooter3 && cmdHelp && cmdCancel && cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { OnHelp(); });
    PrepareTextBoxes(this);
}

void PromptForm::FormLoad()
{
    setWindowTitle(m_caption);
    CenterForm(this, true);
    sHelpRef.clear();
}

void PromptForm::FormUnload()
{
    SaveFormCenter(this, true);
}

void PromptForm::Activated()
{
    iResult = 2;
    cmdHelp->setEnabled(!sHelpRef.isEmpty());
}

void PromptForm::ShowAndWait(QWidget* owner)
{
    // The first activation: the result is Cancel until OK says otherwise.
    Activated();
    // The prompt belongs to its page: modal to the page's window (which takes
    // no input while the prompt waits), owned by it before it is shown, and
    // closed as cancelled when the page is hidden or unloaded.
    QWidget* page = owner ? owner->window() : nullptr;
    setWindowModality(page ? Qt::WindowModal : Qt::NonModal);
    SetOwnerForm(page, this);
    m_owner = page;
    if (page) {
        page->installEventFilter(this);
        connect(page, &QObject::destroyed, this, &PromptForm::OnCancel, Qt::UniqueConnection);
    }
    show();
    FocusInput();
    activateWindow();
    if (isVisible()) {
        const PageDeletionHold hold;
        QEventLoop loop;
        connect(this, &PromptForm::hidden, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (m_owner) {
        m_owner->removeEventFilter(this);
        disconnect(m_owner, &QObject::destroyed, this, &PromptForm::OnCancel);
    }
    m_owner = nullptr;
}

bool PromptForm::eventFilter(QObject* watched, QEvent* e)
{
    // The page is hidden by the program (it moved on, went back or was
    // unloaded): the prompt goes with it, as cancelled. A page minimized by
    // the window system keeps its prompt.
    if (watched == m_owner && e->type() == QEvent::Hide && !e->spontaneous() && isVisible())
        OnCancel();
    return QWidget::eventFilter(watched, e);
}

void PromptForm::BringToFront()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void PromptForm::SetPrompt(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            shown += text.at(i);
        else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            shown += text.at(++i);
    }
    lblPrompt->setText(shown);
    FitPromptLabel();
}

void PromptForm::FitPromptLabel()
{
    if (m_designedLabelHeight < 0)
        m_designedLabelHeight = lblPrompt->height();
    const int needed = qMax(m_designedLabelHeight, lblPrompt->heightForWidth(lblPrompt->width()));
    const int grow = needed - lblPrompt->height();
    if (grow == 0)
        return;
    const int below = lblPrompt->geometry().bottom();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != lblPrompt && child->y() > below)
            child->move(child->x(), child->y() + grow);
    lblPrompt->resize(lblPrompt->width(), needed);
    resize(width(), height() + grow);
}

void PromptForm::FocusInput()
{
    if (m_input)
        m_input->setFocus(Qt::OtherFocusReason);
}

bool PromptForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // A late activation of a form that OK or Cancel has hidden changes nothing.
        if (isVisible())
            Activated();
    } else if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        // Another window of the program took the focus: come back to the
        // front, unless it is the manual viewer opened by Help, or another
        // prompt (asked while this one waits): two prompts never fight over the front.
        QWidget* active = QApplication::activeWindow();
        if (active && active != this && !qobject_cast<PromptForm*>(active)
            && !IsFormLoaded(QStringLiteral("frmHelpViewer"))) {
            QApplication::beep();
            show();
            raise();
            activateWindow();
        }
    }
    return QWidget::event(e);
}

void PromptForm::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    emit hidden();
}

void PromptForm::closeEvent(QCloseEvent* e)
{
    // The forms offer no close button; a close by other means counts as Cancel.
    iResult = 2;
    e->accept();
}

void PromptForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && cmdCancel->isEnabled()) {
        cmdCancel->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus; OK, the default
        // button, when no button has it.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        if (m_okIsDefault) {
            cmdOK->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void PromptForm::OnOK()
{
    iResult = 1;
    hide();
}

void PromptForm::OnCancel()
{
    iResult = 2;
    hide();
}

void PromptForm::OnHelp()
{
    if (sHelpRef.isEmpty())
        return;
    const QStringList parts = sHelpRef.split(QLatin1Char(','));
    OpenManualViewer(this, parts.at(0), parts.size() > 1 ? SafeCInt(parts.at(1)) : -1);
}

frmTextInputPrompt::frmTextInputPrompt() : PromptForm(QStringLiteral("frmTextInputPrompt"))
{
    Ui::frmTextInputPrompt ui;
    ui.setupUi(this);
    BindStandardControls();
    txtUserInput = ui.txtUserInput;
    m_input = txtUserInput;
}

void frmTextInputPrompt::FocusInput()
{
    txtUserInput->setFocus(Qt::OtherFocusReason);
    txtUserInput->selectAll();
}

frmMultiTextInputPrompt::frmMultiTextInputPrompt() : PromptForm(QStringLiteral("frmMultiTextInputPrompt"))
{
    // A sizeable border with a task-bar entry; Enter starts a new line.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Ui::frmMultiTextInputPrompt ui;
    ui.setupUi(this);
    BindStandardControls();
    m_caption = QStringLiteral("Vorn2002");
    m_okIsDefault = false;
    txtUserInput = ui.txtUserInput;
    m_input = txtUserInput;
    connect(txtUserInput, &QPlainTextEdit::textChanged, this, [this] {
        if (m_maxLength > 0 && txtUserInput->toPlainText().size() > m_maxLength) {
            const QSignalBlocker block(txtUserInput);
            txtUserInput->setPlainText(txtUserInput->toPlainText().left(m_maxLength));
            txtUserInput->moveCursor(QTextCursor::End);
        }
    });
}

void frmMultiTextInputPrompt::SetMaxLength(int maxLength)
{
    m_maxLength = maxLength;
}

void frmMultiTextInputPrompt::FocusInput()
{
    txtUserInput->setFocus(Qt::OtherFocusReason);
    // The caret at the end of the text and nothing selected: Enter starts a
    // new line after the text, and typing adds to it.
    txtUserInput->moveCursor(QTextCursor::End);
    txtUserInput->ensureCursorVisible();
}

frmComboInputPrompt::frmComboInputPrompt() : PromptForm(QStringLiteral("frmComboInputPrompt"))
{
    Ui::frmComboInputPrompt ui;
    ui.setupUi(this);
    BindStandardControls();
    cmbUserInput = ui.cmbUserInput;
    m_input = cmbUserInput;
}

frmComboDropdownPrompt::frmComboDropdownPrompt() : PromptForm(QStringLiteral("frmComboDropdownPrompt"))
{
    Ui::frmComboDropdownPrompt ui;
    ui.setupUi(this);
    BindStandardControls();
    cmbUserInput = ui.cmbUserInput;
    m_input = cmbUserInput;
}

frmCheckListPrompt::frmCheckListPrompt() : PromptForm(QStringLiteral("frmCheckListPrompt"))
{
    Ui::frmCheckListPrompt ui;
    ui.setupUi(this);
    BindStandardControls();
    lstUserInput = ui.lstUserInput;
    m_input = lstUserInput;
    connect(lstUserInput, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnItemChanged(item); });
}

void frmCheckListPrompt::SetEntries(const QStringList& items, int most)
{
    const QSignalBlocker block(lstUserInput);
    m_most = most;
    lstUserInput->clear();
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, lstUserInput);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lstUserInput->setCurrentRow(items.isEmpty() ? -1 : 0);
    cmdOK->setEnabled(false);
}

QStringList frmCheckListPrompt::CheckedEntries() const
{
    QStringList checked;
    for (int i = 0; i < lstUserInput->count(); ++i)
        if (lstUserInput->item(i)->checkState() == Qt::Checked)
            checked << lstUserInput->item(i)->text();
    return checked;
}

void frmCheckListPrompt::FocusInput()
{
    // Space checks the entry that has the focus; Enter answers OK.
    lstUserInput->setFocus(Qt::OtherFocusReason);
}

void frmCheckListPrompt::OnItemChanged(QListWidgetItem* item)
{
    int checked = static_cast<int>(CheckedEntries().size());
    if (item && item->checkState() == Qt::Checked && m_most > 0 && checked > m_most) {
        // No more entries than asked for.
        const QSignalBlocker block(lstUserInput);
        item->setCheckState(Qt::Unchecked);
        --checked;
        QApplication::beep();
    }
    cmdOK->setEnabled(checked > 0);
}

frmCheckInputPrompt::frmCheckInputPrompt() : PromptForm(QStringLiteral("frmCheckInputPrompt"))
{
    Ui::frmCheckInputPrompt ui;
    ui.setupUi(this);
    BindStandardControls();
    chkUserInput = ui.chkUserInput;
    m_input = chkUserInput;
}

frmOptionInputPrompt::frmOptionInputPrompt() : PromptForm(QStringLiteral("frmOptionInputPrompt"))
{
    Ui::frmOptionInputPrompt ui;
    ui.setupUi(this);
    BindStandardControls();
    optUserInput1 = ui.optUserInput1;
    optUserInput2 = ui.optUserInput2;
}

void frmOptionInputPrompt::FocusInput()
{
    (optUserInput2->isChecked() ? optUserInput2 : optUserInput1)->setFocus(Qt::OtherFocusReason);
}

frmFlexGridPrompt::frmFlexGridPrompt() : PromptForm(QStringLiteral("frmFlexGridPrompt"))
{
    Ui::frmFlexGridPrompt ui;
    ui.setupUi(this);
    BindStandardControls();
    gridSummary = ui.gridSummary;
    gridSummary->setColumnCount(2);
    gridSummary->horizontalHeader()->hide();
    gridSummary->verticalHeader()->hide();
    m_input = gridSummary;
}

void frmFlexGridPrompt::FormLoad()
{
    PromptForm::FormLoad();
    gridSummary->setRowCount(1);
    gridSummary->setRowHeight(0, gridSummary->verticalHeader()->defaultSectionSize() * 2);
    gridSummary->setColumnWidth(0, TwipsToPixels(3690));
}

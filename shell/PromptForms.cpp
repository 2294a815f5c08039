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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

const QColor kPromptLabelColor(255, 224, 192);

} // namespace

PromptForm::PromptForm(const QString& name, int widthTwips, int heightTwips, int footerTop, int labelHeight)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    SetBackColor(this, kPageBackColor);
    setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));

    lblPrompt = MakeLabel(this, QStringLiteral("lblPrompt"), QString(), QStringLiteral("MS Sans Serif"), 8.25, true);
    lblPrompt->setAlignment(Qt::AlignCenter);
    lblPrompt->setWordWrap(true);
    lblPrompt->setFrameShape(QFrame::Box);
    SetBackColor(lblPrompt, kPromptLabelColor);
    PlaceTwips(lblPrompt, 30, 0, 4575, labelHeight);

    m_fraFooter1 = MakeFrame(this, QStringLiteral("fraFooter1"), kFrameBackColor, 0, footerTop, 1575, 615);
    m_fraFooter3 = MakeFrame(this, QStringLiteral("fraFooter3"), kFrameBackColor, 1560, footerTop, 3060, 615);
    cmdHelp = MakeButton(m_fraFooter1, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), 240, 240);
    cmdCancel = MakeButton(m_fraFooter3, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 240, 240);
    cmdOK = MakeButton(m_fraFooter3, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 1680, 240);
    connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { OnHelp(); });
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
    show();
    SetOwnerForm(owner, this);
    FocusInput();
    activateWindow();
    if (!isVisible())
        return;
    const PageDeletionHold hold;
    QEventLoop loop;
    connect(this, &PromptForm::hidden, &loop, &QEventLoop::quit);
    loop.exec();
}

void PromptForm::BringToFront()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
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

frmTextInputPrompt::frmTextInputPrompt() : PromptForm(QStringLiteral("frmTextInputPrompt"), 4635, 2310, 1680)
{
    txtUserInput = new QLineEdit(this);
    txtUserInput->setObjectName(QStringLiteral("txtUserInput"));
    PlaceTwips(txtUserInput, 690, 1200, 3255, 288);
    m_input = txtUserInput;
}

frmMultiTextInputPrompt::frmMultiTextInputPrompt()
    : PromptForm(QStringLiteral("frmMultiTextInputPrompt"), 4605, 2280, 1680)
{
    // A sizeable border with a task-bar entry; Enter starts a new line.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(TwipsToPixels(4605), TwipsToPixels(2280));
    m_caption = QStringLiteral("Vorn2002");
    m_okIsDefault = false;
    txtUserInput = new QPlainTextEdit(this);
    txtUserInput->setObjectName(QStringLiteral("txtUserInput"));
    txtUserInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtUserInput, 720, 1080, 3255, 525);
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

frmComboInputPrompt::frmComboInputPrompt() : PromptForm(QStringLiteral("frmComboInputPrompt"), 4635, 2310, 1680)
{
    cmbUserInput = new QComboBox(this);
    cmbUserInput->setObjectName(QStringLiteral("cmbUserInput"));
    cmbUserInput->setEditable(false);
    cmbUserInput->move(TwipsToPixels(120), TwipsToPixels(1200));
    cmbUserInput->setFixedWidth(TwipsToPixels(4455));
    m_input = cmbUserInput;
}

frmComboDropdownPrompt::frmComboDropdownPrompt()
    : PromptForm(QStringLiteral("frmComboDropdownPrompt"), 4635, 2310, 1680)
{
    cmbUserInput = new QComboBox(this);
    cmbUserInput->setObjectName(QStringLiteral("cmbUserInput"));
    cmbUserInput->setEditable(true);
    cmbUserInput->setInsertPolicy(QComboBox::NoInsert);
    cmbUserInput->move(TwipsToPixels(120), TwipsToPixels(1200));
    cmbUserInput->setFixedWidth(TwipsToPixels(4455));
    m_input = cmbUserInput;
}

frmCheckInputPrompt::frmCheckInputPrompt() : PromptForm(QStringLiteral("frmCheckInputPrompt"), 4635, 2310, 1680)
{
    chkUserInput = new QCheckBox(this);
    chkUserInput->setObjectName(QStringLiteral("chkUserInput"));
    PlaceTwips(chkUserInput, 720, 1080, 3495, 495);
    m_input = chkUserInput;
}

frmOptionInputPrompt::frmOptionInputPrompt() : PromptForm(QStringLiteral("frmOptionInputPrompt"), 4575, 2310, 1680)
{
    optUserInput1 = new QRadioButton(this);
    optUserInput1->setObjectName(QStringLiteral("optUserInput1"));
    PlaceTwips(optUserInput1, 480, 1050, 3855, 255);
    optUserInput2 = new QRadioButton(this);
    optUserInput2->setObjectName(QStringLiteral("optUserInput2"));
    PlaceTwips(optUserInput2, 480, 1330, 3855, 255);
}

void frmOptionInputPrompt::FocusInput()
{
    (optUserInput2->isChecked() ? optUserInput2 : optUserInput1)->setFocus(Qt::OtherFocusReason);
}

frmFlexGridPrompt::frmFlexGridPrompt() : PromptForm(QStringLiteral("frmFlexGridPrompt"), 4680, 3990, 3360, 495)
{
    gridSummary = new QTableWidget(this);
    gridSummary->setObjectName(QStringLiteral("gridSummary"));
    gridSummary->setColumnCount(2);
    gridSummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSummary->horizontalHeader()->hide();
    gridSummary->verticalHeader()->hide();
    PlaceTwips(gridSummary, 0, 600, 4695, 2700);
    m_input = gridSummary;
    cmdCancel->setEnabled(false);
}

void frmFlexGridPrompt::FormLoad()
{
    PromptForm::FormLoad();
    gridSummary->setRowCount(1);
    gridSummary->setRowHeight(0, gridSummary->verticalHeader()->defaultSectionSize() * 2);
    gridSummary->setColumnWidth(0, TwipsToPixels(3690));
}

/*
 * Builds the window that a page of the program stands on: twip geometry, the header and footer
 * frames, and the default behaviour of buttons, keys and closing. BuildFooter connects each footer
 * button to a virtual handler, so a derived page changes what a button does by overriding it. The
 * handlers store the page's fields through SaveFields where the action calls for it, remember the
 * window centre where they leave the page, and then hand over to the navigation functions. The
 * unloading flag, the close-without-question flag and the cancel and default buttons are state
 * that the event handlers below read. The frames must be built before code uses their members,
 * which are null until then.
 */
#include "shell/Page.h"

#include "data/DatabaseFuncs.h"
#include "shell/FormStack.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>

int TwipsToPixels(int twips)
{
    // Rounds to the nearest pixel, so 100 twips (6.67) give 7, which PixelsToTwips turns into 105.
    // Only multiples of 15 survive the round trip unchanged.
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

int PixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    // Each value is rounded on its own, and left and top count from the parent's corner, not from
    // the page's.
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void SetBackColor(QWidget* widget, const QColor& color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
    // A child widget does not paint its Window colour by itself; without this the palette change
    // would not show.
    widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QString& family, double points,
                  bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// Only ever widens. The 8 extra pixels leave a margin around the text: a label 100 wide whose text
// needs 132 becomes 140 wide, and its left edge moves about 20 pixels left. Call it after the text
// and font are set and the label is placed, since it reads all three.
void FitLabelWidthToText(QLabel* label)
{
    const int needed = label->sizeHint().width() + 8;
    if (needed <= label->width())
        return;
    const int centre = label->geometry().center().x();
    label->setGeometry(centre - needed / 2, label->y(), needed, label->height());
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                        int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without auto-default, Enter on a focused button is normally left to climb to the page, where
    // keyPressEvent does the click.
    button->setAutoDefault(false);
    PlaceTwips(button, left, top, width, height);
    return button;
}

QFrame* MakeFrame(QWidget* parent, const QString& name, const QColor& color, int left, int top, int width, int height)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    SetBackColor(frame, color);
    PlaceTwips(frame, left, top, width, height);
    return frame;
}

Page::Page(const QString& formName, QWidget* parent) : QWidget(parent, Qt::Window), m_formName(formName)
{
    setObjectName(formName);
    // A fixed single border without a maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetBackColor(this, kPageBackColor);
    setWindowTitle(QStringLiteral("Vorn2003"));
}

Page::~Page() = default;

void Page::DoFormDisplay(qint16, qint16, qint16, qint16) {}
void Page::RecalcSavings(qint16, qint16, qint16, qint16, bool) {}
void Page::SaveData() {}
void Page::LoadData() {}
void Page::ReturnFromForm(const QString&) {}
void Page::DoFormDisplayID(qint16) {}
void Page::UpdateFormDisplay() {}

void Page::FormLoad()
{
    CenterForm(this, false);
    LoadStepTooltips(this);
}

void Page::FormUnload() {}

void Page::FormActivate()
{
    CenterForm(this, false);
}

QWidget* Page::Control(const QString& name) const
{
    // findChild takes a null name to mean any widget, so without this test the lookup could return
    // an arbitrary child.
    if (name.isEmpty())
        return nullptr;
    return findChild<QWidget*>(name);
}

int Page::ElementIndex(const QWidget* element)
{
    // A widget without the property reads as 0, the same as a real first element; ArrayElementsOf
    // therefore tests that the property exists before it relies on this.
    return element->property("index").toInt();
}

// Reads the explicit settings, not the effective ones: isHidden stays false for a control whose
// distant ancestor is hidden, and WA_ForceDisabled is set only when the control itself was
// disabled. A control in a disabled frame therefore still counts as enabled. Of the containers
// only the direct parent is looked at, and a null control counts as not shown.
bool Page::IsShownAndEnabled(const QWidget* control)
{
    if (!control || control->isHidden() || control->testAttribute(Qt::WA_ForceDisabled))
        return false;
    const QWidget* container = control->parentWidget();
    return !container || !container->isHidden();
}

QList<QWidget*> ArrayElementsOf(const QWidget* form, const QString& name)
{
    QList<QWidget*> elements;
    if (!form || name.isEmpty())
        return elements;
    // A Designer form names each element apart: the base name, "_" and a suffix.
    const QString prefix = name + QLatin1Char('_');
    // The search goes through nested frames too. For the name "optA" it takes "optA" and "optA_2"
    // but not "optA2", and only those that carry an index.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString objectName = w->objectName();
        if ((objectName == name || objectName.startsWith(prefix)) && w->property("index").isValid())
            elements << w;
    }
    // Sorts by number, so index 10 comes after 2; elements with equal indexes keep the order in
    // which they were found.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const QWidget* a, const QWidget* b) { return Page::ElementIndex(a) < Page::ElementIndex(b); });
    return elements;
}

QList<QWidget*> Page::ArrayElements(const QString& name) const
{
    return ArrayElementsOf(this, name);
}

// The previous button loses its default look first, so the page never marks two. Null clears the
// default, and Enter then acts only on a focused button.
void Page::SetDefaultButton(QPushButton* button)
{
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button)
        button->setDefault(true);
}

void Page::SetFormSize(int widthTwips, int heightTwips)
{
    setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

void Page::BuildHeader(QWidget* host)
{
    // The frame is 628 pixels wide (9420 / 15), and the labels inside it are placed relative to
    // the frame. Their texts start empty.
    m_fraHeader = MakeFrame(host ? host : this, QStringLiteral("fraHeader"), kFrameBackColor, 0, 0, 9420, 615);
    const QString arial = QStringLiteral("Arial");
    m_lblSubmitLevel = MakeLabel(m_fraHeader, QStringLiteral("lblSubmitLevel"), QString(), arial, 8.25);
    m_lblSubmitLevel->move(TwipsToPixels(60), TwipsToPixels(60));
    m_lblFormTitle = MakeLabel(m_fraHeader, QStringLiteral("lblFormTitle"), QString(), arial, 9.75, true);
    m_lblFormTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceTwips(m_lblFormTitle, 2400, 45, 4620, 270);
    m_lblSheetID = MakeLabel(m_fraHeader, QStringLiteral("lblSheetID"), QString(), arial, 8.25);
    m_lblSheetID->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceTwips(m_lblSheetID, 2400, 330, 4620, 240);
    m_lblProjSponsor = MakeLabel(m_fraHeader, QStringLiteral("lblProjSponsor"), QString(), arial, 8.25);
    m_lblProjSponsor->setAlignment(Qt::AlignRight | Qt::AlignTop);
    PlaceTwips(m_lblProjSponsor, 7080, 60, 2280, 240);
    m_lblProjName = MakeLabel(m_fraHeader, QStringLiteral("lblProjName"), QString(), arial, 8.25);
    m_lblProjName->setAlignment(Qt::AlignRight | Qt::AlignTop);
    PlaceTwips(m_lblProjName, 7080, 315, 2280, 240);
}

// Neighbouring frames share one pixel column so that their borders meet: the first covers pixels 0
// to 88 and the second starts at 88 (1320 / 15), the second ends at 360 where the third starts.
// The third ends at 627, level with the header.
void Page::BuildFooter(int footerTop, QWidget* host)
{
    if (!host)
        host = this;
    m_fraFooter1 = MakeFrame(host, QStringLiteral("fraFooter1"), kFrameBackColor, 0, footerTop, 1335, 615);
    m_fraFooter2 = MakeFrame(host, QStringLiteral("fraFooter2"), kFrameBackColor, 1320, footerTop, 4095, 615);
    m_fraFooter3 = MakeFrame(host, QStringLiteral("fraFooter3"), kFrameBackColor, 5400, footerTop, 4020, 615);
    m_cmdHelp = MakeButton(m_fraFooter1, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), 120, 240);
    m_cmdMainPage = MakeButton(m_fraFooter2, QStringLiteral("cmdMainPage"), QStringLiteral("&Main Page"), 120, 240);
    m_cmdPreviousPage =
        MakeButton(m_fraFooter2, QStringLiteral("cmdPreviousPage"), QStringLiteral("&Previous"), 1440, 240);
    m_cmdNextPage = MakeButton(m_fraFooter2, QStringLiteral("cmdNextPage"), QStringLiteral("&Next"), 2760, 240);
    m_cmdSave = MakeButton(m_fraFooter3, QStringLiteral("cmdSave"), QStringLiteral("&Save"), 120, 240);
    m_cmdCancel = MakeButton(m_fraFooter3, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 1455, 240);
    m_cmdOK = MakeButton(m_fraFooter3, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 2865, 240);
    // The base handlers of these two do nothing, so a page that overrides them must also enable
    // the buttons.
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    SetCancelButton(m_cmdCancel);

    // The lambdas call virtual methods, so a derived page's override runs although the connection
    // is made here. With the page as context, the connections end when it is destroyed.
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] { OnHelp(); });
    connect(m_cmdMainPage, &QPushButton::clicked, this, [this] { OnMainPage(); });
    connect(m_cmdPreviousPage, &QPushButton::clicked, this, [this] { OnPreviousPage(); });
    connect(m_cmdNextPage, &QPushButton::clicked, this, [this] { OnNextPage(); });
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
}

// Call it after BuildFooter, since it uses the Cancel button and the third frame made there. The
// click of the returned button is not connected here; that is left to the caller.
QPushButton* Page::MakeViewerFooter()
{
    SetClosesWithoutQuestion(true);
    m_cmdCancel->hide();
    m_cmdCancel->setEnabled(false);
    QPushButton* print = MakeButton(m_fraFooter3, QStringLiteral("cmdPrint"), QStringLiteral("&Print"), 1455, 240);
    SetCancelButton(print);
    return print;
}

void Page::BuildStandardFrame(int footerTop)
{
    // The window is 630 by 420 pixels; a footer at the default 5640 twips starts at pixel 376 and,
    // being 41 high, ends just above the lower edge.
    SetFormSize(9450, 6300);
    BuildHeader();
    BuildFooter(footerTop);
}

void Page::OnOK()
{
    // The check comes before anything is stored, so a refused OK leaves the page open and its
    // fields unsaved.
    if (!CheckRequiredFields(this))
        return;
    SaveFields();
    SaveFormCenter(this, false);
    ProceedAfterOK();
}

void Page::ProceedAfterOK()
{
    GoBack(this);
}

// Leaves without calling SaveFields; only the window position is remembered.
void Page::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void Page::OnSave()
{
    // The fields go first, so that the project save that follows includes what the page shows now.
    SaveFields();
    // A failed save is reported and changes nothing on the page.
    if (SaveProjectOrReport())
        ReloadFields();
}

// Stores the fields as OnOK does, but does not run the required-field check.
void Page::OnMainPage()
{
    SaveFields();
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void Page::OnHelp()
{
    ShowHelp(this, QString());
}

namespace {

// The page that was activated last. A page's Activate runs when it takes
// over from another page, not when it comes back after a message box or
// after another program had the focus.
QPointer<Page> LastActivePage;

} // namespace

bool Page::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_unloading) {
        // Going from page A to a message box and back leaves A as the last page, so FormActivate
        // is not run again; going from A to B and back runs it. The QPointer turns null when its
        // page is deleted, so a new page at the same address is not taken for the old one.
        const bool fromAnotherPage = LastActivePage.data() != this;
        LastActivePage = this;
        if (fromAnotherPage)
            FormActivate();
    }
    return QWidget::event(e);
}

// Runs at every show, not just the first, so both preparations must bear being repeated on the
// same boxes.
void Page::showEvent(QShowEvent* e)
{
    PrepareTextBoxes(this);
    PrepareNumberBoxes(this);
    QWidget::showEvent(e);
}

void Page::closeEvent(QCloseEvent* e)
{
    // The program is already unloading the page, so neither the checks nor the exit question may
    // run again.
    if (m_unloading) {
        e->accept();
        return;
    }
    // Comes before the field checks, so a viewer closes whatever its boxes hold.
    if (m_closesWithoutQuestion) {
        e->accept();
        UnloadForm(this);
        return;
    }
    // What the page shows is saved on the way out: not a number box whose
    // text is not a number, nor a part of a phone number.
    if (!NumberBoxesWellFormed(this) || !MaskedBoxesWhole(this)) {
        e->ignore();
        return;
    }
    qint16 cancel = 0;
    // A non-zero value on return means the exit was refused, and the window stays open.
    ConfirmExit(cancel, 0, this);
    if (cancel != 0)
        e->ignore();
    else
        e->accept();
}

void Page::keyPressEvent(QKeyEvent* e)
{
    // Once a cancel button is set, plain Esc is used up here even if that button is hidden or
    // disabled and nothing is clicked.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && m_cancelButton) {
        if (m_cancelButton->isEnabled() && m_cancelButton->isVisible())
            m_cancelButton->click();
        e->accept();
        return;
    }
    // Enter presses the focused button of the page, else the default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // focusWidget can name the page itself, which isAncestorOf rules out. A focused button
        // that is disabled or hidden falls through to the default button.
        if (focused && isAncestorOf(focused) && focused->isEnabled() && focused->isVisible()) {
            focused->click();
            e->accept();
            return;
        }
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_defaultButton) {
        if (m_defaultButton->isEnabled() && m_defaultButton->isVisible())
            m_defaultButton->click();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

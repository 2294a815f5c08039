// Page operations of Utils: header, required fields, owner windows, the
// close-window rule, remembered centres, help and the submittal viewer.
#include "shell/Utils.h"

#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/ManualFuncs.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/frmSubmitViewer.h"
#include "sys/System.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The first row's first column of a query on the working database, as text.
QString FirstText(const QString& sql, const QVariantList& params = {})
{
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    // Stays empty when the query returns no row, so a database without a project or sponsor gives
    // a blank header name.
    QString text;
    if (!rs.Eof())
        text = SafeCStr(rs.Fields(0).Value());
    rs.Close();
    return text;
}

// Rounds to a whole number first, then pins it to the qint16 range, because casting a double
// outside the target's range is undefined. 40000.0 comes back as 32767.
qint16 ClampToInt16(double value)
{
    const double rounded = std::nearbyint(value);
    if (rounded > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (rounded < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(rounded);
}

// The header's texts share its two rows: on the top row the submittal
// level at the left, the title in the middle and the sponsor at the right;
// on the second row the sheet number in the middle and the project at the
// right. A title wider than its place widens it, staying centred, as far as
// the submittal level allows. The project and the sponsor end at the right
// edge of the header, each label as wide as its name; a name longer than
// the room the title or the sheet number leaves it ends in "..." (its
// tooltip shows the whole name).
void LayOutHeader(Page* page, const QString& titleText, const QString& sheetText, const QString& projectText,
                  const QString& sponsorText)
{
    auto label = [page](const char* name) { return page->findChild<QLabel*>(QString::fromLatin1(name)); };
    QLabel* level = label("lblSubmitLevel");
    QLabel* title = label("lblFormTitle");
    QLabel* sheet = label("lblSheetID");
    QLabel* project = label("lblProjName");
    QLabel* sponsor = label("lblProjSponsor");
    // The submittal level may be absent. The other four labels and the title's parent, whose width
    // serves as the header's width, are needed for the arithmetic below.
    if (!title || !sheet || !project || !sponsor || !title->parentWidget())
        return;
    const int margin = TwipsToPixels(60);
    const int gap = TwipsToPixels(120);
    const int headerWidth = title->parentWidget()->width();
    const int centre = headerWidth / 2;
    // A missing or empty level takes no room, so the title may then reach almost to the left edge.
    const int levelRight = level && !level->text().isEmpty() ? level->x() + level->width() : 0;

    // The middle labels: their built place, or wider for a longer text.
    const auto placeMiddle = [&](QLabel* middle, int leftBound, const QString& text) {
        // The built geometry is kept in a dynamic property at the first layout, because
        // setGeometry() below overwrites it. Without it a label widened for one long title would
        // not shrink back for the next short one.
        if (!middle->property("headerBand").isValid())
            middle->setProperty("headerBand", middle->geometry());
        const QRect band = middle->property("headerBand").toRect();
        const int need = middle->fontMetrics().horizontalAdvance(text) + 2;
        // The smaller distance to either side sets the half width, which keeps the label centred.
        // With a header of 800, a left bound of 150 and a margin of 4, half is min(250, 396) =
        // 250, so the label may grow to 500. A text needing 320 in a band of 300 gets 320 and
        // starts at 400 - 160 = 240.
        const int half = std::min(centre - leftBound, headerWidth - margin - centre);
        // The upper limit is never below the built width: std::clamp needs its bounds in order,
        // and the label keeps at least its built width however little room the level leaves.
        const int width = std::clamp(need, band.width(), std::max(band.width(), 2 * half));
        middle->setGeometry(centre - width / 2, band.y(), width, band.height());
        SetFittedText(middle, text);
    };
    // Both middle labels are placed before the names, since textRight() measures the text they
    // finally show.
    placeMiddle(title, levelRight + gap, titleText);
    placeMiddle(sheet, margin, sheetText);

    // Where a centred middle text ends.
    const auto textRight = [centre](const QLabel* middle) {
        // Measures the shown text and not the label's width, so a name may use the empty part of a
        // wide middle label.
        return middle->text().isEmpty() ? 0 : centre + middle->fontMetrics().horizontalAdvance(middle->text()) / 2 + 1;
    };
    const auto placeName = [&](QLabel* name, int leftBound, const QString& text) {
        // The right edge is recorded once and anchors each later layout, while the label's width
        // and left side change with the name.
        if (!name->property("headerRightEdge").isValid())
            name->setProperty("headerRightEdge", name->x() + name->width());
        const int right = name->property("headerRightEdge").toInt();
        const int room = right - std::max(leftBound, margin);
        // The whole name is set first so that sizeHint() measures it unshortened; SetFittedText()
        // then fits it to the final width. With the right edge at 790 and a left bound of 600 the
        // room is 190, so a name needing 240 gets 190 and one needing 120 starts at 670.
        name->setText(text);
        const int need = name->sizeHint().width();
        const int width = std::max(0, std::min(need, room));
        name->setGeometry(right - width, name->y(), width, name->height());
        name->setAlignment(Qt::AlignRight | Qt::AlignTop);
        SetFittedText(name, text);
        SetBackColor(name, kFrameBackColor);
        // The name can overlap the box of a middle label, so it goes to the top of the stacking
        // order.
        name->raise();
    };
    // The sponsor shares its row with both the title and the level and must clear whichever
    // reaches further right. With an empty title the level decides.
    placeName(sponsor, std::max(textRight(title), levelRight) + gap, sponsorText);
    placeName(project, textRight(sheet) + gap, projectText);
}

} // namespace

// Sets the texts one by one before the layout, because LayOutHeader() gives up when one of its
// required labels is missing; a page with only some of the labels still shows their texts.
void SetFormHeader(Page* page, const QString& title, const QString& sheetText)
{
    if (!page)
        return;
    page->setWindowTitle(QStringLiteral("Vorn2003") + QStringLiteral(" - ") + YearCaption);
    page->setWindowIcon(QApplication::windowIcon());
    auto label = [page](const char* name) { return page->findChild<QLabel*>(QString::fromLatin1(name)); };
    const QString project = FirstText(QStringLiteral("SELECT Name FROM Project"));
    const QString sponsor = FirstText(QStringLiteral("SELECT Name FROM Sponsor"));
    if (QLabel* l = label("lblFormTitle"))
        l->setText(title);
    if (QLabel* l = label("lblSheetID"))
        l->setText(sheetText);
    if (QLabel* l = label("lblProjName"))
        l->setText(project);
    if (QLabel* l = label("lblProjSponsor"))
        l->setText(sponsor);
    if (QLabel* l = label("lblSubmitLevel")) {
        l->setText(SubmittalLevelName(static_cast<qint16>(SubmittalLevel)));
        // The level must have its final width before LayOutHeader() reads it as the title's left
        // bound.
        l->adjustSize();
    }
    LayOutHeader(page, title, sheetText, project, sponsor);
}

// Takes the new name from the caller instead of querying the Project table, and lays out the whole
// header again with the other texts recovered through FittedText().
void SetHeaderProjectName(Page* page, const QString& name)
{
    if (!page)
        return;
    auto label = [page](const char* n) { return page->findChild<QLabel*>(QString::fromLatin1(n)); };
    LayOutHeader(page, FittedText(label("lblFormTitle")), FittedText(label("lblSheetID")), name,
                 FittedText(label("lblProjSponsor")));
}

// Returns the descriptions of the empty required fields, separated by commas in the order of the
// StepByStep IDs. The result is empty when nothing is missing or there is no page.
QString GetMissingRequiredFields(Page* page)
{
    if (!page)
        return QString();
    const bool wasVisible = page->isVisible();
    const Qt::WindowStates oldState = page->windowState();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT s.* FROM StepByStep s, Forms f WHERE s.FormID = f.ID AND f.Name = ? ORDER BY s.ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {page->FormName()});
    // The checks read the controls of a shown page; a hidden one is shown
    // minimized for the duration.
    if (!wasVisible) {
        page->setWindowState(oldState | Qt::WindowMinimized);
        page->show();
    }
    QString list;
    while (!rs.Eof()) {
        if (rs[QStringLiteral("Required")].Value().toBool()) {
            const QString name = SafeCStr(rs[QStringLiteral("Name")].Value());
            const QString description = SafeCStr(rs[QStringLiteral("Description")].Value());
            // A name can stand for a control array. Each element is then checked on its own, and
            // its index goes into the description so that the user can tell the elements apart.
            const QList<QWidget*> elements = page->ArrayElements(name);
            if (!elements.isEmpty()) {
                for (QWidget* element : elements)
                    if (Page::IsShownAndEnabled(element) && IsControlEmpty(element))
                        list += QLatin1Char(',')
                                + ExpandPromptTokens(description, static_cast<qint16>(Page::ElementIndex(element)));
            } else if (QWidget* control = page->Control(name)) {
                if (Page::IsShownAndEnabled(control) && IsControlEmpty(control))
                    list += QLatin1Char(',') + description;
            }
        }
        rs.MoveNext();
    }
    rs.Close();
    // Visibility and window state as they were before the check.
    if (!wasVisible) {
        // Hiding comes first; restoring the state of a page still shown would bring it up from its
        // minimized state for a moment.
        page->hide();
        page->setWindowState(oldState);
    }
    if (list.isEmpty())
        return QString();
    // Drops the leading comma and turns the doubled ampersand into a plain one: ",Name,Heating &&
    // Cooling" becomes "Name,Heating & Cooling".
    return list.mid(1).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// True means the caller may go on, either because nothing is missing or because the user chose Yes
// in spite of the list.
bool CheckRequiredFields(Page* page)
{
    const QString list = GetMissingRequiredFields(page);
    if (list.isEmpty())
        return true;
    QString lines = list;
    lines.replace(QLatin1Char(','), QStringLiteral("\n\t"));
    const QString message = QStringLiteral("You have not filled in the following required fields:")
                            + QStringLiteral("\n\t") + lines + QStringLiteral("\n")
                            + QStringLiteral("Would you like to continue anyway?");
    return MsgBox(message, vbCritical | vbYesNo, kAppTitle) == vbYes;
}

void SetOwnerForm(QWidget* owner, QWidget* child)
{
    if (!owner || !child)
        return;
    // winId() makes Qt create the native window; before that windowHandle() is null for a widget
    // not yet shown. The owner may be a widget inside a page, since its top-level window becomes
    // the transient parent.
    owner->winId();
    child->winId();
    if (QWindow* childWindow = child->windowHandle())
        childWindow->setTransientParent(owner->window()->windowHandle());
}

// Sets cancel to 1 to stop the exit and otherwise leaves it alone. An unloadMode of 1 passes
// without a question.
void ConfirmExit(qint16& cancel, qint16 unloadMode, Page* page)
{
    if (unloadMode == 1)
        return;
    if (MsgBox(QStringLiteral("Are you sure you wish to exit?"), vbQuestion | vbOKCancel, kAppTitle) == vbCancel) {
        cancel = 1;
        return;
    }
    GoMainPage(page);
    // DataChanged still set after GoMainPage() stops the exit here, before the forms are unloaded
    // and the program ends.
    if (DataChanged) {
        cancel = 1;
        return;
    }
    UnloadAllForms();
    sys::EndProgram(0);
}

// The centres are those of a window's own area, without the frame that the
// window manager adds: that frame is not known before a window is first
// shown, so a centre reading it would move each window opened on it a little.

void CenterForm(QWidget* form, bool slot)
{
    if (!form || form->isMinimized())
        return;
    // The centres are held in twips, one pair for prompts and one for the other forms; slot picks
    // the pair.
    const int x = slot ? PromptCenterX : FormCenterX;
    const int y = slot ? PromptCenterY : FormCenterY;
    // A window not yet shown or sized takes the size it will be shown with.
    const QSize size = form->isVisible() || form->testAttribute(Qt::WA_Resized)
                           ? form->size()
                           : form->sizeHint().expandedTo(form->minimumSize()).boundedTo(form->maximumSize());
    // At 15 twips to the pixel, a centre of 7200 and a width of 400 pixels (6000 twips) give a
    // left side of 4200 twips, or 280 pixels.
    const int leftTwips = x - PixelsToTwips(size.width()) / 2;
    const int topTwips = y - PixelsToTwips(size.height()) / 2;
    form->setGeometry(QRect(QPoint(TwipsToPixels(leftTwips), TwipsToPixels(topTwips)), size));
}

void SaveFormCenter(QWidget* form, bool slot)
{
    // A minimized window must not overwrite the remembered centre with a place the user did not
    // choose.
    if (!form || form->isMinimized())
        return;
    const QRect area = form->geometry();
    // The reverse of CenterForm(): x 280 and width 400 give 4200 + 3000 = 7200 again. At 15 twips
    // to the pixel the qint16 range ends near pixel 2184, and a centre beyond that is stored at
    // the limit.
    const qint16 x = ClampToInt16(PixelsToTwips(area.x()) + PixelsToTwips(area.width()) / 2.0);
    const qint16 y = ClampToInt16(PixelsToTwips(area.y()) + PixelsToTwips(area.height()) / 2.0);
    if (slot) {
        PromptCenterX = x;
        PromptCenterY = y;
    } else {
        FormCenterX = x;
        FormCenterY = y;
    }
}

// Searches only the loaded forms, by exact and case-sensitive name. An empty name counts as not
// loaded.
bool IsFormLoaded(const QString& formName)
{
    if (formName.isEmpty())
        return false;
    for (Page* page : LoadedForms())
        if (page->FormName() == formName)
            return true;
    return false;
}

void ShowHelp(Page* page, const QString& controlName)
{
    if (!page)
        return;
    ado::Recordset rs;
    if (controlName.isEmpty())
        rs.Open(QStringLiteral("SELECT HelpRef FROM Forms WHERE Name = ?"), WorkingConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {page->FormName()});
    else
        rs.Open(QStringLiteral(
                    "SELECT s.HelpRef FROM StepByStep s, Forms f WHERE s.FormID = f.ID AND f.Name = ? AND s.Name = ?"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {page->FormName(), controlName});
    // A missing row, and not an empty HelpRef, selects the general manual below. Both values are
    // taken before the recordset is closed.
    const bool found = !rs.Eof();
    const QString helpRef = found ? SafeCStr(rs.Fields(0).Value()) : QString();
    rs.Close();

    if (!found) {
        OpenManualViewer(page, ManualPath);
        return;
    }
    // HelpRef holds a file name and, optionally, a number after a comma. In program year 2002
    // "Lighting.htm,12" opens "Manual2002\Lighting.htm" with 12; without the second part -1 is
    // passed. Years other than 2001 and 2002 use the 2003 folder.
    const QStringList parts = helpRef.split(QLatin1Char(','));
    const QString folder = ProgramYear == 2001   ? QStringLiteral("Manual2001\\")
                           : ProgramYear == 2002 ? QStringLiteral("Manual2002\\")
                                                 : QStringLiteral("Manual2003\\");
    OpenManualViewer(page, folder + parts.value(0), parts.size() > 1 ? SafeCInt(parts.at(1)) : -1);
}

void ShowSubmittal(Page* page, const QString& reportPath, qint16 projectID, qint32 reportMode)
{
    if (page)
        page->setCursor(Qt::WaitCursor);
    // A failed write must not leave the page with the wait cursor. The exception goes on to the
    // caller, where PreviewSubmittalReport() turns it into a message.
    try {
        RegisteredReportWriter().write(reportPath, projectID, reportMode);
    } catch (...) {
        if (page)
            page->unsetCursor();
        throw;
    }
    // The report's pages show the logo from beside it.
    RegisteredReportWriter().copyLogo(reportPath);
    ShowSubmittalFile(page, reportPath);
    if (page)
        page->unsetCursor();
}

void ShowSubmittalFile(Page* page, const QString& reportPath)
{
    auto* viewer = qobject_cast<frmSubmitViewer*>(GetForm(QStringLiteral("frmSubmitViewer")));
    // The cast gives null when no form came back or it is of another class; nothing is shown then.
    if (!viewer)
        return;
    // Clears a minimized or maximized state left from earlier use, so the viewer comes up at its
    // normal size.
    viewer->setWindowState(Qt::WindowNoState);
    ShowForm(viewer);
    viewer->Navigate(reportPath);
    SetOwnerForm(page, viewer);
}

// Writes to the preview path and shows the result. The failures caught below become one message
// and a false result, so callers need not handle them again.
bool PreviewSubmittalReport(Page* page, const QString& fileName, qint16 projectID, qint32 reportMode)
{
    const QString path = RegisteredReportWriter().previewPath(fileName);
    QString failure;
    try {
        ShowSubmittal(page, path, projectID, reportMode);
        // Reached only after the report has been written and handed to the viewer.
        return true;
    } catch (const ReportError& e) {
        failure = e.Message();
    } catch (const ado::DbError& e) {
        failure = e.Description();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    MsgBox(QStringLiteral("The report could not be written.\r\n\r\n") + failure, vbExclamation | vbOKOnly);
    return false;
}

// Only the wording depends on the program year. The thresholds, the preselected option and the
// size reference are the same in both branches, and the result is that of PromptOption().
qint16 AskCustomerSize(bool option1, QWidget* owner, const QString& helpRef, qint16& size)
{
    if (ProgramYear > 2002)
        return PromptOption(
            QStringLiteral("Enter Service Account/Agreement size in terms of kW demand or therms/year usage."),
            QStringLiteral("< 500 kW or 250,000 therms/year"), QStringLiteral(">= 500 kW or 250,000 therms/year"),
            option1, owner, helpRef, size);
    return PromptOption(QStringLiteral("Enter Customer size in terms of kW demand or therms/year usage."),
                        QStringLiteral("Small Customer (< 500 kW or 250,000 therms/year)"),
                        QStringLiteral("Large Customer (>= 500 kW or 250,000 therms/year)"), option1, owner, helpRef,
                        size);
}

/*
 * Drives real pages without a user: it loads them by name, sends clicks to their controls, and
 * reads results back from the database or from printed HTML. SetUp loads the start screen before
 * anything else, and TearDown unloads the forms, empties the stack and then runs the pending
 * deletes. The static helpers report failures through the test framework. FakePage records the
 * calls made on it, and FakePages swaps it into the page registry for a limited time.
 */
#include "PageFixture.h"

#include "incentives/ReportTemplate.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

void PageTest::SetUp()
{
    m_start = Load(QStringLiteral("frmStartScreen"));
    ASSERT_NE(m_start, nullptr);
    DataChanged = false;
}

void PageTest::TearDown()
{
    UnloadAllForms();
    ResetFormStack();
    ProcessEvents();
}

Page* PageTest::Load(const QString& formName)
{
    // EXPECT lets the function return null after a failure, so a caller that goes on to use the
    // page has to check it.
    Page* page = GetForm(formName);
    EXPECT_NE(page, nullptr) << "no page registered as " << formName.toStdString();
    return page;
}

bool PageTest::ClickOnTextOpens(QComboBox* list)
{
    // A third of the width stays clear of the arrow at the end: a list of 150 by 24 is clicked at
    // (50, 12). If a child such as the line edit of an editable list lies there, it gets the
    // click, in its own coordinates.
    const QPoint point(list->width() / 3, list->height() / 2);
    QWidget* target = list->childAt(point);
    if (!target)
        target = list;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(list, point));
    const bool open = list->view()->isVisible();
    list->hidePopup();
    return open;
}

void PageTest::Press(QWidget* page, const QString& name)
{
    ASSERT_NE(page, nullptr);
    if (auto* button = page->findChild<QAbstractButton*>(name)) {
        // click() does nothing on a disabled button, so without this check the test would go on as
        // if the press had worked.
        ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
        button->click();
        return;
    }
    if (auto* action = page->findChild<QAction*>(name)) {
        ASSERT_TRUE(action->isEnabled()) << name.toStdString() << " is disabled";
        action->trigger();
        return;
    }
    QWidget* widget = page->findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << "no control named " << name.toStdString();
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The release event carries NoButton as its button state, because Qt gives the state after the
    // event.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void PageTest::ProcessEvents()
{
    // processEvents alone does not run deferred deletes, so they are sent by name. The second
    // round takes those that the events in between have posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PageTest::MakePdf(const QString& relative, int pages)
{
    const QString path = m_folder.File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer begins with its first page open, so a new page is started only before the
        // second and later ones.
        if (i > 0)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page %1").arg(i + 1));
    }
}

void PageTest::Exec(const QString& sql, const QVariantList& params, const ado::ConnectionPtr& conn)
{
    (conn ? conn : WorkingConnection)->Execute(sql, params);
}

QVariant PageTest::Value(const QString& sql, const QVariantList& params, const ado::ConnectionPtr& conn)
{
    ado::Recordset rs;
    rs.Open(sql, conn ? conn : WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    QVariant v;
    // Only the first column of the first row is read. Without a row the result is an invalid
    // variant, which converts to an empty string or 0.
    if (!rs.Eof())
        v = rs.Fields(0).Value();
    rs.Close();
    return v;
}

QString PageTest::PrintTemplate(const QString& templateName, qint16 recordID)
{
    const QString path = m_folder.File(QStringLiteral("printed.html"));
    {
        ReportFile report(path);
        WriteTemplate(report, templateName, recordID);
        report.Close();
    }
    // The file is read only after the report is closed and its scope has ended, so that the whole
    // text is on disk.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList PageTest::PrintedRowCells(const QString& html, const QString& caption, const QString& from)
{
    // A `from` that is not found gives -1, which is passed on as "no row" instead of starting the
    // search at the beginning.
    const qsizetype section = from.isEmpty() ? 0 : html.indexOf(from);
    const qsizetype at = section < 0 ? -1 : html.indexOf(caption, section);
    if (at < 0)
        return {};
    // Searches backwards from the caption for the start of its row. With caption "Cost", the row
    // <tr><td>Cost</td><td><b>5</b></td></tr> gives the cells "Cost" and "5".
    const qsizetype start = html.lastIndexOf(QStringLiteral("<tr"), at);
    const QString row = html.mid(start, html.indexOf(QStringLiteral("</tr>"), at) - start);
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList cells;
    for (auto it = cell.globalMatch(row); it.hasNext();)
        cells << it.next().captured(1).remove(tag).trimmed();
    return cells;
}

FakePage::FakePage(const QString& formName) : Page(formName)
{
    BuildStandardFrame();
}

void FakePage::SaveData()
{
    // Counted before the throw, so a save that fails is counted too.
    ++saveDataCalls;
    if (throwInSaveData)
        throw std::runtime_error("save failed");
}

void FakePage::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    displays << QList<qint16>{iProjID, iSponID, iSiteID, iMeasID};
}

void FakePage::ReturnFromForm(const QString& sFormName)
{
    returns << sFormName;
}

FakePages::FakePages(const QStringList& names)
{
    for (const QString& name : names) {
        // The earlier factory must be read before RegisterPage puts the fake in its place. The
        // lambda below copies the name, because it outlives the loop.
        m_replaced.append({name, RegisteredPage(name)});
        RegisterPage(name, [name] { return new FakePage(name); });
    }
}

FakePages::~FakePages()
{
    // Newest first, so that a name given twice gets its first earlier factory back.
    for (auto it = m_replaced.crbegin(); it != m_replaced.crend(); ++it) {
        // An empty factory stands for a name that had no page before, so the name is removed
        // again.
        if (it->second)
            RegisterPage(it->first, it->second);
        else
            UnregisterPage(it->first);
    }
}

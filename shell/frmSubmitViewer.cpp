#include "shell/frmSubmitViewer.h"

#include "data/GlobalVars.h"
#include "shell/OutputFiles.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "sys/System.h"
#include "ui/CommonDialog.h"
#include "ui/MsgBox.h"
#include "ui/PrintDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QFrame>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include "ui_frmSubmitViewer.h"

frmSubmitViewer::frmSubmitViewer() : Page(QStringLiteral("frmSubmitViewer"))
{
    Ui::frmSubmitViewer ui;
    ui.setupUi(this);
    SetFormSize(9420, 6270);
    BuildFooter(5640);
    m_wb = ui.WB;
    m_wb->raise();

    m_cmdPrint = MakeViewerFooter();
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
    m_cmdHelp->setEnabled(false);
    m_cmdMainPage->setEnabled(false);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

void frmSubmitViewer::FormLoad()
{
    CenterForm(this, false);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("Vorn") + QString::number(ProgramYear) + QStringLiteral(" Submittal"));
}

void frmSubmitViewer::Navigate(const QString& path)
{
    m_file = path;
    m_wb->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
}

void frmSubmitViewer::OnOK()
{
    UnloadForm(this);
}


void frmSubmitViewer::Print()
{
    // Every failure, the user's cancel included, ends silently.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(m_file).completeBaseName());
    if (!PrintDialog(printer, this))
        return;
    m_wb->document()->print(&printer);
}

void frmSubmitViewer::OnSave()
{
    // Save As: a copy of the shown report under the name the user chooses,
    // never in the place of one of the program's own databases.
    if (m_file.isEmpty())
        return;
    CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Save As");
    dialog.Filter = QStringLiteral("HTML Document (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*");
    dialog.DefaultExt = QStringLiteral("htm");
    dialog.FileName = QFileInfo(m_file).fileName();
    dialog.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly | cdlOFNPathMustExist;
    QString target;
    for (;;) {
        if (!dialog.ShowSave())
            return;
        target = dialog.FileName;
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(m_file).absoluteFilePath())
            return;
        const QString refusal = OwnFileRefusal(target);
        if (refusal.isEmpty())
            break;
        MsgBox(refusal, vbExclamation | vbOKOnly);
        dialog.FileName = QFileInfo(m_file).fileName();
    }
    // Written whole under a temporary name and then put in place, so that a
    // failed save leaves a file already there as it was.
    QFile source(m_file);
    QSaveFile copy(target);
    QString failure;
    if (!source.open(QIODevice::ReadOnly))
        failure = source.errorString();
    else if (!copy.open(QIODevice::WriteOnly) || copy.write(source.readAll()) != source.size() || !copy.commit())
        failure = sys::FileErrorText(copy);
    else
        sys::SyncFolder(QFileInfo(target).absolutePath());
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("The report could not be saved as ") + QDir::toNativeSeparators(target)
                   + QStringLiteral(":\r\n") + failure,
               vbExclamation | vbOKOnly);
}

/*
 * Runs the open and save file dialogs from the settings held in a CommonDialog. Both showings pass
 * through one function, which asks the installed handler or, without one, the Qt dialog. Either
 * reads the settings from the object and reports the choice by writing the path into FileName,
 * from which FileTitle is then derived.
 */
#include "ui/CommonDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace {

CommonDialog::Handler& TheHandler()
{
    static CommonDialog::Handler handler;
    return handler;
}

bool ShowRealDialog(CommonDialog& dialog, CommonDialog::Kind kind)
{
    QFileDialog box(QApplication::activeWindow(), dialog.DialogTitle, dialog.StartFolder(kind));
    box.setNameFilters(dialog.QtFilter().split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    // Read back from the box because Qt tidies the spaces in the filters, and the lookup after the
    // dialog compares their text.
    const QStringList filters = box.nameFilters();
    // FilterIndex counts from 1; a value out of range leaves Qt's own first choice.
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        box.selectNameFilter(filters.at(dialog.FilterIndex - 1));
    box.setDefaultSuffix(dialog.DefaultExt);
    if (!dialog.FileName.isEmpty())
        box.selectFile(dialog.FileName);
    if (kind == CommonDialog::Kind::Open) {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode((dialog.Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    } else {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        if (!(dialog.Flags & cdlOFNOverwritePrompt))
            box.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.FileName = box.selectedFiles().constFirst();
    // A filter that is not found gives -1 + 1, so FilterIndex becomes 0.
    dialog.FilterIndex = static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1;
    return true;
}

} // namespace

QString CommonDialog::QtFilter() const
{
    // A description that shows its patterns already ("Text (*.txt)") shows them once.
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
    auto spaced = [](QString patterns) { return patterns.replace(QLatin1Char(';'), QLatin1Char(' ')).simplified(); };
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList out;
    // A last description without a pattern is dropped, and an empty Filter yields no filters.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = spaced(parts.at(i + 1));
        QString description = parts.at(i);
        const QRegularExpressionMatch shown = shownPatterns.match(description);
        // "Text (*.txt;*.log)|*.txt;*.log" compares "*.txt *.log" on both sides, is cut to "Text"
        // and comes out as "Text (*.txt *.log)".
        if (shown.hasMatch() && spaced(shown.captured(1)) == patterns)
            description.truncate(shown.capturedStart());
        out << description + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out.join(QStringLiteral(";;"));
}

QString CommonDialog::StartFolder(Kind kind) const
{
    if (!InitDir.isEmpty() || kind != Kind::Save)
        return InitDir;
    // Not the current folder, which is the program folder with its databases.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool CommonDialog::ShowOpen()
{
    return Show(Kind::Open);
}

bool CommonDialog::ShowSave()
{
    return Show(Kind::Save);
}

bool CommonDialog::Show(Kind kind)
{
    const bool chosen = TheHandler() ? TheHandler()(*this, kind) : ShowRealDialog(*this, kind);
    // A cancel also discards a name the caller had suggested.
    if (!chosen) {
        FileName.clear();
        FileTitle.clear();
        return false;
    }
    FileTitle = QFileInfo(FileName).fileName();
    return true;
}

CommonDialog::Handler CommonDialog::SetHandler(Handler handler)
{
    // Handing back the old handler lets the caller reinstall it later.
    Handler previous = std::move(TheHandler());
    TheHandler() = std::move(handler);
    return previous;
}

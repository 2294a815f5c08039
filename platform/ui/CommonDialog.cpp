#include "ui/CommonDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

CommonDialog::Handler& TheHandler()
{
    static CommonDialog::Handler handler;
    return handler;
}

bool ShowRealDialog(CommonDialog& dialog, CommonDialog::Kind kind)
{
    QFileDialog box(QApplication::activeWindow(), dialog.DialogTitle, dialog.InitDir);
    box.setNameFilters(dialog.QtFilter().split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    const QStringList filters = box.nameFilters();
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
    dialog.FilterIndex = static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1;
    return true;
}

} // namespace

QString CommonDialog::QtFilter() const
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts.at(i) + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out.join(QStringLiteral(";;"));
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
    Handler previous = std::move(TheHandler());
    TheHandler() = std::move(handler);
    return previous;
}

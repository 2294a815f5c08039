#pragma once
// The open/save file dialog: one object keeps its settings between uses, and
// every showing goes through a replaceable handler so that tests can answer it.

#include <QString>

#include <functional>

enum CommonDialogFlags {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNCreatePrompt = 0x2000,
    cdlOFNExplorer = 0x80000,
    cdlOFNLongNames = 0x200000,
};

class CommonDialog {
public:
    enum class Kind { Open, Save };

    QString DefaultExt;
    QString FileName;
    QString FileTitle; // the chosen file's name without its folder
    QString Filter;    // "description|pattern|description|pattern"
    int FilterIndex = 1;
    QString DialogTitle;
    QString InitDir;
    int Flags = 0;
    bool CancelError = false;

    // Returns true when the user chose a file (FileName and FileTitle are then
    // set), false when the user cancelled (FileName is then empty).
    bool ShowOpen();
    bool ShowSave();

    // The filter in Qt's form: "description (pattern);;…", each pattern list
    // shown once also when the description names it.
    QString QtFilter() const;
    // The folder the dialog opens in: InitDir, or for a save dialog without
    // one the user's documents folder.
    QString StartFolder(Kind kind) const;

    using Handler = std::function<bool(CommonDialog& dialog, Kind kind)>;
    // Replaces the handler of every dialog; an empty handler restores the real dialog.
    static Handler SetHandler(Handler handler);

private:
    bool Show(Kind kind);
};

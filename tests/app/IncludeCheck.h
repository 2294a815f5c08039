#pragma once
// The include rules of the source folders: every include of every source
// file, written "x.h", <x.h> or "../x.h", found as the compiler finds it (a
// quoted one beside the including file first, then on the include path), and
// the folder of the file it names checked against the rule of the including
// file's folder.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace includes {

// What the files of a folder (relative to the source root, "app",
// "tests/engine") may include besides their own folder: folders or files
// relative to the root ("platform", "engine/include"). The rule of a file is
// the rule of the deepest folder that holds it.
struct FolderRule {
    std::string folder;
    std::vector<std::string> may;
};

// An include that breaks its folder's rule and stands for now: one file, one
// header (both relative to the root).
struct Exception {
    std::string file;
    std::string header;
};

// The headers of Qt Widgets and of the Qt modules built on it (the print
// dialog, the PDF view), which lie outside the tree: Qt's root include
// folder reaches them by their module's folder ("QtWidgets/QWidget"), and a
// module's own folder by their bare names ("QWidget", "qwidget.h").
struct Widgets {
    std::set<std::string> modules;   // the modules' folders: "QtWidgets", "QtPrintSupport"
    std::set<std::string> headers;   // bare names found in no other module of Qt
    std::vector<std::string> mayUse; // the folders and files (relative to the root) that may include them
};

// The widget headers of the Qt include root `qtRoot` (the folder that holds
// QtCore, QtWidgets, ...): the modules are QtWidgets, every Qt...Widgets and
// QtPrintSupport. None when the folder holds no QtWidgets.
Widgets WidgetsOf(const std::filesystem::path& qtRoot, std::vector<std::string> mayUse);

struct Rules {
    std::vector<FolderRule> folders;
    std::vector<Exception> exceptions;
    // The include path: folders relative to the root ("" is the root itself).
    std::vector<std::string> includePath;
    Widgets widgets;
};

struct Result {
    std::vector<std::string> faults; // one line each
    size_t files = 0;                // source files read
};

// Every fault of the tree below `root`:
// - a top-level folder holding source files that no rule places (build
//   folders, those with a CMakeCache.txt, and hidden ones aside);
// - an include of a file of a folder the rule does not allow, unless it is
//   an exception;
// - an include of a widget header, however it is spelled, outside the
//   places that may use widgets;
// - a quoted include found nowhere in the tree that is not one the build
//   generates (ui_*.h, moc_*.cpp, *.moc);
// - an exception that no longer occurs.
Result CheckIncludes(const std::filesystem::path& root, const Rules& rules);

} // namespace includes

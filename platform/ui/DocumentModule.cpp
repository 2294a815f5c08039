#include "ui/DocumentModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace documents {

namespace {

std::mutex g_mutex;
QString g_moduleFile;
Module* g_module = nullptr;

QString DefaultModuleFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kModuleFileName));
}

[[noreturn]] void Fail(const QString& file, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("The document module %1 cannot be opened: %2")
                                 .arg(QDir::toNativeSeparators(file), reason)
                                 .toStdString());
}

// Opens the module file: an absolute path to a regular file, which (unless
// the tests named another) lies in the executable's own folder, a link
// included. The loader is given the whole path, so it searches no folder
// for the module itself.
Module* Open(const QString& file, bool named)
{
    const QFileInfo info(file);
    if (!info.isAbsolute())
        Fail(file, QStringLiteral("the path is not absolute"));
    const QString target = info.canonicalFilePath();
    if (target.isEmpty() || !QFileInfo(target).isFile())
        Fail(file, QStringLiteral("the file is missing"));
    if (!named) {
        const QString folder = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
        if (QFileInfo(target).absolutePath() != folder)
            Fail(file, QStringLiteral("the file lies outside the program's folder"));
    }
    void* handle = dlopen(QFile::encodeName(target).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        Fail(file, QString::fromLocal8Bit(dlerror()));
    auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, kEntryName));
    Module* module = entry ? entry() : nullptr;
    if (!module) {
        dlclose(handle);
        Fail(file, QStringLiteral("it has no %1").arg(QString::fromLatin1(kEntryName)));
    }
    // Kept open: the views and printers it made may live until the end.
    return module;
}

} // namespace

Module& Load()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_module)
        g_module = g_moduleFile.isEmpty() ? Open(DefaultModuleFile(), false) : Open(g_moduleFile, true);
    return *g_module;
}

bool IsLoaded()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_module != nullptr;
}

void SetModuleFile(const QString& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_moduleFile = path;
}

QString ModuleFile()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_moduleFile.isEmpty() ? DefaultModuleFile() : g_moduleFile;
}

} // namespace documents

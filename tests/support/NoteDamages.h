#pragma once
// What may become of the note of a replacement (the file the program leaves
// in a submittal's folder while it replaces a pair of files) between a kill
// and the next start: truncated, emptied, changed in one digit of a digest,
// deleted. The tests that stop a submittal on its way damage it so.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

struct NoteDamage {
    const char* name;
    // The note's new text; a null array: the note is deleted.
    QByteArray (*damage)(const QByteArray& text);
};

inline const NoteDamage kNoteDamages[] = {
    {"truncated", [](const QByteArray& text) { return text.left(text.size() / 2); }},
    {"emptied", [](const QByteArray&) { return QByteArray(""); }},
    {"changed in one digit of a digest",
     [](const QByteArray& text) {
         QByteArray changed = text;
         const qsizetype at = changed.indexOf("\"sha256\": \"") + 11;
         changed[at] = changed.at(at) == '0' ? '1' : '0';
         return changed;
     }},
    {"deleted", [](const QByteArray&) { return QByteArray(); }},
};

// The note of a replacement in folder (a hidden file of the program's
// temporary names that starts as a note does), or empty text.
inline QString NoteIn(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral(".*.vorn-*.part")}, QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly) && file.read(34) == "Vorn2003: files replaced together\n")
            return file.fileName();
    }
    return QString();
}

// Damages the note at path; the damaged text (null when it was deleted).
inline QByteArray DamageNote(const QString& path, const NoteDamage& damage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray damaged = damage.damage(file.readAll());
    file.close();
    if (damaged.isNull()) {
        QFile::remove(path);
    } else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(damaged);
        file.close();
    }
    return damaged;
}

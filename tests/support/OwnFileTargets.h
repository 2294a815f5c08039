#pragma once
// Hostile output targets: paths that name one of the program's own files
// while the program runs: its databases, directly, through a symbolic link,
// as a hard link under another name, or as another database the program
// holds open; the journal or log of an open database, wherever it lies;
// any file inside the program folder (the engine library, the registration
// file, a template) or a new one there; the files the program keeps for
// itself in the user's folders (the list of what is being replaced, its
// notes, a report preview, directly, through a link or under another name)
// or a new one in its data folder, and a note of a replacement in another
// folder. The tests of every save dialog try each of them.

#include "ado/Ado.h"

#include <QList>
#include <QString>

struct OwnFileTarget {
    QString label;
    QString path;
    // What the refusal says of it.
    QString refusal;
    // One of the program's databases (the file starts with SQLite's header).
    bool database = false;
};

class OwnFileTargets {
public:
    // Makes the links, the extra open database and the program's files that
    // a test folder lacks, in folder (a folder of the test's own, on the
    // program folder's file system); programFolder holds the open databases.
    OwnFileTargets(const QString& programFolder, const QString& folder);
    ~OwnFileTargets();
    OwnFileTargets(const OwnFileTargets&) = delete;
    OwnFileTargets& operator=(const OwnFileTargets&) = delete;

    const QList<OwnFileTarget>& Targets() const { return m_targets; }
    // The bytes of each target (empty when it does not exist), to show
    // afterwards that none was touched.
    QList<QByteArray> Contents() const;
    // Which file each target is (device and inode; empty when it does not
    // exist): the same afterwards shows that no file took its place, also
    // where the program itself writes into the file.
    QStringList Identities() const;

private:
    QList<OwnFileTarget> m_targets;
    ado::ConnectionPtr m_other;
};

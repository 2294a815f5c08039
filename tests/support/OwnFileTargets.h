#pragma once
// Hostile output targets: paths that name one of the program's own databases
// while the program runs, directly, through a symbolic link, as a hard link
// under another name, or as another database the program holds open. The
// tests of every save dialog try each of them.

#include "ado/Ado.h"

#include <QList>
#include <QString>

struct OwnFileTarget {
    QString label;
    QString path;
};

class OwnFileTargets {
public:
    // Makes the links and the extra open database in folder (a folder of the
    // test's own, on the program folder's file system); programFolder holds
    // the open databases.
    OwnFileTargets(const QString& programFolder, const QString& folder);
    ~OwnFileTargets();
    OwnFileTargets(const OwnFileTargets&) = delete;
    OwnFileTargets& operator=(const OwnFileTargets&) = delete;

    const QList<OwnFileTarget>& Targets() const { return m_targets; }
    // The bytes of each target, to show afterwards that none was touched.
    QList<QByteArray> Contents() const;

private:
    QList<OwnFileTarget> m_targets;
    ado::ConnectionPtr m_other;
};

#pragma once
// Files the program writes where the user chose (the electronic and printed
// submittal, a report saved under another name):
// - none of them may be one of the program's own databases;
// - each is written whole under a hidden temporary name in its folder and put
//   in place only when complete; files that belong together are put in place
//   together or not at all;
// - temporary files that an interrupted run left behind are removed at the
//   next write into their folder.

#include <QList>
#include <QString>

// Why the program may not write path, as a message for the user: a database
// the program holds open (by its name, through a link, or as the same file
// under another name) or a database of the program folder. Empty when it may.
QString OwnFileRefusal(const QString& path);

// Whether a file name is one of the program's temporary names,
// ".NAME.XXXXXX.part", or the journal a database keeps beside one
// (".NAME.XXXXXX.part-wal", "-shm", "-journal").
bool IsTemporaryOutputName(const QString& fileName);

// Removes the temporary files that an interrupted write left in folder (the
// names above), except those the program holds open now.
void RemoveStaleTemporaryOutputs(const QString& folder);

// A new empty temporary file in folder for the file finalName, named
// ".NAME.XXXXXX.part"; NAME is finalName cut short where needed, so that the
// name and a database journal's suffix stay within the file system's limit
// for any legal finalName. Empty when no file could be made.
QString MakeTemporaryOutput(const QString& folder, const QString& finalName);

// One finished temporary file and the place it goes to.
struct OutputMove {
    QString temporary;
    QString target;
};

// Puts every finished file in the place of its target, all or none: a target
// that exists is kept until all of them are in place, and put back when one
// of them cannot be. Each file and its folder reach the disk before this
// returns true. On failure, failure says what went wrong and what the
// targets now hold; the temporary files are removed in every case.
bool ReplaceFilesTogether(const QList<OutputMove>& moves, QString& failure);

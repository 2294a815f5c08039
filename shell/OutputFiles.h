#pragma once
// Files the program writes where the user chose (the electronic and printed
// submittal, a report saved under another name):
// - none of them may be one of the program's own files;
// - each is written whole under a hidden temporary name in its folder and put
//   in place only when complete; files that belong together are put in place
//   together or not at all, also when the program is killed on the way: a
//   note in the folder says what is being replaced, and the next write into
//   that folder, or the next start of the program, puts back the earlier
//   files or finishes the new ones;
// - temporary files that an interrupted run left behind are removed at the
//   next write into their folder; only files the program made are removed.

#include <QList>
#include <QString>

// Why the program may not write path, as a message for the user: a database
// the program holds open (by its name, through a link, or as the same file
// under another name), a database of the program folder, a journal or log
// of an open database ("-wal", "-shm", "-journal") wherever it lies, the
// registration file of the components, or any file inside the program
// folder. Empty when it may.
QString OwnFileRefusal(const QString& path);

// Whether a file name is one of the program's temporary names,
// ".NAME.vorn-XXXXXX.part", or the journal a database keeps beside one
// (".NAME.vorn-XXXXXX.part-wal", "-shm", "-journal").
bool IsTemporaryOutputName(const QString& fileName);

// Tidies folder before a write into it: finishes or undoes what an
// interrupted ReplaceFilesTogether left there (its note in the folder), then
// removes the temporary files that an interrupted write left, except those
// the program holds open now. A temporary name alone is not enough: a file
// goes only when it also carries the mark of what the program writes there
// (a database's header, a report's first line, a journal's header, or
// nothing at all), so that a file of the user's that happens to look alike stays.
void RemoveStaleTemporaryOutputs(const QString& folder);

// At start-up: tidies the folders whose replacement was under way when the
// program last ended (RemoveStaleTemporaryOutputs), so that an interrupted
// pair of files is whole again before the user looks at it.
void FinishInterruptedOutputs();

// A new empty temporary file in folder for the file finalName, named
// ".NAME.vorn-XXXXXX.part"; NAME is finalName cut short where needed, so
// that the name and a database journal's suffix stay within the file
// system's limit for any legal finalName. Empty when no file could be made.
QString MakeTemporaryOutput(const QString& folder, const QString& finalName);

// One finished temporary file and the place it goes to.
struct OutputMove {
    QString temporary;
    QString target;
};

// Puts every finished file in the place of its target, all or none; all of
// them in one folder. A target that exists is kept until all of them are in
// place, and put back when one of them cannot be. Each file and its folder
// reach the disk before this returns true. On failure, failure says what
// went wrong and what the targets now hold; the temporary files are removed
// in every case. A kill on the way leaves a note in the folder from which
// the earlier files or the new ones are made whole again.
bool ReplaceFilesTogether(const QList<OutputMove>& moves, QString& failure);

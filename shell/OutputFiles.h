#pragma once
// Files the program writes where the user chose (the electronic and printed
// submittal, a report saved under another name):
// - none of them may be one of the program's own files;
// - each is written whole under a hidden temporary name in its folder and put
//   in place only when complete; files that belong together are put in place
//   together or not at all, also when the program is killed on the way;
// - what the program makes in such a folder is recorded, from before it is
//   made, in a list of its own in the user's data folder
//   ("outputs-being-replaced.json"): each temporary file (created exclusively,
//   by its identity on the disk) and, before the first file is put in place,
//   the whole replacement (the files, the names that keep the earlier ones,
//   the size and digest of each). A note in the folder says the same for the
//   user who finds it. The next start of the program, or the next write into
//   that folder, makes the pair whole from that list: the earlier files while
//   not all new ones are in place, else the new ones (also when an earlier
//   file can no longer come back and the new ones are whole); a pair that
//   can be neither is named to the user;
// - only what that list proves the program wrote is removed or renamed: the
//   note it wrote goes with its pair, also when its text was damaged (it is
//   known by which file it is); any other note (forged, put in its place, or
//   of an earlier build) is set aside under another name, the user is told
//   where, and the files it names are left as they are; a journal goes only
//   beside a temporary file the list proves the program made.

#include <QList>
#include <QString>

// Why the program may not write path, as a message for the user: a database
// the program holds open (by its name, through a link, or as the same file
// under another name), a database of the program folder, a journal or log
// of an open database ("-wal", "-shm", "-journal") wherever it lies, the
// registration file of the components, any file inside the program folder
// or inside the program's own folder in the user's data folder (its lists,
// its notes, the report previews), or a file named as the program's
// temporary files and notes are. Empty when it may.
QString OwnFileRefusal(const QString& path);

// Whether a file name is one of the program's temporary names,
// ".NAME.vorn-XXXXXX.part", or the journal a database keeps beside one
// (".NAME.vorn-XXXXXX.part-wal", "-shm", "-journal").
bool IsTemporaryOutputName(const QString& fileName);

// Tidies folder before a write into it: finishes or undoes each replacement
// the list records there, removes the temporary files it records there (with
// their journals), and sets aside every note in the folder that it does not
// vouch for. Files the program holds open are left. What the user should
// know of (a note set aside, a pair that cannot be made whole) is told in
// one message.
void RemoveStaleTemporaryOutputs(const QString& folder);

// At start-up: tidies (RemoveStaleTemporaryOutputs) every folder the list
// records, so that an interrupted pair of files is whole again before the
// user looks at it; what the user should know of is told in one message. A
// folder out of reach stays listed for the next start.
void FinishInterruptedOutputs();

// A new empty temporary file in folder for the file finalName, named
// ".NAME.vorn-XXXXXX.part", recorded in the list before it is made; NAME is
// finalName cut short where needed, so that the name and a database
// journal's suffix stay within the file system's limit for any legal
// finalName. Empty when no file could be made.
QString MakeTemporaryOutput(const QString& folder, const QString& finalName);

// Removes a temporary file that MakeTemporaryOutput made (and its journals)
// and its record.
void DiscardTemporaryOutput(const QString& path);

// One finished temporary file and the place it goes to.
struct OutputMove {
    QString temporary;
    QString target;
};

// Puts every finished file in the place of its target, all or none; all of
// them in one folder. A target that exists is kept under a second name until
// all of them are in place, and put back when one of them cannot be. The
// replacement is recorded (and reaches the disk) before the first file is
// put in place; each file and its folder reach the disk before this returns
// true. On failure, failure says what went wrong and what the targets now
// hold; the temporary files are removed in every case.
bool ReplaceFilesTogether(const QList<OutputMove>& moves, QString& failure);

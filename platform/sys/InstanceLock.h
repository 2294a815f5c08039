#pragma once
// One copy of the program per user at a time: the system's lock (flock) on
// a lock file in a private folder of the user's, held while the program
// runs. The system lets it go at every end, a crash included, so a lock file
// left by a copy that is gone stops no later start.
//
// The lock file lives in the user's runtime folder ($XDG_RUNTIME_DIR) when
// that is a private folder of the user's, else in a folder of the program's
// own under the user's cache folder, made private (mode 0700). It is opened
// without following a link and only as a regular file of the user's; the
// program writes into it only when it made the file or the file already
// names a holder, never into a file of the user's that took its name.

#include <QString>

namespace sys {

// The lock file, wherever this start would take it; empty when no private
// folder of the user's can hold it (then *why, when given, says why). Makes
// no folder and no file.
QString InstanceLockPath(QString* why = nullptr);

struct InstanceLock {
    enum class Outcome {
        Taken,   // this copy holds the lock
        Running, // another copy holds it
        Failed,  // it could not be taken: message says why
    };
    Outcome outcome = Outcome::Failed;
    QString path;    // the lock file (empty when there is no folder for it)
    QString message; // for the user, when not Taken
};

// Takes the lock for the rest of the process's life and names this process
// in the file as a QLockFile names its holder (process ID, program, host,
// machine and boot), so that a copy of an earlier build recognises it.
InstanceLock TakeInstanceLock();

} // namespace sys

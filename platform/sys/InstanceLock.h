#pragma once
// One copy of the program at a time for one program folder: the system's
// lock (flock) on the program folder itself, held while the program runs.
//
// The lock belongs to what it protects: the working databases and project
// stores that every start opens in its program folder. Every start from that
// folder meets the same lock, whoever starts it and whatever its
// environment; a copy of the program in a folder of its own, with databases
// of its own, has a lock of its own. No file is made or written for the lock
// (the program folder may be read-only, and a lock file could be removed or
// replaced while the program runs): the folder cannot be removed while it
// holds the databases, and a folder that is renamed takes its databases and
// its lock with it. The system lets the lock go at every end, a crash
// included, so nothing left behind stops a later start.

#include <QString>

namespace sys {

struct InstanceLock {
    enum class Outcome {
        Taken,   // this copy holds the lock
        Running, // another copy holds it
        Failed,  // it could not be taken: message says why
    };
    Outcome outcome = Outcome::Failed;
    QString folder;  // the folder locked
    QString message; // for the user, when not Taken
};

// Takes the lock on folder (the program folder) for the rest of the
// process's life. It is taken on the folder that the name leads to when the
// lock is held: a folder renamed or put in place of another while the lock
// is taken is locked again under its name.
InstanceLock TakeInstanceLock(const QString& folder);

} // namespace sys

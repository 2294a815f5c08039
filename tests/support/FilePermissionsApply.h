#pragma once
// For the life of the object, a file's permissions bind the test's own
// thread even when it runs as the superuser (as CI does): the capabilities
// that let the superuser read and write whatever the permissions say are
// taken out of the thread's effective set and given back at the end. Tests
// of read-only files then assert the same thing for every user. For an
// ordinary user the object changes nothing.
//
// access(2) still answers for the superuser as if the permissions did not
// apply: code that asks it first sees a writable file.

class FilePermissionsApply {
public:
    FilePermissionsApply();
    ~FilePermissionsApply();
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

    // Whether the permissions bind now (false only when the capabilities could not be set aside).
    bool Applies() const { return m_applies; }

private:
    bool m_restore = false;
    bool m_applies = false;
    unsigned m_effective[2] = {0, 0};
};

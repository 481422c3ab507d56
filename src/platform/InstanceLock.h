#pragma once
// Refuses a second running copy of the program: a lock file in the user's runtime folder, held for
// the whole run. A lock left behind by a copy that died is taken over.
#include <QString>

#include <memory>

class QLockFile;

namespace km391 {

class SingleInstanceLock {
public:
    // folder empty: the runtime folder of Folders()
    explicit SingleInstanceLock(QString folder = {});
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    enum class Result {
        Acquired,       // this is the only running copy; the lock is ours until destruction
        HeldByAnother,  // another running copy holds the lock
        Unavailable,    // the lock file cannot be made (no runtime folder, no rights): nothing to go by
    };
    Result tryLock();
    bool isLocked() const;
    QString lockFilePath() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace km391

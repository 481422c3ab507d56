/*
 * Holds a lock file in the given folder, or in the runtime folder when the name is empty;
 * construction only prepares the lock, and tryLock takes it.
 */
#include "platform/InstanceLock.h"

#include "platform/ProgramFolders.h"

#include <QDir>
#include <QLockFile>

namespace km391 {

SingleInstanceLock::SingleInstanceLock(QString folder)
{
    if (folder.isEmpty())
        folder = Folders().runtimeDir;
    QDir().mkpath(folder);
    m_path = QDir(folder).filePath(QStringLiteral("km391.lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    // Only a lock whose process has gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

SingleInstanceLock::Result SingleInstanceLock::tryLock()
{
    // A QLockFile must not be locked twice over, so a lock already held is answered first. The
    // timeout of 0 means no waiting.
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return Result::Acquired;
    // A folder that could not be made ends up here as Unavailable.
    return m_lock->error() == QLockFile::LockFailedError ? Result::HeldByAnother : Result::Unavailable;
}

bool SingleInstanceLock::isLocked() const
{
    return m_lock->isLocked();
}

QString SingleInstanceLock::lockFilePath() const
{
    return m_path;
}

} // namespace km391

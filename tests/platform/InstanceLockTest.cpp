/*
 * Checks what SingleInstanceLock::tryLock answers when the lock is free, held, left behind or
 * impossible to make. Two lock objects in one process stand for two running copies, and a
 * hand-written lock file stands for one that died.
 */
#include "platform/InstanceLock.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace km391 {
namespace {

using Result = SingleInstanceLock::Result;

TEST(SingleInstanceLock, SecondCopyIsRefusedUntilTheFirstEnds)
{
    test::PlatformSandbox sandbox;
    auto first = std::make_unique<SingleInstanceLock>();
    ASSERT_EQ(first->tryLock(), Result::Acquired);
    EXPECT_TRUE(first->lockFilePath().startsWith(sandbox.runtimeDir()));

    SingleInstanceLock second;
    EXPECT_EQ(second.tryLock(), Result::HeldByAnother);
    EXPECT_TRUE(first->isLocked());  // the first copy is untouched

    first.reset();
    // The same object tries again, so an earlier refusal must not stick.
    EXPECT_EQ(second.tryLock(), Result::Acquired);
}

TEST(SingleInstanceLock, LockLeftByAProgramThatDiedIsTakenOver)
{
    test::PlatformSandbox sandbox;
    QProcess gone;
    gone.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(gone.waitForStarted());
    // Read before the wait, since QProcess gives 0 once the process has ended.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());

    SingleInstanceLock lock;
    QFile stale(lock.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The host name is this machine's, as a process id means nothing on another one.
    stale.write(QByteArray::number(deadPid) + "\nostrane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    EXPECT_EQ(lock.tryLock(), Result::Acquired);
}

TEST(SingleInstanceLock, NoUsableRuntimeFolderIsNotMistakenForAnotherCopy)
{
    SingleInstanceLock lock(QStringLiteral("/proc/km391-no-such-folder"));
    EXPECT_EQ(lock.tryLock(), Result::Unavailable);
}

} // namespace
} // namespace km391

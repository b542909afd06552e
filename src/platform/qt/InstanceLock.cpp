#include "platform/qt/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>

#include "platform/Files.h"

namespace sv {

InstanceLock::InstanceLock(const QString& path) : path_(path), lock_(path) {
  // Age never makes a lock stale: a copy may run for weeks.
  lock_.setStaleLockTime(0);
}

bool InstanceLock::acquire() {
  const auto deadline = std::chrono::steady_clock::now() + 2 * kSettleTime;
  heldElsewhere_ = false;
  for (;;) {
    if (lock_.tryLock(0)) return true;
    if (lock_.error() != QLockFile::LockFailedError) return false;
    const Unowned unowned = removeIfUnowned();
    // Something other than a file in the lock's place: no copy's lock, and
    // none can be made there.
    if (unowned == Unowned::NotAFile) return false;
    if (unowned == Unowned::No || std::chrono::steady_clock::now() > deadline) {
      heldElsewhere_ = true;
      return false;
    }
    if (unowned == Unowned::TryAgain) QThread::msleep(100);
  }
}

std::string InstanceLock::creationProblem() const {
  const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
  struct stat st {};
  if (::stat(folder.constData(), &st) != 0) return fileErrorText(errno);
  if (!S_ISDIR(st.st_mode)) return fileErrorText(ENOTDIR);
  if (::access(folder.constData(), W_OK | X_OK) != 0) return fileErrorText(errno);
  if (::lstat(QFile::encodeName(path_).constData(), &st) == 0 && !S_ISREG(st.st_mode))
    return "something other than a file is in its place";
  return "it cannot be created";
}

InstanceLock::Unowned InstanceLock::removeIfUnowned() {
  // A lock of this machine naming its process: QLockFile has found that
  // process running (a gone one it takes over itself).
  qint64 pid = 0;
  QString host, app;
  if (lock_.getLockInfo(&pid, &host, &app) && (host.isEmpty() || host == QSysInfo::machineHostName()))
    return Unowned::No;

  const QByteArray name = QFile::encodeName(path_);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? Unowned::Removed : Unowned::No;
  struct stat held {};
  if (::fstat(fd, &held) != 0) {
    ::close(fd);
    return Unowned::No;
  }
  if (!S_ISREG(held.st_mode)) {
    ::close(fd);
    return Unowned::NotAFile;  // not a lock file: left alone
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return Unowned::No;  // a running copy holds it
  }
  // Just created by a copy that has not locked or written it yet? (A time in
  // the future is no such copy's.)
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long ageMs =
      (now.tv_sec - held.st_mtim.tv_sec) * 1000LL + (now.tv_nsec - held.st_mtim.tv_nsec) / 1000000LL;
  if (ageMs > -1000 && ageMs < kSettleTime.count()) {
    ::close(fd);
    return Unowned::TryAgain;
  }
  // Still the file that was looked at (another copy may have replaced it).
  struct stat named {};
  Unowned outcome = Unowned::TryAgain;
  if (::lstat(name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
      ::unlink(name.constData()) == 0)
    outcome = Unowned::Removed;
  ::close(fd);
  return outcome;
}

}  // namespace sv

#pragma once
// The lock that keeps a second copy of the program off a profile: a QLockFile,
// which names its process and host inside and holds an flock() on the file
// while its copy runs.
//
// QLockFile alone takes over a lock only when it names a process of this
// machine that no longer runs. A lock file left empty or garbled (a copy
// killed while creating it) or naming another host (the machine was renamed)
// would keep every later copy out for good. Such a lock is taken over when no
// process holds its flock() and it has been left alone for a moment (a copy
// starting right now creates the file before it writes into it); a lock a
// running copy holds keeps refusing. A lock that cannot be made at all (its
// folder missing or not writable, something other than a file in its place)
// is told apart from one a running copy holds.
#include <QLockFile>
#include <QString>
#include <chrono>
#include <string>

namespace sv {

class InstanceLock {
 public:
  explicit InstanceLock(const QString& path);
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock; false when a running copy holds it or it cannot be made
  // (heldElsewhere() tells which).
  bool acquire();
  bool isLocked() const { return lock_.isLocked(); }
  // After a failed acquire(): true when a running copy holds the lock, false
  // when the lock file cannot be made at all (see creationProblem()).
  bool heldElsewhere() const { return heldElsewhere_; }
  // Why the lock file cannot be made ("Permission denied", "No such file or
  // directory", ...), for a message that names the path.
  std::string creationProblem() const;
  const QString& path() const { return path_; }

  // How long an unreadable lock file that no process holds must have been left
  // unchanged before it is taken over (acquire() waits up to this long).
  static constexpr std::chrono::milliseconds kSettleTime{1500};

 private:
  enum class Unowned { No, Removed, TryAgain, NotAFile };
  Unowned removeIfUnowned();
  QString path_;
  QLockFile lock_;
  bool heldElsewhere_ = false;
};

}  // namespace sv

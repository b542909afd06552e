#pragma once
// Starting other programs and following them: no shell is involved, the
// program and each argument are passed as they are. The PAT control keeps
// the process id to check whose windows it types into and to stop when the
// program has ended.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sv {

struct LaunchRequest {
  std::string program;                                           // path, or a name looked up in PATH
  std::vector<std::string> arguments;                            // after the program name
  std::string workingFolder;                                     // empty: this process's folder
  std::vector<std::pair<std::string, std::string>> environment;  // added to or replacing ours
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts the program; the process id, or nullopt with error set.
  virtual std::optional<long> start(const LaunchRequest& request, std::string& error) = 0;
  // True while the process started here runs (its end is collected here).
  virtual bool running(long pid) = 0;
  // True when pid is ancestor itself or one of its descendants.
  virtual bool ownedBy(long pid, long ancestor) = 0;
};

// The real thing: posix_spawn, waitpid and the process tree under /proc.
class PosixProcessRunner : public ProcessRunner {
 public:
  std::optional<long> start(const LaunchRequest& request, std::string& error) override;
  bool running(long pid) override;
  bool ownedBy(long pid, long ancestor) override;
};

// The executable a program name stands for: a name with a "/" is checked as
// it is; a bare name is looked up in the folders of PATH. nullopt when there
// is no executable regular file.
std::optional<std::string> findExecutable(const std::string& program);

// Parent process id from /proc; 0 when unknown.
long parentProcessOf(long pid);

}  // namespace sv

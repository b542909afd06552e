/*
 * Starts programs for PosixProcessRunner and tracks them. start() resolves the program with
 * findExecutable, builds argv and an environment through childEnvironment, and spawns the child in
 * its own process group with standard input on /dev/null. running() reaps children with a
 * non-blocking waitpid and records reaped pids in endedProcesses; start() removes a reused pid
 * from that set. ownedBy walks parent links that parentProcessOf reads from /proc.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

extern char** environ;

namespace sv {
namespace {

// stat follows symbolic links, and access checks execute permission for the real user.
bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Our environment with the request's variables added or replaced.
std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>>& extra) {
  // The map keeps the last value for each key, and order keeps the first-seen order. Example:
  // "A=1", "B=2" with extra {B,3}, {C,4} gives "A=1", "B=3", "C=4".
  std::map<std::string, std::string> vars;
  std::vector<std::string> order;
  // Entries without '=' are dropped.
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq == std::string::npos) continue;
    std::string key = entry.substr(0, eq);
    if (!vars.count(key)) order.push_back(key);
    vars[key] = entry.substr(eq + 1);
  }
  for (const auto& [key, value] : extra) {
    if (!vars.count(key)) order.push_back(key);
    vars[key] = value;
  }
  std::vector<std::string> out;
  out.reserve(order.size());
  for (const auto& key : order) out.push_back(key + "=" + vars[key]);
  return out;
}

// Processes started here that have ended (their exit was collected by running()).
std::set<long>& endedProcesses() {
  static std::set<long> ended;
  return ended;
}

}  // namespace

std::optional<std::string> findExecutable(const std::string& program) {
  if (program.empty()) return std::nullopt;
  // A name containing a slash is used as given, relative to the current folder, and is not
  // searched.
  if (program.find('/') != std::string::npos) {
    if (isExecutableFile(program)) return program;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  // This list is used only when PATH is unset.
  std::stringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;  // an empty PATH entry (the current folder) is not searched
    const std::string candidate = folder + "/" + program;
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

long parentProcessOf(long pid) {
  if (pid <= 0) return 0;
  // The result is 0 when the /proc entry cannot be read, for example after the process ended.
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return 0;
  // "pid (comm) state ppid ...": comm may hold blanks and parentheses.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 1));
  std::string state;
  long ppid = 0;
  // The state field is skipped, and the next field is the parent pid. If parsing fails, ppid stays
  // 0.
  rest >> state >> ppid;
  return ppid;
}

std::optional<long> PosixProcessRunner::start(const LaunchRequest& request, std::string& error) {
  const auto executable = findExecutable(request.program);
  if (!executable) {
    error = "not found: " + request.program;
    return std::nullopt;
  }
  std::vector<std::string> args;
  // argv[0] is the name as requested, not the resolved path.
  args.push_back(request.program);
  args.insert(args.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  // The pointers point into args and env, which outlive the spawn call.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = childEnvironment(request.environment);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!request.workingFolder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, request.workingFolder.c_str());
  // The child does not read our standard input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group: a terminal's Ctrl+C on us does not end PAT.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Process group 0 makes the child's own pid its group id.
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, executable->c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number instead of setting errno.
  if (rc != 0) {
    error = std::strerror(rc);
    return std::nullopt;
  }
  // A new child may reuse a pid reaped earlier. Erasing it here keeps running() from reporting the
  // new child as ended.
  endedProcesses().erase(pid);
  return static_cast<long>(pid);
}

bool PosixProcessRunner::running(long pid) {
  if (pid <= 0) return false;
  // Once reaped, the pid can no longer be passed to waitpid, so the set answers.
  if (endedProcesses().count(pid)) return false;
  int status = 0;
  // WNOHANG returns 0 while the child still runs and its pid once it has exited, and that call
  // removes the zombie.
  const pid_t r = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
  if (r == static_cast<pid_t>(pid)) {
    endedProcesses().insert(pid);
    return false;
  }
  if (r == 0) return true;
  // Not our child (or already collected elsewhere): ask the kernel.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool PosixProcessRunner::ownedBy(long pid, long ancestor) {
  if (pid <= 0 || ancestor <= 0) return false;
  // The walk stops at pid 1, at a lookup failure (0), or after 64 steps. Example: pid 500 has
  // parent 400, whose parent is 1, so ancestor 400 matches on the second step.
  for (int depth = 0; pid > 1 && depth < 64; ++depth) {
    if (pid == ancestor) return true;
    pid = parentProcessOf(pid);
  }
  return false;
}

}  // namespace sv

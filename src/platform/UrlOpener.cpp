/*
 * Checks that an address is a web or mail address, then starts the desktop's opener program with
 * it and reaps that helper in the background.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace sv {

bool isOpenableAddress(const std::string& address) {
  for (unsigned char c : address) {
    // Any control character, a newline included, rejects the whole address wherever it stands.
    if (c < 0x20 || c == 0x7F) return false;
  }
  std::string lower;
  for (char c : address.substr(0, 8)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // rfind from position 0 matches only at the start, so this is a prefix test.
  auto starts = [&](const char* p) { return lower.rfind(p, 0) == 0; };
  return starts("https://") || starts("http://") || starts("mailto:");
}

bool SystemUrlOpener::openUrl(const std::string& address) {
  if (!isOpenableAddress(address)) return false;
  std::string program = "xdg-open";
  std::string arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH for the helper, and the address reaches it as a single argv entry.
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reap the helper when it ends; it hands the address over and exits.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace sv

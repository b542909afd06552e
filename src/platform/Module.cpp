#include "platform/Module.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace sv {

namespace {

// Only letters, digits and '_' make a module name: nothing of a path.
bool isPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

std::string moduleFileName(const std::string& module) {
  return "libsorvanta_" + module + ".so";
}

void* moduleEntry(const std::string& module, const char* entry, std::string* error) {
  static std::mutex mutex;
  static std::map<std::string, void*> handles;
  auto fail = [&](std::string text) -> void* {
    if (error) *error = std::move(text);
    return nullptr;
  };
  if (!isPlainName(module)) return fail("no such module: " + module);
  std::lock_guard<std::mutex> lock(mutex);
  void*& handle = handles[module];
  if (!handle) {
    // A bare file name: the dynamic loader searches this program's run path.
    // The call is made from the program itself, so its run path is the one used.
    handle = ::dlopen(moduleFileName(module).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      return fail(why ? why : "cannot load " + moduleFileName(module));
    }
  }
  ::dlerror();
  void* address = ::dlsym(handle, entry);
  if (!address) {
    const char* why = ::dlerror();
    return fail(why ? why : std::string(entry) + " not found in " + moduleFileName(module));
  }
  return address;
}

}  // namespace sv

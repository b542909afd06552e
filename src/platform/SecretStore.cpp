/*
 * Keeps secrets in a map in memory; set always succeeds, and remove reports success even when the
 * key was absent.
 */
#include "platform/SecretStore.h"

namespace sv {

std::optional<std::string> MemorySecretStore::get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemorySecretStore::set(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

bool MemorySecretStore::remove(const std::string& key) {
  values_.erase(key);
  return true;
}

}  // namespace sv

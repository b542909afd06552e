#pragma once
// Secrets in the system keyring. When no keyring answers, values are kept in
// memory only (and persistent() turns false), so nothing falls back to a file.
#include <QString>

#include "platform/SecretStore.h"

namespace sv {

class KeychainSecretStore : public SecretStore {
 public:
  // service: the keyring entry group, e.g. the program name and profile folder.
  explicit KeychainSecretStore(QString service);

  std::optional<std::string> get(const std::string& key) override;
  bool set(const std::string& key, const std::string& value) override;
  bool remove(const std::string& key) override;
  bool persistent() const override { return available_; }

 private:
  QString service_;
  bool available_;
  MemorySecretStore memory_;
};

}  // namespace sv

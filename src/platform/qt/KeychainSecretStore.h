#pragma once
// Secrets in the system keyring. When no keyring answers (or the keyring
// module cannot be loaded), values are kept in memory only (and persistent()
// turns false), so nothing falls back to a file. The keyring module is loaded
// at the first read or write, not when the store is made.
#include <QString>
#include <memory>

#include "platform/SecretStore.h"

namespace sv {

class KeyringBackend;

class KeychainSecretStore : public SecretStore {
 public:
  // service: the keyring entry group, e.g. the program name and profile folder.
  explicit KeychainSecretStore(QString service);
  ~KeychainSecretStore() override;

  std::optional<std::string> get(const std::string& key) override;
  bool set(const std::string& key, const std::string& value) override;
  bool remove(const std::string& key) override;
  bool persistent() const override { return available_; }

 private:
  KeyringBackend* backend();

  QString service_;
  bool available_;
  bool requested_ = false;
  std::unique_ptr<KeyringBackend> backend_;
  MemorySecretStore memory_;
};

}  // namespace sv

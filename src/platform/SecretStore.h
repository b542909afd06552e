#pragma once
// Storage for secrets (the PAT subscriber number and PIN) outside the settings
// file. The desktop program uses the system keyring; tests and machines
// without a keyring use the in-memory store, which forgets at exit.
#include <map>
#include <optional>
#include <string>

namespace sv {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // The stored value, or nullopt when none is stored (or the store failed).
  virtual std::optional<std::string> get(const std::string& key) = 0;
  // Stores a value; false when the store refused it.
  virtual bool set(const std::string& key, const std::string& value) = 0;
  // Removes a value; true also when there was none.
  virtual bool remove(const std::string& key) = 0;
  // True when values survive the end of the program.
  virtual bool persistent() const = 0;
};

class MemorySecretStore : public SecretStore {
 public:
  std::optional<std::string> get(const std::string& key) override;
  bool set(const std::string& key, const std::string& value) override;
  bool remove(const std::string& key) override;
  bool persistent() const override { return persistent_; }

  // Tests pretend to be a keyring with this.
  void setPersistent(bool persistent) { persistent_ = persistent; }

 private:
  std::map<std::string, std::string> values_;
  bool persistent_ = false;
};

}  // namespace sv

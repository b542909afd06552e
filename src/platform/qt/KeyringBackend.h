#pragma once
// The system keyring as the keyring module offers it: one entry group
// (service), values by key. Loaded with the keyring library when a secret is
// first read or stored, not at every start.
#include <QString>

namespace sv {

class KeyringBackend {
 public:
  enum class Result { Ok, NotFound, Failed };
  virtual ~KeyringBackend() = default;
  virtual Result read(const QString& key, QString* value) = 0;
  virtual Result write(const QString& key, const QString& value) = 0;
  virtual Result remove(const QString& key) = 0;
};

// The entry point the keyring module exports.
using MakeKeyringBackendFn = KeyringBackend* (*)(const QString& service);
inline constexpr const char* kKeyringModule = "keyring";
inline constexpr const char* kMakeKeyringBackendEntry = "sorvanta_make_keyring_backend_v1";

}  // namespace sv

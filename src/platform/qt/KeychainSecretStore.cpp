#include "platform/qt/KeychainSecretStore.h"

#include <QCoreApplication>

#include "platform/Module.h"
#include "platform/qt/KeyringBackend.h"

namespace sv {

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {
#ifdef SORVANTA_HAVE_KEYCHAIN
  available_ = QCoreApplication::instance() != nullptr;
#else
  available_ = false;
#endif
}

KeychainSecretStore::~KeychainSecretStore() = default;

KeyringBackend* KeychainSecretStore::backend() {
  if (!available_) return nullptr;
  if (!requested_) {
    requested_ = true;
    std::string error;
    if (auto make = reinterpret_cast<MakeKeyringBackendFn>(
            moduleEntry(kKeyringModule, kMakeKeyringBackendEntry, &error)))
      backend_.reset(make(service_));
  }
  if (!backend_) available_ = false;
  return backend_.get();
}

std::optional<std::string> KeychainSecretStore::get(const std::string& key) {
  if (KeyringBackend* keyring = backend()) {
    QString value;
    switch (keyring->read(QString::fromStdString(key), &value)) {
      case KeyringBackend::Result::Ok:
        return value.toStdString();
      case KeyringBackend::Result::NotFound:
        return memory_.get(key);
      case KeyringBackend::Result::Failed:
        available_ = false;
        break;
    }
  }
  return memory_.get(key);
}

bool KeychainSecretStore::set(const std::string& key, const std::string& value) {
  memory_.set(key, value);
  if (KeyringBackend* keyring = backend())
    if (keyring->write(QString::fromStdString(key), QString::fromStdString(value)) ==
        KeyringBackend::Result::Failed)
      available_ = false;
  return true;
}

bool KeychainSecretStore::remove(const std::string& key) {
  memory_.remove(key);
  if (KeyringBackend* keyring = backend())
    if (keyring->remove(QString::fromStdString(key)) == KeyringBackend::Result::Failed) available_ = false;
  return true;
}

}  // namespace sv

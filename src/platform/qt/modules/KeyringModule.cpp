// The keyring module: secrets in the system keyring through the keychain
// library (and with it D-Bus). Only this module links that library.
#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <type_traits>

#include "platform/qt/KeyringBackend.h"

namespace sv {

namespace {

// Runs a keychain job to its end on this thread.
KeyringBackend::Result runJob(QKeychain::Job& job) {
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  switch (job.error()) {
    case QKeychain::NoError:
      return KeyringBackend::Result::Ok;
    case QKeychain::EntryNotFound:
      return KeyringBackend::Result::NotFound;
    default:
      return KeyringBackend::Result::Failed;
  }
}

class QtKeychainBackend : public KeyringBackend {
 public:
  explicit QtKeychainBackend(QString service) : service_(std::move(service)) {}

  Result read(const QString& key, QString* value) override {
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    const Result result = runJob(job);
    if (result == Result::Ok && value) *value = job.textData();
    return result;
  }
  Result write(const QString& key, const QString& value) override {
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(value);
    return runJob(job);
  }
  Result remove(const QString& key) override {
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    return runJob(job);
  }

 private:
  QString service_;
};

}  // namespace

}  // namespace sv

extern "C" __attribute__((visibility("default"))) sv::KeyringBackend* sorvanta_make_keyring_backend_v1(
    const QString& service) {
  return new sv::QtKeychainBackend(service);
}
static_assert(std::is_same_v<decltype(&sorvanta_make_keyring_backend_v1), sv::MakeKeyringBackendFn>);

#include "platform/qt/KeychainSecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>

#ifdef SORVANTA_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace sv {

#ifdef SORVANTA_HAVE_KEYCHAIN
namespace {

// Runs a keychain job to its end on this thread.
void runJob(QKeychain::Job& job) {
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
}

bool backendFailed(QKeychain::Error error) {
  return error != QKeychain::NoError && error != QKeychain::EntryNotFound;
}

}  // namespace
#endif

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {
#ifdef SORVANTA_HAVE_KEYCHAIN
  available_ = QCoreApplication::instance() != nullptr;
#else
  available_ = false;
#endif
}

std::optional<std::string> KeychainSecretStore::get(const std::string& key) {
#ifdef SORVANTA_HAVE_KEYCHAIN
  if (available_) {
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(QString::fromStdString(key));
    runJob(job);
    if (job.error() == QKeychain::NoError) return job.textData().toStdString();
    if (job.error() == QKeychain::EntryNotFound) return memory_.get(key);
    available_ = false;
  }
#endif
  return memory_.get(key);
}

bool KeychainSecretStore::set(const std::string& key, const std::string& value) {
  memory_.set(key, value);
#ifdef SORVANTA_HAVE_KEYCHAIN
  if (available_) {
    QKeychain::WritePasswordJob job(service_);
    job.setKey(QString::fromStdString(key));
    job.setTextData(QString::fromStdString(value));
    runJob(job);
    if (backendFailed(job.error())) available_ = false;
  }
#endif
  return true;
}

bool KeychainSecretStore::remove(const std::string& key) {
  memory_.remove(key);
#ifdef SORVANTA_HAVE_KEYCHAIN
  if (available_) {
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(QString::fromStdString(key));
    runJob(job);
    if (backendFailed(job.error())) available_ = false;
  }
#endif
  return true;
}

}  // namespace sv

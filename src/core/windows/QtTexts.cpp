/*
 * Loads Qt's Japanese translation for its built-in dialogs and installs it on the application.
 */
#include "core/windows/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace sv {

QTranslator* installJapaneseQtTexts(QCoreApplication& app) {
  auto* texts = new QTranslator(&app);
  if (!texts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // On a failed load the translator is freed at once rather than left parented to the
    // application.
    delete texts;
    return nullptr;
  }
  QCoreApplication::installTranslator(texts);
  return texts;
}

}  // namespace sv

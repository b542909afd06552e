#pragma once
// Qt's own windows and buttons (the folder picker, the printer dialog,
// キャンセル on standard buttons, the edit menu of text boxes) speak Japanese
// like the rest of the program, whatever the desktop's language.
class QCoreApplication;
class QTranslator;

namespace sv {

// Installs Qt's Japanese texts on the application and returns them (owned by
// the application). Null when they are not installed (the Debian package
// qt6-translations-l10n): Qt's English stays.
QTranslator* installJapaneseQtTexts(QCoreApplication& app);

}  // namespace sv

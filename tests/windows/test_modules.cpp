// The modules: what only a few commands need is loaded at first use, from the
// program's own run path, and the program starts without any of it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <fstream>
#include <string>

#include "WindowTestSupport.h"
#include "betting/windows/ProfitLossChart.h"
#include "platform/Module.h"
#include "platform/qt/KeyringBackend.h"
#include "prediction/windows/PrintGrid.h"

TEST(Modules, EntriesLoadByNameOnlyFromTheProgramsOwnModules) {
  struct Case {
    std::string module;
    const char* entry;
    bool found;
    const char* errorMentions;
  };
  const Case cases[] = {
      {sv::kChartModule, sv::kMakeProfitLossChartEntry, true, ""},
      {sv::kPrintModule, sv::kPrintGridPageEntry, true, ""},
#ifdef SORVANTA_HAVE_KEYCHAIN
      {sv::kKeyringModule, sv::kMakeKeyringBackendEntry, true, ""},
#endif
      {sv::kChartModule, "no_such_entry", false, "no_such_entry"},
      {"nosuch", sv::kMakeProfitLossChartEntry, false, "libsorvanta_nosuch.so"},
      // Nothing of a path: a name never reaches another folder.
      {"../modules/charts", sv::kMakeProfitLossChartEntry, false, "no such module"},
      {"charts.so", sv::kMakeProfitLossChartEntry, false, "no such module"},
      {"", sv::kMakeProfitLossChartEntry, false, "no such module"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module + " " + c.entry);
    std::string error;
    void* entry = sv::moduleEntry(c.module, c.entry, &error);
    EXPECT_EQ(entry != nullptr, c.found) << error;
    if (!c.found) {
      EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    }
  }
}

// The start maps none of the modules' libraries: not the chart or print
// library, and not the keyring (the PIN is read when first needed).
TEST(Modules, TheProgramStartsWithoutThem) {
  svtest::TempFolder profile("modules-start");
  svtest::TempFolder runtime("modules-runtime");
  std::ofstream(profile.path() / "Sorvantatav.ini", std::ios::binary)
      << "Sorvanta for TAV\r\nVersion=4.0.1\r\n[Private]\r\nPatNum=\r\nPassWord=\r\n";
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
  env.insert("SORVANTA_END_AFTER_FIRST_PAINT", "1");
  env.insert("SORVANTA_AUTO_ANSWER", "ok");
  env.remove("SORVANTA_NO_KEYRING");  // the real keyring store, which must not open at start
  env.insert("LD_DEBUG", "files");    // the dynamic loader names every file it maps
  p.setProcessEnvironment(env);
  p.start(SORVANTA_APP, {"--profile", QString::fromStdString(profile.path().string())});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0);
  const std::string loaded = p.readAllStandardError().toStdString();
  ASSERT_NE(loaded.find("libQt6Widgets.so"), std::string::npos) << "no loader trace:\n" << loaded;
  for (const char* library :
       {"libQt6Charts.so", "libQt6PrintSupport.so", "libqt6keychain.so", "libsorvanta_"})
    EXPECT_EQ(loaded.find(library), std::string::npos) << library << " was mapped at start";
}

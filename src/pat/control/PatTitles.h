#pragma once
// Window titles and program files of the two PAT editions and of the
// betting-support programs. Titles are compared whole and exactly: the main
// and login titles differ by one blank, the edition-0 venue guide ends in a
// full-width blank, and the message box title is half-width katakana.
#include <optional>
#include <string_view>

namespace sv {

struct PatWindowTitles {
  std::string_view main;
  std::string_view login;
  std::string_view venueGuide;
  std::string_view communication;
  std::string_view message;
  std::string_view programFile;  // inside the PAT folder
};

inline constexpr PatWindowTitles kPatTitles98 = {
    "JRA PAT for Win98/95", "JRA PAT for Win 98/95", "開催場案内\u3000", "通信", "ﾒｯｾｰｼﾞ", "PAT98.exe"};
inline constexpr PatWindowTitles kPatTitles95 = {
    "JRA PAT for Win95", "JRA PAT for Win 95", "開催場案内", "通信", "ﾒｯｾｰｼﾞ", "PAT95.exe"};

// Titles of the edition of the setting PatType (1 PAT95, anything else PAT98/95).
constexpr const PatWindowTitles& patTitlesOf(int patType) {
  return patType == 1 ? kPatTitles95 : kPatTitles98;
}

enum class SupportFolder { Program, Pat };

struct SupportProgram {
  SupportFolder folder;    // the program's own folder or the PAT folder
  std::string_view file;   // file name in that folder
  std::string_view title;  // its main window's title
};

// Betting-support programs 0..3; nullopt for any other number.
constexpr std::optional<SupportProgram> supportProgramOf(int n) {
  switch (n) {
    case 0:
      return SupportProgram{SupportFolder::Program, "tolm.exe", "Tolm SecondEdition"};
    case 1:
      return SupportProgram{SupportFolder::Pat, "Kq95.exe", "ケーキュー９５"};
    case 2:
      return SupportProgram{SupportFolder::Program, "varnox.exe", "Varnox for Excel"};
    case 3:
      return SupportProgram{SupportFolder::Program, "vSender.exe", "vSender"};
    default:
      return std::nullopt;
  }
}

}  // namespace sv

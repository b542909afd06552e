#pragma once
// The program's identity: version, edition suffix and title.
#include <string>

#include "core/Version.h"  // kAppVersion, from the build's project version

namespace sv {

inline constexpr const char* kAppBaseTitle = "Sorvanta for TAV";

// " + PAT98/95" for PAT type 0, " + PAT95" for 1, empty otherwise.
inline std::string editionSuffix(int patType) {
  if (patType == 0) return " + PAT98/95";
  if (patType == 1) return " + PAT95";
  return {};
}

inline std::string appTitle(int patType) {
  return std::string(kAppBaseTitle) + editionSuffix(patType);
}

}  // namespace sv

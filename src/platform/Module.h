#pragma once
// The program's own modules: small shared libraries beside the program that
// hold what only a few commands need (the chart, printing, the keyring), so
// that their libraries are mapped at first use instead of at every start.
// A module is looked up by name ("charts" -> libsorvanta_charts.so) in the
// program's own library search path (its run path: the build tree's module
// folder, or lib/<arch>/sorvanta beside the installed program), never in a
// folder the caller names.
#include <string>

namespace sv {

// Loads the module once and returns the address of its exported entry point,
// or nullptr with *error saying why (the module or the entry is missing).
// A loaded module stays loaded until the program ends.
void* moduleEntry(const std::string& module, const char* entry, std::string* error);

// The file name of a module: "charts" -> "libsorvanta_charts.so".
std::string moduleFileName(const std::string& module);

}  // namespace sv

#pragma once

#include <string>

namespace qx {

// The entry point of a module of the platform (a shared library loaded on first use, and never
// unloaded); null, warned under trace, when the module or its entry point cannot be found. what
// names the module in the warning.
void* moduleEntry(const char* path, const char* entryPoint, const char* trace, const std::string& what);

}  // namespace qx

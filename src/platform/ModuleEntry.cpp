/*
 * Opens a shared library and looks up one symbol in it, turning a failure of either step into a
 * warning and a null result.
 */
#include "platform/ModuleEntry.h"

#include <dlfcn.h>

#include "platform/PlatformWarnings.h"

namespace qx {

void* moduleEntry(const char* path, const char* entryPoint, const char* trace, const std::string& what) {
    // RTLD_NOW makes unresolved functions fail here, where it can be reported, not at their first
    // call.
    void* handle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        PlatformWarnings::warn(trace, what + " could not be loaded: " + (error ? error : path));
        return nullptr;
    }
    void* entry = ::dlsym(handle, entryPoint);
    if (!entry) PlatformWarnings::warn(trace, what + " has no entry point in " + path);
    return entry;
}

}  // namespace qx

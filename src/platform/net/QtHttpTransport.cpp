#include "platform/net/QtHttpTransport.h"

#include <dlfcn.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/GuiRuntime.h"
#include "platform/PlatformWarnings.h"
#include "platform/net/INetworkModule.h"
#include "platform/net/UnreachableHttpTransport.h"

namespace qx {

namespace {

constexpr const char* TRACE = "[QtHttpTransport]";

using Entry = IModuleHttpTransport* (*)();

Entry loadModule() {
    void* handle = ::dlopen(QX_NET_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        std::string message = "the network module could not be loaded: ";
        message += error ? error : QX_NET_MODULE;
        PlatformWarnings::warn(TRACE, message);
        return nullptr;
    }
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, NetworkModule::ENTRY_POINT));
    if (!entry) {
        std::string message = "the network module has no entry point in ";
        message += QX_NET_MODULE;
        PlatformWarnings::warn(TRACE, message);
    }
    return entry;
}

// The network module, loaded once for the process (never unloaded); null when it cannot be.
Entry moduleEntry() {
    static const Entry entry = loadModule();
    return entry;
}

}  // namespace

struct QtHttpTransport::Impl {
    std::unique_ptr<IModuleHttpTransport> module;
    // Without the module every request fails, as on a device without a network.
    std::unique_ptr<UnreachableHttpTransport> unreachable;
    bool tried = false;

    IHttpTransport& transport() {
        if (!std::exchange(tried, true)) {
            if (Entry entry = moduleEntry()) module.reset(entry());
            if (!module) unreachable = std::make_unique<UnreachableHttpTransport>();
        }
        if (module) return *module;
        return *unreachable;
    }
};

QtHttpTransport::QtHttpTransport() : _impl(std::make_unique<Impl>()) { GuiRuntime::ensure(); }

QtHttpTransport::~QtHttpTransport() { closeAll(); }

void QtHttpTransport::closeAll() {
    if (_impl->module) _impl->module->closeAll();
    if (_impl->unreachable) _impl->unreachable->closeAll();
}

HttpConnection QtHttpTransport::send(const HttpRequest& request, HttpHandlers handlers) {
    return _impl->transport().send(request, std::move(handlers));
}

std::size_t QtHttpTransport::numOpen() const { return numOpen({}); }

std::size_t QtHttpTransport::numOpen(std::string_view urlPrefix) const {
    return _impl->module ? _impl->module->numOpen(urlPrefix) : 0;
}

}  // namespace qx

/*
 * Forwards requests to a transport made by a separately loaded module, which the first send()
 * picks and this object then keeps. When the module or its transport cannot be had, an
 * UnreachableHttpTransport takes its place. Closing and counting look at what already exists, so
 * neither of them loads the module.
 */
#include "platform/net/QtHttpTransport.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/GuiRuntime.h"
#include "platform/ModuleEntry.h"
#include "platform/net/INetworkModule.h"
#include "platform/net/UnreachableHttpTransport.h"

namespace qx {

namespace {

constexpr const char* TRACE = "[QtHttpTransport]";

using Entry = IModuleHttpTransport* (*)();

// The network module, loaded once for the process (never unloaded); null when it cannot be.
Entry networkModuleEntry() {
    // The static keeps a null result too, so a failed load is not repeated for a later transport
    // object.
    static const Entry entry =
        reinterpret_cast<Entry>(moduleEntry(QX_NET_MODULE, NetworkModule::ENTRY_POINT, TRACE, "the network module"));
    return entry;
}

}  // namespace

struct QtHttpTransport::Impl {
    std::unique_ptr<IModuleHttpTransport> module;
    // Without the module every request fails, as on a device without a network.
    std::unique_ptr<UnreachableHttpTransport> unreachable;
    bool tried = false;

    IHttpTransport& transport() {
        // The first call finds false and chooses; later calls go straight to the returns. The
        // choice leaves one of the two pointers set, which the dereferences below rely on.
        if (!std::exchange(tried, true)) {
            if (Entry entry = networkModuleEntry()) module.reset(entry());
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

#pragma once

#include <cstddef>
#include <string_view>

#include "platform/net/IHttpTransport.h"

namespace qx {

// The Qt Network half of QtHttpTransport, in a module of its own (qx_net) that the transport
// loads with its first request, so that the app's start maps none of Qt Network and the
// libraries it links. The module makes its transport through its entry point.
class IModuleHttpTransport : public IHttpTransport {
public:
    // The requests in flight whose URL starts with urlPrefix (all of them for an empty one).
    virtual std::size_t numOpen(std::string_view urlPrefix) const = 0;
};

namespace NetworkModule {
// The module's entry point, found by this name: extern "C" IModuleHttpTransport* qx_net_transport(),
// a new transport that the caller owns.
inline constexpr const char* ENTRY_POINT = "qx_net_transport";
}  // namespace NetworkModule

}  // namespace qx

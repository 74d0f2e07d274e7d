#pragma once

#include "platform/net/IHttpTransport.h"

namespace qx {

// Installs a transport as the current one for as long as it lives (tests, tools).
class HttpTransportScope {
public:
    explicit HttpTransportScope(IHttpTransport& transport) : _transport(&transport), _previous(IHttpTransport::installed()) {
        IHttpTransport::setCurrent(&transport);
    }
    ~HttpTransportScope() { IHttpTransport::setCurrent(_previous == _transport ? nullptr : _previous); }
    HttpTransportScope(const HttpTransportScope&) = delete;
    HttpTransportScope& operator=(const HttpTransportScope&) = delete;

private:
    IHttpTransport* _transport;
    IHttpTransport* _previous;
};

}  // namespace qx

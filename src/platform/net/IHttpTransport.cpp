#include "platform/net/IHttpTransport.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

#include "platform/InstanceResets.h"
#include "platform/net/QtHttpTransport.h"
#include "platform/net/UnreachableHttpTransport.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Platform, &IHttpTransport::resetInstance);

struct TransportState {
    IHttpTransport* installed = nullptr;
    std::unique_ptr<QtHttpTransport> platform;
    // Made when the network first goes away.
    std::unique_ptr<UnreachableHttpTransport> unreachable;
    bool reachable = true;
    bool postRoutineAdded = false;
    Signal<bool> reachabilityChanged;
};

TransportState& state() {
    static TransportState s;
    return s;
}

// The platform's transport goes before the application object that its requests live in.
void dropPlatformTransport() { state().platform.reset(); }

}  // namespace

IHttpTransport& IHttpTransport::current() {
    auto& s = state();
    if (!s.reachable) {
        if (!s.unreachable) s.unreachable = std::make_unique<UnreachableHttpTransport>();
        return *s.unreachable;
    }
    if (s.installed) return *s.installed;
    if (!s.platform) {
        s.platform = std::make_unique<QtHttpTransport>();
        // The routine stays registered after a reset drops the transport, so the flag keeps a
        // later transport from adding it again.
        if (!s.postRoutineAdded) {
            qAddPostRoutine(&dropPlatformTransport);
            s.postRoutineAdded = true;
        }
    }
    return *s.platform;
}

IHttpTransport* IHttpTransport::installed() { return state().installed; }

void IHttpTransport::setCurrent(IHttpTransport* transport) { state().installed = transport; }

bool IHttpTransport::networkReachable() { return state().reachable; }

void IHttpTransport::setNetworkReachable(bool reachable) {
    auto& s = state();
    if (s.reachable == reachable) return;
    // Stored before the signal goes out, so a listener that asks for the current transport already
    // gets the right one.
    s.reachable = reachable;
    s.reachabilityChanged.dispatch(reachable);
}

Signal<bool>& IHttpTransport::networkReachabilityChanged() { return state().reachabilityChanged; }

void IHttpTransport::resetInstance() {
    auto& s = state();
    // The pointer is cleared first, so code run by closeAll no longer finds this transport
    // installed.
    if (IHttpTransport* installed = std::exchange(s.installed, nullptr)) installed->closeAll();
    s.platform.reset();
    s.unreachable.reset();
    // Set directly, so listeners get no signal for it.
    s.reachable = true;
    s.reachabilityChanged.removeAll();
}

}  // namespace qx

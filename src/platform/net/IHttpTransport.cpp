#include "platform/net/IHttpTransport.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

#include "platform/InstanceResets.h"
#include "platform/net/QtHttpTransport.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Platform, &IHttpTransport::resetInstance);

struct TransportState {
    IHttpTransport* installed = nullptr;
    std::unique_ptr<QtHttpTransport> platform;
    bool postRoutineAdded = false;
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
    if (s.installed) return *s.installed;
    if (!s.platform) {
        s.platform = std::make_unique<QtHttpTransport>();
        if (!s.postRoutineAdded) {
            qAddPostRoutine(&dropPlatformTransport);
            s.postRoutineAdded = true;
        }
    }
    return *s.platform;
}

IHttpTransport* IHttpTransport::installed() { return state().installed; }

void IHttpTransport::setCurrent(IHttpTransport* transport) { state().installed = transport; }

void IHttpTransport::resetInstance() {
    auto& s = state();
    if (IHttpTransport* installed = std::exchange(s.installed, nullptr)) installed->closeAll();
    s.platform.reset();
}

}  // namespace qx

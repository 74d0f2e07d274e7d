/*
 * Repeats the signal of one replaceable orientation listener on a static signal, so subscribers
 * keep their subscription when init brings in another listener.
 */
#include "core/native/OrientationChangeListener.h"

#include "platform/Connection.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, &OrientationChangeListener::reset);

struct Statics {
    std::shared_ptr<IOrientationListener> listener;
    ScopedConnection relay;
    std::unique_ptr<Signal<>> orientationChanged = std::make_unique<Signal<>>();
};

Statics& statics() {
    static Statics s;
    return s;
}

}  // namespace

void OrientationChangeListener::init(std::shared_ptr<IOrientationStage> stage, std::shared_ptr<IOrientationListener> listener) {
    Statics& s = statics();
    s.relay.disconnect();
    s.listener = std::move(listener);
    // A null listener stops here: the earlier one is already let go and the subscribers stay, but
    // nothing is relayed to them.
    if (!s.listener) return;
    s.listener->init(std::move(stage));
    // The signal is looked up at each dispatch, since reset() replaces the object and a captured
    // reference would dangle.
    s.relay = s.listener->orientationChanged().add([] { statics().orientationChanged->dispatch(); });
}

Signal<>& OrientationChangeListener::orientationChanged() { return *statics().orientationChanged; }

void OrientationChangeListener::reset() {
    Statics& s = statics();
    s.relay.disconnect();
    s.listener.reset();
    s.orientationChanged = std::make_unique<Signal<>>();
}

}  // namespace qx

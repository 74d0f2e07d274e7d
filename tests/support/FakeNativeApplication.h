/*
 * Stands in for the platform's application service: handlers subscribe through the signal
 * accessors, and the test then calls activate, deactivate, keyDown or exiting to dispatch a new
 * event to them. These senders share one gate, the initialized flag, so init has to run first. The
 * two system-mode setters flip keepAwake, which the test can read back.
 */
#pragma once

#include "core/native/INativeApplication.h"

namespace qx::test {

// Application events the test sends; like the real service, nothing fires before init.
class FakeNativeApplication : public INativeApplication {
public:
    ~FakeNativeApplication() override;
    bool initialized = false;
    bool keepAwake = false;

    void init() override { initialized = true; }
    Signal<const EventPtr&>& onDeactivate() override { return _deactivate; }
    Signal<const EventPtr&>& onActivate() override { return _activate; }
    Signal<const EventPtr&>& onKeyDown() override { return _keyDown; }
    Signal<const EventPtr&>& onExiting() override { return _exiting; }
    Signal<const EventPtr&>& onInvoke() override { return _invoke; }
    void setSystemModeKeepAwake() override { keepAwake = true; }
    void setSystemModeNormal() override { keepAwake = false; }

    // Sends the platform events.
    void activate() { send(_activate, "activate"); }
    void deactivate() { send(_deactivate, "deactivate"); }
    void keyDown() { send(_keyDown, "keyDown"); }
    void exiting() { send(_exiting, "exiting"); }

private:
    void send(Signal<const EventPtr&>& signal, const char* type) {
        // An event sent before init is dropped, not queued, so a later init does not deliver it.
        if (initialized) signal.dispatch(std::make_shared<Event>(type, false, true));
    }

    Signal<const EventPtr&> _deactivate;
    Signal<const EventPtr&> _activate;
    Signal<const EventPtr&> _keyDown;
    Signal<const EventPtr&> _exiting;
    Signal<const EventPtr&> _invoke;
};

}  // namespace qx::test

/*
 * Plays the native side of the application events: code under test subscribes through the signal
 * accessors, and each sender builds an event, dispatches it on the matching signal and hands it
 * back. There is no init step here, so an event goes out whenever the test sends it. The
 * keep-awake mode travels the other way, from the code under test into a flag the test reads.
 */
#pragma once

#include "core/native/INativeApplicationBridge.h"
#include "core/native/NativeInvokeEvent.h"
#include "core/native/NativeKeyEvent.h"

namespace qx::test {

// The platform's application events, sent by the test; records the keep-awake mode.
class FakeNativeApplicationBridge : public INativeApplicationBridge {
public:
    ~FakeNativeApplicationBridge() override;
    bool keepAwake = false;

    Signal<const EventPtr&>& activated() override { return _activated; }
    Signal<const EventPtr&>& deactivated() override { return _deactivated; }
    Signal<const EventPtr&>& keyDown() override { return _keyDown; }
    Signal<const EventPtr&>& exiting() override { return _exiting; }
    Signal<const EventPtr&>& invoked() override { return _invoked; }
    void setKeepAwake(bool on) override { keepAwake = on; }

    // Sends one platform event and returns it.
    EventPtr activate() { return send(_activated, std::make_shared<Event>(ACTIVATE)); }
    EventPtr deactivate() { return send(_deactivated, std::make_shared<Event>(DEACTIVATE)); }
    EventPtr pressKey(int keyCode) { return send(_keyDown, std::make_shared<NativeKeyEvent>(keyCode)); }
    EventPtr exit() { return send(_exiting, std::make_shared<Event>(EXITING, false, true)); }
    EventPtr invoke(std::string reason, std::vector<std::string> arguments) {
        return send(_invoked, std::make_shared<NativeInvokeEvent>(std::move(reason), std::move(arguments)));
    }

private:
    // Takes the event by value so that it still holds a reference after the dispatch; the caller
    // gets the very object the handlers received and can check what they did to it.
    static EventPtr send(Signal<const EventPtr&>& signal, EventPtr event) {
        signal.dispatch(event);
        return event;
    }

    Signal<const EventPtr&> _activated;
    Signal<const EventPtr&> _deactivated;
    Signal<const EventPtr&> _keyDown;
    Signal<const EventPtr&> _exiting;
    Signal<const EventPtr&> _invoked;
};

}  // namespace qx::test

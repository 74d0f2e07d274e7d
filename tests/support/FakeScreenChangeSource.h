#pragma once

#include <utility>

#include "platform/EventDispatcher.h"
#include "ui/navigation/IScreenChangeSource.h"

namespace qx::test {

// The screen manager's change notices, driven by the test: change(screen) announces the change,
// makes the screen current and completes the transition, as a cut does.
class FakeScreenChangeSource : public IScreenChangeSource {
public:
    ~FakeScreenChangeSource() override;
    Signal<DisplayObjectPtr, DisplayObjectPtr>& onCurrentScreenWillChange() override { return willChange; }
    EventDispatcher& screenEvents() override { return events; }
    DisplayObjectPtr getCurrentScreen() override { return current; }

    void change(DisplayObjectPtr screen) {
        willChange.dispatch(screen, current);
        current = std::move(screen);
        events.dispatchEvent(TRANSITION_COMPLETE);
    }

    Signal<DisplayObjectPtr, DisplayObjectPtr> willChange;
    EventDispatcher events;
    DisplayObjectPtr current;
};

}  // namespace qx::test

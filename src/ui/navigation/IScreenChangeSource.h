#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Signal.h"
#include "platform/display/DisplayObject.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What views hear of the screen manager's screen changes. The screen manager implements it and
// installs itself when it is created; until then there is none and nothing is heard.
class IScreenChangeSource {
public:
    // The event type dispatched on screenEvents() at the end of every screen transition.
    static constexpr const char* TRANSITION_COMPLETE = "transition_complete";

    virtual ~IScreenChangeSource() = default;

    // Dispatched at the start of every screen change with (new screen, current screen).
    virtual Signal<DisplayObjectPtr, DisplayObjectPtr>& onCurrentScreenWillChange() = 0;
    // The dispatcher of the manager's "transition_complete" event.
    virtual EventDispatcher& screenEvents() = 0;
    // The screen made current last; null before the first.
    virtual DisplayObjectPtr getCurrentScreen() = 0;

    // The installed source; null before the screen manager exists.
    static IScreenChangeSource* installed() { return InstalledSlot<IScreenChangeSource>::get(); }
    // Installs source (nullptr removes it).
    static void install(IScreenChangeSource* source) { InstalledSlot<IScreenChangeSource>::set(source); }
};

}  // namespace qx

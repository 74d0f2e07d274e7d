#pragma once

#include "platform/InstalledSlot.h"

namespace qx {

// What the screen manager's splash wrapper reads and asks of the start-up splash beyond its
// "AnimationCompleted" event. The app entry installs it over the preloader; without it the
// splash counts as not yet animated and is taken away without a word.
class IIntroSplash {
public:
    virtual ~IIntroSplash() = default;

    // Whether the splash's animation is already complete.
    virtual bool animationIsComplete() const = 0;
    // Called just before the splash is taken away with that animation type.
    virtual void prepareForTransitionOut(int animationType) = 0;

    // The installed one; null before the app entry installs it.
    static IIntroSplash* installed() { return InstalledSlot<IIntroSplash>::get(); }
    // Installs it (nullptr removes it).
    static void install(IIntroSplash* value) { InstalledSlot<IIntroSplash>::set(value); }
};

}  // namespace qx

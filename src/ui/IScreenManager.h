#pragma once

#include <memory>

#include "core/async/Future.h"
#include "platform/InstalledSlot.h"

namespace qx {
class DisplayObject;
class Sprite;
}  // namespace qx

namespace qx {

// The screen manager as the toolkit uses it; the screen manager implements it and installs
// itself when it is created.
class IScreenManager {
public:
    virtual ~IScreenManager() = default;
    // The bottom tooltip of a saved (or unsaved) playlist; completes once it has slid out.
    virtual FuturePtr showSavedTooltip(bool saved) = 0;
    // The screen last made current; null before the first one.
    virtual std::shared_ptr<DisplayObject> getCurrentScreen() { return nullptr; }
    // Whether the full-screen loading overlay is up.
    virtual bool isLoadingScreenDisplayed() { return false; }
    // The one shared popup overlay, redrawn over the whole stage; null without a manager.
    virtual std::shared_ptr<Sprite> getOverlay() { return nullptr; }
    // Takes the current popup and the overlay away and releases the back key's dismiss action.
    virtual void removePopup() {}
    // Goes back to the screen before the current one; nothing with an empty history.
    virtual void showPreviousScreen() {}
    // Makes the popup the one current popup, over the dimming overlay when asked.
    virtual void setCurrentPopUp(const std::shared_ptr<DisplayObject>& popup, bool withOverlay = true) {
        (void)popup, (void)withOverlay;
    }
    // The popup shown now; null without one.
    virtual std::shared_ptr<DisplayObject> currentPopUp() const { return nullptr; }
    // The one shared party header bar, built on first use; null without one.
    virtual std::shared_ptr<DisplayObject> getPartyHeader() { return nullptr; }

    // The installed one; null while the screen manager does not exist.
    static IScreenManager* installed() { return InstalledSlot<IScreenManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IScreenManager* value) { InstalledSlot<IScreenManager>::set(value); }
};

}  // namespace qx

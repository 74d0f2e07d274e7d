/*
 * Keeps the current screen, popup and overlay as plain fields that a test sets and inspects, with
 * no transitions or layout. Showing a popup just fills the slot, while removing it detaches the
 * popup and the overlay from whatever parents they were given. Several operations are also logged
 * as text in calls.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "ui/IScreenManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx::test {

// The screen manager as the toolkit sees it: a current screen, the loading flag, the shared
// overlay and a popup slot that takes the popup off its parent; records its calls.
class FakeScreenManager : public IScreenManager {
public:
    ~FakeScreenManager() override;
    FuturePtr showSavedTooltip(bool saved) override {
        calls.push_back(saved ? "showSavedTooltip saved" : "showSavedTooltip unsaved");
        return Future::completed();
    }
    std::shared_ptr<DisplayObject> getCurrentScreen() override { return currentScreen; }
    bool isLoadingScreenDisplayed() override { return loading; }
    std::shared_ptr<Sprite> getOverlay() override {
        // Counts requests for the overlay; nothing is drawn, and the same sprite is returned as
        // long as the field isn't replaced.
        ++overlayRedraws;
        return overlay;
    }
    void removePopup() override {
        calls.push_back("removePopup");
        if (popup) {
            // Either object may have no parent, since setCurrentPopUp attaches nothing. The slot
            // is emptied last because it may hold the final reference to the popup.
            if (auto* parent = popup->parent()) parent->removeChild(popup.get());
            if (auto* parent = overlay->parent()) parent->removeChild(overlay.get());
            popup = nullptr;
        }
        // Runs even when no popup was set, so a registered dismiss callback is dropped either way.
        NativeApplicationBackButtonUtil::unregisterDismissCallback();
    }
    void showPreviousScreen() override { calls.push_back("showPreviousScreen"); }
    void setCurrentPopUp(const std::shared_ptr<DisplayObject>& shown, bool withOverlay) override {
        calls.push_back(withOverlay ? "setCurrentPopUp overlay" : "setCurrentPopUp");
        // Replaces the slot without detaching an earlier popup from its parent.
        popup = shown;
    }
    std::shared_ptr<DisplayObject> currentPopUp() const override { return popup; }
    std::shared_ptr<DisplayObject> getPartyHeader() override { return partyHeader; }

    std::shared_ptr<DisplayObject> currentScreen;
    std::shared_ptr<DisplayObject> popup;
    std::shared_ptr<DisplayObject> partyHeader;
    bool loading = false;
    int overlayRedraws = 0;
    std::shared_ptr<Sprite> overlay = std::make_shared<Sprite>();
    std::vector<std::string> calls;
};

}  // namespace qx::test

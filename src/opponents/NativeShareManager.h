#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/native/IShareManager.h"
#include "core/native/IShareSheetBridge.h"
#include "platform/Connection.h"

namespace qx {

// The app's share sheet over the device's bridge: the invitation, a screenshot, a song or any
// text, with per-activity texts on iOS. Each share is tracked as a promotion of type "overlay"
// (display, then "click" with the chosen activity or "close"); its two listeners go at the
// first of the bridge's two events. Where the device has no sheet, nothing opens.
class NativeShareManager final : public IShareManager {
public:
    static constexpr const char* SHARE_USERNAME_TRACKING = "nativeShareUsername";
    static constexpr const char* SHARE_SONG_TRACKING = "nativeShareSong";

    explicit NativeShareManager(std::shared_ptr<IShareSheetBridge> bridge);
    ~NativeShareManager() override;
    NativeShareManager(const NativeShareManager&) = delete;
    NativeShareManager& operator=(const NativeShareManager&) = delete;

    void shareUsername() override;
    void shareScreenshot(const ScreenshotData& screenshotData, const std::string& trackingRef) override;
    void shareSong(const Song& song) override;
    FuturePtr shareText(const std::string& text, const std::string& trackingName,
                        const std::optional<std::string>& url = std::nullopt) override;

    // The shares waiting for the player's choice.
    std::size_t pendingShares() const { return _pending.size(); }

private:
    struct Pending {
        ScopedConnection didShare;
        ScopedConnection cancelled;
    };

    bool supported() const;
    // Listens to the sheet's outcome of one share: tracks it and completes result (when given).
    void listen(const std::string& trackingName, TriggerFuturePtr result);
    static void trackDisplay(const std::string& trackingName);

    std::shared_ptr<IShareSheetBridge> _bridge;
    std::list<Pending> _pending;
};

}  // namespace qx

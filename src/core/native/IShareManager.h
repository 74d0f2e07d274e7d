#pragma once

#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/native/ScreenshotData.h"

namespace qx {

class Song;

// The native share sheet for the player's invitation, a screenshot, a song or any text; each
// share is tracked as a promotion of type "overlay". Where the device has no sheet, nothing
// opens.
class IShareManager {
public:
    virtual ~IShareManager() = default;

    // The invitation to the game.
    virtual void shareUsername() = 0;
    // The picture and its text, tracked under trackingRef.
    virtual void shareScreenshot(const ScreenshotData& screenshotData, const std::string& trackingRef) = 0;
    // The song's share text and link.
    virtual void shareSong(const Song& song) = 0;
    // The text (then url when given); succeeds with the chosen activity type, fails when the
    // player cancelled or at once where there is no sheet.
    virtual FuturePtr shareText(const std::string& text, const std::string& trackingName,
                                const std::optional<std::string>& url = std::nullopt) = 0;
};

}  // namespace qx

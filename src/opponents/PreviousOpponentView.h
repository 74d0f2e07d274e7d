#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/OpponentDetails.h"

namespace qx {

// One row of the previous-opponents list (art CurrentOpponentPanel, centred on its origin):
// the opponent's picture, name and online or last-seen state. The row is one button that
// reports its presses and taps. Its picture is asked for only when the row first comes into the
// list's visibility window; a row that leaves the window withdraws its interest in the download,
// and asks again when shown later without its picture.
class PreviousOpponentView : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "CurrentOpponentPanel";
    // The marker of the practice bot's picture.
    static constexpr const char* BOT_PICTURE = "bot";

    using Handler = std::function<void(PreviousOpponentView&)>;

    explicit PreviousOpponentView(OpponentDetailsPtr opponentDetails);
    ~PreviousOpponentView() override;

    const OpponentDetailsPtr& opponentDetails() const { return _opponentDetails; }
    const MovieClipPtr& art() const { return _art; }
    // The address of the picture asked for; none before, "bot" for the practice bot.
    const std::optional<std::string>& pictureUrl() const { return _pictureUrl; }

    void onPress(Handler handler) { _onPress = std::move(handler); }
    void onTap(Handler handler) { _onTap = std::move(handler); }

    // Shows or hides the row for the visibility window.
    void setInWindow(bool visible);
    // Takes the row out of the list and lets its picture go.
    void destroy();

protected:
    // The picture frame's loaded picture arrived.
    bool hasLoadedPicture() const;
    void requestPicture();
    void releasePicture();

    OpponentDetailsPtr _opponentDetails;
    MovieClipPtr _art;
    std::optional<std::string> _pictureUrl;
    Handler _onPress;
    Handler _onTap;
    Lifetime _pictureWait;
    Lifetime _lifetime;
};

}  // namespace qx

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {

// The two player discs of the VIP pick screen: a tap swaps the player's and the opponent's
// disc and hands out the playlist records of the side now on show (the opponent's fetched
// once and kept). Taps are refused from a tap until 0.75 s after its records arrived; a failed
// fetch swaps back to the player's side and takes taps again 0.75 s later.
class UserSwapContainer : public Sprite {
public:
    static constexpr const char* DISC_LINKAGE = "pickAPlaylist_UserDisc";
    static constexpr const char* QUICK_LOAD = "quickLoad";
    static constexpr const char* REVEAL = "reveal";
    static constexpr double DISC_GAP = 20;
    static constexpr double SWAP_DURATION = 0.5;
    static constexpr double UNLOCK_DELAY = 0.75;
    static constexpr int PICTURE_SIZE = 200;

    using Records = std::vector<UserPlaylistInfoPtr>;

    UserSwapContainer(std::string opponentId, std::string opponentFbId);
    ~UserSwapContainer() override;

    // The records of the side now on show, after each swap.
    Signal<const Records&> swapSignal;

    // The tap: swaps the discs and fetches the records of the side on show.
    void swap();
    bool isOpponentShown() const { return _isOpponentShown; }
    // Whether a tap is taken now.
    bool takesTaps() const { return _takesTaps; }
    bool hasOpponentRecords() const { return _opponentPlaylistInfos.has_value(); }
    const MovieClipPtr& myDisc() const { return _myDisc; }
    const MovieClipPtr& opponentDisc() const { return _opponentDisc; }
    const std::string& opponentId() const { return _opponentId; }
    // Ends the tweens, the delayed unlock and the listeners of the swap signal.
    void destroy();

private:
    MovieClipPtr makeDisc(const std::string& fbId, const std::string& userId);
    void moveDiscs();
    void onRecords(const Records& records);
    void onFetchFailed();
    void unlockLater();
    const MovieClipPtr& discOnShow() const { return _isOpponentShown ? _opponentDisc : _myDisc; }

    std::string _opponentId;
    MovieClipPtr _myDisc;
    MovieClipPtr _opponentDisc;
    bool _isOpponentShown = false;
    bool _takesTaps = true;
    std::optional<Records> _opponentPlaylistInfos;
    Lifetime _fetchLife;
    Lifetime _lifetime;
};

using UserSwapContainerPtr = std::shared_ptr<UserSwapContainer>;

}  // namespace qx

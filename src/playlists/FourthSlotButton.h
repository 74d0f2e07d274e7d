#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/async/Future.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "playlists/TrialAnimationScheduler.h"
#include "shop/Playlist.h"

namespace qx {

class MasteryStarsHelper;

// The fourth slot of the pick screen: an animated button that takes the playlist
// recommendation, browses while it waits, reveals the playlist's cover on frames 29 to 57 and
// ends as a free trial, a free replay after a rewarded video, or a coin purchase card. Taps go
// to the click callback with the tapped clip or button.
class FourthSlotButton : public Sprite {
public:
    using ClickCallback = std::function<void(const DisplayObjectPtr& target)>;
    enum class Form { FreeTrial, Replay, Card };

    static constexpr const char* FREE_TRIAL_LINKAGE = "pickAPlaylist_FreeTrialSlot";
    static constexpr const char* REPLAY_LINKAGE = "pickAPlaylist_ReplaySlot";
    static constexpr const char* CARD_LINKAGE = "pickAPlaylist_PurchaseCard";
    // Frame numbers of the slot clips.
    static constexpr int COVER_READY_FRAME = 29;
    static constexpr int COVER_DONE_FRAME = 57;
    static constexpr int PICTURE_SIZE = 150;

    FourthSlotButton();
    ~FourthSlotButton() override;

    // Starts the button; only the first call has an effect.
    void init(bool forcePurchase, ClickCallback clickCallback);
    // Dispatched once when the button asks to be taken off the screen.
    Signal<>& requestRemove() { return _requestRemove; }
    // The cover clip of the clip on show.
    const MovieClipPtr& cover() const { return _playlistCover; }
    // The clip on show.
    const MovieClipPtr& button() const { return _button; }
    Form form() const { return _form; }
    const PlaylistPtr& playlist() const { return _playlist; }
    // The card's price and sale buttons; null on the other forms.
    MovieClipPtr priceButton() const;
    MovieClipPtr saleButton() const;
    // After a purchase from the card: the tapped button hides and the whole card plays.
    void becomePlayControl(const DisplayObjectPtr& tappedButton);
    bool isPlayControl() const { return _playControl; }

private:
    void onRecommendation(const Either& result);
    void coverReady();
    void coverDone();
    void ready();
    void buildPurchaseCard();
    void replaceClip(const MovieClipPtr& next);
    void loadPicture(const std::string& dynamicPicUrl, const DisplayObjectContainerPtr& holder);
    void onPicture(const BitmapDataPtr& picture, const DisplayObjectPtr& container);
    static void revealRecord(const MovieClipPtr& clip);
    bool isTryAgainSlot() const;
    bool hasVideo() const;
    void askForRemoval();
    void setupTrophy(const MovieClipPtr& cover);

    MovieClipPtr _button;
    FuturePtr _playlistFuture;
    PlaylistPtr _playlist;
    std::unique_ptr<TrialAnimationScheduler> _trialAnimationScheduler;
    MovieClipPtr _playlistCover;
    bool _forcePurchase = false;
    ClickCallback _clickCallback;
    Signal<> _requestRemove;
    Form _form = Form::FreeTrial;
    bool _initialized = false;
    bool _removalAsked = false;
    bool _playControl = false;
    std::string _pictureAddress;
    std::shared_ptr<MasteryStarsHelper> _stars;
    // Picture waits and the current clip's taps.
    Lifetime _pictureWait;
    Lifetime _lifetime;
};

using FourthSlotButtonPtr = std::shared_ptr<FourthSlotButton>;

}  // namespace qx

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/ServerCallEvent.h"
#include "shop/vip/PlaylistInfo.h"
#include "ui/navigation/InterstitialScreen.h"
#include "ui/transitions/IBackgroundColor.h"

namespace qx {

// After a game with a playlist the shop offered for a free try: first asks whether the player
// liked it (the thumbs card); after "liked it", offers to keep it for coins, at a reduced price
// for VIP members, or hands a player due VIP upsells to the VIP-versus-coins choice. Waits up to
// 60 s for the playlist's details; each showing counts two displays.
class BuyTriedPlaylistInsterstitial : public InterstitialScreen, public IBackgroundColor {
public:
    static constexpr const char* THUMBS_CLIP = "InterstitialPlaylistTriedThumbs";
    static constexpr const char* OFFER_CLIP = "InterstitialPlaylistTried";
    static constexpr const char* NO_DISCOUNT_BUTTON_CLIP = "buttons_KeepItNoDiscount";
    static constexpr int MAX_ALBUMS = 4;
    static constexpr TimeMs REQUEST_TIME_OUT = 60000;
    static constexpr const char* REFERENCE_SCREEN = "Try For Free Interstitial";
    static constexpr const char* PURCHASE_SCENARIO = "PurchaseWithDiscountScenario";
    static constexpr const char* PURCHASE_SOURCE = "gameEnds";
    // The collapsed picture's side and place on the card, in design units.
    static constexpr double COLLAPSED_SIZE = 270;
    static constexpr double COLLAPSED_Y = -120;

    explicit BuyTriedPlaylistInsterstitial(Value interstitial = {});
    ~BuyTriedPlaylistInsterstitial() override;

    std::uint32_t bgColor() const override { return STAGE_COLOR; }

    // The whole-number percentage off, followed by "%".
    static std::string percentageOff(int regular, int offered);

    const MovieClipPtr& contentB() const { return _contentB; }
    const MovieClipPtr& contentA() const { return _contentA; }
    const std::optional<PlaylistInfo>& playlistInfo() const { return _playlistInfo; }
    const Value& coinPack() const { return _coinPack; }
    bool isPromo() const { return _isPromo; }
    // The keep button that takes taps: the card's own, or the one without a discount.
    const MovieClipPtr& keepButton() const { return _keepButton; }
    const std::shared_ptr<Sprite>& loadingAnimation() const { return _loadingAnimation; }
    const MovieClipPtr& closeButton() const { return _closeButton; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;
    void onClose() override;

private:
    void onDetails(const ServerCallEventPtr& event);
    void showThumbsCard();
    void playEntryAnimation();
    void onLikedIt();
    void onCollapsed();
    void onDidntLike();
    void showOfferCard();
    void loadAlbums();
    void onKeepIt();
    void onPurchaseComplete();
    void onPurchaseCancelled();
    void closeInterstitial();
    void centreCards();
    int offeredPrice() const;
    bool showsDiscount() const;

    std::shared_ptr<Sprite> _loadingAnimation;
    MovieClipPtr _contentB;
    MovieClipPtr _contentA;
    MovieClipPtr _keepButton;
    std::optional<PlaylistInfo> _playlistInfo;
    Value _coinPack;
    bool _isPromo = false;
    bool _waiting = false;
    bool _answered = false;
    bool _closed = false;
    Timer timer;
    // The cards' animations, ended with the screen.
    Lifetime _animations;
};

}  // namespace qx

#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "playlists/FTUEPickPlaylistOverlay.h"
#include "playlists/FourthSlotButton.h"
#include "playlists/IPickAPlaylistView.h"
#include "playlists/PickAPlaylistListItem.h"
#include "playlists/PickPlaylistFooter.h"
#include "quiz/Genre.h"
#include "tracking/IPageContextTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IPlaylistTipScreen.h"
#include "ui/navigation/ISpecialEventBlockingScreen.h"
#include "ui/navigation/ITipScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class ButtonBounceHelper;
class PowerUpHelper;

// The playlist choice of a player who is not VIP: up to three offered playlists under the
// fourth slot, the footer with the shuffle (or power-up refill) button, the more-playlists
// button and the VIP line; the upsells and tutorial tips of the choice. It is rebuilt from
// nothing each time it reaches the display and scaled to fit between the header and the
// stage's edges. PickAPlaylistScreen.cpp builds and leaves the screen and handles the picks;
// PickAPlaylistScreenOffers.cpp holds the pick button, shuffles, the refill offer, the VIP
// interstitials and the tips.
class PickAPlaylistScreen final : public Sprite,
                                  public IPageContextTracking,
                                  public ITipScreen,
                                  public ITransitionScreen,
                                  public ISpecialEventBlockingScreen,
                                  public IDestroyable,
                                  public IPlaylistTipScreen {
public:
    static constexpr double ITEM_MARGIN_BOTTOM = 30;
    static constexpr double FOOTER_LIFT = 10;
    static constexpr double EARLY_FOOTER_DROP = 10;
    static constexpr double FIT_MARGIN = 60;
    static constexpr int SLOT_REFILL_FRAMES = 5;
    static constexpr double LABEL_MAX_WIDTH = 450;
    static constexpr double LABEL_INSET = 70;
    static constexpr double CUTOUT_MARGIN = 20;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;
    static constexpr int VIP_VS_CHOOSE_GAMES = 10;
    static constexpr int VIP_VS_CHOOSE_MAX_SHOWS = 3;
    static constexpr int VIP_VS_LIMITED_PLAYLISTS_EVERY = 10;
    static constexpr int VIP_VS_SHUFFLE_EVERY = 10;
    static constexpr int PICK_A_PLAYLIST_COUNTER_MIN = 3;
    static constexpr const char* TRACKING_NAME = "pick a playlist";
    static constexpr const char* SHOP_REFERENCE = "pick a playlist";
    static constexpr const char* FIRST_TIP_STATE = "FTUEStatePlayFirstChallenge";
    static constexpr const char* SECOND_TIP_STATE = "FTUEStatePlaySecondChallenge";
    static constexpr const char* FIRST_TIP_LINKAGE = "pickAPlaylist_PickPlaylistTip";
    static constexpr const char* SECOND_TIP_LINKAGE = "pickAPlaylist_ShuffleTip";
    static constexpr const char* FLAG_NUM_GET_MORE_PLAYLISTS_CLICK = "numGetMorePlaylistsClick";
    static constexpr const char* FLAG_NUM_SHUFFLES = "numShuffles";
    static constexpr const char* FLAG_GAMES_WITH_NO_VIP_INTERSTITIAL = "gamesWithNoVIPInterstitial";
    static constexpr const char* COUNTER_PVP_QUIZZES_PLAYED = "counter_numPvPQuizzesPlayed";
    static constexpr const char* VIP_VS_CHOOSE = "vipVsChoose";
    static constexpr const char* VIP_VS_SHUFFLE = "vipVsShuffle";

    explicit PickAPlaylistScreen(bool shouldDisplayBackButton);
    ~PickAPlaylistScreen() override;

    // The try-a-new-playlist overlay is due.
    bool willDisplayTip() const override;
    // No fourth slot: the pick-a-playlist tip is not complete, or the overlay is due.
    bool shouldHide4thSlot() const;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override { completeTipFuture(); }
    void destroy() override;

    // --- Tips
    bool shouldShowCutout(const std::string& state) override { return state == FIRST_TIP_STATE; }
    std::optional<Rectangle> getCutoutRectangle(const std::string& state) override;
    std::optional<Point> getTipPositionGlobal(const std::string& state) override;
    double getTipScale(const std::string& state) override;
    std::string getTipClass(const std::string& state) override;
    FuturePtr getTipCompleted(const std::string& state) override;
    void onShowTip(const std::string& state) override;
    void onRemoveTip(const std::string& state) override;

    // --- Offer and power-ups
    // Puts the right button in the footer's pick position: shuffle, free power-ups or sale.
    void updatePickButton();
    void onShuffleClicked();
    void onFreePowerUpsClicked();
    void onSaleClicked();
    // The saving of a refill offer in whole percent, held in 0..100.
    static int savingsPercent(double price, double oldPrice);

    // --- What the screen shows (tests)
    bool shouldDisplayBackButton() const { return _shouldDisplayBackButton; }
    const std::shared_ptr<Sprite>& content() const { return _content; }
    const MovieClipPtr& header() const { return _header; }
    const PickPlaylistFooterPtr& footer() const { return _footer; }
    const MovieClipPtr& pickButton() const { return _pickButton; }
    const std::vector<GenrePtr>& currentGenres() const { return _currentGenres; }
    const std::vector<PickAPlaylistListItemPtr>& listItems() const { return _listItems; }
    const std::shared_ptr<IPickAPlaylistView>& view() const { return _view; }
    // The view's fourth slot while one stands in the content.
    FourthSlotButtonPtr fourthSlot() const;
    const std::shared_ptr<FTUEPickPlaylistOverlay>& overlay() const { return _overlay; }
    double calculatedScale() const { return _calculatedScale; }
    double contentWidth() const { return _contentWidth; }
    bool shouldPingPowerupPack() const { return _shouldPingPowerupPack; }
    bool didShuffle() const { return _didShuffle; }
    const std::shared_ptr<ButtonBounceHelper>& buttonBounceHelper() const { return _buttonBounceHelper; }

private:
    // --- PickAPlaylistScreen.cpp
    void build();
    void onRemoved();
    void createContent(bool without4thSlot);
    void makeFooter(double y);
    void fitContent();
    void relayHeaderOnTablet();
    void renderPlaylistPicture(const BitmapDataPtr& picture, const DisplayObjectPtr& cover);
    void onClickGenreButton(const PickAPlaylistListItemPtr& item);
    void onClickFeaturedButton(const DisplayObjectPtr& target);
    void playReplay(const FourthSlotButtonPtr& slot);
    void buyFromCard(const FourthSlotButtonPtr& slot, const DisplayObjectPtr& tapped);
    void reportSlotPass();
    void onClickShop();
    void showOverlayIfDue();
    void onOrientationChanged();
    // --- PickAPlaylistScreenOffers.cpp
    FuturePtr usePowerUpAndTrack();
    void showVipVsChooseIfDue();
    void completeTipFuture();
    void showRefillPopup(bool free);

    bool _shouldDisplayBackButton;
    std::shared_ptr<IPickAPlaylistView> _view;
    std::shared_ptr<Sprite> _content;
    MovieClipPtr _header;
    PickPlaylistFooterPtr _footer;
    MovieClipPtr _pickButton;
    std::vector<GenrePtr> _currentGenres;
    std::vector<PickAPlaylistListItemPtr> _listItems;
    std::shared_ptr<FTUEPickPlaylistOverlay> _overlay;
    bool _didShuffle = false;
    bool _comingFromBuyPowerups = false;
    bool _shouldPingPowerupPack = false;
    bool _didDisplayShuffleTip = false;
    bool _showingFirstChallengeTip = false;
    bool _showingSecondChallengeTip = false;
    TriggerFuturePtr _tipCompletedFuture;
    double _calculatedScale = 0;
    double _contentWidth = 0;
    std::set<std::string> _picUrls;
    std::shared_ptr<ButtonBounceHelper> _buttonBounceHelper;
    std::unique_ptr<PowerUpHelper> _powerUpHelper;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _packChanged;
    ScopedConnection _slotRemoval;
    ScopedConnection _slotRefillFrames;
    int _framesToRefill = 0;
    // The listeners of one build (orientation, list items, the pick button's taps).
    Lifetime _buildLife;
    Lifetime _pickButtonLife;
    Lifetime _pictureObserver;
    Lifetime _lifetime;
};

}  // namespace qx

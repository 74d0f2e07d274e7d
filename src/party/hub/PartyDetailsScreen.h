#pragma once

#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/Party.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Timeline.h"
#include "tracking/IPageContextTracking.h"
#include "ui/TextFieldProperties.h"
#include "ui/navigation/ITipScreen.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class IPartyPackBanner;
class IPartyBadgeView;
class PartyTimeWatcher;
class RewardView;

// One party's details under the party header bar: its band with the name, time, description,
// rules strip, badge, bell and grand-prize button; the pack banner and the top-three rewards or
// the player's rank row in a scrolling area; the footer with the action of the moment and its
// play flow (PartyDetailsScreenFooter.cpp). Registered as "PartyDetailsScreen", built with the
// colour block the list's exit hands over (or none) and the party.
class PartyDetailsScreen : public MobilePartyHeaderScreen,
                           public ITipScreen,
                           public ITransitionScreen,
                           public IPageContextTracking {
public:
    static constexpr const char* LINKAGE_NAME = "PartyDetailsScreenSprite";
    static constexpr const char* TRACKING_NAME = "party details";
    // The tip state this screen hosts.
    static constexpr const char* TIP_STATE = "PARTY_DETAILS";
    // Heights of the coloured band, design units.
    static constexpr double HEADER_HEIGHT_SMALL = 460;
    static constexpr double HEADER_HEIGHT_LARGE = 540;
    static constexpr double GRAND_WINNER_HEIGHT = 77;

    explicit PartyDetailsScreen(PartyPtr party = nullptr, std::shared_ptr<DisplayObject> transitionShape = nullptr);
    ~PartyDetailsScreen() override;

    // The band's height for the party: large with limited rounds or requirements, plus the
    // grand-winner room when it has grand-winner data.
    static double getHeaderHeight(const Party& party);

    // Lays the screen out for a party.
    void setEvent(const PartyPtr& party);
    // Refreshes everything that depends on the party.
    void updateEventDisplay();
    // Refreshes the time text.
    void updateTimeDisplay();
    // Lays out the rules strip and picks the badge holder.
    void setupRoundsAndRequirements();
    // Asks whether party notifications can be received and sets the bell.
    void updateNotify();
    // Bell frame 1 when on, 2 when off.
    void setNotify(bool on);

    const PartyPtr& party() const { return _party; }
    const MovieClipPtr& view() const { return _view; }
    const MovieClipPtr& footer() const { return _footer; }
    const std::shared_ptr<Sprite>& scrollContainer() const { return _scrollContainer; }
    const std::shared_ptr<IPartyPackBanner>& packBanner() const { return _banner; }
    const ScrollControllerPtr& scroller() const { return _scroller; }
    const std::shared_ptr<Shape>& whiteCover() const { return _whiteCover; }
    // The holder the party's badge is drawn in.
    const std::shared_ptr<DisplayObjectContainer>& badgeHolder() const { return _badgeHolder; }
    // The footer's resting y, design units.
    double footerY() const { return _footerY; }
    bool entryCostShown() const { return _entryCostShown; }
    bool openingAnimationRunning() const { return _openingTimeline.isActive(); }

    // --- Base overrides
    std::uint32_t bgColor() const override { return BGCOLOR_WHITE; }
    std::string headerType() const override;
    std::uint32_t headerColor() const override;
    double headerAlpha() const override { return 0; }
    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;
    void destroy() override;

    // --- Transitions
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // --- The first-visit tip
    bool shouldShowCutout(const std::string& state) override { return state == TIP_STATE; }
    std::optional<Rectangle> getCutoutRectangle(const std::string& state) override;
    std::optional<Rectangle> getMouseEnabledRectangle(const std::string& state) override { return getCutoutRectangle(state); }
    std::optional<Point> getTipPositionGlobal(const std::string& state) override;
    double getTipScale(const std::string& state) override;
    std::string getTipClass(const std::string& state) override;
    FuturePtr getTipCompleted(const std::string& state) override;
    void onShowTip(const std::string& state) override;
    void onRemoveTip(const std::string& state) override;

protected:
    void init() override;
    void setup() override;
    void teardown() override;

private:
    // The header bar's height, over the top of the band.
    static constexpr double HEADER_BAR_HEIGHT = 100;

    void build();
    void refreshParties();
    void preloadNextRoundIfDue();
    void rebuildForOrientation();
    MovieClipPtr section(const char* path) const;

    // --- Layout and refresh (PartyDetailsScreenLayout.cpp)
    void drawBand(double width);
    void moveBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder);
    void updateRankRow();
    void updateGrandWinnerButton();
    void placeScrollContent();
    void widenForTablet();

    // --- Pack banner, bell and tip (PartyDetailsScreenPrompts.cpp)
    void checkPackBanner();
    void setupPackBanner();
    void removePackBanner();
    void onBellClicked();
    void enablePartyType(const std::string& badgeId, const std::string& partyId);
    void removeTip();

    // --- Scrolling and the opening animation (PartyDetailsScreenMotion.cpp)
    void addScroller();
    void releaseScroller();
    void updateWhiteCover();
    void runOpeningAnimation();

    // --- Footer (PartyDetailsScreenFooter.cpp)
    void updateFooter();
    void showTicketCost();
    void showRoundsProgress();
    void showEntryCost();
    void showComingStart();
    void showVipRow(const char* frame);
    void listenToPlay();
    void listenToVip();
    // Whether the button is already listened to; notes it when not.
    bool listenedTo(const DisplayObjectPtr& button);
    void onPlayClicked();
    void askToEnterOrRedo(bool redo);
    // Centres the text field, its icon and its count in the button as one line.
    static void centreTextIconAndCount(const std::shared_ptr<TextField>& text, const DisplayObjectPtr& icon,
                                       const std::shared_ptr<TextField>& count, const DisplayObjectPtr& button);

    PartyPtr _party;
    std::shared_ptr<DisplayObject> _transitionShape;
    MovieClipPtr _view;
    MovieClipPtr _topSection;
    MovieClipPtr _content;
    MovieClipPtr _rules;
    MovieClipPtr _scrollContent;
    MovieClipPtr _footer;
    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<Shape> _band;
    std::shared_ptr<Shape> _whiteCover;
    std::shared_ptr<Shape> _safeAreaStrip;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    std::shared_ptr<DisplayObjectContainer> _badgeHolder;
    PartyBadgePtr _shownBadge;
    std::unique_ptr<IPartyBadgeView> _rulesBadgeView;
    std::unique_ptr<RewardView> _rankRewards;
    std::shared_ptr<IPartyPackBanner> _banner;
    std::unique_ptr<PartyTimeWatcher> _timeWatcher;
    std::optional<TextFieldProperties> _timeTextLayout;
    // The name's box as drawn.
    std::optional<Rectangle> _nameBox;
    ScrollControllerPtr _scroller;
    Timeline _openingTimeline;
    FuturePtr _tipCompleted;
    double _footerY = 0;
    double _footerWidth = 640;
    double _scrollContentY = 0;
    double _descriptionY = 0;
    double _rankSpriteY = 0;
    double _rewardSectionY = 0;
    double _leaderboardButtonY = 0;
    bool _firstSetupPending = true;
    bool _rebuilding = false;
    bool _entryCostShown = false;
    bool _tipShown = false;
    // Listeners of the screen's life (party, time watcher), of one showing, of the play and VIP
    // buttons, of the banner and of the orientation.
    Lifetime _life;
    Lifetime _shown;
    Lifetime _footerListeners;
    // The footer buttons listened to under _footerListeners (the footer's frames swap them).
    std::vector<std::weak_ptr<DisplayObject>> _listenedButtons;
    Lifetime _bannerListeners;
    ScopedConnection _orientation;
    ScopedConnection _grandWinnerClick;
};

}  // namespace qx

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "party/logic/Party.h"
#include "party/round/LeaderboardViewBase.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "tracking/IPageContextTracking.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The leaderboard of one party under the party header bar: live (loaded from the server on
// entry, opened on the player's row) or, after a reward claim, final (the stored standing with
// its podium). A tap on a row's picture opens that player's profile; the bar's tap scrolls to
// the top, its back button goes back. Registered by class name: party code opens it with the
// party and whether it comes from the reward claim.
class LeaderboardScreen : public MobilePartyHeaderScreen, public ITransitionScreen, public IPageContextTracking {
public:
    static constexpr const char* LINKAGE_NAME = "PartyLeaderboardSprite";
    static constexpr const char* TRACKING_NAME = "party leaderboard";

    LeaderboardScreen(PartyPtr party, bool fromClaimRewards);
    ~LeaderboardScreen() override;

    // Colours the header, fills the view and sets the title.
    void setData(const PartyPtr& party, const std::vector<LeaderboardEntry>& entries);
    // Stores the title upper-cased and shows it in the header when there is one.
    void setTitle(const std::string& text);
    // Gives the view's viewport to its list.
    void setupScrollController();
    void setHeaderColor(std::uint32_t colour) override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    void prepareForTransitionAsComplete() override {}

    void destroy() override;

    // --- For tests ---
    const PartyPtr& party() const { return _party; }
    const std::string& title() const { return _title; }
    LeaderboardViewBase* view() const { return _view.get(); }
    const MovieClipPtr& content() const { return _content; }
    bool leaderboardLoaded() const { return _leaderboardLoaded; }
    Signal<std::string>& profileClickSignal() { return _profileClickSignal; }

protected:
    std::uint32_t bgColor() const override { return BGCOLOR_WHITE; }
    std::string headerType() const override { return IPartyHeaderView::TYPE_TEXT; }
    std::string headerText() const override { return _title; }
    void init() override;
    void setup() override;
    void teardown() override;

private:
    Rectangle computeViewport() const;
    void layoutHeader();
    void widenTitle(DisplayObjectContainer& clip);
    void restoreTitle();
    void load();
    void fillFromParty();
    void openProfile(const std::string& userId);
    void onOrientationChanged();

    PartyPtr _party;
    bool _fromClaimRewards;
    std::string _title;
    bool _leaderboardLoaded = false;
    bool _destroyed = false;
    MovieClipPtr _content;
    std::shared_ptr<Sprite> _scrollContainer;
    std::unique_ptr<LeaderboardViewBase> _view;
    Signal<std::string> _profileClickSignal;
    std::shared_ptr<Shape> _safeAreaStrip;
    // The bar's title field as its art places it, while this screen widens it.
    struct TitleArt {
        std::weak_ptr<TextField> field;
        double x = 0;
        double width = 0;
        bool mouseEnabled = true;
    };
    std::optional<TitleArt> _titleArt;
    ScopedConnection _headerTap;
    ScopedConnection _back;
    ScopedConnection _orientation;
    Lifetime _life;
};

}  // namespace qx

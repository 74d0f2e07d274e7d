#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "server/OpponentDetails.h"
#include "tracking/IPageContextTracking.h"
#include "tracking/IPageTracking.h"
#include "ui/transitions/IBackgroundColor.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class GoldRushNextChallengeButton;

// The card a player sees on first opening a challenge another player made: the round's
// playlist, the challenger's picture, name, location and music compatibility, and a bottom bar
// (the gold-rush bar while the player's double coins run) whose buttons dispatch
// "acceptChallenge" or "cancelChallenge" for the challenge flow to act on.
class NewChallengeDetailsScreen : public Sprite,
                                  public ITransitionScreen,
                                  public virtual IPageTracking,
                                  public IPageContextTracking,
                                  public IBackgroundColor {
public:
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x20A7FC;
    static constexpr double BAR_BOTTOM_OFFSET = 140;
    static constexpr int INTRO_LAST_FRAME = 73;
    static constexpr double SLIDE_DELAY = 1;
    static constexpr double SLIDE_DURATION = 0.5;
    static constexpr double TABLET_LEFT = 15;
    static constexpr double BUTTON_GAP = 10;
    static constexpr const char* CARD_LINKAGE = "NewChallengeDetailsPanel";
    static constexpr const char* EVENT_ACCEPT_CHALLENGE = "acceptChallenge";
    static constexpr const char* EVENT_CANCEL_CHALLENGE = "cancelChallenge";

    NewChallengeDetailsScreen(OpponentDetailsPtr opponent, PvPStatusPtr challenge, bool startWhenClosing = true);
    ~NewChallengeDetailsScreen() override;

    std::string getTrackingName() const override { return "new challenge"; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;
    std::uint32_t bgColor() const override { return BACKGROUND_COLOR; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The bar's place under the anchoring rule, in card units; none when the card's own holds.
    static std::optional<double> anchoredBarY(double stageHeight, double scaleRatio, double widthScaleRatio,
                                              double bottomInset, double barScale, bool safeArea);

    const MovieClipPtr& card() const { return _card; }
    // The bar on show: the card's own or the gold-rush bar.
    const DisplayObjectPtr& bar() const { return _bar; }
    const std::shared_ptr<GoldRushNextChallengeButton>& goldRushBar() const { return _goldRushBar; }

private:
    void build();
    void buildCard();
    void setupOrdinaryBar(const MovieClipPtr& bar);
    void setupGoldRushBar(double y);
    void anchor(const DisplayObjectPtr& bar);
    void onOrientationChanged();
    void dispatchChoice(const char* type);

    OpponentDetailsPtr _opponent;
    PvPStatusPtr _challenge;
    std::shared_ptr<Sprite> _container;
    MovieClipPtr _card;
    DisplayObjectPtr _bar;
    std::shared_ptr<GoldRushNextChallengeButton> _goldRushBar;
    std::vector<Tween> _barTweens;
    ScopedConnection _orientationListener;
    Lifetime _buildLife;
    Lifetime _lifetime;
};

}  // namespace qx

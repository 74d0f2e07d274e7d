#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/async/FutureTimer.h"
#include "core/async/TriggerFuture.h"
#include "party/logic/MyPartyData.h"
#include "party/logic/Party.h"
#include "party/logic/PartyResource.h"
#include "party/logic/PartyRewardResult.h"
#include "party/round/ILevelXPView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"
#include "ui/IPartyBadgeView.h"
#include "ui/navigation/MobilePartyScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class TextNumberAnimator;

// Drives one reward's clip (rewardAnimationTicket_32) on a claim card: the reveal up to its
// "ANIM_DONE" stop, then the section of the reward's type with its counter, badge, picture or
// level meter, finished when the count ends (counted types) or 1000 ms into the section.
class ClaimRewardAnimation {
public:
    static constexpr const char* XP_REWARD = "xpReward";
    static constexpr const char* VIP_REWARD = "vipReward";
    static constexpr const char* TICKET_REWARD = "ticketReward";
    static constexpr const char* POWERUP_REWARD = "powerupReward";
    static constexpr const char* COIN_REWARD = "coinReward";
    static constexpr const char* BADGE_REWARD = "badgeReward";
    static constexpr const char* DOUBLE_COUNT_ERROR = "ClaimRewardsScreen tried to play more than one counter anim";

    ClaimRewardAnimation(PartyResource resource, MovieClipPtr movieClip, MyPartyDataPtr prevData);
    ~ClaimRewardAnimation();
    ClaimRewardAnimation(const ClaimRewardAnimation&) = delete;
    ClaimRewardAnimation& operator=(const ClaimRewardAnimation&) = delete;

    // Plays the clip from frame 1; completes at its "ANIM_DONE".
    FuturePtr showReward();
    // Completes when the type's animation has ended; it starts once the reveal has completed.
    FuturePtr playAnimation();
    void hide();
    void dispose();

    const PartyResource& resource() const { return _resource; }
    const MovieClipPtr& clip() const { return _clip; }
    // The section label of a reward type; empty for an unknown type.
    static std::string sectionOf(const std::string& type);

private:
    void start();
    void onChild(const DisplayObjectPtr& child);
    void count(const std::shared_ptr<TextField>& field, int end);
    void finish();
    bool counted() const;

    PartyResource _resource;
    MovieClipPtr _clip;
    MyPartyDataPtr _prevData;
    bool _countStarted = false;
    bool _started = false;
    ILevelXPViewPtr _levelView;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    std::shared_ptr<TextNumberAnimator> _counter;
    FutureTimerPtr _sectionTimer;
    std::shared_ptr<TriggerFuture> _revealed = std::make_shared<TriggerFuture>();
    std::shared_ptr<TriggerFuture> _finished = std::make_shared<TriggerFuture>();
    ScopedConnection _animDone;
    ScopedConnection _added;
    Lifetime _life;
};

// Collects the rewards of the ended parties one card after another: collect, reveal, claim
// (the reward counters), then the final leaderboard and the next card; after the last, the
// party list. Registered by class name; the party manager opens it.
class ClaimRewardsScreen : public MobilePartyScreen, public ITransitionScreen {
public:
    static constexpr const char* LINKAGE_NAME = "PartyClaimRewardsScreenSprite";
    static constexpr const char* CARD_LINKAGE_NAME = "PartyClaimOneRewardSprite";

    ClaimRewardsScreen();
    ~ClaimRewardsScreen() override;

    void setData(const std::shared_ptr<PartyRewardResult>& result, int numMore, const MyPartyDataPtr& previousData);
    FuturePtr playClaimAnimations();
    void showLoadingWheel();
    void removeLoadingWheel();
    FuturePtr animateOutComplete() const;

    std::uint32_t bgColor() const override { return BGCOLOR_WHITE; }
    void destroy() override;

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    void prepareForTransitionAsComplete() override {}

    // --- For tests ---
    const MovieClipPtr& backdrop() const { return _backdrop; }
    const MovieClipPtr& card() const { return _card; }
    const PartyPtr& currentParty() const { return _currentParty; }
    int cardsShown() const { return _cardsShown; }
    const std::vector<std::unique_ptr<ClaimRewardAnimation>>& animations() const { return _animations; }
    const MovieClipPtr& wheel() const { return _wheel; }

protected:
    void init() override;
    void setup() override;

private:
    void collectNext();
    void showCard(const std::shared_ptr<PartyRewardResult>& result, int numMore, const MyPartyDataPtr& previousData);
    void resetCard(bool first);
    void offerClaim();
    void claim();
    void showLeaderboardState();
    void onLocal();
    void onGlobal();
    void onNext();
    FuturePtr slideCardOut();
    void onOrientationChanged();
    void layoutBackdrop();
    DisplayObjectPtr cardChild(const std::string& name) const;
    void disposeAnimations();

    MovieClipPtr _backdrop;
    MovieClipPtr _card;
    MovieClipPtr _wheel;
    std::vector<PartyPtr> _toCollect;
    PartyPtr _currentParty;
    int _cardsShown = 0;
    std::vector<std::unique_ptr<ClaimRewardAnimation>> _animations;
    std::shared_ptr<TriggerFuture> _cardOut;
    bool _introDone = false;
    bool _returnFromLeaderboard = false;
    Timeline _sequence;
    std::vector<Timeline> _introTimelines;
    double _cardX = 0;
    double _cardWidth = 0;
    double _leaderboardY = 0;
    double _width = 0;
    double _height = 0;
    ScopedConnection _claimTap;
    ScopedConnection _localTap;
    ScopedConnection _globalTap;
    ScopedConnection _orientation;
    Lifetime _life;
};

}  // namespace qx

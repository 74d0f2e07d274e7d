/*
 * Runs the screen that pays out rewards of ended parties, one card at a time. collectNext takes
 * the front party of _toCollect, asks the party service to collect it, and passes the result
 * through setData to showCard, which fills the card and builds one ClaimRewardAnimation per reward
 * clip. When the reveals are done the claim button appears; claim plays the counters in turn,
 * showLeaderboardState follows, and onNext slides the card out and returns to collectNext. Futures
 * link these steps, _sequence queues most of the screen's tweens in order, and callbacks check a
 * guard of _life because they can run after their object has ended.
 */
#include "party/round/ClaimRewardsScreen.h"

#include <algorithm>

#include "core/async/FutureTimer.h"
#include "core/log/Logger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/logic/TrackedParty.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "server/IGameHost.h"
#include "tracking/TrackerController.h"
#include "ui/CashAmountUIManager.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/TicketsUIManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IPartyHeaderView.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS(ClaimRewardsScreen, "party.round");
QX_REGISTER_INTERFACE(ClaimRewardsScreen, MobilePartyScreen);

namespace qx {

namespace {

// Length of one leg of a rise. A child rising in resetCard runs three legs, 0.51 in all, before
// its own start delay.
constexpr double RISE_STEP = 0.17;
constexpr double CARD_SLIDE = 0.25;
// Given in milliseconds because it goes to FutureTimer, unlike the constants around it, which go
// to Tween.
constexpr TimeMs SECTION_FINISH_MS = 1000;
constexpr double COUNT_DELAY = 0.25;
constexpr double AFTER_CLAIM_PAUSE = 1;
// The stops that end the type sections of a reward clip.
constexpr int SECTION_STOPS[] = {102, 146, 187, 276, 369, 430};

void click() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundButtonClick);
}

// Accepts a null field, so callers can pass a lookup result straight in. Without a translation
// manager the raw key is shown and the values are dropped.
void claimRewardsScreenSetText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    ITranslationManager* translations = UIUtils::translationManager();
    field->setText(translations ? translations->getText(key, values) : key);
}

// The pointer leads into the installed PartyManager and is not owned here. It is null while no
// manager is installed, so callers check it on each use instead of keeping it.
PartyService* service() {
    PartyManager* manager = PartyManager::installed();
    return manager ? &manager->partyService() : nullptr;
}

// Asks the service afresh on each call. Without a service the list is empty, which collectNext
// treats the same as having nothing left to collect.
std::vector<PartyPtr> partiesToCollect() {
    PartyService* parties = service();
    return parties ? parties->getPartiesWithRewardsToClaim() : std::vector<PartyPtr>{};
}

bool isWebAddress(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        // Only the address is lowered, so prefixes must be written in lower case. The cast matters
        // because tolower is undefined for negative char values.
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return (startsWith("http://") && url.size() > 7) || (startsWith("https://") && url.size() > 8);
}

}  // namespace

// --- ClaimRewardAnimation ---

ClaimRewardAnimation::ClaimRewardAnimation(PartyResource resource, MovieClipPtr movieClip, MyPartyDataPtr prevData)
    : _resource(std::move(resource)), _clip(std::move(movieClip)), _prevData(std::move(prevData)) {
    // The clip must not be null; showCard's addAnimation skips a missing one before it gets here.
    // It is made visible again because init and hide both leave reward clips invisible.
    _clip->gotoAndStop(1);
    _clip->setVisible(true);
    // A badge reward already shows its badge during the reveal, on the icon of frame 1. Once the
    // section places a badgeContainer, onChild swaps this view for one built there.
    if (_resource.type() == PartyResource::BADGE && _resource.badgeId())
        if (auto icon = std::dynamic_pointer_cast<DisplayObjectContainer>(_clip->getChildByName("rewardIcon")))
            if (IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed()) {
                _badgeView = factory->create(icon);
                if (_badgeView) _badgeView->setBadge(std::make_shared<PartyBadge>(*_resource.badgeId(), 1, 0, _resource.amount()));
            }
}

// dispose has to stand being run twice: disposeAnimations calls it and then destroys the object,
// which calls it again here.
ClaimRewardAnimation::~ClaimRewardAnimation() { dispose(); }

std::string ClaimRewardAnimation::sectionOf(const std::string& type) {
    if (type == PartyResource::COINS) return COIN_REWARD;
    if (type == PartyResource::POWERUPS) return POWERUP_REWARD;
    if (type == PartyResource::TICKETS) return TICKET_REWARD;
    if (type == PartyResource::BADGE) return BADGE_REWARD;
    if (type == PartyResource::VIP_DAYS) return VIP_REWARD;
    if (type == PartyResource::XP_BONUS) return XP_REWARD;
    return {};
}

bool ClaimRewardAnimation::counted() const {
    const std::string type = _resource.type();
    return type == PartyResource::COINS || type == PartyResource::POWERUPS || type == PartyResource::TICKETS;
}

FuturePtr ClaimRewardAnimation::showReward() {
    // The listener is attached before the clip starts, and drops itself before completing, so a
    // later "ANIM_DONE" while the section plays does not complete _revealed again.
    _animDone = _clip->addEventListener("ANIM_DONE", [this](Event&) {
        _animDone.disconnect();
        _revealed->complete();
    });
    _clip->gotoAndPlay(1);
    return _revealed;
}

// May be called before or after the reveal ends, as the start hangs on _revealed. Further calls
// return the same future, and _started keeps the section from starting twice.
FuturePtr ClaimRewardAnimation::playAnimation() {
    const Guard alive = _life.guard();
    _revealed->onSuccess([this, alive] {
        if (!alive.expired()) start();
    });
    return _finished;
}

void ClaimRewardAnimation::start() {
    if (_started) return;
    _started = true;
    // Attached before the jump to the section, so that children the timeline places while it plays
    // reach onChild.
    _added = _clip->addEventListener(DisplayEventType::ADDED, [this](Event& e) {
        if (auto child = std::dynamic_pointer_cast<DisplayObject>(e.target() ? e.target()->shared_from_this() : nullptr))
            onChild(child);
    });
    const std::string section = sectionOf(_resource.type());
    const std::optional<int> frame = section.empty() ? std::nullopt : _clip->frameOfLabel(section);
    // A type without a label, or a clip lacking that label, finishes at once. Otherwise the chain
    // in playClaimAnimations would wait forever and the remaining rewards would not play.
    if (!frame) {
        Logger::warn("ClaimRewardsScreen", "no section for the reward " + _resource.type());
        finish();
        return;
    }
    if (counted()) {
        // A counted section that stops without its counter ends there, so the card goes on.
        for (int stop : SECTION_STOPS)
            if (stop > *frame && stop <= _clip->totalFrames()) {
                // Picks the first stop after the section's start, which relies on SECTION_STOPS
                // being in ascending order. For a section starting at frame 150, 102 and 146 are
                // passed over and 187 is taken; frame scripts are indexed from zero, hence 186.
                _clip->addFrameScript(stop - 1, [this] {
                    // Once a count is running, its own callback ends the reward, so reaching the
                    // stop must not cut it short.
                    if (_countStarted || _finished->isComplete()) return;
                    Logger::warn("ClaimRewardsScreen", "the section of " + _resource.type() + " has no counter");
                    finish();
                }, _life.guard());
                break;
            }
    } else {
        // The timer is kept as a member so that dispose can let go of it.
        _sectionTimer = FutureTimer::delay(static_cast<double>(SECTION_FINISH_MS));
        _sectionTimer->onSuccess([this, alive = _life.guard()] {
            if (!alive.expired()) finish();
        });
    }
    // The playhead moves only after the listener and the script or timer are in place, so the
    // section cannot run ahead of what ends it.
    _clip->gotoAndPlay(*frame);
    // Children already standing on the section's first frame count as added.
    for (int i = 0; i < _clip->numChildren(); ++i) onChild(_clip->getChildAt(i));
}

// Sets up a child of the section by its instance name. It is fed by the ADDED listener and by the
// loop in start, so the branches have to cope with a child that turns up more than once.
void ClaimRewardAnimation::onChild(const DisplayObjectPtr& child) {
    if (!child || _finished->isComplete()) return;
    const std::string& name = child->name();
    const std::string type = _resource.type();
    if (name == "coinCounter") {
        auto field = std::dynamic_pointer_cast<DisplayObjectContainer>(child);
        auto text = field ? field->getDescendantAs<TextField>("numCoinsText") : nullptr;
        // Coins and power-ups share this counter clip, so the reward type decides which balance is
        // counted. For other types the clip is left alone.
        if (type == PartyResource::COINS)
            count(text, CashAmountUIManager::cashAmount());
        else if (type == PartyResource::POWERUPS)
            count(text, PowerUpUIManager::powerupAmount());
    } else if (name == "ticketCounter") {
        auto field = std::dynamic_pointer_cast<DisplayObjectContainer>(child);
        count(field ? field->getDescendantAs<TextField>("numTicketsText") : nullptr, TicketsUIManager::ticketAmount());
    } else if (name == "picture") {
        // A "picture" clip can hold an inner child of the same name. The inner one is skipped,
        // because handling the outer clip already loads the image into it.
        if (child->parent() && child->parent()->name() == "picture") return;
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) {
            ButtonHelper::safeGoLabel(clip.get(), "normal");
            auto inner = clip->getChildByName("picture");
            // Measured before the picture loads, and used for both sides so that the result is
            // square: a clip 50 wide gives 80 by 80.
            const double width = clip->width() * 1.6;
            // The callback captures only the width, not this object, so it does not depend on the
            // animation still existing when the picture arrives.
            PictureManager::loadMyUserPicture(
                [width](const BitmapDataPtr&, const std::shared_ptr<DisplayObject>& container) {
                    if (container) {
                        container->setWidth(width);
                        container->setHeight(width);
                    }
                },
                inner ? inner : child);
        }
    } else if (name == "badgeContainer") {
        if (!_resource.badgeId()) return;
        if (auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
            if (IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed()) {
                _badgeView = factory->create(holder);
                if (_badgeView) _badgeView->setBadge(std::make_shared<PartyBadge>(*_resource.badgeId(), 1, 0, _resource.amount()));
            }
    } else if (name == "partyLevelInfo") {
        // One meter is enough; building another for a repeated add would restart its animation
        // from the old data.
        if (_levelView) return;
        auto meter = std::dynamic_pointer_cast<MovieClip>(child);
        if (!meter) return;
        _levelView = ILevelXPView::create(meter, nullptr, true);
        if (_levelView) {
            // _prevData is the copy taken before the collect, so the meter starts at the old level
            // and XP and then moves to the present values. Setting it after animateToData would
            // lose that starting point.
            _levelView->setData(_prevData);
            if (PartyService* parties = service()) _levelView->animateToData(parties->getMyPartyData());
        }
    } else if (name == "rewardIcon") {
        if (auto icon = std::dynamic_pointer_cast<MovieClip>(child))
            if (icon->frameOfLabel(type)) icon->gotoAndStop(type);
    }
}

// Counts up to the current balance, which is taken to include the reward already. With a balance
// of 120 and a reward of 20 the text starts at 100 and ends at 120.
void ClaimRewardAnimation::count(const std::shared_ptr<TextField>& field, int end) {
    // A second counter would compete for the same finish, so the first one is kept and the repeat
    // is only logged.
    if (_countStarted) {
        Logger::deprecatedError(DOUBLE_COUNT_ERROR);
        return;
    }
    // Leaves _countStarted false when the text is missing, which lets the frame script set in
    // start end the section.
    if (!field) return;
    _countStarted = true;
    const int start = end - _resource.amount();
    _counter = TextNumberAnimator::create(field, start, [this, alive = _life.guard()] {
        if (!alive.expired()) finish();
    });
    // Each unit adds 0.15 up to a limit of 1: a reward of 3 counts for 0.45, while a reward of 20
    // would need 3 and is held to 1.
    const double seconds = std::min(1.0, (end - start) * 0.15);
    Tween::delayedCall(COUNT_DELAY, [this, end, seconds] {
        // dispose may have dropped the counter during the delay.
        if (_counter) _counter->animateTo(end, seconds);
    }, {.owner = _life.guard()});
}

// Reached from the counter, the section timer, the frame script or a missing section, and only the
// first call counts. The listener is dropped before completing, so children added later no longer
// trigger anything.
void ClaimRewardAnimation::finish() {
    if (_finished->isComplete()) return;
    _added.disconnect();
    _finished->complete();
}

void ClaimRewardAnimation::hide() {
    // The clip is captured by copy because the callback uses nothing else of this object. Alpha
    // goes back to 1 once the clip is invisible, so the next card that reuses it does not start
    // transparent.
    Tween::to(_clip, 0.17, {{"alpha", 0}}, {.owner = _life.guard(), .onComplete = [clip = _clip] {
        clip->setVisible(false);
        clip->setAlpha(1);
    }});
}

// Does not complete _revealed or _finished: whoever waits on them is simply not called, which
// keeps a torn-down card from moving the flow on. Ending _life turns the remaining guarded
// callbacks into no-ops.
void ClaimRewardAnimation::dispose() {
    _animDone.disconnect();
    _added.disconnect();
    if (_levelView) _levelView->dispose();
    _levelView.reset();
    _counter.reset();
    _sectionTimer.reset();
    _life.end();
}

// --- ClaimRewardsScreen ---

ClaimRewardsScreen::ClaimRewardsScreen() {
    // _width and _height are in the backdrop's own units, since the backdrop is scaled by the same
    // ratio. A stage 1500 wide with a ratio of 1.5 gives 1000, which scales back to 1500.
    const double r = UIUtils::widthScaleRatio;
    _width = UIUtils::stageWidth() / r;
    _height = UIUtils::stageHeight() / r;
    _backdrop = ClipLibrary::instance().create(LINKAGE_NAME);
    // An empty clip stands in when the library has none, so the rest of the class can use
    // _backdrop without a null check. The card gets the same treatment below.
    if (!_backdrop) _backdrop = std::make_shared<MovieClip>();
    _backdrop->setScaleX(r);
    _backdrop->setScaleY(r);
    addChild(_backdrop);
    layoutBackdrop();
    _card = std::dynamic_pointer_cast<MovieClip>(_backdrop->getChildByName("content"));
    if (!_card) _card = ClipLibrary::instance().create(CARD_LINKAGE_NAME);
    if (!_card) _card = std::make_shared<MovieClip>();
    // The card leaves the backdrop because it has its own scale and must not move along when init
    // slides the backdrop in.
    UIUtils::removeFromParent(_card);
    _card->setScaleX(UIUtils::scaleRatio);
    _card->setScaleY(UIUtils::scaleRatio);
    // Kept without the scale so that onOrientationChanged can apply a new ratio: a card 600 wide
    // at 1.5 is stored as 400. The lower bound prevents a division by zero.
    _cardWidth = _card->width() / std::max(0.0001, UIUtils::scaleRatio);
    _cardX = (UIUtils::stageWidth() - _card->width()) / 2;
    _card->setX(_cardX);
    _card->gotoAndStop(1);
    addChild(_card);
    if (auto reward = std::dynamic_pointer_cast<MovieClip>(_card->getChildByName("reward"))) reward->stop();
    _card->setVisible(false);
    if (auto board = _card->getChildByName("leaderboard")) _leaderboardY = board->y();
    _toCollect = partiesToCollect();
    // No card is showing yet, so the first result must not wait for one to slide out.
    _cardOut = TriggerFuture::completed();
    _sequence = Timeline::create({.owner = _life.guard()});
}

// The lifetime ends before the members are destroyed, so callbacks still held by futures or tweens
// see an expired guard.
ClaimRewardsScreen::~ClaimRewardsScreen() { _life.end(); }

// Works in backdrop units. The city gets only its y here, because init reads and animates its x.
void ClaimRewardsScreen::layoutBackdrop() {
    if (auto background = _backdrop->getChildByName("background")) {
        background->setWidth(_width);
        background->setHeight(_height);
    }
    if (auto clouds = _backdrop->getChildByName("clouds")) {
        clouds->setX((_width - clouds->width()) / 2);
        clouds->setY(_height - clouds->height());
    }
    if (auto city = _backdrop->getChildByName("city")) city->setY(_height - city->height());
}

DisplayObjectPtr ClaimRewardsScreen::cardChild(const std::string& name) const {
    return _card ? _card->getChildByName(name) : nullptr;
}

// destroy clears _cardOut, and a completed future then stands in for it, so callers do not get
// null.
FuturePtr ClaimRewardsScreen::animateOutComplete() const {
    return _cardOut ? FuturePtr(_cardOut) : FuturePtr(Future::completed());
}

void ClaimRewardsScreen::init() {
    if (auto* stage = this->stage()) stage->setFrameRate(60);
    if (auto reward = std::dynamic_pointer_cast<MovieClip>(cardChild("reward"))) {
        reward->stop();
        reward->setVisible(false);
    }
    auto city = _backdrop->getChildByName("city");
    // The resting x has to be read before the city is moved to the right edge, as the tween below
    // brings it back there.
    const double cityX = city ? city->x() : 0;
    if (city) {
        city->setX(_width);
        city->setVisible(false);
    }
    _backdrop->setY(-(_height - IPartyHeaderView::HEADER_HEIGHT) / 2 + MobileDeviceUtil::getPossibleTopOffset());
    _sequence.append(Tween::to(_backdrop, 0.4, {{"y", 0}}, {.ease = "linear"}));
    if (city) {
        _sequence.appendCall([city] { city->setVisible(true); });
        _sequence.append(Tween::to(city, 0.4, {{"x", cityX}}, {}));
    }
    // The flag is set inside the timeline, at the end of the intro. Until then setData queues its
    // card behind this call, so showCard removes the wheel after it was added and not before.
    _sequence.appendCall([this] {
        showLoadingWheel();
        _introDone = true;
    });
    _sequence.play();
    // The first collect runs alongside the intro, so its answer may come before or after the intro
    // ends.
    collectNext();
}

// Does its work only after a visit to the leaderboard screen, flagged by onLocal. The list is read
// again because it may have changed in the meantime.
void ClaimRewardsScreen::setup() {
    if (!_returnFromLeaderboard) return;
    _returnFromLeaderboard = false;
    _toCollect = partiesToCollect();
    if (_card) _card->setX(_cardX);
}

void ClaimRewardsScreen::collectNext() {
    // Undoes the lock that onNext put on the button.
    if (auto claimButton = std::dynamic_pointer_cast<InteractiveObject>(cardChild("claimButton"))) claimButton->setMouseEnabled(true);
    PartyService* parties = service();
    if (_toCollect.empty() || !parties) {
        PartyManager::showPartyList();
        return;
    }
    // Copied before the request, since the level meter needs the XP and level from before the
    // collect, and the service's own data may change with it.
    MyPartyDataPtr snapshot = parties->getMyPartyData()->clone();
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    if (screens) screens->showLoadingScreen();
    // The party stays in _toCollect until its collect succeeds; a failure goes to the party list
    // and leaves it there.
    PartyPtr party = _toCollect.front();
    const Guard alive = _life.guard();
    parties->collectReward(party)->onResult([this, alive, party, snapshot](const Either& outcome) {
        // Checked before any member is touched, as the answer can arrive after the screen has
        // gone.
        if (alive.expired()) return;
        if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->removeLoadingScreen();
        if (outcome.isLeft()) {
            // The player learns that the collect failed before the list shows again.
            IGameHost* host = IGameHost::installed();
            FuturePtr dismissed = host ? host->showServerErrorPopup("") : nullptr;
            if (dismissed)
                dismissed->onResult([](const Either&) { PartyManager::showPartyList(); });
            else
                PartyManager::showPartyList();
            return;
        }
        auto result = outcome.getRight().as<PartyRewardResult>();
        // Compared with the front before erasing, because setup may have replaced the list while
        // the request was running.
        if (!_toCollect.empty() && _toCollect.front() == party) _toCollect.erase(_toCollect.begin());
        _currentParty = party;
        // Counted after the erase, so it leaves out the party now shown: with three parties
        // waiting, the first card gets 2.
        const int numMore = static_cast<int>(_toCollect.size());
        // A new card waits until the previous one has left, because both are the same _card clip.
        animateOutComplete()->onSuccess([this, alive, result, numMore, snapshot] {
            if (!alive.expired()) setData(result, numMore, snapshot);
        });
    });
}

// Before the intro ends, the card is queued on _sequence instead of being shown over the moving
// backdrop.
void ClaimRewardsScreen::setData(const std::shared_ptr<PartyRewardResult>& result, int numMore,
                                 const MyPartyDataPtr& previousData) {
    if (!_introDone) {
        _sequence.appendCall([this, result, numMore, previousData] { showCard(result, numMore, previousData); });
        _sequence.play();
        return;
    }
    showCard(result, numMore, previousData);
}

void ClaimRewardsScreen::showCard(const std::shared_ptr<PartyRewardResult>& result, int numMore,
                                  const MyPartyDataPtr& previousData) {
    // A result that arrives while the screen is inactive, or is null, is dropped before
    // _cardsShown goes up, so the numbering stays right.
    if (!isActive() || !result) return;
    ++_cardsShown;
    _cardOut = std::make_shared<TriggerFuture>();
    removeLoadingWheel();

    const std::vector<PartyResource> resources = result->resources();
    const PartyPtr& party = _currentParty ? _currentParty : result->party();
    const bool grand = party && party->grandWinnerData().has_value();
    // Picks the card layout by frame: 1 for one reward, 2 for more, and 2 higher with grand winner
    // data, so two rewards with such data use frame 4. Without rewards the frame stays as it is.
    if (!resources.empty()) _card->gotoAndStop((resources.size() == 1 ? 1 : 2) + (grand ? 2 : 0));
    // Read again after the frame change, since each layout may place the leaderboard differently
    // and showLeaderboardState animates towards this value.
    if (auto board = cardChild("leaderboard")) _leaderboardY = board->y();

    resetCard(_cardsShown == 1);
    disposeAnimations();

    // Whether the chosen frame has a "global" button decides the wording. With it the rank is
    // passed as a translated ordinal, without it as a plain number.
    const bool hasGlobal = cardChild("global") != nullptr;
    const int rank = party ? party->myRank() : 0;
    if (hasGlobal) {
        claimRewardsScreenSetText(_card->getDescendantAs<TextField>("local.textfield"), "PARTY_LOCAL_LEADERBOARD");
        claimRewardsScreenSetText(_card->getDescendantAs<TextField>("global.textfield"), "PARTY_GLOBAL_LEADERBOARD");
        claimRewardsScreenSetText(_card->getDescendantAs<TextField>("rankText"), "PARTY_RANK_MESSAGE_PAST_LOCAL",
                Value::object({{"num", PartyViewTextUtils::getTranslatedOrdinal(rank)}}));
    } else {
        claimRewardsScreenSetText(_card->getDescendantAs<TextField>("local.textfield"), "PARTY_FINAL_LEADERBOARD");
        claimRewardsScreenSetText(_card->getDescendantAs<TextField>("rankText"), "PARTY_RANK_MESSAGE_PAST", Value::object({{"num", rank}}));
    }
    if (auto name = _card->getDescendantAs<TextField>("eventName")) FontManager::setFormatedText(name, party ? party->name() : "");

    auto rewardText = _card->getDescendantAs<TextField>("rewardText");
    // With nothing to claim, the card goes straight to the leaderboard state. claim is not run, so
    // neither its tracking call nor the level reward happens for this party.
    if (resources.empty()) {
        if (auto claimButton = cardChild("claimButton")) claimButton->setVisible(false);
        if (rewardText) rewardText->setVisible(false);
        showLeaderboardState();
        return;
    }
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundPartyCollectReward);
    auto numRewards = _card->getDescendantAs<TextField>("numRewardsText");
    if (numRewards) {
        // A lone card needs no numbering. On the second of three cards _cardsShown is 2 and
        // numMore is 1, which gives 2 of 3.
        if (_cardsShown == 1 && numMore == 0) {
            numRewards->setVisible(false);
        } else {
            numRewards->setVisible(true);
            claimRewardsScreenSetText(numRewards, "PARTY_CURRENT_OF_TOTAL",
                    Value::object({{"current", _cardsShown}, {"total", _cardsShown + numMore}}));
        }
    }
    if (rewardText) rewardText->setVisible(true);
    if (auto claimButton = cardChild("claimButton")) claimButton->setVisible(false);

    std::vector<FuturePtr> reveals;
    // Rewinds the clip first, so that its icon on frame 1 can be filled before the reveal starts.
    // A layout without the named clip adds no reveal, and the claim button does not wait for one.
    auto addAnimation = [&](const char* clipName, const PartyResource& resource) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(cardChild(clipName));
        if (!clip) return;
        clip->gotoAndStop(1);
        if (auto icon = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("rewardIcon")))
            PartyViewTextUtils::displayResourceThumbnail(resource, icon);
        _animations.push_back(std::make_unique<ClaimRewardAnimation>(resource, clip, previousData));
        reveals.push_back(_animations.back()->showReward());
    };
    if (resources.size() == 1) {
        addAnimation("reward", resources[0]);
        if (rewardText) PartyViewTextUtils::setTranslatedRewardsText(rewardText, resources[0], nullptr, false);
    } else {
        addAnimation("mainReward", resources[0]);
        addAnimation("secondReward", resources[1]);
        if (rewardText) PartyViewTextUtils::setTranslatedRewardsText(rewardText, resources[0], &resources[1], false);
    }
    // Shared by the reveal callbacks, which outlive this call. It holds the full count before any
    // callback is attached, so a reveal that is already complete cannot offer the claim early; two
    // reveals take it from 2 to 1 to 0.
    auto pending = std::make_shared<int>(static_cast<int>(reveals.size()));
    // With no reveal to wait for, no callback would ever bring up the button.
    if (*pending == 0) {
        offerClaim();
        return;
    }
    const Guard alive = _life.guard();
    for (const FuturePtr& reveal : reveals)
        reveal->onSuccess([this, alive, pending] {
            if (!alive.expired() && --*pending == 0) offerClaim();
        });
}

void ClaimRewardsScreen::resetCard(bool first) {
    // Handlers from the previous card go first, so that a tap during the change cannot act on the
    // new card.
    _claimTap.disconnect();
    _localTap.disconnect();
    _globalTap.disconnect();
    _card->setVisible(true);
    if (first) {
        _card->setX(_cardX);
        auto rise = [this](const std::vector<std::string>& names, double delay) {
            for (const std::string& name : names) {
                auto child = cardChild(name);
                if (!child) continue;
                // The resting y is read before the child is moved. A child at 100 starts at 130,
                // rises to 80, drops to 110 and settles at 100.
                const double y = child->y();
                child->setAlpha(0);
                child->setY(y + 30);
                Timeline line = Timeline::create({.delay = delay, .owner = _life.guard()});
                line.append(Tween::to(child, RISE_STEP, {{"alpha", 1}, {"y", y - 20}}, {}));
                line.append(Tween::to(child, RISE_STEP, {{"y", y + 10}}, {}));
                line.append(Tween::to(child, RISE_STEP, {{"y", y}}, {}));
                line.play();
                // Kept so that destroy can kill a rise still under way; these timelines run side
                // by side, outside _sequence.
                _introTimelines.push_back(line);
            }
        };
        rise({"eventName", "topDivider", "rankText", "rewardText"}, 0.2);
        rise({"claimButton", "numRewardsText"}, 0.25);
    } else {
        // _width times the ratio is the stage width, so the card waits 10 beyond the right edge
        // before sliding in.
        _card->setX(_width * UIUtils::widthScaleRatio + 10);
        if (auto claimButton = cardChild("claimButton")) {
            // The button sits 10 below "global", or below "local" where the layout has no
            // "global".
            auto above = cardChild("global") ? cardChild("global") : cardChild("local");
            if (above) claimButton->setY(above->y() + above->height() + 10);
        }
        _sequence.append(Tween::to(_card, CARD_SLIDE, {{"x", _cardX}}, {}));
        _sequence.play();
    }
    // Hidden at the start of every card; offerClaim and showLeaderboardState show them again when
    // their turn comes.
    for (const char* name : {"claimButton", "leaderboard", "local", "global"})
        if (auto child = cardChild(name)) child->setVisible(false);
    if (auto claimButton = cardChild("claimButton")) ButtonHelper::setupButton(claimButton);
}

void ClaimRewardsScreen::offerClaim() {
    auto claimButton = cardChild("claimButton");
    if (!claimButton) return;
    claimButton->setVisible(true);
    claimRewardsScreenSetText(_card->getDescendantAs<TextField>("claimButton.textfield"), "CLAIM_PRIZE");
    // The same button later serves as the next button. Both handlers live in _claimTap, so only
    // one of them is attached at a time.
    _claimTap = claimButton->addEventListener(MouseEvent::CLICK, [this](Event&) { claim(); });
}

void ClaimRewardsScreen::claim() {
    // Dropped at once, so a quick second tap cannot claim or track the reward twice.
    _claimTap.disconnect();
    click();
    if (_currentParty)
        if (TrackerController* tracker = TrackerController::instance()) {
            PartyService* parties = service();
            const MyPartyDataPtr mine = parties ? parties->getMyPartyData() : nullptr;
            // Without party data, XP and level are reported as 0 and the event is still sent.
            tracker->tournamentCollectReward(TrackedParty(_currentParty), mine ? mine->currentXP() : 0,
                                             mine ? mine->level() : 0, _currentParty->myRank(),
                                             _currentParty->myTotalScore());
        }
    const Guard alive = _life.guard();
    playClaimAnimations()->onSuccess([this, alive] {
        if (alive.expired()) return;
        // Claimed after the counters have ended, so that the popup does not cover them. The
        // leaderboard follows after a fixed pause and does not wait for the popup to close.
        if (PartyService* parties = service())
            if (auto reward = parties->claimLevelReward()) PartyManager::showLevelRewardPopup(*reward);
        Tween::delayedCall(AFTER_CLAIM_PAUSE, [this] { showLeaderboardState(); }, {.owner = _life.guard()});
    });
}

FuturePtr ClaimRewardsScreen::playClaimAnimations() {
    if (auto claimButton = cardChild("claimButton")) claimButton->setVisible(false);
    if (_animations.empty()) return Future::completed();
    // Each waits for its reveal, plays, and hands on to the next.
    FuturePtr chain = Future::completed();
    for (const auto& animation : _animations) {
        // The links hold plain pointers to objects owned by _animations. Once disposed, an
        // animation no longer finishes, so the links after it do not run.
        ClaimRewardAnimation* raw = animation.get();
        auto next = std::make_shared<TriggerFuture>();
        chain->onSuccess([raw, next] { raw->playAnimation()->onSuccess([next] { next->complete(); }); });
        // The next link hangs on this one, so rewards play one after another. The last link is
        // returned, and the caller hears only when all have ended.
        chain = next;
    }
    return chain;
}

void ClaimRewardsScreen::showLeaderboardState() {
    for (const auto& animation : _animations) animation->hide();
    if (auto rewardText = cardChild("rewardText")) rewardText->setVisible(false);
    for (const char* name : {"leaderboard", "local", "global"})
        if (auto child = cardChild(name)) child->setVisible(true);
    if (auto board = cardChild("leaderboard")) {
        board->setAlpha(0);
        // With a resting y of 200 the board starts transparent at 220, overshoots to 180, falls
        // back to 210 and settles at 200.
        board->setY(_leaderboardY + 20);
        _sequence.append(Tween::to(board, RISE_STEP, {{"alpha", 1}, {"y", _leaderboardY - 20}}, {}));
        _sequence.append(Tween::to(board, 0.15, {{"y", _leaderboardY + 10}}, {}));
        _sequence.append(Tween::to(board, 0.15, {{"y", _leaderboardY}}, {}));
        _sequence.play();
    }
    if (auto local = cardChild("local")) {
        ButtonHelper::setupButton(local);
        _localTap = local->addEventListener(MouseEvent::CLICK, [this](Event&) { onLocal(); });
    }
    if (auto global = cardChild("global")) {
        ButtonHelper::setupButton(global);
        _globalTap = global->addEventListener(MouseEvent::CLICK, [this](Event&) { onGlobal(); });
    }
    auto claimButton = cardChild("claimButton");
    if (!claimButton) return;
    claimButton->setVisible(true);
    if (auto interactive = std::dynamic_pointer_cast<InteractiveObject>(claimButton)) interactive->setMouseEnabled(true);
    // The label comes from a fresh query, while collectNext works from _toCollect.
    claimRewardsScreenSetText(_card->getDescendantAs<TextField>("claimButton.textfield"),
            partiesToCollect().empty() ? "NEXT_BTN" : "PARTY_NEXT_REWARD");
    _claimTap = claimButton->addEventListener(MouseEvent::CLICK, [this](Event&) { onNext(); });
}

// Callers put a new TriggerFuture in _cardOut first. It is copied here, so the call at the end of
// the slide completes that very future even if the member has changed by then.
FuturePtr ClaimRewardsScreen::slideCardOut() {
    auto out = _cardOut;
    _sequence.append(Tween::to(_card, CARD_SLIDE, {{"x", -_card->width() - 10}}, {}));
    _sequence.appendCall([out] { out->complete(); });
    _sequence.play();
    return out;
}

void ClaimRewardsScreen::onLocal() {
    click();
    _cardOut = std::make_shared<TriggerFuture>();
    const Guard alive = _life.guard();
    slideCardOut()->onSuccess([this, alive] {
        if (alive.expired()) return;
        // Put back in place before the leaderboard opens, because the same card is shown again
        // when the player returns.
        _card->setX(_cardX);
        _returnFromLeaderboard = true;
        PartyManager::showLeaderboardScreen(_currentParty, true);
    });
}

void ClaimRewardsScreen::onGlobal() {
    click();
    // The address comes from the grand winner data, so without it the tap has no effect beyond the
    // click sound.
    if (!_currentParty || !_currentParty->grandWinnerData()) return;
    const std::string& url = _currentParty->grandWinnerData()->externalTermsUrl();
    // Only web pages leave the app; any other address from the server is ignored.
    if (!isWebAddress(url)) {
        Logger::warn("ClaimRewardsScreen", "ignored the terms address " + url);
        return;
    }
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->openURL(url);
}

void ClaimRewardsScreen::onNext() {
    _claimTap.disconnect();
    // The wheel covers the gap between cards; showCard takes it away when the next result is in.
    showLoadingWheel();
    click();
    // Locked until collectNext unlocks it, so taps during the slide do nothing.
    if (auto claimButton = std::dynamic_pointer_cast<InteractiveObject>(cardChild("claimButton"))) claimButton->setMouseEnabled(false);
    _cardOut = std::make_shared<TriggerFuture>();
    const Guard alive = _life.guard();
    slideCardOut()->onSuccess([this, alive] {
        if (!alive.expired()) collectNext();
    });
}

void ClaimRewardsScreen::showLoadingWheel() {
    // Created once and reused. If the factory gives none, the next call tries again.
    if (!_wheel) {
        _wheel = LoadingAnimationFactory::getLoadingWheel(true);
        if (!_wheel) return;
    }
    _wheel->setScaleX(1);
    _wheel->setScaleY(1);
    _wheel->setX(UIUtils::stageWidth() / 2.0);
    _wheel->setY(UIUtils::stageHeight() / 2.0);
    addChild(_wheel);
    _wheel->play();
}

void ClaimRewardsScreen::removeLoadingWheel() {
    // Only stops and detaches the wheel; _wheel stays set so that showLoadingWheel can use it
    // again.
    if (!_wheel) return;
    _wheel->stop();
    UIUtils::removeFromParent(_wheel);
}

void ClaimRewardsScreen::disposeAnimations() {
    for (const auto& animation : _animations) animation->dispose();
    _animations.clear();
}

void ClaimRewardsScreen::prepareForTransitionIn() {
    // Listens only while the screen is on show: prepareForTransitionOut ends it, and tying it to
    // _life covers a screen that ends without that call.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void ClaimRewardsScreen::prepareForTransitionOut() { _orientation.disconnect(); }

void ClaimRewardsScreen::onOrientationChanged() {
    const double r = UIUtils::widthScaleRatio;
    _width = UIUtils::stageWidth() / r;
    _height = UIUtils::stageHeight() / r;
    _backdrop->setX(0);
    _backdrop->setY(0);
    layoutBackdrop();
    // Uses the unscaled width with the current ratio: 400 at 1.5 is 600, which on a stage 1000
    // wide puts the card at 200.
    _cardX = (UIUtils::stageWidth() - _cardWidth * UIUtils::scaleRatio) / 2;
    _card->setX(_cardX);
    if (_wheel) {
        _wheel->setX(UIUtils::stageWidth() / 2.0);
        _wheel->setY(UIUtils::stageHeight() / 2.0);
    }
}

void ClaimRewardsScreen::destroy() {
    // Stopped first, because queued calls and tweens still refer to the card and the animations
    // torn down below. A slide cut off here does not complete its future, so no further card is
    // collected.
    _sequence.kill();
    for (Timeline& line : _introTimelines) line.kill();
    _introTimelines.clear();
    disposeAnimations();
    removeLoadingWheel();
    _cardOut.reset();
    _claimTap.disconnect();
    _localTap.disconnect();
    _globalTap.disconnect();
    // The base class goes last, after this screen has let go of its own timelines, animations and
    // listeners.
    MobilePartyScreen::destroy();
}

}  // namespace qx

/*
 * Builds, fills and rebuilds the screen that shows one party's details, with its rewards, reminder
 * bell and footer. build() finds and arranges the clips, init() does the work needed once per
 * build, and setup() wires what lives only while the screen is shown. Listeners follow the same
 * split: those on _life last until destroy() or a rebuild, those on _shown end in teardown(). A
 * change of orientation drops the whole display tree and goes through all three steps again for
 * the same party.
 */
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyScreenHelpers.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "party/hub/PartyRoundsPopupViews.h"
#include "party/logic/PartyManager.h"
#include "party/hub/PartyReminderSwitch.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartyTimeWatcher.h"
#include "party/round/RewardView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/tween/Tween.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/IPartyBadgeView.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/IPartyHeaderView.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyDetailsScreen, "party.hub", [](const std::vector<qx::Value>& arguments) {
    // The screen manager passes the colour block first, then the party.
    std::shared_ptr<qx::DisplayObject> shape =
        !arguments.empty() && arguments[0].isRef() ? arguments[0].as<qx::DisplayObject>() : nullptr;
    // The party is optional; without one the screen is still made, and the code below checks
    // _party before using it.
    return std::make_shared<qx::PartyDetailsScreen>(arguments.size() > 1 ? arguments[1].as<qx::Party>() : nullptr,
                                                    std::move(shape));
});
QX_REGISTER_INTERFACE(PartyDetailsScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyDetailsScreen, MobilePartyHeaderScreen);
QX_REGISTER_INTERFACE(PartyDetailsScreen, ITipScreen);
QX_REGISTER_INTERFACE(PartyDetailsScreen, ITransitionScreen);

namespace qx {

namespace {

using party_screens::FIRST_PARTY_CLICKED;
using party_screens::player;
using party_screens::setKey;

// The widest that the see-all pill grows, as wide as the reward rows above it.
constexpr double SEE_ALL_MAX_WIDTH = 600;

// Widens the see-all pill about its centre, its rounded ends kept, so that a longer label fits
// at its size; a label longer still shrinks to the widest pill.
void fitSeeAllButton(DisplayObjectContainer& button) {
    auto label = button.getDescendantAs<TextField>("txt");
    auto pill = button.numChildren() > 0 ? button.getChildAt(0) : nullptr;
    // The pill is taken to be the lowest child. If the label itself is lowest there is no pill to
    // widen.
    if (!label || !pill || pill == label) return;
    const double room = pill->width() - label->width();
    // How much wider the label must be to hold its text, limited by what the pill may still grow.
    // For a pill of 200 and a label of 160 whose text needs 190, this is min(30, 400), so 30. Zero
    // or less means that the text fits or the pill is already at its limit.
    const double lacking =
        std::min(label->textWidth() + 2 * TextEngine::GUTTER + 1 - label->width(), SEE_ALL_MAX_WIDTH - pill->width());
    if (lacking > 0) {
        const Rectangle own = pill->getBounds(pill.get());
        // The ends are half the pill's shorter side, so only the middle strip stretches. The grid
        // has to be set before the width, or the rounded ends would be distorted.
        const double end = std::min(own.height, own.width) / 2;
        pill->setScale9Grid(Rectangle{own.x + end, own.y, own.width - 2 * end, own.height});
        pill->setWidth(pill->width() + lacking);
        // Keeps the side margins: in the example room is 40, so a pill of 230 gets a label of 190.
        // The button then moves left by half the growth, 15 times its own scale, as x is in the
        // parent's units.
        label->setWidth(pill->width() - room);
        button.setX(button.x() - lacking * button.scaleX() / 2);
    }
    UIUtils::reduceFontSizeIfWidthTooBig(label);
}

}  // namespace

PartyDetailsScreen::PartyDetailsScreen(PartyPtr party, std::shared_ptr<DisplayObject> transitionShape)
    : _party(std::move(party)), _transitionShape(std::move(transitionShape)) {
    build();
}

// Most handlers capture this, so the timeline and the lifetimes are ended here while the members
// they use still exist.
PartyDetailsScreen::~PartyDetailsScreen() {
    _openingTimeline.kill();
    _life.end();
    _shown.end();
    _footerListeners.end();
    _bannerListeners.end();
}

// The two parts add up: limited rounds and requirements share one large height, however many of
// them apply, and grand-winner data adds its own height to either size.
double PartyDetailsScreen::getHeaderHeight(const Party& party) {
    double height = party.hasLimitedRounds() || party.hasRequirements() ? HEADER_HEIGHT_LARGE : HEADER_HEIGHT_SMALL;
    if (party.grandWinnerData()) height += GRAND_WINNER_HEIGHT;
    return height;
}

std::string PartyDetailsScreen::headerType() const { return IPartyHeaderView::TYPE_INBOX; }

std::uint32_t PartyDetailsScreen::headerColor() const { return _party ? _party->color() : BGCOLOR_BLUE; }

std::optional<PageViewTrackingContext> PartyDetailsScreen::getTrackingContext() const {
    return PageViewTrackingContext(std::nullopt, _party ? std::optional<std::string>(_party->id()) : std::nullopt);
}

// The path descends through child names separated by dots; a missing child gives null, which
// callers have to check.
MovieClipPtr PartyDetailsScreen::section(const char* path) const {
    return _view ? _view->getDescendantAs<MovieClip>(path) : nullptr;
}

// --- Building

void PartyDetailsScreen::build() {
    _view = ClipLibrary::instance().create(LINKAGE_NAME);
    // An empty clip stands in for a missing one, so _view is not null after this and the lookups
    // below simply find nothing.
    if (!_view) _view = std::make_shared<MovieClip>();
    _view->stop();
    _topSection = section("topSection");
    _content = section("topSection.content");
    // The frame is chosen before the rules and the badge holder are looked up, since the children
    // of a clip depend on its current frame.
    if (_content) _content->gotoAndStop("regular");
    _rules = section("topSection.content.rules");
    _scrollContent = section("scrollContent");
    _footer = section("footer");
    _badgeHolder = _content ? _content->getDescendantAs<DisplayObjectContainer>("badgeContainer") : nullptr;
    _badgeView = PartyRoundsPopupViews::makeBadgeView(_badgeHolder);

    _scrollContainer = std::make_shared<Sprite>();
    // The container takes over the content's position and the content moves to 0 inside it, so
    // nothing shifts on screen: content at y 300 becomes a container at 300 with content at 0.
    if (_scrollContent) {
        _scrollContentY = _scrollContent->y();
        _scrollContainer->setY(_scrollContentY);
        _scrollContent->setY(0);
        _scrollContainer->addChild(_scrollContent);
        // Room to scroll the end of the content above the footer.
        auto spacer = UIUtils::getSprite(640, _footer ? _footer->height() : 0, 0xFFFFFF, 0);
        // Bounds in the content's own coordinates serve directly as the container's, because the
        // content now sits at y 0. The spacer is fully transparent and counts only through its
        // height.
        const Rectangle content = _scrollContent->getBounds(_scrollContent.get());
        spacer->setY(content.y + content.height);
        _scrollContainer->addChild(spacer);
    }
    // Taking the footer's index puts the container just beneath it, so scrolled content passes
    // behind the footer.
    if (_footer && _footer->parent() == _view.get())
        _view->addChildAt(_scrollContainer, _view->getChildIndex(_footer.get()));
    else
        _view->addChild(_scrollContainer);
    for (const char* hidden : {"scrollContent.viewLeaderboardButton", "scrollContent.rankSprite"})
        if (auto child = _scrollContainer->getDescendant(hidden)) child->setVisible(false);
    if (_footer) {
        _footer->gotoAndStop("entryFee");
        _footerWidth = _footer->width();
    }

    _whiteCover = std::make_shared<Shape>();
    if (_topSection && _topSection->parent() == _view.get())
        _view->addChildAt(_whiteCover, _view->getChildIndex(_topSection.get()) + 1);
    // The drawn positions are recorded before any layout moves the clips. A rebuild creates a new
    // clip and records them afresh.
    if (auto description = _content ? _content->getChildByName("playlistText") : nullptr) _descriptionY = description->y();
    if (auto rank = _scrollContainer->getDescendant("scrollContent.rankSprite")) _rankSpriteY = rank->y();
    if (auto rewards = _scrollContainer->getDescendant("scrollContent.rewardSection")) _rewardSectionY = rewards->y();
    if (auto button = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton")) _leaderboardButtonY = button->y();
    addChild(_view);
}

void PartyDetailsScreen::init() {
    const double ratio = UIUtils::widthScaleRatio;
    _view->setScaleX(ratio);
    _view->setScaleY(ratio);
    // The offsets are in stage units and are divided by the ratio, because the footer is placed
    // inside the scaled view. With a ratio of 2, a stage 1920 high, a footer of 140 and offsets of
    // 60 in all, the footer goes to 960 - 140 - 30 = 790.
    const double insets = (MobileDeviceUtil::getPossibleTopOffset() + MobileDeviceUtil::getPossibleBottomOffset()) / ratio;
    _footerY = UIUtils::stageHeight() / ratio - (_footer ? _footer->height() : 0) - insets;

    auto leaderboardButton = _scrollContainer->getDescendantAs<MovieClip>("scrollContent.viewLeaderboardButton");
    if (leaderboardButton) ButtonHelper::setupButton(leaderboardButton);
    if (auto play = _footer ? _footer->getChildByName("playButton") : nullptr) ButtonHelper::setupButton(play);
    if (auto bell = _content ? _content->getChildByName("notificationToggle") : nullptr) ButtonHelper::setupAlphaButton(bell);
    if (auto grand = _content ? _content->getChildByName("button") : nullptr) grand->setVisible(false);

    setKey(_scrollContainer->getDescendantAs<TextField>("scrollContent.viewLeaderboardButton.textfield"),
           "PARTY_VIEW_LEADERBOARD");
    setKey(_scrollContainer->getDescendantAs<TextField>("scrollContent.rewardSection.seeAllButton.txt"), "PARTY_SEE_ALL", {},
           false);
    // Comes after the label has its translated text, since the fitting measures that text.
    if (auto seeAll = _scrollContainer->getDescendantAs<DisplayObjectContainer>("scrollContent.rewardSection.seeAllButton"))
        fitSeeAllButton(*seeAll);
    setKey(_scrollContainer->getDescendantAs<TextField>("scrollContent.rewardSection.titleText"), "PARTY_REWARDS", {}, true,
           true);
    setKey(_scrollContainer->getDescendantAs<TextField>("scrollContent.rankSprite.ptsText"), "POINTS_ABBREV");
    if (auto rewards = _scrollContainer->getDescendantAs<MovieClip>("scrollContent.rankSprite.rewards"))
        _rankRewards = std::make_unique<RewardView>(rewards);

    const auto user = player();
    // Set once per player, and only when the party is running at the time its details are opened.
    if (_party && user && _party->getState() == Party::STATE_CURRENT && !user->hasFlag(FIRST_PARTY_CLICKED))
        user->setFlag(FIRST_PARTY_CLICKED, Value(true));
    preloadNextRoundIfDue();

    _timeWatcher = std::make_unique<PartyTimeWatcher>();
    // The listener is added before setParty(), so an update sent while the party is being set
    // would be heard. Like the party's own updates below, it is bound to _life and so outlasts
    // teardown().
    _timeWatcher->addEventListener(PartyTimeWatcher::UPDATE_TIME, [this](Event&) { updateTimeDisplay(); }, _life);
    if (_party) {
        _timeWatcher->setParty(_party);
        _party->updated().add([this](const VonoModelPtr&) { updateEventDisplay(); }, _life);
    }

    if (auto goLive = _content ? _content->getChildByName("goLive") : nullptr) {
        goLive->setVisible(false);
        if (auto touchable = std::dynamic_pointer_cast<InteractiveObject>(goLive)) touchable->setMouseEnabled(false);
        // The bell moves to the height of the "goLive" clip, which has just been hidden.
        if (auto bell = _content->getChildByName("notificationToggle")) bell->setY(goLive->y());
    }
    if (auto broadcast = section("broadcastMenu")) {
        broadcast->stop();
        broadcast->setVisible(false);
        broadcast->setMouseEnabled(false);
        broadcast->setMouseChildren(false);
    }
}

// Runs in init() and again on each refresh, as the rank, the state and the rounds played can
// change in between. The preloader is asked for only its effect; its result is not kept.
void PartyDetailsScreen::preloadNextRoundIfDue() {
    if (!_party || _party->myRank() == -1 || _party->getState() != Party::STATE_CURRENT || _party->maxRoundsPlayed()) return;
    PartyManager* manager = PartyManager::installed();
    if (!manager || manager->getEligibilityForEvent(*_party) != "SUCCESS") return;
    manager->partyService().getQuizPreloader(_party);
}

// --- Showing

void PartyDetailsScreen::setup() {
    // Ending the previous showing first means that a second setup() without a teardown() does not
    // leave buttons with two listeners.
    _shown.end();
    // Raised to the top before the header clip is added further down, so the order from the back
    // is content, top section, header.
    if (_topSection && _topSection->parent()) _topSection->parent()->setChildIndex(_topSection.get(), _topSection->parent()->numChildren() - 1);
    IPartyHeaderView* header = setupHeader();
    if (auto headerClip = header ? std::dynamic_pointer_cast<DisplayObject>(header->clip()) : nullptr) {
        // Inside the scaled view, so unscaled itself.
        headerClip->setScaleX(1);
        headerClip->setScaleY(1);
        headerClip->setX(0);
        headerClip->setY(0);
        _view->addChild(headerClip);
    }
    if (auto button = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton"))
        button->addEventListener(MouseEvent::CLICK, [this] {
            UIUtils::playClick();
            if (_party) PartyManager::showLeaderboardScreen(_party, false);
        }, _shown);
    if (auto button = _scrollContainer->getDescendant("scrollContent.rewardSection.seeAllButton"))
        button->addEventListener(MouseEvent::CLICK, [this] {
            UIUtils::playClick();
            if (_party) PartyManager::showPartyDetailsRewards(_party);
        }, _shown);

    auto bell = _content ? _content->getChildByName("notificationToggle") : nullptr;
    // On the web the bell is hidden and takes no taps. Elsewhere it is drawn at once by
    // updateNotify() and again when the player's settings change or the app returns to the
    // foreground.
    if (!DeviceUtil::isWeb()) {
        if (bell) bell->addEventListener(MouseEvent::CLICK, [this] { onBellClicked(); }, _shown);
        if (const auto user = player()) user->partyNotificationsChanged.add([this] { updateNotify(); }, _shown);
        updateNotify();
    } else if (bell) {
        bell->setVisible(false);
        if (auto touchable = std::dynamic_pointer_cast<InteractiveObject>(bell)) touchable->setMouseEnabled(false);
    }

    // The first showing after a build goes through setEvent(). A later one finds the clips already
    // filled and only restores what teardown() removed, the banner and the scroller, before
    // refreshing the data.
    if (_firstSetupPending) {
        setEvent(_party);
    } else {
        checkPackBanner();
        addScroller();
        refreshParties();
    }
    if (const auto registry = NativeServiceRegistry::instance(); registry && registry->nativeApplicationManager())
        registry->nativeApplicationManager()->onActivate().add([this](const EventPtr&) { updateNotify(); }, _shown);
    onBackClicked().add([] { PartyManager::showPartyList(); }, _shown);

    if (DeviceUtil::isTablet()) {
        // Centres the view and then moves the full-width parts back to the stage's left edge. With
        // a stage of 2048, a footer of 640 and a ratio of 2, the view shifts by (2048 - 1280) / 2
        // = 384, and the parts inside it move by -192, which is -384 on the stage.
        const double shift = (UIUtils::stageWidth() - _footerWidth * UIUtils::widthScaleRatio) / 2;
        _view->setX(shift);
        const double back = shift / UIUtils::widthScaleRatio;
        if (_footer) _footer->setX(-back);
        if (auto background = _topSection ? _topSection->getChildByName("background") : nullptr) background->setX(-back);
        if (auto headerClip = headerObject()) {
            headerClip->setX(-back);
            if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(headerClip))
                if (auto backButton = container->getChildByName("backButton")) backButton->setX(10);
        }
    }
}

void PartyDetailsScreen::refreshParties() {
    // Draws at once from the data at hand, then again when the party list arrives.
    updateEventDisplay();
    if (PartyService* service = PartyService::installed())
        service->getParties()->onSuccess([this, guard = _shown.guard()] {
            // The guard has to be tested first: once the showing has ended the screen may be gone,
            // and isActive() would then be called on a dead object.
            if (guard.expired() || !isActive()) return;
            updateEventDisplay();
        });
    preloadNextRoundIfDue();
}

// Ends only what belongs to the showing. The time watcher and the party's updates go on, since
// setup() can follow without another init().
void PartyDetailsScreen::teardown() {
    _shown.end();
    _footerListeners.end();
    _listenedButtons.clear();
    releaseScroller();
    removePackBanner();
}

void PartyDetailsScreen::destroy() {
    // Releases in order: the animation and the badges first, then the watcher and the listeners,
    // and the party after everything that reports on it. The base's own destroy() comes last.
    _openingTimeline.kill();
    if (_badgeView) _badgeView->setBadge(nullptr);
    if (_rulesBadgeView) _rulesBadgeView->setBadge(nullptr);
    if (_timeWatcher) _timeWatcher->destroy();
    _timeWatcher.reset();
    _life.end();
    _orientation.disconnect();
    _party.reset();
    MobilePartyHeaderScreen::destroy();
}

void PartyDetailsScreen::prepareForTransitionIn() {
    // Held in its own connection rather than a lifetime, because the handler ends both _shown and
    // _life while it runs.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { rebuildForOrientation(); });
}

void PartyDetailsScreen::prepareForTransitionOut() { _orientation.disconnect(); }

void PartyDetailsScreen::rebuildForOrientation() {
    const PartyPtr party = _party;
    const auto stillListening = [this] { return _orientation.connected(); };
    // Read before anything is taken down, so that the subscription is renewed at the end only if
    // there was one.
    const bool listening = stillListening();
    teardown();
    _openingTimeline.kill();
    if (_badgeView) _badgeView->setBadge(nullptr);
    if (_rulesBadgeView) _rulesBadgeView->setBadge(nullptr);
    if (_timeWatcher) _timeWatcher->destroy();
    _timeWatcher.reset();
    // The old time and party listeners must end here, because init() adds them again and each
    // update would otherwise be handled twice.
    _life.end();
    _rankRewards.reset();
    UIUtils::removeChildren(*this);
    // These members refer to the clips just removed, so they are dropped before build() creates
    // new ones. _shownBadge is forgotten as well, since the new badge view has not been given a
    // badge yet.
    _badgeView.reset();
    _badgeHolder.reset();
    _shownBadge.reset();
    _rulesBadgeView.reset();
    _timeTextLayout.reset();
    _transitionShape.reset();
    _entryCostShown = false;
    build();
    _party = party;
    // The flags are set before added(), so that init() runs on the new clips and setup() takes its
    // first-showing path through setEvent().
    _initialized = false;
    _firstSetupPending = true;
    _rebuilding = true;
    if (listening) prepareForTransitionIn();
    // The base's arrival: initialisation, then set-up for the same party.
    added();
}

}  // namespace qx

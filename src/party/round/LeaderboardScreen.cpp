/*
 * Builds the leaderboard screen, obtains a party's entries and passes them to a list view. The
 * constructor assembles the clips, and init creates _view, final or live; until then _view is
 * null. On setup the header is laid out and the data loaded, and the claim path and the server
 * path both end in fillFromParty. Late replies test a guard taken from _life before touching the
 * screen.
 */
#include "party/round/LeaderboardScreen.h"

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "party/round/LeaderboardView.h"
#include "party/round/LeaderboardViewFinal.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "quiz/SoundBundler.h"
#include "server/IGameHost.h"
#include "server/ProfileProxy.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "ui/ISoundManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

// Expects the party first and an optional flag second: with no party the factory returns a null
// object, and with the party alone the screen opens live.
QX_REGISTER_CLASS_WITH_ARGUMENTS(LeaderboardScreen, "party.round", [](const std::vector<qx::Value>& a) {
    auto party = a.empty() ? nullptr : a[0].as<qx::Party>();
    if (!party) return qx::ObjectPtr();
    const bool fromClaimRewards = a.size() > 1 && a[1].toBool();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::LeaderboardScreen>(std::move(party), fromClaimRewards));
});
QX_REGISTER_INTERFACE(LeaderboardScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(LeaderboardScreen, MobilePartyHeaderScreen);

namespace qx {

namespace {

// The room a title keeps from the back button's chevron (and as much from the bar's other side).
constexpr double LEADERBOARD_TITLE_GAP = 10;

std::string errorText(const Value& error) {
    if (auto server = error.as<ServerError>()) return server->type().value_or("ServerError");
    return error.toText();
}

}  // namespace

LeaderboardScreen::LeaderboardScreen(PartyPtr party, bool fromClaimRewards)
    : _party(std::move(party)), _fromClaimRewards(fromClaimRewards) {
    _content = ClipLibrary::instance().create(LINKAGE_NAME);
    if (!_content) _content = std::make_shared<MovieClip>();
    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->setY(IPartyHeaderView::HEADER_HEIGHT);
    // Index 0 puts the list behind the rest of the art, so rows pass under the sticky reward
    // header.
    _content->addChildAt(_scrollContainer, 0);
    // Under the header, which starts below the top of the safe area.
    _content->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(_content);
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                            headerColor());
        addChild(_safeAreaStrip);
    }
}

// Members are destroyed in reverse order, so _profileClickSignal goes before _view, which holds a
// pointer to it. Disposing the view here stops its listeners while both still exist.
LeaderboardScreen::~LeaderboardScreen() {
    if (_view) _view->dispose();
}

std::optional<PageViewTrackingContext> LeaderboardScreen::getTrackingContext() const {
    return PageViewTrackingContext(std::nullopt, _party ? std::optional<std::string>(_party->id()) : std::nullopt);
}

// The result is in _content's unscaled units, hence the divisions by ratio. With a stage 1280 by
// 2000, ratio 2, a bottom offset of 40 and _content at y 60, the width is 640 and the height (1960
// - 60) / 2 = 950 less the header's height.
Rectangle LeaderboardScreen::computeViewport() const {
    const double ratio = UIUtils::widthScaleRatio;
    // From under the header down to the bottom of the safe area.
    const double bottom = UIUtils::stageHeight() - MobileDeviceUtil::getPossibleBottomOffset();
    return Rectangle{0, 0, UIUtils::stageWidth() / ratio, (bottom - _content->y()) / ratio - IPartyHeaderView::HEADER_HEIGHT};
}

// Needs a non-null party, which the registered factory guarantees. The reward header may be absent
// from the art; LeaderboardViewBase then makes no sticky header.
void LeaderboardScreen::init() {
    _content->setScaleX(UIUtils::widthScaleRatio);
    _content->setScaleY(UIUtils::widthScaleRatio);
    auto rewardHeader = std::dynamic_pointer_cast<MovieClip>(_content->getChildByName("rewardHeader"));
    const Rectangle viewport = computeViewport();
    if (_fromClaimRewards)
        _view = std::make_unique<LeaderboardViewFinal>(_content, _scrollContainer, viewport, rewardHeader, &_profileClickSignal);
    else
        _view = std::make_unique<LeaderboardView>(_content, _scrollContainer, viewport, rewardHeader, &_profileClickSignal);
    // Hidden until scrolling reaches a band. This has to precede the first fill, since filling the
    // header can replace its clip and leave this pointer on the old one.
    if (rewardHeader) rewardHeader->setVisible(false);
    setTitle(_party->name());
    _profileClickSignal.add([this](const std::string& userId) { openProfile(userId); }, _life);
}

// Can run again after teardown, so it reconnects what teardown dropped. _leaderboardLoaded is set
// by a successful server load alone; after a claim it stays false, and each setup refills from the
// stored party.
void LeaderboardScreen::setup() {
    layoutHeader();
    setupScrollController();
    if (!_leaderboardLoaded) load();
    if (!_back.connected())
        _back = onBackClicked().addOnce([] {
            if (ScreenManager* screens = ScreenManager::installedManager()) screens->showPreviousScreen();
        });
}

void LeaderboardScreen::teardown() {
    _headerTap.disconnect();
    _back.disconnect();
    restoreTitle();
}

void LeaderboardScreen::layoutHeader() {
    IPartyHeaderView* header = setupHeader();
    auto clip = header ? std::dynamic_pointer_cast<DisplayObjectContainer>(header->clip()) : nullptr;
    if (!clip) return;
    const double ratio = UIUtils::widthScaleRatio;
    clip->setScaleX(ratio);
    clip->setScaleY(ratio);
    addChild(clip);
    clip->setY(MobileDeviceUtil::getPossibleTopOffset());
    clip->setX(0);
    if (DeviceUtil::isTablet()) {
        // Centres a bar 640 units wide, then stretches its background back over the whole stage.
        // With stage width 1600 and ratio 2, x is (1600 - 1280) / 2 = 160; the background starts
        // at -80 and is 800 wide, which on stage is 0 to 1600.
        const double x = (UIUtils::stageWidth() - 640 * ratio) / 2;
        clip->setX(x);
        if (clip->numChildren() > 0) {
            DisplayObjectPtr background = clip->getChildAt(0);
            background->setWidth(UIUtils::stageWidth() / ratio);
            background->setX(-x / ratio);
        }
        if (auto back = clip->getChildByName("backButton")) back->setX(-x / ratio + 10);
    }
    widenTitle(*clip);
    header->showText(_title);
    _headerTap = clip->addEventListener(MouseEvent::CLICK, [this](Event&) {
        if (_view) _view->scrollToTop();
    });
}

// The bar shows nothing but the back button and the title: the title takes the room from the
// back button's chevron and as much on the bar's other side, centred on the bar, so that a
// party's long name shows whole where the art's field would cut it. Back taps over the widened
// field reach the button under it.
void LeaderboardScreen::widenTitle(DisplayObjectContainer& clip) {
    // Undoes an earlier widening first; otherwise the widened values would be saved as the art's
    // own.
    restoreTitle();
    auto title = std::dynamic_pointer_cast<TextField>(clip.getChildByName("headerText"));
    if (!title || clip.numChildren() == 0) return;
    const Rectangle bar = clip.getChildAt(0)->getBounds(&clip);
    double left = bar.left() + LEADERBOARD_TITLE_GAP;
    if (const DisplayObjectPtr back = clip.getChildByName("backButton"); back && back->visible()) {
        const DisplayObjectPtr chevron = clip.getDescendant("backButton.arrow");
        left = (chevron ? chevron : back)->getBounds(&clip).right() + LEADERBOARD_TITLE_GAP;
    }
    // Twice the distance from left to the bar's middle keeps the field centred: for a bar from 0
    // to 640 and a chevron ending at 50, left is 60 and the width 2 * (320 - 60) = 520. A result
    // no wider than the art's field leaves the art untouched.
    const double width = 2 * (bar.x + bar.width / 2 - left);
    if (width <= title->width()) return;
    _titleArt = TitleArt{title, title->x(), title->width(), title->mouseEnabled()};
    title->setX(left);
    title->setWidth(width);
    title->setMouseEnabled(false);
}

// Does nothing when no widening is recorded, so a repeated call changes nothing. The field is held
// weakly: if it has gone, the record is just dropped.
void LeaderboardScreen::restoreTitle() {
    if (!_titleArt) return;
    if (const std::shared_ptr<TextField> title = _titleArt->field.lock()) {
        title->setX(_titleArt->x);
        title->setWidth(_titleArt->width);
        title->setMouseEnabled(_titleArt->mouseEnabled);
    }
    _titleArt.reset();
}

void LeaderboardScreen::load() {
    if (_fromClaimRewards) {
        fillFromParty();
        return;
    }
    PartyManager* manager = PartyManager::installed();
    if (!manager) {
        Logger::deprecatedError("Couldn't get leaderboard: ", "no party manager");
        return;
    }
    showLoadingWheel();
    const Guard alive = _life.guard();
    // The reply's value is not read on success: fillFromParty takes the entries from _party. The
    // guard is tested before _destroyed, because reading that member needs a live screen.
    manager->partyService().getLeaderboard(_party)->onResult([this, alive](const Either& outcome) {
        if (alive.expired() || _destroyed) return;
        removeLoadingWheel();
        if (outcome.isRight()) {
            // A reply for an inactive screen leaves _leaderboardLoaded as it was, so a first load
            // is tried again on the next setup.
            if (!isActive()) return;
            _leaderboardLoaded = true;
            fillFromParty();
            return;
        }
        Logger::deprecatedError("Couldn't get leaderboard: " + errorText(outcome.getLeft()));
        // True when an overlapping request succeeded while this one was pending; the entries
        // already held are shown instead of the error popup.
        if (_leaderboardLoaded) {
            fillFromParty();
            return;
        }
        IGameHost* host = IGameHost::installed();
        if (!host) return;
        // The popup can outlast the screen; without the guard, its closing would step back from
        // whatever screen is shown by then.
        host->showServerErrorPopup("")->onResult([alive](const Either&) {
            if (alive.expired()) return;
            if (ScreenManager* screens = ScreenManager::installedManager()) screens->showPreviousScreen();
        });
    });
}

void LeaderboardScreen::fillFromParty() { setData(_party, _party->leaderboardEntries()); }

void LeaderboardScreen::setData(const PartyPtr& party, const std::vector<LeaderboardEntry>& entries) {
    setHeaderColor(party->color());
    if (_view) _view->setData(party, entries);
    setTitle(party->name());
}

// While the screen is inactive the title is just stored; layoutHeader shows it on the next setup.
void LeaderboardScreen::setTitle(const std::string& text) {
    _title = TextCase::toUpper(text);
    if (IPartyHeaderView* shown = headerView(); shown && isActive()) shown->showText(_title);
}

void LeaderboardScreen::setupScrollController() {
    if (_view) _view->setupScrollController();
}

void LeaderboardScreen::setHeaderColor(std::uint32_t colour) {
    MobilePartyHeaderScreen::setHeaderColor(colour);
    if (!_safeAreaStrip) return;
    _safeAreaStrip->graphics().clear();
    _safeAreaStrip->graphics().beginFill(colour);
    _safeAreaStrip->graphics().drawRect(0, 0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset());
    _safeAreaStrip->graphics().endFill();
}

// The profile opens whether or not the refresh succeeded, since its result is ignored. If this
// screen is destroyed while waiting, nothing is opened.
void LeaderboardScreen::openProfile(const std::string& userId) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundButtonClick);
    if (ScreenManager* screens = ScreenManager::installedManager()) screens->showLoadingScreen();
    const Guard alive = _life.guard();
    SessionController::instance().refreshUserInfoWithFuture({userId}, 1)->onResult([alive, userId](const Either&) {
        if (alive.expired()) return;
        ProfileProxy& profiles = ProfileProxy::instance();
        if (profiles.getProfileDetails(userId, true)) profiles.removeProfileDetails(userId);
        if (ScreenManager* screens = ScreenManager::installedManager()) screens->showProfileScreen(Value(userId));
    });
}

void LeaderboardScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void LeaderboardScreen::prepareForTransitionOut() { _orientation.disconnect(); }

// The old header clip is detached before layoutHeader sets up the bar again. The new viewport must
// be set before setupScrollController, which hands the stored one to the list.
void LeaderboardScreen::onOrientationChanged() {
    _headerTap.disconnect();
    if (IPartyHeaderView* shown = headerView(); shown && shown->clip()) UIUtils::removeFromParent(shown->clip());
    layoutHeader();
    if (auto* final = dynamic_cast<LeaderboardViewFinal*>(_view.get())) {
        final->redraw();
        fillFromParty();
    }
    if (_view) {
        _view->setViewport(computeViewport());
        _view->setupScrollController();
    }
}

// A second call returns at once, and _destroyed also stops a pending load reply. The view is
// disposed but not freed here; the destructor does that.
void LeaderboardScreen::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    UIUtils::removeFromParent(_content);
    _profileClickSignal.removeAll();
    if (_view) _view->dispose();
    MobilePartyHeaderScreen::destroy();
}

}  // namespace qx

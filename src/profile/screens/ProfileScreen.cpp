// The profile screen: identity, life on the display, the details' arrival, the history record,
// the header's actions and destroy.
#include "profile/screens/ProfileScreen.h"

#include <utility>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileBackground.h"
#include "profile/screens/ProfileBlockReportOptions.h"
#include "profile/screens/ProfileDescription.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "server/IBotService.h"
#include "server/OpponentDetails.h"
#include "server/ProfileDetails.h"
#include "server/ProfileService.h"
#include "server/ProfileSummary.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserStatusService.h"
#include "server/IMusicShopController.h"
#include "server/IShopController.h"
#include "tracking/TrackerController.h"
#include "ui/ISettingsController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ClipPulseHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

// Lets the screen be created from a list of values: the game, the extra user data and the id flag.
// A missing argument is read as a null value instead of going past the end of the list.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ProfileScreen, "profile.screens", [](const std::vector<qx::Value>& a) {
    const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ProfileScreen>(arg(0).as<qx::PvPStatus>(), arg(1), arg(2).toBool()));
});
QX_REGISTER_INTERFACE(ProfileScreen, IProfileScreen);
QX_REGISTER_INTERFACE(ProfileScreen, IPageTracking);
QX_REGISTER_INTERFACE(ProfileScreen, IDestroyable);
QX_REGISTER_INTERFACE(ProfileScreen, IBackgroundColor);

namespace qx {

namespace {

// An absent id becomes an empty string, which the code below treats as "not known yet".
std::string textOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }

}  // namespace

ProfileScreen::ProfileScreen(std::shared_ptr<PvPStatus> pvpStatus, const Value& extraUserData, bool useVonoId)
    : _pvpStatus(std::move(pvpStatus)), _extraUserData(extraUserData), _useVonoId(useVonoId) {
    _extraOpponent = extraUserData.as<OpponentDetails>();
    // An id from the extra data fills _userId first; initParams then keeps it unless the profile
    // is the player's own.
    if (_extraOpponent) _userId = textOf(_extraOpponent->getOpponentId());
    if (_pvpStatus) _opponentId = _pvpStatus->getOpponentId();
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    }, _life);
}

ProfileScreen::~ProfileScreen() {
    // Ending the lifetime first expires the guards held by pending callbacks, so none of them can
    // reach the screen while it is taken down.
    _life.end();
    if (!_destroyed) destroy();
}

// --- Identity

void ProfileScreen::setProfileId(const Value& profileId) {
    // An object is read as a full profile id, non-empty text as a plain id; null or empty text
    // resets the id.
    if (profileId.isObject())
        setProfileId(ProfileId(profileId));
    else if (!profileId.isNull() && !profileId.toText().empty())
        setProfileId(ProfileId::createFromId(profileId.toText()));
    else
        setProfileId(ProfileId());
}

void ProfileScreen::setProfileId(const ProfileId& profileId) {
    _profileId = profileId;
    _isOwnProfile = _profileId.getIsUserProfile();
    _isBot = _profileId.getIsBot();
    // With this flag the id is not looked up among the previous opponents, so no game is taken
    // from there.
    if (_useVonoId) return;
    PvPController* pvp = PvPController::instance();
    const auto& wanted = _profileId.getOpponentId();
    if (!pvp || !wanted) return;
    // The two lists are matched by position: the game at index i belongs to the opponent at index
    // i. The size check covers a shorter list of games, and a game already held is kept.
    const auto& opponents = pvp->previousOpponentDetails();
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        if (!opponents[i] || opponents[i]->getOpponentId() != wanted) continue;
        _isPreviousOpponent = true;
        const auto& games = pvp->previousPVPStatuses();
        if (!_pvpStatus && i < games.size()) _pvpStatus = games[i];
        break;
    }
}

// Picks the ids from the best source at hand: the session for the own profile, then the game, then
// the profile id. For another player _opponentId is overwritten while _userId is only filled when
// empty, so an id from the extra data survives. The cached summary is looked up by _userId and
// therefore comes after it.
void ProfileScreen::initParams() {
    const std::string sessionUser = textOf(SessionProxy::instance().getUserId());
    if (_isOwnProfile) {
        _userId = sessionUser;
        _opponentId = sessionUser;
        _profileSummary = ProfileService::me();
    } else if (_pvpStatus) {
        if (_userId.empty()) _userId = _pvpStatus->getOpponentId();
        _opponentId = _pvpStatus->getOpponentId();
        _profileSummary = ProfileService::instance().getCachedProfile(_userId);
    } else {
        if (_userId.empty()) _userId = textOf(_profileId.getOpponentId());
        _opponentId = textOf(_profileId.getOpponentId());
        if (!_userId.empty()) _profileSummary = ProfileService::instance().getCachedProfile(_userId);
    }
    // Details already held only fill the gaps left above; they replace no id or summary.
    if (_profileDetails) {
        if (_userId.empty()) _userId = textOf(_profileDetails->getId());
        if (!_profileSummary) _profileSummary = _profileDetails->getProfile();
        if (_opponentId.empty()) _opponentId = textOf(_profileDetails->getId());
    }
}

// Takes the first id that is known, from the loaded details down to the session user, and returns
// empty text when there is none.
std::string ProfileScreen::profileId() const {
    if (_profileDetails && _profileDetails->getId()) return *_profileDetails->getId();
    if (_pvpStatus && !_pvpStatus->getOpponentId().empty()) return _pvpStatus->getOpponentId();
    if (_profileId.getOpponentId()) return *_profileId.getOpponentId();
    if (_isOwnProfile) return textOf(SessionProxy::instance().getUserId());
    return {};
}

// --- Derived conditions

bool ProfileScreen::hasReachedMaxPvpsForChallenges() const {
    PvPController* pvp = PvPController::instance();
    return !Game::isVip() && pvp && pvp->hasMaximumPvp(false);
}

bool ProfileScreen::hasOpponentReachedMaxPvpsForChallenges() const {
    // Without details the opponent counts as having reached the limit, so no challenge is offered
    // on missing data.
    return !_profileDetails || !_profileDetails->canBeChallenged();
}

// True only for a non-VIP player whose opponent cannot be challenged now but may go over the
// limit; false until the details are there.
bool ProfileScreen::hasOpponentReachedMaxPvpsButCanBeChallengeIfVip() const {
    return !Game::isVip() && _profileDetails && !_profileDetails->canBeChallenged() && _profileDetails->canGoOverLimit();
}

bool ProfileScreen::isProfileBlockedByUser() const { return _profileDetails && _profileDetails->isBlockedByUser(); }

int ProfileScreen::numBadges() const {
    // While a request is pending the count is 0, even if older details are still held.
    if (_isLoading || !_profileDetails) return 0;
    return static_cast<int>(_profileDetails->getPartyBadgesList().size());
}

std::shared_ptr<PartyBadge> ProfileScreen::userBadge() const {
    if (!_profileDetails) return nullptr;
    // The own badge comes from the session user rather than the details, though the details must
    // have arrived.
    if (_isOwnProfile) {
        auto user = SessionProxy::instance().getUser();
        return user ? user->getHighestBadge() : nullptr;
    }
    return _profileDetails->getDisplayedBadge();
}

std::string ProfileScreen::getTrackingName() const {
    return _isOwnProfile ? "yourProfileScreen" : "opponentProfileScreen";
}

// --- History

Value ProfileScreen::getData() const {
    // renderWithData reads these same keys back, so both must change together. A missing profile
    // or game is stored as null.
    return Value::object({{"profile", _profileDetails ? Value(std::static_pointer_cast<Object>(_profileDetails)) : Value()},
                          {"_profileId", _profileId.toObject()},
                          {"pvpStatus", _pvpStatus ? Value(std::static_pointer_cast<Object>(_pvpStatus)) : Value()}});
}

void ProfileScreen::renderWithData(const Value& data) {
    if (!data.isObject()) return;
    _profileDetails = data.get("profile").as<ProfileDetails>();
    // setProfileId may pick up a previous game, so the recorded game is written after it and wins,
    // even when it is null.
    setProfileId(ProfileId(data.get("_profileId")));
    _pvpStatus = data.get("pvpStatus").as<PvPStatus>();
    _opponentId = _pvpStatus ? _pvpStatus->getOpponentId() : std::string();
}

// --- Life on the display

void ProfileScreen::onAdded() {
    if (_destroyed) return;
    if (auto s = stage()) s->setColor(0xFFFFFF);
    OrientationChangeListener::orientationChanged().addOnce([this] { onOrientationChanged(); }, _stageLife);
    // The views are built once and kept when the screen leaves and returns; onOrientationChanged
    // clears the flag to have them built again.
    if (!_isAlreadyDrawn) {
        draw();
        _isAlreadyDrawn = true;
    }
    initParams();
    // Held details, for example from the history record, are drawn at once without a new request.
    if (_profileDetails)
        renderFullUpdate(_profileDetails);
    else
        refreshProfile();
    showHeaderMarks();
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _stageLife);
    // An older callback is unregistered first, so one back press does not run onBack twice.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { onBack(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
}

void ProfileScreen::onRemoved() {
    // Ends what onAdded connected for this stay on the stage; the next addition connects it again.
    _stageLife.end();
    if (_scroll) _scroll->removeScrollControll();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

void ProfileScreen::onOrientationChanged() {
    destroy();
    // destroy sets this flag, and onAdded returns at once while it is set, so it is cleared before
    // the rebuild.
    _destroyed = false;
    _isAlreadyDrawn = false;
    // The old stage connections end before onAdded makes new ones; otherwise each rotation would
    // add another set.
    _stageLife.end();
    if (stage()) onAdded();
}

void ProfileScreen::showHeaderMarks() {
    if (!_header) return;
    auto indicator = _header->getChildByName("indicator");
    auto help = _header->getChildByName("helpBubble");
    // Both marks start hidden, so another player's header shows neither.
    if (indicator) indicator->setVisible(false);
    if (help) help->setVisible(false);
    if (!_isOwnProfile) return;
    if (help) {
        const bool veteran = UserCategory::getUserCategory() == UserCategory::VETERAN;
        help->setVisible(!UserStatusService::hasUserViewdHelpAndTips() && !veteran);
    }
    const auto showIndicator = [this, indicator, help] {
        if (!indicator || !_header) return;
        indicator->setVisible(true);
        // The help bubble moves left of the indicator: with the indicator at x 300 and 20 wide, it
        // goes to 300 - 30 = 270.
        if (help) help->setX(indicator->x() - 1.5 * indicator->width());
        // Switching the cache off and on has the header's cached picture drawn again, now with the
        // mark.
        _header->setCacheAsBitmap(false);
        _header->setCacheAsBitmap(true);
    };
    ISettingsController* settings = UIUtils::settingsController();
    if (settings && !settings->hasUserValidEmail()) showIndicator();
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->pushNotificationManager()) {
        // The answer may come after the screen has left the stage. The stage guard has then
        // expired, and the mark is left alone.
        registry->pushNotificationManager()->checkShouldShowNotifSettingsBadge()->onSuccess(
            [showIndicator, alive = _stageLife.guard()](const Value& due) {
                if (!alive.expired() && due.toBool()) showIndicator();
            });
    }
}

// --- The details

void ProfileScreen::refreshProfile() {
    fetchProfileData();
    setupVipStatus();
    setupScrollController();
}

void ProfileScreen::fetchProfileData() {
    // The catalogue refresh is independent of the profile request and happens even when there is
    // no profile controller.
    if (IMusicShopController* catalogue = IMusicShopController::installed())
        catalogue->refreshPlaylistsCatalogIfNecessary(false, false);
    ProfileController* profiles = ProfileController::instance();
    if (!profiles) {
        renderFromExistingData();
        return;
    }
    FuturePtr request = profiles->fetchProfileDetails(_profileId);
    request->onSuccess([this, alive = _life.guard()](const Value& details) {
        if (!alive.expired()) onFetchProfileDetails(details.as<ProfileDetails>());
    });
    // A pending request shows what is already known in the meantime. A request that is already
    // complete skips this, so its result is not marked as loading again.
    if (!request->isComplete()) {
        _isLoading = true;
        renderFromExistingData();
    }
    request->onError([this, alive = _life.guard()] {
        if (!alive.expired()) onFetchProfileDetailsFailed();
    });
}

void ProfileScreen::onFetchProfileDetailsFailed() {
    Game* game = Game::current();
    const std::shared_ptr<ScreenManager> screens = game ? game->screenManager() : nullptr;
    if (!screens) return;
    screens->removeLoadingScreen();
    // The popup may outlive the screen, so its callback holds a weak reference and goes back only
    // if this screen is still the current one.
    const std::weak_ptr<Object> weakSelf = weak_from_this();
    // Without a network the player is told so, not of a server error.
    const bool online = game->hasInternetConnection();
    screens->showErrorPopup(UIUtils::translate(online ? "SERVER_ERROR_POPUP_TITLE" : "NO_NETWORK_POPUP_TITLE"),
                            UIUtils::translate(online ? "SERVER_ERROR_POPUP_BODY" : "NO_NETWORK_POPUP_BODY"), [weakSelf] {
        Game* now = Game::current();
        const std::shared_ptr<Object> self = weakSelf.lock();
        const bool shown = now && now->screenManager() && self && now->screenManager()->getCurrentScreen().get() == self.get();
        if (shown) now->showPreviousScreen();
    });
}

void ProfileScreen::onFetchProfileDetails(const std::shared_ptr<ProfileDetails>& details) {
    if (!details) return;
    _profileDetails = details;
    if (_userId.empty()) _userId = textOf(details->getId());
    // Details can arrive before their profile part. Drawing then waits for one update signal,
    // bound to _dataLife so that destroy cancels the wait.
    if (details->getProfile()) {
        onProfileLoaded();
        return;
    }
    details->getProfileUpdateSignal().addOnce([this] { onProfileLoaded(); }, _dataLife);
}

void ProfileScreen::onProfileLoaded() {
    // Off the stage nothing is drawn, but the details stay held and onAdded uses them at the next
    // addition.
    if (!stage() || !_profileDetails) return;
    if (_profileDetails->getProfile()) _profileSummary = _profileDetails->getProfile();
    // A game already held is kept; otherwise it is looked up by the id of the loaded details.
    if (!_pvpStatus && _profileDetails->getId())
        if (PvPController* pvp = PvPController::instance()) _pvpStatus = pvp->getPvpStatus(*_profileDetails->getId());
    if (Game* game = Game::current())
        if (game->screenManager()) game->screenManager()->removeLoadingScreen();
    renderFullUpdate(_profileDetails);
}

void ProfileScreen::renderFromExistingData() {
    // Until the information view exists there is nothing to fill in.
    if (!_information) return;
    setupUserInfo();
    setupProfileInfo();
    setupActionButtons();
    setupQuavixData();
    setupVipStatus();
    if (_gameData) _gameData->setVisible(!_isBot);
    updateLayout();
}

void ProfileScreen::renderFullUpdate(const std::shared_ptr<ProfileDetails>& details) {
    if (!details) return;
    const std::string id = textOf(details->getId());
    // Drops details of another player: with _opponentId "12", details of "15" are ignored. An
    // empty _opponentId accepts any id.
    if (!_opponentId.empty() && _opponentId != id) return;
    // A different object may replace the held details only when it carries the same id.
    if (_profileDetails && _profileDetails != details && textOf(_profileDetails->getId()) != id) return;
    _profileDetails = details;
    _isLoading = false;
    renderFromExistingData();
    // The limit matters in two cases: the player has used up the games while the opponent is free,
    // or the opponent is full but open to a VIP. If the opponent cannot be challenged and may not
    // go over the limit, both halves are false.
    const bool limited = (hasReachedMaxPvpsForChallenges() && !hasOpponentReachedMaxPvpsForChallenges()) ||
                         hasOpponentReachedMaxPvpsButCanBeChallengeIfVip();
    // A game with a previous opponent does not count as running.
    const bool noRunningGame = !_pvpStatus || _isPreviousOpponent;
    bool challengeBot = false;
    if (_pvpStatus)
        if (IBotService* bots = IBotService::installed()) challengeBot = bots->isPvPBot({_pvpStatus->getOpponentId()});
    // The check on _tooltip keeps repeated updates from inserting a second one.
    if (limited && noRunningGame && !_isOwnProfile && !challengeBot && !isProfileBlockedByUser() && !_tooltip)
        insertTooltip();
    // The layout runs again because the tooltip may have been added since the first pass, and the
    // scrolling is set up after it.
    updateLayout();
    setupScrollController();
}

// Run after an unblock. If no game is held, it looks for an earlier one with this player before
// fetching the details again.
void ProfileScreen::setPvpAndRefreshProfile() {
    if (!_pvpStatus) {
        _isPreviousOpponent = true;
        if (PvPController* pvp = PvPController::instance())
            _pvpStatus = pvp->getPreviousPvpStatusByUserId(textOf(_profileId.getOpponentId()));
    }
    refreshProfile();
}

// --- Header actions

void ProfileScreen::onBack() {
    UIUtils::playClick();
    if (Game* game = Game::current()) game->showPreviousScreen();
}

void ProfileScreen::onSettings() {
    UIUtils::playClick();
    if (ISettingsController* settings = UIUtils::settingsController()) settings->showSettingsScreen();
}

void ProfileScreen::onMoreOptions() {
    if (!_moreOptions || !_header) return;
    auto title = std::dynamic_pointer_cast<TextField>(_header->getChildByName("headerText"));
    // The menu keeps this callback beyond the tap, so it is guarded by the screen's lifetime. It
    // is set before toggle so that it is in place when the menu opens.
    _moreOptions->setRefresh([this, alive = _life.guard()] {
        if (!alive.expired()) setPvpAndRefreshProfile();
    });
    // The game, the blocked state and the title are read at each tap, so the menu opens with
    // current values.
    _moreOptions->toggle(_pvpStatus, _profileId, _background && _background->isVip(), _header, _scroll,
                         isProfileBlockedByUser(), title ? title->text() : std::string());
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageView("profile option", getTrackingName());
}

void ProfileScreen::openVipShop() {
    UIUtils::playClick();
    if (IShopController* shop = IShopController::installed()) shop->openVipShop("profile");
}

// --- Destroy

void ProfileScreen::stopObservingDownloads() {
    Game* game = Game::current();
    // Observers are removed with the guard of _downloadLife as their key; the list is emptied even
    // when there is no cache manager.
    if (game && game->assetCacheManager())
        for (const std::string& url : _observedUrls) game->assetCacheManager()->removeFileLoaderObserver(url, _downloadLife.guard());
    _observedUrls.clear();
}

// Takes the views down but keeps the ids, the game and the details, so a rebuild after a rotation
// can draw without a new request.
void ProfileScreen::destroy() {
    _destroyed = true;
    // The data lifetimes end before the views go, so a late profile signal cannot draw into a
    // screen being dismantled.
    _dataLife.end();
    _ownPictureLife.end();
    killLoadingTweens();
    if (_gameData)
        if (auto upgrade = _gameData->getChildByName("upgradeIcon")) ClipPulseHelper::stopClip(upgrade);
    // The scroll control is released while the views it works on are still in place.
    if (_scroll) _scroll->removeScrollControll();
    _scrollLife.end();
    if (_moreOptions) _moreOptions->clearEventListeners();
    clearEventListeners();
    removeChildren();
    stopObservingDownloads();
    // The views are built again at the next addition.
    _badgeView.reset();
    // An empty _tooltip also lets renderFullUpdate insert a new one after the rebuild.
    _tooltip.reset();
    _unreadBubble.reset();
    _botStatsButton.reset();
    _botPicture.reset();
    _usernameLoading.reset();
    _statusLoading.reset();
    _masteredLoading.reset();
    // The rebuilt views have no scroll effects yet, so the flag must not claim that they do.
    _scrollEffectsApplied = false;
}

}  // namespace qx

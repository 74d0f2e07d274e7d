// The screen entries of the screen manager: game flow, opponents, home, shop, playlists, VIP,
// settings, account, profile, chat and songs.
#include <memory>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IVideoRewardService.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "server/IGameHost.h"
#include "server/IPreviousOpponentsScreen.h"
#include "server/IShopController.h"
#include "tracking/TrackerController.h"
#include "ui/MobileUIUtils.h"
#include "ui/navigation/IAchievementsScreen.h"
#include "ui/navigation/IBasicScreen.h"
#include "ui/navigation/IBestMatchesListView.h"
#include "ui/navigation/IChatScreen.h"
#include "ui/navigation/IConcertDetailsScreen.h"
#include "ui/navigation/ICurrentOpponentsScreen.h"
#include "ui/navigation/IFriendSelectorView.h"
#include "ui/navigation/IFriendsListView.h"
#include "ui/navigation/IFriendsSelectionScreen.h"
#include "ui/navigation/IHomeListScreen.h"
#include "ui/navigation/ILikedSongsView.h"
#include "ui/navigation/IOwnedPlaylistsScreen.h"
#include "ui/navigation/IPictureViewerScreen.h"
#include "ui/navigation/IPlaylistInfoScreen.h"
#include "ui/navigation/IProfileListScreen.h"
#include "ui/navigation/IProfileScreen.h"
#include "ui/navigation/IShopListScreen.h"
#include "ui/navigation/IShopPopupController.h"
#include "ui/navigation/ISongDetailScreen.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenFactory.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx {

namespace {

// The transition codes passed to setCurrentScreen and runChange below. Several entries slide when
// the home screen is on display and push from elsewhere, while changes such as a switch between
// shop tabs, a round result or a picture viewer cut.
constexpr int SCREEN_MANAGER_SCREEN_ENTRIES_CUT = ScreenAnimator::TRANSITION_CUT;
constexpr int SCREEN_MANAGER_SCREEN_ENTRIES_PUSH = ScreenAnimator::TRANSITION_PUSH;
constexpr int SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE = ScreenAnimator::TRANSITION_SLIDE;
// Frames after which the audio session changes mode around a round.
constexpr int AUDIO_MODE_DELAY_FRAMES = 2;

// The class name that stands for home. It decides between slide and push, marks where
// clearPreviousScreensUntil stops, and gates the carousel and timestamp forwarders.
constexpr const char* SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE = "PvpListScreen";
// Tested with ClassName::implements, so a current screen counts as a shop tab when it implements
// this name. Such a screen is normally replaced, not kept in the history, when another tab opens.
constexpr const char* SHOP_TAB = "BaseShopScreen";
constexpr const char* INTERSTITIAL_SCREEN = "InterstitialScreen";
constexpr const char* RESULT_SCREEN = "ResultScreen";
constexpr const char* SCREEN_MANAGER_SCREEN_ENTRIES_SHOP_POPUP_CONTROLLER = "ShopPopupController";

// Wraps a future as a screen argument. A null future becomes a null Value, so the argument list
// keeps its length and the later arguments keep their positions.
Value ref(const FuturePtr& future) { return future ? Value(std::static_pointer_cast<Object>(future)) : Value(); }

// The current screen as T when it is of the class registered under className.
template <class T>
T* currentAs(const DisplayObjectPtr& current, const char* className) {
    // The null test has to come first because implements takes a reference. Both the registered
    // name and the C++ interface must match, otherwise the forwarders below get null and do
    // nothing. The pointer returned is borrowed from the current screen, so use it at once and do
    // not store it.
    if (!current || !ClassName::implements(*current, className)) return nullptr;
    return dynamic_cast<T*>(current.get());
}

// Lets methods that return a Future report a missing screen through that Future, so their callers
// can attach handlers without testing for null.
FuturePtr screenManagerScreenEntriesNotRegistered(const std::string& className) {
    return Future::failed(Value("no screen registered for " + className));
}

}  // namespace

// --- Helpers

bool ScreenManager::currentIs(const char* className) const {
    // False when there is no current screen. The transition choices below then fall through to
    // their last case.
    return _currentScreen && ClassName::implements(*_currentScreen, className);
}

// Screens are looked up by name and take their arguments by position, so the order in each list
// must match what that class expects. Callers treat a null result as a class that could not be
// built.
ScreenManager::ScreenPtr ScreenManager::buildScreen(const std::string& className, const std::vector<Value>& arguments) {
    return ScreenFactory::create(className, arguments);
}

// The common last step of the entries. A null screen leaves the current screen and the history as
// they were, and the null goes back to the caller as the sign of failure.
ScreenManager::ScreenPtr ScreenManager::showBuilt(const ScreenPtr& screen, bool keepPreviousScreen, int transition) {
    if (screen) setCurrentScreen(screen, keepPreviousScreen, transition);
    return screen;
}

// Shows a screen that closes itself: once its saveOrCancel future has a result, the manager
// returns to the screen before it. Returns null, with nothing changed, when the object is missing
// or is not a picture viewer.
ScreenManager::ScreenPtr ScreenManager::showViewer(const ScreenPtr& viewer) {
    auto* picture = dynamic_cast<IPictureViewerScreen*>(viewer.get());
    if (!picture) {
        // A null viewer was not built at all and passes without a message from here. An object
        // that was built but lacks IPictureViewerScreen is logged with its own class name.
        if (viewer)
            Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL,
                                "no screen registered for " + ClassName::shortName(*viewer));
        return nullptr;
    }
    // Made current before the result handler is attached, so that even a result delivered at once
    // finds the viewer on display and can go back from it. The previous screen must be kept, since
    // it is the one to return to.
    setCurrentScreen(viewer, true, SCREEN_MANAGER_SCREEN_ENTRIES_CUT);
    // Back only while the viewer is still current: a viewer that another change displaced (and
    // so destroyed) fails its Future, and going back then would undo that change.
    std::weak_ptr<DisplayObjectContainer> shown = viewer;
    // The future may outlive this manager. The handler tests the guard before it touches any
    // member.
    Guard guard = _life.guard();
    if (FuturePtr done = picture->saveOrCancel()) {
        // The result itself is ignored, so saving, cancelling and failing all end the viewing
        // alike. The handler holds the viewer weakly and therefore does not prolong its life.
        done->onResult([this, guard, shown](const Either&) {
            if (guard.expired()) return;
            auto screen = shown.lock();
            // lock gives null when the viewer is already gone, and the comparison rules out a
            // viewer that lives on but is no longer current. Without both tests, a late result
            // could take the user back from an unrelated screen.
            if (screen && screen == _currentScreen) showPreviousScreen();
        });
    }
    return viewer;
}

// --- Game flow

ScreenManager::ScreenPtr ScreenManager::showSelectGenreScreen(bool shouldDisplayBackButton, const Value& pvpModel) {
    // With no host installed the user counts as not VIP and gets the plain picker. The VIP picker
    // also receives pvpModel as a second argument.
    IGameHost* host = IGameHost::installed();
    auto screen = host && host->isCurrentUserVip()
                      ? buildScreen("VipPickAPlaylistScreen", {Value(shouldDisplayBackButton), pvpModel})
                      : buildScreen("PickAPlaylistScreen", {Value(shouldDisplayBackButton)});
    // One flag drives both the back button and the history: a picker with no back button does not
    // keep the screen it replaces, and one with the button does.
    return showBuilt(screen, shouldDisplayBackButton, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showQuizLoadingScreen(const Value& pvpModel, const std::string& genreName,
                                                              bool sOpponentVip, bool isNewQuizCreated, bool isPractice) {
    // Built first so that a missing class changes nothing.
    auto screen = buildScreen("QuizScreen", {pvpModel, Value(genreName), Value(sOpponentVip), Value(isNewQuizCreated),
                                             Value(isPractice)});
    // Leave before the history and the preloader are touched, so a failed build keeps the user
    // where they were with back still working.
    if (!screen) return nullptr;
    // Drops the stacked screens down to home, so that screens from before the round do not pile up
    // behind the quiz.
    clearPreviousScreensUntil(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE);
    removePreloaderIfNeeded();
    // Chosen from the screen being left, so it must be worked out before setCurrentScreen. Home
    // slides, a result screen cuts and anything else pushes: a rematch started from ResultScreen
    // cuts straight into the new quiz, while one started from a profile pushes.
    const int transition = currentIs(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE) ? SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE : currentIs(RESULT_SCREEN) ? SCREEN_MANAGER_SCREEN_ENTRIES_CUT : SCREEN_MANAGER_SCREEN_ENTRIES_PUSH;
    setCurrentScreen(screen, true, transition);
    // The counterpart of the call in showResultScreen: the round makes the game audible in silent
    // mode and the result ends that. A new way out of a round needs the matching silent call as
    // well.
    MobileUIUtils::makeGameAudibleWhenSilentModeEnabled(AUDIO_MODE_DELAY_FRAMES);
    return screen;
}

ScreenManager::ScreenPtr ScreenManager::showResultScreen(const Value& quizModel, const Value& newHighscore,
                                                         bool isChatFiltered, bool isFirstChallenge, bool isResumedQuiz) {
    // The previous screen is not kept, so back from the result does not lead into the round that
    // has just ended.
    auto screen = showBuilt(buildScreen(RESULT_SCREEN, {quizModel, newHighscore, Value(isChatFiltered),
                                                        Value(isFirstChallenge), Value(isResumedQuiz)}),
                            false, SCREEN_MANAGER_SCREEN_ENTRIES_CUT);
    // Only a result that is really on display ends the audible mode. If the screen could not be
    // built, the round stays current and so does its audio mode.
    if (screen) MobileUIUtils::makeGameSilentWhenSilentModeEnabled(AUDIO_MODE_DELAY_FRAMES);
    return screen;
}

ScreenManager::ScreenPtr ScreenManager::showMasterRace(const Value& presenter, const FuturePtr& completeFuture) {
    // The race screen gets the future itself, not its result, so it can open while the future is
    // still pending. It replaces the current screen without keeping it.
    return showBuilt(buildScreen("MasteryRaceScreen", {presenter, ref(completeFuture)}), false, SCREEN_MANAGER_SCREEN_ENTRIES_CUT);
}

bool ScreenManager::showResetWeeklyScoreAnimation() {
    // The preloader goes only after the animation is on display, so that it covers the change.
    // When the screen cannot be built the preloader stays, and false tells the caller that no
    // animation is running.
    if (!showBuilt(buildScreen("ResetWeeklyScoreAnimation", {}), false, SCREEN_MANAGER_SCREEN_ENTRIES_CUT)) return false;
    removePreloaderIfNeeded();
    return true;
}

ScreenManager::ScreenPtr ScreenManager::showVipFeedbackScreen() {
    auto screen = buildScreen("VipFeedbackScreen", {});
    // Built and tested before the history is cleared, as in showQuizLoadingScreen: a missing class
    // must not cost the user their way back.
    if (!screen) return nullptr;
    clearPreviousScreensUntil(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE);
    // The screen being left is not added to the history, so after the clearing above, back does
    // not return to it.
    return showBuilt(screen, false, SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE);
}

// --- New games and opponents

ScreenManager::ScreenPtr ScreenManager::showCreateGameScreen() {
    // The arguments are worked out before showBuilt runs, so currentIs still describes the screen
    // being left. The same holds for the other entries that choose their transition inside the
    // call.
    return showBuilt(buildScreen("CreateGameScreen", {}), true, currentIs(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE) ? SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE : SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showNewChallengeDetailsScreen(const Value& oppDetails, const Value& pvpStatus,
                                                                      bool startWhenClosing) {
    return showBuilt(buildScreen("NewChallengeDetailsScreen", {oppDetails, pvpStatus, Value(startWhenClosing)}), true,
                     currentIs(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE) ? SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE : SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showBestMatchesScreen(const Value& bestMatchesDetails, int selectedIndex) {
    // The details can be replaced later through updateBestMatchesList, as long as this screen is
    // still the current one.
    return showBuilt(buildScreen("BestMatchesScreen", {bestMatchesDetails, Value(selectedIndex)}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showEmailUsernameInputScreen() {
    return showBuilt(buildScreen("EmailUsernameInputScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showFriendListScreen() {
    return showBuilt(buildScreen("FriendsListScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

// Shows the friend picker and returns its selection signal, or null when there is no usable
// picker. The interface is tested before the screen is shown, so a screen without the signal does
// not become current.
std::shared_ptr<Signal<Value, Value>> ScreenManager::showSelectMultipleFacebookFriends() {
    const std::string className = "SelectMultipleFacebookFriendsScreen";
    auto screen = buildScreen(className, {});
    auto* selection = dynamic_cast<IFriendsSelectionScreen*>(screen.get());
    if (!selection) {
        if (screen) Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, "no screen registered for " + className);
        return nullptr;
    }
    setCurrentScreen(screen, true, SCREEN_MANAGER_SCREEN_ENTRIES_CUT);
    // An aliasing shared_ptr: it points at the signal but shares ownership of the whole screen.
    // The signal is a part of the screen, so a plain pointer would dangle once the screen is
    // destroyed. A caller that holds on to this pointer also keeps the screen alive.
    return std::shared_ptr<Signal<Value, Value>>(screen, &selection->onSelectionDone());
}

std::shared_ptr<IPreviousOpponentsScreen> ScreenManager::showPreviousOpponentsScreen() {
    // Here the cast comes after the display. Null therefore means either that the screen could not
    // be built or that it is on display without this interface.
    return std::dynamic_pointer_cast<IPreviousOpponentsScreen>(
        showBuilt(buildScreen("PreviousOpponentsScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH));
}

// --- Home and opponent forwarders

void ScreenManager::updateBestMatchesList(const Value& bestMatchesDetails, const Value& availableBestMatchesDetails) {
    // The two views want different data: the full screen takes bestMatchesDetails, the
    // interstitial takes availableBestMatchesDetails. With any other screen current, both values
    // are dropped.
    if (auto* screen = currentAs<IBestMatchesListView>(_currentScreen, "BestMatchesScreen"))
        screen->updateBestMatchesList(bestMatchesDetails);
    else if (auto* interstitial = currentAs<IBestMatchesListView>(_currentScreen, "BestMatchesInterstitial"))
        interstitial->updateBestMatchesList(availableBestMatchesDetails);
}

// Hands the friends to the first matching view on display. The callbacks go to the selector alone,
// since the other two lists take nothing but the friends. With another screen current nothing
// happens and neither callback is called from here.
void ScreenManager::updateFriendsList(const Value& friendsArray, std::function<void(const Value&)> selectionCallback,
                                      std::function<void()> closeCallback) {
    // The selector is a friends list too: ask for it first.
    if (auto* selector = currentAs<IFriendSelectorView>(_currentScreen, "SocialFeaturesFriendSelectorScreen"))
        selector->setFriends(friendsArray, std::move(selectionCallback), std::move(closeCallback));
    else if (auto* list = currentAs<IFriendsListView>(_currentScreen, "FriendsListScreen"))
        list->update(friendsArray);
    else if (auto* selection = currentAs<IFriendsSelectionScreen>(_currentScreen, "SelectMultipleFacebookFriendsScreen"))
        selection->loadFriends(friendsArray);
}

void ScreenManager::pausePvpCarousel() {
    // Does nothing unless home is current, so this can be called without checking first.
    // resumePvpCarousel and refreshPvpListTimestamps work the same way.
    if (auto* home = currentAs<IHomeListScreen>(_currentScreen, SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE)) home->pausePvpCarousel();
}

void ScreenManager::resumePvpCarousel() {
    if (auto* home = currentAs<IHomeListScreen>(_currentScreen, SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE)) home->resumePvpCarousel();
}

void ScreenManager::refreshPvpListTimestamps() {
    if (auto* home = currentAs<IHomeListScreen>(_currentScreen, SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE)) home->refreshPvpListTimestamps();
}

// The referral screen is tied to home: false on any other screen, and also before a first screen
// is set.
bool ScreenManager::canDisplayReferralScreen() const { return currentIs(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE); }

// --- Shop tabs

ScreenManager::ScreenPtr ScreenManager::showShopScreen(const Value& tracker, bool showVipOverlay) {
    // Read once, before the change, because it decides two things: the transition and whether the
    // screen being left is kept. Example: home to this tab slides and keeps home, then a switch to
    // coins cuts and does not keep this tab, so back leads from coins to home and not through the
    // tabs.
    const bool shopTab = currentIs(SHOP_TAB);
    const int transition = currentIs(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE) ? SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE : shopTab ? SCREEN_MANAGER_SCREEN_ENTRIES_CUT : SCREEN_MANAGER_SCREEN_ENTRIES_PUSH;
    return showBuilt(buildScreen("ShopPlaylistScreen", {tracker, Value(showVipOverlay)}), !shopTab, transition);
}

ScreenManager::ScreenPtr ScreenManager::showCashScreen(const Value& source) {
    const bool shopTab = currentIs(SHOP_TAB);
    // Differs from showShopScreen away from home: coins cut in from everywhere else, while the
    // playlist tab pushes when it is opened from outside the shop.
    return showBuilt(buildScreen("ShopCoinsScreen", {source}), !shopTab, currentIs(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE) ? SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE : SCREEN_MANAGER_SCREEN_ENTRIES_CUT);
}

ScreenManager::ScreenPtr ScreenManager::showPowerUpsScreen(const Value& source) {
    // Cuts from everywhere, home included. As with the other tabs, a shop tab on display is
    // replaced and other screens are kept.
    return showBuilt(buildScreen("ShopPowerupsScreen", {source}), !currentIs(SHOP_TAB), SCREEN_MANAGER_SCREEN_ENTRIES_CUT);
}

ScreenManager::ScreenPtr ScreenManager::showTicketsScreen(const Value& source) {
    // Asks for the reward video before the screen is built, to give it a head start. Both the
    // registry and the video service may be absent, and then the tab simply opens without this
    // step.
    if (auto registry = NativeServiceRegistry::instance())
        if (const auto& video = registry->videoService()) video->loadRewardVideo();
    return showBuilt(buildScreen("ShopTicketsScreen", {source}), !currentIs(SHOP_TAB), SCREEN_MANAGER_SCREEN_ENTRIES_CUT);
}

ScreenManager::ScreenPtr ScreenManager::showVipShop(const Value& source, bool keepPrevious, bool disableTabs) {
    const bool shopTab = currentIs(SHOP_TAB);
    // keepPrevious set to true wins in each case. Otherwise a shop tab or an interstitial is
    // replaced and other screens are kept. Example with keepPrevious false: from home keep is true
    // and the shop slides in, from the interstitial keep is false and it pushes.
    const bool keep = keepPrevious || (!shopTab && !currentIs(INTERSTITIAL_SCREEN));
    const int transition = currentIs(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE) ? SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE : shopTab ? SCREEN_MANAGER_SCREEN_ENTRIES_CUT : SCREEN_MANAGER_SCREEN_ENTRIES_PUSH;
    return showBuilt(buildScreen("ShopVipScreen", {source, Value(disableTabs)}), keep, transition);
}

// Creates the popup controller on first use and keeps it for later calls. While the class is not
// registered nothing is stored, so each call tries again and returns null. The manager owns the
// object and the result is only borrowed.
IShopPopupController* ScreenManager::shopPopupController() {
    if (!_shopPopupController && ClassName::isRegistered(SCREEN_MANAGER_SCREEN_ENTRIES_SHOP_POPUP_CONTROLLER))
        _shopPopupController = ClassName::create(SCREEN_MANAGER_SCREEN_ENTRIES_SHOP_POPUP_CONTROLLER, {});
    // A cast from null gives null, so this covers both a missing controller and one without the
    // interface.
    return dynamic_cast<IShopPopupController*>(_shopPopupController.get());
}

void ScreenManager::updateCashList(const Value& cashList) {
    // Two separate tests, not an either-or: a popup can show the coins as well as the tab, so both
    // get the new list. The refresh also creates the popup controller if it does not exist yet.
    if (auto* tab = currentAs<IShopListScreen>(_currentScreen, "ShopCoinsScreen")) tab->updateCashList(cashList);
    if (auto* popups = shopPopupController()) popups->refreshCoins(cashList);
}

void ScreenManager::updateTicketsList(const Value& ticketsList) {
    // A tab that is not current misses the update, whereas the popup controller gets the list
    // whatever screen is on display. The same goes for updatePowerUpList.
    if (auto* tab = currentAs<IShopListScreen>(_currentScreen, "ShopTicketsScreen")) tab->updateTicketsList(ticketsList);
    if (auto* popups = shopPopupController()) popups->refreshTickets(ticketsList);
}

void ScreenManager::updatePowerUpList(const Value& powerUpsList) {
    if (auto* tab = currentAs<IShopListScreen>(_currentScreen, "ShopPowerupsScreen")) tab->updatePowerupsList(powerUpsList);
    if (auto* popups = shopPopupController()) popups->refreshPowerups(powerUpsList);
}

// --- Playlist catalogue

ScreenManager::ScreenPtr ScreenManager::showPlaylistBrowseScreen(const Value& source) {
    // Kept in the history like the other catalogue screens, so back climbs one level at a time,
    // for example from a category's sub-list to this screen.
    return showBuilt(buildScreen("PlaylistBrowseScreen", {source}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showCategorySubListScreen(const Value& category, const Value& source) {
    return showBuilt(buildScreen("CategorySubListScreen", {category, source}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showCategoryViewScreen(const Value& category, const Value& source) {
    return showBuilt(buildScreen("CategoryViewScreen", {category, source}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showCategoryPlaylistsListViewScreen(const Value& category, const Value& source) {
    return showBuilt(buildScreen("CategoryPlaylistsListView", {category, source}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showPlaylistListViewScreen(const Value& data, const std::string& name,
                                                                   const Value& source, const Value& discoverySource) {
    return showBuilt(buildScreen("PlaylistListScreen", {data, Value(name), source, discoverySource}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showPlaylistRegionScreen() {
    return showBuilt(buildScreen("SelectPlaylistRegionScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_CUT);
}

ScreenManager::ScreenPtr ScreenManager::showOwnedPlaylistsScreen(const Value& profileId, const Value& profileDetails,
                                                                 bool pickPlaylist, bool isInEditMode) {
    // Asked for before the screen is built, so that what the screen reads from the shop can
    // already reflect the user's profile. Skipped when no shop controller is installed.
    if (IShopController* shop = IShopController::installed()) shop->updatePlaylistsStatusBasedOnUserProfile();
    auto screen = buildScreen("OwnedPlaylistViewScreen", {profileId});
    // The details are set before the screen goes on display. pickPlaylist and isInEditMode travel
    // with them, so with null details the screen keeps its own settings for both.
    if (screen && !profileDetails.isNull())
        if (auto* owned = dynamic_cast<IOwnedPlaylistsScreen*>(screen.get()))
            owned->setProfileDetails(profileDetails, pickPlaylist, isInEditMode);
    return showBuilt(screen, true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showSavedPlaylistsScreen(bool pickPlaylist) {
    return showBuilt(buildScreen("SavedPlaylistsScreen", {Value(pickPlaylist)}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

// --- Playlist details

ScreenManager::ScreenPtr ScreenManager::showPlaylistInfo(const Value& genreId, const Value& refScreen,
                                                         const Value& discoveryTracking, bool, const Value& profileDetails,
                                                         std::function<void()>) {
    // Further data reaches this screen through updatePlaylistInfoWithDetails,
    // setPlaylistActivationState and hasBoughtPlaylist, each of which finds it only while it is
    // the current screen.
    return showBuilt(buildScreen("PlaylistInfoScreen", {genreId, refScreen, discoveryTracking, profileDetails}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showPlaylistSongInfo(const Value& genre) {
    return showBuilt(buildScreen("PlaylistSongInfoScreen", {genre}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showPlaylistMasteryRewards(const Value& masteryRaceInfo) {
    return showBuilt(buildScreen("PlaylistMasteryRewardScreen", {masteryRaceInfo}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showPlaylistMasteryLeaderboard(const Value& masteryRaceInfo, const Value& genre) {
    // The playlist first, then the race, and no footer.
    return showBuilt(buildScreen("MasteryRaceLeaderboardScreen", {genre, masteryRaceInfo, Value(false)}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

void ScreenManager::updatePlaylistInfoWithDetails(const Value& genre, const Value& masteryRaceInfo) {
    Logger::debug("updatePlaylistInfoWithDetails");
    // The user may have left the playlist by the time its details arrive. They are then dropped
    // with a warning, and an open of the screen later has to load them afresh.
    if (auto* info = currentAs<IPlaylistInfoScreen>(_currentScreen, "PlaylistInfoScreen"))
        info->updateWithPlaylist(genre, masteryRaceInfo);
    else
        Logger::warn("Tried to update playlist info screen that wasn't the current");
}

// Unlike updatePlaylistInfoWithDetails, this method and hasBoughtPlaylist stay silent when another
// screen is current.
void ScreenManager::setPlaylistActivationState(bool activated, bool) {
    if (auto* info = currentAs<IPlaylistInfoScreen>(_currentScreen, "PlaylistInfoScreen"))
        info->displayActivationState(activated);
}

void ScreenManager::hasBoughtPlaylist(const Value& genre) {
    if (auto* info = currentAs<IPlaylistInfoScreen>(_currentScreen, "PlaylistInfoScreen")) info->hasBoughtPlaylist(genre);
}

// --- Settings and account

ScreenManager::ScreenPtr ScreenManager::showSettingsScreen() {
    // Settings slide in, and the account, password, locale and similar screens opened from there
    // push, each keeping the one before it for back.
    return showBuilt(buildScreen("SettingsScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE);
}

ScreenManager::ScreenPtr ScreenManager::showAccountSettingsScreen(const Value& user) {
    return showBuilt(buildScreen("AccountSettingsScreen", {user}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showChangePasswordScreen() {
    return showBuilt(buildScreen("ChangePasswordScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showChangeEmailScreen() {
    return showBuilt(buildScreen("ChangeEmailScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showChangeUsername() {
    return showBuilt(buildScreen("ChangeUsernameScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showValidateEmailScreen(bool keepPrevious) {
    // The caller decides whether back may return to the screen being left. With keepPrevious false
    // that screen is replaced.
    return showBuilt(buildScreen("ValidateEmailScreen", {}), keepPrevious, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showLegalTermsScreen() {
    return showBuilt(buildScreen("LegalTermsScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showSelectLocaleScreen() {
    return showBuilt(buildScreen("SelectLocaleScreen", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showNotificationsSettings() {
    return showBuilt(buildScreen("NotificationsSettings", {}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showGameSettings(const Value& advancedSettingsData) {
    return showBuilt(buildScreen("GameSettings", {advancedSettingsData}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showPrivacySettings(const Value& advancedSettingsData,
                                                            const FuturePtr& blockedFuture) {
    // The list of blocked users is passed as a future, so the screen can open before the list has
    // arrived. A null future turns into a null Value in the same position.
    return showBuilt(buildScreen("PrivacySettings", {advancedSettingsData, ref(blockedFuture)}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showBlockedUser(const FuturePtr& blockedFuture) {
    return showBuilt(buildScreen("BlockedListScreen", {ref(blockedFuture)}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

// --- Profiles

ScreenManager::ScreenPtr ScreenManager::showProfileScreen(const Value& profileId, const Value& pvpStatus,
                                                          const Value& extraUserData, bool usingVonoId) {
    auto screen = buildScreen("ProfileScreen", {pvpStatus, extraUserData, Value(usingVonoId)});
    // The id is not a constructor argument, so it is set here, before the screen goes on display.
    // If the build failed, the cast of a null pointer gives null, this step is skipped and
    // showBuilt returns null.
    if (auto* profile = dynamic_cast<IProfileScreen*>(screen.get())) profile->setProfileId(profileId);
    return showBuilt(screen, true, currentIs(SCREEN_MANAGER_SCREEN_ENTRIES_HOME_SCREEN_INTERFACE) ? SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE : SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showEditProfileScreen(const Value& profileDetails, const Value& user,
                                                              const Value& vonoUser) {
    return showBuilt(buildScreen("EditProfileScreen", {profileDetails, user, vonoUser}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showProfileBigPicture(const Value& facebookId, const Value& userId,
                                                              const Value& tempImg, const Value& startRect) {
    // Goes through showViewer, so the picture closes by itself after save or cancel and the caller
    // has nothing to undo.
    return showViewer(buildScreen("BigProfilePictureScreen", {facebookId, userId, tempImg, startRect}));
}

ScreenManager::ScreenPtr ScreenManager::showMusicCompatibilityScreen(const Value& profileId) {
    return showBuilt(buildScreen("MusicCompatibilityScreen", {profileId}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showLikedSongScreen(const Value& profileId) {
    return showBuilt(buildScreen("LikedSongScreen", {profileId}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showCurrentOpponentsScreen(const Value& profileId) {
    auto screen = buildScreen("CurrentOpponentsScreen", {});
    // setProfileDetails receives the profile id here, before the screen is shown. The opponents
    // themselves arrive later through updateOpponentListScreen.
    if (auto* list = dynamic_cast<IProfileListScreen*>(screen.get())) list->setProfileDetails(profileId);
    return showBuilt(screen, true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showBadgeScreen(const Value& profileId) {
    auto screen = buildScreen("CurrentBadgesScreen", {});
    // The same order as in showCurrentOpponentsScreen: the screen learns whose badges to show
    // before it becomes current.
    if (auto* list = dynamic_cast<IProfileListScreen*>(screen.get())) list->setProfileDetails(profileId);
    return showBuilt(screen, true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showMasteredPlaylists(const Value& profileDetails) {
    return showBuilt(buildScreen("MasteredPlaylistsScreen", {profileDetails}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showAchievements(const Value& profileId) {
    // Opens with the profile id alone. The entries follow through showAchievementsList.
    return showBuilt(buildScreen("AchievementsScreen", {profileId}), true, SCREEN_MANAGER_SCREEN_ENTRIES_SLIDE);
}

ScreenManager::ScreenPtr ScreenManager::showReportUserScreen(const Value& pvpStatus, const Value& profileId) {
    return showBuilt(buildScreen("ReportUserScreen", {pvpStatus, profileId}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

// --- Chat and head-to-head

ScreenManager::ScreenPtr ScreenManager::showChatScreen(const Value& pvpStatus, const Value& user,
                                                       const Value& additionalContext) {
    auto screen = buildScreen("ChatScreen", {pvpStatus, user, additionalContext});
    // The chat with another player on display (a screen of the same class, which a change
    // otherwise keeps) gives way to the new one; back goes where it went from the first.
    if (screen && currentIs("ChatScreen")) {
        // Calls runChange directly in place of setCurrentScreen, with the previous screen not
        // kept. Example: home, then a chat with one player, then a chat with another: the second
        // chat takes the place of the first, and back leads to home.
        runChange(screen, false, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH, false, false);
        return screen;
    }
    // Also reached when the build failed. showBuilt then changes nothing and returns null.
    return showBuilt(screen, true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

std::shared_ptr<IBasicScreen> ScreenManager::showChatOptionsScreen(const Value& pvpStatus, const Value& additionalContext) {
    return std::dynamic_pointer_cast<IBasicScreen>(
        showBuilt(buildScreen("ChatOptionsScreen", {pvpStatus, additionalContext}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH));
}

ScreenManager::ScreenPtr ScreenManager::showStatsScreen(const Value& pvpStatus, const Value& user) {
    // A stats screen already on display is returned as it is, so repeated taps do not stack
    // copies. The arguments are used only for a newly built one.
    if (currentIs("StatsScreen")) return _currentScreen;
    return showBuilt(buildScreen("StatsScreen", {pvpStatus, user}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

FuturePtr ScreenManager::showBigChatImage(const Value& picUrl, const Value& confirmTag, const Value& closeButtonKey,
                                          const Value& initImg, const Value& startRect, const Value& initBmp) {
    const std::string className = "BigPictureScreen";
    // showViewer returns null both for a missing class and for an object that is not a viewer, so
    // the single test below covers both cases.
    auto viewer = showViewer(buildScreen(className, {picUrl, confirmTag, closeButtonKey, initImg, startRect, initBmp}));
    auto* picture = dynamic_cast<IPictureViewerScreen*>(viewer.get());
    if (!picture) return screenManagerScreenEntriesNotRegistered(className);
    // showViewer has already called saveOrCancel to attach its own handler. For the caller to
    // learn the same answer that closes the viewer, both calls have to yield the future of this
    // one viewing.
    return picture->saveOrCancel();
}

FuturePtr ScreenManager::showPreloadedImage(const Value& bitmapData, const Value& confirmTag, const Value& closeButtonKey) {
    const std::string className = "BigPictureScreen";
    // The same six positions as in showBigChatImage. Null Values stand in for the picture URL, the
    // initial image, the start rectangle and the initial bitmap, so that the tag and the close
    // button key stay second and third.
    auto viewer = showViewer(buildScreen(className, {Value(), confirmTag, closeButtonKey, Value(), Value(), Value()}));
    auto* picture = dynamic_cast<IPictureViewerScreen*>(viewer.get());
    if (!picture) return screenManagerScreenEntriesNotRegistered(className);
    // The picture is set once the viewer is known to be usable and is already on display. The raw
    // pointer stays valid here because the local viewer shares ownership of the screen.
    picture->setBitmapData(bitmapData);
    return picture->saveOrCancel();
}

// --- Songs

ScreenManager::ScreenPtr ScreenManager::showSongDetailScreen(const Value& song, bool startPlaying, const Value& playlist,
                                                             bool disposeSong, std::function<void()> updateLikesCallback) {
    // A detail screen on display is reused: the new song replaces the old one and no history entry
    // is added, so back does not step through the songs. The other arguments matter only for a
    // newly built screen.
    if (auto* details = currentAs<ISongDetailScreen>(_currentScreen, "SongDetailScreen")) {
        details->updateContent(song);
        return _currentScreen;
    }
    // Constructor arguments are Values, so the C++ callback has to be wrapped before it can be
    // passed along with them.
    return showBuilt(buildScreen("SongDetailScreen", {song, Value(startPlaying), playlist, Value(disposeSong),
                                                      ScreenCallback::wrap(std::move(updateLikesCallback))}),
                     true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showArtistEventDetailsScreen(const Value& event,
                                                                     std::function<void()> onCloseCallback) {
    // Tracked before the change, because the page name must be that of the screen where the click
    // happened. After showBuilt it would be that of the concert screen.
    if (TrackerController* tracker = TrackerController::instance())
        tracker->pageAction(getCurrentScreenPageTrackingName(), "click", "on tour info");
    auto screen = buildScreen("SocialFeatureConcertDetailsScreen", {event});
    // Set before the screen goes on display, so that a close straight after opening still reaches
    // the callback.
    if (auto* concert = dynamic_cast<IConcertDetailsScreen*>(screen.get())) concert->setCloseCallback(std::move(onCloseCallback));
    return showBuilt(screen, true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showReportSongScreen(const Value& song, const Value& playlist) {
    return showBuilt(buildScreen("ReportSongScreen", {song, playlist}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showAppleMusicPlaylistsScreen(const Value& songId) {
    return showBuilt(buildScreen("SelectPlaylistScreen", {songId}), true, SCREEN_MANAGER_SCREEN_ENTRIES_PUSH);
}

// --- Profile, chat and like forwarders

void ScreenManager::showAchievementsList(const Value& achievements) {
    // The list is ignored when the user has already left the achievements screen.
    if (auto* screen = currentAs<IAchievementsScreen>(_currentScreen, "AchievementsScreen"))
        screen->setAchievementsList(achievements);
}

void ScreenManager::updateOpponentListScreen(const Value& data) {
    if (auto* screen = currentAs<ICurrentOpponentsScreen>(_currentScreen, "CurrentOpponentsScreen")) screen->update(data);
}

void ScreenManager::updateLikedSongs() {
    // Liked songs appear on two screens, and at most one of them is current. With neither on
    // display there is nothing to refresh.
    if (auto* liked = currentAs<ILikedSongsView>(_currentScreen, "LikedSongScreen"))
        liked->onLikedSongsUpdated();
    else if (auto* compatibility = currentAs<ILikedSongsView>(_currentScreen, "MusicCompatibilityScreen"))
        compatibility->onLikedSongsUpdated();
}

void ScreenManager::updateChatScreen(const Value& messages, bool hasMore, bool scrollToBottom) {
    // The test is by class and does not look at which player the chat is with. The caller has to
    // make sure that the messages belong to the chat on display.
    if (auto* chat = currentAs<IChatScreen>(_currentScreen, "ChatScreen")) chat->updateChatScreen(messages, hasMore, scrollToBottom);
}

bool ScreenManager::isChatScreen() const { return currentIs("ChatScreen"); }

}  // namespace qx

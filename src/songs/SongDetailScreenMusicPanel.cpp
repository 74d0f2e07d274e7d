// The song details screen: the device music service's panel (play, add to the app's playlist,
// open in the music app) and the connect flow.
#include "songs/SongDetailScreen.h"

#include "app/Game.h"
#include "app/config/MusicServiceSettings.h"
#include "core/async/TriggerFuture.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/INativeApplication.h"
#include "core/native/INativeMusic.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/Loop.h"
#include "platform/display/MouseEvent.h"
#include "quiz/NewReplayMusicButtonManager.h"
#include "quiz/Song.h"
#include "server/UserStatusService.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Links the panel's play, add and open buttons to the device music service. setUpMusicPanel
// attaches the taps and service signals, and updateMusicAvailability follows permission and
// capability changes and starts the song search once it is authorized. A tap passes through
// runConnectFlow, which asks for permission or presents the trial where needed, and then reaches
// runMusicAction. The actions share _storeLink and _catalogId, which the search fills, and wait on
// _musicLookup while it is still running. Guards of _musicLife and _musicLookupLife make late
// answers harmless after the screen has left the display or its song has changed.
constexpr const char* PLAY_BUTTON = "appleMusicPlay";
constexpr const char* ADD_BUTTON = "appleMusicAdd";
constexpr const char* OPEN_BUTTON = "appleMusicOpenMusic";
constexpr const char* PANEL_PARTS[] = {PLAY_BUTTON, ADD_BUTTON, OPEN_BUTTON, "appleMusicCheck", "appleMusicText"};

// Fetched anew at each use instead of being kept. It is null without a registry or a music
// manager, so callers have to test it.
std::shared_ptr<INativeMusic> songDetailScreenMusicPanelMusic() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->appleMusicManager() : nullptr;
}

std::string songDetailScreenMusicPanelTranslate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    // Without a translation manager the key itself is shown.
    return t ? t->getText(key) : key;
}

}  // namespace

std::string SongDetailScreen::musicStoreLink(const std::string& url) {
    // A link that already has a query, such as "song?i=5", is continued with "&" so that its own
    // parameters stay intact.
    return url + (url.find('?') != std::string::npos ? "&" : "?") + "at=" +
           std::string(MusicServiceSettings::MUSIC_AFFILIATE_TOKEN) + "&app=music";
}

// --- Set-up and updates

void SongDetailScreen::setUpMusicPanel() {
    if (!_view) {
        // The transition can be prepared before the first arrival has built the view;
        // onFirstArrival sees the flag and calls this again.
        _musicPanelPending = true;
        return;
    }
    _musicPanelPending = false;
    const auto service = songDetailScreenMusicPanelMusic();
    // 1.
    if (!service || !service->isSupported()) {
        for (const char* name : PANEL_PARTS)
            if (auto part = _view->getChildByName(name)) part->setVisible(false);
        return;
    }
    // 2.
    _musicLife.end();
    _availabilityLife.end();
    for (const char* name : PANEL_PARTS)
        if (auto part = _view->getChildByName(name)) part->setVisible(true);
    if (auto open = _view->getChildByName(OPEN_BUTTON)) ButtonHelper::setupAlphaButton(open);
    if (auto add = _view->getDescendantAs<MovieClip>(ADD_BUTTON)) {
        // The handlers hold the button weakly, so they do not keep it alive themselves.
        std::weak_ptr<MovieClip> weak = add;
        ButtonHelper::registerHandlers(
            add, [this, weak] { if (auto held = weak.lock()) held->gotoAndStop(_addLook + "Click"); },
            [this, weak] { if (auto held = weak.lock()) held->gotoAndStop(_addLook); },
            [this, weak] { if (auto held = weak.lock()) held->gotoAndStop(_addLook); });
    }
    for (const auto& [name, action] : {std::pair{PLAY_BUTTON, MusicAction::Play}, std::pair{ADD_BUTTON, MusicAction::Add},
                                       std::pair{OPEN_BUTTON, MusicAction::Open}})
        if (auto button = _view->getChildByName(name))
            button->addEventListener(MouseEvent::CLICK, [this, action = action] { onMusicButtonTap(action); }, _musicLife);
    showPlayLook(PLAY_LOOK);
    showAddLook(ADD_LOOK);
    // 3.
    service->permissionsEnabled.add([this] { updateMusicAvailability(); }, _availabilityLife);
    // Availability has a life of its own because handleMusicLookup ends it alone when the search
    // finds nothing, while the player state listener below goes on.
    service->capabilitiesDidUpdate.add([this] { updateMusicAvailability(); }, _availabilityLife);
    service->musicPlayerStateDidUpdate.add([this] { updatePlayLook(); }, _musicLife);
    // 4.
    updateMusicAvailability();
    // 5. Without a token the service stays as it is.
    std::weak_ptr<INativeMusic> weakService = service;
    // The token may arrive after the service has gone, so the answer holds it weakly. It does not
    // touch the screen and needs no guard for it.
    service->getDeveloperToken()->onSuccess([weakService](const Value& token) {
        if (auto held = weakService.lock()) held->init(token.toText());
    });
}

void SongDetailScreen::updateMusicAvailability() {
    const auto service = songDetailScreenMusicPanelMusic();
    if (!service || !_view) return;
    // The state is asked afresh on each call, so this can run at any number of signals. The check
    // on _musicLookup keeps them from repeating the search: a finished lookup counts as well,
    // until dropMusicLookup clears it.
    const bool authorized = service->checkPermissionsAuthorized();
    // 1.
    if (authorized && service->checkHasStoreFrontCountryCode() && !_musicLookup && _song) startMusicLookup();
    // 2.
    if (auto check = _view->getChildByName("appleMusicCheck")) check->setVisible(authorized);
    // 3.
    const bool trial = service->checkEligibleForTrial();
    // Before authorization the buttons stay enabled, because the tap is what opens the connect
    // flow. Once authorized, a user without the playback capability gets a dimmed play button,
    // unless a trial is on offer, which the tap then presents.
    setMusicButtonEnabled(PLAY_BUTTON, !authorized || service->checkPlaybackCapability() || trial);
    setMusicButtonEnabled(ADD_BUTTON, !authorized || service->checkAddToLibraryCapability() || trial);
}

void SongDetailScreen::setMusicButtonEnabled(const char* name, bool enabled) {
    auto button = _view ? std::dynamic_pointer_cast<InteractiveObject>(_view->getChildByName(name)) : nullptr;
    if (!button) return;
    button->setAlpha(enabled ? 1 : 0.5);
    button->setMouseEnabled(enabled);
    // A container's children take the mouse on their own, so both flags have to change for the
    // button to go dead.
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button)) container->setMouseChildren(enabled);
}

void SongDetailScreen::disableMusicButtons() {
    for (const char* name : {PLAY_BUTTON, ADD_BUTTON, OPEN_BUTTON}) setMusicButtonEnabled(name, false);
}

void SongDetailScreen::updatePlayLook() {
    const auto service = songDetailScreenMusicPanelMusic();
    // While permission is undecided the look is left alone and the player is not asked.
    if (!service || service->checkNotDetermined()) return;
    showPlayLook(service->isPlaying() ? PAUSE_LOOK : PLAY_LOOK);
}

void SongDetailScreen::showPlayLook(const std::string& look) {
    // The look is remembered even when there is no view or button to show it, so playLook() still
    // answers.
    _playLook = look;
    if (auto play = _view ? _view->getDescendantAs<MovieClip>(PLAY_BUTTON) : nullptr) play->gotoAndStop(look);
}

void SongDetailScreen::showAddLook(const std::string& look) {
    // The stored look is also what the press handlers build their frame names from.
    _addLook = look;
    if (auto add = _view ? _view->getDescendantAs<MovieClip>(ADD_BUTTON) : nullptr) add->gotoAndStop(look);
}

// --- The lookup

void SongDetailScreen::startMusicLookup() {
    const auto service = songDetailScreenMusicPanelMusic();
    if (!service || !_song) return;
    // Expires the guard of an earlier search, so its answer cannot fill in the ids of another
    // song.
    _musicLookupLife.end();
    // The actions that wait on the lookup hear of it once its own handling has run.
    auto done = std::make_shared<TriggerFuture>();
    // Stored before the search begins, so that an immediate answer already finds _musicLookup set.
    _musicLookup = done;
    // Copies are taken because _song may be another one by the time a failed search is logged.
    const std::string title = _song->getTitle();
    const std::string artist = _song->getArtist();
    service->searchForSongWithFuture(title, artist)->onResult([this, alive = _musicLookupLife.guard(), done, title,
                                                               artist](const Either& result) {
        // An outdated search leaves its future uncompleted. The actions waiting on it hold guards
        // of the same life, so they have lapsed as well.
        if (alive.expired()) return;
        handleMusicLookup(result, title, artist);
        done->completeEither(result);
    });
}

void SongDetailScreen::handleMusicLookup(const Either& result, const std::string& title, const std::string& artist) {
    {
        const auto held = songDetailScreenMusicPanelMusic();
        // A failed search also hides the view's "amazon" part, since no store link came back for
        // it.
        if (result.isLeft()) {
            Logger::warn("couldn't download info for song", title + " " + artist);
            if (auto store = _view ? _view->getChildByName("amazon") : nullptr) store->setVisible(false);
            disableMusicButtons();
            return;
        }
        const Value& items = result.getRight();
        // Only the first hit counts, and only if it is a record; an empty list or another shape
        // falls through to the not-found part below.
        if (items.isList() && !items.empty() && items.at(0).isObject()) {
            const Value& first = items.at(0);
            _storeLink = musicStoreLink(first.get("url").toText());
            _catalogId = first.get("id").toText();
            // The playlist check needs the new id, so a song added earlier shows the added look as
            // soon as it is found.
            showAddLook(held && held->isSongAddedToPlaylist(*_catalogId) ? ADDED_LOOK : ADD_LOOK);
            return;
        }
        // Ended before the buttons are disabled, as a later permission or capability signal would
        // otherwise enable play and add again. _catalogId stays empty, which the waiting actions
        // read as not found.
        _availabilityLife.end();
        showPlayLook(PLAY_LOOK);
        showAddLook(ADD_LOOK);
        disableMusicButtons();
    }
}

// These four go together: the ended life silences a running search, and the cleared _musicLookup
// is what allows the next one to start.
void SongDetailScreen::dropMusicLookup() {
    _musicLookupLife.end();
    _musicLookup.reset();
    _storeLink.reset();
    _catalogId.reset();
}

// --- Taps and the connect flow

std::string SongDetailScreen::subscribedSuffix() const {
    const auto service = songDetailScreenMusicPanelMusic();
    return service && service->isSubscribed() ? " - subscribed" : " - unsubscribed";
}

void SongDetailScreen::musicPageAction(const std::string& action, bool defaultSource) {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker || !_song) return;
    // With defaultSource the source stays empty; otherwise it is the previous screen's tracking
    // name, when a screen manager is installed.
    std::optional<std::string> source;
    if (!defaultSource)
        if (ScreenManager* manager = ScreenManager::installedManager()) source = manager->getPreviousScreenPageTrackingName();
    tracker->pageAction(std::string(TRACKING_NAME), action, _song->getBackEndLikeId(), source);
}

// The page action records the tap and not its outcome, since the flow may still be waiting for a
// popup, a permission or the search.
void SongDetailScreen::onMusicButtonTap(MusicAction action) {
    const auto service = songDetailScreenMusicPanelMusic();
    if (!service || !_song) return;
    if (action == MusicAction::Open) {
        musicPageAction("apple music open app" + subscribedSuffix());
        UIUtils::playClick();
        runConnectFlow(action);
        return;
    }
    UIUtils::playClick();
    runConnectFlow(action);
    if (action == MusicAction::Play)
        musicPageAction((service->isPlaying() ? "apple music pause" : "apple music play") + subscribedSuffix());
    else
        musicPageAction("apple music add to playlist" + subscribedSuffix());
}

// Takes one of four ways by the permission state: authorized runs the action or presents the
// trial, undecided asks through a popup, denied points to the settings, and the remaining state is
// handled at the end.
void SongDetailScreen::runConnectFlow(MusicAction action) {
    const auto service = songDetailScreenMusicPanelMusic();
    ScreenManager* manager = ScreenManager::installedManager();
    if (!service) return;
    const bool openAction = action == MusicAction::Open;
    if (service->checkPermissionsAuthorized()) {
        // An authorized user eligible for a trial who taps add gets the trial and no add, while
        // open still runs in the same state.
        if (!openAction && service->checkEligibleForTrial()) service->presentTrial();
        else runMusicAction(action);
        return;
    }
    const Guard alive = _musicLife.guard();
    if (service->checkNotDetermined()) {
        // A refused popup leaves its listeners behind. Without clearing them, a play tap refused
        // first and an add tap accepted later would run both actions at the one signal.
        service->deniedAppleMusic.removeAll();
        service->enabledAppleMusic.removeAll();
        service->errorRequestingCapabilities.removeAll();
        service->eligibleForTrial.removeAll();
        // These listeners have to be in place before the popup is answered, because the result of
        // requestAuthorization comes through the service's signals and not through the popup's
        // future.
        service->enabledAppleMusic.addOnce([this, action] {
            musicPageAction("apple music user accepted permissions");
            runMusicAction(action);
        }, alive);
        service->deniedAppleMusic.addOnce([this] { musicPageAction("apple music user canceled permissions"); }, alive);
        service->errorRequestingCapabilities.addOnce(
            [this](const std::optional<std::string>& kind, const std::optional<std::string>& message) {
                showConnectError();
                Logger::customError(ErrorType::ERROR_PERMISSIONS, kind && message
                                                                      ? *kind + ":" + *message
                                                                      : std::string("unknown error getting apple music permissions"));
            },
            alive);
        // Open can go on without a subscription; play and add present the trial instead.
        service->eligibleForTrial.addOnce([this, action] {
            if (action == MusicAction::Open) runMusicAction(action);
            else if (const auto held = songDetailScreenMusicPanelMusic()) held->presentTrial();
        }, alive);
        if (!manager) return;
        manager->showPopUpWithFuture("ConnectAppleMusicPopup", {Value(false)})->onResult([this, alive](const Either& answer) {
            if (alive.expired()) return;
            // A right answer is the user's yes and only then is the authorization requested; a
            // left one is merely tracked.
            if (answer.isRight()) {
                if (const auto held = songDetailScreenMusicPanelMusic()) held->requestAuthorization();
                musicPageAction("apple music connect popup yes");
            } else {
                musicPageAction("apple music connect popup no");
            }
        });
        return;
    }
    if (service->checkDenied()) {
        if (!manager) return;
        // The settings open only if the popup succeeds. The tapped action is not resumed from
        // here.
        manager->showPopUpWithFuture("ConnectAppleMusicPopup", {Value(true)})->onSuccess([alive] {
            if (alive.expired()) return;
            if (const auto held = songDetailScreenMusicPanelMusic()) held->openMusicSettings();
        });
        return;
    }
    // Reached when the service reports neither authorized, undecided nor denied. Open needs no
    // permission and runs; play and add end in the trial or an error popup.
    if (openAction) runMusicAction(action);
    else if (service->checkEligibleForTrial()) service->presentTrial();
    else showConnectError();
}

void SongDetailScreen::runMusicAction(MusicAction action) {
    switch (action) {
        case MusicAction::Play: playAction(); break;
        case MusicAction::Add: addAction(); break;
        case MusicAction::Open: openAction(); break;
    }
}

void SongDetailScreen::showConnectError() {
    if (ScreenManager* manager = ScreenManager::installedManager())
        manager->showErrorPopup(songDetailScreenMusicPanelTranslate("APPLE_MUSIC_CONNECT_ERROR_TITLE"), songDetailScreenMusicPanelTranslate("APPLE_MUSIC_CONNECT_ERROR_TEXT"));
}

void SongDetailScreen::showNotFound() {
    if (ScreenManager* manager = ScreenManager::installedManager())
        manager->showErrorPopup(songDetailScreenMusicPanelTranslate("APPLE_MUSIC_SEARCH_ERROR_TITLE"), songDetailScreenMusicPanelTranslate("APPLE_MUSIC_SEARCH_ERROR_TEXT"));
}

// --- Play

void SongDetailScreen::playAction() {
    // A known id means that the search has succeeded, so there is nothing to wait for.
    if (_catalogId) {
        toggleMusic();
        return;
    }
    // A lookup that is complete without an id found nothing or failed, so waiting on it would
    // bring no song.
    if (!_musicLookup) startMusicLookup();
    else if (_musicLookup->isComplete()) return;
    // startMusicLookup leaves the pointer null when there is no service or song.
    if (!_musicLookup) return;
    showPlayLook(PLAY_LOADING_LOOK);
    _musicLookup->onSuccess([this, alive = _musicLookupLife.guard()] {
        if (alive.expired()) return;
        // handleMusicLookup has run by now, so a missing id means no hit, and the play look has
        // already been put back.
        if (_catalogId) toggleMusic();
        else showNotFound();
    });
}

void SongDetailScreen::toggleMusic() {
    const auto service = songDetailScreenMusicPanelMusic();
    if (!service || !_catalogId) return;
    // The toggle applies only if the player holds this very song. If another track is playing,
    // this song is started instead of pausing that one.
    if ((service->isPlaying() || service->isPaused()) && service->nowPlayingItemId() == _catalogId) {
        // Read before the toggle, because the look follows from the earlier state: a song that was
        // playing now shows the play look.
        const bool wasPlaying = service->isPlaying();
        service->togglePlayPause();
        showPlayLook(wasPlaying ? PLAY_LOOK : PAUSE_LOOK);
    } else {
        service->playSong(_catalogId);
        // The loading look stays until a player state signal brings updatePlayLook.
        showPlayLook(PLAY_LOADING_LOOK);
    }
    // The sample clip is paused so that it does not sound together with the music service.
    NewReplayMusicButtonManager::pauseSongPlayback();
}

// --- Add

void SongDetailScreen::addAction() {
    showAddLook(ADD_LOADING_LOOK);
    // The rest once the loading look has been drawn.
    auto frames = std::make_shared<int>(0);
    auto waiting = std::make_shared<Lifetime>();
    const Guard alive = _musicLife.guard();
    Loop::current().enterFrame().add([this, frames, waiting, alive] {
        // Frames one to six return here; the seventh ends the listener and adds the song.
        if (++*frames < ADD_DELAY_FRAMES) return;
        waiting->end();
        // The wait itself is not tied to the panel, so the guard is checked at its end: if the
        // screen has left the display meanwhile, nothing is added.
        if (!alive.expired()) addSong();
    }, waiting->guard());
}

void SongDetailScreen::addSong() {
    if (_catalogId) {
        addSongToPlaylist();
        return;
    }
    if (!_musicLookup) startMusicLookup();
    else if (_musicLookup->isComplete()) return;
    if (!_musicLookup) return;
    // Both outcomes are heard, unlike in playAction, because the add look has to be restored after
    // a failure as well.
    _musicLookup->onResult([this, alive = _musicLookupLife.guard()](const Either& result) {
        if (alive.expired()) return;
        if (result.isRight() && _catalogId) {
            addSongToPlaylist();
            return;
        }
        showAddLook(ADD_LOOK);
        if (result.isRight()) showNotFound();
        else if (Game* game = Game::current()) game->removeLoadingScreen();
    });
}

void SongDetailScreen::addSongToPlaylist() {
    const auto service = songDetailScreenMusicPanelMusic();
    if (!service || !_catalogId) return;
    const Guard alive = _musicLife.guard();
    // Shared by the direct add and the popup's yes. The service and the id are looked at again
    // inside, since either may be gone by the time the popup is answered.
    const auto add = [this, alive] {
        const auto held = songDetailScreenMusicPanelMusic();
        if (alive.expired() || !held || !_catalogId) return;
        held->addSongToQXPlaylist(*_catalogId)->onResult([this, alive](const Either& result) {
            if (alive.expired()) return;
            ScreenManager* manager = ScreenManager::installedManager();
            if (result.isRight()) {
                showAddLook(ADDED_LOOK);
                if (manager) manager->showAddedToPlaylistTooltip();
            } else {
                showAddLook(ADD_LOOK);
                // The failure's own text goes into the tooltip.
                if (manager) manager->showAddedToPlaylistTooltip(result.getLeft().toText());
            }
        });
    };
    // A song already in the playlist is added again only after the user confirms; a refusal
    // replaces the loading look with the added one.
    if (!service->isSongAddedToPlaylist(*_catalogId)) {
        add();
        return;
    }
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    manager->showPopUpWithFuture("AlreadyAddedToPlaylistPopup")->onResult([this, alive, add](const Either& answer) {
        if (alive.expired()) return;
        if (answer.isRight()) {
            add();
            musicPageAction("apple music already added popup yes");
        } else {
            showAddLook(ADDED_LOOK);
            musicPageAction("apple music already added popup no");
        }
    });
}

// --- Open

void SongDetailScreen::openAction() {
    if (_storeLink) {
        // The loading screen and its deactivation listener must be in place before the link opens,
        // because opening it can send the app to the background.
        showJumpLoading();
        openStoreLink();
        return;
    }
    if (!_musicLookup) startMusicLookup();
    else if (_musicLookup->isComplete()) return;
    if (!_musicLookup) return;
    // Shown before the wait begins, as an answer that is already there could otherwise remove the
    // loading screen before it was put up.
    showJumpLoading();
    _musicLookup->onResult([this, alive = _musicLookupLife.guard()](const Either& result) {
        if (alive.expired()) return;
        if (result.isLeft()) removeJumpLoading();
        else if (_storeLink) openStoreLink();
        else showNotFound();
    });
}

void SongDetailScreen::openStoreLink() {
    if (!_storeLink) return;
    if (const auto registry = NativeServiceRegistry::instance(); registry && registry->deviceCapabilities())
        registry->deviceCapabilities()->openURL(*_storeLink);
    musicPageAction("buy on itunes", true);
}

void SongDetailScreen::showJumpLoading() {
    // A second jump cancels the first one's timer and listener, so the full 30 seconds count again
    // from here.
    _jumpLife.end();
    if (Game* game = Game::current()) game->showLoadingScreen();
    Loop::current().callLater(JUMP_LOADING_MS, [this] { removeJumpLoading(); }, _jumpLife);
    // Whichever comes first removes the loading screen, and removeJumpLoading ends the other: a
    // deactivation after 2 seconds cancels the timer with 28 still to run.
    if (const auto registry = NativeServiceRegistry::instance(); registry && registry->nativeApplicationManager())
        registry->nativeApplicationManager()->onDeactivate().addOnce([this](const EventPtr&) { removeJumpLoading(); },
                                                                   _jumpLife);
}

void SongDetailScreen::removeJumpLoading() {
    _jumpLife.end();
    if (Game* game = Game::current()) game->removeLoadingScreen();
}

// --- The end-of-sample prompt

void SongDetailScreen::onSampleEnded() {
    const auto service = songDetailScreenMusicPanelMusic();
    // Only an undecided permission leads on, so runConnectFlow takes its popup branch.
    if (!service || !service->isSupported() || !service->checkNotDetermined()) return;
    if (UserStatusService::didPresentAppleMusicAfterSample()) return;
    // Noted before the popup is shown, so a refusal counts too and the prompt does not come again
    // while the note stands.
    UserStatusService::setDidPresentAppleMusicAfterSample();
    // Runs as a play tap: once permission is granted, the song starts in the music service.
    runConnectFlow(MusicAction::Play);
}

}  // namespace qx

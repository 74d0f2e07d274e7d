// The song details screen: its song, lookups, arrival, leaving and closing.
#include "songs/SongDetailScreen.h"

#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "core/native/DeviceUtil.h"
#include "core/native/INativeMusic.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"
#include "pvp/QuizController.h"
#include "quiz/BasePlayMusicButton.h"
#include "quiz/NewReplayMusicButtonManager.h"
#include "quiz/Song.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "songs/IsLikedSearchResults.h"
#include "songs/bandsInTown/BandsInTownInterface.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingOverlay.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/scroll/ScrollController.h"

// Runs the screen around one shared _song, which the constructor takes from its argument and whose
// like and concert lookups start at once. The view, header and scroll are built at the first
// arrival on the stage, and _built tells the other methods that this has happened. updateContent
// can bring another song later and starts the same lookups again. Leaving the display stops the
// clip and the music listeners but keeps the view, while close reports the playback and asks the
// game for the previous screen. Listeners are tied to Lifetime members, so ending one of these
// drops its whole group.
QX_REGISTER_CLASS_WITH_ARGUMENTS(SongDetailScreen, "songs", [](const std::vector<qx::Value>& a) {
    // A missing argument reads as an empty Value, so a short argument list is accepted: with the
    // song alone, startPlaying and disposeSong both become true.
    const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    const qx::Value callback = arg(4);
    std::function<void()> updateLikes;
    // Without a reference to call, updateLikes stays empty and onLeftDisplay skips it.
    if (callback.isRef()) updateLikes = [callback] { qx::ScreenCallback::run(callback); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::SongDetailScreen>(
        arg(0), a.size() > 1 ? arg(1).toBool() : true, arg(2), a.size() > 3 && arg(3).isBool() ? arg(3).toBool() : true,
        std::move(updateLikes)));
});
QX_REGISTER_INTERFACE(SongDetailScreen, ISongDetailScreen);
QX_REGISTER_INTERFACE(SongDetailScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(SongDetailScreen, IPageTracking);

namespace qx {

namespace {

// An existing Song is shared with the caller, a plain record becomes a new Song, and anything else
// gives null, which the screen treats as a song still to come.
std::shared_ptr<Song> songDetailScreenSongOf(const Value& song) {
    if (auto held = song.as<Song>()) return held;
    if (song.isObject()) return std::make_shared<Song>(song);
    return nullptr;
}

std::string ownUserId() {
    if (!SessionProxy::exists()) return "";
    return SessionProxy::instance().getUserId().value_or("");
}

}  // namespace

SongDetailScreen::SongDetailScreen(const Value& song, bool startPlaying, Value playlistId, bool disposeSong,
                                   std::function<void()> updateLikesCallback)
    : _playlistId(std::move(playlistId)),
      _startPlaying(startPlaying),
      _disposeSong(disposeSong),
      _updateLikesCallback(std::move(updateLikesCallback)) {
    _song = songDetailScreenSongOf(song);
    // The lookups start before the view exists, so an answer can arrive ahead of onFirstArrival.
    if (_song) startLookups();
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // Events that name another object as target are ignored, and _built keeps the view from
        // being built twice.
        if (e.target() == this && !_built) onFirstArrival();
    });
    // Unlike the arrival listener this one stays connected, so onLeftDisplay runs at each
    // departure, also when the history brings the screen back.
    _removedFromStage = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onLeftDisplay();
    });
}

SongDetailScreen::~SongDetailScreen() {
    _life.end();
    // The back callback captures this and must not outlive the screen. After close it is already
    // null and is not unregistered a second time.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

std::string SongDetailScreen::cutText(const std::string& text, std::size_t maxChars) {
    return Utf8::cut(text, maxChars);
}

// Widths 40 and 60 in a view of 200 take 115 with one gap, so the group starts at 42.5 and the
// centres are 62.5 and 127.5. A group wider than the view starts at a negative x and sticks out
// equally on both sides.
std::vector<double> SongDetailScreen::exploreCentres(const std::vector<double>& widths, double viewWidth) {
    double total = 0;
    for (const double width : widths) total += width;
    // The size is unsigned, so without the empty check size() - 1 would wrap round to a huge
    // number of gaps.
    if (!widths.empty()) total += EXPLORE_GAP * static_cast<double>(widths.size() - 1);
    std::vector<double> centres;
    double start = (viewWidth - total) / 2;
    for (const double width : widths) {
        centres.push_back(start + width / 2);
        start += width + EXPLORE_GAP;
    }
    return centres;
}

// --- The song and its lookups

void SongDetailScreen::startLookups() {
    // Ending the life expires the guards of the previous round, so a late like answer for the old
    // song is dropped. The new guard has to be taken after this.
    _lookupLife.end();
    _likeData.reset();
    const Guard alive = _lookupLife.guard();
    if (Game* game = Game::current()) {
        game->isLiked({_song->getBackEndLikeId()}, ownUserId());
        game->isLikedDataReady([this, alive](const std::shared_ptr<IsLikedSearchResults>& results) {
            if (alive.expired()) return;
            _likeData = results;
            rebuildViewState();
        });
    }
    _concerts = std::make_shared<BandsInTownInterface>();
    if (GameConstants::isBandsInTownActivated) {
        // The listener goes on before findEvent is called, so even an immediate answer is heard.
        _concerts->callOver.add([this](const std::string&, std::optional<int>) { rebuildViewState(); }, _lookupLife);
        _concerts->findEvent({_song->getArtist()});
    }
}

void SongDetailScreen::updateContent(const Value& song) {
    std::shared_ptr<Song> next = songDetailScreenSongOf(song);
    // With no usable song the view is only hidden behind the loading cover; _song keeps its old
    // value.
    if (!next) {
        if (_view) _view->setVisible(false);
        showLoading();
        return;
    }
    _song = std::move(next);
    // The store link and catalog id belong to the previous song, so they go before anything can
    // act on the new one. startLookups reads _song and therefore has to follow the assignment.
    dropMusicLookup();
    if (_view) _view->setVisible(true);
    if (_playButton) NewReplayMusicButtonManager::setupPlayMusicButton(_playButton, _song);
    startLookups();
    if (_built) configureSocial();
    hideLoading();
}

// --- The first arrival

void SongDetailScreen::onFirstArrival() {
    _built = true;
    _addedToStage.disconnect();
    if (Stage* s = stage()) s->setColor(STAGE_COLOR);
    _view = ClipLibrary::instance().create(VIEW_LINKAGE);
    // An empty clip stands in when the library gives none, so the code below can use _view without
    // a null check.
    if (!_view) _view = std::make_shared<MovieClip>();
    _view->gotoAndStop(STATE_NO_CONCERTS);
    if (auto button = _view->getDescendantAs<MovieClip>("playMusicButton")) {
        _playButton = std::make_shared<BasePlayMusicButton>(button);
        if (_song) NewReplayMusicButtonManager::setupPlayMusicButton(_playButton, _song);
    }
    // The header comes first because buildScroll takes its top from the header's lower edge.
    buildHeader();
    buildScroll();
    if (_song) {
        configureSocial();
    } else {
        _view->setVisible(false);
        showLoading();
    }
    // The null event marks a start that no tap caused.
    if (_song && _startPlaying) playOrPause(nullptr);
    if (auto explore = _view->getDescendantAs<TextField>("exploreTextfield"))
        if (ITranslationManager* t = UIUtils::translationManager()) t->setText(explore, "EXPLORE_BTN");
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        _safeAreaBand = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                           SAFE_AREA_COLOR);
        addChild(_safeAreaBand);
    }
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { close(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    // Added once: after the screen has once left the display the prompt no longer comes.
    NewReplayMusicButtonManager::playbackEnded().add([this] { onSampleEnded(); }, _life);
    // prepareForTransitionIn may have asked for the panel before there was a view; the request is
    // made good here.
    if (_musicPanelPending) setUpMusicPanel();
}

void SongDetailScreen::buildHeader() {
    // This also runs at each orientation change, so the old header and its listeners go before the
    // new one is made.
    _headerLife.end();
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::create();
    _header->setScaleX(UIUtils::widthScaleRatio);
    _header->setScaleY(UIUtils::widthScaleRatio);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (auto title = _header->headerText())
        if (ITranslationManager* t = UIUtils::translationManager())
            t->setText(title, "SONG_DETAILS_TITLE", {}, true, true, true);
    if (auto back = _header->backButton()) back->addEventListener(MouseEvent::CLICK, [this] { close(); }, _headerLife);
    addChild(_header);
    if (DeviceUtil::isTablet()) {
        _header->centreOnStage(UIUtils::stageWidth());
        // The button's x is in the header's scaled coordinates. With the header at x 120 and a
        // ratio of 1.5 it becomes -80, which lands at 120 - 80 * 1.5 = 0, the left edge of the
        // stage.
        if (auto back = _header->backButton()) back->setX(-_header->x() / UIUtils::widthScaleRatio);
    }
}

void SongDetailScreen::buildScroll() {
    // The container is made once, at the bottom of the child list so that the header stays above
    // it; later calls only recompute its place and scroll.
    if (!_scrollContainer) {
        _scrollContainer = std::make_shared<Sprite>();
        _scrollContainer->addChild(_view);
        addChildAt(_scrollContainer, 0);
    }
    const double top = _header ? _header->y() + _header->height() : 0;
    _scrollContainer->setScaleX(UIUtils::widthScaleRatio);
    _scrollContainer->setScaleY(UIUtils::widthScaleRatio);
    _scrollContainer->setY(top);
    const double viewScale = _view->scaleX() * UIUtils::widthScaleRatio;
    // On a stage 750 wide, a view of width 600 and scale 1 with a ratio of 1.2 takes 720, so the
    // container starts at x 15.
    _scrollContainer->setX((UIUtils::stageWidth() - _view->width() * viewScale) / 2);
    // The old controller is detached first, so that two never drive the same container.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _scrollContainer,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()), top);
}

void SongDetailScreen::showLoading() {
    // One cover at a time. It starts below the header, which leaves the back button in reach.
    if (_loadingOverlay) return;
    const double top = _header ? _header->y() + _header->height() : 0;
    _loadingOverlay = std::make_shared<LoadingOverlay>(UIUtils::stageWidth(), UIUtils::stageHeight() - top);
    _loadingOverlay->setY(top);
    addChild(_loadingOverlay);
}

void SongDetailScreen::hideLoading() {
    if (!_loadingOverlay) return;
    UIUtils::removeFromParent(_loadingOverlay);
    _loadingOverlay.reset();
}

// --- Transitions, leaving and closing

void SongDetailScreen::prepareForTransitionIn() {
    // Ending the life first keeps repeated transitions from stacking listeners. The panel is set
    // up again each time because onLeftDisplay drops its listeners.
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _orientationLife);
    setUpMusicPanel();
}

void SongDetailScreen::prepareForTransitionOut() { _orientationLife.end(); }

void SongDetailScreen::onOrientationChanged() {
    if (!_built) return;
    buildHeader();
    buildScroll();
}

void SongDetailScreen::onLeftDisplay() {
    if (!_built) return;
    PictureManager::resetImages();
    // The sample-button manager keeps the playback record either way.
    if (_disposeSong)
        NewReplayMusicButtonManager::abortSong();
    else
        NewReplayMusicButtonManager::stopSongPlayback();
    NewReplayMusicButtonManager::playbackEnded().removeAll();
    if (_updateLikesCallback) _updateLikesCallback();
    // The device music service: paused, its listeners dropped.
    _musicLife.end();
    _availabilityLife.end();
    if (const auto registry = NativeServiceRegistry::instance(); registry && registry->appleMusicManager())
        registry->appleMusicManager()->cleanUp();
    showPlayLook(PLAY_LOOK);
}

void SongDetailScreen::close() {
    // The header button and the device's back button both lead here; the flag lets just the first
    // through, so playback is reported once and one screen is left.
    if (_closing) return;
    _closing = true;
    _headerLife.end();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = nullptr;
    UIUtils::playClick();
    if (_song) {
        _playbackRecords.push(_song->getPlaybackData());
        if (QuizController* quiz = QuizController::instance()) quiz->trackPlaybackSamples(_playbackRecords);
        _playbackRecords = Value::list();
    }
    if (Game* game = Game::current()) game->showPreviousScreen();
}

void SongDetailScreen::playOrPause(const Event* event) {
    if (!_playButton || !_song) return;
    if (const auto registry = NativeServiceRegistry::instance(); registry && registry->appleMusicManager())
        if (registry->appleMusicManager()->isPlaying()) registry->appleMusicManager()->togglePlayPause();
    NewReplayMusicButtonManager::onPlayMusicButtonClick(_playButton, event);
}

}  // namespace qx

// The song details screen: the view's parts, the like button and the explore row.
#include "songs/SongDetailScreen.h"

#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IAmazonMP3.h"
#include "core/native/IShareManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "pvp/QuizController.h"
#include "quiz/BasePlayMusicButton.h"
#include "quiz/Song.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "songs/IsLikedSearchResults.h"
#include "songs/TranslatedText.h"
#include "songs/bandsInTown/BandsInTownInterface.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Each name is both the child clip's name in the view and the key onOptionTap decides by, so a
// changed name must match the artwork too.
constexpr const char* OPTION_STORE = "amazon";
constexpr const char* OPTION_VIDEO = "youTube";
constexpr const char* OPTION_CONCERTS = "bandsInTown";

void pageAction(const std::optional<std::string>& page, const std::string& action, const std::string& ref) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(page, action, ref);
}

std::optional<std::string> songDetailScreenViewCurrentPage() {
    ScreenManager* manager = ScreenManager::installedManager();
    return manager ? manager->getCurrentScreenPageTrackingName() : std::nullopt;
}

// An empty id stands for no session or no user id, so callers can ask about likes without checking
// for a session first.
std::string songDetailScreenViewOwnUserId() {
    if (!SessionProxy::exists()) return "";
    return SessionProxy::instance().getUserId().value_or("");
}


AmazonMP3Song storeSong(const Song& song) {
    return {song.albumASIN(), song.trackASIN(), song.getArtist(), song.getTitle(), song.getAmazonMP3Url()};
}

}  // namespace

// --- The social part

void SongDetailScreen::configureSocial() {
    // Ends the listeners of an earlier run, so calling this again does not make one click toggle
    // playback twice. It also expires the guard held by an artwork load still under way, which
    // then draws nothing.
    _socialLife.end();
    // 1.
    rebuildViewState();
    // 2.
    const Guard alive = _socialLife.guard();
    if (_playButton)
        _playButton->clip()->addEventListener(MouseEvent::CLICK, [this](Event& e) { playOrPause(&e); }, _socialLife);
    if (auto cover = _view->getChildByName("albumCover"))
        cover->addEventListener(MouseEvent::CLICK, [this](Event& e) { playOrPause(&e); }, _socialLife);
    // 3.
    loadArtwork();
    // 4.
    if (auto share = _view->getDescendantAs<DisplayObjectContainer>("share")) {
        const bool ios = DeviceUtil::isiOS();
        if (auto icon = share->getChildByName("iosIcon")) icon->setVisible(ios);
        if (auto icon = share->getChildByName("androidIcon")) icon->setVisible(!ios);
        setTranslatedText(share->getDescendantAs<TextField>("text"), "SHARE_BTN");
        share->addEventListener(MouseEvent::CLICK, [this] {
            UIUtils::playClick();
            auto registry = NativeServiceRegistry::instance();
            if (registry && registry->shareManager() && _song) registry->shareManager()->shareSong(*_song);
        }, _socialLife);
    }
    // 5.
    if (auto report = _view->getDescendantAs<DisplayObjectContainer>("reportButton")) {
        setTranslatedText(report->getDescendantAs<TextField>("textfield"), "REPORT_SONG");
        report->addEventListener(MouseEvent::CLICK, [this] {
            UIUtils::playClick();
            // Recorded before the checks below, so the click counts even when no report screen can
            // open.
            pageAction(std::string(TRACKING_NAME), "click", "report song");
            if (ScreenManager* manager = ScreenManager::installedManager(); manager && _song)
                manager->showReportSongScreen(Value(_song), _playlistId);
        }, _socialLife);
    }
    // 6.
    layOutExploreRow();
}

// Clears the earlier picture, leaving the default art in place, and asks for the song's picture.
// The picture comes by callback, possibly after the song or the screen has changed; the checks
// there decide whether to draw it.
void SongDetailScreen::loadArtwork() {
    auto cover = _view->getDescendantAs<DisplayObjectContainer>("albumCover");
    if (!cover || !_song) return;
    // Counts down because removing a child shifts the later ones to lower positions; counting up
    // would skip some.
    for (int i = cover->numChildren() - 1; i >= 0; --i)
        if (cover->getChildAt(i)->name() != "defaultArt") cover->removeChildAt(i);
    // The picture is drawn inside the cover and scaled with it, so its side is divided by the
    // cover's scale: at a scale of 0.5 the side is twice ARTWORK_SIZE, which shows as
    // ARTWORK_SIZE. A scale of 0 counts as 1 to avoid dividing by zero.
    const double scale = cover->scaleX() != 0 ? cover->scaleX() : 1;
    const double side = ARTWORK_SIZE / scale;
    const UIUtils::PictureLoader draw = UIUtils::loadRectangularPicture(side, side);
    std::weak_ptr<DisplayObjectContainer> weakCover = cover;
    const std::shared_ptr<Song> song = _song;
    std::weak_ptr<Song> weakSong = _song;
    PictureManager::loadDynamicArtwork(
        song->getDynamicPictureUrl(), song->getPictureUrl(),
        [this, draw, weakCover, weakSong, alive = _socialLife.guard()](const BitmapDataPtr& picture,
                                                                      const std::shared_ptr<DisplayObject>& container) {
            // A cover taken over by another song meanwhile keeps its own picture.
            if (alive.expired() || weakSong.lock() != _song || weakCover.lock() != container) return;
            draw(picture, container);
        },
        cover, ARTWORK_SIZE);
}

// --- The view state

bool SongDetailScreen::concertsFound() const {
    return _song && _concerts && _concerts->getResultsForArtist(_song->getArtist()).count() > 0;
}

// Brings the view in line with the data held now, so it can be run again after that data changes.
// Without like data the like button stays hidden and the no-concerts frame shows, even if concerts
// are known.
void SongDetailScreen::rebuildViewState() {
    if (!_view || !_song) return;
    auto likeButton = _view->getDescendantAs<MovieClip>("likeSongButton");
    if (!_likeData) {
        _view->gotoAndStop(STATE_NO_CONCERTS);
        if (likeButton) likeButton->setVisible(false);
    } else {
        const bool onTour = concertsFound();
        // The frame moves first, as a frame can carry its own children; the like button, the row
        // and the texts are looked up after it.
        _view->gotoAndStop(onTour ? STATE_ON_TOUR : STATE_NO_CONCERTS);
        setUpLikeButton(_likeData->isLiked(*_song, songDetailScreenViewOwnUserId()));
        layOutExploreRow();
    }
    setSongTexts();
}

void SongDetailScreen::setSongTexts() {
    if (auto field = _view->getDescendantAs<TextField>("songTextfield"))
        FontManager::setFormatedText(field, cutText(_song->getTitle(), TITLE_MAX_CHARS));
    if (auto field = _view->getDescendantAs<TextField>("artistTextfield"))
        FontManager::setFormatedText(field, cutText(_song->getArtist(), ARTIST_MAX_CHARS));
}

// --- The like button

void SongDetailScreen::setUpLikeButton(bool liked) {
    auto button = _view->getDescendantAs<MovieClip>("likeSongButton");
    if (!button) return;
    // Ends the picture listener of an earlier set-up, as repeated rebuilds would otherwise stack
    // them on the button.
    _likeLife.end();
    // 1.
    std::weak_ptr<MovieClip> weakButton = button;
    // The button keeps this listener, so capturing the button strongly would make it hold itself
    // alive. The listener is added before the frame change below, so that an event sent during
    // that change is heard.
    button->addEventListener(SHOW_PLAYER_PICTURE, [weakButton] {
        auto held = weakButton.lock();
        auto photo = held ? held->getDescendantAs<MovieClip>("profilePhoto") : nullptr;
        if (!photo) return;
        photo->gotoAndStop("OnLightBlueButton");
        auto picture = photo->getDescendantAs<DisplayObjectContainer>("picture");
        const MyProfileSummaryPtr me = ProfileService::me();
        if (!picture || !me) return;
        PictureManager::loadOtherUserPicture(me->facebookId().value_or(""), me->id().value_or(""), UIUtils::loadPicture(48),
                                             picture);
    }, _likeLife);
    // 2.
    setLikeTap(liked);
    // 3.
    button->setVisible(true);
    _likedShown = liked;
    // The resting label names what the next tap does: a liked song rests on "unlike".
    // onLikeButtonTap instead plays from the label of the action just taken, so liking starts at
    // "like" there.
    button->gotoAndStop(liked ? "unlike" : "like");
    setTranslatedText(button->getDescendantAs<TextField>("text"), liked ? "LIKED_LABEL" : "LIKE_SONG");
    // A fade still running from an earlier set-up would go on changing the alpha set below.
    Tween::killTweensOf(button, {"alpha"});
    if (liked) {
        button->setAlpha(0);
        Tween::to(button, LIKE_FADE_SECONDS, {{"alpha", 1}});
    } else {
        button->setAlpha(1);
    }
}

// Replaces the tap listener with one that asks for the opposite of the state shown. It has its own
// lifetime, so a tap can swap it without ending the picture listener in _likeLife.
void SongDetailScreen::setLikeTap(bool liked) {
    _likeTapLife.end();
    auto button = _view ? _view->getDescendantAs<MovieClip>("likeSongButton") : nullptr;
    if (button) button->addEventListener(MouseEvent::CLICK, [this, liked] { onLikeButtonTap(!liked); }, _likeTapLife);
}

// Shows the change at once and then passes it to the game, without waiting for an answer. For a
// song not liked, the listener holds false and calls this with true; setLikeTap(true) then makes
// the next tap call it with false.
void SongDetailScreen::onLikeButtonTap(bool like) {
    if (!_song) return;
    UIUtils::playClick();
    if (auto button = _view->getDescendantAs<MovieClip>("likeSongButton")) {
        button->gotoAndPlay(like ? "like" : "unlike");
        setTranslatedText(button->getDescendantAs<TextField>("text"), like ? "LIKED_LABEL" : "LIKE_SONG");
    }
    _likedShown = like;
    setLikeTap(like);
    // The tap is kept in the held results, so a later rebuild shows it too.
    if (_likeData) _likeData = _likeData->withLike(_song->getBackEndLikeId(), songDetailScreenViewOwnUserId(), like);
    if (Game* game = Game::current()) like ? game->like(_song) : game->unlike(_song);
}

// --- The explore row

void SongDetailScreen::layOutExploreRow() {
    if (!_view) return;
    // With like data present, configureSocial lays out the row twice in one pass; ending the old
    // listeners keeps one tap from opening an option twice.
    _exploreLife.end();
    std::vector<std::pair<std::string, std::string>> options;
    if (DeviceUtil::isAndroid()) options.emplace_back(OPTION_STORE, "amazon");
    else if (auto store = _view->getChildByName(OPTION_STORE)) store->setVisible(false);
    options.emplace_back(OPTION_VIDEO, "youTube");
    const bool concerts = GameConstants::isBandsInTownActivated && _likeData && concertsFound();
    if (concerts) options.emplace_back(OPTION_CONCERTS, "concerts");
    else if (auto option = _view->getChildByName(OPTION_CONCERTS)) option->setVisible(false);
    std::vector<DisplayObjectPtr> shown;
    std::vector<double> widths;
    for (const auto& [name, icon] : options) {
        auto option = _view->getDescendantAs<MovieClip>(name);
        if (!option) continue;
        // The width is read only after makeOption, because the icon frame can change it. Clips
        // missing from the view are left out of both lists, so index i means the same option in
        // each.
        makeOption(name, icon);
        shown.push_back(option);
        widths.push_back(option->width());
    }
    const double viewWidth = _view->getChildByName("background") ? _view->getChildByName("background")->width() : _view->width();
    const std::vector<double> centres = exploreCentres(widths, viewWidth);
    // Turns a centre into a left edge: a centre of 160 and a width of 40 give an x of 140.
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->setX(centres[i] - widths[i] / 2);
}

void SongDetailScreen::makeOption(const std::string& name, const std::string& icon) {
    auto option = _view->getDescendantAs<MovieClip>(name);
    if (!option) return;
    option->setVisible(true);
    option->gotoAndStop(icon);
    UIUtils::stopAllClips(*option);
    // The name is copied, as the caller's list is gone by the time of the tap.
    option->addEventListener(MouseEvent::CLICK, [this, name] { onOptionTap(name); }, _exploreLife);
}

void SongDetailScreen::onOptionTap(const std::string& name) {
    if (!_song) return;
    UIUtils::playClick();
    QuizController* quiz = QuizController::instance();
    if (name == OPTION_STORE) {
        auto registry = NativeServiceRegistry::instance();
        if (registry && registry->amazonMP3Interface()) registry->amazonMP3Interface()->openSong(storeSong(*_song));
        pageAction(songDetailScreenViewCurrentPage(), "amazon", _song->getTitle());
    } else if (name == OPTION_VIDEO) {
        pageAction(songDetailScreenViewCurrentPage(), "youtube", _song->getBackEndLikeId());
        if (quiz) quiz->showYouTubePopUp(_song, [] {});
    } else if (name == OPTION_CONCERTS) {
        // Looked up again at the tap, and only the first concert is opened; when there is none,
        // the tap gives just the click sound.
        const auto concert = _concerts ? _concerts->getResultsForArtist(_song->getArtist()).getResultAt(0) : nullptr;
        if (quiz && concert) quiz->showArtistEventDetailsScreen(Value(concert), [] {});
    }
}

// Reads the answer from the clips' visible flags, so it follows the last layout; the order is
// store, video, concerts.
std::vector<std::string> SongDetailScreen::exploreOptions() const {
    std::vector<std::string> out;
    if (!_view) return out;
    for (const char* name : {OPTION_STORE, OPTION_VIDEO, OPTION_CONCERTS})
        if (auto option = _view->getChildByName(name); option && option->visible()) out.emplace_back(name);
    return out;
}

// --- Press feedback

void SongDetailScreen::prepareForTransitionAsComplete() {
    if (!_view) return;
    for (const char* name : {"share", "likeSongButton", OPTION_VIDEO, OPTION_STORE})
        if (auto part = _view->getChildByName(name)) ButtonHelper::setupAlphaButton(part);
    if (auto report = _view->getDescendantAs<DisplayObjectContainer>("reportButton"))
        ButtonHelper::setupTextActingLikeButton(report, report->getDescendantAs<TextField>("textfield"), true);
    auto background = _view->getDescendantAs<MovieClip>("playMusicButton.playBackground");
    if (!background) return;
    // Weak, because the handlers outlive this call and should not keep the clip alive.
    std::weak_ptr<MovieClip> weak = background;
    const auto press = [weak] {
        if (auto held = weak.lock()) held->gotoAndStop("clicked");
    };
    const auto release = [weak] {
        if (auto held = weak.lock()) held->gotoAndStop("normal");
    };
    for (const char* name : {"playMusicButton", "albumCover"})
        if (auto part = _view->getChildByName(name)) ButtonHelper::registerHandlers(part, press, release, release);
}

}  // namespace qx

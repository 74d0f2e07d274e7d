#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Either.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/ISongDetailScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class BandsInTownInterface;
class Future;
class INativeMusic;
class BasePlayMusicButton;
class IsLikedSearchResults;
class LoadingOverlay;
class MoreHeader;
class ScrollController;
class Shape;
class Song;

// The details of one song on a white page under the header: cover, clip, title and artist,
// the player's like, share, report and the explore row (music store, music video, concerts).
// Opened with no song for a permalink, it shows a loading cover until updateContent brings
// the song. The history keeps it while a pushed screen is shown.
class SongDetailScreen final : public Sprite, public ISongDetailScreen, public ITransitionScreen, public IPageTracking {
public:
    static constexpr const char* TRACKING_NAME = "song details";
    static constexpr const char* VIEW_LINKAGE = "SongDetailsInfoMc";
    static constexpr const char* STATE_NO_CONCERTS = "loggedInWithFB";
    static constexpr const char* STATE_ON_TOUR = "loggedInWithFBOnTour";
    static constexpr const char* SHOW_PLAYER_PICTURE = "SHOW_PLAYER_PICTURE";
    static constexpr std::size_t TITLE_MAX_CHARS = 24;
    static constexpr std::size_t ARTIST_MAX_CHARS = 35;
    static constexpr double EXPLORE_GAP = 15;
    static constexpr double LIKE_FADE_SECONDS = 0.25;
    static constexpr int ARTWORK_SIZE = 300;
    static constexpr std::uint32_t STAGE_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;

    // The song (a Song, a song record or none), whether to start its clip at the first arrival,
    // the round's playlist id, whether leaving aborts the clip and the callback run each time
    // the screen leaves the display.
    SongDetailScreen(const Value& song, bool startPlaying, Value playlistId = {}, bool disposeSong = true,
                     std::function<void()> updateLikesCallback = nullptr);
    ~SongDetailScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    void updateContent(const Value& song) override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;

    // A text cut to its first max characters followed by "..." when longer.
    static std::string cutText(const std::string& text, std::size_t maxChars);
    // The x of each option centred as a group in viewWidth with gaps of EXPLORE_GAP.
    static std::vector<double> exploreCentres(const std::vector<double>& widths, double viewWidth);

    // --- What the screen shows (tests)
    const std::shared_ptr<Song>& song() const { return _song; }
    const MovieClipPtr& view() const { return _view; }
    const std::shared_ptr<IsLikedSearchResults>& likeData() const { return _likeData; }
    const std::shared_ptr<BandsInTownInterface>& concertLookup() const { return _concerts; }
    const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return _loadingOverlay; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }
    // The explore options shown, in order ("amazon", "youTube", "bandsInTown").
    std::vector<std::string> exploreOptions() const;
    // Whether the like button reads as liked now.
    bool likeShownAsLiked() const { return _likedShown; }
    // Closes the screen as the back button does.
    void close();

    // --- The device music service's panel
    static constexpr const char* PLAY_LOOK = "appleMusicPlayButton";
    static constexpr const char* PAUSE_LOOK = "appleMusicPauseButton";
    static constexpr const char* PLAY_LOADING_LOOK = "appleMusicLoading";
    static constexpr const char* ADD_LOOK = "appleMusicMenuButton";
    static constexpr const char* ADDED_LOOK = "appleMusicMenuButtonAdded";
    static constexpr const char* ADD_LOADING_LOOK = "appleMusicMenuButtonLoading";
    // The add action waits this many display frames so that its loading look is drawn first.
    static constexpr int ADD_DELAY_FRAMES = 7;
    // The jump to the music app's loading screen goes at the latest after this.
    static constexpr int JUMP_LOADING_MS = 30000;
    enum class MusicAction { Play, Add, Open };
    // The store link with the affiliate token: "?at=…&app=music", or "&at=…" after a "?".
    static std::string musicStoreLink(const std::string& url);
    const std::optional<std::string>& storeLink() const { return _storeLink; }
    const std::optional<std::string>& catalogId() const { return _catalogId; }
    const std::shared_ptr<Future>& musicLookup() const { return _musicLookup; }
    const std::string& playLook() const { return _playLook; }
    const std::string& addLook() const { return _addLook; }
    // The taps of the panel's buttons.
    void onMusicButtonTap(MusicAction action);

private:
    void takeSong(const Value& song);
    void startLookups();
    void onFirstArrival();
    void buildHeader();
    void buildScroll();
    void showLoading();
    void hideLoading();
    void configureSocial();
    void loadArtwork();
    void rebuildViewState();
    bool concertsFound() const;
    void setUpLikeButton(bool liked);
    void setLikeTap(bool liked);
    void onLikeButtonTap(bool like);
    void layOutExploreRow();
    void makeOption(const std::string& name, const std::string& icon);
    void onOptionTap(const std::string& name);
    void playOrPause(const Event* event);
    void onLeftDisplay();
    void onOrientationChanged();
    void setSongTexts();
    // The device music service's panel.
    void setUpMusicPanel();
    void updateMusicAvailability();
    void updatePlayLook();
    void startMusicLookup();
    void handleMusicLookup(const Either& result, const std::string& title, const std::string& artist);
    void dropMusicLookup();
    void disableMusicButtons();
    void setMusicButtonEnabled(const char* name, bool enabled);
    void showPlayLook(const std::string& look);
    void showAddLook(const std::string& look);
    void runConnectFlow(MusicAction action);
    void runMusicAction(MusicAction action);
    void playAction();
    void toggleMusic();
    void addAction();
    void addSong();
    void addSongToPlaylist();
    void openAction();
    void openStoreLink();
    void showJumpLoading();
    void removeJumpLoading();
    void showNotFound();
    void showConnectError();
    void onSampleEnded();
    void musicPageAction(const std::string& action, bool defaultSource = false);
    std::string subscribedSuffix() const;

    std::shared_ptr<Song> _song;
    Value _playlistId;
    bool _startPlaying;
    bool _disposeSong;
    std::function<void()> _updateLikesCallback;
    std::shared_ptr<IsLikedSearchResults> _likeData;
    std::shared_ptr<BandsInTownInterface> _concerts;
    Value _playbackRecords = Value::list();
    MovieClipPtr _view;
    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<ScrollController> _scroll;
    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<LoadingOverlay> _loadingOverlay;
    std::shared_ptr<Shape> _safeAreaBand;
    std::shared_ptr<BasePlayMusicButton> _playButton;
    std::shared_ptr<Future> _musicLookup;
    std::optional<std::string> _storeLink;
    std::optional<std::string> _catalogId;
    std::string _playLook = PLAY_LOOK;
    std::string _addLook = ADD_LOOK;
    bool _musicPanelPending = false;
    // The panel's listeners on the service while on the display, and those of its lookup.
    Lifetime _musicLife;
    Lifetime _availabilityLife;
    Lifetime _musicLookupLife;
    Lifetime _jumpLife;
    bool _built = false;
    bool _closing = false;
    bool _likedShown = false;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    // Listeners of the view's parts, dropped whenever the parts are set up again.
    Lifetime _socialLife;
    Lifetime _likeLife;
    Lifetime _likeTapLife;
    Lifetime _exploreLife;
    Lifetime _lookupLife;
    Lifetime _headerLife;
    Lifetime _orientationLife;
    Lifetime _life;
    ScopedConnection _addedToStage;
    ScopedConnection _removedFromStage;
};

}  // namespace qx

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "shop/Playlist.h"

namespace qx {

class CountdownAnimator;
class MeProgressView;
class Party;
class PlayerProgressView;
class ProgressBarView;
class SongsLoaderHelper;
class SoundChannel;
class TextField;

// The pregame of a party round on its clip, one sequential timeline from the loading music to
// the countdown: A the music and the "selecting playlist" label with the crate; B the playlist
// on its record; C the playlist revealed and the opponents dropping in blank; D their ripple;
// E the flip to their faces and the download records; F the records moving onto the gameplay
// strip, the get-ready text and the 3-2-1 countdown, the music fading out. F may cut D or E
// short; the flip runs once, in E or F.
class PregameView {
public:
    static constexpr int LOOP_FOREVER = 2147483647;
    static constexpr int SONGS = 10;
    static constexpr double RECORD_SPREAD = 30;
    static constexpr const char* FOUND_PLAYLIST = "foundPlaylist";

    // The portraits as the screen holds them (opponent_1 to opponent_4); the gameplay strip's
    // x, y and scale, which the download records end on.
    PregameView(MovieClipPtr pregameClip, std::shared_ptr<MeProgressView> me,
                std::vector<std::shared_ptr<PlayerProgressView>> opponents, double progressX, double progressY,
                double progressScale, ProgressBarView* progressBar);
    ~PregameView();
    PregameView(const PregameView&) = delete;
    PregameView& operator=(const PregameView&) = delete;

    // Phase A; first of all: it makes the timeline.
    void startPregameLoadingSound(const std::string& badgeId);
    // Phase B.
    void setupUsersView();
    FuturePtr showPlaylist(const PlaylistPtr& playlist);
    // Phase C, then D and E; completes when the portraits have dropped in.
    FuturePtr showOpponents(const PartyQuizPlaythroughPtr& playthrough);
    void onSongsLoadingStart() { _downloading = true; }
    void onSongsLoadingEnd() { _downloading = false; }
    SongsLoaderHelper* songsLoader() const { return _songsLoader.get(); }
    // The party whose round counter the get-ready text shows.
    void setParty(std::shared_ptr<Party> party) { _party = std::move(party); }
    // Phase F; completes when the countdown has ended.
    FuturePtr showCountdown();
    void onOrientationChanged();
    void dispose();

    // --- For the screen and tests
    const MovieClipPtr& clip() const { return _clip; }
    MovieClipPtr child(const std::string& path) const;
    std::shared_ptr<TextField> text(const std::string& path) const;
    const MovieClipPtr& recordStrip() const { return _strip; }
    // The five portraits in ripple order.
    const std::vector<std::shared_ptr<PlayerProgressView>>& ripplePortraits() const { return _ripple; }
    double opponentsRestingY() const { return _opponentsRestingY; }
    double meRestingY() const { return _meRestingY; }
    bool flipped() const { return _flipped; }
    int flipCount() const { return _flipCount; }
    bool downloading() const { return _downloading; }
    const Timeline& timeline() const { return _timeline; }
    const std::shared_ptr<SoundChannel>& music() const { return _music; }
    CountdownAnimator* countdown() const { return _countdown.get(); }
    // Where phase D stands: started and not cut short.
    bool rippling() const { return _rippling; }

private:
    void phaseD();
    void displaySongsLoader();
    void flip();
    double restingYOf(const PlayerProgressView& view) const;
    // On a tablet upright the countdown stands below the records, elsewhere below the text.
    static bool countdownAtOwnHeight();
    double countdownY() const;
    // The countdown clip's height as drawn, unscaled.
    static double countdownHeight();
    void fadeMusicOut();

    MovieClipPtr _clip;
    std::shared_ptr<MeProgressView> _me;
    std::vector<std::shared_ptr<PlayerProgressView>> _opponents;
    std::vector<std::shared_ptr<PlayerProgressView>> _ripple;
    double _progressX;
    double _progressY;
    double _progressScale;
    ProgressBarView* _progressBar;
    double _opponentsRestingY = 0;
    double _meRestingY = 0;
    MovieClipPtr _strip;
    MovieClipPtr _cover;
    MovieClipPtr _getReady;
    std::unique_ptr<SongsLoaderHelper> _songsLoader;
    std::shared_ptr<Party> _party;
    PartyQuizPlaythroughPtr _playthrough;
    std::shared_ptr<SoundChannel> _music;
    std::unique_ptr<CountdownAnimator> _countdown;
    Timeline _timeline;
    bool _downloading = false;
    bool _flipped = false;
    int _flipCount = 0;
    bool _rippling = false;
    bool _disposed = false;
    Lifetime _life;
};

}  // namespace qx

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/async/TriggerFuture.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/tween/ITweenTarget.h"
#include "quiz/Song.h"

namespace qx {

class ISound;
class PartySoundController;
using PartySoundControllerPtr = std::shared_ptr<PartySoundController>;

// Loads and plays the clip of one question of a party round through one clip player of the song
// player manager: a load without progress for LOAD_TIMEOUT starts over with a fresh player, a
// failed load is tried MAX_RETRIES more times a second apart, and progress and completion are
// reported to the round preloader. The clip player's sound problems are passed on
// (SoundProblemEvent::PROBLEM). Make it with std::make_shared.
class PartySoundController : public EventDispatcher, public ITweenTarget {
public:
    static constexpr TimeMs LOAD_TIMEOUT = 15000;
    static constexpr int MAX_RETRIES = 2;
    // The wait before a failed load is tried again.
    static constexpr TimeMs RETRY_DELAY = 1000;
    static constexpr std::string_view STATE_NOT_LOADED = "PartySoundController.STATE_NOT_LOADED";
    static constexpr std::string_view STATE_LOADING = "PartySoundController.STATE_LOADING";
    static constexpr std::string_view STATE_LOADED = "PartySoundController.STATE_LOADED";
    static constexpr std::string_view STATE_PLAYING = "PartySoundController.STATE_PLAYING";
    static constexpr std::string_view STATE_PAUSED = "PartySoundController.STATE_PAUSED";
    static constexpr std::string_view STATE_STOPPED = "PartySoundController.STATE_FINISHED_PLAYING";
    static constexpr std::string_view STATE_CLOSED = "PartySoundController.STATE_FINISHED_PLAYING";
    static constexpr std::string_view STATE_ERROR = "PartySoundController.STATE_ERROR";
    static constexpr std::string_view ERROR_COULDNT_GET_SOUND = "PartySoundController.ERROR_COULDNT_GET_SOUND";
    // The failure of a clip given up.
    static constexpr std::string_view ERROR_USER_ABORTED = "User aborted";

    // Told with the clip player and its event.
    using Report = std::function<void(ISound& sound, Event& event)>;

    PartySoundController(SongPtr song, Report onSongLoading, Report onSongLoaded);
    ~PartySoundController() override;

    // Loads the clip; the finished future, which completes once: when the clip has loaded, or
    // fails when it cannot be loaded. Without a clip player to be had, a failed future (the
    // finished one stays pending).
    FuturePtr load();
    // Plays from the start; false (with a client error) unless loaded, stopped or playing.
    bool play();
    // False unless playing.
    bool pause();
    // Plays on from the paused position; false unless paused.
    bool resume();
    // Stops; the player stays, so play() starts the clip again.
    void stop();
    // Drops the player; play() then refuses.
    void close();
    // Once: closes and fails the finished future with "User aborted" if it is still pending.
    void abort();

    // Volume 0, then up to 1 over ms.
    void fadeSongIn(int ms);
    // Down to 0 over ms with the clip fade-out ease, then close().
    void fadeSongOut(int ms);

    double volume() const { return _volume; }
    void setVolume(double volume);
    const std::string& state() const { return _state; }
    const SongPtr& song() const { return _song; }
    // The clip address the song player manager would use; none without a song or address.
    std::optional<std::string> getSongUrl(bool hasVip) const;
    // The retries made after load errors.
    int retries() const { return _retries; }

    // ITweenTarget: "volume".
    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;

private:
    // One load attempt; a retry or a restart without a player fails the clip.
    void attemptLoad(bool isFirst);
    // Drops the current player (listeners removed, closed); a new one when asked. False when
    // none is to be had.
    bool replacePlayer(bool makeNew);
    void startLoadTimer();
    void onLoadTimeout();
    void onLoadError(const std::string& error);
    void onLoadComplete(Event& event);
    void failFinished(const std::string& error);
    std::weak_ptr<ITweenTarget> tweenSelf();

    SongPtr _song;
    Report _onSongLoading;
    Report _onSongLoaded;
    std::shared_ptr<ISound> _player;
    std::string _state{STATE_NOT_LOADED};
    int _retries = 0;
    Timer _loadTimer;
    Timer _retryTimer;
    double _volume = 1;
    bool _aborted = false;
    TriggerFuturePtr _finished = std::make_shared<TriggerFuture>();
    // The load listeners (completion, error, the time-out's progress), and those that stay with
    // the player until it is dropped (the preloader's progress, the problem relay).
    Lifetime _loadListeners;
    Lifetime _playerListeners;
    Lifetime _lifetime;
};

}  // namespace qx

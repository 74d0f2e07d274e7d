#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "quiz/ILikeableObject.h"
#include "ui/navigation/ISongSummary.h"

namespace qx {

class ErrorType;
class ISound;
class Song;
using SongPtr = std::shared_ptr<Song>;

// One song as the server describes it: artist, title, ids, cover pictures, store numbers and the
// addresses of its clip in every variant. It also owns the playback of its clip: the installed
// song player manager chooses the URL and makes the player, the song drives the download (up
// to MAX_LOAD_COUNT attempts in a row) and plays, pauses and stops it. It raises
// SoundProblemEvent::PROBLEM for its own problems and passes on those of its player with
// itself attached. Make it with std::make_shared.
class Song : public EventDispatcher, public ILikeableObject, public ISongSummary {
public:
    static constexpr int MAX_LOAD_COUNT = 10;
    // The length, position and stop position without a player, in ms.
    static constexpr int DEFAULT_LENGTH = 20000;

    // Told once when the clip is loaded: the "complete" event (null when the player was
    // already held) and the player.
    using LoadCallback = std::function<void(const Event* event, const std::shared_ptr<ISound>& player)>;
    using DownloadListener = std::function<void(Event&)>;

    // Reads "artist" and "title"; then, only when the object has "songUrls", that object itself
    // (the song's "songUrl" and "m4aUrl" are written into it, where every reader of the reply
    // sees them), the id when present and not empty, the pictures and the store numbers.
    explicit Song(const Value& data);
    ~Song() override;

    // The cover storage base (ends in "albums/").
    static std::string PICTURE_DIR_URL();

    const std::string& getArtist() const override { return _artist; }
    const std::string& getTitle() const override { return _title; }
    // The artist for "Artist", the title for "Song"; "" and an error log for any other type.
    std::string getProposalFromType(const std::string& type) const;
    std::vector<std::string> getPossibleProposals() const { return {_artist, _title}; }
    std::optional<std::string> getId() const;
    // The id as read: the key of the like and song-report services; empty without an id.
    std::string getBackEndLikeId() const override { return _id; }
    std::optional<std::string> getOpenGraphUrl() const override;
    // Absolute pictures as they are, paths below PICTURE_DIR_URL; none without a picture.
    std::optional<std::string> getPictureUrl() const;
    std::optional<std::string> getDynamicPictureUrl() const;
    // The song's video page on the share site ("null" in place of a missing id).
    std::string getYoutubePopUpUrl() const;
    // The music-store page of the album or track, else a store search by artist and title.
    std::string getAmazonMP3Url() const;
    // The "songUrl" of the clip addresses.
    std::string getFullUrl() const;
    // {"song": id, "duration": position in ms}: one record of the sample playback tracking.
    Value getPlaybackData() const;
    const std::string& albumASIN() const { return _albumASIN; }
    const std::string& trackASIN() const { return _trackASIN; }
    // The clip addresses by variant.
    const Value& soundUrls() const { return _soundUrls; }

    // Loads the clip; callback hears the load, onDownloading every download progress event.
    void load(LoadCallback callback = {}, bool hasVipBoost = false, DownloadListener onDownloading = {});
    // Gives the download up and drops the player (closing it unless it is a fully loaded MP3).
    void abort();
    // Closes and drops the player.
    void destroy();
    bool getHasSound() const { return _player != nullptr; }
    // Starts the download again when no progress has arrived yet.
    void restartIfNeeded();

    // Plays from the pause position, or from the start when there is none or the clip ended.
    void play();
    // Remembers the position and pauses.
    void pause();
    // Stops; the position at the stop (DEFAULT_LENGTH without a player). The pause position stays.
    int stop();
    int getPosition() const;
    int getPausePosition() const { return _pausePosition; }
    // Position over length; 0 without a player.
    double progress() const;
    int length() const;
    double volume() const { return _volume; }
    void setVolume(double volume);

    // The URL the installed manager chooses; the first call also checks for missing variants.
    std::string getFinalSoundUrlString(bool hasVip);
    // The URL of the player made at the last load.
    const std::string& finalSoundUrlString() const { return _finalUrl; }

private:
    void listenTo(const std::shared_ptr<ISound>& player, const DownloadListener& onDownloading);
    void onComplete(Event& event);
    void onIoError();
    void onPlayerProblem(Event& event);
    void raiseProblem(const ErrorType& type, const std::string& url);
    void failAndGoHome();
    void release(bool close);
    std::shared_ptr<Song> self();

    std::string _artist;
    std::string _title;
    std::string _id;
    std::string _picture;
    std::string _dynamicPicture;
    std::string _albumASIN;
    std::string _trackASIN;
    Value _soundUrls = Value::object();

    std::shared_ptr<ISound> _player;
    std::string _finalUrl;
    LoadCallback _callback;
    bool _hasVip = false;
    int _loadCount = 0;
    bool _progressSeen = false;
    bool _variantsTested = false;
    int _pausePosition = -1;
    double _volume = 1;
    Lifetime _playerListeners;
    Lifetime _progressListener;
    Lifetime _completeListener;
};

}  // namespace qx

#pragma once

#include <optional>
#include <string>

#include "core/log/ErrorType.h"
#include "tracking/ClientLog.h"
#include "tracking/ITrackedSong.h"

namespace qx {

// A client log at ERROR about a song clip that failed to load or play. The clip's URL travels
// in the stack-trace field.
class SongClientLog : public ClientLog {
public:
    // Placeholders of the song's fields when there is no song.
    static constexpr const char* NO_ID = "<no id>";
    static constexpr const char* NO_ARTIST = "<no artist>";
    static constexpr const char* NO_TITLE = "<no title>";
    static constexpr const char* NO_ALBUM_ASIN = "<no albumASIN>";

    // The message is "<type name> : <playlist id>:<playlist name> <song id>:<artist>:<title>",
    // an absent playlist id or name written "null". song may be null.
    SongClientLog(const ErrorType& errorType, const std::optional<std::string>& playlistId,
                  const std::optional<std::string>& playlistName, const ITrackedSong* song, const std::string& url);

    const std::string& songId() const { return _songId; }
    const std::string& artist() const { return _artist; }
    const std::string& songTitle() const { return _songTitle; }
    const std::string& albumASIN() const { return _albumASIN; }

    // The client log's fields, then songId, songTitle, artist, albumASIN, playlistId and
    // playlistName (null when absent).
    Value toObject() const override;

private:
    std::string _songId;
    std::string _artist;
    std::string _songTitle;
    std::string _albumASIN;
    std::optional<std::string> _playlistId;
    std::optional<std::string> _playlistName;
};

}  // namespace qx

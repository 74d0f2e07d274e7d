/*
 * Builds the client log of a failed song clip: the constructor copies the song's fields, or
 * placeholders for a null song, and composes the message from them, and toObject adds them to the
 * base record. The song is read during construction and its pointer is not kept.
 */
#include "tracking/SongClientLog.h"

#include "core/log/LogLevel.h"

namespace qx {

namespace {

Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

}  // namespace

SongClientLog::SongClientLog(const ErrorType& errorType, const std::optional<std::string>& playlistId,
                             const std::optional<std::string>& playlistName, const ITrackedSong* song,
                             const std::string& url)
    : ClientLog(LogLevel::ERROR, errorType.id()),
      _songId(song ? song->getId() : NO_ID),
      _artist(song ? song->getArtist() : NO_ARTIST),
      _songTitle(song ? song->getTitle() : NO_TITLE),
      _albumASIN(song ? song->albumASIN() : NO_ALBUM_ASIN),
      _playlistId(playlistId),
      _playlistName(playlistName) {
    // Without song and playlist the text after the type name is " : null:null <no id>:<no
    // artist>:<no title>".
    setMessage(errorType.name() + " : " + playlistId.value_or("null") + ":" + playlistName.value_or("null") + " " +
               _songId + ":" + _artist + ":" + _songTitle);
    setStackTrace(url);
}

Value SongClientLog::toObject() const {
    Value o = ClientLog::toObject();
    o.set("songId", _songId);
    o.set("songTitle", _songTitle);
    o.set("artist", _artist);
    o.set("albumASIN", _albumASIN);
    o.set("playlistId", textOrNull(_playlistId));
    o.set("playlistName", textOrNull(_playlistName));
    return o;
}

}  // namespace qx

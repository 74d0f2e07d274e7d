#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class Song;
using SongPtr = std::shared_ptr<Song>;

// One song as the server describes it: artist, title, id and the addresses of its clip.
class Song : public Object {
public:
    // Reads "artist" and "title"; then, only when the object has "songUrls", that object (with
    // the song's "songUrl" and "m4aUrl" copied into it) and the id when present and not empty.
    explicit Song(const Value& data);

    const std::string& getArtist() const { return _artist; }
    const std::string& getTitle() const { return _title; }
    // The id as read: the key of the like services; empty without an id.
    const std::string& getBackEndLikeId() const { return _id; }
    // The clip addresses by variant.
    const Value& soundUrls() const { return _soundUrls; }

private:
    std::string _artist;
    std::string _title;
    std::string _id;
    Value _soundUrls = Value::object();
};

}  // namespace qx

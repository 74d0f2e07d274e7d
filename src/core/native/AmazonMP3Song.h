#pragma once

#include <string>

namespace qx {

// What the music-store link reads of a song: the store's album and track ids (empty when
// unknown), artist, title and the song's store web address.
struct AmazonMP3Song {
    std::string albumASIN;
    std::string trackASIN;
    std::string artist;
    std::string title;
    std::string webUrl;
};

}  // namespace qx

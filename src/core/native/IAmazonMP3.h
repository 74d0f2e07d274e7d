#pragma once

#include "core/native/AmazonMP3Song.h"

namespace qx {

// Opens a song in the music store: its album or track page when the ids are known, else a
// search in the store's app, else the store's web search in the browser.
class IAmazonMP3 {
public:
    virtual ~IAmazonMP3() = default;

    virtual void openSong(const AmazonMP3Song& song) = 0;
};

}  // namespace qx

#pragma once

#include <memory>

#include "core/value/Value.h"

namespace qx {

class MovieClip;

// A play-music button that carries a song: song lists store each row's song in its button and
// read it back when it is tapped.
class BasePlayMusicButtonHelper {
public:
    BasePlayMusicButtonHelper() = delete;

    // Gives the clip an empty song slot and stops it.
    static void setupButton(const std::shared_ptr<MovieClip>& button);
    // The operations of a button set up here: stores any value; the stored value (empty at
    // first, and for a clip not set up).
    static void setSong(const MovieClip* button, const Value& song);
    static Value getSong(const MovieClip* button);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx

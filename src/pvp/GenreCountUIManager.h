#pragma once

#include <cstdint>
#include <memory>

namespace qx {

class TextField;

// The number of playlists the player owns, written as decimal text into every text field
// registered with it. It follows the player's count (User::genreCountChanged) once it listens.
class GenreCountUIManager {
public:
    GenreCountUIManager() = delete;

    static std::int32_t genreCount();
    // A different value is stored and written into every field; the same one writes nothing.
    static void setGenreCount(std::int32_t value);
    // Registers the field (a field already registered stays once, with a warning) and writes
    // the count into every field.
    static void addInstance(const std::shared_ptr<TextField>& textfield);
    static void removeInstance(const std::shared_ptr<TextField>& textfield);
    // The number of registered fields (held weakly: a field that is gone no longer counts).
    static int getCount();
    // Starts following the player's count of owned playlists.
    static void listenToUser();

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx

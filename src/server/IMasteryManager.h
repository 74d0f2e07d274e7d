#pragma once

namespace qx {

// What server code asks of the mastery manager. The manager implements it and installs itself
// when it is created; until then no playlist counts as mastered.
class IMasteryManager {
public:
    virtual ~IMasteryManager() = default;

    // Whether that experience on a playlist reaches mastery.
    virtual bool hasMasteredGenre(int xp) const = 0;

    // The installed one; null before it exists.
    static IMasteryManager* installed();
    // Installs it (nullptr removes it).
    static void install(IMasteryManager* service);
};

}  // namespace qx

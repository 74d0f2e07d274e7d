#pragma once

#include <string>

#include "platform/InstalledSlot.h"
#include "playlists/MasteryItem.h"

namespace qx {

class User;

// What server code asks of the mastery manager. The manager implements it and installs itself
// when it is created; until then no playlist counts as mastered.
class IMasteryManager {
public:
    virtual ~IMasteryManager() = default;

    // Whether that experience on a playlist reaches mastery.
    virtual bool hasMasteredGenre(int xp) const = 0;
    // The sum of the xp of the player's owned playlist records.
    virtual int getGlobalMasteryXp(const User& user) = 0;
    // The mastery progress of that experience on a playlist.
    virtual MasteryItem getMasteryFromXp(int xp) const = 0;
    // Whether the next level's threshold lies at most maxXpInQuiz (what one round can give)
    // away; false at the top level.
    virtual bool canLevelUpInThisQuiz(int xp, int maxXpInQuiz = MAX_XP_IN_QUIZ) const {
        const MasteryItem item = getMasteryFromXp(xp);
        return item.getLevel() < MAX_LEVEL && item.getRemainingValue() <= maxXpInQuiz;
    }

    // The extra notes that the signed-in player's mastery bonus tier adds to that many base notes
    // of one answer; 0 without base notes or tier.
    virtual int getBonusMasteryNotes(int numBaseNotes) const {
        (void)numBaseNotes;
        return 0;
    }

    // Stores a game's final XP on the signed-in player's record of the playlist.
    virtual void updateUserGenreMastery(const std::string& genreId, int quizMasteryXp) {
        (void)genreId;
        (void)quizMasteryXp;
    }

    static constexpr int MAX_LEVEL = 5;
    static constexpr int MAX_XP_IN_QUIZ = 6;

    // The installed one; null while the higher class does not exist.
    static IMasteryManager* installed() { return InstalledSlot<IMasteryManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IMasteryManager* value) { InstalledSlot<IMasteryManager>::set(value); }
};

}  // namespace qx

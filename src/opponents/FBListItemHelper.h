#pragma once

#include "platform/display/MovieClip.h"

namespace qx {

// The two shapes of the friends lists' row clip "FBListItem": a friend row (looks "challenge",
// "theirTurn", "yourTurn") and a letter header (look "letter"). The shape is the clip's look, so
// a pooled row needs no state of its own.
class FBListItemHelper {
public:
    static constexpr const char* LINKAGE_NAME = "FBListItem";
    static constexpr double FRIEND_STATE_HEIGHT = 110;
    static constexpr double LETTER_STATE_HEIGHT = 41;
    // Looks of the row, by frame.
    static constexpr int CHALLENGE_LOOK = 1;
    static constexpr int THEIR_TURN_LOOK = 2;
    static constexpr int YOUR_TURN_LOOK = 3;
    static constexpr int LETTER_LOOK = 4;

    FBListItemHelper() = delete;

    // Readies a new row: no ribbon badge, touches on the row itself, the friend shape.
    static void setup(const MovieClipPtr& row);
    // 110 for a friend row, 41 for a letter header.
    static double getCurrentHeight(const MovieClip& row);
    // The "challenge" look, tappable, picture, label and name shown, letter hidden.
    static void convertToFriendState(const MovieClipPtr& row);
    // The letter look, not tappable, only the letter shown.
    static void convertToLetterState(const MovieClipPtr& row);
    static bool isLetterState(const MovieClip& row) { return row.currentFrame() == LETTER_LOOK; }

private:
    static void widenForTablet(const MovieClipPtr& row);
};

}  // namespace qx

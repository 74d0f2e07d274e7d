#pragma once

#include <string>

namespace qx::test {

// Faults that the layout check (support/TextLayoutCheck.h) finds on the tour's screens and that
// are not mended yet, held back from failing the flows that look at those screens (each is
// printed instead): what the fault is ("shrunk", "crosses", "covered", ...) and the end of the
// text's path, in every language and on every device. Each one mended leaves the list.
struct HeldBackLayoutFault {
    const char* what;
    // The end of the text's path; none: any text.
    const char* path;
    // What else the fault names (the drawing over or under the text, a button); none: anything.
    const char* also = nullptr;
};

inline constexpr HeldBackLayoutFault HELD_BACK_LAYOUT_FAULTS[] = {
    // The VIP tab: its renewal line under the tab bar until scrolled, its last benefits on the
    // tablet turned.
    {"covered", "content.[0].[3].renewText"},
    {"covered", "content.[0].[1].descriptionTextfield4"},
    // Home: the Facebook row's title under the row's icon (tablet, Korean).
    {"covered", "facebookConnect"},
    // A category's grid: the old price under its stroke where the price is longer than it.
    {"covered", "basePrice"},
    // The profile without badges: its texts shrunk.
    {"shrunk", "nobadges.textfield"},
    {"shrunk", "nobadges.subText"},
    // A party's see-all under its rewards shrunk in longer languages.
    {"shrunk", "rewardSection.seeAllButton.txt"},
    // A playlist page's sale badge: its word shrunk in longer languages.
    {"shrunk", "saleBadge.offText"},
    // Home's carousel: the weekly score's title shrunk, the sale's line and button text on
    // their edges.
    {"shrunk", "weeklyHighScore"},
    {"crosses", "time"},
    {"crosses", "button.textfield"},
    // The result: the answer times shrunk.
    {"shrunk", "opponentResult"},
    {"shrunk", "userResult"},
    // The round: the practice badge's label shrunk.
    {"shrunk", "practice_text"},
    // The coin popup: the savings word shrunk in its badge; the row above's free coins under
    // the top of the list's window (Spanish).
    {"shrunk", "scrollArea.scrollableContent.item3.[0].offText"},
    {"cut", "scrollArea.scrollableContent.item2.[0].text"},
    // A party's summary: the last song under the footer's buttons (notched phone).
    {"covered", "songsContainer.song7.songName"},
    // A playlist (tablet, turned): the songs button's label.
    {"covered", "songsButton.text"},
    // A party round: an opponent's name on the records.
    {"crosses", "opponent_1.nameText"},
    // A won challenge's result: the winner's notes drift behind the header's texts; the last
    // song's row rests under the bottom button until scrolled.
    {"crosses", nullptr, ".noteStars."},
    {"covered", nullptr, ".button.button.["},
    // A challenge's round on android, at its first question: the wait's "Retrieving game..."
    // line over the records' stars.
    {"crosses", "animatedTextfield.textfield", ".stars.star"},
    // A challenge's details on the desktop's short window: the home button below its edge.
    {"button outside the safe area", nullptr, "bottomButtonsAnimation.home"},
};

// Whether a fault of textLayoutFaults or safeAreaFaults is one held back.
inline bool heldBackLayoutFault(const std::string& fault) {
    for (const HeldBackLayoutFault& held : HELD_BACK_LAYOUT_FAULTS)
        if (fault.rfind(std::string(held.what) + ": ", 0) == 0 &&
            (!held.path || fault.find("." + std::string(held.path) + ")") != std::string::npos ||
             fault.find("(" + std::string(held.path) + ")") != std::string::npos) &&
            (!held.also || fault.find(held.also) != std::string::npos))
            return true;
    return false;
}

}  // namespace qx::test

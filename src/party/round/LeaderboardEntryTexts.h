#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "party/badges/PartyBadge.h"

namespace qx {

class DisplayObjectContainer;
class IPartyBadgeView;
class LeaderboardEntry;
class TextField;

// What every leaderboard row shows alike: whose the entry is, the player's own name and badge,
// and names and scores written with the font choice and fitted.
class LeaderboardEntryTexts {
public:
    LeaderboardEntryTexts() = delete;

    // The colour of other players' names and scores in top-3 rows and podium slots.
    static constexpr std::uint32_t OTHER_TEXT_COLOR = 0x000000;

    // Whether the entry is the signed-in player's.
    static bool isOwnEntry(const LeaderboardEntry& entry);
    // The player's displayed badge at its highest level earned; null when none.
    static PartyBadgePtr ownBadge();
    // The player's name in a row: the translation of "ME".
    static std::string ownName();
    // Writes a name and shrinks it to the field's width.
    static void writeName(const std::shared_ptr<TextField>& field, std::string_view name);
    // Writes a score as a grouped number and shrinks it to the field's width.
    static void writeScore(const std::shared_ptr<TextField>& field, int score);
    // The badge holder of a clip: its child named first, else the one named second; null when
    // it has neither.
    static std::shared_ptr<DisplayObjectContainer> badgeHolder(const DisplayObjectContainer& clip, std::string_view first,
                                                               std::string_view second);
    // A badge view over the holder, from the installed factory; null without holder or factory.
    static std::unique_ptr<IPartyBadgeView> makeBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder);
};

}  // namespace qx

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sdk/VonoModel.h"
#include "core/value/Value.h"
#include "party/logic/LeaderboardEntry.h"
#include "party/logic/PartyGrandWinnerData.h"
#include "party/logic/PartyQuizMod.h"
#include "party/logic/PartyRequirements.h"
#include "party/logic/PartyReward.h"
#include "party/logic/PartyRewardResult.h"
#include "shop/Playlist.h"

namespace qx {

class Party;
using PartyPtr = std::shared_ptr<Party>;

// One party (a timed tournament) as the server describes it, kept in the model store under its
// id: schedule and state, texts, the player's standing, costs, playlists, reward bands, boosts,
// requirements, colour and, once loaded, the leaderboard. Times are server seconds; a `now` of
// -1 means the server clock.
class Party : public VonoModel {
public:
    static constexpr std::string_view STATE_FUTURE = "future";
    static constexpr std::string_view STATE_CURRENT = "current";
    static constexpr std::string_view STATE_WAITING = "waiting";
    static constexpr std::string_view STATE_COLLECT = "collect";

    // Duration types; analytics reads them as the tournament type.
    static constexpr std::string_view DURATION_FLASH_1 = "flash 1 hour";
    static constexpr std::string_view DURATION_LIGHTNING_4 = "lightning 4 hours";
    static constexpr std::string_view DURATION_LIGHTNING_6 = "lightning 6 hours";
    static constexpr std::string_view DURATION_DAILY_24 = "daily 24 hours";

    // In-game power-ups and their tracking ids.
    static constexpr std::string_view POWERUP_FREEZE = "inGameFreeze";
    static constexpr std::string_view POWERUP_FREEZE_TRACKING_ID = "freeze";
    static constexpr std::string_view POWERUP_REMOVE_2 = "inGameRemoveTwo";
    static constexpr std::string_view POWERUP_REMOVE_2_TRACKING_ID = "remove two";

    // The texts a party shows before the server's arrive.
    static constexpr std::string_view DEFAULT_NAME = "Party";
    static constexpr std::string_view DEFAULT_DESCRIPTION = "A new party is about to start.";
    static constexpr std::uint32_t DEFAULT_COLOR = 0x0060D1;
    // Seconds from the end of play to the final results, when the server gives no time.
    static constexpr double COMPLETE_DELAY = 300;

    explicit Party(std::string id);

    // The icon of a party's local notification: none for an empty id; a server-described badge's
    // notification icon; else "qx2_party_" and the id with its first "-" made "_", lower-cased.
    static std::optional<std::string> getPushNotificationIconPath(const std::string& badgeId);

    // Applies a party object key by key; an absent key leaves its field, a value of the wrong
    // kind is skipped with an error logged.
    void updateWithObject(const Value& data);

    // --- Schedule ---
    double startTime() const { return _startTime; }
    double endTime() const { return _endTime; }
    double completeTime() const { return _completeTime; }
    // "future", "current", "waiting" or "collect" at now.
    std::string getState(double now = -1) const;
    bool isEnded(double now = -1) const;
    bool isComplete(double now = -1) const;
    double durationSeconds() const { return _endTime - _startTime; }
    // One of the four duration types, or "".
    std::string durationType() const;

    // --- Texts and look ---
    const std::string& name() const { return _name; }
    const std::string& description() const { return _description; }
    // The theming badge, also the party type; "" when none.
    const std::string& badgeId() const { return _badgeId; }
    std::uint32_t color() const { return _color; }

    // --- The player's standing ---
    int myRank() const { return _myRank; }
    int myTotalScore() const { return _myTotalScore; }
    // Sets the total, stores the record and releases the store's queued signals.
    void setMyTotalScore(int score);
    int roundsPlayed() const { return _roundsPlayed; }
    int maxRounds() const { return _maxRounds; }
    bool hasLimitedRounds() const { return _maxRounds > 0; }
    bool maxRoundsPlayed() const { return hasLimitedRounds() && _roundsPlayed >= _maxRounds; }
    bool shouldClaimReward() const { return _shouldClaimReward; }
    bool paid() const { return _paid; }
    // The player's leaderboard bucket; none until known.
    std::optional<std::string> myBucketId() const;

    // --- Costs ---
    int ticketCost() const { return _ticketCost; }
    int ticketsToEnter() const { return _ticketsToEnter; }
    int ticketsToRedo() const { return _ticketsToRedo; }
    int powerUpsToEnter() const { return _powerUpsToEnter; }
    int powerUpsToRedo() const { return _powerUpsToRedo; }
    // Set when a round fetch found the party full.
    bool isFull() const { return _isFull; }
    void setIsFull(bool full) { _isFull = full; }

    // --- Playlists ---
    // A copy of the playlists, in the order of the party object.
    std::vector<PlaylistPtr> playlists() const { return _playlists; }
    int numPlaylists() const { return static_cast<int>(_playlists.size()); }
    // The first playlist of that id, or null.
    PlaylistPtr getPlaylistById(const std::string& id) const;

    // --- Rewards ---
    // The reward bands, split so that no band spans rank 3 and rank 4.
    const std::vector<PartyReward>& rewards() const { return _rewards; }
    // A copy of the bands from rank 4 on.
    std::vector<PartyReward> rewardsBelowTopThree() const;
    // Whether some band covers myRank.
    bool willIGetReward() const;
    // The sum of the bands that cover the rank, with a badge of the summed badge count.
    PartyRewardResult getRewardResultForRank(int rank) const;
    PartyRewardResult getMyRewardResult() const { return getRewardResultForRank(_myRank); }

    // --- Boosts and power-ups ---
    // The boost of that id, or null.
    std::shared_ptr<const PartyQuizMod> getPregamePowerup(const std::string& id) const;
    // A copy of the boost ids in the order of the `shop` object.
    std::vector<std::string> pregamePowerupIds() const;
    // The boosts in fixed order, the speedster first, then the experience boost, each only when
    // offered.
    std::vector<std::shared_ptr<const PartyQuizMod>> getPregamePowerups() const;
    bool hasIngamePowerup(const std::string& id) const;
    // A new list of the allowed in-game power-up ids, in the order of the `shop` object.
    std::vector<std::string> ingamePowerups() const { return _ingamePowerups; }

    // --- Requirements and grand prize ---
    const PartyRequirements& requirements() const { return _requirements; }
    bool hasRequirements() const { return _requirements.hasRequirements(); }
    // The grand-prize texts, or none.
    const std::optional<PartyGrandWinnerData>& grandWinnerData() const { return _grandWinnerData; }

    // --- Leaderboard ---
    // A copy of the rows; empty before any leaderboard arrived.
    std::vector<LeaderboardEntry> leaderboardEntries() const;
    // Stores rows already sorted and ranked; the player's row, when there is one, passes its
    // score and rank to the party service, else the record is stored and the signals released.
    void setLeaderboardEntries(std::vector<LeaderboardEntry> rows);
    // After a round: the new total, then (when rows are loaded) the player's row updated,
    // re-ranked by position and handed to the party service; the row, or none without rows.
    std::optional<LeaderboardEntry> setVirtualScore(int score);

    // The server-fed fields by internal name.
    const ModelFields& fields() const override;

private:
    void applyRewards(const Value& rewards);
    void applyShop(const Value& shop);
    void applyPlaylists(const Value& playlists);
    void applyGrandWinnerData(const Value& data);
    // Stores the record and releases the store's queued signals.
    void storeAndRelease();

    double _startTime = 0;
    double _endTime = 0;
    double _completeTime = COMPLETE_DELAY;
    std::string _name{DEFAULT_NAME};
    std::string _description{DEFAULT_DESCRIPTION};
    int _myRank = -1;
    int _myTotalScore = 0;
    int _maxRounds = 0;
    int _roundsPlayed = 0;
    bool _shouldClaimReward = false;
    bool _paid = false;
    std::string _badgeId;
    std::uint32_t _color = DEFAULT_COLOR;
    int _ticketCost = 1;
    int _ticketsToEnter = 0;
    int _ticketsToRedo = 0;
    int _powerUpsToEnter = 0;
    int _powerUpsToRedo = 0;
    std::string _myBucketId;
    std::vector<PlaylistPtr> _playlists;
    bool _isFull = false;

    std::vector<PartyReward> _rewards;
    // The boosts by id, and their ids in the order of the `shop` object.
    std::map<std::string, std::shared_ptr<const PartyQuizMod>, std::less<>> _pregamePowerups;
    std::vector<std::string> _pregamePowerupOrder;
    std::vector<std::string> _ingamePowerups;
    PartyRequirements _requirements;
    std::optional<PartyGrandWinnerData> _grandWinnerData;
    std::optional<std::vector<LeaderboardEntry>> _leaderboardEntries;

    // Worked out on request and kept until a party object brings other bands or boosts.
    mutable std::optional<std::vector<PartyReward>> _rewardsBelowTopThree;
    mutable std::optional<std::vector<std::shared_ptr<const PartyQuizMod>>> _orderedPregamePowerups;
};

}  // namespace qx

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "party/logic/LeaderboardEntry.h"
#include "party/logic/MyPartyData.h"
#include "party/logic/PartyPlayerQuizAnswers.h"
#include "party/logic/PartyQuestion.h"
#include "party/logic/PartyQuiz.h"
#include "server/IPartyService.h"

namespace qx {

class Party;

// The party mode's client of the game server and keeper of what it said about parties: the
// parties and the player's party data in the model store, the leaderboard order and the
// reading of round quizzes. It exists once and installs itself (also as the server layer's
// IPartyService) while it lives.
class PartyService : public IPartyService {
public:
    PartyService();
    ~PartyService() override;
    PartyService(const PartyService&) = delete;
    PartyService& operator=(const PartyService&) = delete;

    // The living service; null while there is none.
    static PartyService* installed();

    // Writes the present keys of props into the stored party of that id ("myBucketId" when not
    // empty and the party has none; "myRank", "myScore", "roundsPlayed" and "paid" as given),
    // stores it and releases the store's queued signals. Nothing for a party not in the store.
    void updatePartyProperties(const std::string& partyId, const Value& props);

    // The player's party data, created and stored (not yet announced) when missing.
    MyPartyDataPtr getMyPartyData();

    // -1, 0 or 1 as a comes before, with or after b, ignoring case.
    static int sortAlpha(std::string_view a, std::string_view b);
    // Whether row a goes before row b on a leaderboard: the higher score first, then by display
    // name ignoring case, then by user id.
    static bool sortByScore(const LeaderboardEntry& a, const LeaderboardEntry& b);

    // The round quiz of data["quiz"] for the party; null (with a warning) without a quiz object,
    // without `opponents` or when `questions` is no list.
    PartyQuizPtr processQuizWithCachedUsers(const std::shared_ptr<Party>& party, const Value& data);

    // --- IPartyService ---
    // No kept reply of the party list yet: nothing to patch.
    void updateCoinBalanceCache(int value) override;
    void updatePowerupBalanceCache(int value) override;
    void updateTicketBalanceCache(int value) override;
    // The player's badge records are not read here yet: no badges.
    std::vector<PartyBadgePtr> processBadges(const Value& badges) override;
    // The preferences are not sent from here yet: a failed future.
    FuturePtr updatePartyTypesToNotifyAndDisplay() override;
    int getMyPartyLevel() override { return getMyPartyData()->level(); }
    std::shared_ptr<PartyBadge> getMyLatestBadge() override { return getMyPartyData()->latestBadge(); }
    void hasWonBadgeThisSession(const std::string& badgeId, int badgeLevel = 1) override;

private:
    // The opponents of a quiz object, in its key order.
    static std::vector<PartyPlayerQuizAnswersPtr> processOpponents(const Value& opponents);
    // The questions of a quiz object, in order.
    static std::vector<PartyQuestionPtr> processQuestions(const Value& questions);
};

}  // namespace qx

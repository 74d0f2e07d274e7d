#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "party/badges/PartyPackOffer.h"
#include "party/logic/LeaderboardEntry.h"
#include "party/logic/LevelRewardData.h"
#include "party/logic/MyPartyData.h"
#include "party/logic/PartyPlayerQuizAnswers.h"
#include "party/logic/PartyQuestion.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartySummary.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/CachedServerResponse.h"
#include "server/IPartyService.h"

namespace qx {

class Party;
using PartyPtr = std::shared_ptr<Party>;
class PartyQuizPlaythrough;
class PartyQuizPreloader;
using PartyQuizPreloaderPtr = std::shared_ptr<PartyQuizPreloader>;

// The party mode's client of the game server and keeper of what it said about parties: it loads
// the current parties ("api/v3/party/current", kept 600 s) and the short records of coming ones
// ("api/v3/party/future", kept a day), merges them into the model store, patches the kept reply
// with every later change, answers the sorted and filtered party lists, applies the player's
// balances, experience and badges that party replies carry, crafts badges, sends the player's
// party preferences and keeps the party pack offer. It exists once and installs itself (also as
// the server layer's IPartyService) while it lives.
class PartyService : public IPartyService {
public:
    using PartyList = std::vector<PartyPtr>;
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const Value& error)>;

    // The server's refusals of party requests; the eligibility check gives several of them
    // itself, and SUCCESS when the party may be played.
    static constexpr std::string_view ERROR_PARTY_CLOSED = "EVENT_CLOSED";
    static constexpr std::string_view ERROR_MAX_ROUNDS_PLAYED = "MAX_ROUNDS_PLAYED";
    static constexpr std::string_view ERROR_PARTY_FULL = "EVENT_FULL";
    static constexpr std::string_view ERROR_PARTY_NOT_OPEN_YET = "EVENT_NOT_OPEN_YET";
    static constexpr std::string_view ERROR_NOT_ENOUGH_TICKETS = "NOT_ENOUGH_TICKETS";
    static constexpr std::string_view ERROR_NO_UNLIMITED_TICKETS = "NO_UNLIMITED_TICKETS";
    static constexpr std::string_view ERROR_CANT_AFFORD_ENTRY = "CANT_AFFORD_ENTRY";
    static constexpr std::string_view ERROR_PARTY_NOT_FOUND = "EVENT_NOT_FOUND";
    static constexpr std::string_view ERROR_INSUFFICIENT_LEVEL = "INSUFFICIENT_LEVEL";
    static constexpr std::string_view ERROR_INSUFFICIENT_BADGE = "INSUFFICIENT_BADGE_COUNT";
    static constexpr std::string_view ERROR_INSUFFICIENT_VIP = "INSUFFICIENT_VIP";
    static constexpr std::string_view ERROR_WRONG_LEAGUE = "WRONG_LEAGUE";
    static constexpr std::string_view ERROR_ALREADY_ANSWERED = "ALREADY_ANSWERED";
    static constexpr std::string_view ERROR_INVALID_ANSWERS = "INVALID_ANSWERS";
    static constexpr std::string_view ERROR_INVALID_QUIZ_ID = "INVALID_QUIZ_ID";
    static constexpr std::string_view SUCCESS = "SUCCESS";
    // The refusals after which a finish is not sent again and, after a failed start or finish,
    // the stored rounds are dropped: every code above but "INSUFFICIENT_VIP".
    static constexpr std::array<std::string_view, 14> ALL_ERRORS = {
        ERROR_PARTY_CLOSED,       ERROR_MAX_ROUNDS_PLAYED,  ERROR_PARTY_FULL,         ERROR_PARTY_NOT_OPEN_YET,
        ERROR_NOT_ENOUGH_TICKETS, ERROR_NO_UNLIMITED_TICKETS, ERROR_CANT_AFFORD_ENTRY, ERROR_PARTY_NOT_FOUND,
        ERROR_INSUFFICIENT_LEVEL, ERROR_INSUFFICIENT_BADGE, ERROR_WRONG_LEAGUE,       ERROR_ALREADY_ANSWERED,
        ERROR_INVALID_ANSWERS,    ERROR_INVALID_QUIZ_ID};
    // Whether the error's text (a ServerError's type, or the error itself) is in ALL_ERRORS.
    static bool isInAllErrors(const Value& error);
    // The failure of a start whose reply gives the round no id.
    static constexpr std::string_view ERROR_START_WITHOUT_QUIZ_ID = "START_WITHOUT_QUIZ_ID";

    static constexpr std::string_view GET_PARTIES_PATH = "api/v3/party/current";
    static constexpr std::string_view PARTY_SUMMARY_PATH = "api/v3/party/future";
    static constexpr std::string_view COLLECT_PATH = "api/v3/party/collect";
    static constexpr std::string_view FETCH_QUIZ_PATH = "api/v3/party/quiz/fetch";
    static constexpr std::string_view START_QUIZ_PATH = "api/v3/party/quiz/start";
    static constexpr std::string_view FINISH_QUIZ_PATH = "api/v3/party/quiz/finish";
    static constexpr std::string_view LEADERBOARD_PATH = "api/v3/party/leaderboard";
    // The retries of a round's finish.
    static constexpr int FINISH_RETRIES = 2;
    static constexpr std::string_view CRAFT_BADGE_PATH = "api/v3/me/badges/craft";
    static constexpr std::string_view GET_PARTIES_CACHE_KEY = "getParties";
    static constexpr double GET_PARTIES_CACHE_SECONDS = 600;
    static constexpr std::string_view PARTY_SUMMARY_CACHE_KEY = "partySummary";
    static constexpr double PARTY_SUMMARY_CACHE_SECONDS = 86400;
    // A special party is promoted while at least this much of it is left.
    static constexpr double MIN_SECONDS_LEFT_TO_PROMOTE = 120;
    // The coins that crafting a badge up one level costs, by its present level minus 1.
    static constexpr std::array<int, 7> craftingPrices = {100, 250, 625, 1500, 4000, 10000, 25000};
    // The page the badge crafting is tracked from.
    static constexpr std::string_view CRAFTING_PAGE_NAME = "badge crafting popup";
    // The failure of a craft whose reply holds no coin balance.
    static constexpr std::string_view ERROR_INVALID_REPLY = "INVALID_REPLY";

    PartyService();
    ~PartyService() override;
    PartyService(const PartyService&) = delete;
    PartyService& operator=(const PartyService&) = delete;

    // The living service; null while there is none.
    static PartyService* installed();

    // --- Loading and keeping the parties ---

    // Lets the SDK trace every level of its log.
    void init();
    // Loads the current parties (after a reward collect in flight; the first load of the
    // service's life from the server, later ones from a kept reply younger than 600 s) and
    // succeeds with every stored party, unsorted, as a list of Party references. Fails with the
    // fetch's error, "purged client cache", or the collect's error; the store then stays as it
    // was and no signal goes out.
    FuturePtr getParties();
    // Forgets the player's party state at logout: the level reward, the listeners of
    // gotLevelReward and partiesUpdated, both kept replies and the round preloader; a new
    // pending myDataInitialized.
    void clear();
    // Removes every stored party the player has not played and purges the kept party reply.
    void purgeNonPlayedGames();
    // Removes the party from the store and its entry from the kept reply.
    void removeParty(const PartyPtr& party);
    // Writes the present keys of props into the stored party of that id ("myBucketId" when not
    // empty and the party has none; "myRank", "myScore", "roundsPlayed" and "paid" as given),
    // stores it, releases the store's queued signals, and writes the same keys into the party's
    // entry of the kept reply. Nothing for a party not in the store.
    void updatePartyProperties(const std::string& partyId, const Value& props);

    // Dispatched at the end of every processed party list reply, from the server or the cache.
    Signal<> partiesUpdated;
    // Dispatched after summaries came from the server (not when the kept reply served).
    Signal<> partySummariesUpdated;
    // Dispatched after the reply of a round's finish.
    Signal<const PartyPtr&> partyRoundFinished;
    Signal<>* partySummariesUpdatedSignal() override { return &partySummariesUpdated; }
    Signal<const PartyPtr&>* partyRoundFinishedSignal() override { return &partyRoundFinished; }

    // --- Lists ---

    // Every stored party, in the party order when sorted.
    PartyList getCachedParties(bool sorted = true);
    // The parties the hub shows: not complete, and for a player new to parties none that asks
    // VIP status or badges; in the party order.
    PartyList getDisplayableParties();
    // Displayable special parties worth promoting (filterCurrentSpecialBadgeParty).
    PartyList getSpecialBadgePartiesToPromote();
    // Displayable parties with a grand prize the player may win.
    PartyList getGrandWinnerPartiesToPromote();
    bool hasSpecialBadgePartiesToPromote() override { return !getSpecialBadgePartiesToPromote().empty(); }
    bool hasGrandWinnerPartiesToPromote() override { return !getGrandWinnerPartiesToPromote().empty(); }
    // The first displayable party whose type the player shows, or null.
    PartyPtr getOpenPartyImInterestedIn() override;
    // Complete parties, flagged for a reward, whose rank earns one; in no set order.
    PartyList getPartiesWithRewardsToClaim();
    int numRewardsToClaim() override { return static_cast<int>(getPartiesWithRewardsToClaim().size()); }
    // Entered parties whose complete time lies ahead by the device clock.
    PartyList getMyOpenParties() override;
    // The first current party in the party order, or null; removes the loading overlay.
    PartyPtr getMostCurrentEvent();
    // The stored summaries of the types the player both shows and wants notifications for.
    std::vector<PartySummaryPtr> getPartySummariesToNotify() override;
    std::vector<PartySummaryPtr> getCachedPartySummaries();

    // Filters of the lists.
    static bool filterShouldDisplay(const PartyPtr& party);
    static bool filterCurrent(const PartyPtr& party);
    static bool filterWaiting(const PartyPtr& party);
    static bool filterFutureDisplayable(const PartyPtr& party);
    // A current party with at least 120 s left that has a grand prize the player may win or,
    // without one, a hidden badge.
    static bool filterCurrentSpecialBadgeParty(const PartyPtr& party);
    // -1, 0 or 1 as a comes before, with or after b, ignoring case.
    static int sortAlpha(std::string_view a, std::string_view b);
    // Whether row a goes before row b on a leaderboard: the higher score first, then by display
    // name ignoring case, then by user id.
    static bool sortByScore(const LeaderboardEntry& a, const LeaderboardEntry& b);
    // The parties in the party order at now: ended ("waiting" or "collect"), then current,
    // then future; future ones by start time, then name; the others by rank (when both hold
    // one), more rounds played, a hidden badge first, the earlier end, then name. A stable
    // merge sort: it stays within the list whatever the order says.
    static PartyList sortParties(PartyList parties, double now);

    // --- The player's party data ---

    // The player's party data, created and stored (not yet announced) when missing.
    MyPartyDataPtr getMyPartyData();
    // The waiting level reward, handed out once.
    std::optional<LevelRewardData> claimLevelReward();
    // Completes the first time a party level above 0 is applied (a new one after clear).
    FuturePtr myDataInitialized() const { return _myDataInitialized; }
    // Dispatched when a level with an announced reward is reached.
    Signal<const LevelRewardData&> gotLevelReward;
    // Replaces the player's badges with the records; with updateCache also in the kept reply
    // when it already holds badges.
    void updateBadgesData(const Value& records, bool updateCache = true) override;
    // The owned badges and a placeholder (level 1, never earned) for every other configured
    // badge, sorted by name.
    std::vector<PartyBadgePtr> getBadgeList(const std::vector<PartyBadgePtr>& owned, bool includeHiddenBadges = false);
    // Crafts the badge one level up ("api/v3/me/badges/craft"); onSuccessCallback runs once the
    // reply's coins and badges are applied, onErrorCallback with the failure (also for a reply
    // without coins).
    void upgradeBadge(const std::string& genreId, int currentBadgeLevel, Callback onSuccessCallback,
                      ErrorCallback onErrorCallback);
    // Sends the badge shown beside the player's name.
    FuturePtr updateDisplayBadge(const PartyBadgePtr& badge);
    // The pack offer to show: none for a player new to parties; an expired one is cleared first.
    PartyPackOfferPtr getCurrentOffer();
    // Forgets the offer, also in the kept reply.
    void clearCurrentOffer();
    // The offer held, expired or not; null without one.
    const PartyPackOfferPtr& currentOfferIfAny() const { return _currentOffer; }

    // Applies the resources of a party reply ("vip", "coins", "experience", "tickets",
    // "powerUps", "badges"); with updateCache also into the kept reply, and a league change then
    // purges the parties not played and reloads them from the server.
    void updateUserResources(const Value& data, bool updateCache = true);
    // Applies an `experience` object to the player's party data.
    void processLevelAndXP(const Value& experience);
    // The offer of a reply's "currentOffer", its local prices requested; null without one.
    static PartyPackOfferPtr processCurrentOffer(const Value& reply);

    // --- Rounds ---

    // The round quiz of data["quiz"] for the party; null (with a warning) without a quiz object,
    // without `opponents` or when `questions` is no list.
    PartyQuizPtr processQuizWithCachedUsers(const std::shared_ptr<Party>& party, const Value& data);
    // Fetches the quiz of a round ("api/v3/party/quiz/fetch") once the party passes the
    // eligibility check (else fails at once with its code): succeeds with the PartyQuiz, or null
    // when the reply's quiz is unusable; a refusal marks a full party, removes a closed, unknown
    // or other-league one and, on the party screens, shows its popup and then the party list.
    FuturePtr getQuiz(const std::shared_ptr<Party>& party);
    // The preloader of the party's next round: the kept one while it is the party's, fresh and
    // not started (its clips loading again when they had not begun); else a new one, kept, which
    // waits for the finish of the party's previous round still in flight.
    PartyQuizPreloaderPtr getQuizPreloader(const std::shared_ptr<Party>& party);
    // The kept preloader, or null.
    const PartyQuizPreloaderPtr& quizPreloader() const { return _quizPreloader; }
    // Forgets the kept preloader, aborting it unless a round plays from it.
    void clearQuizPreloader();
    // Starts the round on the server ("api/v3/party/quiz/start", sent once), which pays its entry
    // and boosts: applies the reply's leaderboard, offer and resources, gives the quiz its mods and
    // id, stores the round on the device and succeeds with a new PartyQuizPlaythrough. A failure
    // clears the kept preloader and, for a code in ALL_ERRORS, drops the party's stored rounds.
    FuturePtr startQuiz(const PartyQuizPtr& quiz, const std::vector<std::string>& mods, double startClickTime = 0,
                        bool isBoostTutorial = false, bool redo = false);
    // Sends the round's answers ("api/v3/party/quiz/finish", retried twice unless refused with a
    // code in ALL_ERRORS) and succeeds with the reply once its next round, resources and standing
    // are applied; the finished round stays on the device for a resend unless the server accepted
    // or refused it.
    FuturePtr finishQuiz(const PartyQuizPtr& quiz, const std::shared_ptr<PartyQuizPlaythrough>& progress);
    // Sends again the oldest finished round waiting on the device, then the next, one at a time.
    void checkForStoredFinishedQuiz();
    // Collects the rewards of an ended party ("api/v3/party/collect", after a party load in
    // flight): applies the resources and the final leaderboard, removes the party and succeeds
    // with the PartyRewardResult of its rank. The party is removed on a failed collect too.
    FuturePtr collectReward(const std::shared_ptr<Party>& party);
    // Fetches the party's leaderboard ("api/v3/party/leaderboard") and succeeds with its rows, a
    // list of LeaderboardEntry references, sorted and ranked.
    FuturePtr getLeaderboard(const std::shared_ptr<Party>& party);
    // The leaderboard of a reply's "event": the rows sorted by score, ties sharing the better
    // place (900, 800, 800, 700 rank 1, 2, 2, 4), stored with their party when it is stored.
    std::vector<LeaderboardEntry> processLeaderboard(const Value& reply);

    // --- IPartyService ---
    void updateCoinBalanceCache(int value) override;
    void updatePowerupBalanceCache(int value) override;
    void updateTicketBalanceCache(int value) override;
    // The badges of the records with levels, in the records' order; a record without "levels"
    // is skipped with a warning and the rest are read.
    std::vector<PartyBadgePtr> processBadges(const Value& badges) override;
    FuturePtr updatePartyTypesToNotifyAndDisplay() override;
    int getMyPartyLevel() override { return getMyPartyData()->level(); }
    std::shared_ptr<PartyBadge> getMyLatestBadge() override { return getMyPartyData()->latestBadge(); }
    std::vector<std::shared_ptr<PartyBadge>> getMyBadges() override { return getMyPartyData()->badges(); }
    void hasWonBadgeThisSession(const std::string& badgeId, int badgeLevel = 1) override;
    bool userhasObtainedANewBadgeThisSession() override { return getMyPartyData()->hasObtainedANewBadgeThisSession(); }
    bool userCanUpgradeABadgeInThisSession() override { return getMyPartyData()->canUpgradeABadgeInThisSession(); }

    // The kept reply of the party list (tests and the round requests).
    CachedServerResponse& partiesResponse() { return _getPartiesResponse; }

private:
    // Loading.
    void doGetPartiesCallWithCache(const TriggerFuturePtr& result);
    void loadParties(bool useCache, const TriggerFuturePtr& result);
    void getPartiesFromServer(const Value& data, CachedServerResponse::Callback onSuccess,
                              CachedServerResponse::Callback onError);
    void getPartySummaries();
    // Forgets both kept replies (the current parties' and the summaries').
    void purgeKeptReplies();
    // Once the server holds the player's new language: both lists again from the server, after
    // a fetch still on its way.
    void reloadInNewLanguage();
    Value processParties(const Value& reply);
    PartyPtr processParty(const std::string& id, const Value& data);
    void processPartySummary(const std::string& id, const Value& data);
    // Posts the collect of an ended party and ignores its outcome.
    static void sendCollectIgnoringReply(const std::string& partyId);
    // Whether a kept round preloader belongs to a party that is gone or has ended.
    bool quizPreloaderPartyIsGone() const;
    // Replaces key of the kept reply when it has it already.
    void patchKeptBalance(std::string_view key, const Value& value);
    // Every stored party as a list of references.
    static Value partiesAsValue();

    // Player data.
    static void applyVipData(const Value& vip);

    // Rounds and rewards.
    void getQuizError(const std::shared_ptr<Party>& party, const Value& error);
    void finishQuizSucceeded(const PartyPtr& party, const PartyQuizPtr& quiz, const PartyQuizPlaythrough& progress,
                             bool hadRoundsLeft, const Value& reply);
    void finishQuizError(const PartyPtr& party, const std::string& quizId, const Value& error);
    void collectRewardInternal(const PartyPtr& party, const TriggerFuturePtr& result);
    // Drops the party's started round and its finished rounds.
    static void removeStoredRoundsOf(const std::string& partyId, const std::optional<std::string>& quizId);

    // Reading quizzes.
    static std::vector<PartyPlayerQuizAnswersPtr> processOpponents(const Value& opponents);
    static std::vector<PartyQuestionPtr> processQuestions(const Value& questions);

    CachedServerResponse _getPartiesResponse{std::string(GET_PARTIES_CACHE_KEY), GET_PARTIES_CACHE_SECONDS};
    CachedServerResponse _partySummaryResponse{std::string(PARTY_SUMMARY_CACHE_KEY), PARTY_SUMMARY_CACHE_SECONDS};
    bool _initialRefresh = false;
    FuturePtr _getPartiesInProgress = Future::completed();
    FuturePtr _collectInProgress = Future::completed();
    // The server time of the sort or display filter under way.
    double _now = 0;
    bool _userIsNewToParty = false;

    std::optional<LevelRewardData> _levelRewardToClaim;
    PartyPackOfferPtr _currentOffer;
    Callback _onCraftingSuccessCallback;
    TriggerFuturePtr _myDataInitialized = std::make_shared<TriggerFuture>();

    // Posts the notified types, or waits for the update on its way and then posts them.
    FuturePtr sendNotifiedTypes(const std::string& userId, std::vector<std::string> notify);

    PartyQuizPreloaderPtr _quizPreloader;
    // The finish of a round of a party while it has no outcome, by party id.
    std::map<std::string, FuturePtr, std::less<>> _finishFutures;
    // The resend of a stored finished round while it has no outcome.
    FuturePtr _checkStoredFinishedInProgress;
    // The update of the notified types on its way, and what waits for the next one with the
    // types last asked for: one at a time, so that the server keeps the last types sent.
    FuturePtr _typesSending;
    TriggerFuturePtr _typesNext;
    std::vector<std::string> _typesNextNotify;

    Lifetime _lifetime;
};

}  // namespace qx

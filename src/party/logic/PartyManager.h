#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "party/logic/CachedQuizData.h"
#include "party/logic/LevelRewardData.h"
#include "party/logic/MyQuizAnswers.h"
#include "party/logic/PartyService.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/DisplayObject.h"
#include "server/IPartyManager.h"

namespace qx {

class Party;
class PartyBadge;
class PartyQuiz;
class PartyQuizPlaythrough;
class PartyQuizScreenController;

// The single entry into party mode: it owns the party service, starts party mode at login and
// ends it at logout, keeps the party mode's record on the device (parties seen, the league shown,
// started and finished rounds), counts the party rounds played, decides whether a party may be
// played and says why not, and leads back to the party hub. Game makes it through the
// "partyManager" factory; it installs itself as the server layer's IPartyManager while it lives.
//
// The popups of subsystems 18 and 19 are built by name through the screen manager; the league
// popups get the league as its id text and a level reward as an object of "level", "coins",
// "powerUps", "vipDays" and "tickets".
class PartyManager : public IPartyManager {
public:
    // The storage key of the record.
    static constexpr std::string_view LOCAL_STORED_DATA = "Party.LOCAL_STORED_DATA";
    // Keys of the record.
    static constexpr std::string_view SEEN_PARTIES = "seenParties";
    static constexpr std::string_view PARTIES_WITH_NOTIFICATIONS = "partiesWithNotifications";
    static constexpr std::string_view LEAGUE_INTRO_DISPLAYED = "leagueIntroDisplayed";
    static constexpr std::string_view STORED_QUIZZES = "storedQuizzes";
    // The finished rounds the server has not accepted yet, oldest first.
    static constexpr std::string_view STORED_FINISHED_QUIZZES = "storedFinishedQuizzes";
    // The one finished round of records written before several were kept; moved into
    // STORED_FINISHED_QUIZZES when read.
    static constexpr std::string_view STORED_FINISHED_QUIZ = "storedFinishedQuiz";
    // A round has this many questions.
    static constexpr int QUESTIONS_PER_ROUND = 10;

    PartyManager();
    ~PartyManager() override;
    PartyManager(const PartyManager&) = delete;
    PartyManager& operator=(const PartyManager&) = delete;

    // The living manager; null while there is none.
    static PartyManager* installed();

    PartyService& partyService() { return _partyService; }

    // --- Start and end of party mode ---

    // For a signed-in player: reads the record, ends party mode at the next logout, starts the
    // service, cleans the stored rounds on every party update and loads the parties.
    void init() override;
    Signal<>* partyStartedSignal() override { return &partyStarted(); }
    // Forgets the record and deletes its file, clears the service and starts again at the next
    // login. Safe to call more than once per logout.
    void onLoggedOut() override;

    // --- Rounds ---

    // The play button of a party: resumes its started round, opens the boost choice, or plays
    // a new round. Fails with "Party is null" without a party, or with the eligibility status.
    FuturePtr playOrChoosePowerups(const std::shared_ptr<Party>& party);
    // Eligibility with its popups, then a new round with those pre-game boosts.
    FuturePtr tryToPlayEvent(const std::shared_ptr<Party>& party, const std::vector<std::string>& powerupIds,
                             bool isBoostTutorial = false);
    // Dispatched each time a new round is set up (not when a round is resumed).
    static Signal<>& partyStarted();
    // The controller of the round on screen; null between rounds.
    const std::shared_ptr<PartyQuizScreenController>& roundController() const { return _roundController; }

    // --- Special-party interstitial ---

    // Not shown in this analytics session, on the home screen, with a special party to promote.
    bool shouldDisplaySpecialPartyInterstitial() override;
    // Marks it shown for the session and shows it for one party to promote, picked at random.
    void showSpecialPartyInterstitial() override;
    bool seenSpecialPartyInterstitial() const { return _seenSpecialPartyInterstitial; }

    // --- Screen openers ---

    static void showBadgeScreen(bool startOnLeaguesTab = false);
    static void showPartyBadgeCraftingScreen(const std::shared_ptr<PartyBadge>& badge);
    static void showPartyDetailsRewards(const std::shared_ptr<Party>& party);
    static void showChoosePowerupsScreen(const std::shared_ptr<Party>& party);
    // The songs recap of the round (previous screen not kept, push).
    static void showPartySongsScreen(const std::shared_ptr<PartyQuizPlaythrough>& playthrough);
    static void showLeaderboardScreen(const std::shared_ptr<Party>& party, bool claimRewardsOnBack = false);
    static void showPartyBadgeCraftingPopup(const std::string& badgeName, const std::string& badgeId,
                                            const Value& badgeLevelData, int fromLevel,
                                            std::function<void()> badgeCraftedCallback);
    // Whether the player's badge of that id has a level below 8 counted at least twice.
    static bool userCanUpgradeBadge(const std::string& badgeId);
    // The reward claim screen when rewards wait, else the party list.
    void showClaimRewardsScreenIfAny();

    // --- Forwards to the service and the player's party data ---

    void upgradeBadge(const std::string& genreId, int currentBadgeLevel, PartyService::Callback onSuccessCallback,
                      PartyService::ErrorCallback onErrorCallback);
    bool userHasNewlyObtainedBadge(const std::string& badgeId);
    bool userCanUpgradeABadgeInThisSession();
    bool userhasObtainedANewBadgeThisSession();
    void clearNewOrUpgradableBadgeInThisSession();

    // --- The record ---

    // The first-time league popup for a player above bronze who has not seen it; true when it
    // was shown.
    bool showFirstTimeLeaguePopupIfNecessary();
    // True without a league, in bronze, or when the current league's arrival was shown.
    bool hasSeenCurrentLeague();
    // Notes the current league's arrival as shown.
    void setCurrentLeagueSeen();
    bool hasSeenParty(const Party& party);
    // Makes the stored parties the seen ones; writes only when that changes the set.
    void setCurrentPartiesSeen();
    // Sets a key of the record and writes it.
    void storeData(std::string_view key, const Value& value);
    // Deletes a present key of the record and writes it.
    void removeStoredData(std::string_view key);

    // The round the server started, kept under its party.
    void storeQuizData(const CachedQuizData& data);
    void removeStoredQuizData(const std::string& partyId);
    // The party's started round; null without one, and a round with all its answers is removed
    // and not handed out.
    CachedQuizDataPtr getStoredQuizData(const std::string& partyId);
    // Keeps the round's answers with its stored round; with all ten the round moves to the
    // finished rounds. False (with a warning) without a stored round of that quiz.
    bool storeQuizPerformance(const PartyQuiz& quiz, const MyQuizAnswers& answers);
    // The oldest finished round whose party is still stored; the finished rounds of parties
    // that are gone are removed. Null when none is left.
    CachedQuizDataPtr getStoredFinishedQuizData();
    // Removes the finished round of that quiz id, or the oldest one when none is given.
    void removeStoredFinishedQuizData(const std::optional<std::string>& quizId = std::nullopt);
    // Removes every finished round of the party.
    void removeStoredFinishedQuizzesOf(const std::string& partyId);
    // Whether the party's started round has answers stored (from the moment its start
    // succeeded).
    bool hasStoredQuizPerformance(const std::string& partyId);

    // The party rounds played: the largest of the flag, the usage counter and the stored
    // parties' rounds; raises the flag to it when asked and lower.
    int getNumPartyRoundsPlayed(bool updateIfDifferent = true) override;
    // One more round accepted by the server.
    void incrementNumPartyRoundsPlayed();

    // --- Eligibility, popups and the hub ---

    // The first status that stops the player from playing the party, or "SUCCESS".
    std::string getEligibilityForEvent(const Party& party) override;
    // Completes at once on "SUCCESS"; otherwise shows the status's popup and then fails with
    // the status (or the popup's own failure).
    FuturePtr getEligibilityWithErrorPopups(const std::shared_ptr<Party>& party);
    // The popup of a failing status; completes at once for "SUCCESS".
    static FuturePtr showEligibilityErrorPopup(const std::string& status, const std::shared_ptr<Party>& party);
    // The new-league popup for a level that starts a league, else the level-up popup;
    // completes when it closes.
    static FuturePtr showLevelRewardPopup(const LevelRewardData& levelReward);
    // The grand-prize popup before the first round of a grand-prize party (completed by yes,
    // failed by no); else a completed future.
    static FuturePtr checkGrandWinnerStatus(const std::shared_ptr<Party>& party);
    // While the party has not ended.
    static bool canViewDetails(const Party& party);
    // The party list, by way of the VIP-versus-limited-parties interstitial when allowed and
    // due, or of the party introduction at the first visit.
    static void showPartyList(bool allowedToShowInterstitial = false);
    // showPartyList, for lower code.
    void openPartyList(bool allowedToShowInterstitial = false) override { showPartyList(allowedToShowInterstitial); }
    // Clears the service's current pack offer when it is the offer of that product.
    void clearCurrentOfferOfProduct(const std::string& productId) override;
    // The party's details screen.
    static void showPartyDetails(const std::shared_ptr<Party>& party, bool keepPrevious = true,
                                 const Value& transitionShape = {});

private:
    // Builds the party quiz screen with a round controller on it, destroyed with the screen.
    std::shared_ptr<PartyQuizScreenController> setupRoundScreen(const std::shared_ptr<Party>& party);
    void onCurrentScreenWillChange(const DisplayObjectPtr& newScreen, const DisplayObjectPtr& oldScreen);
    // The record, made (with its two empty objects) when there is none.
    Value& storedData();
    void writeStoredData();
    // The finished rounds, the one of an older record moved in first.
    Value finishedQuizzes();
    // Drops the started rounds of parties that are gone or no longer current.
    void cleanUpStoredQuizzes();
    // Asks the service for the parties; a load that fails is asked again once the server next
    // sends the player's data (after a start without a network, once it is back).
    void loadParties();

    PartyService _partyService;
    Value _storedData;
    bool _seenSpecialPartyInterstitial = false;
    std::shared_ptr<PartyQuizScreenController> _roundController;
    // Ends with each start and end of party mode: the listeners of one login.
    Lifetime _session;
    // Ends with the manager.
    Lifetime _life;
};

}  // namespace qx

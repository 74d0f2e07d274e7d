#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "tracking/IClientLogReceiver.h"
#include "tracking/GameMoveTrack.h"
#include "tracking/IServerRequestLogReceiver.h"
#include "tracking/ITracker.h"
#include "tracking/ITrackedDailyBonusItem.h"
#include "tracking/ITrackedGenre.h"
#include "tracking/ITrackedParty.h"
#include "tracking/ITrackedPartyBadge.h"
#include "tracking/ITrackedPartyPlaythrough.h"
#include "tracking/ITrackedPartyResource.h"
#include "tracking/ITrackedQuestion.h"
#include "tracking/ITrackerGameAccess.h"
#include "tracking/PageViewTrackingContext.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/PvpSourceTracking.h"
#include "tracking/sdk/ExchangeFlow.h"
#include "tracking/sdk/ExchangeTransaction.h"

namespace qx {

class ClientLog;
class DurationLog;
class ServerRequestLog;

// The app's typed analytics facade: one operation per page, promotion or game event, each
// building one flat record key by key and handing it to the analytics sink under a fixed event
// name. It keeps the ids that tie the events of a game together, notices new analytics
// sessions, forwards client, duration and server-request logs, and passes the player's identity
// to the legacy trackers.
//
// One facade exists at a time: Game owns it and makes a new one at logout. The newest facade is
// the instance; from its construction it receives the client logs and the server-request logs
// to report, and the facade it replaces no longer reacts to anything. The game id, practice
// quiz id and tournament id belong to the class and carry over to the next facade.
class TrackerController : public IClientLogReceiver, public IServerRequestLogReceiver {
public:
    // A facade reading the game through game (none: no player, screens or challenge known).
    explicit TrackerController(std::shared_ptr<ITrackerGameAccess> game = nullptr);
    ~TrackerController() override;
    TrackerController(const TrackerController&) = delete;
    TrackerController& operator=(const TrackerController&) = delete;

    // The newest facade; null before the first one and after it is gone.
    static TrackerController* instance();
    // Succeeded when a facade exists; otherwise one shared future that the next facade's
    // construction completes.
    static FuturePtr created();
    // Forgets the instance and the class-wide ids (tests).
    static void resetInstance();

    // The game as this facade reads it; may be null.
    const std::shared_ptr<ITrackerGameAccess>& gameAccess() const { return _game; }

    // True until the session-start event was sent in the current analytics session.
    bool shouldTrackNewSession() const { return !_hasSentSessionData; }

    // A new random game id.
    void generateGameId();
    // The current game id; none after a reset.
    std::optional<std::string> getGameId() const;
    void resetGameId();
    // The current practice quiz id, made first when there is none.
    std::string getPracticeQuizId();
    void resetPracticeQuizId();
    // Forgets the id of the last party an event described.
    static void clearTournamentId();

    // "pageView": nothing without a name. The user level (with a profile), pageName,
    // pageSource (null when none), the context's gameId and tournamentId (null when none),
    // inboxCount (when 0 or more) and playlistId (when not empty), the device ids and the
    // player's country (with a User); then the page goes on the log context's page stack.
    void pageView(std::optional<std::string_view> pageName, std::optional<std::string_view> pageSource = {},
                  const std::optional<PageViewTrackingContext>& context = {});
    // "pageAction": nothing without a name. The user level (with a profile), pageName,
    // pageItemAction, pageItemRef and pageSource (null when none); without a source, the
    // tracking name of the screen at the top of the navigation history.
    void pageAction(std::optional<std::string_view> pageName, std::string_view pageItemAction,
                    std::optional<std::string_view> pageItemRef = {}, std::optional<std::string_view> pageSource = {});
    // "promoDisplay": the user level (with a profile), the device ids for the consent popups
    // (names beginning "gdpr"), promoType, promoName, promoRef ("" when none), the current
    // screen's pageName, the challenge's quizId while one is active, and tournamentId.
    void promoDisplay(const PromoTypeTracking& promoType, std::string_view promoName,
                      std::optional<std::string_view> promoRef = {});
    // "promoAction": as promoDisplay, with promoInteraction after promoName.
    void promoAction(const PromoTypeTracking& promoType, std::string_view promoName, std::string_view promoInteraction,
                     std::optional<std::string_view> promoRef = {});
    // "pushNotifClicked": the player opened a notification of that category (its type on iOS,
    // its channel on Android) and tracking id.
    void notificationClicked(std::string_view category, std::string_view trackingId);
    // "partyReminderActivated" and "partyReminderDeactivated": badgeId, pageName, tournamentId
    // and the user level.
    void partyReminderActivated(std::string_view badgeId, std::string_view pageName, std::string_view tournamentId = "");
    void partyReminderDeactivated(std::string_view badgeId, std::string_view pageName,
                                  std::string_view tournamentId = "");
    // "experiment" with the record passed.
    void experiments(const Value& data);

    // "clientLog", "durationLog" and "serverRequest": the log's record, whatever its level.
    void clientLog(const ClientLog& log) override;
    void durationLog(const DurationLog& log);
    void serverRequestLog(const ServerRequestLog& log) override;

    // Session start and challenges.
    // "userDataLoaded", once per analytics session: the attribution fields, then the player's
    // playlists, challenges, balances, spending, answers, VIP clock, saved list, category, usage
    // counts, party badges and mastered playlists; the VIP fields once the own profile has been
    // processed; the daily-bonus and asked birth year and gender fields when set.
    void startQuavixSession();
    // "createPvpAttempt": pvpCreationStatus, pvpSource ("unknown" when none) and pvpTrackingId
    // (a JSON object's credentials redacted); with a challenge, its set with the current game id,
    // pvpSource and pvpTrackingId keeping the values given.
    void createPvpAttempt(std::string_view pvpCreationStatus, const std::optional<PvpSourceTracking>& pvpSource,
                          std::string_view pvpTrackingId, const ITrackedPvPStatus* pvpStatus = nullptr);
    // "deletePvp": the challenge set without game id.
    void deletePvp(const ITrackedPvPStatus& pvpStatus);
    // "changeMyPlaylists": the user level, the four counts and the page name.
    void changeMyPlaylists(std::int32_t newlyActivatedPlaylistsCount, std::int32_t newlyDeactivatedPlaylistsCount,
                           std::int32_t nbActivatedPlaylistsCount, std::int32_t nbDeactivatedPlaylistsCount,
                           std::string_view pageName);
    // "getFtueFreePlaylist": the user level and the playlist set; nothing without a playlist.
    void getFtueFreePlaylist(const ITrackedPlaylist* playlist);
    // "discoverPlaylist": type, location (the page) and playlistId.
    void discoverPlaylist(std::string_view pageName, std::string_view playlistId, std::string_view type);
    // The section id for "NewReleases", "Rereleases", "Decades", "Categories" and "Sales", else
    // "Recommendations".
    static std::string getDiscoverySourceFromSectionId(std::string_view sectionId);

    // Games. The start events restart the game-duration clock; the end events report it.
    // "received" when the opponent had played the quiz, else "sent".
    static std::string getGameType(bool hasOpponentPlayed);
    // "gameStartPvp".
    void gameStartPvp(std::string_view gameType, const ITrackedPvPStatus& pvpStatus, std::string_view playlistId,
                      std::string_view playlistName, std::int32_t playlistUserXp);
    // "gameEndPvp": gameResult only for a "received" game; playlistUserXp is the XP after it.
    void gameEndPvp(std::string_view gameType, const ITrackedPvPStatus& pvpStatus, std::string_view playlistId,
                    std::string_view playlistName, std::int32_t playlistUserXp, double gameResult,
                    std::int32_t gameResultCorrect, std::int32_t gameResultScore, std::int32_t gameResultStarsAwarded,
                    const std::vector<GameMoveTrack>& gameMoves);
    // "gameReview" of the previous round: its playlist, and the sign of the recomputed scores.
    void gameReview(const ITrackedPvPStatus& pvpStatus, const ITrackedQuiz& previousQuiz);
    // "gameStartPractice", with the practice quiz id (made when there is none).
    void gameStartPractice(std::string_view playlistId, std::string_view playlistName, std::int32_t playlistUserXp);
    // "gameEndPractice": reads the practice quiz id, then forgets it.
    void gameEndPractice(std::string_view playlistId, std::string_view playlistName, std::int32_t playlistUserXp,
                         double gameResult, std::int32_t gameResultCorrectUser, std::int32_t gameResultScoreUser,
                         std::int32_t gameResultCorrectOpponent, std::int32_t gameResultScoreOpponent,
                         std::int32_t gameResultStarsAwarded, const std::vector<GameMoveTrack>& gameMoves);
    // The move of a challenge or practice question.
    static GameMoveTrack createGameMove(std::int32_t index, const ITrackedQuestion& question);
    // One move per question of a party quiz, paired with the player's answer of the same index;
    // a question without an answer is a "wrong" move with time -1.
    static std::vector<GameMoveTrack> createPartyMoveTracks(const ITrackedPartyPlaythrough& playthrough);
    // "gameStartTournament".
    void gamePartyStart(const ITrackedParty& party, std::int32_t tournamentXP, std::int32_t tournamentLevel,
                        std::string_view quizId, std::string_view playlistId, std::string_view playlistName,
                        std::int32_t playlistUserXp, std::int32_t userTournamentRank,
                        std::int32_t userTournamentAccumulatedScore);
    // "gameEndTournament"; gameResult is the player's place in the round.
    void gamePartyEnd(const ITrackedParty& party, std::int32_t tournamentXP, std::int32_t tournamentLevel,
                      std::int32_t tournamentRank, std::string_view quizId, std::string_view playlistId,
                      std::string_view playlistName, std::int32_t playlistUserXp, std::int32_t gameResult,
                      std::int32_t gameResultCorrect, std::int32_t tournamentScore,
                      std::int32_t gameResultTournamentXpAwarded, const std::vector<GameMoveTrack>& gameMoves,
                      std::int32_t cumulativeTournamentScore);
    // "tournamentEnter", then for a party with limited rounds its entry (or redo) transaction.
    void tournamentEnter(const ITrackedParty& party, std::int32_t tournamentXP, std::int32_t tournamentLevel,
                         bool isRedo);
    // "tournamentCollectReward".
    void tournamentCollectReward(const ITrackedParty& party, std::int32_t tournamentXP, std::int32_t tournamentLevel,
                                 std::int32_t tournamentRank, std::int32_t tournamentAccumulatedScore);

    // Economic transactions ("economicTransaction"): a header and the ins and outs flows.
    // The player's coins, power-ups and the owned playlists the catalogue knows.
    void newUserInventoryGrantedTransaction();
    // 100 coins.
    void returningUserInventoryGrantedTransaction(std::string_view pageName, std::string_view source);
    // 1 spin when the daily-bonus screen is shown, or for the free revive.
    void dailyBonusGrantedTransaction();
    void dailyBonusFreeReviveTransaction();
    // A claimed card: 1 spin in, the card's reward out (the first rule that holds: the playlist,
    // coins, power-ups, tickets, VIP days, streak, gold rush, party time, VIP minutes, thank-you
    // badges, mastery badges; else an empty flow).
    void dailyBonusTransaction(std::int32_t powerUp, std::int32_t coins, std::int32_t tickets, std::int32_t vipDays,
                               std::int32_t streakLevel, std::int32_t goldRush, std::int32_t partyTime,
                               std::int32_t vipMinutes, std::int32_t thankYouBadge, std::int32_t masteryBadge,
                               const ITrackedGenre* genre = nullptr);
    // A playlist or VIP-days card traded for tradeAmount coins.
    void dailyBonusTradePlaylistTransaction(std::int32_t tradeAmount, const ITrackedDailyBonusItem& item);
    void dailyBonusTradeVipTransaction(std::int32_t tradeAmount, const ITrackedDailyBonusItem& item);
    // A power-up reshuffled the playlists offered for the challenge of that tracking id.
    void shufflePlaylistsTransaction(const std::optional<std::string>& pvpTrackingId);
    // The remove-two power-up was used in that game.
    void removeTwoTransaction(const std::optional<std::string>& gameId);
    // The coins of a settled challenge round (type 1 won, 0 tie, else lost), and a second
    // transaction of the gold-rush coins when there are any.
    void coinsAfterGameTransaction(std::int32_t coins, std::int32_t goldRushCoins, std::int32_t type);
    // The weekly reset paid that many power-ups.
    void weeklyTournamentTransaction(std::int32_t powerups);
    // Friends invited for a free-playlist token.
    void inviteFriendsForPlaylistTransaction(std::int32_t nbFriendsInvited);
    // A playlist taken with a free-playlist token.
    void useTokenForFreePlaylistTransaction(const ITrackedGenre& genre, std::string_view pageName,
                                            std::string_view source);
    // A playlist bought with coins.
    void buyPlaylistTransaction(std::string_view pageName, const ITrackedGenre& genre, std::string_view source);
    // A power-up pack bought with coins.
    void buyPowerUpsTransaction(std::string_view pageName, std::int32_t coins, std::int32_t powerups,
                                std::string_view powerupProductId, std::string_view source);
    // A power-up replaced a proposed best match.
    void usePowerUpForBestMatchTransaction();
    // A practice game's entry price.
    void startPracticeGameTransaction(std::int32_t coinCost);
    // The player's tickets, granted once.
    void newPartyUserTicketGrantedTransaction();
    // A pre-game boost chosen for a party round.
    void choosePowerUpTransaction(const ITrackedParty& party, std::string_view chosenPowerupName,
                                  std::int32_t powerupCost);
    // "remove two" or "freeze" used during a party round.
    void inGamePowerupPartyTransaction(std::string_view quizId, std::string_view powerupId, const ITrackedParty& party);
    // A party round's entry ticket.
    void startPartyTransaction(const ITrackedParty& party, std::int32_t ticketCost, bool usingUnlimitedTicket);
    // A new party level's rewards, named by the level in three digits ("007").
    void levelUpPartyTransaction(const ITrackedParty& party, std::int32_t tournamentLevel,
                                 const std::vector<std::shared_ptr<const ITrackedPartyResource>>& resourcesWon,
                                 std::string_view location);
    // A party's rank rewards.
    void endPartyTransaction(const ITrackedParty& party,
                             const std::vector<std::shared_ptr<const ITrackedPartyResource>>& resourcesWon);
    // A badge upgrade from fromLevel bought with coins.
    void purchaseBadgeCraftingTransaction(std::string_view pageName, std::int32_t fromLevel, std::int32_t coinsUsed);
    // Power-ups paid to join a re-released playlist's mastery race.
    void joinRereleaseRaceTransaction(std::string_view genreId, std::int32_t numPowerups);
    // The badges and power-ups a mastery race paid.
    void masteryRaceTransaction(const std::vector<std::shared_ptr<const ITrackedPartyBadge>>& badgeRewards,
                                std::int32_t powerupReward, std::string_view genreId);
    // A ticket earned with a rewarded video, then its "completed" promotion action.
    void grantTournamentTicketFromVideoAd(std::string_view pageName, std::string_view source);

    // The legacy trackers: registered in order; init, the user id and the user's age and gender
    // reach each of them.
    void addLegacyTracker(std::shared_ptr<ITracker> tracker);
    void initLegacyTracking();
    void setLegacyUserId(const std::string& userId);
    void setLegacyUserInfo(std::int32_t age, const std::string& gender);

protected:
    // The clock of the game in progress: the whole seconds since it was made, at every stop.
    class GameDurationTrack {
    public:
        GameDurationTrack() : _start(Loop::current().now()) {}
        std::int32_t stop() const { return static_cast<std::int32_t>((Loop::current().now() - _start) / 1000); }

    private:
        TimeMs _start;
    };

    // The shared field sets of the event operations.
    // userStarLevel: the user's total mastery XP (null without a user).
    void addsUserLevelTracking(Value& data, const ITrackedUser* user) const;
    // playlistId, playlistName, userPlaylistStars (the XP), userPlaylistStarsLevel, then the
    // playlist meta set.
    void addsPlaylistTracking(Value& data, std::string_view playlistId, std::string_view playlistName,
                              std::int32_t playlistUserXp) const;
    // playlistMeta and playlistType, only for a non-empty id the catalogue knows.
    void addsPlaylistMetaTracking(Value& data, std::string_view playlistId) const;
    // quizId (with a quiz), gameId (when given and not empty), pvpTrackingId, opponentId,
    // pvpSource, pvpIsNew, pvpGamesWeek, pvpGamesLifetime and influencerBotQXId (for an
    // influencer bot).
    void addsPvpStatusTracking(Value& data, const ITrackedPvPStatus& pvpStatus,
                               const std::optional<std::string>& gameId = {}) const;
    // nbBadge, badgeId and badgeName (with a current badge), and badgeOwned: the JSON text of
    // each badge's times earned by badge id, and "All".
    void addsPartyBadgeTracking(Value& data, const std::vector<std::shared_ptr<const ITrackedPartyBadge>>& badges,
                                const ITrackedPartyBadge* currentBadge) const;
    // tournamentId, tournamentBadgeId, tournamentType, tournamentName, requirements and
    // myBucketId (when known); the party becomes the current tournament.
    void addPartyData(Value& data, const ITrackedParty& party) const;
    // device_idfa and device_idfv, null when unknown.
    void addsDeviceIds(Value& data) const;

    // The flow builders: amount n, the resource, skuId base + infix + n and skuName n + suffix.
    static void populateExchangeCoinFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangePowerupsFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangeTicketFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangeVipFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangeStreakFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangeGoldRushFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangePartyTimeFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangeVipMinutesFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangeThankYouBadgeFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    static void populateExchangeMasteryBadgeFlow(ExchangeFlow& flow, std::int32_t amount, std::string_view base);
    // 1 "playlist" with the playlist's id and name, and skuMeta its category ids when the
    // catalogue knows it.
    void populateExchangePlaylistFlow(ExchangeFlow& flow, const ITrackedGenre& genre) const;
    // The same from a catalogue playlist; skuMeta when it has categories.
    static void populateExchangePlaylistFlowWithPlaylist(ExchangeFlow& flow, const ITrackedPlaylist& playlist);
    // Appends one flow per party reward, its type named as a resource.
    static void populateExchangePartyResourceFlow(
        std::vector<ExchangeFlow>& flows, const std::vector<std::shared_ptr<const ITrackedPartyResource>>& resourcesWon);
    // A list holding that one flow.
    static std::vector<ExchangeFlow> createFlowList(const ExchangeFlow& flow);

    // The session-start event was sent in the current analytics session.
    bool _hasSentSessionData = false;
    // The clock of the game in progress; none until this facade starts one.
    std::optional<GameDurationTrack> _gameDurationTrack;
    // The legacy trackers, in order of registration.
    std::vector<std::shared_ptr<ITracker>> _trackers;

private:
    // Run at construction and at every new analytics session.
    void onNewSessionStarted();
    // Ends this facade's connections: it no longer receives logs or session starts.
    void disconnect();
    void promo(const std::string& eventName, const PromoTypeTracking& promoType, std::string_view promoName,
               const std::optional<std::string_view>& promoInteraction, const std::optional<std::string_view>& promoRef);
    void partyReminder(const std::string& eventName, std::string_view badgeId, std::string_view pageName,
                       std::string_view tournamentId);
    // The user-level set of the signed-in player, when the own profile exists.
    void addsUserLevelTrackingOfMe(Value& data) const;
    // The user-level set of the session's player (userStarLevel null without one).
    void addsUserLevelTrackingOfUser(Value& data) const;
    // userTournamentXp and userTournamentLevel.
    static void addsTournamentLevels(Value& data, std::int32_t tournamentXP, std::int32_t tournamentLevel);
    // Mastery levels gained: level(xp) - level(xp - stars).
    std::int32_t starLevelsAwarded(std::int32_t playlistUserXp, std::int32_t starsAwarded) const;
    // stop() of the game-duration clock; 0 when this facade never started one.
    std::int32_t gameDuration() const;
    static Value movesList(const std::vector<GameMoveTrack>& gameMoves);
    // The rounds-party entry ("enter rounds party" or "redo rounds party").
    void roundsPartyEntryTransaction(const ITrackedParty& party, bool isRedo);
    // Writes transaction, ins and outs into data (or a new object) and sends "economicTransaction".
    static void sendExchangeTransaction(const ExchangeTransaction& transaction, const std::vector<ExchangeFlow>& ins,
                                        const std::vector<ExchangeFlow>& outs, Value data = Value());
    static void track(const std::string& eventName, Value data);

    std::shared_ptr<ITrackerGameAccess> _game;
    Lifetime _lifetime;
};

}  // namespace qx

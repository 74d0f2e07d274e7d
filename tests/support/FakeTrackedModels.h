/*
 * Plain data holders behind the tracking side's read interfaces: a test writes the public fields
 * and the getters return them unchanged. Models refer to each other through shared pointers to
 * const interfaces, such as a status to its quiz or a question to its song, and these stay null
 * until a test attaches an object. The logic beyond that is small: playlists work out whether they
 * are artist playlists from their categories, and the attribution provider records registrations
 * and credit purchases while ignoring the other events.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "tracking/IAttributionDataProvider.h"
#include "tracking/ITrackedDailyBonusItem.h"
#include "tracking/ITrackedGenre.h"
#include "tracking/ITrackedParty.h"
#include "tracking/ITrackedPartyBadge.h"
#include "tracking/ITrackedPartyPlaythrough.h"
#include "tracking/ITrackedPartyResource.h"
#include "tracking/ITrackedPlaylist.h"
#include "tracking/ITrackedPvPStatus.h"
#include "tracking/ITrackedQuestion.h"
#include "tracking/ITrackedQuiz.h"
#include "tracking/ITrackedSong.h"
#include "tracking/ITrackedUser.h"

namespace qx::test {

// The game's models as the tracking side reads them, with fields set by the test.

struct FakeTrackedUser : ITrackedUser {
    ~FakeTrackedUser() override;
    std::string country = "FR";
    std::int32_t creationTimestamp = 0;
    // What the fake mastery manager answers for this user.
    std::int32_t globalMasteryXp = 0;
    // Independent numbers: nothing ties cashSpentAmount to cashAmount, so a test that simulates a
    // purchase has to change both.
    std::int32_t cashAmount = 0, cashSpentAmount = 0, centSpentAmount = 0, ticketCount = 0, powerupCount = 0;
    std::int32_t goodAnswers = 0, badAnswers = 0;
    std::vector<PlaylistInfo> playlistInfos;
    // Not derived from playlistInfos. Adding entries there leaves this count at 0 until it is set
    // as well.
    std::int32_t masteredPlaylistCount = 0;
    std::shared_ptr<const ITrackedPartyBadge> badge;
    // Stays empty until a test assigns a state, and getDailyBonus passes that emptiness on.
    std::optional<DailyBonusState> dailyBonus;
    std::int32_t birthYear = 0;
    // Being optional, an unset gender differs from an empty string, whereas birthYear has just the
    // number 0 as its start value.
    std::optional<std::string> gender;
    bool unlimitedTicket = false;

    std::string countryCode() const override { return country; }
    std::int32_t getCreationTimestamp() const override { return creationTimestamp; }
    std::int32_t cash() const override { return cashAmount; }
    std::int32_t cashSpent() const override { return cashSpentAmount; }
    std::int32_t centSpent() const override { return centSpentAmount; }
    std::int32_t tickets() const override { return ticketCount; }
    std::int32_t powerups() const override { return powerupCount; }
    std::int32_t goodAnswersAmount() const override { return goodAnswers; }
    std::int32_t badAnswersAmount() const override { return badAnswers; }
    // Returns a copy, so later edits to playlistInfos show up in the next call and not in a list
    // the caller already holds.
    std::vector<PlaylistInfo> getUserPlaylistInfos() const override { return playlistInfos; }
    std::int32_t getMasteredPlaylistCount() const override { return masteredPlaylistCount; }
    std::shared_ptr<const ITrackedPartyBadge> displayBadge() const override { return badge; }
    std::optional<DailyBonusState> getDailyBonus() const override { return dailyBonus; }
    std::int32_t askedBirthYear() const override { return birthYear; }
    std::optional<std::string> askedGender() const override { return gender; }
    bool hasUnlimitedTicket() const override { return unlimitedTicket; }
};

struct FakeTrackedQuiz : ITrackedQuiz {
    ~FakeTrackedQuiz() override;
    std::string uid;
    double creationTime = 0;
    // The same id and name as a default FakeTrackedPlaylist, so the two agree without setup.
    // Change both places together when a test needs a matching pair.
    std::string playlistId = "pl1", playlistName = "Rock";
    std::int32_t userMastery = 0;
    Scores scores;
    // The id is required and the time may be left out: FakeTrackedQuiz("q1") has creation time 0.
    // The explicit keyword stops a bare string from turning into a quiz by accident.
    explicit FakeTrackedQuiz(std::string id, double createdAt = 0) : uid(std::move(id)), creationTime(createdAt) {}
    std::string getQuizUId() const override { return uid; }
    double getCreationTime() const override { return creationTime; }
    std::string getPlaylistId() const override { return playlistId; }
    std::string getPlaylistName() const override { return playlistName; }
    std::int32_t getUserMastery() const override { return userMastery; }
    Scores getScores() const override { return scores; }
};

struct FakeTrackedPvPStatus : ITrackedPvPStatus {
    ~FakeTrackedPvPStatus() override;
    // Null until attached, and getQuiz returns it without a check. The pointer is to a const
    // interface, so a test that wants to alter the quiz later must keep its own FakeTrackedQuiz
    // pointer.
    std::shared_ptr<const ITrackedQuiz> quiz;
    std::string trackingId = "t1";
    std::string opponentId = "o1";
    std::string origin = "random";
    bool firstChallenge = false;
    // The global scores are not sums of the others: setting userScore to 5 leaves globalUserScore
    // at 0.
    std::int32_t userScore = 0, opponentScore = 0, globalUserScore = 0, globalOpponentScore = 0;
    bool influencerBot = false;
    // Agrees with the default origin "random", but neither follows the other, so a test for
    // another origin sets both.
    bool randomEncounter = true;

    std::shared_ptr<const ITrackedQuiz> getQuiz() const override { return quiz; }
    std::string getTrackingId() const override { return trackingId; }
    std::string getOpponentId() const override { return opponentId; }
    std::string getOrigin() const override { return origin; }
    bool isFirstChallenge() const override { return firstChallenge; }
    std::int32_t getUserScore() const override { return userScore; }
    std::int32_t getOpponentScore() const override { return opponentScore; }
    std::int32_t getGlobalUserScore() const override { return globalUserScore; }
    std::int32_t getGlobalOpponentScore() const override { return globalOpponentScore; }
    bool isInfluencerBot() const override { return influencerBot; }
    bool getIsRandomEncounter() const override { return randomEncounter; }
};

struct FakeTrackedPlaylist : ITrackedPlaylist {
    ~FakeTrackedPlaylist() override;
    std::vector<std::string> categoryIds;
    std::string playlistId = "pl1", playlistName = "Rock";
    std::int32_t xp = 0;
    std::string id() const override { return playlistId; }
    std::string name() const override { return playlistName; }
    std::int32_t userXP() const override { return xp; }
    std::vector<std::string> categories() const override { return categoryIds; }
    // Derived from categoryIds on each call, by exact and case-sensitive match. {"rock", "artist"}
    // gives true, while {"Artist"} or an empty list gives false.
    bool isArtistPlaylist() const override {
        return std::find(categoryIds.begin(), categoryIds.end(), "artist") != categoryIds.end();
    }
};

struct FakeTrackedPartyBadge : ITrackedPartyBadge {
    ~FakeTrackedPartyBadge() override;
    std::string id;
    std::int32_t earned = 0;
    std::string displayName;
    std::int32_t level = 0;
    // Name and level can be left out: FakeTrackedPartyBadge("b1", 3) has an empty display name and
    // level 0. The level is not worked out from the times earned.
    FakeTrackedPartyBadge(std::string badgeId, std::int32_t timesEarned, std::string name = {}, std::int32_t lvl = 0)
        : id(std::move(badgeId)), earned(timesEarned), displayName(std::move(name)), level(lvl) {}
    std::string genreId() const override { return id; }
    std::int32_t timesEarned() const override { return earned; }
    std::string translatedDisplayName() const override { return displayName; }
    std::int32_t badgeLevel() const override { return level; }
};

struct FakeTrackedParty : ITrackedParty {
    ~FakeTrackedParty() override;
    std::string partyId = "p1";
    // Just the id. No badge object comes with it, so a test that needs one creates a
    // FakeTrackedPartyBadge with the same id.
    std::string badge = "b1";
    std::string partyName = "Party";
    // Independent of rounds: with rounds = 3 alone, maxRounds gives 3 while hasLimitedRounds still
    // gives false. Set both for a limited party.
    bool limitedRounds = false;
    std::string duration;
    Requirements needs;
    // Empty means no bucket id at all, which callers can tell apart from a bucket id that is an
    // empty string.
    std::optional<std::string> bucketId;
    std::int32_t rounds = 0;
    // Entering and redoing have separate costs that all start at zero; raising enterTickets does
    // not affect redoTickets.
    std::int32_t enterTickets = 0, enterPowerUps = 0, redoTickets = 0, redoPowerUps = 0;
    std::vector<std::string> inGamePowerups;

    std::string id() const override { return partyId; }
    std::string badgeId() const override { return badge; }
    std::string name() const override { return partyName; }
    bool hasLimitedRounds() const override { return limitedRounds; }
    std::int32_t maxRounds() const override { return rounds; }
    std::int32_t ticketsToEnter() const override { return enterTickets; }
    std::int32_t powerUpsToEnter() const override { return enterPowerUps; }
    std::int32_t ticketsToRedo() const override { return redoTickets; }
    std::int32_t powerUpsToRedo() const override { return redoPowerUps; }
    std::vector<std::string> ingamePowerups() const override { return inGamePowerups; }
    std::string durationType() const override { return duration; }
    Requirements requirements() const override { return needs; }
    std::optional<std::string> myBucketId() const override { return bucketId; }
};

struct FakeTrackedSong : ITrackedSong {
    ~FakeTrackedSong() override;
    std::string id = "s1", artist = "Queen", title = "Bohemian Rhapsody", asin = "B000";
    std::string getId() const override { return id; }
    std::string getArtist() const override { return artist; }
    std::string getTitle() const override { return title; }
    std::string albumASIN() const override { return asin; }
};

struct FakeTrackedGenre : ITrackedGenre {
    ~FakeTrackedGenre() override;
    std::string id, name;
    std::int32_t price = 0;
    // The price may be left out and is then 0.
    FakeTrackedGenre(std::string genreId, std::string genreName, std::int32_t coins = 0)
        : id(std::move(genreId)), name(std::move(genreName)), price(coins) {}
    std::string getId() const override { return id; }
    std::string getName() const override { return name; }
    std::int32_t getPrice() const override { return price; }
};

struct FakeTrackedQuestion : ITrackedQuestion {
    ~FakeTrackedQuestion() override;
    std::shared_ptr<const ITrackedSong> song;
    std::string type = "Artist";
    // Both positions start at 0, so code that compares them sees a match on a default question.
    // For a mismatch, set them apart, for example answerPosition 1 and userAnswerPosition 2.
    std::int32_t answerPosition = 0, userAnswerPosition = 0, userAnswerTime = 0;
    std::shared_ptr<const ITrackedSong> getAnswerSong() const override { return song; }
    std::string getType() const override { return type; }
    std::int32_t getAnswerPosition() const override { return answerPosition; }
    std::int32_t getUserAnswerPosition() const override { return userAnswerPosition; }
    std::int32_t getUserAnswerTime() const override { return userAnswerTime; }
};

struct FakeTrackedPartyPlaythrough : ITrackedPartyPlaythrough {
    ~FakeTrackedPartyPlaythrough() override;
    // Questions and answers are separate lists that nothing pairs up or checks for equal length,
    // so a test can describe a playthrough with fewer answers than questions.
    std::vector<Question> quizQuestions;
    std::vector<Answer> myAnswers;
    std::vector<Question> questions() const override { return quizQuestions; }
    std::vector<Answer> answers() const override { return myAnswers; }
};

struct FakeTrackedPartyResource : ITrackedPartyResource {
    ~FakeTrackedPartyResource() override;
    std::string resourceType;
    std::int32_t count = 0;
    FakeTrackedPartyResource(std::string t, std::int32_t n) : resourceType(std::move(t)), count(n) {}
    std::string type() const override { return resourceType; }
    std::int32_t amount() const override { return count; }
};

struct FakeTrackedDailyBonusItem : ITrackedDailyBonusItem {
    ~FakeTrackedDailyBonusItem() override;
    std::optional<std::string> playlistId;
    std::int32_t reward = 0;
    // Answers from the playlistId field, so that is the one to set when a test needs a genre id
    // here.
    std::optional<std::string> genreId() const override { return playlistId; }
    std::int32_t rewardAmount() const override { return reward; }
};

struct FakeAttributionDataProvider : IAttributionDataProvider {
    ~FakeAttributionDataProvider() override;
    // Starts as an object without keys. A test fills or replaces it before the code under test
    // asks for the attribution data.
    Value data = Value::object();
    // The dispatcher is ignored and not kept, so nothing dispatched on it reaches this object
    // through here.
    void setMain(EventDispatcher&) override {}
    Value getAttributionData() override { return data; }
    // The method names in call order, with repeats kept, so a double registration shows up as two
    // entries.
    std::vector<std::string> registrations;
    void trackRegistrationCompletion(const std::string& method) override { registrations.push_back(method); }
    // Plays leave no trace here, unlike registrations and credit purchases.
    void trackPlay(const std::string&) override {}
    // "itemType id quantity price" of each credit purchase.
    std::vector<std::string> creditPurchases;
    void trackCreditsPurchase(const std::string& itemType, const std::string& id, double quantity, double price) override {
        // The default stream format shapes the numbers: whole values lose their decimals and
        // others keep six significant digits. The call ("coins", "pack1", 1, 4.99) records "coins
        // pack1 1 4.99", and a price of 1234567 would read 1.23457e+06. Expected strings in tests
        // must follow this format.
        std::ostringstream line;
        line << itemType << ' ' << id << ' ' << quantity << ' ' << price;
        creditPurchases.push_back(line.str());
    }
    void trackOpenedFromPushNotification() override {}
    void trackAdsDisplay(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace qx::test

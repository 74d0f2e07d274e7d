#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tracking/ITrackedParty.h"
#include "tracking/ITrackedPartyBadge.h"
#include "tracking/ITrackedPlaylist.h"
#include "tracking/ITrackedPvPStatus.h"
#include "tracking/ITrackedQuiz.h"
#include "tracking/ITrackedSong.h"
#include "tracking/ITrackedUser.h"

namespace qx::test {

// The game's models as the tracking side reads them, with fields set by the test.

struct FakeTrackedUser : ITrackedUser {
    std::string country = "FR";
    std::int32_t creationTimestamp = 0;
    // What the fake mastery manager answers for this user.
    std::int32_t globalMasteryXp = 0;
    std::int32_t ticketBalance = -1;

    std::string countryCode() const override { return country; }
    std::int32_t getCreationTimestamp() const override { return creationTimestamp; }
    std::int32_t tickets() const override { return ticketBalance; }
};

struct FakeTrackedQuiz : ITrackedQuiz {
    std::string uid;
    explicit FakeTrackedQuiz(std::string id) : uid(std::move(id)) {}
    std::string getQuizUId() const override { return uid; }
};

struct FakeTrackedPvPStatus : ITrackedPvPStatus {
    std::shared_ptr<const ITrackedQuiz> quiz;
    std::string trackingId = "t1";
    std::string opponentId = "o1";
    std::string origin = "random";
    bool firstChallenge = false;
    std::int32_t userScore = 0, opponentScore = 0, globalUserScore = 0, globalOpponentScore = 0;
    bool influencerBot = false;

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
};

struct FakeTrackedPlaylist : ITrackedPlaylist {
    std::vector<std::string> categoryIds;
    std::vector<std::string> categories() const override { return categoryIds; }
    bool isArtistPlaylist() const override {
        return std::find(categoryIds.begin(), categoryIds.end(), "artist") != categoryIds.end();
    }
};

struct FakeTrackedPartyBadge : ITrackedPartyBadge {
    std::string id;
    std::int32_t earned = 0;
    std::string displayName;
    FakeTrackedPartyBadge(std::string badgeId, std::int32_t timesEarned, std::string name = {})
        : id(std::move(badgeId)), earned(timesEarned), displayName(std::move(name)) {}
    std::string genreId() const override { return id; }
    std::int32_t timesEarned() const override { return earned; }
    std::string translatedDisplayName() const override { return displayName; }
};

struct FakeTrackedParty : ITrackedParty {
    std::string partyId = "p1";
    std::string badge = "b1";
    std::string partyName = "Party";
    bool limitedRounds = false;
    std::string duration;
    Requirements needs;
    std::optional<std::string> bucketId;

    std::string id() const override { return partyId; }
    std::string badgeId() const override { return badge; }
    std::string name() const override { return partyName; }
    bool hasLimitedRounds() const override { return limitedRounds; }
    std::string durationType() const override { return duration; }
    Requirements requirements() const override { return needs; }
    std::optional<std::string> myBucketId() const override { return bucketId; }
};

struct FakeTrackedSong : ITrackedSong {
    std::string id = "s1", artist = "Queen", title = "Bohemian Rhapsody", asin = "B000";
    std::string getId() const override { return id; }
    std::string getArtist() const override { return artist; }
    std::string getTitle() const override { return title; }
    std::string albumASIN() const override { return asin; }
};

}  // namespace qx::test

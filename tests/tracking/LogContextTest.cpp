/*
 * Checks the shared context that log records carry: times since the app and session start, quiz
 * counters, page and wifi state. The counters and the session start are static state of
 * LogContext, and a ClientLog or SongClientLog writes them out with its own fields. Tests move
 * time with the fixture's loop and mostly compare records as JSON text, so the order of the fields
 * counts too.
 */
#include "tracking/LogContext.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/native/NativeServiceRegistry.h"
#include "core/value/Json.h"
#include "support/CoreFixture.h"
#include "support/FakeNetworkInfo.h"
#include "support/FakeTrackedModels.h"
#include "tracking/ClientLog.h"
#include "tracking/SongClientLog.h"

namespace qx {
namespace {

using LogContextTest = test::CoreFixture;

// Three challenges and one party come before the session, one challenge and one practice quiz
// after it. That makes 4, 1 and 1 for the app but 1, 0 and 1 for the session, with times of 4000 +
// 1500 = 5500 and 1500.
TEST_F(LogContextTest, SessionCountersStartAgainAtEachSessionAndAppCountersGoOn) {
    for (int i = 0; i < 3; ++i) LogContext::incrementPvpQuiz();
    LogContext::incrementPartyQuiz();
    loop().advance(4000);
    LogContext::onNewSessionStarted();
    LogContext::incrementPvpQuiz();
    LogContext::incrementPracticeQuiz();
    loop().advance(1500);

    const ClientLog log(LogLevel::INFO);
    EXPECT_EQ(Json::stringify(log.toObject()),
              R"({"level":1,"timeSinceAppStart":5500,"timeSinceSessionStart":1500,"pageName":null,"pageSource":null,)"
              R"("nbPvpQuizSinceAppStart":4,"nbPvpQuizSinceSessionStart":1,"nbPartyQuizSinceAppStart":1,)"
              R"("nbPartyQuizSinceSessionStart":0,"nbPracticeQuizSinceAppStart":1,"nbPracticeQuizSinceSessionStart":1})");
}

// With no session started there is no session start to count from, so both times are 800 rather
// than the session time being 0.
TEST_F(LogContextTest, BeforeTheFirstSessionTheSessionTimeIsTheAppTime) {
    loop().advance(800);
    LogContext context;
    context.populateTimeContext();
    EXPECT_EQ(context.timeSinceAppStart, 800);
    EXPECT_EQ(context.timeSinceSessionStart, 800);
}

// A missing registry and a registry without a network service both read as "not on wifi" instead
// of failing.
TEST_F(LogContextTest, WifiNeedsTheRegistryAndItsNetworkService) {
    EXPECT_FALSE(LogContext::getIsOnWifi());
    NativeServiceRegistry::create();
    EXPECT_FALSE(LogContext::getIsOnWifi());
    auto network = std::make_shared<test::FakeNetworkInfo>();
    NativeServiceRegistry::Services services;
    services.networkInfo = network;
    NativeServiceRegistry::create(services);
    EXPECT_TRUE(LogContext::getIsOnWifi());
    network->onWifi = false;
    LogContext context;
    // Starting from true shows that populateNetworkContext overwrites the old value with the
    // current one.
    context.wifi = true;
    context.populateNetworkContext();
    EXPECT_FALSE(context.wifi);
}

TEST_F(LogContextTest, ContextsAreWrittenIntoAGivenRecordOrANewOne) {
    LogContext context;
    context.pageName = "home";
    context.wifi = true;
    Value record = Value::object({{"level", 3}});
    // Both calls write into the caller's record, which is why the check below reads "record" and
    // not the returned value. The level that was already there stays first.
    context.addNetworkContext(context.addBasicContext(record));
    EXPECT_EQ(Json::stringify(record),
              R"({"level":3,"timeSinceAppStart":0,"timeSinceSessionStart":0,"pageName":"home","pageSource":null,)"
              R"("wifi":true})");
    EXPECT_EQ(Json::stringify(context.addNetworkContext()), R"({"wifi":true})");
}

// Text set after construction must be masked too, in JSON form as well as in the "name=value" form
// of the stack trace.
TEST_F(LogContextTest, SettersRedactLikeTheConstructor) {
    ClientLog log(LogLevel::WARN);
    log.setLevel(LogLevel::DEBUG);
    log.setErrorId(90000);
    log.setMessage(R"(reply {"authToken":"s3cr3t","n":1})");
    log.setStackTrace("Error: passwordHash=s3cr3t\n\tat f()");
    const Value o = log.toObject();
    EXPECT_EQ(o["level"].toInt(), 2);
    EXPECT_EQ(o["errorId"].toInt(), 90000);
    EXPECT_EQ(o["message"].text(), R"(reply {"authToken":"***","n":1})");
    // Searching the whole record covers the stack trace without tying the test to its exact masked
    // form.
    EXPECT_EQ(Json::stringify(o).find("s3cr3t"), std::string::npos);
}

// The message is built as error name, playlist id and name, then song id, artist and title.
// Missing playlist parts read "null" in it, while a missing song gives placeholders in angle
// brackets.
TEST_F(LogContextTest, SongClientLogsNameTheSongOrItsPlaceholders) {
    const SongClientLog noSong(ErrorType::ERROR_NO_SOUND_URL, std::nullopt, std::nullopt, nullptr,
                               "<no url available>");
    const Value o = noSong.toObject();
    EXPECT_EQ(o["level"].toInt(), 4);
    EXPECT_EQ(o["errorId"].toInt(), 40006);
    EXPECT_EQ(o["message"].text(), "ERROR_NO_SOUND_URL : null:null <no id>:<no artist>:<no title>");
    // The last constructor argument, a sound URL or a note about it, is sent as the stack trace.
    EXPECT_EQ(o["stackTrace"].text(), "<no url available>");
    EXPECT_EQ(o["songId"].text(), "<no id>");
    EXPECT_EQ(o["albumASIN"].text(), "<no albumASIN>");
    EXPECT_EQ(o["playlistId"], Value());

    const test::FakeTrackedSong song;
    const SongClientLog withSong(ErrorType::ERROR_LOADING_SOUND_PVP, "pl1", "Queen", &song, "https://cdn/s1.mp3");
    const std::string text = Json::stringify(withSong.toObject());
    EXPECT_EQ(withSong.message(), "ERROR_LOADING_SOUND_PVP : pl1:Queen s1:Queen:Bohemian Rhapsody");
    EXPECT_NE(text.find(R"("stackTrace":"https://cdn/s1.mp3",)"), std::string::npos) << text;
    // The fragment runs from the last counter to the closing brace, so it shows that the song and
    // playlist fields end the record.
    EXPECT_NE(text.find(R"("nbPracticeQuizSinceSessionStart":0,"songId":"s1","songTitle":"Bohemian Rhapsody",)"
                        R"("artist":"Queen","albumASIN":"B000","playlistId":"pl1","playlistName":"Queen"})"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace qx

/*
 * Checks how the onboarding configuration is chosen, downloaded and replaced, using a fake HTTP
 * transport and a loop whose clock the tests advance. A service starts on a built-in copy picked
 * by the environment, and its load requests the matching document under the storage root. A usable
 * document takes the copy's place, while a failed, unusable or silent download leaves it and the
 * load still ends in success. Completions are counted, so a load that ended twice or not at all
 * would show.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/GameConfig.h"
#include "core/util/VonoEnvironment.h"
#include "core/value/Json.h"
#include "ftue/ConfigService.h"
#include "ftue/DefaultConfig.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

class ConfigServiceTest : public test::CoreFixture {
protected:
    // The storage root is held statically by GameConfig and one test below replaces it, so it is
    // set again for each test.
    ConfigServiceTest() { GameConfig::setFtueConfigUrl("https://storage.example/"); }

    // Counts the completions of a load and whether any was a failure.
    struct Outcome {
        int completions = 0;
        bool failed = false;
    };
    // The callback shares ownership of the outcome, so it can still run after the caller has
    // dropped its pointer. The failed flag is sticky: a later success does not clear it.
    std::shared_ptr<Outcome> watch(const FuturePtr& load) {
        auto outcome = std::make_shared<Outcome>();
        load->onResult([outcome](const Either& result) {
            ++outcome->completions;
            outcome->failed = outcome->failed || result.isLeft();
        });
        return outcome;
    }
    static std::string configId(const ConfigService& service) { return service.getConfigData().get("configId").toText(); }

    FakeHttpTransport http;
};

TEST_F(ConfigServiceTest, TheEnvironmentChoosesTheDocumentAndTheBuiltInCopy) {
    const struct {
        const char* environment;
        const char* url;
        const char* configId;
        std::size_t idsPerGenreInA1980;
    } cases[] = {
        {"test", "https://storage.example/game-config/game-config_test.json", "client_v2.0_config_v1.0", 1},
        {"prod", "https://storage.example/game-config/game-config.json", "client_v2.0_config_v1.0_usertesting", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        VonoEnvironment::set(c.environment);
        ConfigService service;
        // Read before the load starts, so this is the id of the built-in copy and not of a
        // download.
        EXPECT_EQ(configId(service), c.configId);
        // The number of playlist ids tells the two copies apart in their content too: 1 in the
        // test copy, 4 in the prod copy.
        EXPECT_EQ(service.getConfigData()["playlistPersonalizationData"]["decades"][4]["genres"][0]["playlistIds"].size(),
                  c.idsPerGenreInA1980);
        service.loadFTUEConfig();
        ASSERT_FALSE(http.sent.empty());
        // The transport is shared by both cases, so in the second one the list already holds the
        // first request. Comparing the URL of the last entry shows that this case sent its own.
        EXPECT_EQ(http.last().request.url, c.url);
        EXPECT_EQ(http.last().request.method, "GET");
        EXPECT_TRUE(http.last().request.fields.empty());
    }
}

TEST_F(ConfigServiceTest, TheBuiltInCopiesHaveTheirShapes) {
    for (const Value& copy : {DefaultConfig::standard(), DefaultConfig::test()}) {
        EXPECT_TRUE(ConfigService::isUsable(copy));
        // Asserted and not just expected, because the loop below reads entries 0 to 6.
        ASSERT_EQ(copy["playlistByDemographic"].size(), 7u);
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(copy["playlistByDemographic"][i]["female"].size(), 6u);
            EXPECT_EQ(copy["playlistByDemographic"][i]["male"].size(), 6u);
        }
        EXPECT_EQ(copy["playlistByDemographic"][6]["maxAge"].toInt(), 999);
        EXPECT_EQ(copy["playlistDefaults"].size(), 6u);
        EXPECT_EQ(copy["playlistLocalizedSubstitutes"].size(), 9u);
        const Value& decades = copy["playlistPersonalizationData"]["decades"];
        ASSERT_EQ(decades.size(), 8u);
        EXPECT_EQ(decades[0]["id"].text(), "all");
        EXPECT_EQ(decades[0]["genres"][7]["id"].text(), "top-hits");
        EXPECT_EQ(decades[0]["genres"][0]["playlistIds"].size(), 1u);
        EXPECT_EQ(copy["playlistSuggestionData"]["categories"]["latin"]["genre"][0].text(), "0");
        EXPECT_EQ(copy["playlistSuggestionData"]["categories"]["rock"]["artist"].size(), 6u);
    }
    const Value standard = DefaultConfig::standard();
    // Checked for the standard copy only: its entries 0 and 3 hold the same female lists.
    EXPECT_EQ(standard["playlistByDemographic"][0]["female"], standard["playlistByDemographic"][3]["female"]);
    EXPECT_EQ(Json::stringify(standard["playlistLocalizedSubstitutes"]),
              Json::stringify(DefaultConfig::test()["playlistLocalizedSubstitutes"]));
}

TEST_F(ConfigServiceTest, AUsableDocumentReplacesTheBuiltInCopyWhole) {
    ConfigService service;
    auto outcome = watch(service.loadFTUEConfig());
    Value document = DefaultConfig::standard();
    // The new id shows that the document was taken, and the section removed next shows that
    // nothing is merged in from the built-in copy. That section is thus not needed for a document
    // to be usable.
    document.set("configId", "remote");
    document.remove("playlistSuggestionData");
    http.last().respond(Json::stringify(document));
    EXPECT_EQ(outcome->completions, 1);
    EXPECT_FALSE(outcome->failed);
    EXPECT_EQ(configId(service), "remote");
    EXPECT_FALSE(service.getConfigData().has("playlistSuggestionData"));
    // A second load waits for the same download: no new request.
    auto again = watch(service.loadFTUEConfig());
    EXPECT_EQ(http.sent.size(), 1u);
    // The download is already over, so the second load completes without the loop being advanced.
    EXPECT_EQ(again->completions, 1);
}

TEST_F(ConfigServiceTest, EveryFailedDownloadKeepsTheBuiltInCopyAndCompletesOnce) {
    Value withoutDefaults = DefaultConfig::standard();
    withoutDefaults.remove("playlistDefaults");
    Value badDecades = DefaultConfig::standard();
    // Changes the nested value in place: decades is still present but holds text, so a check for
    // the key alone would accept this document.
    badDecades.asObject()->at("playlistPersonalizationData").set("decades", "none");
    const struct {
        const char* name;
        std::function<void(FakeHttpTransport&, Loop&)> end;
    } cases[] = {
        {"transport failure", [](FakeHttpTransport& h, Loop& l) {
             h.last().ioError();
             // Leaves 5 s for another attempt after the first error. If a connection is open by
             // then it fails as well; otherwise the last one is already closed and is left alone.
             l.advance(5000);
             if (h.last().isOpen()) h.last().ioError();
         }},
        {"not JSON", [](FakeHttpTransport& h, Loop&) { h.last().respond("<html>gone</html>"); }},
        {"a list", [](FakeHttpTransport& h, Loop&) { h.last().respond("[1,2]"); }},
        {"no playlistDefaults", [&](FakeHttpTransport& h, Loop&) { h.last().respond(Json::stringify(withoutDefaults)); }},
        {"decades not a list", [&](FakeHttpTransport& h, Loop&) { h.last().respond(Json::stringify(badDecades)); }},
        {"silent for 10 s", [](FakeHttpTransport&, Loop& l) { l.advance(ConfigService::LOAD_TIMEOUT_MS); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigService service;
        auto outcome = watch(service.loadFTUEConfig());
        c.end(http, loop());
        // Another minute lets late timers fire, so a count of 1 also rules out a second
        // completion, for example a timeout after an answer.
        loop().advance(60000);
        EXPECT_EQ(outcome->completions, 1);
        EXPECT_FALSE(outcome->failed);
        // The same id as in the prod case above; this test sets no environment itself.
        EXPECT_EQ(configId(service), "client_v2.0_config_v1.0_usertesting");
    }
}

TEST_F(ConfigServiceTest, ADownloadThatEndsAfterTheServiceIsGoneIsIgnored) {
    auto service = std::make_unique<ConfigService>();
    auto outcome = watch(service->loadFTUEConfig());
    // The connection stays in the fake transport after the service is destroyed, so the answer
    // below still arrives. Its handling must not touch the dead service, and the load reports
    // neither success nor failure.
    service.reset();
    http.last().respond(Json::stringify(DefaultConfig::test()));
    EXPECT_EQ(outcome->completions, 0);
}

TEST_F(ConfigServiceTest, TheStorageRootTakesOnlyHttpUrls) {
    // A refused URL returns false and leaves the earlier root in place, as the next line checks.
    EXPECT_FALSE(GameConfig::setFtueConfigUrl("file:///etc/"));
    EXPECT_EQ(GameConfig::FTUE_CONFIG_URL(), "https://storage.example/");
    EXPECT_TRUE(GameConfig::setFtueConfigUrl("http://127.0.0.1:9/root"));
    // A missing final slash is added, so "/root" becomes "/root/" and a document path can be
    // appended directly.
    EXPECT_EQ(GameConfig::FTUE_CONFIG_URL(), "http://127.0.0.1:9/root/");
}

}  // namespace
}  // namespace qx

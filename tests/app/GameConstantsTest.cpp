/*
 * Feeds JSON configurations to GameConstants::update and checks the static settings that result,
 * then the two rules built on such constants: when AAC clips are used and how many points an
 * answer earns. Whole states are compared as one JSON text, so a setting that changes unexpectedly
 * shows up too. Because the settings are static and updates build on each other, loops over cases
 * reset them before each update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

class GameConstantsTest : public test::CoreFixture {
protected:
    // Takes the parsed side without checking for an error, so the text passed in has to be valid
    // JSON.
    static Value parse(const std::string& json) { return Json::parse(json).getRight(); }

    // Every server-set setting as one JSON text, for comparing whole states.
    static std::string settings() {
        // An absent list becomes null and an empty one becomes [], which keeps the two states
        // apart in the text.
        auto texts = [](const std::optional<Texts>& list) {
            Value out = list ? Value::list() : Value();
            if (list)
                for (const auto& t : *list) out.push(t);
            return out;
        };
        auto text = [](const std::optional<std::string>& t) { return t ? Value(*t) : Value(); };
        // The keys are the names of the fields, which can differ from the configuration's keys:
        // "mobileBandsInTownActivated" sets isBandsInTownActivated, for example.
        return Json::stringify(Value::object({
            {"termsOfUseRawUrl", text(GameConstants::termsOfUseRawUrl)},
            {"privacyPolicyRawUrl", text(GameConstants::privacyPolicyRawUrl)},
            {"useM4aLoading", GameConstants::useM4aLoading},
            {"useM4aOnAndroid", GameConstants::useM4aOnAndroid},
            {"noM4aDevices", texts(GameConstants::noM4aDevices)},
            {"isBandsInTownActivated", GameConstants::isBandsInTownActivated},
            {"secondsBeforeVIPExpiration", GameConstants::secondsBeforeVIPExpiration},
            {"secondsAfterVIPExpiration", GameConstants::secondsAfterVIPExpiration},
            {"newUserTimeFrame", GameConstants::newUserTimeFrame},
            {"capForSameInterstitialTimeFrame", GameConstants::capForSameInterstitialTimeFrame},
            {"facebookReadPermissions", texts(GameConstants::facebookReadPermissions)},
            {"carouselAutoScrollInterval", GameConstants::carouselAutoScrollInterval},
            {"facebookRequestsParams", GameConstants::facebookRequestsParams},
            {"quizPreloadingEnabled", GameConstants::quizPreloadingEnabled},
            {"deviceIdSalt", text(GameConstants::deviceIdSalt)},
            {"cashPackPromoInterstitialEnabled", GameConstants::cashPackPromoInterstitialEnabled},
        }));
    }
};

TEST_F(GameConstantsTest, AnEmptyConfigurationKeepsEveryDefault) {
    // Taken before the update, so the comparison covers every listed setting, including those
    // without a check of their own below.
    const std::string defaults = settings();
    GameConstants::update(parse("{}"));
    EXPECT_EQ(settings(), defaults);
    // Two days in seconds, 2 * 86400; the next value is seven days.
    EXPECT_EQ(GameConstants::secondsBeforeVIPExpiration, 172800);
    EXPECT_EQ(GameConstants::secondsAfterVIPExpiration, 604800);
    EXPECT_EQ(GameConstants::facebookReadPermissions, (Texts{"email", "user_birthday", "user_friends"}));
    EXPECT_EQ(Json::stringify(GameConstants::facebookRequestsParams), R"({"challengeAction":"send","nudgeAction":"askfor"})");
    EXPECT_TRUE(GameConstants::useM4aLoading);
    EXPECT_EQ(GameConstants::carouselAutoScrollInterval, 7);
}

TEST_F(GameConstantsTest, EachKeyIsConvertedToItsSettingsType) {
    // The values mostly have the wrong type on purpose. Numbers and strings become booleans by
    // truthiness (0 and "" are false, "yes" is true), whole-second settings drop the fraction
    // towards zero (3600.7 gives 3600, -5.9 gives -5), "120" becomes a number, and the permissions
    // arrive as a string that itself holds JSON. An explicit null clears the terms address instead
    // of keeping its default.
    GameConstants::update(parse(R"({
        "termsOfUseRawUrl": null, "privacyPolicyRawUrl": "https://legal.test/p",
        "useM4aLoading": 0, "useM4aOnAndroid": "yes", "noM4aDevices": ["A1", "B2"],
        "mobileBandsInTownActivated": "", "secondsBeforeExpiration": 3600.7, "secondsAfterExpiration": -5.9,
        "newUserTimeFrame": 90.5, "capForSameInterstitialTimeFrame": "120",
        "facebookReadPermissions": "[\"email\"]", "carouselAutoScrollInterval": 12.5,
        "facebookRequestsParams": {"challengeAction": "c", "nudgeAction": "n"},
        "quizPreloadingEnabled": false, "deviceIdSalt": "salt", "cashPackPromoInterstitialEnabled": true
    })"));
    // The expected text is parsed and written out again, so its spacing and line breaks do not
    // count in the comparison.
    EXPECT_EQ(settings(), Json::stringify(parse(R"({
        "termsOfUseRawUrl": null, "privacyPolicyRawUrl": "https://legal.test/p",
        "useM4aLoading": false, "useM4aOnAndroid": true, "noM4aDevices": ["A1", "B2"],
        "isBandsInTownActivated": false, "secondsBeforeVIPExpiration": 3600, "secondsAfterVIPExpiration": -5,
        "newUserTimeFrame": 90.5, "capForSameInterstitialTimeFrame": 120,
        "facebookReadPermissions": ["email"], "carouselAutoScrollInterval": 12.5,
        "facebookRequestsParams": {"challengeAction": "c", "nudgeAction": "n"},
        "quizPreloadingEnabled": false, "deviceIdSalt": "salt", "cashPackPromoInterstitialEnabled": true
    })")));
}

TEST_F(GameConstantsTest, PermissionsThatAreNotAJsonListGiveNone) {
    // Each entry is raw JSON put in as the key's value: strings holding no JSON or an object, a
    // null and a number. The key is present in each case, so the default list is dropped, not kept
    // as it is for a missing key.
    for (const char* value : {R"("email")", R"("{\"a\":1}")", R"("not json")", "null", "3"}) {
        SCOPED_TRACE(value);
        // Without the reset, the list cleared by the first value would stay empty and the later
        // values would prove nothing.
        GameConstants::resetInstance();
        GameConstants::update(parse(std::string(R"({"facebookReadPermissions":)") + value + "}"));
        EXPECT_FALSE(GameConstants::facebookReadPermissions.has_value());
    }
}

TEST_F(GameConstantsTest, AMissingKeyKeepsWhatAnEarlierConfigurationSet) {
    GameConstants::update(parse(R"({"newUserTimeFrame": 300, "carouselAutoScrollInterval": 12})"));
    // Names only one of the two keys: 12 becomes 9, while the 300 set before must survive.
    GameConstants::update(parse(R"({"carouselAutoScrollInterval": 9})"));
    EXPECT_EQ(GameConstants::newUserTimeFrame, 300);
    EXPECT_EQ(GameConstants::carouselAutoScrollInterval, 9);
}

TEST_F(GameConstantsTest, AacClipsNeedAMobileDeviceTheSettingAndAModelNotListed) {
    struct Case {
        const char* name;
        const char* device;
        bool mobile;
        const char* config;
        bool aac;
    };
    // Each case after the first changes one condition of the iPhone case that passes. Listing a
    // model blocks only that model, and Android stays off by default until useM4aOnAndroid is set.
    const Case cases[] = {
        {"an iPhone", "iphone", true, "{}", true},
        {"not the mobile app", "iphone", false, "{}", false},
        {"useM4aLoading false", "iphone", true, R"({"useM4aLoading":false})", false},
        {"a listed model", "iphone", true, R"({"noM4aDevices":["Model-X"]})", false},
        {"another model listed", "iphone", true, R"({"noM4aDevices":["Other"]})", true},
        {"Android", "android", true, "{}", false},
        {"Android with useM4aOnAndroid", "android", true, R"({"useM4aOnAndroid":true})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConstants::resetInstance();
        // Lives for one iteration, so the next case sets up its own device.
        DeviceProfileScope device(c.device);
        GameConstants::isMobile = c.mobile;
        GameConstants::mobileDeviceModel = "Model-X";
        GameConstants::update(parse(c.config));
        EXPECT_EQ(GameConstants::useAacClips(), c.aac);
    }
}

TEST_F(GameConstantsTest, AnswerPointsFollowTheTimeCurveAndTheCombo) {
    const ScoreParams& p = GameConstants::scoreParams;
    struct Case {
        double seconds;
        int combo;
        int points;
    };
    // Without a combo the points stay at 3600 up to 0.5 s and fit a straight line down to 1600 at
    // 3.6 s: at 2 s, 3600 - 2000 * 1.5 / 3.1 is about 2632. They are down to 100 at 20 s and 0 at
    // 25 s. At 2 s a combo of 1 adds 400 and a combo of 3 adds 800, while a combo of 4 gives 2 *
    // (2632 + 400) = 6064; at 0.2 s that is 2 * (3600 + 400) = 8000.
    const Case cases[] = {
        {0, 0, 3600},   {0.5, 0, 3600}, {2, 0, 2632}, {3.6, 0, 1600}, {20, 0, 100},
        {25, 0, 0},     {2, 1, 3032},   {2, 3, 3432}, {2, 4, 6064},   {0.2, 4, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, combo " + std::to_string(c.combo));
        EXPECT_EQ(p.answerPoints(c.seconds, c.combo), c.points);
    }
}


}  // namespace
}  // namespace qx

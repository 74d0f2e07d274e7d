/*
 * Checks which log calls are printed, which are sent as client errors, and that credentials are
 * hidden on both ways out. The fixture's console and clientLogs collect the two outputs, and
 * Logger::init sets a separate level for each and connects the SDK's logger. Redaction is tested
 * on structured values through redact() and on plain text through redactText(), then once more
 * through the log calls themselves. Expected texts are compared in full, so a change in prefix,
 * separator or masking shows up here.
 */
#include "core/log/Logger.h"

#include <gtest/gtest.h>

#include "core/value/Json.h"
#include "core/log/VonoLogger.h"
#include "support/CoreFixture.h"
#include "support/NestedValues.h"
#include "support/SmallStack.h"

namespace qx {
namespace {

class LoggerTest : public test::CoreFixture {};

// Runs without init(), on the levels the fixture starts with. A warning goes nowhere, while a
// custom error is sent with level 4, its type's id and the bare message, and is not printed.
TEST_F(LoggerTest, ShippedLevelsDropWarningsAndSendCustomErrors) {
    Logger::warn("a", "b");
    EXPECT_TRUE(console.empty());
    EXPECT_TRUE(clientLogs.entries.empty());
    Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "No special parties to show in carousel");
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].level, 4);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_EQ(clientLogs.entries[0].message, "No special parties to show in carousel");
    EXPECT_TRUE(console.empty());
}

TEST_F(LoggerTest, DevelopmentLevelsPrintAndSend) {
    // The first level governs printing, the second sending. INFO ranks below DEBUG here, so info()
    // is dropped while debug() is printed. debug() is below WARN and is therefore not sent.
    Logger::init(LogLevel::DEBUG, LogLevel::WARN);
    Logger::info("dropped");
    Logger::debug("a");
    Logger::warn("a", "b");
    EXPECT_EQ(console, (std::vector<std::string>{"[Debug] - a", "[Warn] - a - b"}));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].level, 3);
    // A sent warning carries the whole printed line with its prefix, unlike a custom error, which
    // carries just its message.
    EXPECT_EQ(clientLogs.entries[0].message, "[Warn] - a - b");
}

TEST_F(LoggerTest, ErrorEntriesAreNotSentTwice) {
    // With both levels this low, the printed error lines would qualify for sending too. Two
    // entries for two calls show that the line is not sent beside the client error.
    Logger::init(LogLevel::INFO, LogLevel::INFO);
    Logger::customError(ErrorType::ERROR_VONO_SDK, "m");
    Logger::caughtError(Error("own message", 1009, "TypeError"), true, "caller's words");
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[1].level, 5);
    EXPECT_EQ(clientLogs.entries[1].errorId, 1009);
    // The two outputs differ on purpose of content: the client entry holds the error's own
    // message, the printed line the words the caller passed.
    EXPECT_EQ(clientLogs.entries[1].message, "own message");
    EXPECT_EQ(console, (std::vector<std::string>{"[Error] - Error: #60000 :: ERROR_VONO_SDK - m",
                                                 "[Critical] - Error: 1009::TypeError - caller's words"}));
}

TEST_F(LoggerTest, DeprecatedAndUncaughtErrorsAreSent) {
    // Title and details are joined with " :: ", and the separator stays when details are missing.
    // These entries get the general id 30000, whereas an uncaught error keeps its own id, 1009,
    // and goes out at level 5.
    Logger::deprecatedError("State", "Illegal Transition");
    Logger::deprecatedError("Only a title");
    Logger::uncaughtError(Error("boom", 1009, "TypeError"));
    ASSERT_EQ(clientLogs.entries.size(), 3u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_EQ(clientLogs.entries[0].message, "State :: Illegal Transition");
    EXPECT_EQ(clientLogs.entries[1].message, "Only a title :: ");
    EXPECT_EQ(clientLogs.entries[2].level, 5);
    EXPECT_EQ(clientLogs.entries[2].errorId, 1009);
    EXPECT_EQ(clientLogs.entries[2].message, "boom");
    EXPECT_TRUE(console.empty());
}

TEST_F(LoggerTest, SdkErrorsBecomeCustomErrorsAndTheSdkStopsPrinting) {
    // No print level means nothing is printed, and that covers the SDK's own output as well. SDK
    // errors arrive under id 60000, with the details joined by " - " after the title.
    Logger::init(std::nullopt, LogLevel::ERROR);
    VonoLogger::error("T", {"D1", "D2"});
    VonoLogger::error("Alone");
    VonoLogger::warn("dropped", {"x"});
    VonoLogger::info("dropped");
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].level, 4);
    EXPECT_EQ(clientLogs.entries[0].errorId, 60000);
    EXPECT_EQ(clientLogs.entries[0].message, "T :: D1 - D2");
    EXPECT_EQ(clientLogs.entries[1].message, "Alone :: ");
    EXPECT_TRUE(console.empty());
}

TEST_F(LoggerTest, SdkEntriesAtDevelopmentLevels) {
    Logger::init(LogLevel::DEBUG, LogLevel::WARN);
    VonoLogger::info("dropped");
    // An SDK warning takes the ordinary warning path, with the tag [VonoSdk] added, and so obeys
    // both levels. The info entry passes neither.
    VonoLogger::warn("t", {"d"});
    EXPECT_EQ(console, (std::vector<std::string>{"[Warn] - [VonoSdk] - t - d"}));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].level, 3);
    EXPECT_EQ(clientLogs.entries[0].message, "[Warn] - [VonoSdk] - t - d");
}

TEST_F(LoggerTest, SdkErrorBeforeInitIsPrintedBySdkAndNotBridged) {
    // Until init() connects the two, the SDK prints in its own format, with both tags in front and
    // no separator between them, and no client entry is made.
    VonoLogger::error("T", {"D"});
    EXPECT_EQ(console, (std::vector<std::string>{"[Error][VonoSdk] - T - D"}));
    EXPECT_TRUE(clientLogs.entries.empty());
}

TEST_F(LoggerTest, InitTwiceBridgesOnce) {
    Logger::init(std::nullopt, LogLevel::ERROR);
    // A second init() must replace or keep the connection, not add one, or a single SDK error
    // would be sent twice.
    Logger::init(std::nullopt, LogLevel::ERROR);
    VonoLogger::error("T");
    EXPECT_EQ(clientLogs.entries.size(), 1u);
}

// Runs once per credential key, with the fixture's captured outputs at hand.
class RedactionTest : public test::CoreFixture,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(RedactionTest, CredentialValuesAreReplacedEverywhere) {
    const std::string key = GetParam();
    const Value nested = Value::object({{key, "s3cr3t"}, {"keep", "visible"}});
    // The key sits at the top, in an inner object and in an object within a list, so redaction has
    // to descend through both kinds of container. The number and the null check that other values
    // pass through the same walk.
    const Value data = Value::object(
        {{key, "s3cr3t"}, {"userId", "u1"}, {"inner", nested}, {"list", Value::list({nested, 7})}, {"none", nullptr}});
    const Value clean = Logger::redact(data);
    const std::string text = Json::stringify(clean);
    // Searching the whole serialised text also finds a secret left in a place that the lookups
    // below do not visit.
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    EXPECT_EQ(clean[key].text(), Logger::REDACTED);
    EXPECT_EQ(clean["inner"][key].text(), Logger::REDACTED);
    EXPECT_EQ(clean["list"][0][key].text(), Logger::REDACTED);
    EXPECT_EQ(clean["list"][0]["keep"].text(), "visible");
    EXPECT_EQ(clean["userId"].text(), "u1");
    EXPECT_EQ(data[key].text(), "s3cr3t") << "the original is left as it was";

    for (const std::string& form : {Json::stringify(data),                                  // JSON text
                                    "userId=u1&" + key + "=s3cr3t&v=1",                     // form data
                                    "{\"data\":\"{\\\"" + key + "\\\":\\\"s3cr3t\\\"}\"}",  // JSON inside JSON
                                    key + ": s3cr3t", "{\"" + key + "\" : 12345}"}) {
        const std::string redacted = Logger::redactText(form);
        EXPECT_EQ(redacted.find("s3cr3t"), std::string::npos) << redacted;
        EXPECT_EQ(redacted.find("12345"), std::string::npos) << redacted;
        // The key name has to survive, so that a reader of the log can still tell which credential
        // was there.
        EXPECT_NE(redacted.find(key), std::string::npos) << redacted;
    }

    // Every way out of the log: printed lines, sent warnings and client errors.
    Logger::init(LogLevel::INFO, LogLevel::INFO);
    // Each of these four calls both prints and sends at INFO, hence four client entries and four
    // console lines below. The secret comes in as JSON, as form data and inside an error's
    // message.
    Logger::warn("[Login] request", Json::stringify(data));
    Logger::customError(ErrorType::ERROR_SSO_LOGIN, key + "=s3cr3t");
    Logger::caughtError(Error("bad reply {\"" + key + "\":\"s3cr3t\"}", 1, "Error"));
    VonoLogger::error("reply", {"{\"" + key + "\":\"s3cr3t\"}"});
    ASSERT_EQ(clientLogs.entries.size(), 4u);
    for (const auto& e : clientLogs.entries) EXPECT_EQ(e.message.find("s3cr3t"), std::string::npos) << e.message;
    ASSERT_EQ(console.size(), 4u);
    for (const auto& line : console) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Credentials, RedactionTest,
                         ::testing::Values("authToken", "token", "fbToken", "fbAccessToken", "passwordHash",
                                           "newPasswordHash", "deviceToken", "access_token"));

TEST(RedactionTextTest, OtherKeysAndNonValuesStay) {
    // A key must match as a whole name: "tokenCount" and "myToken" merely contain one. A key
    // without a value, an empty value and "token" used as a value are left alone too.
    for (const char* kept : {"tokenCount=3", "myToken=abc", "{\"authTokenExpiry\":5}", "token", "the token is gone",
                             "{\"authToken\":\"\"}", "{\"name\":\"token\",\"x\":1}", "Token expired; try again",
                             "fb_access_token_count=2"})
        EXPECT_EQ(Logger::redactText(kept), kept);
    // The escaped quote belongs to the value. Ending at the first quote character would leave the
    // b" part in the log.
    EXPECT_EQ(Logger::redactText("{\"token\":\"a\\\"b\",\"x\":1}"), "{\"token\":\"***\",\"x\":1}");
}

// Every text form, with keys in any case, blanks and line breaks around the separator, values
// that are not plain texts, and the fields beside them kept byte for byte.
TEST(RedactionTextTest, EveryTextFormHidesTheWholeValueAndNothingElse) {
    // A quoted value keeps its quotes around ***, at whatever escaping depth they were written.
    // Objects, lists, numbers and literals are replaced by a bare ***, so the redacted text need
    // not be valid JSON any more.
    const struct {
        const char* name;
        std::string text;
        // Brackets inside strings must not end a value: in "json object" the text }"{[ is part of
        // the secret. An object that is never closed is hidden to the end of the text, or, inside
        // a JSON string, to the quote that closes that string, so "x":"y" survives.
        std::string redacted;
    } cases[] = {
        // JSON
        {"json case", R"({"AuthToken":"abc","userId":"u1"})", R"({"AuthToken":"***","userId":"u1"})"},
        {"json upper case", R"({"AUTHTOKEN":"abc"})", R"({"AUTHTOKEN":"***"})"},
        {"json social token", R"({"access_token":"EAABwzLixnjYBO","fields":"id,name"})",
         R"({"access_token":"***","fields":"id,name"})"},
        {"json line break", "{\"authToken\":\n  \"abc\",\n  \"userId\": \"u1\"}",
         "{\"authToken\":\n  \"***\",\n  \"userId\": \"u1\"}"},
        {"json blanks before", "{\"authToken\" \t\r\n: \"abc\"}", "{\"authToken\" \t\r\n: \"***\"}"},
        {"json object", R"({"token":{"value":"abc","odd":"}\"{["},"userId":"u1"})", R"({"token":***,"userId":"u1"})"},
        {"json list", R"({"fbToken":["abc",["x"],{"y":"]"}],"n":1})", R"({"fbToken":***,"n":1})"},
        {"json literals", R"({"token":true,"deviceToken":null,"x":false})", R"({"token":***,"deviceToken":***,"x":false})"},
        {"json number", R"({"passwordHash" : 12345,"x":2})", R"({"passwordHash" : ***,"x":2})"},
        {"json unclosed object", R"({"token":{"a":"b)", R"({"token":***)"},
        {"json neighbours", R"({"tokenCount":3,"token":"abc","myToken":"keep","userId":"u1"})",
         R"({"tokenCount":3,"token":"***","myToken":"keep","userId":"u1"})"},
        // JSON inside a JSON string, and one level further in
        {"escaped case", R"({"data":"{\"AuthToken\":\"abc\",\"userId\":\"u1\"}"})",
         R"({"data":"{\"AuthToken\":\"***\",\"userId\":\"u1\"}"})"},
        {"escaped line break", R"({"data":"{\"authToken\":\n  \"abc\"}","x":1})",
         R"({"data":"{\"authToken\":\n  \"***\"}","x":1})"},
        {"escaped object", R"({"data":"{\"token\":{\"a\":\"}\\\"\"},\"userId\":\"u1\"}","x":1})",
         R"({"data":"{\"token\":***,\"userId\":\"u1\"}","x":1})"},
        {"escaped list", R"({"data":"{\"DeviceToken\":[\"a\",\"]\"],\"n\":1}"})",
         R"({"data":"{\"DeviceToken\":***,\"n\":1}"})"},
        {"escaped null", R"({"d":"{\"token\":null}"})", R"({"d":"{\"token\":***}"})"},
        {"escaped unclosed object", R"({"d":"{\"token\":{\"a\":1","x":"y"})", R"({"d":"{\"token\":***","x":"y"})"},
        {"escaped twice", R"({"a":"{\"b\":\"{\\\"token\\\":\\\"abc\\\"}\"}"})",
         R"({"a":"{\"b\":\"{\\\"token\\\":\\\"***\\\"}\"}"})"},
        {"escaped neighbours", R"({"data":"{\"tokens\":2,\"token\":\"abc\",\"v\":\"w\"}"})",
         R"({"data":"{\"tokens\":2,\"token\":\"***\",\"v\":\"w\"}"})"},
        // form data
        {"form case", "userId=u1&AuthToken=abc&v=1", "userId=u1&AuthToken=***&v=1"},
        {"form social token", "ACCESS_TOKEN=EAAB12&fields=id%2Cname", "ACCESS_TOKEN=***&fields=id%2Cname"},
        {"form blanks", "authToken = abc&v=1", "authToken = ***&v=1"},
        {"form object", R"(token={"a":"&"}&v=1)", "token=***&v=1"},
        {"form list", "token=[1,2]&v=1", "token=***&v=1"},
        {"form literal", "token=null&fbToken=true&v=1", "token=***&fbToken=***&v=1"},
        {"form neighbours", "tokenCount=3&mytoken=x&token=abc&z=", "tokenCount=3&mytoken=x&token=***&z="},
        // key: value
        {"text case", "AuthToken: abc userId: u1", "AuthToken: *** userId: u1"},
        {"text blanks", "authToken :  abc\nnext line", "authToken :  ***\nnext line"},
        {"text line break", "authToken:\n  abc\nuserId: u1", "authToken:\n  ***\nuserId: u1"},
        {"text in a JSON string", R"({"message":"authToken:\n abc","x":1})", R"({"message":"authToken:\n ***","x":1})"},
        {"text quoted", R"(token: "a b" rest)", R"(token: "***" rest)"},
        {"text quoted in a JSON string", R"({"m":"token: \"a b\" rest"})", R"({"m":"token: \"***\" rest"})"},
        {"text object", R"(token: {"a": "b c"} rest)", "token: *** rest"},
        {"text list", "token: [1, 2] rest", "token: *** rest"},
        {"text literal", "token: null", "token: ***"},
        {"text neighbours", "userId: u1, token: abc, v: 2", "userId: u1, token: ***, v: 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(Logger::redactText(c.text), c.redacted) << c.name;
}

// The e-mailed auto-login link in every text form it reaches a log in: the token after the
// first "_" of its segment goes, the player id and everything beside it stay byte for byte.
TEST(RedactionTextTest, AutoLoginLinksLoseTheirTokenAndKeepThePlayerId) {
    // The token ends at a slash, plain, escaped or written %2F, or at a quote, a blank or &. An
    // encoded character such as %2B is part of it and is hidden too. Without a "_" the whole
    // segment goes, since no player id can be told apart. The word autoLogin must match whole, in
    // any case.
    const struct {
        const char* name;
        std::string text;
        std::string redacted;
    } cases[] = {
        {"bare", "qx2://autoLogin/1001_s3cr3tTok/", "qx2://autoLogin/1001_***/"},
        {"bare without the final slash", "qx2://autoLogin/1001_s3cr3tTok", "qx2://autoLogin/1001_***"},
        {"upper-case scheme", "QX2://AUTOLOGIN/1001_s3cr3tTok/", "QX2://AUTOLOGIN/1001_***/"},
        {"web link with text after", "open https://quavix.test/open/autologin/1001_s3cr3t%2BTok/x?y=1 now",
         "open https://quavix.test/open/autologin/1001_***/x?y=1 now"},
        {"token alone", "qx2://autoLogin/s3cr3tTok", "qx2://autoLogin/***"},
        {"json", R"({"link":"qx2://autoLogin/1001_s3cr3tTok/","n":1})", R"({"link":"qx2://autoLogin/1001_***/","n":1})"},
        {"json without the final slash", R"(["qx2://autoLogin/1001_s3cr3tTok"])", R"(["qx2://autoLogin/1001_***"])"},
        {"json with escaped slashes", R"({"link":"qx2:\/\/autoLogin\/1001_s3cr3tTok\/"})",
         R"({"link":"qx2:\/\/autoLogin\/1001_***\/"})"},
        {"escaped json string", R"({"data":"{\"link\":\"QX2://autoLogin/1001_s3cr3tTok/\"}"})",
         R"({"data":"{\"link\":\"QX2://autoLogin/1001_***/\"}"})"},
        {"escaped twice", R"({"a":"{\"b\":\"{\\\"link\\\":\\\"qx2:\\\/\\\/autoLogin\\\/1001_s3cr3tTok\\\"}\"}"})",
         R"({"a":"{\"b\":\"{\\\"link\\\":\\\"qx2:\\\/\\\/autoLogin\\\/1001_***\\\"}\"}"})"},
        {"escaped json string without the final slash", R"({"data":"{\"link\":\"qx2://autoLogin/1001_s3cr3tTok\"}"})",
         R"({"data":"{\"link\":\"qx2://autoLogin/1001_***\"}"})"},
        {"form body", "link=qx2://autoLogin/1001_s3cr3tTok/&appVersion=2.13", "link=qx2://autoLogin/1001_***/&appVersion=2.13"},
        {"encoded form body", "link=qx2%3A%2F%2FautoLogin%2F1001_s3cr3t%2BTok%2F&appVersion=2.13",
         "link=qx2%3A%2F%2FautoLogin%2F1001_***%2F&appVersion=2.13"},
        {"encoded form body without the final slash", "link=QX2%3A%2F%2FAUTOLOGIN%2F1001_s3cr3tTok&v=1",
         "link=QX2%3A%2F%2FAUTOLOGIN%2F1001_***&v=1"},
        {"invoke arguments", R"(args :: ["qx2://autoLogin/1001_s3cr3tTok/"])", R"(args :: ["qx2://autoLogin/1001_***/"])"},
        {"invoke arguments without the final slash", R"(args :: ["qx2://autoLogin/1001_s3cr3tTok"])",
         R"(args :: ["qx2://autoLogin/1001_***"])"},
        {"two links", "qx2://autoLogin/1_a/ and qx2://autoLogin/2_b", "qx2://autoLogin/1_***/ and qx2://autoLogin/2_***"},
        // Not the link: kept as it is.
        {"no token", "qx2://autoLogin/", "qx2://autoLogin/"},
        {"other word", "qx2://autoLogins/1001_x/ myautologin/1_x", "qx2://autoLogins/1001_x/ myautologin/1_x"},
        {"other link", "qx2://challenge/1001_x/", "qx2://challenge/1001_x/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Logger::redactText(c.text), c.redacted) << c.name;
        // The same text is now a value under "link", which is no credential key, so redact() has
        // to search the strings it keeps as well. Comparing serialised forms escapes both sides
        // alike.
        EXPECT_EQ(Json::stringify(Logger::redact(Value::object({{"link", c.text}}))),
                  Json::stringify(Value::object({{"link", c.redacted}})))
            << c.name;
    }
}

TEST(RedactionValueTest, CredentialsOfAnyCaseAndKindAreHiddenWhole) {
    // Here a credential's value becomes the string "***" whatever its kind, even null or an
    // object, so the result remains valid JSON, unlike the bare *** of redactText(). "tokens" is a
    // different key and keeps its list.
    const Value data = Value::object({{"AuthToken", "abc"},
                                      {"ACCESS_TOKEN", "EAAB"},
                                      {"token", Value::object({{"value", "abc"}})},
                                      {"fbToken", Value::list({"abc"})},
                                      {"deviceToken", true},
                                      {"passwordHash", nullptr},
                                      {"userId", "u1"},
                                      {"tokens", Value::list({1})}});
    EXPECT_EQ(Json::stringify(Logger::redact(data)),
              R"({"AuthToken":"***","ACCESS_TOKEN":"***","token":"***","fbToken":"***","deviceToken":"***",)"
              R"("passwordHash":"***","userId":"u1","tokens":[1]})");
    // The check ignores case but compares the full name, so a longer key that starts with a
    // credential name is not one.
    EXPECT_TRUE(Logger::isCredentialKey("AUTHTOKEN"));
    EXPECT_FALSE(Logger::isCredentialKey("authTokenExpiry"));
}

// A printed line and a client log of a friends request and its reply: no secret, all else kept.
TEST_F(LoggerTest, LinesAndClientLogsKeepEverythingButTheSecrets) {
    Logger::init(LogLevel::INFO, LogLevel::INFO);
    // One text mixes form data, compact JSON and JSON with a line break after the colon, so four
    // secrets in three forms have to be found in a single pass over the line.
    const std::string details = "access_token=EAABsecret1&fields=id,name - {\"access_token\":\"EAABsecret2\",\"limit\":500}"
                                " - AuthToken=secret3&userId=u1 - {\"authToken\":\n  \"secret4\", \"v\": 2}";
    const std::string clean = "[Warn] - [Friends] request - access_token=***&fields=id,name - "
                              "{\"access_token\":\"***\",\"limit\":500} - AuthToken=***&userId=u1 - "
                              "{\"authToken\":\n  \"***\", \"v\": 2}";
    Logger::warn("[Friends] request", details);
    Logger::customError(ErrorType::ERROR_FACEBOOK_AUTH, details);
    EXPECT_EQ(console.front(), clean);
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].message, clean);
    // The client message has no "[Warn] - [Friends] request - " in front, so the expected text is
    // cut from the first access_token on.
    EXPECT_EQ(clientLogs.entries[1].message, clean.substr(clean.find("access_token")));
}

// Redaction reaches credentials at the depth limit and refuses deeper data, within a 1 MB stack.
TEST_F(LoggerTest, RedactionStopsAtTheDepthLimit) {
    // Recursion without a bound would overflow this small stack and crash the test instead of
    // failing a check.
    test::SmallStack::run(test::SmallStack::ONE_MB, [&] {
        const Value secret = Value::object({{"authToken", "s3cr3t"}});
        // The secret's own object is one level, so MAX_DEPTH - 1 levels around it reach the limit
        // exactly and are still processed.
        const Value atLimit = Logger::redact(test::NestedValues::mixed(Value::MAX_DEPTH - 1, secret));
        const std::string text = Json::stringify(atLimit);
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
        EXPECT_NE(text.find("{\"authToken\":\"***\"}"), std::string::npos);
        // A failing ASSERT returns from this lambda, not from the test, so the checks after the
        // run are still executed.
        ASSERT_TRUE(clientLogs.entries.empty());

        // One level more than the limit gives null for the whole value. Returning a partly
        // redacted copy could let a deep secret through.
        EXPECT_TRUE(Logger::redact(test::NestedValues::mixed(Value::MAX_DEPTH, secret)).isNull());
        EXPECT_TRUE(Logger::redact(test::NestedValues::mixed(100000, secret)).isNull());
        Value self = Value::object({{"authToken", "s3cr3t"}});
        self.set("self", self);
        EXPECT_TRUE(Logger::redact(self).isNull());
        // Takes the object out of itself again, so that the cycle does not outlive the test.
        self.asObject()->clear();
    });
    // One entry for each refusal: just past the limit, 100000 levels, and the value that holds
    // itself. The text is fixed and carries none of the data.
    ASSERT_EQ(clientLogs.entries.size(), 3u);
    for (const auto& e : clientLogs.entries) {
        EXPECT_EQ(e.message, "[Logger.redact()] value nested deeper than 512 levels (or holding itself); nothing kept");
        EXPECT_EQ(e.message.find("s3cr3t"), std::string::npos);
    }
}

}  // namespace
}  // namespace qx

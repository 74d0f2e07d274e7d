#include <gtest/gtest.h>

#include <QTcpSocket>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/EndpointTable.h"
#include "localserver/LocalServerProcess.h"
#include "support/TempDirectory.h"

namespace qx::localserver {
namespace {

using test::LocalServerProcess;

const std::string HOSTILE_HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

// The form fields the server's handlers read as JSON texts, and the others they read.
const std::vector<std::string> JSON_FIELDS = {
    "activationMap", "answers", "appData", "artists", "contentMeta", "deviceIds", "disabledNotifCategories",
    "eventData", "events", "flags", "freeBoosts", "genreIds", "liveEventTypesToNotify", "opponentIds",
    "playingFriends", "quiz", "quizMods", "songs", "stores", "userIds", "users"};
const std::vector<std::string> TEXT_FIELDS = {
    "action", "appBuildKind", "askedBirthYear", "askedGender", "badgeId", "badgeLevel", "blockUser", "campaignId",
    "code", "comment", "comments", "contentType", "counter", "currency", "data", "deviceOSVersion", "deviceToken",
    "deviceType", "email", "eventId", "fbToken", "feedback", "fromLink", "genreId", "key", "limit", "link",
    "listLength", "listStart", "login", "markAsRead", "messageSentAt", "newMessageNotif", "newPasswordHash",
    "offerType", "olderThan", "opponentId", "otherUserId", "page", "passwordHash", "playlist", "playlistId",
    "productId", "profileId", "purchaseWithTrialPrice", "purchasedWithFreeOffer", "pvpId", "quizId", "random", "rate",
    "reason", "receipt", "ref", "reportUser", "sentStamp", "shouldConfirm", "since", "song", "songId", "startIndex",
    "timezoneOffset", "token", "transactionId", "type", "username", "firstName", "description", "location",
    "pictureUrl", "rewardedRevive", "tradeReward", "redo", "unlimitedTicketStartTime"};

constexpr int NESTING = 100000;
// Texts a matcher that recursed once per character could not take, and an object of many keys.
constexpr std::size_t LONG_TEXT = 30000;
constexpr std::size_t LONGEST_TEXT = 1000000;
constexpr int MANY_KEYS = 100000;
constexpr std::size_t BIG = 10 * 1024 * 1024;
// Bodies that size are sent to every this many endpoints (and the upload addresses): each costs
// time, and the limit that refuses them does not depend on the path.
constexpr std::size_t BIG_SAMPLE = 12;

// How deep the lists and objects of a JSON text nest (read by the library's parser, which does
// not recurse); -1 for a text that is no JSON.
int nestingOf(const std::string& text) {
    int deepest = 0;
    const Json::parser_callback_t deepen = [&deepest](int depth, Json::parse_event_t, Json&) {
        deepest = std::max(deepest, depth);
        return true;
    };
    return Json::parse(text, deepen, false).is_discarded() ? -1 : deepest;
}

// One hostile request: its content type, its body and whether the server must refuse it (else
// it may answer either way).
struct HostileBody {
    std::string name;
    std::string contentType;
    std::string body;
    bool refused = false;
    // Sent to a sample of the endpoints only.
    bool big = false;
    // The session goes in the address (a body the server cannot read carries none).
    bool sessionInQuery = false;
    // Sent to the endpoints of accounts and of address or login checks only.
    bool addresses = false;
};

// Every endpoint of the server over real HTTP, each sent the hostile bodies of the table: each
// gets a reply (the error reply where refused, with its message), the server keeps answering,
// a refused request leaves the state file byte for byte as it was, and nothing the server kept
// nests deeper than a request may.
class HostileRequestTest : public ::testing::Test {
protected:
    std::string stateFile() const {
        std::ifstream in(data.path() + "/state.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A live session of a signed-up player: the last one while it works, else a new one (a
    // request may have ended it, or the account).
    void ensureSession(LocalServerProcess& server) {
        if (!userId.empty()) {
            const Json me = Json::parse(server.post("api/v3/account/token", {{"email", email}, {"passwordHash", HOSTILE_HASH}}),
                                        nullptr, false);
            if (me.is_object() && me.contains("authToken")) {
                token = me["authToken"];
                return;
            }
        }
        email = "hostile" + std::to_string(++accounts) + "@example.com";
        const Json created =
            Json::parse(server.post("api/v3/account/create", {{"email", email}, {"passwordHash", HOSTILE_HASH}}), nullptr, false);
        ASSERT_TRUE(created.is_object() && created.contains("meData")) << created.dump();
        userId = created["meData"]["userId"];
        token = created["meData"]["authToken"];
    }
    std::string session() const { return ApiRequest::encodeForm({{"userId", userId}, {"authToken", token}}); }
    // The JSON field the endpoint reads first, as its refusal of malformed ones (malformed, in
    // every JSON field) names it; empty when it reads none.
    // A request before may have ended the session: the probe is sent again with a new one.
    std::string firstJsonField(LocalServerProcess& server, const std::string& path, const std::string& malformed) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Json probe = Json::parse(server.send(path, LocalServerProcess::FORM, session() + malformed).body, nullptr, false);
            const std::string message = probe.is_object() ? probe.value("message", "") : "";
            for (const std::string& name : JSON_FIELDS)
                if (message == "field " + name + " is not JSON") return name;
            if (!probe.is_object() || probe.value("error", "") != "AUTHENTICATION_FAILED") break;
            ensureSession(server);
        }
        return {};
    }
    // The endpoint table's paths, one with an id in it made the player's own ("api/v3/profile/<id>/get").
    std::vector<std::string> endpointPaths() const {
        std::vector<std::string> paths;
        for (const std::string& path : makeEndpointTable().paths())
            paths.push_back(path.ends_with('*') ? path.substr(0, path.size() - 1) + userId + "/get" : path);
        return paths;
    }

    qx::test::TempDirectory data;
    std::string email, userId, token;
    int accounts = 0;
};

TEST_F(HostileRequestTest, EveryEndpointRefusesHostileBodiesAndTheServerKeepsAnswering) {
    LocalServerProcess server(QX_LOCAL_SERVER_EXE, data.path());
    ASSERT_NE(server.port, 0) << "the first line is the root URL";
    ASSERT_NO_FATAL_FAILURE(ensureSession(server));

    // The bodies, made once.
    std::mt19937 random(143);
    std::string noise(8192, '\0');
    for (char& ch : noise) ch = static_cast<char>(random() & 0xFF);
    const std::string nested = std::string(NESTING, '[') + std::string(NESTING, ']');
    const auto every = [](const std::vector<std::string>& names, const std::string& value) {
        std::vector<std::pair<std::string, std::string>> fields;
        for (const std::string& name : names) fields.emplace_back(name, value);
        return "&" + ApiRequest::encodeForm(fields);
    };
    std::vector<std::string> allFields = JSON_FIELDS;
    allFields.insert(allFields.end(), TEXT_FIELDS.begin(), TEXT_FIELDS.end());
    std::vector<std::pair<std::string, std::string>> extra;
    for (int i = 0; i < 100; ++i) extra.emplace_back("extra" + std::to_string(i), std::string(100, 'x'));
    const std::string extraKeys = "&" + ApiRequest::encodeForm(extra);
    const std::string malformed = every(JSON_FIELDS, "{");
    const std::string numbers = every(allFields, "-7.5e300");
    const std::string lists = every(allFields, R"([{"answerIndex":"0","time":null},[],17,"x"])");
    const std::string objects = every(allFields, R"({"questions":{"0":1},"isRight":"yes","label":[]})");
    const std::string boundary = "hostile-boundary";
    const std::string multipart = "multipart/form-data; boundary=" + boundary;
    const std::string bigText = "&data=" + std::string(BIG, 'a');
    const std::string bigFile = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n\r\n\x89PNG" +
                                std::string(BIG, 'p') + "\r\n--" + boundary + "--\r\n";
    const std::string form = LocalServerProcess::FORM;
    const auto addresses = [&every](std::size_t length) {
        return every({"email", "primaryEmail", "login"}, std::string(length, 'a') + "@" + std::string(length, 'b'));
    };
    const std::string longAddresses = addresses(LONG_TEXT);
    const std::string longestAddresses = addresses(LONGEST_TEXT);

    // Each row given the JSON field the endpoint reads first (empty when it reads none): a text
    // nested 100,000 deep goes there, and must be refused.
    const std::vector<std::function<HostileBody(const std::string&)>> table = {
        [](const std::string&) { return HostileBody{"an empty body", "", ""}; },
        [&](const std::string&) { return HostileBody{"missing keys", form, ""}; },
        [&](const std::string&) { return HostileBody{"random bytes", form, "&" + noise}; },
        [&](const std::string&) { return HostileBody{"random bytes as a multipart form", multipart, noise, false, false, true}; },
        [&](const std::string&) { return HostileBody{"random bytes of no form", "application/octet-stream", noise, false, false, true}; },
        [&](const std::string& json) { return HostileBody{"malformed JSON in every JSON field", form, malformed, !json.empty()}; },
        [&](const std::string& json) {
            return HostileBody{"nesting 100,000 deep", form, "&" + (json.empty() ? std::string("flags") : json) + "=" + nested, !json.empty()};
        },
        [&](const std::string&) { return HostileBody{"numbers in every field", form, numbers}; },
        [&](const std::string&) { return HostileBody{"lists of odd items in every field", form, lists}; },
        [&](const std::string&) { return HostileBody{"objects of the wrong shape in every field", form, objects}; },
        [&](const std::string&) { return HostileBody{"extra keys", form, extraKeys}; },
        [&](const std::string&) { return HostileBody{"30,000-character addresses", form, longAddresses, false, false, false, true}; },
        [&](const std::string&) { return HostileBody{"1,000,000-character addresses", form, longestAddresses, false, false, false, true}; },
        [&](const std::string&) { return HostileBody{"a 10 MB string", form, bigText, true, true}; },
        [&](const std::string&) { return HostileBody{"a 10 MB file", multipart, bigFile, true, true, true}; },
    };

    std::size_t index = 0;
    for (const std::string& path : endpointPaths()) {
        const bool sampled = index++ % BIG_SAMPLE == 0 || path.find("upload") != std::string::npos;
        const bool readsAddresses = path.find("account/") != std::string::npos || path.find("/check") != std::string::npos;
        const std::string json = firstJsonField(server, path, malformed);
        for (const auto& make : table) {
            const HostileBody hostile = make(json);
            if ((hostile.big && !sampled) || (hostile.addresses && !readsAddresses)) continue;
            SCOPED_TRACE(path + ": " + hostile.name);
            const bool signedIn = !hostile.contentType.empty();
            LocalServerProcess::Reply reply;
            std::string before;
            Json answer;
            for (int attempt = 0; attempt < 2; ++attempt) {
                before = stateFile();
                const std::string address = hostile.sessionInQuery ? path + "?" + session() : path;
                reply = server.send(address, hostile.contentType, hostile.sessionInQuery || !signedIn ? hostile.body : session() + hostile.body);
                answer = Json::parse(reply.body, nullptr, false);
                // A request before may have ended the session (or the account): once more with a new one.
                if (!signedIn || !answer.is_object() || answer.value("error", "") != "AUTHENTICATION_FAILED") break;
                ASSERT_NO_FATAL_FAILURE(ensureSession(server));
            }
            ASSERT_NE(reply.status, 0) << "the server answers";
            EXPECT_TRUE(reply.status == 200 || reply.status == 404) << reply.status;
            const bool error = answer.is_object() && answer.contains("error") && answer["error"].is_string() &&
                               !answer.contains("success");
            if (hostile.refused) {
                EXPECT_TRUE(error) << reply.body.substr(0, 300);
            }
            if (error) {
                EXPECT_TRUE(answer.contains("message") && answer["message"].is_string() &&
                            !answer["message"].get<std::string>().empty())
                    << reply.body.substr(0, 300);
                EXPECT_TRUE(stateFile() == before) << "a refused request changes nothing";
            } else {
                const int nesting = nestingOf(stateFile());
                EXPECT_GE(nesting, 0) << "the state file is whole";
                EXPECT_LE(nesting, EndpointContext::MAX_JSON_DEPTH + 16) << "nothing kept nests deeper than a request may";
            }
        }
    }
    // Content names of 30,000 and 1,000,000 characters, without a session: no such clip or
    // uploaded picture, and the pictures every name has.
    for (const std::size_t length : {LONG_TEXT, LONGEST_TEXT}) {
        const std::string name(length, 'a');
        const std::vector<std::pair<std::string, int>> paths = {{"content/clips/" + name + ".mp3", 404},
                                                                {"content/art/" + name + ".png", 200},
                                                                {"content/carousel/" + name + ".png", 200},
                                                                {"content/uploads/" + std::string(length, 'f'), 404}};
        for (const auto& [path, status] : paths) {
            SCOPED_TRACE(path.substr(0, 20) + " of " + std::to_string(path.size()) + " characters");
            const std::string before = stateFile();
            const LocalServerProcess::Reply reply = server.get(path);
            ASSERT_TRUE(server.running());
            EXPECT_EQ(reply.status, status);
            EXPECT_TRUE(stateFile() == before) << "a content request changes nothing";
        }
    }
    ASSERT_TRUE(server.running());
    EXPECT_TRUE(Json::parse(stateFile(), nullptr, false).is_object()) << "the state file is whole";
    ASSERT_NO_FATAL_FAILURE(ensureSession(server));
    const Json refreshed = Json::parse(server.post("api/v3/me/refresh", {{"userId", userId}, {"authToken", token}}), nullptr, false);
    EXPECT_TRUE(refreshed.is_object() && refreshed.contains("user")) << refreshed.dump().substr(0, 300);
}

// An object of 100,000 keys in the JSON field each endpoint reads first: each is answered (how
// fast is bench/LocalServerBench's), a refusal leaves the state file as it was, and the server
// then starts again on what it kept.
TEST_F(HostileRequestTest, EveryJsonFieldTakesAnObjectOfManyKeys) {
    std::string manyKeys = "{";
    for (int k = 0; k < MANY_KEYS; ++k) manyKeys += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":" + std::to_string(k);
    manyKeys += "}";
    std::vector<std::pair<std::string, std::string>> malformed;
    for (const std::string& name : JSON_FIELDS) malformed.emplace_back(name, "{");
    const std::string allMalformed = "&" + ApiRequest::encodeForm(malformed);
    std::size_t sent = 0;
    {
        LocalServerProcess server(QX_LOCAL_SERVER_EXE, data.path());
        ASSERT_NE(server.port, 0) << "the first line is the root URL";
        ASSERT_NO_FATAL_FAILURE(ensureSession(server));
        // Found first, while the state is small: every request copies it.
        std::vector<std::pair<std::string, std::string>> reads;
        for (const std::string& path : endpointPaths())
            if (const std::string json = firstJsonField(server, path, allMalformed); !json.empty()) reads.emplace_back(path, json);
        for (const auto& [path, json] : reads) {
            SCOPED_TRACE(path + ": " + json);
            ++sent;
            const std::string before = stateFile();
            const LocalServerProcess::Reply reply = server.send(path, LocalServerProcess::FORM, session() + "&" + json + "=" + manyKeys);
            ASSERT_EQ(reply.status, 200);
            const Json answer = Json::parse(reply.body, nullptr, false);
            ASSERT_TRUE(answer.is_object()) << reply.body.substr(0, 300);
            if (answer.contains("error")) {
                EXPECT_TRUE(stateFile() == before) << "a refused request changes nothing";
                if (answer["error"] == "AUTHENTICATION_FAILED") {
                    ASSERT_NO_FATAL_FAILURE(ensureSession(server));
                }
            }
        }
        ASSERT_TRUE(server.running());
    }
    EXPECT_TRUE(Json::parse(stateFile(), nullptr, false).is_object()) << "the state file is whole";
    EXPECT_GE(sent, 10u) << "the endpoints that read JSON fields were reached";
    LocalServerProcess again(QX_LOCAL_SERVER_EXE, data.path());
    ASSERT_NE(again.port, 0) << "the server starts on the state it kept";
    ASSERT_NO_FATAL_FAILURE(ensureSession(again));
    const Json refreshed = Json::parse(again.post("api/v3/me/refresh", {{"userId", userId}, {"authToken", token}}), nullptr, false);
    EXPECT_TRUE(refreshed.is_object() && refreshed.contains("user")) << refreshed.dump().substr(0, 300);
}

}  // namespace
}  // namespace qx::localserver

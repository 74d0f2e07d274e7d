#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localserver/HeldPolls.h"
#include "localserver/HttpFrontend.h"
#include "localserver/SignedUpServerTest.h"
#include "platform/GuiRuntime.h"

namespace qx::localserver::test {
namespace {

// One push poll over its own connection, read as the bytes come, on the test's loop.
class PollSocket {
public:
    PollSocket(std::uint16_t port, const std::vector<std::pair<std::string, std::string>>& fields) {
        QObject::connect(&_socket, &QTcpSocket::readyRead, [this] { _reply += _socket.readAll(); });
        _socket.connectToHost("127.0.0.1", port);
        const std::string body = ApiRequest::encodeForm(fields);
        const std::string head = "POST /push/poll HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n";
        _socket.write(QByteArray::fromStdString(head + body));
    }
    // Whether the whole reply is in.
    bool answered() const {
        const auto split = _reply.indexOf("\r\n\r\n");
        if (split < 0) return false;
        const QByteArray head = _reply.left(split).toLower();
        const auto at = head.indexOf("content-length:");
        if (at < 0) return false;
        const auto end = head.indexOf("\r\n", at);
        return _reply.size() >= split + 4 + head.mid(at + 15, end < 0 ? -1 : end - at - 15).trimmed().toInt();
    }
    Json body() const {
        return Json::parse(_reply.mid(_reply.indexOf("\r\n\r\n") + 4).toStdString(), nullptr, false);
    }
    // The client goes away without waiting for its reply.
    void drop() { _socket.abort(); }

private:
    QTcpSocket _socket;
    QByteArray _reply;
};

// Ann's device polls the server over HTTP (the server in this process, on a free port) while
// Bob writes to her; Carl polls too.
class HeldPollTest : public SignedUpServerTest {
protected:
    HeldPollTest() {
        GuiRuntime::ensure();
        clock.set(1700000000000);
        bob = signUp({{"email", "bob@example.com"}, {"username", "bob"}});
        carl = signUp({{"email", "carl@example.com"}, {"username", "carl"}});
        // Held for an hour: no poll of a test ends by its time, however loaded the machine.
        frontend = std::make_unique<HttpFrontend>(*server, false, 3600 * 1000);
        std::string error;
        EXPECT_TRUE(frontend->start(0, error)) << error;
    }
    // Runs the loop until done; false after a minute of wall time, a ceiling for a server that
    // went wrong, never reached by one that goes right.
    static bool until(const std::function<bool()>& done) {
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        while (!done()) {
            if (wall.elapsed() > 60000) return false;
            loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        }
        return true;
    }
    // A poll of that session after that push id, once the server holds it.
    std::unique_ptr<PollSocket> heldPoll(const Session& who, std::int64_t after) {
        const std::size_t before = frontend->heldCount();
        auto poll = std::make_unique<PollSocket>(
            frontend->port(),
            std::vector<std::pair<std::string, std::string>>{
                {"userId", who.userId}, {"authToken", who.token}, {"after", std::to_string(after)}});
        EXPECT_TRUE(until([&] { return frontend->heldCount() != before || poll->answered(); }));
        EXPECT_FALSE(poll->answered()) << poll->body().dump();
        return poll;
    }
    Session ann() const { return {userId, token}; }
    // Another session of Ann's, as a second device of hers signs in.
    Session annOnAnotherDevice() {
        const Json reply = post("api/v3/account/token", {{"email", "ann@example.com"}, {"passwordHash", HASH}}, false);
        EXPECT_TRUE(reply.contains("authToken")) << last.body;
        return {reply.value("userId", ""), reply.value("authToken", "")};
    }
    void bobWrites(const Session& to, const std::string& text) {
        const Json sent = postAs(bob, "api/v3/chat/send", {{"type", "text"}, {"data", text}, {"otherUserId", to.userId}});
        ASSERT_TRUE(sent.contains("message")) << last.body;
    }
    static std::vector<std::string> texts(const Json& reply) {
        std::vector<std::string> out;
        for (const Json& push : reply.value("pushes", Json::array())) out.push_back(push["payload"].value("fullMessage", ""));
        return out;
    }

    Session bob;
    Session carl;
    std::unique_ptr<HttpFrontend> frontend;
};

TEST_F(HeldPollTest, APushAnswersTheHeldPollOfItsPlayerAndNoOtherOne) {
    const std::unique_ptr<PollSocket> anns = heldPoll(ann(), 0);
    const std::unique_ptr<PollSocket> carls = heldPoll(carl, 0);
    ASSERT_EQ(frontend->heldCount(), 2u);

    ASSERT_NO_FATAL_FAILURE(bobWrites(ann(), "hi ann"));
    ASSERT_TRUE(until([&] { return anns->answered(); }));
    EXPECT_EQ(texts(anns->body()), std::vector<std::string>{"hi ann"});
    EXPECT_EQ(anns->body()["last"], 1);
    EXPECT_FALSE(carls->answered()) << "a push for Ann leaves Carl's poll held";
    EXPECT_EQ(frontend->heldCount(), 1u);

    ASSERT_NO_FATAL_FAILURE(bobWrites(carl, "hi carl"));
    ASSERT_TRUE(until([&] { return carls->answered(); }));
    EXPECT_EQ(texts(carls->body()), std::vector<std::string>{"hi carl"});
    EXPECT_EQ(frontend->heldCount(), 0u);
}

// A device that polls again while its poll is held (a retry, a second start) has one poll held:
// the newer ends the older with the empty reply, so a push goes out in one reply only.
TEST_F(HeldPollTest, ANewerPollOfTheSameDeviceEndsTheOlderAndAPushGoesOutOnce) {
    const std::unique_ptr<PollSocket> older = heldPoll(ann(), 0);
    std::unique_ptr<PollSocket> newer = std::make_unique<PollSocket>(
        frontend->port(), std::vector<std::pair<std::string, std::string>>{
                              {"userId", userId}, {"authToken", token}, {"after", "0"}});
    ASSERT_TRUE(until([&] { return older->answered(); })) << "held polls: " << frontend->heldCount();
    EXPECT_EQ(older->body(), (Json{{"pushes", Json::array()}, {"last", 0}}));
    EXPECT_EQ(frontend->heldCount(), 1u);

    // Another device of Ann's keeps a poll of its own.
    const std::unique_ptr<PollSocket> other = heldPoll(annOnAnotherDevice(), 0);
    EXPECT_EQ(frontend->heldCount(), 2u);
    ASSERT_NO_FATAL_FAILURE(bobWrites(ann(), "once"));
    ASSERT_TRUE(until([&] { return newer->answered() && other->answered(); }));
    EXPECT_EQ(texts(newer->body()), std::vector<std::string>{"once"});
    EXPECT_EQ(texts(older->body()), std::vector<std::string>{}) << "the ended poll never carries the push";

    // Past the cursor the push is not given again.
    newer = heldPoll(ann(), newer->body()["last"].get<std::int64_t>());
    ASSERT_NO_FATAL_FAILURE(bobWrites(ann(), "twice"));
    ASSERT_TRUE(until([&] { return newer->answered(); }));
    EXPECT_EQ(texts(newer->body()), std::vector<std::string>{"twice"});
}

TEST_F(HeldPollTest, AtTheBoundTheOldestHeldPollEndsWithTheEmptyReply) {
    std::vector<std::unique_ptr<PollSocket>> polls;
    for (std::size_t i = 0; i < HeldPolls::MAX_HELD; ++i) polls.push_back(heldPoll(annOnAnotherDevice(), 0));
    EXPECT_EQ(frontend->heldCount(), HeldPolls::MAX_HELD);
    for (const auto& poll : polls) EXPECT_FALSE(poll->answered());

    const std::unique_ptr<PollSocket> beyond = std::make_unique<PollSocket>(
        frontend->port(), std::vector<std::pair<std::string, std::string>>{
                              {"userId", carl.userId}, {"authToken", carl.token}, {"after", "0"}});
    ASSERT_TRUE(until([&] { return polls.front()->answered(); }));
    EXPECT_EQ(polls.front()->body(), (Json{{"pushes", Json::array()}, {"last", 0}}));
    EXPECT_EQ(frontend->heldCount(), HeldPolls::MAX_HELD);
    for (std::size_t i = 1; i < polls.size(); ++i) EXPECT_FALSE(polls[i]->answered()) << i;
    EXPECT_FALSE(beyond->answered());

    ASSERT_NO_FATAL_FAILURE(bobWrites(carl, "still held"));
    ASSERT_TRUE(until([&] { return beyond->answered(); }));
    EXPECT_EQ(texts(beyond->body()), std::vector<std::string>{"still held"});
}

// One device opening poll after poll holds one: what the server holds stays bounded.
TEST_F(HeldPollTest, TwoHundredPollsOfOneDeviceHoldOne) {
    std::vector<std::unique_ptr<PollSocket>> polls;
    const auto ended = [&] {
        std::size_t count = 0;
        for (const auto& poll : polls) count += poll->answered() ? 1 : 0;
        return count;
    };
    for (std::size_t i = 0; i < 200; ++i) {
        polls.push_back(std::make_unique<PollSocket>(
            frontend->port(), std::vector<std::pair<std::string, std::string>>{
                                  {"userId", userId}, {"authToken", token}, {"after", "0"}}));
        // Each one is held or answered before the next goes.
        ASSERT_TRUE(until([&] { return ended() + frontend->heldCount() == i + 1; })) << i;
    }
    EXPECT_EQ(frontend->heldCount(), 1u);
    EXPECT_EQ(ended(), 199u);
    EXPECT_FALSE(polls.back()->answered());
}

TEST_F(HeldPollTest, AClientThatWentAwayIsForgottenAndItsNextPollWorks) {
    std::unique_ptr<PollSocket> gone = heldPoll(ann(), 0);
    gone->drop();
    ASSERT_TRUE(until([&] { return frontend->heldCount() == 0; }));
    gone.reset();
    ASSERT_NO_FATAL_FAILURE(bobWrites(ann(), "while away"));

    // The push waited for the next poll, which takes it at once; the one after is held again.
    std::unique_ptr<PollSocket> next = std::make_unique<PollSocket>(
        frontend->port(), std::vector<std::pair<std::string, std::string>>{
                              {"userId", userId}, {"authToken", token}, {"after", "0"}});
    ASSERT_TRUE(until([&] { return next->answered(); }));
    EXPECT_EQ(texts(next->body()), std::vector<std::string>{"while away"});
    next = heldPoll(ann(), next->body()["last"].get<std::int64_t>());
    ASSERT_NO_FATAL_FAILURE(bobWrites(ann(), "back"));
    ASSERT_TRUE(until([&] { return next->answered(); }));
    EXPECT_EQ(texts(next->body()), std::vector<std::string>{"back"});
}

// Its time up, a held poll ends with the empty reply; here at once.
TEST_F(HeldPollTest, AHeldPollEndsWithTheEmptyReplyAtItsTime) {
    frontend.reset();
    frontend = std::make_unique<HttpFrontend>(*server, false, 0);
    std::string error;
    ASSERT_TRUE(frontend->start(0, error)) << error;
    const PollSocket poll(frontend->port(), {{"userId", userId}, {"authToken", token}, {"after", "0"}});
    ASSERT_TRUE(until([&] { return poll.answered(); }));
    EXPECT_EQ(poll.body(), (Json{{"pushes", Json::array()}, {"last", 0}}));
    EXPECT_EQ(frontend->heldCount(), 0u);
}

// The request log has a line for every poll answered: one ended by its time, or by a newer poll
// of its device, as well as one a push answers.
TEST_F(HeldPollTest, EveryAnsweredPollHasItsLogLine) {
    std::vector<std::string> lines;
    server->setLog([&lines](const std::string& line) { lines.push_back(line); });
    const auto polls = [&lines] {
        std::size_t count = 0;
        for (const std::string& line : lines) count += line == "POST push/poll -> 200 ok" ? 1 : 0;
        return count;
    };
    const std::unique_ptr<PollSocket> older = heldPoll(ann(), 0);
    EXPECT_EQ(polls(), 0u) << "held, not answered yet";
    const std::unique_ptr<PollSocket> newer = std::make_unique<PollSocket>(
        frontend->port(), std::vector<std::pair<std::string, std::string>>{
                              {"userId", userId}, {"authToken", token}, {"after", "0"}});
    ASSERT_TRUE(until([&] { return older->answered(); }));
    EXPECT_EQ(polls(), 1u) << "ended by the newer poll";
    ASSERT_NO_FATAL_FAILURE(bobWrites(ann(), "hi"));
    ASSERT_TRUE(until([&] { return newer->answered(); }));
    EXPECT_EQ(polls(), 2u) << "answered by the push";

    frontend.reset();
    frontend = std::make_unique<HttpFrontend>(*server, false, 0);
    std::string error;
    ASSERT_TRUE(frontend->start(0, error)) << error;
    const PollSocket timed(frontend->port(), {{"userId", userId}, {"authToken", token}, {"after", "1"}});
    ASSERT_TRUE(until([&] { return timed.answered(); }));
    EXPECT_EQ(polls(), 3u) << "ended by its time";
}

// A client that keeps what it was answered.
class RecordingClient final : public HeldPolls::Client {
public:
    explicit RecordingClient(std::vector<std::string>& answers) : _answers(answers) {}
    void answer(const ApiReply& reply) override { _answers.push_back(reply.body); }

private:
    std::vector<std::string>& _answers;
};

ApiReply waitFor(const std::string& player, const std::string& device) {
    ApiReply reply = ApiReply::json(Json{{"pushes", Json::array()}, {"last", 0}});
    reply.wait = true;
    reply.waitPlayer = player;
    reply.waitDevice = device;
    return reply;
}

TEST(HeldPollsTest, AWakeAsksAgainOnlyThePollsOfItsPlayerAndTheirTimeEndsThemInOrder) {
    HeldPolls held;
    std::vector<std::string> anns, carls;
    held.hold(ApiRequest::form("push/poll", {{"userId", "ann"}}), waitFor("ann", "phone"),
              std::make_unique<RecordingClient>(anns), 1000);
    held.hold(ApiRequest::form("push/poll", {{"userId", "carl"}}), waitFor("carl", "phone"),
              std::make_unique<RecordingClient>(carls), 2000);
    std::vector<std::string> asked;
    const auto ask = [&](const ApiRequest& request) {
        asked.push_back(request.text("userId"));
        return ApiReply::json(Json{{"pushes", Json::array({1})}});
    };
    held.wake("bob", ask);
    EXPECT_TRUE(asked.empty());
    held.wake("ann", ask);
    EXPECT_EQ(asked, std::vector<std::string>{"ann"});
    EXPECT_EQ(anns, std::vector<std::string>{R"({"pushes":[1]})"});
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(held.nextDue(), 2000);
    held.expire(1999);
    EXPECT_TRUE(carls.empty());
    held.expire(2000);
    EXPECT_EQ(carls, std::vector<std::string>{R"({"pushes":[],"last":0})"});
    EXPECT_EQ(held.size(), 0u);
    EXPECT_EQ(held.nextDue(), std::nullopt);
}

}  // namespace
}  // namespace qx::localserver::test

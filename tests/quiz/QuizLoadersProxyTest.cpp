/*
 * Checks the shared list of loaders: which loader an id finds, and what a purge does to the
 * loaders and listeners still on it. The replies are held, so loaders stay unfinished until a test
 * releases them. The list lives in one instance for the whole process, so each test leaves it
 * purged for the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "quiz/QuizLoadersProxy.h"
#include "quiz/RoundData.h"
#include "support/FakeSound.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using test::RoundData;
using Response = LoopbackHttpServer::Response;

class QuizLoadersProxyTest : public test::ServerFixture {
protected:
    QuizLoadersProxyTest() {
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        signIn("me", "token-me");
        const Value body = Value::object(
            {{"quiz", RoundData::round("opp", "secondPlayerTurn", {RoundData::question("q")})}, {"opponentId", "opp"}});
        server.respond(QuizLoader::PATH, Response::held(Json::stringify(body)));
    }

    QuizLoaderPtr make(const std::string& id) {
        return std::make_shared<QuizLoader>(id, Value::object({{"opponentId", id}}), false, false);
    }

    LoopbackHttpServer server;
    std::shared_ptr<test::FakeSongPlayerManager> manager = std::make_shared<test::FakeSongPlayerManager>();
};

TEST_F(QuizLoadersProxyTest, LookupsAndRemovalsTakeTheFirstLoaderOfAnId) {
    QuizLoadersProxy& proxy = QuizLoadersProxy::instance();
    QuizLoaderPtr first = make("opp");
    // A second loader with a known id is kept beside the first, not swapped for it; lookups find
    // it once the first is removed.
    QuizLoaderPtr second = make("opp");
    QuizLoaderPtr other = make("oppId_x");
    for (const QuizLoaderPtr& loader : {first, second, other}) proxy.addLoader(loader);
    EXPECT_EQ(proxy.getLoader(std::nullopt), nullptr);
    EXPECT_EQ(proxy.getLoader("nobody"), nullptr);
    EXPECT_EQ(proxy.getLoader("opp"), first);
    proxy.removeLoader("opp");
    EXPECT_EQ(proxy.getLoader("opp"), second);
    EXPECT_EQ(proxy.loaders(), (std::vector<QuizLoaderPtr>{second, other}));
    proxy.purge();
}

TEST_F(QuizLoadersProxyTest, APurgeCleansEveryLoaderUpAndEmptiesTheList) {
    QuizLoadersProxy& proxy = QuizLoadersProxy::instance();
    QuizLoaderPtr removed = make("a");
    QuizLoaderPtr kept = make("b");
    proxy.addLoader(removed);
    proxy.addLoader(kept);
    int heard = 0;
    proxy.listen("_loaders", [&] { ++heard; });
    // Both requests must be out before the clean-up, so that a reply really reaches each loader
    // after it.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return server.requests().size() == 2; }));
    // Neither the removal nor the purge calls the listener, as heard stays at 0.
    proxy.removeLoader("a");
    proxy.purge();
    EXPECT_TRUE(proxy.loaders().empty());
    EXPECT_EQ(proxy.getCount(), 0u) << "the listeners are dropped";

    // One release answers both held requests, and the future of the cleaned-up loader completes as
    // well, without a round.
    server.release(QuizLoader::PATH);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil(
        [&] { return removed->getQuizFuture()->isComplete() && kept->getQuizFuture()->isComplete(); }));
    EXPECT_EQ(kept->quiz(), nullptr) << "cleaned up: the reply is ignored";
    EXPECT_NE(removed->quiz(), nullptr) << "a removed loader is not cleaned up";
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace qx

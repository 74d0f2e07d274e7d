#include <gtest/gtest.h>

#include <string>

#include "e2e/LocalServerFixture.h"
#include "server/IDeepLinkingController.h"
#include "server/SessionController.h"

namespace qx::test {
namespace {

constexpr const char* DURING_REFRESH_LINK = "qx2://promo/summer-tunes";

// A remote deep link taken while a refresh is in flight, the app against the local server.
class DeepLinkDuringRefreshFlowTest : public LocalServerFixture {};

TEST_F(DeepLinkDuringRefreshFlowTest, ALinkTakenWhileARefreshRunsReachesTheServer) {
    const std::string id = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const int refreshes = asked("api/v3/me/refresh");
    // A refresh is in flight when the link arrives; the next refresh takes it.
    FuturePtr first = SessionController::instance().getFullAuthenticatedUser();
    IDeepLinkingController* links = IDeepLinkingController::installed();
    ASSERT_TRUE(links);
    links->setPath(std::string(DURING_REFRESH_LINK));
    FuturePtr second = SessionController::instance().getFullAuthenticatedUser();
    ASSERT_TRUE(until([&] { return first->isComplete() && second->isComplete(); })) << heard();
    EXPECT_TRUE(first->isSuccess());
    EXPECT_TRUE(second->isSuccess());
    EXPECT_EQ(asked("api/v3/me/refresh"), refreshes + 2) << "the link's refresh follows the one in flight";
    const localserver::Json& state = serverState();
    const localserver::Json followed = state.contains("followedLinks") && state["followedLinks"].contains(id)
                                           ? state["followedLinks"][id]
                                           : localserver::Json::array();
    EXPECT_EQ(followed, localserver::Json::array({DURING_REFRESH_LINK})) << followed.dump();
}

}  // namespace
}  // namespace qx::test

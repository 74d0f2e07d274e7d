#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/IHttpTransport.h"
#include "platform/net/UnreachableHttpTransport.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"

namespace qx {
namespace {

// The device's network switch: while it is off no request reaches the installed transport and
// every one fails with an I/O error, as on a device without a network.
class NetworkReachabilityTest : public test::CoreFixture {
protected:
    // Sends a request through the current transport; its events go to events as "complete" or
    // "ioError:<id>:<text>".
    HttpConnection send(const std::string& url) {
        HttpHandlers h;
        h.complete = [this] { events.push_back("complete"); };
        h.ioError = [this](const HttpIoError& e) { events.push_back("ioError:" + std::to_string(e.id) + ":" + e.text); };
        HttpRequest request;
        request.url = url;
        return IHttpTransport::current().send(request, std::move(h));
    }

    test::FakeHttpTransport installed;
    std::vector<std::string> events;
};

TEST_F(NetworkReachabilityTest, OfflineEveryRequestFailsOnTheNextPassAndNothingIsSent) {
    EXPECT_TRUE(IHttpTransport::networkReachable());
    IHttpTransport::setNetworkReachable(false);
    HttpConnection failing = send("http://127.0.0.1:1/api/v3/me/refresh");
    HttpConnection closed = send("http://127.0.0.1:1/api/v3/party/current");
    EXPECT_TRUE(failing.isOpen());
    EXPECT_TRUE(events.empty()) << "never inside the send";
    closed.close();
    loop().flush();
    const std::string error =
        "ioError:" + std::to_string(HttpIoError::STREAM_ERROR_ID) + ":" + UnreachableHttpTransport::ERROR_TEXT;
    EXPECT_EQ(events, std::vector<std::string>{error}) << "a closed request hears nothing";
    EXPECT_FALSE(failing.isOpen());
    EXPECT_TRUE(installed.sent.empty());

    // Back online: the installed transport sends again; a request sent offline stays failed.
    IHttpTransport::setNetworkReachable(true);
    HttpConnection online = send("http://127.0.0.1:1/api/v3/me/refresh");
    ASSERT_EQ(installed.sent.size(), 1u);
    installed.last().respond("{}");
    EXPECT_EQ(events, (std::vector<std::string>{error, "complete"}));
}

TEST_F(NetworkReachabilityTest, TheEndOfTheAppEndsTheFailuresToComeAndBringsTheNetworkBack) {
    IHttpTransport::setNetworkReachable(false);
    HttpConnection pending = send("http://127.0.0.1:1/api/v3/me/refresh");
    IHttpTransport::resetInstance();
    loop().flush();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(pending.isOpen());
    EXPECT_TRUE(IHttpTransport::networkReachable());
}

}  // namespace
}  // namespace qx

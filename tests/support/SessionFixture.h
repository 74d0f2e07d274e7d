#pragma once

#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "server/AccountService.h"
#include "server/ClientService.h"
#include "core/value/Json.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "support/FakeBestMatchesClockUIManager.h"
#include "support/FakeCarouselController.h"
#include "support/FakeChatController.h"
#include "support/FakeDeepLinkingController.h"
#include "support/FakeDeviceConsentManager.h"
#include "support/FakeExperimentManager.h"
#include "support/FakeFacebookUserService.h"
#include "support/FakeGDPRConsentPopUp.h"
#include "support/FakeGameHost.h"
#include "support/FakeGlobalPackController.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeInterstitialController.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeMusicShopController.h"
#include "support/FakePackSaleController.h"
#include "support/FakePowerupPackController.h"
#include "support/FakePvPController.h"
#include "support/FakeQuizController.h"
#include "support/FakeShopController.h"
#include "support/FakeTrackingServerAccess.h"
#include "support/FakeSpecialEventScreenController.h"
#include "support/FakeUSAConsentPopUp.h"
#include "support/FakeVipTimeUIManager.h"
#include "support/FakeWeeklyTournamentController.h"
#include "support/ServerFixture.h"
#include "tracking/sdk/TrackingService.h"

namespace qx::test {

// ServerFixture plus everything the session controller reaches: a configured SDK, a scripted
// transport, the game host, and a recording fake of every higher controller, all writing into
// one log (`log`) so that tests can assert the order of what the session did. The device clock
// stands at NOW; player "42" is signed in.
class SessionFixture : public ServerFixture {
public:
    static constexpr double NOW = 1700000000;
    static constexpr const char* ME = "42";

protected:

    SessionFixture() {
        VonoServiceHooks hooks;
        TrackingService::installVonoHooks(hooks, trackingServer);
        AccountService::installVonoHooks(hooks);
        ClientService::installVonoHooks(hooks);
        Vono::setServiceHooks(std::move(hooks));
        Vono::config("qx2_dev", "2.1.0", "dev", registry);
        loop().setEpochMs(NOW * 1000);
        signIn(ME, "token-42");
        // As at a start: the stored own profile is there, not yet processed from the server.
        SessionController::instance().processedUserData = false;
    }

    SessionController& session() { return SessionController::instance(); }
    SessionProxy& proxy() { return SessionProxy::instance(); }

    // A reply of player data: the player, an empty challenge list and the server time, plus
    // the given entries.
    static Value reply(std::initializer_list<ValueObject::Entry> extra = {}) {
        Value r = Value::object({{"user", Value::object({{"userId", ME}})}, {"pvp", Value::list()}, {"serverTimestamp", NOW - 10}});
        for (const auto& [key, value] : extra) r.set(key, value);
        return r;
    }
    // A challenge object with an opponent and a round.
    static Value challenge(const std::string& pvpId, const std::string& opponent, double lastNotification,
                           const std::string& state = "secondPlayerTurn", const std::string& creator = "7") {
        Value quiz = Value::object({{"createdAt", NOW - 1000}, {"createdBy", creator}, {"currentState", state},
                                    {"lastNotification", lastNotification}});
        Value c = Value::object({{"pvpId", pvpId}, {"aId", ME}, {"bId", opponent}, {"aGlobalScore", 3}, {"bGlobalScore", 2},
                                 {"opponentName", "name-" + opponent}, {"quiz", quiz}});
        return c;
    }
    // Stores a refresh reply as the previous run left it.
    void storeRefresh(Value stored) {
        stored.set("_cachedVersion", 2);
        stored.set("_cachedLocalTimestamp", NOW - 60);
        fakes.storage->storeObject("clientRefresh", stored);
    }
    void storeClientConfig(Value stored) {
        stored.set("_cachedVersion", 2);
        stored.set("_cachedLocalTimestamp", NOW - 60);
        fakes.storage->storeObject("clientConfig", stored);
    }
    // The ids of the installed challenge list, in order.
    std::vector<std::string> listedPvpIds() {
        std::vector<std::string> ids;
        if (const Value::List* items = proxy().getPvpStatusArray().asList())
            for (const Value& item : *items)
                if (auto status = item.as<PvPStatus>()) ids.push_back(status->getPvpId());
        return ids;
    }
    // Answers the oldest open request to a path ending in path with that reply.
    bool respond(const std::string& path, const Value& body) {
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, path)) {
                connection->respond(Json::stringify(body));
                return true;
            }
        return false;
    }
    // How many requests went to a path ending in path.
    int requestsTo(const std::string& path) const {
        int n = 0;
        for (const auto& connection : http.sent)
            if (endsWith(connection->request.url, path)) ++n;
        return n;
    }
    // The last request to a path ending in path.
    const HttpRequest* lastTo(const std::string& path) const {
        for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
            if (endsWith((*it)->request.url, path)) return &(*it)->request;
        return nullptr;
    }
    // A field of the last request to a path ending in path.
    std::optional<std::string> fieldOf(const std::string& path, const std::string& name) const {
        const HttpRequest* request = lastTo(path);
        return request ? FakeHttpTransport::field(*request, name) : std::nullopt;
    }
    // The paths of the requests sent, in order, without the server's root.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& connection : http.sent) {
            const std::string& url = connection->request.url;
            const std::size_t at = url.find("api/v3/");
            out.push_back(at == std::string::npos ? url : url.substr(at));
        }
        return out;
    }
    // The popups the host was asked for.
    std::vector<std::string> popups() const {
        std::vector<std::string> out;
        for (const std::string& call : host.calls)
            if (call.find("opup") != std::string::npos) out.push_back(call);
        return out;
    }
    // The log entries that start with prefix.
    std::vector<std::string> logged(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.compare(0, prefix.size(), prefix) == 0) out.push_back(entry);
        return out;
    }

    static bool endsWith(const std::string& text, const std::string& suffix) {
        return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    // The analytics sink's server side.
    std::shared_ptr<FakeTrackingServerAccess> trackingServer = std::make_shared<FakeTrackingServerAccess>();
    std::vector<std::string> log;
    FakeHttpTransport http;
    FakeGameHost host;
    FakePvPController pvp;
    FakeMusicShopController catalogue;
    FakeDeviceConsentManager consent;
    FakeExperimentManager experiments{&log};
    FakeQuizController quiz{&log};
    FakeSpecialEventScreenController specialEvents{&log};
    FakeCarouselController carousel{&log};
    FakeInterstitialManager interstitialManager{&log};
    FakeInterstitialController interstitialController{&log};
    FakePackSaleController packSale{&log};
    FakeGlobalPackController globalPack{&log};
    FakePowerupPackController powerupPack{&log};
    FakeWeeklyTournamentController weekly{&log};
    FakeBestMatchesClockUIManager bestMatchesClock{&log};
    FakeDeepLinkingController deepLinks{&log};
    FakeFacebookUserService facebookUsers{&log};
    FakeShopController shop{&log};
    FakeVipTimeUIManager vipClock{&log};
    FakeChatController chat{&log};
    FakeGDPRConsentPopUp gdpr{&log};
    FakeUSAConsentPopUp usa{&log};
};

}  // namespace qx::test

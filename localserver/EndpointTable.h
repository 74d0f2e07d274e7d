#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "localserver/ApiMessage.h"
#include "localserver/Catalogue.h"
#include "localserver/GameState.h"
#include "localserver/ServerClock.h"
#include "localserver/ServerRandom.h"

namespace qx::localserver {

// What a handler works with: the request, a working copy of the state (kept only when the
// handler answers without an error), the catalogue, the clock, the randomness and the server's
// own root URL (for the addresses it hands out).
class EndpointContext {
public:
    EndpointContext(const ApiRequest& request, Json& state, const Catalogue& catalogue, const IServerClock& clock,
                    ServerRandom& random, std::string rootUrl, std::string clipsFolder);

    const ApiRequest& request;
    GameState game;
    const Catalogue& catalogue;
    const IServerClock& clock;
    ServerRandom& random;
    const std::string rootUrl;
    const std::string clipsFolder;
    // The player of the checked session; empty for an open endpoint without one.
    std::string userId;
    // The auth token of the checked session.
    std::string token;
    // Whether the receipts of device stores, which this server cannot check, pass as valid (see
    // LocalGameServer::Options).
    bool trustsDeviceStoreReceipts = false;
    // The players a push was kept for by this request (PushOutbox), each once.
    std::vector<std::string> pushedTo;

    double nowSeconds() const { return clock.nowSeconds(); }
    std::int64_t wholeSeconds() const { return static_cast<std::int64_t>(clock.nowSeconds()); }

    // A field that must be there and not empty, else the error form "INVALID_INPUT".
    std::string require(const std::string& name) const;
    // The deepest nesting of lists and objects a JSON field may have: what the server keeps is
    // copied, compared and written by recursion.
    static constexpr int MAX_JSON_DEPTH = 64;

    // A field that must hold JSON (a list or an object, as the client encodes them), nested at
    // most MAX_JSON_DEPTH deep.
    Json requireJson(const std::string& name) const;
    // A JSON field when present; malformed JSON is an error all the same.
    std::optional<Json> optionalJson(const std::string& name) const;
    // A whole-number field when present; anything else is an error.
    std::optional<std::int64_t> optionalInt(const std::string& name) const;

    [[noreturn]] static void fail(const std::string& code, const std::string& message);
};

using EndpointHandler = std::function<ApiReply(EndpointContext&)>;

// The table of every path the server answers, one row per endpoint.
class EndpointTable {
public:
    // Who may call an endpoint.
    enum class Access {
        Open,           // anyone
        Session,        // a player: `userId` and `authToken` of a live session
        SessionIfGiven  // anyone; a `userId` given must come with its session's `authToken`
    };
    struct Endpoint {
        std::string path;
        Access access = Access::Session;
        EndpointHandler handler;
        bool prefix = false;
    };

    // An exact path ("api/v3/me/refresh").
    void add(std::string path, Access access, EndpointHandler handler);
    // Every path under prefix ("api/v3/profile/" for "api/v3/profile/<id>/get"); exact paths win.
    void addPrefix(std::string prefix, Access access, EndpointHandler handler);
    // The endpoint of a path; null when none answers it.
    const Endpoint* find(const std::string& path) const;
    std::vector<std::string> paths() const;

private:
    std::map<std::string, Endpoint> _exact;
    std::vector<Endpoint> _prefixed;
};

// The rows of each area, in their own files.
void addAccountEndpoints(EndpointTable& table);
void addPlayerEndpoints(EndpointTable& table);
void addProfileEndpoints(EndpointTable& table);
void addQuizEndpoints(EndpointTable& table);
// A challenge that ends (deleted by either player) pays each side's own round that the other
// completed and whose result was not yet shown: its starter would be paid at that look, which
// an ended challenge never has.
void settleEndedChallenge(EndpointContext& c, Json& challenge);
void addMatchEndpoints(EndpointTable& table);
void addAnalyticsEndpoints(EndpointTable& table);
void addContentEndpoints(EndpointTable& table);
void addPartyEndpoints(EndpointTable& table);
void addCatalogueEndpoints(EndpointTable& table);
void addShopEndpoints(EndpointTable& table);
void addSpendingEndpoints(EndpointTable& table);
void addDailyBonusEndpoints(EndpointTable& table);
void addInterstitialEndpoints(EndpointTable& table);
// The rotation entries of the client configuration while the state sets none.
Json defaultInterstitials();
void addChatEndpoints(EndpointTable& table);
void addOnboardingEndpoints(EndpointTable& table);
void addConsentEndpoints(EndpointTable& table);

// The whole table.
EndpointTable makeEndpointTable();

}  // namespace qx::localserver

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localserver/ApiMessage.h"
#include "localserver/Catalogue.h"
#include "localserver/EndpointTable.h"
#include "localserver/ServerClock.h"
#include "localserver/ServerRandom.h"
#include "localserver/StateFile.h"

namespace qx::localserver {

// The local game server without its HTTP side: it answers one request at a time from the
// endpoint table, on a working copy of the state that it keeps (and saves) only when the
// handler answered without an error, so a refused request changes nothing.
class LocalGameServer {
public:
    struct Options {
        // Where state.json is kept; empty: in memory only.
        std::string dataFolder;
        std::string catalogueFile = Catalogue::defaultFile();
        std::string clipsFolder = Catalogue::defaultClipsFolder();
        // Null: the machine's clock.
        const IServerClock* clock = nullptr;
        std::uint64_t seed = 1;
        // Takes the receipts of the device stores' test doubles ("receipt-" + product id) as paid:
        // this server cannot check a device store's receipts. Off, a store purchase is credited
        // only with a receipt of the store sandbox.
        bool trustDeviceStoreReceipts = false;
    };

    explicit LocalGameServer(Options options);

    // The most bytes of a request body: a form, and a multipart form (which carries a picture).
    static constexpr std::size_t MAX_FORM_BODY = 4 * 1024 * 1024;
    static constexpr std::size_t MAX_MULTIPART_BODY = 9 * 1024 * 1024;

    // Empty when the server is ready, else why it is not (an unreadable state or catalogue).
    const std::string& startError() const { return _startError; }
    // What the start did with a state file it could not use (kept under another name, which it
    // tells); empty when there was nothing to say.
    const std::string& startNotice() const { return _startNotice; }
    // The root URL the server is reached at ("http://127.0.0.1:<port>/"), for the addresses it gives.
    void setRootUrl(std::string url) { _rootUrl = std::move(url); }
    const std::string& rootUrl() const { return _rootUrl; }

    ApiReply handle(const ApiRequest& request);

    // One line per answered request: "POST <path> -> <status> <ok | error code>" (none for a
    // reply with nothing yet, ApiReply::wait, which the HTTP side holds and asks for again, and
    // logs when it answers).
    void setLog(std::function<void(const std::string&)> log) { _log = std::move(log); }
    // The line of a held request answered with the reply it was held with.
    void logLine(const ApiRequest& request, const ApiReply& reply);
    // Called, after a request whose changes were kept, with each player it kept a push for (one
    // listener: the HTTP side, which asks again for that player's replies it holds).
    void setPushListener(std::function<void(const std::string&)> listener) { _pushed = std::move(listener); }

    const Json& state() const { return _state; }
    const EndpointTable& endpoints() const { return _table; }
    const Catalogue& catalogue() const { return _catalogue; }

private:
    ApiReply dispatch(const ApiRequest& request, Json& working, std::vector<std::string>& pushedTo);
    // The error reply for a request refused before any handler runs; none when it may go on.
    std::optional<ApiReply> refusal(const ApiRequest& request) const;

    Options _options;
    SystemServerClock _systemClock;
    const IServerClock* _clock;
    ServerRandom _random;
    Catalogue _catalogue;
    StateFile _file;
    EndpointTable _table;
    Json _state;
    std::string _rootUrl = "http://127.0.0.1/";
    std::string _startError;
    std::string _startNotice;
    std::function<void(const std::string&)> _log;
    std::function<void(const std::string&)> _pushed;
};

}  // namespace qx::localserver

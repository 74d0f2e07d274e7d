/*
 * Answers requests against one JSON state, held in memory and saved through the state file. The
 * constructor loads the catalogue and then the state; an error there is remembered, and handle
 * answers every request with it. Otherwise a request passes the size and encoding checks, then
 * dispatch finds its endpoint, checks the session and runs the handler on a copy of the state.
 * Handle saves a changed copy before adopting it, and only then tells the push listener.
 */
#include "localserver/LocalGameServer.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

}  // namespace

// The initialisers read _options because the parameter has been moved from, so _options must stay
// declared before the members built from it.
LocalGameServer::LocalGameServer(Options options)
    : _options(std::move(options)),
      _clock(_options.clock ? _options.clock : &_systemClock),
      _random(_options.seed),
      _file(_options.dataFolder),
      _table(makeEndpointTable()) {
    _catalogue = Catalogue::load(_options.catalogueFile, _startError);
    if (!_startError.empty()) return;
    std::optional<Json> stored = _file.load(_startError);
    if (!_startError.empty()) return;
    if (stored) {
        const auto version = stored->find("version");
        // Both sides are compared as JSON values, so a version stored as a string does not match
        // the number.
        if (version != stored->end() && *version == Json(GameState::VERSION)) {
            _state = std::move(*stored);
            return;
        }
        // A state of another build: kept whole under a new name before a fresh one is written.
        const std::string found = version == stored->end() ? "no version" : "version " + version->dump();
        std::string keptAs;
        // Returning here keeps the fresh state from being saved over a file that could not be set
        // aside.
        if (!_file.setAside(_clock->nowSeconds(), keptAs, _startError)) return;
        _startNotice = "the state file " + _file.path() + " has " + found + ", not version " +
                       std::to_string(GameState::VERSION) + ": it is kept as " + keptAs + " and a fresh state is used";
    }
    _state = GameState::fresh(_catalogue, _clock->nowSeconds());
    _file.save(_state, _startError);
}

ApiReply LocalGameServer::handle(const ApiRequest& request) {
    if (!_startError.empty()) return ApiReply::error("SERVER_ERROR", _startError);
    if (std::optional<ApiReply> refused = refusal(request)) {
        logLine(request, *refused);
        return *refused;
    }
    // The handler works on a full copy, so dropping the copy is all it takes to undo a refused
    // request.
    Json working = _state;
    std::vector<std::string> pushedTo;
    ApiReply reply = dispatch(request, working, pushedTo);
    bool changed = false;
    // A request that leaves the state equal to what it was causes no write.
    if (!reply.isError && working != _state) {
        std::string error;
        // Saving comes before the swap: if it fails, memory keeps the old state and the caller
        // gets an error instead of a success that was not stored.
        if (_file.save(working, error)) {
            _state = std::move(working);
            changed = true;
        } else {
            reply = ApiReply::error("SERVER_ERROR", error);
        }
    }
    // A reply with nothing yet is held, and asked for again: logged once it answers.
    if (!reply.wait) logLine(request, reply);
    // Listeners run last, when _state already holds the changes, so a held request asked for again
    // sees them.
    if (changed && _pushed)
        for (const std::string& player : pushedTo) _pushed(player);
    return reply;
}

std::optional<ApiReply> LocalGameServer::refusal(const ApiRequest& request) const {
    const bool multipart = request.contentType.find("multipart/form-data") != std::string::npos;
    const std::size_t limit = multipart ? MAX_MULTIPART_BODY : MAX_FORM_BODY;
    // The limit itself is still accepted: a form of 4194304 bytes passes, one byte more is
    // refused.
    if (request.body.size() > limit)
        return ApiReply::error(multipart ? "FILE_TOO_BIG" : "INVALID_INPUT",
                               "the request body has more than " + std::to_string(limit) + " bytes");
    // Every text the server may keep or answer with is UTF-8; file parts are bytes.
    for (const auto& [name, value] : request.fields)
        if (!ApiRequest::isUtf8(name) || !ApiRequest::isUtf8(value))
            return ApiReply::error("INVALID_INPUT", "a field is not UTF-8 text");
    return std::nullopt;
}

ApiReply LocalGameServer::dispatch(const ApiRequest& request, Json& working, std::vector<std::string>& pushedTo) {
    const EndpointTable::Endpoint* endpoint = _table.find(request.path);
    if (!endpoint) return ApiReply::notFound(request.path);
    EndpointContext context(request, working, _catalogue, *_clock, _random, _rootUrl, _options.clipsFolder);
    context.trustsDeviceStoreReceipts = _options.trustDeviceStoreReceipts;
    try {
        if (endpoint->access != Access::Open) {
            const std::optional<std::string> userId = request.field("userId");
            const bool given = userId && !userId->empty();
            // Endpoints that are neither Open nor Session may be called without a player, but a
            // userId that is given must still be proved by its token.
            if (given || endpoint->access == Access::Session) {
                if (!given) EndpointContext::fail("AUTHENTICATION_FAILED", "no player: userId is missing");
                const std::string token = request.text("authToken");
                const std::optional<std::string> owner = context.game.sessionUser(token);
                // An owner that is absent compares unequal to any userId, so an unknown token is
                // refused by the same test as another player's.
                if (token.empty() || owner != *userId)
                    EndpointContext::fail("AUTHENTICATION_FAILED", "no session of " + *userId + " has that authToken");
                context.userId = *userId;
                context.token = token;
                context.game.noteSeen(*userId, context.nowSeconds());
            }
        }
        ApiReply reply = endpoint->handler(context);
        // Reached only when the handler returns; after an exception the caller's list stays empty.
        pushedTo = std::move(context.pushedTo);
        return reply;
    } catch (const ApiFailure& failure) {
        return ApiReply::error(failure.code, failure.message);
    } catch (const nlohmann::json::exception& e) {
        // This exception derives from std::exception, so its clause must stay ahead of the general
        // one, or malformed input would be reported as SERVER_ERROR.
        return ApiReply::error("INVALID_INPUT", std::string("malformed data: ") + e.what());
    } catch (const std::exception& e) {
        // Nothing a request holds stops the server: the request is refused, the state kept.
        return ApiReply::error("SERVER_ERROR", std::string("the request could not be answered: ") + e.what());
    }
}

void LocalGameServer::logLine(const ApiRequest& request, const ApiReply& reply) {
    if (!_log) return;
    std::string outcome = "ok";
    if (reply.isError) {
        const Json body = Json::parse(reply.body, nullptr, false);
        // A body with error "INVALID_STATE" and message "no new tier reached" is logged as
        // "INVALID_STATE (no new tier reached)"; a body that is no JSON object gives just "error".
        outcome = body.is_object() ? body.value("error", "error") + " (" + body.value("message", "") + ")" : "error";
    }
    _log(request.method + " " + request.path + " -> " + std::to_string(reply.status) + " " + outcome);
}

}  // namespace qx::localserver

#include "localserver/LocalGameServer.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

}  // namespace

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
    if (stored && stored->value("version", 0) == GameState::VERSION) {
        _state = std::move(*stored);
    } else {
        _state = GameState::fresh(_catalogue, _clock->nowSeconds());
        _file.save(_state, _startError);
    }
}

ApiReply LocalGameServer::handle(const ApiRequest& request) {
    if (!_startError.empty()) return ApiReply::error("SERVER_ERROR", _startError);
    Json working = _state;
    ApiReply reply = dispatch(request, working);
    if (!reply.isError && working != _state) {
        std::string error;
        if (_file.save(working, error)) {
            _state = std::move(working);
        } else {
            reply = ApiReply::error("SERVER_ERROR", error);
        }
    }
    logLine(request, reply);
    return reply;
}

ApiReply LocalGameServer::dispatch(const ApiRequest& request, Json& working) {
    const EndpointTable::Endpoint* endpoint = _table.find(request.path);
    if (!endpoint) return ApiReply::notFound(request.path);
    EndpointContext context(request, working, _catalogue, *_clock, _random, _rootUrl, _options.clipsFolder);
    context.trustsDeviceStoreReceipts = _options.trustDeviceStoreReceipts;
    try {
        if (endpoint->access != Access::Open) {
            const std::optional<std::string> userId = request.field("userId");
            const bool given = userId && !userId->empty();
            if (given || endpoint->access == Access::Session) {
                if (!given) EndpointContext::fail("AUTHENTICATION_FAILED", "no player: userId is missing");
                const std::string token = request.text("authToken");
                const std::optional<std::string> owner = context.game.sessionUser(token);
                if (token.empty() || owner != *userId)
                    EndpointContext::fail("AUTHENTICATION_FAILED", "no session of " + *userId + " has that authToken");
                context.userId = *userId;
                context.token = token;
            }
        }
        return endpoint->handler(context);
    } catch (const ApiFailure& failure) {
        return ApiReply::error(failure.code, failure.message);
    } catch (const nlohmann::json::exception& e) {
        return ApiReply::error("INVALID_INPUT", std::string("malformed data: ") + e.what());
    }
}

void LocalGameServer::logLine(const ApiRequest& request, const ApiReply& reply) {
    if (!_log) return;
    std::string outcome = "ok";
    if (reply.isError) {
        const Json body = Json::parse(reply.body, nullptr, false);
        outcome = body.is_object() ? body.value("error", "error") + " (" + body.value("message", "") + ")" : "error";
    }
    _log(request.method + " " + request.path + " -> " + std::to_string(reply.status) + " " + outcome);
}

}  // namespace qx::localserver

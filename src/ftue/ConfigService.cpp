/*
 * Holds the onboarding configuration, starting from the built-in copy and swapping in a downloaded
 * document if that passes the check. Callers wait on one shared future for the download's end,
 * then read whichever copy is in use.
 */
#include "ftue/ConfigService.h"

#include "app/config/GameConfig.h"
#include "core/log/Logger.h"
#include "core/sdk/Vono.h"
#include "ftue/DefaultConfig.h"
#include "server/VonoJSONRequest.h"

namespace qx {

ConfigService::ConfigService() : _raw(DefaultConfig::forEnvironment(Vono::environment())) {}

ConfigService::~ConfigService() = default;

FuturePtr ConfigService::loadFTUEConfig() {
    auto trigger = std::make_shared<TriggerFuture>();
    // The shared future also marks that the download was started, so a second call, even after a
    // failure, sends no new request.
    if (!_downloadEnded) {
        _downloadEnded = std::make_shared<TriggerFuture>();
        const std::string path = Vono::environment() == Vono::ENVIRONMENT_TEST ? TEST_CONFIG_PATH : CONFIG_PATH;
        _request = VonoJSONRequest::call(GameConfig::FTUE_CONFIG_URL() + path, {}, "GET", LOAD_TIMEOUT_MS);
        // The answer may arrive after the service is gone, so the guard is tested before any
        // member is touched.
        const Guard alive = _lifetime.guard();
        _request->onResult([this, alive](const Either& result) {
            if (!alive.expired()) onDownloadEnded(result);
        });
    }
    trigger->bind(_downloadEnded);
    return trigger;
}

void ConfigService::onDownloadEnded(const Either& result) {
    _request.reset();
    if (result.isRight() && isUsable(result.value()))
        _raw = result.value();
    else if (result.isRight())
        Logger::warn("[ConfigService]", "the onboarding configuration lacks keys it needs; the built-in copy stays");
    // Completed last, on failure too, so that waiting callers read the settled configuration and
    // are never left hanging.
    _downloadEnded->complete();
}

Value ConfigService::getConfigData() const { return _raw.isObject() ? _raw : Value::object(); }

bool ConfigService::isUsable(const Value& document) {
    if (!document.isObject()) return false;
    const Value& personalization = document.get("playlistPersonalizationData");
    return document.get("playlistByDemographic").isList() && document.get("playlistDefaults").isList() &&
           document.get("playlistLocalizedSubstitutes").isObject() && personalization.isObject() &&
           personalization.get("decades").isList();
}

}  // namespace qx

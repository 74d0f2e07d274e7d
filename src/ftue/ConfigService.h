#pragma once

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

class VonoURLRequest;

// The onboarding configuration of one flow machine: the built-in copy of the SDK environment
// until a download from the public storage replaces it whole. Nothing is stored locally.
class ConfigService {
public:
    // The document paths below the storage root (GameConfig::FTUE_CONFIG_URL).
    static constexpr const char* CONFIG_PATH = "game-config/game-config.json";
    static constexpr const char* TEST_CONFIG_PATH = "game-config/game-config_test.json";
    // How long the download may take before the built-in copy is kept.
    static constexpr TimeMs LOAD_TIMEOUT_MS = 10000;

    ConfigService();
    ~ConfigService();
    ConfigService(const ConfigService&) = delete;
    ConfigService& operator=(const ConfigService&) = delete;

    // Completes (never fails) once the download has ended, whether it brought a usable document
    // or not. The download is made once per service; later calls wait for the same one.
    FuturePtr loadFTUEConfig();
    // The configuration in use; an empty object when there is none.
    Value getConfigData() const;

    // Whether a downloaded document can stand in for the built-in copy: an object whose keys
    // that the onboarding reads have their kinds.
    static bool isUsable(const Value& document);

private:
    void onDownloadEnded(const Either& result);

    Value _raw;
    std::shared_ptr<VonoURLRequest> _request;
    TriggerFuturePtr _downloadEnded;
    Lifetime _lifetime;
};

}  // namespace qx

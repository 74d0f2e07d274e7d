#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IStartupLoader.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

class IDeviceCapabilities;
class IDeviceIdBridge;
class IFacebook;
class IStorageManager;
class MiniRequest;

// The app's first requests, made while the main module starts: the device location (always),
// the experiment assignments (unless the stored player holds them), and the player's refresh
// when a signed-in player is stored, as a difference refresh when a cached refresh of the
// current week and version exists, and not at all when the daily bonus of such a week is due.
// One instance per process, shared by the preloader and the main module.
class QuavixStartupLoader final : public IStartupLoader {
public:
    // What the loader reads: the app's storage, the native bridges, and the application
    // descriptor's id and entitlements text. Missing services read as absent.
    struct Services {
        std::shared_ptr<IStorageManager> storage;
        std::shared_ptr<IDeviceIdBridge> deviceIds;
        std::shared_ptr<IDeviceCapabilities> capabilities;
        std::shared_ptr<IFacebook> facebook;
        std::string applicationId;
        std::string entitlements;
    };

    // The version a cached refresh must carry in `_cachedVersion` (or carry none) for `since`.
    static constexpr int cachedVersion = 2;
    // The stored files, by storage key.
    static constexpr const char* INSTALL_ID = "vonosdkTrackingInstallId.txt";
    static constexpr const char* USER_DATA_FILE = "myobject72.file";
    static constexpr const char* PVP_DATA_FILE = "clientRefresh";
    static constexpr const char* PUSH_NOTIF_KEY_FILE = "PushNotificationToken.file";
    static constexpr const char* NEXT_DAILY_BONUS_TIME_FILE = "nextDailyBonusTime";
    // How long the device ids are waited for.
    static constexpr TimeMs DEVICE_IDS_TIMEOUT_MS = 3000;

    // The single instance, made on first use.
    static QuavixStartupLoader& instance();
    // Drops it (tests).
    static void resetInstance();

    ~QuavixStartupLoader() override;
    QuavixStartupLoader(const QuavixStartupLoader&) = delete;
    QuavixStartupLoader& operator=(const QuavixStartupLoader&) = delete;

    // Installs what init reads; before init.
    void setServices(Services services);
    // Starts the early work; the preloader calls it once per process (later calls do nothing).
    void init();

    // The install id: the stored one, else a new GUID followed by "Quavix"; fixed at first use.
    const std::string& installId();
    // The install id and the time in seconds of the early refresh; none on every other path.
    const std::optional<std::string>& sessionId() const { return _sessionId; }
    // Whether the early refresh goes out without `since`.
    bool needsFullUserRefresh() const override { return _needsFullUserRefresh; }
    // -1 before init, 0 without stored credentials, 1 with them.
    int getTokenStatus() const { return _tokenStatus; }
    // True when there is no early refresh request or it is used up.
    bool isQuavixInitPurged() const override;
    // The location reply: at once when it has come, else when it comes; none for callers
    // waiting when the request fails, and never for later ones.
    void onGotLocation(Callback callback);
    // Posts "api/v3/me/experiment/get" with `installId`, plus `userId` and `authToken` when
    // both are given; it becomes the current experiment request.
    void requestExperiments(const std::string& installId, const std::optional<std::string>& userId,
                            const std::optional<std::string>& authToken);
    // Posts "api/v3/device/location" and keeps its reply as the location.
    void getLocation();

    // IStartupLoader.
    bool isExperimentGetPurged() const override;
    void onExperimentGet(Callback callback) override;
    void onQuavixInit(Callback callback) override;

private:
    QuavixStartupLoader();

    // The stored value of key; null when missing, and null with a trace when unreadable.
    Value readStored(const std::string& key) const;
    // The `since` of the early refresh: 0 for a full one, none when the refresh is skipped.
    std::optional<Value> chooseSince(double now) const;
    void addSessionStartFields(Value& fields) const;
    // Gathers the device ids once; callback gets them when gathering ends.
    void gatherDeviceIds(Callback callback);
    void endDeviceIdGathering();

    Services _services;
    bool _initStarted = false;
    std::shared_ptr<MiniRequest> _qxInit;
    std::shared_ptr<MiniRequest> _experimentGet;
    std::shared_ptr<MiniRequest> _getLocationRequest;
    Value _locationData;
    std::optional<std::string> _installId;
    std::optional<std::string> _sessionId;
    double _nextDailyBonusTime = -1;
    int _tokenStatus = -1;
    bool _needsFullUserRefresh = false;
    std::optional<std::string> _authToken;
    std::optional<std::string> _userId;
    Value _deviceIds;
    Value _gatheringIds;
    int _idsCounted = 0;
    bool _gathering = false;
    std::vector<Callback> _deviceIdsCallbacks;
    Timer _deviceIdsTimer;
    Lifetime _lifetime;
};

}  // namespace qx

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/util/VonoEnvironment.h"
#include "platform/Signal.h"

namespace qx {

class AccountService;
class ChatService;
class ClientService;
class IStorageManager;
class NativeServiceRegistry;
class RealTimeService;
class ShopService;
class Store;
class TrackingService;
class VonoSignalQueue;
class VonoTools;

// The static entry of the in-house game SDK: configured once by the app entry, it hands out the
// SDK's services, follows the server connection state and is emptied at logout. Operations that
// the SDK refuses log an SDK error and return a failure (false, null, empty or a failed future).
class Vono {
public:
    // Handles errors the SDK reports to the app (kept by the signature; the facade uses none).
    using GenericErrorHandler = std::function<void(const Value& error)>;

    // Environment names.
    static constexpr std::string_view ENVIRONMENT_DEV = VonoEnvironment::ENVIRONMENT_DEV;
    static constexpr std::string_view ENVIRONMENT_TEST = VonoEnvironment::ENVIRONMENT_TEST;
    static constexpr std::string_view ENVIRONMENT_STAGE = VonoEnvironment::ENVIRONMENT_STAGE;
    static constexpr std::string_view ENVIRONMENT_PROD = VonoEnvironment::ENVIRONMENT_PROD;

    // The error of the services that need config first.
    static constexpr std::string_view NOT_CONFIGURED_ERROR = "call .config before using any services.";
    // The error of a second config.
    static constexpr std::string_view STATIC_ACCESS_ERROR = "Vono should be accessed only in a static way.";

    // The right to construct, private to the facade.
    class Token {
        friend class Vono;
        explicit Token() = default;
    };

    // Made only by config.
    explicit Vono(Token);
    Vono(const Vono&) = delete;
    Vono& operator=(const Vono&) = delete;
    ~Vono();

    // Installs how the facade reaches the services other parts of the app build; before config.
    static void setServiceHooks(VonoServiceHooks hooks);

    // Creates the facade: keeps the texts, a new pending initialize future, the tools, the
    // configured tracking service, the account and shop services. The tools are made over the
    // storage and registry unless a hook makes them. False (and an SDK error, and nothing
    // changed) when the facade already exists. genericErrorHandler is unused.
    static bool config(const std::string& clientType, const std::string& clientVersion, const std::string& environment,
                       std::shared_ptr<NativeServiceRegistry> registry, GenericErrorHandler genericErrorHandler = {},
                       std::optional<std::string> forcedSessionId = {});
    // Records the server connection state; dispatches onConnectionStatusChange on a change
    // (SDK-internal).
    static void setIsConnected(VonoSdkKey, bool flag);
    // Empties the SDK at logout: purges the store, deletes the stored user data and starts a new
    // pending initialize future. Before config only the store is purged, and the result is false
    // (SDK-internal).
    static bool reset(VonoSdkKey);
    // Fetches the pending e-mail reminders; a success completes the initialize future current
    // at that moment.
    static FuturePtr fetchPendingEmails();

    // The build kind given to config; empty and an SDK error before config.
    static std::string clientType();
    // The app version given to config; empty before config.
    static std::string clientVersion();
    // The environment given to config; empty before config (VonoEnvironment::current).
    static const std::string& environment();
    // Sets the environment text (tools and tests).
    static void setEnvironment(std::string environment);
    // The account service; null and an SDK error before config.
    static AccountService* accountService();
    // The shop service; null and an SDK error before config.
    static ShopService* shopService();
    // The SDK's device tools; null and an SDK error before config.
    static VonoTools* tools();
    // The current initialize future: pending until the first successful pending-e-mail fetch
    // (or the session's own completion) after config or the last reset; a failed future and an
    // SDK error before config.
    static TriggerFuturePtr initialize();
    // The chat singleton, made on first use; null when no hook reaches it.
    static ChatService* chatService();
    // The tracking singleton, made on first use; null when no hook reaches it.
    static TrackingService* tracking();
    // The client singleton, made on first use; null when no hook reaches it.
    static ClientService* client();
    // The model store, made on first use.
    static Store& store();
    // The signal queue, made on first use.
    static VonoSignalQueue& signalQueue();
    // The real-time service, made on first use.
    static RealTimeService& realTime();
    // The local storage the SDK uses; null until set.
    static const std::shared_ptr<IStorageManager>& storage();
    // Sets the local storage (the app entry, at its start).
    static void setStorage(std::shared_ptr<IStorageManager> storage);
    // The last known server connection state; true at start.
    static bool isConnected();
    // Dispatched with the new state when isConnected changes.
    static Signal<bool>& onConnectionStatusChange();

    // Back to the state of program start: no facade, hooks, storage, listeners, models, queued
    // signals or processors (tests).
    static void resetInstance();

private:
    // The facade, logging the not-configured error when there is none.
    static Vono* configured();

    std::string _clientType;
    std::string _clientVersion;
    std::shared_ptr<VonoTools> _tools;
    TrackingService* _tracking = nullptr;
    std::shared_ptr<AccountService> _accountService;
    std::shared_ptr<ShopService> _shopService;
    TriggerFuturePtr _initialize;
};

}  // namespace qx

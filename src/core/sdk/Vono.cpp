/*
 * Keeps the SDK's shared state in one function-local object and answers the static calls of Vono
 * from it. config builds the facade and fills it with services from the installed hooks, while the
 * store, the signal queue and the real-time service are made on demand and need no config. The
 * last two of these steps are tied together: the store and the real-time service are constructed
 * over the queue, so asking for either makes the queue first. resetInstance takes it all down
 * again in an order that keeps that link valid.
 */
#include "core/sdk/Vono.h"

#include "core/native/VonoTools.h"

#include <utility>

#include "core/sdk/RealTimeService.h"
#include "core/sdk/Store.h"
#include "core/sdk/VonoModel.h"
#include "core/log/VonoLogger.h"
#include "core/sdk/VonoSignalQueue.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
// Runs during static initialization and passes only a function pointer, so the state below need
// not exist yet.
const InstanceResets::Registration registration(InstanceResets::Core, &Vono::resetInstance);

// The SDK's static state: present from program start, the facade only after config.
struct VonoState {
    std::unique_ptr<Vono> facade;
    VonoServiceHooks hooks;
    // Starts true, so a first setIsConnected(true) counts as no change and no listener hears it.
    bool isConnected = true;
    std::shared_ptr<IStorageManager> storage;
    // The queue outlives the store and the real-time service that hold it.
    std::unique_ptr<VonoSignalQueue> signalQueue;
    std::unique_ptr<Store> store;
    std::unique_ptr<RealTimeService> realTime;
    Signal<bool> onConnectionStatusChange;
};

// Built on the first call, which lets static initializers of other units use it whatever order
// they run in.
VonoState& state() {
    static VonoState s;
    return s;
}

void notConfigured() { VonoLogger::error(std::string(Vono::NOT_CONFIGURED_ERROR)); }

}  // namespace

Vono::Vono(Token) {}

Vono::~Vono() = default;

void Vono::setServiceHooks(VonoServiceHooks hooks) { state().hooks = std::move(hooks); }

bool Vono::config(const std::string& clientType, const std::string& clientVersion, const std::string& environment,
                  std::shared_ptr<NativeServiceRegistry> registry, GenericErrorHandler /*genericErrorHandler*/,
                  std::optional<std::string> forcedSessionId) {
    auto& s = state();
    if (s.facade) {
        VonoLogger::error(std::string(STATIC_ACCESS_ERROR));
        return false;
    }
    // The facade is in place before the hooks run, so a hook that calls back into Vono finds it.
    // Services not made yet still read as null at that moment, such as accountService() during
    // createTools.
    s.facade = std::make_unique<Vono>(Token());
    Vono& v = *s.facade;
    v._clientType = clientType;
    v._clientVersion = clientVersion;
    VonoEnvironment::set(environment);
    v._initialize = std::make_shared<TriggerFuture>();
    // The default tools receive the storage held at this moment, so setStorage belongs before
    // config when no hook makes the tools.
    v._tools = s.hooks.createTools ? s.hooks.createTools() : std::make_shared<VonoTools>(s.storage, std::move(registry));
    // Tracking comes before the account service because that hook takes its result, which stays
    // null when no tracking hook is installed.
    if (s.hooks.configureTracking) v._tracking = s.hooks.configureTracking(forcedSessionId);
    if (s.hooks.createAccountService) v._accountService = s.hooks.createAccountService(v._tracking);
    if (s.hooks.createShopService) v._shopService = s.hooks.createShopService();
    return true;
}

void Vono::setIsConnected(VonoSdkKey, bool flag) {
    auto& s = state();
    if (flag == s.isConnected) return;
    // Stored before the dispatch, so a listener that asks isConnected() already gets the new
    // state.
    s.isConnected = flag;
    s.onConnectionStatusChange.dispatch(flag);
}

bool Vono::reset(VonoSdkKey) {
    auto& s = state();
    store().purgeStore(vono_sdk);
    if (!s.facade) {
        notConfigured();
        return false;
    }
    if (s.hooks.purgeMeData) s.hooks.purgeMeData();
    // The swap neither completes nor fails the earlier future. Whoever still holds that one must
    // call initialize() again to follow the new session.
    s.facade->_initialize = std::make_shared<TriggerFuture>();
    return true;
}

FuturePtr Vono::fetchPendingEmails() {
    auto& s = state();
    if (!s.hooks.fetchPendingEmails) {
        const std::string message = "Vono: no client service to fetch the pending e-mails";
        VonoLogger::error(message);
        return Future::failed(message);
    }
    auto request = s.hooks.fetchPendingEmails();
    // The hook may hand back null; the caller still gets a future, already failed.
    if (!request) return Future::failed("Vono: no pending e-mail request");
    request->onSuccess([] {
        // The future current now: after a reset during the request, the new one.
        if (auto& f = state().facade) f->_initialize->complete();
    });
    return request;
}

Vono* Vono::configured() {
    auto* facade = state().facade.get();
    if (!facade) notConfigured();
    return facade;
}

std::string Vono::clientType() {
    auto* v = configured();
    return v ? v->_clientType : std::string();
}

std::string Vono::clientVersion() {
    // Reads the facade directly instead of through configured(), so asking for the version before
    // config logs nothing.
    auto* v = state().facade.get();
    return v ? v->_clientVersion : std::string();
}

const std::string& Vono::environment() { return VonoEnvironment::current(); }

void Vono::setEnvironment(std::string environment) { VonoEnvironment::set(std::move(environment)); }

AccountService* Vono::accountService() {
    auto* v = configured();
    return v ? v->_accountService.get() : nullptr;
}

ShopService* Vono::shopService() {
    auto* v = configured();
    return v ? v->_shopService.get() : nullptr;
}

VonoTools* Vono::tools() {
    auto* v = configured();
    return v ? v->_tools.get() : nullptr;
}

TriggerFuturePtr Vono::initialize() {
    if (auto* v = configured()) return v->_initialize;
    // A fresh failed future spares callers a null test. A later config does not revive it, so they
    // have to ask again.
    auto failed = std::make_shared<TriggerFuture>();
    failed->fail(std::string(NOT_CONFIGURED_ERROR));
    return failed;
}

// This accessor and the next two go straight to their hooks without configured(), so they work
// before config and log nothing.
ChatService* Vono::chatService() {
    auto& hook = state().hooks.chatService;
    return hook ? hook() : nullptr;
}

TrackingService* Vono::tracking() {
    auto& hook = state().hooks.tracking;
    return hook ? hook() : nullptr;
}

ClientService* Vono::client() {
    auto& hook = state().hooks.client;
    return hook ? hook() : nullptr;
}

Store& Vono::store() {
    auto& s = state().store;
    if (!s) {
        s = std::make_unique<Store>(Store::Token(), signalQueue());
        // Models reach the store through this raw pointer. Until the first store() call it is null
        // and VonoModel::remove returns null.
        VonoModel::setStore(vono_sdk, s.get());
    }
    return *s;
}

VonoSignalQueue& Vono::signalQueue() {
    auto& q = state().signalQueue;
    if (!q) q = std::make_unique<VonoSignalQueue>(VonoSignalQueue::Token());
    return *q;
}

RealTimeService& Vono::realTime() {
    auto& r = state().realTime;
    if (!r) r = std::make_unique<RealTimeService>(RealTimeService::Token(), signalQueue());
    return *r;
}

// The singletons' own accessors are wired here, where the facade keeps them.
Store& Store::instance(VonoSdkKey) { return Vono::store(); }

VonoSignalQueue& VonoSignalQueue::instance(VonoSdkKey) { return Vono::signalQueue(); }

RealTimeService& RealTimeService::instance(VonoSdkKey) { return Vono::realTime(); }

const std::shared_ptr<IStorageManager>& Vono::storage() { return state().storage; }

void Vono::setStorage(std::shared_ptr<IStorageManager> storage) { state().storage = std::move(storage); }

bool Vono::isConnected() { return state().isConnected; }

Signal<bool>& Vono::onConnectionStatusChange() { return state().onConnectionStatusChange; }

void Vono::resetInstance() {
    auto& s = state();
    // The queue goes first: it may refer to signals of the store's models.
    if (s.signalQueue) s.signalQueue->purgeSignalDispatchQueue(vono_sdk);
    s.realTime.reset();
    // Cleared before the store is destroyed, so a model that someone else keeps alive cannot reach
    // a dead store.
    VonoModel::setStore(vono_sdk, nullptr);
    s.store.reset();
    s.signalQueue.reset();
    s.facade.reset();
    s.hooks = VonoServiceHooks();
    VonoEnvironment::set({});
    // Set directly rather than through setIsConnected, so the reset itself dispatches nothing.
    s.isConnected = true;
    s.storage.reset();
    // Only the listeners go; the signal object stays, and references obtained from
    // onConnectionStatusChange() remain valid.
    s.onConnectionStatusChange.removeAll();
}

}  // namespace qx

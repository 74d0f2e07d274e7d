/*
 * Sends the catalogue request, keeps its future while it is held, and passes the reply to disk and
 * to a processor. fetch starts the request and attaches the disk step; processed attaches the
 * processing once and gives later callers the same future. clear only forgets the future, so its
 * callbacks can still run: both check that the fetcher exists, and the processing one also checks
 * that its fetch is still held.
 */
#include "shop/PlaylistCatalogFetcher.h"

#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkErrors.h"
#include "core/util/TimeUtil.h"
#include "server/ServerError.h"

namespace qx {

bool PlaylistCatalogFetcher::failedOffline(const FuturePtr& fetch) {
    return fetch && fetch->isFailure() && ServerError::textOf(fetch->result()->getLeft()) == VonoSdkErrors::NOT_CONNECTED;
}

std::shared_ptr<IStorageManager> PlaylistCatalogFetcher::storage() {
    if (const auto& s = Vono::storage()) return s;
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

void PlaylistCatalogFetcher::fetch(const Sender& send, bool hold, std::function<void()> completionCallback) {
    _completionCallback = std::move(completionCallback);
    if (_fetch) return;
    _startTime = Loop::current().now();
    _processedFetch = nullptr;
    FuturePtr request = send();
    if (!hold || !request) return;
    _fetch = request;
    const auto store = storage();
    if (!store || !store->hasLargeCapacity()) return;
    // Stored before it is processed, even when the fetch is dropped meanwhile.
    request->onSuccess([this, guard = _lifetime.guard()](const Value& reply) {
        // The guard is tested first, as the fetcher may be gone by then; an error reply is neither
        // stored nor reported to the completion callback.
        if (guard.expired() || !reply.isObject() || reply.has("error")) return;
        storeOnDisk(reply);
        if (_completionCallback) _completionCallback();
    });
}

bool PlaylistCatalogFetcher::isOutdated(TimeMs period) const {
    // With a period of 900000 ms, a held fetch exactly that old is still current and one a
    // millisecond older is not, unless it failed offline.
    return !_fetch || failedOffline(_fetch) || !_startTime || Loop::current().now() - *_startTime > period;
}

FuturePtr PlaylistCatalogFetcher::processed(const Processor& processor, const std::function<void(const Value&)>& onError) {
    if (!_fetch) return nullptr;
    if (_processedFetch) return _processedFetch;
    auto out = std::make_shared<TriggerFuture>();
    // Set before the callback is attached, so a processor that calls processed again gets this
    // future and nothing is attached twice.
    _processedFetch = out;
    // Weak: a fetch that never ends must not keep itself alive through its own callback.
    _fetch->onResult([this, guard = _lifetime.guard(), fetch = std::weak_ptr<Future>(_fetch), out, processor,
                      onError](const Either& result) {
        // A dropped fetch ends its callers' futures as it ended, unprocessed.
        const bool held = !guard.expired() && _fetch && _fetch == fetch.lock();
        if (result.isRight()) {
            // Runs before out completes, so whoever waits on out finds the list already processed.
            if (held && processor) processor(result.getRight());
            out->complete();
        } else {
            out->fail(result.getLeft());
            if (held && onError) onError(result.getLeft());
        }
    });
    return out;
}

Value PlaylistCatalogFetcher::loadStored() const {
    const auto store = storage();
    if (!store || !store->hasLargeCapacity()) return Value();
    Value stored = store->loadObject(STORAGE_KEY);
    return stored.isObject() && stored.has("_cachedVersion") ? stored : Value();
}

void PlaylistCatalogFetcher::clear() {
    _fetch = nullptr;
    _processedFetch = nullptr;
    _startTime.reset();
}

void PlaylistCatalogFetcher::storeOnDisk(Value reply) const {
    const auto store = storage();
    if (!store) return;
    // Server time is what the display times below are compared with, while the stored timestamp
    // comes from the loop's clock, in seconds.
    const double now = TimeUtil::serverTime();
    reply.set("_cachedLocalTimestamp", Loop::current().epochMs() / 1000.0);
    reply.set("_cachedVersion", CACHE_VERSION);
    // The hidden playlists due later are kept among the shown ones too.
    Value playlists = reply.get("playlists");
    if (!playlists.isList()) {
        playlists = Value::list();
        reply.set("playlists", playlists);
    }
    // With now at 1000, a hidden record due at 1500 is added and one due at 900 is not.
    if (const Value::List* hidden = reply.get("hiddenPlaylists").asList())
        for (const Value& record : *hidden)
            if (record.get("displayTimestamp").toNumber(0) > now) playlists.push(record);
    store->storeObject(STORAGE_KEY, reply);
}

}  // namespace qx

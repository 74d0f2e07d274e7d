#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

class IStorageManager;

// The playlist list's fetch: at most one held request, processed at most once, and the disk
// copy of its replies ("playlistCatalog") on devices with large storage capacity. A dropped
// fetch still finishes: its reply is stored on disk and the completion callback runs, but it is
// not processed.
class PlaylistCatalogFetcher {
public:
    static constexpr TimeMs REFRESH_PERIOD = 900000;
    static constexpr const char* STORAGE_KEY = "playlistCatalog";
    static constexpr int CACHE_VERSION = 2;

    // Turns one list (a reply, or the stored copy) into the catalogue.
    using Processor = std::function<void(const Value& list)>;
    // Sends the list request and gives its future.
    using Sender = std::function<FuturePtr()>;

    PlaylistCatalogFetcher() = default;
    PlaylistCatalogFetcher(const PlaylistCatalogFetcher&) = delete;
    PlaylistCatalogFetcher& operator=(const PlaylistCatalogFetcher&) = delete;

    // Records the completion callback; unless a fetch is held, records the start, sends and,
    // with hold (a user id is known), holds the request and has its replies stored on disk.
    void fetch(const Sender& send, bool hold, std::function<void()> completionCallback);
    // Whether a fetch is held.
    bool hasFetch() const { return _fetch != nullptr; }
    // Whether the held fetch is still waiting for its reply.
    bool isInFlight() const { return _fetch && !_fetch->isComplete(); }
    // No fetch is held, the held one failed for want of a network (a failure of the server's
    // stays held), or it started more than period ms ago.
    bool isOutdated(TimeMs period) const;
    // The held fetch, processed once: the first call attaches processor and onError (which
    // hears its failure). Null when no fetch is held.
    FuturePtr processed(const Processor& processor, const std::function<void(const Value&)>& onError);
    // The stored copy when the device has large capacity and the copy carries
    // "_cachedVersion"; null otherwise.
    Value loadStored() const;
    // Lets the held fetch go: back to none, never started, not processed.
    void clear();

    // Whether fetch failed because the device had no network ("NOT_CONNECTED_ERROR").
    static bool failedOffline(const FuturePtr& fetch);
    // The storage of the disk copy; null when there is none.
    static std::shared_ptr<IStorageManager> storage();

private:
    void storeOnDisk(Value reply) const;

    std::optional<TimeMs> _startTime;
    FuturePtr _fetch;
    // The held fetch with its processing attached; null until the first processed call.
    TriggerFuturePtr _processedFetch;
    std::function<void()> _completionCallback;
    Lifetime _lifetime;
};

}  // namespace qx

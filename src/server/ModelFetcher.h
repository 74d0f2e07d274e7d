#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

// Batches single-model requests: every id asked for within one window (opened by the first ask
// after a quiet time, never extended) goes out in one fetch, and every asker of one id gets the
// same future until its reply. An id that a request under way already asks for (one of the
// fetcher's own or, through underWay, any other) joins that request's reply instead of being
// asked again. T has id() giving the model's id (text or optional text).
template <class T>
class ModelFetcher {
public:
    // The model cached under an id; null when there is none.
    using CacheLookup = std::function<std::shared_ptr<T>(const std::string& id)>;
    // Fetches the models of ids: a future of a list of models.
    using Fetch = std::function<FuturePtr(const std::vector<std::string>& ids)>;
    // A request under way elsewhere that asks for an id: a future of that id's model (failing
    // as a batch does), or null when none asks for it.
    using UnderWay = std::function<FuturePtr(const std::string& id)>;

    static constexpr TimeMs DEFAULT_WINDOW = 1000;

    ModelFetcher(CacheLookup cacheLookup, Fetch fetch, TimeMs window = DEFAULT_WINDOW, UnderWay underWay = {})
        : _cacheLookup(std::move(cacheLookup)), _fetch(std::move(fetch)), _underWay(std::move(underWay)), _window(window) {}
    ModelFetcher(const ModelFetcher&) = delete;
    ModelFetcher& operator=(const ModelFetcher&) = delete;

    // The model of modelId: at once from the cache when useCache and cached, else from the next
    // batch (or the one under way). Fails without a value for an empty id or an id the reply
    // lacks, with the fetch's error when the fetch fails. An id asked with the cache that another
    // reply has cached by the time its batch goes out is answered from the cache instead; one
    // that another request asks for by then joins that request.
    FuturePtr batchLoadModel(const std::string& modelId, bool useCache = true) {
        if (modelId.empty()) return Future::failed();
        if (useCache && _cacheLookup)
            if (auto cached = _cacheLookup(modelId)) return Future::completed(Value(cached));
        if (auto it = _queued.find(modelId); it != _queued.end()) {
            if (!useCache) _pastCache.insert(modelId);
            return it->second;
        }
        if (auto it = _inFlight.find(modelId); it != _inFlight.end()) return it->second;
        if (FuturePtr running = underWay(modelId)) return join(modelId, running);
        if (!_timer.active()) _timer = Loop::current().setTimeout(_window, [this] { sendBatch(); });
        auto pending = std::make_shared<TriggerFuture>();
        _queued.emplace(modelId, pending);
        if (!useCache) _pastCache.insert(modelId);
        return pending;
    }

private:
    using Table = std::map<std::string, TriggerFuturePtr, std::less<>>;

    static std::optional<std::string> idOf(const T& model) {
        const auto& id = model.id();
        return std::optional<std::string>(id);
    }

    FuturePtr underWay(const std::string& id) const { return _underWay ? _underWay(id) : nullptr; }

    // The id's future (a new one unless given) follows a request under way elsewhere, and
    // stands in the in-flight table until that request ends.
    TriggerFuturePtr join(const std::string& id, const FuturePtr& running,
                          TriggerFuturePtr joined = std::make_shared<TriggerFuture>()) {
        _inFlight[id] = joined;
        running->onResult([this, guard = _lifetime.guard(), id, joined](const Either& result) {
            if (guard.expired()) return;
            if (auto it = _inFlight.find(id); it != _inFlight.end() && it->second == joined) _inFlight.erase(it);
            if (result.isRight())
                joined->complete(result.getRight());
            else
                joined->fail(result.getLeft());
        });
        return joined;
    }

    void sendBatch() {
        Table queued = std::exchange(_queued, {});
        const std::set<std::string, std::less<>> pastCache = std::exchange(_pastCache, {});
        Table batch;
        std::vector<std::pair<TriggerFuturePtr, Value>> cachedMeanwhile;
        for (auto& [id, future] : queued) {
            std::shared_ptr<T> cached = _cacheLookup && !pastCache.count(id) ? _cacheLookup(id) : nullptr;
            if (cached) {
                cachedMeanwhile.emplace_back(future, Value(cached));
            } else if (FuturePtr running = underWay(id)) {
                // Asked for since it was queued, by a request that is still on its way.
                join(id, running, future);
            } else {
                batch.emplace(id, future);
            }
        }
        for (auto& [future, model] : cachedMeanwhile) future->complete(model);
        if (batch.empty()) return;
        std::vector<std::string> ids;
        for (const auto& [id, future] : batch) {
            ids.push_back(id);
            _inFlight[id] = future;
        }
        FuturePtr request = _fetch ? _fetch(ids) : Future::failed();
        request->onResult([this, guard = _lifetime.guard(), batch](const Either& result) {
            if (guard.expired()) return;
            if (result.isRight()) {
                if (const Value::List* models = result.getRight().asList()) {
                    for (const Value& item : *models) {
                        auto model = item.template as<T>();
                        auto id = model ? idOf(*model) : std::nullopt;
                        if (!id) continue;
                        auto it = _inFlight.find(*id);
                        if (it == _inFlight.end()) continue;
                        TriggerFuturePtr future = it->second;
                        _inFlight.erase(it);
                        future->complete(item);
                    }
                }
            }
            const Value error = result.isLeft() ? result.getLeft() : Value();
            for (const auto& [id, future] : batch) {
                // Only this batch's own future: the id may have been asked for anew since.
                auto it = _inFlight.find(id);
                if (it == _inFlight.end() || it->second != future) continue;
                _inFlight.erase(it);
                future->fail(error);
            }
        });
    }

    CacheLookup _cacheLookup;
    Fetch _fetch;
    UnderWay _underWay;
    TimeMs _window;
    // Ids asked for and not yet requested, and those of them asked past the cache.
    Table _queued;
    std::set<std::string, std::less<>> _pastCache;
    // Ids whose request is under way.
    Table _inFlight;
    Timer _timer;
    Lifetime _lifetime;
};

}  // namespace qx

/*
 * Keeps listener registrations by key and calls them when a subclass triggers an update. If the
 * list is empty after the walk, the value is kept for a later claiming listener, with a newer
 * unheard value replacing the older one.
 */
#include "server/AbstractProxy.h"

namespace qx {

void AbstractProxy::purge() { _listeners.clear(); }

std::size_t AbstractProxy::getCount() const {
    std::size_t n = 0;
    for (const auto& [key, list] : _listeners)
        for (const Registration& r : list) n += r.alive() ? 1 : 0;
    return n;
}

void AbstractProxy::addListener(const std::string& key, const ListenerPtr& listener, bool claimUncapturedUpdate,
                                const Lifetime* owner) {
    if (!listener) return;
    Registration r{listener, owner ? owner->guard() : Guard(), owner != nullptr};
    _listeners[key].push_back(r);
    if (!claimUncapturedUpdate) return;
    auto kept = _keptUpdates.find(key);
    if (kept == _keptUpdates.end()) return;
    // The claimer gets the value as it was at the update, not the current attribute. It is copied
    // and its entry erased before the call, so the listener may itself change the kept updates.
    const Value value = kept->second;
    _keptUpdates.erase(kept);
    listener->call(listener->takesValue() ? value : Value());
}

void AbstractProxy::removeListener(const std::string& key, const ListenerPtr& listener) {
    auto it = _listeners.find(key);
    if (it == _listeners.end()) return;
    std::erase_if(it->second, [&](const Registration& r) { return r.listener == listener; });
}

std::size_t AbstractProxy::getNumberOfListener(const std::string& key) const {
    auto it = _listeners.find(key);
    if (it == _listeners.end()) return 0;
    std::size_t n = 0;
    for (const Registration& r : it->second) n += r.alive() ? 1 : 0;
    return n;
}

void AbstractProxy::triggerUpdate(const std::string& key) {
    std::vector<Registration>& list = _listeners[key];
    std::erase_if(list, [](const Registration& r) { return !r.alive(); });
    // By index over the live list: a listener added meanwhile is called in this walk too.
    for (std::size_t i = 0; i < _listeners[key].size(); ++i) {
        // The registration is copied because a listener that adds another for this key can
        // reallocate the vector during the call.
        const Registration r = _listeners[key][i];
        if (!r.alive()) continue;
        r.listener->call(r.listener->takesValue() ? getAttr(key) : Value());
    }
    // Registrations with ended owners were pruned above, so they do not count as having heard the
    // update. A heard update also drops an older kept value, which would be stale for a claimer.
    if (_listeners[key].empty())
        _keptUpdates.insert_or_assign(key, getAttr(key));
    else
        _keptUpdates.erase(key);
}

}  // namespace qx

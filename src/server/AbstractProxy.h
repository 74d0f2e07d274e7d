#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"

namespace qx {

// Listener lists per attribute key of a data holder. An update of a key calls its listeners
// with the attribute's value; an update that nobody heard is kept, and the next listener that
// claims it receives it at once.
class AbstractProxy {
public:
    // One registered callback; the same listener may be registered twice and is then called
    // twice. A listener that takes no argument is called without one.
    class Listener {
    public:
        // Whether it takes the value.
        bool takesValue() const { return _takesValue; }
        void call(const Value& value) const { _fn(value); }

        template <class Fn>
        static std::shared_ptr<const Listener> make(Fn&& fn) {
            auto l = std::make_shared<Listener>();
            if constexpr (std::is_invocable_v<Fn&, const Value&>) {
                l->_fn = std::forward<Fn>(fn);
                l->_takesValue = true;
            } else {
                static_assert(std::is_invocable_v<Fn&>, "a listener takes the value or nothing");
                l->_fn = [f = std::decay_t<Fn>(std::forward<Fn>(fn))](const Value&) mutable { f(); };
            }
            return l;
        }

    private:
        std::function<void(const Value&)> _fn;
        bool _takesValue = false;
    };
    using ListenerPtr = std::shared_ptr<const Listener>;

    AbstractProxy() = default;
    virtual ~AbstractProxy() = default;
    AbstractProxy(const AbstractProxy&) = delete;
    AbstractProxy& operator=(const AbstractProxy&) = delete;

    // Drops every listener list; kept updates stay.
    virtual void purge();
    // The number of registrations over all keys.
    virtual std::size_t getCount() const;

    // Appends the listener to key's list. When claiming and an unheard update of key is kept,
    // calls it at once with the kept value and forgets it. With an owner, the listener ends
    // with the owner.
    virtual void addListener(const std::string& key, const ListenerPtr& listener, bool claimUncapturedUpdate = false,
                             const Lifetime* owner = nullptr);
    // The same with a callback made into a listener, which is returned (for removeListener).
    template <class Fn>
    ListenerPtr listen(const std::string& key, Fn&& fn, bool claimUncapturedUpdate = false,
                       const Lifetime* owner = nullptr) {
        ListenerPtr l = Listener::make(std::forward<Fn>(fn));
        addListener(key, l, claimUncapturedUpdate, owner);
        return l;
    }
    // Removes every registration of listener from key's list.
    virtual void removeListener(const std::string& key, const ListenerPtr& listener);

protected:
    // The length of key's list.
    virtual std::size_t getNumberOfListener(const std::string& key) const;
    // Calls key's listeners, in order, with getAttr(key) read as each is called (listeners
    // added meanwhile are called too); with no listener the value is kept for a claimer.
    virtual void triggerUpdate(const std::string& key);
    // The attribute a key names; null for a key that names nothing.
    virtual Value getAttr(const std::string& key) const = 0;

private:
    struct Registration {
        ListenerPtr listener;
        Guard owner;
        bool hasOwner = false;
        bool alive() const { return guardAlive(hasOwner, owner); }
    };

    std::map<std::string, std::vector<Registration>, std::less<>> _listeners;
    std::map<std::string, Value, std::less<>> _keptUpdates;
};

}  // namespace qx

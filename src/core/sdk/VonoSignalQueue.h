#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/value/Value.h"
#include "core/sdk/VonoSdkKey.h"
#include "platform/Object.h"
#include "platform/Signal.h"

namespace qx {

namespace detail {

// The argument a queued signal is dispatched with, made from its queued value.
template <class A>
A signalArgument(const Value& v) {
    if constexpr (std::is_same_v<A, Value>) {
        return v;
    } else if constexpr (requires { typename A::element_type; } &&
                         std::is_same_v<A, std::shared_ptr<typename A::element_type>>) {
        return v.as<typename A::element_type>();
    } else if constexpr (std::is_same_v<A, std::string>) {
        return v.toText();
    } else if constexpr (std::is_same_v<A, bool>) {
        return v.toBool();
    } else {
        static_assert(std::is_arithmetic_v<A>, "a queued signal carries a Value, an object, a text, a flag or a number");
        return static_cast<A>(v.toNumber());
    }
}

}  // namespace detail

// Collects (signal, value) pairs, each once, and dispatches them together at a release, between
// preQueue and postQueue, which carry the exact classes of the queued values. Signals that
// listeners queue during a release go out in the same release. A queued signal must outlive the
// release (model and store signals do: the queue holds the model, the SDK holds the store).
// A signal that nobody listens to when it is queued is not queued: nothing would take it, and a
// producer that no release follows would otherwise keep its values for the whole session.
// Taking a value out (forget) costs the same at any length of the queue.
// Reached as Vono::signalQueue().
class VonoSignalQueue {
public:
    using Classes = std::vector<std::type_index>;

    // The right to construct: only the facade makes the singleton.
    class Token {
        friend class Vono;
        Token() = default;
    };

    explicit VonoSignalQueue(Token);
    VonoSignalQueue(const VonoSignalQueue&) = delete;
    VonoSignalQueue& operator=(const VonoSignalQueue&) = delete;
    ~VonoSignalQueue();

    // The singleton (SDK-internal); the same as Vono::signalQueue().
    static VonoSignalQueue& instance(VonoSdkKey);

    // Dispatched at a release, before the queued signals, with the classes of the queued values
    // in the order first met; not dispatched when no value has a class.
    Signal<const Classes&> preQueue;
    // Dispatched at a release after the queued signals, with the same classes.
    Signal<const Classes&> postQueue;

    // Queues signal for value; true when that pair was already queued (and nothing was done).
    // The signal is dispatched with the value, or with nothing (a default argument) for null.
    // A signal without listeners is let go at once (false, and nothing is queued).
    template <class... A>
    bool queueSignalWithValue(Signal<A...>& signal, const Value& value) {
        static_assert(sizeof...(A) <= 1, "a queued signal carries one value or none");
        if (signal.numListeners() == 0) return false;
        return queue(&signal, [&signal](const Value& v) { dispatchWith(signal, v); }, value);
    }
    // Whether signal is queued for value.
    template <class... A>
    bool signalIsQueued(const Signal<A...>& signal, const Value& value) const {
        return isQueued(&signal, value);
    }
    // Dispatches everything queued, then what listeners queued meanwhile, until the queue is empty.
    void releaseSignalDispatchQueue();
    // Empties the queue without dispatching (SDK-internal).
    void purgeSignalDispatchQueue(VonoSdkKey);
    // Takes every signal queued for value out of the queue, undispatched, and lets go of the
    // value; the other values keep their order (SDK-internal).
    void forget(VonoSdkKey, const Value& value);

private:

    // A value told apart by identity for lists, objects and references, by value otherwise.
    struct Key {
        int kind = 0;
        double number = 0;
        std::string text;
        const void* identity = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Queued {
        const void* signal;
        std::function<void(const Value&)> dispatch;
    };
    struct Entry {
        Value value;
        std::vector<Queued> signals;
    };

    static Key keyOf(const Value& v);
    bool queue(const void* signal, std::function<void(const Value&)> dispatch, const Value& value);
    bool isQueued(const void* signal, const Value& value) const;

    template <class... A>
    static void dispatchWith(Signal<A...>& signal, const Value& v) {
        if constexpr (sizeof...(A) == 0) {
            signal.dispatch();
        } else {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            Arg arg = detail::signalArgument<Arg>(v);
            signal.dispatch(arg);
        }
    }

    using Entries = std::list<Entry>;
    // Adds the class of a newly queued value to the changed classes.
    void countClass(const Value& value);

    Entries _entries;  // in the order each value was first queued
    std::unordered_map<Key, Entries::iterator, KeyHash> _index;
    Classes _classes;
    // How many queued values have each class of _classes.
    std::unordered_map<std::type_index, std::size_t> _classCounts;
};

}  // namespace qx

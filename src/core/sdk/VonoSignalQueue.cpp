/*
 * Gathers signals under the values they concern and sends them out together, so a value that
 * changes many times between two releases reaches each signal once. Queuing files the signal in
 * the value's entry, in a list kept in arrival order; a hash index leads from a value's key to its
 * place in that list. A release takes the whole list and dispatches it between preQueue and
 * postQueue. Entries, index, class list and class counts describe the same queued values, so code
 * that changes one must bring the others along.
 */
#include "core/sdk/VonoSignalQueue.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <functional>
#include <optional>
#include <exception>
#include <utility>

#include "core/log/Error.h"
#include "core/log/Logger.h"


namespace qx {

VonoSignalQueue::VonoSignalQueue(Token) {}

VonoSignalQueue::~VonoSignalQueue() = default;

// Mixes in all four key fields, in step with Key's defaulted equality; a field added to Key
// belongs here too, or keys differing only in it would collide.
std::size_t VonoSignalQueue::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<int>()(k.kind);
    h ^= std::hash<double>()(k.number) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<std::string>()(k.text) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<const void*>()(k.identity) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

VonoSignalQueue::Key VonoSignalQueue::keyOf(const Value& v) {
    Key k;
    switch (v.type()) {
        case Value::Type::Null: k.kind = 0; break;
        case Value::Type::Bool:
            k.kind = 1;
            k.number = v.toBool() ? 1 : 0;
            break;
        // Int and Real share a kind, so 3 and 3.0 are one queued value, and the entry keeps
        // whichever came first.
        case Value::Type::Int:
        case Value::Type::Real:
            // NaN gets its own kind and leaves number at 0: NaN does not equal itself, so a key
            // holding it could never be found again.
            if (std::isnan(v.toNumber())) {
                k.kind = 3;
            } else {
                k.kind = 2;
                k.number = v.toNumber();
            }
            break;
        case Value::Type::Text:
            k.kind = 4;
            k.text = v.text();
            break;
        case Value::Type::List:
            k.kind = 5;
            k.identity = v.asList();
            break;
        case Value::Type::Object:
            k.kind = 5;
            k.identity = v.asObject();
            break;
        case Value::Type::Ref:
            k.kind = 5;
            k.identity = v.ref().get();
            break;
    }
    return k;
}

namespace {

// The exact class of a queued value; empty for null.
std::optional<std::type_index> classOf(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return std::nullopt;
        case Value::Type::Bool: return std::type_index(typeid(bool));
        case Value::Type::Int:
        case Value::Type::Real: return std::type_index(typeid(double));
        case Value::Type::Text: return std::type_index(typeid(std::string));
        case Value::Type::List: return std::type_index(typeid(Value::List));
        case Value::Type::Object: return std::type_index(typeid(ValueObject));
        case Value::Type::Ref: {
            // typeid of a polymorphic object gives its dynamic class, so a model is counted under
            // its own subclass and not under Object.
            const Object& object = *v.ref();
            return std::type_index(typeid(object));
        }
    }
    return std::nullopt;
}

// Runs one dispatch of a release; a listener's error is reported as caught and the release goes on.
template <class Fn>
void guarded(Fn&& dispatch) {
    try {
        dispatch();
    } catch (const std::exception& e) {
        Logger::caughtError(Error(std::string("VonoSignalQueue: a listener failed: ") + e.what()));
    } catch (...) {
        Logger::caughtError(Error("VonoSignalQueue: a listener failed"));
    }
}

}  // namespace

bool VonoSignalQueue::isQueued(const void* signal, const Value& value) const {
    auto it = _index.find(keyOf(value));
    if (it == _index.end()) return false;
    for (const auto& q : it->second->signals)
        if (q.signal == signal) return true;
    return false;
}

// A class enters _classes only when its count reaches 1, so two queued models of one class list it
// once. Null has no class and is not counted.
void VonoSignalQueue::countClass(const Value& value) {
    const auto type = classOf(value);
    if (!type) return;
    if (++_classCounts[*type] == 1) _classes.push_back(*type);
}

// try_emplace stores end() as a placeholder until the entry exists. List iterators survive
// insertions and removals elsewhere, which is why the index may keep them. Queuing A, then B, then
// A with a second signal leaves A ahead of B, with both signals in A's entry.
bool VonoSignalQueue::queue(const void* signal, std::function<void(const Value&)> dispatch, const Value& value) {
    if (isQueued(signal, value)) return true;
    auto [it, isNew] = _index.try_emplace(keyOf(value), _entries.end());
    if (isNew) {
        it->second = _entries.insert(_entries.end(), Entry{value, {}});
        countClass(value);
    }
    it->second->signals.push_back(Queued{signal, std::move(dispatch)});
    return false;
}

void VonoSignalQueue::releaseSignalDispatchQueue() {
    // Each pass takes the queue first, so what listeners queue lands in the next pass.
    while (!_entries.empty()) {
        // All four members are emptied before the first listener runs. The loops read only the
        // locals, so listeners may queue, forget or purge freely, but a forget made now no longer
        // reaches the values of this pass.
        const Classes classes = std::exchange(_classes, {});
        const Entries entries = std::exchange(_entries, {});
        _index.clear();
        _classCounts.clear();
        if (!classes.empty()) guarded([&] { preQueue.dispatch(classes); });
        for (const auto& entry : entries)
            for (const auto& queued : entry.signals) guarded([&] { queued.dispatch(entry.value); });
        if (!classes.empty()) guarded([&] { postQueue.dispatch(classes); });
    }
}

void VonoSignalQueue::forget(VonoSdkKey, const Value& value) {
    const auto it = _index.find(keyOf(value));
    if (it == _index.end()) return;
    _entries.erase(it->second);
    _index.erase(it);
    // Its class goes when no other queued value has it.
    if (const auto type = classOf(value)) {
        // With two queued values of one class, the first forget leaves a count of 1 and the class
        // stays; the second brings it to 0 and the class goes. Taking the class from the argument
        // works because values with equal keys have equal classes.
        const auto count = _classCounts.find(*type);
        if (count != _classCounts.end() && --count->second == 0) {
            _classCounts.erase(count);
            std::erase(_classes, *type);
        }
    }
}

void VonoSignalQueue::purgeSignalDispatchQueue(VonoSdkKey) {
    _entries.clear();
    _index.clear();
    _classes.clear();
    _classCounts.clear();
}

}  // namespace qx

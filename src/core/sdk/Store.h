#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/value/Value.h"
#include "core/sdk/VonoModel.h"
#include "core/sdk/VonoSdkKey.h"
#include "platform/Signal.h"

namespace qx {

class VonoSignalQueue;

// The SDK's in-memory models, keyed by exact class and id, with per-class signals of additions,
// updates, removals and changes. Additions, updates and changes go through the signal queue and
// are heard at its next release; removals are dispatched at once. Reached as Vono::store().
class Store {
public:
    using Models = std::vector<VonoModelPtr>;
    // Turns one server entry into a model (or null).
    using Processor = std::function<VonoModelPtr(const Value& entry)>;
    // Turns one keyed server entry into a model (or null).
    using KeyedProcessor = std::function<VonoModelPtr(const std::string& key, const Value& entry)>;

    // The right to construct: only the facade makes the singleton.
    class Token {
        friend class Vono;
        Token() = default;
    };

    // Queues its signals on signalQueue, which outlives it.
    Store(Token, VonoSignalQueue& signalQueue);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    // The singleton (SDK-internal); the same as Vono::store().
    static Store& instance(VonoSdkKey);

    // Dispatched, without values, before pending reminders that the server no longer lists are
    // taken out.
    Signal<> willTakeOut;

    // The per-class signals, made on first request; each carries one model of exactly that class.
    ModelSignal& added(std::type_index type);
    ModelSignal& updated(std::type_index type);
    ModelSignal& removed(std::type_index type);
    ModelSignal& changed(std::type_index type);
    template <class T>
    ModelSignal& added() { return added(typeid(T)); }
    template <class T>
    ModelSignal& updated() { return updated(typeid(T)); }
    template <class T>
    ModelSignal& removed() { return removed(typeid(T)); }
    template <class T>
    ModelSignal& changed() { return changed(typeid(T)); }

    // The model of exactly class type with that id; null when there is none.
    VonoModelPtr getModel(std::type_index type, const std::string& id) const;
    template <class T>
    std::shared_ptr<T> getModel(const std::string& id) const {
        return std::static_pointer_cast<T>(getModel(typeid(T), id));
    }
    // The models of exactly class type; with a field name, only those whose field equals propVal
    // (as VonoModel::changeProperty compares). In no particular order.
    Models getModelsOfType(std::type_index type, std::string_view propName = {}, const Value& propVal = {}) const;
    template <class T>
    std::vector<std::shared_ptr<T>> getModelsOfType(std::string_view propName = {}, const Value& propVal = {}) const {
        return cast<T>(getModelsOfType(typeid(T), propName, propVal));
    }
    // The models of exactly class type whose every field named in the object propDict equals the
    // value given there.
    Models getModelsWithProperties(std::type_index type, const Value& propDict) const;
    template <class T>
    std::vector<std::shared_ptr<T>> getModelsWithProperties(const Value& propDict) const {
        return cast<T>(getModelsWithProperties(typeid(T), propDict));
    }

    // Stores a model with unannounced changes and queues its signals: "added" for a new id, else
    // "updated" and the model's own update (after which it is idle); then "changed". An idle
    // model is neither stored nor queued. Clears the garbage mark; releases the queue when
    // dispatchNow. `write` changes nothing. Returns the model.
    VonoModelPtr updateModel(const VonoModelPtr& model, bool dispatchNow = false, bool write = true);

    // Removes the model stored under id and at once dispatches its own removal, the class's
    // "removed" and "changed"; the model, or null when none was stored (SDK-internal).
    VonoModelPtr removeModelById(VonoSdkKey, std::type_index type, const std::string& id);
    // removeModelById with the model's own class and id (SDK-internal).
    VonoModelPtr removeModel(VonoSdkKey, const VonoModelPtr& model);
    // Drops every model at once, dispatching nothing; signals and listeners stay (SDK-internal).
    void purgeStore(VonoSdkKey);
    // Moves the model, when it is the one stored under its id, to newID, replacing any model
    // there (SDK-internal).
    void changeID(VonoSdkKey, const std::string& newID, VonoModel& model);

    // Sets the garbage mark of the models getModelsOfType returns for the same arguments.
    void flagGarbage(std::type_index type, std::string_view propName = {}, const Value& propVal = {});
    // Removes, through their own remove(), the matching models still marked as garbage.
    void takeOut(std::type_index type, std::string_view propName = {}, const Value& propVal = {});
    // Removes, through their own remove(), the matching models not in keep; an empty keep
    // removes them all, no keep removes nothing.
    void sync(std::type_index type, const std::optional<Models>& keep, std::string_view propName = {},
              const Value& propVal = {});

    // For each key and entry of data[groupName] (an object keyed by id, or a list), writes the
    // key into the entry as "id" when it has none, calls processor and appends a non-null
    // result to container. Nothing happens when data lacks the group.
    static void processMultipleModelsWithData(const Value& data, std::string_view groupName, const Processor& processor,
                                              Models* container = nullptr);
    // The non-null results of processor(key, entry) over data[fieldName]; empty (no list) when
    // data lacks the field.
    static std::optional<Models> processModelsDictionaryWithData(const Value& data, std::string_view fieldName,
                                                                 const KeyedProcessor& processor);

private:

    struct ClassSignals {
        std::unique_ptr<ModelSignal> added, updated, removed, changed;
    };
    ModelSignal& signal(std::type_index type, std::unique_ptr<ModelSignal> ClassSignals::*kind);
    static bool matches(const VonoModel& model, std::string_view propName, const Value& propVal);

    template <class T>
    static std::vector<std::shared_ptr<T>> cast(const Models& models) {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(models.size());
        for (const auto& m : models) out.push_back(std::static_pointer_cast<T>(m));
        return out;
    }

    std::unordered_map<std::type_index, std::unordered_map<std::string, VonoModelPtr>> _models;
    std::unordered_map<std::type_index, ClassSignals> _signals;
    VonoSignalQueue& _signalQueue;
};

}  // namespace qx

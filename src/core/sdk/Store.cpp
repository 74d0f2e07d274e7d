/*
 * Holds models by exact class and id and tells listeners about changes through signals per class.
 * updateModel stores a changed model and queues its signals until the queue is released, while
 * removals dispatch theirs at once. The queries share matches, and the clean-up methods build on
 * those queries. To drop models that new data no longer mentions, callers either run flagGarbage,
 * updateModel and takeOut in that order, or hand sync the list of models to keep.
 */
#include "core/sdk/Store.h"

#include <algorithm>

#include "core/value/ClassName.h"
#include "core/log/VonoLogger.h"
#include "core/sdk/VonoSignalQueue.h"

namespace qx {

Store::Store(Token, VonoSignalQueue& signalQueue) : _signalQueue(signalQueue) {}

Store::~Store() = default;

// Signals are created when first asked for. Each sits behind its own pointer, so the returned
// reference stays good when _signals grows.
ModelSignal& Store::signal(std::type_index type, std::unique_ptr<ModelSignal> ClassSignals::*kind) {
    auto& slot = _signals[type].*kind;
    if (!slot) slot = std::make_unique<ModelSignal>();
    return *slot;
}

ModelSignal& Store::added(std::type_index type) { return signal(type, &ClassSignals::added); }
ModelSignal& Store::updated(std::type_index type) { return signal(type, &ClassSignals::updated); }
ModelSignal& Store::removed(std::type_index type) { return signal(type, &ClassSignals::removed); }
ModelSignal& Store::changed(std::type_index type) { return signal(type, &ClassSignals::changed); }

VonoModelPtr Store::getModel(std::type_index type, const std::string& id) const {
    auto table = _models.find(type);
    if (table == _models.end()) return nullptr;
    auto it = table->second.find(id);
    return it == table->second.end() ? nullptr : it->second;
}

bool Store::matches(const VonoModel& model, std::string_view propName, const Value& propVal) {
    if (propName.empty()) return true;
    const ModelField* field = model.fields().find(propName);
    if (!field) {
        VonoLogger::error("Store: " + ClassName::shortName(model) + " has no field " + std::string(propName));
        return false;
    }
    // The value is converted as a write would convert it: for an integer field holding 5, a
    // propVal of 5.7 is cut to 5 and matches.
    return field->holds(model, propVal);
}

Store::Models Store::getModelsOfType(std::type_index type, std::string_view propName, const Value& propVal) const {
    Models out;
    auto table = _models.find(type);
    if (table == _models.end()) return out;
    for (const auto& [id, model] : table->second)
        if (matches(*model, propName, propVal)) out.push_back(model);
    return out;
}

Store::Models Store::getModelsWithProperties(std::type_index type, const Value& propDict) const {
    Models out;
    auto table = _models.find(type);
    if (table == _models.end()) return out;
    const auto keys = propDict.keys();
    for (const auto& [id, model] : table->second) {
        // With no keys in propDict all_of is true, so the whole table is returned.
        const bool all = std::all_of(keys.begin(), keys.end(),
                                     [&](const std::string& key) { return matches(*model, key, propDict.get(key)); });
        if (all) out.push_back(model);
    }
    return out;
}

VonoModelPtr Store::updateModel(const VonoModelPtr& model, bool dispatchNow, bool /*write*/) {
    if (!model) return model;
    // A model in another state is neither stored nor announced here, but it still loses its
    // garbage mark below.
    if (model->_state == VonoModel::STATE_CHANGED || model->_state == VonoModel::STATE_SUBCHANGE) {
        const VonoModel& object = *model;
        const std::type_index type = typeid(object);
        auto& table = _models[type];
        auto [it, isNew] = table.insert_or_assign(model->id(), model);
        auto& queue = _signalQueue;
        const Value value(model);
        if (isNew) {
            queue.queueSignalWithValue(added(type), value);
        } else {
            queue.queueSignalWithValue(updated(type), value);
            if (model->_updated) queue.queueSignalWithValue(*model->_updated, value);
            model->_state = VonoModel::STATE_IDLE;
        }
        queue.queueSignalWithValue(changed(type), value);
    }
    // Cleared even for an unchanged model, because takeOut would otherwise remove one that has
    // just been seen again.
    model->_isGarbage = false;
    if (dispatchNow) _signalQueue.releaseSignalDispatchQueue();
    return model;
}

VonoModelPtr Store::removeModelById(VonoSdkKey, std::type_index type, const std::string& id) {
    auto table = _models.find(type);
    if (table == _models.end()) return nullptr;
    auto it = table->second.find(id);
    if (it == table->second.end()) return nullptr;
    // Held here because the table may own the last reference. The entry is gone before the signals
    // go out, so a listener asking for this id gets null.
    VonoModelPtr model = std::move(it->second);
    table->second.erase(it);
    model->dispatchRemoved(vono_sdk);
    removed(type).dispatch(model);
    changed(type).dispatch(model);
    return model;
}

VonoModelPtr Store::removeModel(VonoSdkKey, const VonoModelPtr& model) {
    if (!model) return nullptr;
    const VonoModel& object = *model;
    return removeModelById(vono_sdk, typeid(object), model->id());
}

// No removed or changed signals go out, and the signals of each class stay in place.
void Store::purgeStore(VonoSdkKey) { _models.clear(); }

void Store::changeID(VonoSdkKey, const std::string& newID, VonoModel& model) {
    auto table = _models.find(typeid(model));
    if (table == _models.end()) return;
    // model must still carry its old id, since that is the key looked up here. Another instance
    // stored under that id is left alone.
    auto it = table->second.find(model.id());
    if (it == table->second.end() || it->second.get() != &model) return;
    VonoModelPtr stored = std::move(it->second);
    table->second.erase(it);
    // A model already stored under newID is replaced without a signal.
    table->second.insert_or_assign(newID, std::move(stored));
}

void Store::flagGarbage(std::type_index type, std::string_view propName, const Value& propVal) {
    for (const auto& model : getModelsOfType(type, propName, propVal)) model->_isGarbage = true;
}

// With models 1, 2 and 3 flagged and 1 and 3 updated since, only 2 is removed. The loop runs over
// a separate list, so removals do not disturb it.
void Store::takeOut(std::type_index type, std::string_view propName, const Value& propVal) {
    for (const auto& model : getModelsOfType(type, propName, propVal))
        if (model->_isGarbage) model->remove(vono_sdk);
}

void Store::sync(std::type_index type, const std::optional<Models>& keep, std::string_view propName,
                 const Value& propVal) {
    // No list means nothing is known about the models, so none is removed; an empty list has every
    // match removed. processModelsDictionaryWithData makes the same distinction between a missing
    // field and an empty one.
    if (!keep) return;
    for (const auto& model : getModelsOfType(type, propName, propVal))
        if (std::find(keep->begin(), keep->end(), model) == keep->end()) model->remove(vono_sdk);
}

void Store::processMultipleModelsWithData(const Value& data, std::string_view groupName, const Processor& processor,
                                          Models* container) {
    if (!data.has(groupName) || !processor) return;
    const Value group = data.get(groupName);
    auto process = [&](const std::string& key, Value entry) {
        // An entry without an id takes its key: under {"7": {}} it gets "7", and the first item of
        // a list gets "0".
        if (!entry.has("id")) entry.set("id", key);
        if (auto model = processor(entry); model && container) container->push_back(std::move(model));
    };
    if (group.isList()) {
        for (std::size_t i = 0; i < group.size(); ++i) process(std::to_string(i), group.at(i));
    } else {
        for (const auto& key : group.keys()) process(key, group.get(key));
    }
}

std::optional<Store::Models> Store::processModelsDictionaryWithData(const Value& data, std::string_view fieldName,
                                                                    const KeyedProcessor& processor) {
    if (!data.has(fieldName)) return std::nullopt;
    Models out;
    if (!processor) return out;
    const Value group = data.get(fieldName);
    auto process = [&](const std::string& key, const Value& entry) {
        if (auto model = processor(key, entry)) out.push_back(std::move(model));
    };
    if (group.isList()) {
        for (std::size_t i = 0; i < group.size(); ++i) process(std::to_string(i), group.at(i));
    } else {
        for (const auto& key : group.keys()) process(key, group.get(key));
    }
    return out;
}

}  // namespace qx

/*
 * Changes a model's fields by name and tracks in _state whether the model has something to
 * announce. Each change method first leaves the written state, then finds the field in the table
 * from fields(), compares or merges the new data, writes through the field and marks the model
 * changed. In changeProperty and changeIterableProperty, a held model that is not idle marks its
 * holder as sub-changed when the field itself stays the same. Store::updateModel later turns these
 * marks into signals, and removal goes through the same store pointer.
 */
#include "core/sdk/VonoModel.h"

#include <cmath>

#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "core/sdk/Store.h"
#include "core/log/VonoLogger.h"

namespace qx {

namespace {

// Changed means the old container was already altered in place. Replace and Delete are requests to
// the caller, who owns the slot in which the old value sits.
enum class Merge { Unchanged, Replace, Delete, Changed };

// Whether a value without keys carries nothing worth writing.
bool isBlank(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Bool: return true;
        // An Int is not blank even at 0, so a zero is not skipped by the last test of merge; a
        // Real is blank only as NaN.
        case Value::Type::Int: return false;
        case Value::Type::Real: return std::isnan(v.toNumber());
        case Value::Type::Text:
        case Value::Type::List:
        case Value::Type::Object: return v.empty();
        case Value::Type::Ref: return !v.ref();
    }
    return true;
}

bool hasKeys(const Value& v) { return (v.isObject() || v.isList()) && !v.empty(); }

// Folds the outcome of one entry's merge into its container.
Merge applyEntry(Value& old, const std::string& key, std::size_t index, const Value& newEntry, Merge entry) {
    // Replace and Delete concern a single entry. Once carried out, they count as Changed for the
    // container, so this returns only Unchanged or Changed.
    switch (entry) {
        case Merge::Unchanged: return Merge::Unchanged;
        case Merge::Replace:
            if (old.isList())
                old.setAt(index, newEntry);
            else
                old.set(key, newEntry);
            return Merge::Changed;
        case Merge::Delete:
            if (old.isList()) {
                // The slot is set to null rather than erased, because the caller is still walking
                // the list by index and an erase would shift the later items.
                if (index < old.size()) old.setAt(index, Value());
            } else {
                old.remove(key);
            }
            return Merge::Changed;
        // Nothing to store here: the entry shares its container with old, so the nested merge has
        // already reached it.
        case Merge::Changed: return Merge::Changed;
    }
    return Merge::Unchanged;
}

// Merges newValue into old in place: empty new entries delete, unmentioned keys stay, lists are
// overwritten item by item and cut to the new length.
Merge merge(Value& old, const Value& newValue) {
    const bool oldSet = old.isSet();
    const bool newSet = newValue.isSet();
    if (!oldSet && newSet) return Merge::Replace;
    if (oldSet && !newSet) return Merge::Delete;

    Merge outcome = Merge::Unchanged;
    // With old {a: 1, b: 2} and new {a: 3}, key a comes back as Replace and is set, b is not
    // visited, and old ends as {a: 3, b: 2} with outcome Changed.
    if (hasKeys(newValue)) {
        // Entries merge into a container of the same kind; anything else is replaced whole.
        if (newValue.isObject() && old.isObject()) {
            for (const auto& key : newValue.keys()) {
                Value oldEntry = old.get(key);
                const Value newEntry = newValue.get(key);
                if (applyEntry(old, key, 0, newEntry, merge(oldEntry, newEntry)) == Merge::Changed)
                    outcome = Merge::Changed;
            }
        } else if (newValue.isList() && old.isList()) {
            // With old [1, 2, 3] and new [1, 5], item 0 is equal, item 1 is replaced, and the
            // length step further down cuts the 3, leaving [1, 5].
            const std::size_t count = newValue.size();
            for (std::size_t i = 0; i < count; ++i) {
                Value oldEntry = old.at(i);
                const Value newEntry = newValue.at(i);
                if (applyEntry(old, {}, i, newEntry, merge(oldEntry, newEntry)) == Merge::Changed)
                    outcome = Merge::Changed;
            }
        } else {
            return Merge::Replace;
        }
    }
    // An empty new list that gets here has no keys and skipped the branch above, so this cut is
    // what empties the old list: [1, 2] is resized to 0 and the outcome is Changed.
    if (old.isList() && (newValue.isList() || newValue.isText())) {
        const std::size_t length = newValue.isList() ? newValue.size() : newValue.text().size();
        if (length < old.size()) {
            old.asList()->resize(length);
            outcome = Merge::Changed;
        }
    }
    // A blank value that gets this far replaces nothing, so an empty object merged over {a: 1}
    // leaves it as it was.
    if (!hasKeys(newValue) && !looseEquals(old, newValue) && !isBlank(newValue)) return Merge::Replace;
    return outcome;
}

std::string describe(const Value& v) { return v.isObject() || v.isList() ? Json::stringify(v) : v.toText(); }

}  // namespace

VonoModel::VonoModel(std::string id) : _id(std::move(id)) {}

VonoModel::~VonoModel() = default;

ModelSignal& VonoModel::updated() {
    // Made on first request. The dispatch methods test the pointer, so a model whose signal nobody
    // asked for skips the dispatch.
    if (!_updated) _updated = std::make_unique<ModelSignal>();
    return *_updated;
}

ModelSignal& VonoModel::removed() {
    if (!_removed) _removed = std::make_unique<ModelSignal>();
    return *_removed;
}

void VonoModel::dispatchUpdated(VonoSdkKey) {
    if (_updated) _updated->dispatch(self());
}

void VonoModel::dispatchRemoved(VonoSdkKey) {
    if (_removed) _removed->dispatch(self());
}

// One pointer shared by all models and not owned here; Vono sets it when it makes the store and
// clears it before destroying it.
Store*& VonoModel::store() {
    static Store* s = nullptr;
    return s;
}

void VonoModel::setStore(VonoSdkKey, Store* s) { store() = s; }

VonoModelPtr VonoModel::remove(VonoSdkKey) { return store() ? store()->removeModel(vono_sdk, self()) : nullptr; }

void VonoModel::setState(VonoSdkKey, std::string_view state) {
    // Assigns the matching constant, not the argument; an unknown text leaves the state as it is.
    for (auto s : {STATE_IDLE, STATE_SUBCHANGE, STATE_CHANGED, STATE_WRITTEN})
        if (s == state) _state = s;
}

const ModelFields& VonoModel::fields() const {
    // Built once and shared. A field missing from the table cannot be changed by name: findField
    // logs it and returns null.
    static const ModelFields table = ModelFields().add("_id", &VonoModel::_id);
    return table;
}

// Null while no shared_ptr owns the model, for instance during its construction or destruction.
VonoModelPtr VonoModel::self() { return std::static_pointer_cast<VonoModel>(weak_from_this().lock()); }

// Starts a new round of changes from idle. It runs before any check, so even a refused change
// takes the model out of the written state.
void VonoModel::leaveWritten() {
    if (_state == STATE_WRITTEN) _state = STATE_IDLE;
}

void VonoModel::logFailure(std::string_view operation, std::string_view propName, const Value& value,
                           const std::string& reason) const {
    VonoLogger::error("model." + std::string(operation) + "(" + std::string(propName) + ", " + describe(value) +
                          ") failed - ",
                      {reason});
}

const ModelField* VonoModel::findField(std::string_view operation, std::string_view propName, const Value& value) const {
    const ModelField* field = fields().find(propName);
    if (!field)
        logFailure(operation, propName, value,
                   "ReferenceError: " + ClassName::shortName(*this) + " has no field " + std::string(propName));
    return field;
}

bool VonoModel::changeProperty(std::string_view propName, const Value& newValue) {
    leaveWritten();
    const ModelField* field = findField("changeProperty", propName, newValue);
    if (!field) return false;
    if (!field->holds(*this, newValue)) {
        if (propName == "_id") {
            // Checked before the store is touched, so a value that cannot be an id moves nothing.
            if (!newValue.isText() && !newValue.isNumber()) {
                logFailure("changeProperty", propName, newValue, "TypeError: an id is a text");
                return false;
            }
            // Must precede the write: changeID moves the model only if it is the one stored under
            // its current id, which the write replaces. A number is keyed by its text, so 42 moves
            // the model to "42".
            if (store()) store()->changeID(vono_sdk, newValue.toText(), *this);
        }
        if (!field->write(*this, newValue)) {
            logFailure("changeProperty", propName, newValue,
                       "TypeError: " + newValue.typeName() + " cannot be stored in " + std::string(propName));
            return false;
        }
        _state = STATE_CHANGED;
        return true;
    }
    // The field already holds this value, but a held model with changes of its own still has to be
    // announced through its holder. A stronger STATE_CHANGED is not lowered.
    if (auto held = newValue.as<VonoModel>(); held && held->_state != STATE_IDLE) {
        if (_state != STATE_CHANGED) _state = STATE_SUBCHANGE;
        return true;
    }
    return false;
}

bool VonoModel::changeIterableProperty(std::string_view propName, const Value& newData, bool allowDelete) {
    leaveWritten();
    const ModelField* field = findField("changeIterableProperty", propName, newData);
    if (!field) return false;
    auto fail = [&](const std::string& reason) {
        logFailure("changeIterableProperty", propName, newData, reason);
        return false;
    };
    Value list = field->read(*this);
    // A null field counts as an empty list. The fresh list reaches the field only through the
    // write below, so the field stays null when no item is added.
    if (list.isNull()) list = Value::list();
    if (!list.isList()) return fail("TypeError: " + std::string(propName) + " holds no list");
    if (!newData.isNull() && !newData.isList()) return fail("TypeError: the new data is no list");

    // The new items as the field stores them, checked before anything changes.
    std::vector<Value> items;
    if (newData.isList()) {
        for (const auto& item : *newData.asList()) {
            auto stored = field->listItem(item);
            if (!stored) return fail("TypeError: " + item.typeName() + " cannot be stored in " + std::string(propName));
            items.push_back(std::move(*stored));
        }
    }
    auto occurs = [](const std::vector<Value>& in, const Value& v) {
        for (const auto& x : in)
            if (x.sameAs(v)) return true;
        return false;
    };

    auto& own = *list.asList();
    bool changed = false;
    bool subChange = false;
    if (allowDelete) {
        // Walks a copy because the loop erases from own. Each pass erases one occurrence, so a
        // member held twice is erased in two passes.
        const std::vector<Value> before = own;
        for (const auto& member : before) {
            if (occurs(items, member)) continue;
            for (auto it = own.begin(); it != own.end(); ++it) {
                if (it->sameAs(member)) {
                    own.erase(it);
                    changed = true;
                    break;
                }
            }
        }
    }
    // Missing items are appended and the kept ones stay in their old order. With own [1, 2, 3] and
    // new data [2, 4], the result is [2, 4] when allowDelete is set, else [1, 2, 3, 4]. An item
    // repeated in the new data is added once, since the second time it already occurs in own.
    for (const auto& item : items) {
        if (!occurs(own, item)) {
            own.push_back(item);
            changed = true;
        } else if (auto held = item.as<VonoModel>(); held && held->_state != STATE_IDLE) {
            subChange = true;
        }
    }
    if (changed) {
        // Value fields hold this very list; typed fields take the updated copy.
        if (!field->write(*this, list)) return fail("TypeError: the list cannot be stored in " + std::string(propName));
        _state = STATE_CHANGED;
        return true;
    }
    // Unlike changeProperty, this returns false for a mere sub-change; the state is what tells it
    // apart from no change.
    if (subChange && _state != STATE_CHANGED) _state = STATE_SUBCHANGE;
    return false;
}

bool VonoModel::changeDynamicProperty(std::string_view propName, const Value& newData) {
    leaveWritten();
    Value data = newData;
    // A text is taken as JSON, so "[1,2]" arrives as a list. Text that does not parse is refused
    // without a log entry.
    if (newData.isText()) {
        auto parsed = Json::parse(newData.text());
        if (parsed.isLeft()) return false;
        data = parsed.getRight();
    }
    const ModelField* field = findField("changeDynamicProperty", propName, data);
    if (!field) return false;
    auto store = [&](const Value& v) {
        if (field->write(*this, v)) return true;
        logFailure("changeDynamicProperty", propName, data,
                   "TypeError: " + v.typeName() + " cannot be stored in " + std::string(propName));
        return false;
    };
    Value current = field->read(*this);
    // With one side unset there is nothing to merge, so the data is stored whole; unset data
    // thereby clears the field.
    if (!current.isSet() || !data.isSet()) {
        if (!store(data)) return false;
        _state = STATE_CHANGED;
        return true;
    }
    const Merge outcome = merge(current, data);
    // Both sides are set here, so merge cannot return Delete and the last branch stands for
    // Unchanged. Replace leaves the write to this method, for instance when a number takes the
    // place of another.
    if (outcome == Merge::Replace) {
        if (!store(data)) return false;
    } else if (outcome == Merge::Changed) {
        // Value fields were merged in place; typed fields take the merged copy.
        if (!store(current)) return false;
    } else {
        return false;
    }
    _state = STATE_CHANGED;
    return true;
}

}  // namespace qx

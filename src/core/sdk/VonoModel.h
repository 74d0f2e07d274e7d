#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/sdk/ModelFields.h"
#include "core/value/Value.h"
#include "core/sdk/VonoSdkKey.h"
#include "platform/Object.h"
#include "platform/Signal.h"

namespace qx {

class Store;

class VonoModel;
using VonoModelPtr = std::shared_ptr<VonoModel>;
// A signal that carries one model.
using ModelSignal = Signal<const VonoModelPtr&>;

// The base of every model the SDK keeps in its Store: an id, a change state telling the store
// whether there are changes its listeners have not heard of, lazily made update and removal
// signals, and the change operations through which server processing writes the fields. Models
// are shared: create them with std::make_shared. A model class exposes its changeable fields by
// their internal names by overriding fields() (see ModelFields).
class VonoModel : public Object {
public:
    // Change states (SDK-internal).
    // Nothing unannounced.
    static constexpr std::string_view STATE_IDLE = "STATE_IDLE";
    // Own fields unchanged, but a held model has unannounced changes.
    static constexpr std::string_view STATE_SUBCHANGE = "STATE_SUBCHANGE";
    // Unannounced changes of its own; every new model starts here.
    static constexpr std::string_view STATE_CHANGED = "STATE_CHANGED";
    // Declared only: nothing enters it; the change operations treat it as idle.
    static constexpr std::string_view STATE_WRITTEN = "STATE_WRITTEN";

    explicit VonoModel(std::string id);
    ~VonoModel() override;

    // The model's id.
    const std::string& id() const { return _id; }
    // The value under key in the model's raw server data; null when it keeps none.
    const Value& getData(std::string_view key) const { return _data.get(key); }

    // The model's own update signal, made on first read.
    virtual ModelSignal& updated();
    // The model's own removal signal, made on first read.
    virtual ModelSignal& removed();
    // Dispatches the update signal with this model, if it has been made (SDK-internal).
    virtual void dispatchUpdated(VonoSdkKey);
    // Dispatches the removal signal with this model, if it has been made (SDK-internal).
    virtual void dispatchRemoved(VonoSdkKey);
    // Asks the store to remove this model; the model, or null when it was not stored
    // (SDK-internal). Subclasses let go of what they hold, then call the base.
    virtual VonoModelPtr remove(VonoSdkKey);

    // Writes one field; true when it changed (or holds a model with unannounced changes).
    bool changeProperty(std::string_view propName, const Value& newValue);
    // Brings a list field up to date with the list newData, removing what newData lacks only
    // when allowDelete; true when the list changed.
    bool changeIterableProperty(std::string_view propName, const Value& newData, bool allowDelete = false);
    // Deep-merges newData (or the JSON text of it) into a plain-object field; true when the
    // field changed.
    bool changeDynamicProperty(std::string_view propName, const Value& newData);

    // The change state (SDK-internal).
    std::string_view state(VonoSdkKey) const { return _state; }
    // Sets the change state to one of the STATE_ constants; other texts are ignored
    // (SDK-internal).
    void setState(VonoSdkKey, std::string_view state);
    // The garbage mark (SDK-internal).
    bool isGarbage(VonoSdkKey) const { return _isGarbage; }
    // Sets or clears the garbage mark (SDK-internal).
    void setGarbage(VonoSdkKey, bool isGarbage) { _isGarbage = isGarbage; }

    // The table of this class's changeable fields; subclasses extend it with their own.
    virtual const ModelFields& fields() const;

    // This model as a shared pointer (null when it was not made shared).
    VonoModelPtr self();

    // Sets the store that models ask to remove them or change their id; the facade wires it
    // when it makes the store (null: none) (SDK-internal).
    static void setStore(VonoSdkKey, Store* store);

protected:
    // Marks the model changed, for a field the change operations cannot reach (a list of plain
    // values a subclass rebuilt itself).
    void markChanged() { _state = STATE_CHANGED; }

    // Raw server data, for the models that keep it.
    Value _data;

private:
    friend class Store;

    // The store set by setStore; null when there is none.
    static Store*& store();

    // Logs a failed change operation of this model.
    void logFailure(std::string_view operation, std::string_view propName, const Value& value,
                    const std::string& reason) const;
    const ModelField* findField(std::string_view operation, std::string_view propName, const Value& value) const;
    void leaveWritten();

    std::string _id;
    std::string_view _state = STATE_CHANGED;
    bool _isGarbage = false;
    std::unique_ptr<ModelSignal> _updated;
    std::unique_ptr<ModelSignal> _removed;
};

}  // namespace qx

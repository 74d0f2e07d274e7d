#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/value/ClassDescription.h"
#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

// Class names, classes by name, creation by name and class descriptions. Classes describe
// themselves with ClassName (names, factory) and registerDescription (properties).
class TypeUtility {
public:
    using Instantiator = std::function<Value()>;

    TypeUtility() = delete;

    // "null" for null; the name without its package for objects; "String", "int", "Number",
    // "Boolean", "Array" or "Object" for plain values.
    static std::string getShortClassName(const Value& value);
    static std::string getShortClassName(const Object& object);
    // The full class name ("pvp.PvpMachine"), or the plain value's name.
    static std::string getObjectClassName(const Value& value);
    static std::string getObjectClassName(const Object& object);
    // The class of an object.
    static std::type_index getClass(const Object& object);
    // The class of a referenced object; none for null and plain values.
    static std::optional<std::type_index> getClass(const Value& value);
    // The class with that short or full name.
    static std::optional<std::type_index> getClassFromName(const std::string& name);

    // Registers a factory for a class name (it wins over the class's own).
    static void registerInstantiator(const std::string& name, Instantiator factory);
    // A new instance: "" for "String", {} for "Object", [] for "Array", the registered factory's
    // product, or a new instance of the named class; null when none can be made (reported as a
    // warning unless suppressError).
    static Value instantiate(const std::string& name, bool suppressError = false);

    // Records a class's properties (in declaration order) and whether it takes new keys.
    static void registerDescription(const std::type_info& type, std::vector<ClassDescription::Property> properties,
                                    bool isDynamic = false);
    // The description of an object's class, cached by full class name.
    static std::shared_ptr<const ClassDescription> getTypeDescription(const Object& object);
    // The description of the class of that name; null when no class has it.
    static std::shared_ptr<const ClassDescription> getClassDescription(const std::string& name);
    // The declared type of a property (accessor first, then plain field); none without one.
    static std::optional<std::string> getFieldType(const Object& object, const std::string& field);
    // The "TypeHint" annotation of a property; none without one.
    static std::optional<std::string> getTypeHint(const Object& object, const std::string& field);
    // Whether the value takes new keys: keyed objects and lists, and objects of dynamic classes.
    static bool isDynamic(const Value& value);

    // Forgets registered factories and cached descriptions (tests); registered classes stay.
    static void resetCaches();
};

}  // namespace qx

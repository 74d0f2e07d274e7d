/*
 * Keeps one shared store of what classes registered, the descriptions built from it and the
 * factories by name. registerDescription only records; describe builds a description when it is
 * first asked for and caches it under the full class name. Lookups by object and by name share
 * that cache. instantiate uses the factories and then ClassName, and needs no description.
 */
#include "core/reflect/TypeUtility.h"

#include <map>
#include <unordered_map>

#include "core/value/ClassName.h"
#include "core/log/Logger.h"

namespace qx {

namespace {

struct Descriptions {
    // What each class registered about itself.
    std::unordered_map<std::type_index, std::pair<std::vector<ClassDescription::Property>, bool>> registered;
    // Built descriptions by full class name.
    std::map<std::string, std::shared_ptr<const ClassDescription>> cache;
    std::map<std::string, TypeUtility::Instantiator> instantiators;
};

// A function-local static is built at the first call, so classes can register during static
// initialization whatever the order of the source files.
Descriptions& descriptions() {
    static Descriptions d;
    return d;
}

std::shared_ptr<const ClassDescription> describe(std::type_index type) {
    auto& d = descriptions();
    const std::string fullName = ClassName::fullName(type);
    if (auto it = d.cache.find(fullName); it != d.cache.end()) return it->second;
    auto description = std::make_shared<ClassDescription>();
    description->fullName = fullName;
    description->shortName = ClassName::shortName(type);
    // A class that registered nothing still gets a cached description, with its names but no
    // recorded properties.
    if (auto it = d.registered.find(type); it != d.registered.end()) {
        description->properties = it->second.first;
        description->isDynamic = it->second.second;
    }
    d.cache.emplace(fullName, description);
    return description;
}

}  // namespace

std::string TypeUtility::getShortClassName(const Value& value) {
    return value.isRef() ? getShortClassName(*value.ref()) : value.typeName();
}

std::string TypeUtility::getShortClassName(const Object& object) { return ClassName::shortName(object); }

std::string TypeUtility::getObjectClassName(const Value& value) { return value.typeName(); }

std::string TypeUtility::getObjectClassName(const Object& object) { return ClassName::fullName(object); }

std::type_index TypeUtility::getClass(const Object& object) { return std::type_index(typeid(object)); }

std::optional<std::type_index> TypeUtility::getClass(const Value& value) {
    if (!value.isRef()) return std::nullopt;
    return getClass(*value.ref());
}

std::optional<std::type_index> TypeUtility::getClassFromName(const std::string& name) { return ClassName::typeOf(name); }

void TypeUtility::registerInstantiator(const std::string& name, Instantiator factory) {
    descriptions().instantiators.insert_or_assign(name, std::move(factory));
}

Value TypeUtility::instantiate(const std::string& name, bool suppressError) {
    if (name == "String") return Value("");
    if (name == "Object") return Value::object();
    if (name == "Array") return Value::list();
    auto& factories = descriptions().instantiators;
    // The three names above are settled before this lookup, so a factory registered as "Array" is
    // not reached. An empty factory is passed over, since calling an empty std::function throws,
    // and ClassName gets its turn.
    if (auto it = factories.find(name); it != factories.end() && it->second) return it->second();
    if (ObjectPtr object = ClassName::create(name)) return Value(object);
    if (!suppressError) Logger::warn("[TypeUtility][instantiate()]", "cannot create an instance of " + name);
    return {};
}

void TypeUtility::registerDescription(const std::type_info& type, std::vector<ClassDescription::Property> properties,
                                      bool isDynamic) {
    auto& d = descriptions();
    d.registered.insert_or_assign(std::type_index(type), std::make_pair(std::move(properties), isDynamic));
    // A description built earlier would hide the new properties, so it is dropped and rebuilt at
    // the next request. Callers still holding the old shared pointer keep the old content.
    d.cache.erase(ClassName::fullName(type));
}

std::shared_ptr<const ClassDescription> TypeUtility::getTypeDescription(const Object& object) {
    return describe(std::type_index(typeid(object)));
}

std::shared_ptr<const ClassDescription> TypeUtility::getClassDescription(const std::string& name) {
    auto& d = descriptions();
    // The cache is keyed by full names. A short name that differs from the full one misses here,
    // is resolved by ClassName, and describe then finds or builds the entry.
    if (auto it = d.cache.find(name); it != d.cache.end()) return it->second;
    const auto type = ClassName::typeOf(name);
    return type ? describe(*type) : nullptr;
}

std::optional<std::string> TypeUtility::getFieldType(const Object& object, const std::string& field) {
    const auto* property = getTypeDescription(object)->find(field);
    // An empty type text counts as not declared, so callers get no value instead of an empty one.
    if (!property || property->type.empty()) return std::nullopt;
    return property->type;
}

std::optional<std::string> TypeUtility::getTypeHint(const Object& object, const std::string& field) {
    const auto* property = getTypeDescription(object)->find(field);
    if (!property || property->typeHint.empty()) return std::nullopt;
    return property->typeHint;
}

bool TypeUtility::isDynamic(const Value& value) {
    if (value.isObject() || value.isList()) return true;
    return value.isRef() && getTypeDescription(*value.ref())->isDynamic;
}

void TypeUtility::resetCaches() {
    auto& d = descriptions();
    d.cache.clear();
    d.instantiators.clear();
}

}  // namespace qx

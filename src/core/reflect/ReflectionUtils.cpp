/*
 * Answers class questions through typeid and ClassName, compares values recursively and stops
 * nested clips. The comparison sorts values into four kinds, so that only values of one kind are
 * compared key by key. The stopping walks masks and children with a shared set of visited
 * containers, which starts empty at each call of stopChildren.
 */
#include "core/reflect/ReflectionUtils.h"

#include <set>

#include "core/value/ClassName.h"
#include "platform/display/MovieClip.h"

namespace qx {

namespace {

enum class Kind { Object, Text, Number, Boolean };

// The kind of a value as the loose comparison sees it: lists, keyed objects, references and
// null are all objects.
Kind kindOf(const Value& v) {
    switch (v.type()) {
        case Value::Type::Text: return Kind::Text;
        case Value::Type::Int:
        case Value::Type::Real: return Kind::Number;
        case Value::Type::Bool: return Kind::Boolean;
        default: return Kind::Object;
    }
}

void stopTree(DisplayObjectContainer& container, std::set<const DisplayObject*>& seen) {
    // A failed insert means the container was already visited; without this stop, two containers
    // that mask each other would recurse without end.
    if (!seen.insert(&container).second) return;
    if (auto* clip = dynamic_cast<MovieClip*>(&container)) clip->stop();
    if (auto mask = std::dynamic_pointer_cast<DisplayObjectContainer>(container.mask())) stopTree(*mask, seen);
    const auto children = container.children();  // a copy: the walk holds every child
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto child = std::dynamic_pointer_cast<DisplayObjectContainer>(*it)) stopTree(*child, seen);
}

}  // namespace

std::type_index ReflectionUtils::getClassFromObj(const Object& obj) { return std::type_index(typeid(obj)); }

bool ReflectionUtils::isImplementing(const std::type_info& type, const std::type_info& interfaceType) {
    return ClassName::implements(type, interfaceType);
}

bool ReflectionUtils::valueCompare(const Value& a, const Value& b) {
    if (looseEquals(a, b)) return true;
    if (kindOf(a) != kindOf(b)) return false;
    if (a.isList()) {
        // A list can also meet a keyed object: index 1 of a is then looked up in b as the key "1".
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!valueCompare(a.at(i), b.isList() ? b.at(i) : b.get(std::to_string(i)))) return false;
    } else if (a.isObject()) {
        for (const auto& [key, value] : *a.asObject())
            if (!valueCompare(value, b.get(key))) return false;
    }
    return true;
}

void ReflectionUtils::stopChildren(DisplayObjectContainer& container) {
    std::set<const DisplayObject*> seen;  // two objects may mask each other
    stopTree(container, seen);
}

}  // namespace qx

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/value/ClassName.h"
#include "core/value/Value.h"

namespace qx {

// The type a future's success value must have: an instance of a class or of a subclass.
// A null value never satisfies a constraint.
struct TypeConstraint {
    std::string name;  // full type name, for messages
    std::function<bool(const Value&)> accepts;

    // A reference to T or to a subclass of T.
    template <class T>
    static TypeConstraint of() {
        return {ClassName::fullNameOf<T>(), [](const Value& v) { return v.as<T>() != nullptr; }};
    }
    // Values of a built-in kind.
    static TypeConstraint text() { return {"String", [](const Value& v) { return v.isText(); }}; }
    static TypeConstraint number() { return {"Number", [](const Value& v) { return v.isNumber(); }}; }
    static TypeConstraint boolean() { return {"Boolean", [](const Value& v) { return v.isBool(); }}; }
    static TypeConstraint list() { return {"Array", [](const Value& v) { return v.isList(); }}; }
    static TypeConstraint object() { return {"Object", [](const Value& v) { return v.isObject(); }}; }
};

}  // namespace qx

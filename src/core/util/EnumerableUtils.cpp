/*
 * Applies the header's templates to the items of list values.
 */
#include "core/util/EnumerableUtils.h"

#include "core/reflect/ObjectUtil.h"

namespace qx {

const Value& EnumerableUtils::shuffleArray(const Value& list) {
    if (auto* items = list.asList()) shuffleArray(*items);
    return list;
}

bool EnumerableUtils::isEmptyObject(const Value& obj) { return ObjectUtil::countKeys(obj) == 0; }

Value EnumerableUtils::intertwineLists(const Value& a, const Value& b) {
    // The other value is returned unchecked, so with two values that are not lists the result is
    // b.
    if (!a.isList() || a.empty()) return b;
    if (!b.isList() || b.empty()) return a;
    return Value::list(intertwineLists(*a.asList(), *b.asList()));
}

}  // namespace qx

#pragma once

#include <memory>

namespace qx {

// Base of every system object that travels inside a Value (models, events, errors, views).
// Objects are shared: create them with std::make_shared so they can hand out references to
// themselves.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace qx

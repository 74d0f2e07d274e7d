#pragma once

#include <memory>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

// A moment in time, held in a Value as a reference: milliseconds since 1970-01-01T00:00:00Z.
class Date : public Object {
public:
    explicit Date(double time = 0) : _time(time) {}

    // Milliseconds since the epoch.
    double time() const { return _time; }
    void setTime(double time) { _time = time; }

    // A Value holding a new date at time.
    static Value value(double time);
    // The date a Value holds, or null.
    static std::shared_ptr<Date> from(const Value& value) { return value.as<Date>(); }

private:
    double _time;
};

}  // namespace qx

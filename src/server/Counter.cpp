/*
 * Creates named counters and steps them within fixed bounds.
 */
#include "server/Counter.h"

#include <algorithm>
#include <utility>

#include "core/log/Error.h"
#include "core/log/Logger.h"

namespace qx {

std::optional<Counter> Counter::create(std::string name, std::int32_t value) {
    if (name.empty()) {
        Logger::caughtError(Error(std::string(NO_NAME_ERROR)));
        return std::nullopt;
    }
    return Counter(std::move(name), value);
}

std::int32_t Counter::increment() {
    // Adds in 64 bits because reset accepts any 32-bit value, and the largest plus one would
    // overflow. A value of -5 steps to 0, not -4.
    _value = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(_value) + 1, 0, MAX_VALUE));
    return _value;
}

std::int32_t Counter::decrement() {
    // A value above the limit drops straight to MAX_VALUE.
    _value = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(_value) - 1, 0, MAX_VALUE));
    return _value;
}

}  // namespace qx

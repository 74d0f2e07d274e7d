#pragma once

// What the tracking facade's source files share.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/value/Value.h"

namespace qx::tracker_helpers {

inline Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }
inline Value textOrNull(const std::optional<std::string_view>& text) { return text ? Value(*text) : Value(); }

// The usage counters the session-start and practice events read.
inline constexpr const char* COUNTER_NUM_SESSIONS = "counter_numSessions";
inline constexpr const char* COUNTER_NUM_PRACTICE_QUIZZES_PLAYED = "counter_numPracticeQuizzesPlayed";
inline constexpr const char* COUNTER_NUM_PVP_QUIZZES_PLAYED = "counter_numPvPQuizzesPlayed";

// A real as a 32-bit integer with the fraction cut, held within the 32-bit range; NaN gives
// fallback.
inline std::int32_t truncToInt32(double value, std::int32_t fallback) {
    if (std::isnan(value)) return fallback;
    const double cut = std::trunc(value);
    if (cut <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (cut >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(cut);
}

}  // namespace qx::tracker_helpers

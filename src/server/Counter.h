#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// One per-player usage count, such as the sessions or the challenge rounds played. Counting up
// or down keeps the value between 0 and MAX_VALUE; a value given at creation or reset is taken
// as it is.
class Counter {
public:
    // The beginning of every counter name, also of the user flags they are taken over from.
    static constexpr std::string_view COUNTER_PREFIX = "counter_";
    static constexpr std::string_view NUM_SESSIONS = "counter_numSessions";
    static constexpr std::string_view NUM_PvP_QUIZZES_PLAYED = "counter_numPvPQuizzesPlayed";
    static constexpr std::string_view NUM_PvP_QUIZZES_WON = "counter_numPvPQuizzesWon";
    static constexpr std::string_view NUM_PRACTICE_QUIZZES_PLAYED = "counter_numPracticeQuizzesPlayed";
    static constexpr std::string_view NUM_PRACTICE_QUIZZES_WON = "counter_numPracticeQuizzesWon";
    static constexpr std::string_view NUM_PARTY_QUIZZES_PLAYED = "counter_numPartyQuizzesPlayed";

    // The highest value counting reaches: 1000 below the largest 32-bit integer.
    static constexpr std::int32_t MAX_VALUE = 2147482647;
    // The error of a counter asked for without a name.
    static constexpr std::string_view NO_NAME_ERROR = "Attempting to create a Counter without a name";

    // A counter of that name and value; none for an empty name, which is logged as an error.
    static std::optional<Counter> create(std::string name, std::int32_t value = 0);

    const std::string& name() const { return _name; }
    std::int32_t value() const { return _value; }

    // Counts one up, not above MAX_VALUE; returns the new value.
    std::int32_t increment();
    // Counts one down, not below 0; returns the new value.
    std::int32_t decrement();
    // Sets the value as it is given.
    void reset(std::int32_t value = 0) { _value = value; }

private:
    Counter(std::string name, std::int32_t value) : _name(std::move(name)), _value(value) {}

    std::string _name;
    std::int32_t _value;
};

}  // namespace qx

#pragma once

#include <cstdint>
#include <memory>

namespace qx {

class TextField;

// The player's best single-round score of the week, written into every text field registered
// with it; it follows the player's changes (User::bestWeeklyScoreChanged) from its first use.
class BestWeeklyScoreUIManager {
public:
    BestWeeklyScoreUIManager() = delete;

    static std::int32_t bestWeeklyScore();
    // A different value is stored and written into every registered field; an equal one
    // changes nothing.
    static void setBestWeeklyScore(std::int32_t value);
    // Registers the field (a second registration is only logged) and writes the score into
    // every registered field, so a new field shows it at once.
    static void addInstance(const std::shared_ptr<TextField>& field);
    static void removeInstance(const std::shared_ptr<TextField>& field);
    // The number of registered fields still alive.
    static int getCount();

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx

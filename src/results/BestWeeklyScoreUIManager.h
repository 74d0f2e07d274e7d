#pragma once

#include <cstdint>
#include <memory>

namespace qx {

class TextField;

// The player's best weekly score in every text field registered with it; it follows the
// player object's changes of the score (User::bestWeeklyScoreChanged) from its first use.
class BestWeeklyScoreUIManager {
public:
    BestWeeklyScoreUIManager() = delete;

    static std::int32_t bestWeeklyScore();
    // A different value is stored and written into every registered field.
    static void setBestWeeklyScore(std::int32_t value);
    // Registers the field (a second registration is only logged) and writes the score into
    // every registered field.
    static void addInstance(const std::shared_ptr<TextField>& field);
    static void removeInstance(const std::shared_ptr<TextField>& field);
    static int getCount();

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx

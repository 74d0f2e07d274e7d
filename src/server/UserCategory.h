#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value/Either.h"

namespace qx {

// The player's lifecycle segment: a closed set of eight values, each carrying its name as its
// text. The onboarding, tips, interstitials, offers and analytics branch on it. The category is
// decided afresh on every call; only the early mark is kept.
class UserCategory {
public:
    static const UserCategory UNDEFINED;
    static const UserCategory NO_USER;
    static const UserCategory NEW_USER;
    static const UserCategory LAPSED_HIGH_ENGAGED;
    static const UserCategory LAPSED_LOW_ENGAGED;
    static const UserCategory ACTIVE;
    static const UserCategory EARLY;
    static const UserCategory VETERAN;

    // The message of an attempt to make a further value.
    static constexpr std::string_view LOCKED_ERROR = "UserCategory is locked";
    // Global mastery experience from which a returning player counts as highly engaged.
    static constexpr int ENGAGEMENT_THRESHOLD = 500;

    // The eight values, in declaration order.
    static const std::vector<UserCategory>& values();
    // A further value: always refused, the set is closed (a failure with LOCKED_ERROR).
    static Either create(const std::string& text);

    // The name, which is also the value.
    std::string_view toString() const { return _text; }
    std::string_view value() const { return _text; }
    friend bool operator==(const UserCategory& a, const UserCategory& b) { return a._text == b._text; }

    // The category: NO_USER without the game object or a player; for a player with the server
    // flag "ftueCompleted" VETERAN (with the status flag "veteran", else from the sixth counted
    // session on, which sets it) or EARLY; else from the first edition's flags
    // LAPSED_HIGH_ENGAGED or LAPSED_LOW_ENGAGED (by global mastery experience), ACTIVE, or
    // NEW_USER; else EARLY with a warning.
    static UserCategory getUserCategory();
    // The same decided without the "ftueCompleted" step (sent with the session start).
    static UserCategory getTrackingUserCategory();
    // Recomputes the early mark: true unless the category is VETERAN.
    static void updateIsEarly();
    // The early mark as last computed; true before the first computation.
    static bool isEarly();
    // The category is EARLY or VETERAN.
    static bool isFTUEComplete();

    // The early mark back to true (tests).
    static void resetInstance();

private:
    constexpr explicit UserCategory(std::string_view text) : _text(text) {}
    static UserCategory decide(bool withFtueStep);

    std::string_view _text;
};

inline constexpr UserCategory UserCategory::UNDEFINED{"UNDEFINED"};
inline constexpr UserCategory UserCategory::NO_USER{"NO_USER"};
inline constexpr UserCategory UserCategory::NEW_USER{"NEW_USER"};
inline constexpr UserCategory UserCategory::LAPSED_HIGH_ENGAGED{"LAPSED_HIGH_ENGAGED"};
inline constexpr UserCategory UserCategory::LAPSED_LOW_ENGAGED{"LAPSED_LOW_ENGAGED"};
inline constexpr UserCategory UserCategory::ACTIVE{"ACTIVE"};
inline constexpr UserCategory UserCategory::EARLY{"EARLY"};
inline constexpr UserCategory UserCategory::VETERAN{"VETERAN"};

}  // namespace qx

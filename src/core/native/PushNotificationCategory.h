#pragma once

namespace qx {

// The notification categories: also the Android channel ids and the ids of the player's
// notification settings.
struct PushNotificationCategory {
    static constexpr const char* CATEGORY_CHAT = "chat";
    static constexpr const char* CATEGORY_PARTY = "party";
    static constexpr const char* CATEGORY_PLAYLIST = "playlist";
    static constexpr const char* CATEGORY_SPECIAL_EVENTS = "specialEvent";
    static constexpr const char* CATEGORY_DAILY_BONUS = "dailyBonus";
    static constexpr const char* CATEGORY_SIGNUP = "signup";
    static constexpr const char* CATEGORY_CHALLENGE = "PvP_yourTurn";
    static constexpr const char* CATEGORY_DEFAULT = "specialEvent";
};

// How a local notification repeats; the codes go to the device unchanged.
struct PushNotificationRecurrenceType {
    static constexpr int NONE = 0;
    static constexpr int DAILY = 1;
    static constexpr int WEEKLY = 2;
    static constexpr int MONTHLY = 3;
    static constexpr int YEARLY = 4;
};

}  // namespace qx

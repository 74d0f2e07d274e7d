#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value/Value.h"
#include "server/Counter.h"

namespace qx {

class IUserFlagsAccess;

// The signed-in player's usage counts (sessions, rounds played and won), kept on the device
// under "counters_" and the player's id. Counts made before they are loaded wait as pending
// and are added to the stored ones when the counts are loaded, once per login; a player without
// a stored record takes over the user flags whose names begin with "counter_". Every change of
// the loaded counts is saved at once.
class UserCounterController {
    // The right to construct, which only instance() has.
    struct Token {
        explicit Token() = default;
    };

public:
    // The beginning of the storage key; the player's id (or "DEFAULT") follows.
    static constexpr std::string_view STORAGE_KEY_PREFIX = "counters_";

    explicit UserCounterController(Token) {}
    UserCounterController(const UserCounterController&) = delete;
    UserCounterController& operator=(const UserCounterController&) = delete;

    // The single controller, made on first use.
    static UserCounterController& instance();
    // Drops the single controller (tests).
    static void resetInstance();

    // Where the player's server flags come from; none: no flags to take over.
    void setFlagsAccess(std::shared_ptr<IUserFlagsAccess> flags) { _flags = std::move(flags); }

    // Loads the player's counts unless they are loaded: the stored record (else the "counter_"
    // user flags, which are deleted), plus the pending counts; saved when that changed it.
    void initializeCounters();
    // Adds 1 (not above Counter::MAX_VALUE), saves and returns the new value.
    std::int32_t incrementCounter(std::string_view name);
    // Takes 1 away (not below 0), saves and returns the new value.
    std::int32_t decrementCounter(std::string_view name);
    // Sets the count to 0 and saves; returns 0.
    std::int32_t resetCounter(std::string_view name);
    // The count; a name not counted yet is created with 0 and not saved by itself.
    std::int32_t getCounterValue(std::string_view name);
    // Forgets the loaded counts (logout); counts from now on are pending until the next load.
    void purge();

    // Whether the counts of the signed-in player are loaded.
    bool isLoaded() const { return _counters.has_value(); }

private:
    using Counters = std::map<std::string, Counter, std::less<>>;

    // The counts in use (loaded, else pending, made when first needed); none for an empty name.
    Counter* findOrCreate(std::string_view name);
    // "counters_" and the session's user id, else "counters_DEFAULT" with a warning.
    static std::string getStorageKey();
    // Writes the loaded counts as one object; nothing before loading or without storage.
    void saveCountersToLocalStorage() const;
    // The stored record built from the user flags, which are deleted.
    Value recordFromUserFlags();

    std::optional<Counters> _counters;
    std::optional<Counters> _pendingCounters;
    std::shared_ptr<IUserFlagsAccess> _flags;
};

}  // namespace qx

#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qx {

class Game;

// The factories through which the game object makes the proxies, controllers and managers of
// the subsystems above it, registered by each subsystem under the game object's field name
// ("achievementController", "quizLoaderProxy"). A field without a factory stays empty; the
// game object goes on without it. Registrations last for the whole process.
class GameServiceFactories {
public:
    // What a factory makes: the object the game object keeps alive (none for a process-wide
    // instance) and, for a proxy of player data, how logout purges it and how many listeners
    // it has.
    struct Made {
        std::shared_ptr<void> object;
        std::function<void()> purge;
        std::function<std::size_t()> listenerCount;
    };
    using Factory = std::function<Made(Game&)>;

    GameServiceFactories() = delete;

    // Registers (or replaces) the factory of a field; a null factory removes it.
    static bool registerFactory(const std::string& fieldName, Factory factory);
    // The factory of a field; null when none is registered.
    static Factory factory(const std::string& fieldName);
};

}  // namespace qx

/*
 * Maps field names to factories in one process-wide table that subsystems fill and the game object
 * reads.
 */
#include "app/GameServiceFactories.h"

#include <map>

namespace qx {

namespace {

std::map<std::string, GameServiceFactories::Factory>& factories() {
    // Built on first use, so a registration made during static initialisation finds the map ready
    // whatever the order of the source files.
    static std::map<std::string, GameServiceFactories::Factory> f;
    return f;
}

}  // namespace

bool GameServiceFactories::registerFactory(const std::string& fieldName, Factory factory) {
    if (factory)
        factories()[fieldName] = std::move(factory);
    else
        factories().erase(fieldName);
    // The constant result lets a registration serve as the initialiser of a static variable.
    return true;
}

GameServiceFactories::Factory GameServiceFactories::factory(const std::string& fieldName) {
    auto it = factories().find(fieldName);
    return it == factories().end() ? nullptr : it->second;
}

}  // namespace qx

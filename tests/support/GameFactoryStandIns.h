#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/GameServiceFactories.h"

namespace qx::test {

// Sets or takes out the factories of game object fields for the time it lives, then puts back
// what was registered. Every subsystem registers its factory for the whole process, so a game
// object built in a test makes all of them: a test whose fakes stand in for a subsystem takes
// that subsystem's factory out first.
//
//   GameFactoryStandIns factories{"soundManager", "shopController"};  // the fixture's fakes stand in
class GameFactoryStandIns {
public:
    GameFactoryStandIns() = default;
    // Takes out the factories of fields.
    GameFactoryStandIns(std::initializer_list<const char*> fields) {
        for (const char* field : fields) remove(field);
    }
    GameFactoryStandIns(const GameFactoryStandIns&) = delete;
    GameFactoryStandIns& operator=(const GameFactoryStandIns&) = delete;
    ~GameFactoryStandIns() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) GameServiceFactories::registerFactory(it->first, it->second);
    }

    // The game object makes field with factory.
    void set(const std::string& field, GameServiceFactories::Factory factory) {
        _saved.emplace_back(field, GameServiceFactories::factory(field));
        GameServiceFactories::registerFactory(field, std::move(factory));
    }
    // The game object leaves field empty.
    void remove(const std::string& field) { set(field, nullptr); }

private:
    std::vector<std::pair<std::string, GameServiceFactories::Factory>> _saved;
};

}  // namespace qx::test

#pragma once

#include <string>
#include <string_view>

namespace qx {

// One pre-game boost of a party: its id, its cost and the currency the cost is paid in.
class PartyQuizMod {
public:
    // The speedster boost.
    static constexpr std::string_view ID_DOUBLE_DOWN = "preGameDoubleDown";
    // The experience boost.
    static constexpr std::string_view ID_XP_BOOST = "preGameXpBoost";
    static constexpr std::string_view RESOURCE_POWERUPS = "powerUps";
    static constexpr std::string_view RESOURCE_COINS = "coins";

    PartyQuizMod(std::string id, int cost, std::string resource)
        : _id(std::move(id)), _cost(cost), _resource(std::move(resource)) {}

    const std::string& id() const { return _id; }
    int cost() const { return _cost; }
    const std::string& resource() const { return _resource; }

private:
    std::string _id;
    int _cost;
    std::string _resource;
};

}  // namespace qx

#include "party/logic/Party.h"

namespace qx {

void Party::updateWithObject(const Value& data) {
    const Value& shop = data.get("shop");
    if (!shop.isObject()) return;
    _pregamePowerups.clear();
    for (const std::string& key : shop.keys()) {
        if (!key.starts_with("preGame")) continue;
        const Value& entry = shop.get(key);
        _pregamePowerups[key] = std::make_shared<const PartyQuizMod>(key, static_cast<int>(entry.get("cost").toInt()),
                                                                     entry.get("resource").toText());
    }
}

std::shared_ptr<const PartyQuizMod> Party::getPregamePowerup(const std::string& id) const {
    auto it = _pregamePowerups.find(id);
    return it == _pregamePowerups.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const PartyQuizMod>> Party::getPregamePowerups() {
    if (!_orderedPregamePowerups) {
        _orderedPregamePowerups.emplace();
        for (std::string_view id : {PartyQuizMod::ID_DOUBLE_DOWN, PartyQuizMod::ID_XP_BOOST})
            if (auto boost = getPregamePowerup(std::string(id))) _orderedPregamePowerups->push_back(boost);
    }
    return *_orderedPregamePowerups;
}

}  // namespace qx

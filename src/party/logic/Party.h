#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sdk/VonoModel.h"
#include "core/value/Value.h"
#include "party/logic/PartyQuizMod.h"

namespace qx {

class Party;
using PartyPtr = std::shared_ptr<Party>;

// One party (a timed tournament) as the server describes it, kept in the model store under its
// id. Holds the boosts it offers before a round.
class Party : public VonoModel {
public:
    using VonoModel::VonoModel;

    // Applies a party object: a present `shop` replaces the pre-game boosts with its keys that
    // begin "preGame" (each value's `cost` and `resource`).
    void updateWithObject(const Value& data);

    // The boost of that id, or null.
    std::shared_ptr<const PartyQuizMod> getPregamePowerup(const std::string& id) const;
    // The boosts in fixed order, the speedster first, then the experience boost, each only when
    // offered; computed on the first request and kept.
    std::vector<std::shared_ptr<const PartyQuizMod>> getPregamePowerups();

private:
    std::map<std::string, std::shared_ptr<const PartyQuizMod>, std::less<>> _pregamePowerups;
    std::optional<std::vector<std::shared_ptr<const PartyQuizMod>>> _orderedPregamePowerups;
};

}  // namespace qx

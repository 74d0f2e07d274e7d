#pragma once

#include <optional>

#include "party/badges/PartyCelebrationPopup.h"
#include "party/logic/IPartyLevelRewardPopup.h"
#include "platform/Lifetime.h"

namespace qx {

// Announces a new party level with its one or two rewards (none shown for other counts).
// Built empty by the screen manager; the party manager fills it with setData. Registered by
// class name.
class PartyLevelRewardPopup : public PartyCelebrationPopup, public IPartyLevelRewardPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpPartyLevelReward";

    PartyLevelRewardPopup();
    ~PartyLevelRewardPopup() override;

    void setData(const LevelRewardData& levelReward) override;

    const std::optional<LevelRewardData>& reward() const { return _reward; }

protected:
    void setup() override;
    void teardown() override;

private:
    std::optional<LevelRewardData> _reward;
    Lifetime _taps;
};

}  // namespace qx

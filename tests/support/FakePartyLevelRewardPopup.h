#pragma once

#include <memory>
#include <optional>

#include "party/logic/IPartyLevelRewardPopup.h"
#include "platform/Signal.h"
#include "platform/display/Sprite.h"
#include "ui/IDestroyable.h"
#include "ui/popups/IPartyPopup.h"

namespace qx::test {

// The level-up popup built by name: keeps the reward it was filled with (the last one made is
// `last`); its destroy fires onDestroy once.
class FakePartyLevelRewardPopup : public Sprite, public IPartyLevelRewardPopup, public IPartyPopup, public IDestroyable {
public:
    FakePartyLevelRewardPopup() { last = this; }
    ~FakePartyLevelRewardPopup() override;
    void setData(const LevelRewardData& levelReward) override { reward = levelReward; }
    Signal<DisplayObjectPtr>& onDestroy() override { return _onDestroy; }
    void destroy() override {
        if (destroyed) return;
        destroyed = true;
        _onDestroy.dispatch(std::dynamic_pointer_cast<DisplayObject>(shared_from_this()));
    }

    std::optional<LevelRewardData> reward;
    bool destroyed = false;
    static inline FakePartyLevelRewardPopup* last = nullptr;

private:
    Signal<DisplayObjectPtr> _onDestroy;
};

}  // namespace qx::test

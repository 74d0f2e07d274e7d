#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/IPartyFTUEScreen.h"
#include "ui/navigation/MobilePartyScreen.h"

namespace qx {

// The welcome page of party mode, shown once per player: a title, selling points and a start
// button that folds the page up to the height of the party bar.
class PartyFTUEScreen : public MobilePartyScreen, public IPartyFTUEScreen {
public:
    static constexpr const char* LINKAGE_NAME = "PartyWelcomeScreen";
    static constexpr double FOLD_TIME = 0.8;
    static constexpr double FADE_TIME = 0.3;
    // Width over height at or below which the banner shows: the design canvas's.
    static constexpr double BANNER_MAX_ASPECT = 640.0 / 1136.0;

    PartyFTUEScreen();
    ~PartyFTUEScreen() override;

    // Succeeds once the fold-up after the start button has ended; never fails.
    FuturePtr onButtonClicked() override { return _onButtonClicked; }
    std::uint32_t bgColor() const override { return 0xFFFFFF; }
    std::string getTrackingName() const override { return "party intro"; }

    bool hasBanner() const { return _bannerAdded; }
    const MovieClipPtr& art() const { return _art; }

protected:
    void init() override;

private:
    void start();

    MovieClipPtr _art;
    DisplayObjectPtr _background;
    DisplayObjectPtr _button;
    DisplayObjectPtr _banner;
    DisplayObjectPtr _welcome;
    bool _bannerAdded = false;
    TriggerFuturePtr _onButtonClicked = std::make_shared<TriggerFuture>();
    Lifetime _life;
};

}  // namespace qx

#pragma once

#include <memory>
#include <vector>

#include "interstitials/Interstitial.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class ScrollController;

// A plain list for trying the between-games interstitials, drawn in code: a back button and one
// button per interstitial of the rotation, green when the server's configuration gives it a
// positive period and red otherwise; a tap shows that interstitial at once, outside the rotation,
// and its close comes back to the screen before the list.
class InterstitialList : public Sprite, public ITransitionScreen {
public:
    static constexpr std::uint32_t BACK_COLOR = 0x333333;
    static constexpr std::uint32_t ENABLED_COLOR = 0x0BD318;
    static constexpr std::uint32_t DISABLED_COLOR = 0xFF3B30;
    static constexpr double FIRST_BUTTON_Y = 80;
    static constexpr double BUTTON_SPACING = 100;
    static constexpr double DESIGN_WIDTH = 640;

    InterstitialList();
    ~InterstitialList() override;

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override {}

    // Whether the server's own entries give the id a positive period, VIP or not.
    static bool isEnabledByServer(const Value& backEndInterstitials, const std::string& id);

    // The scrolling container; null before the list arrives.
    const std::shared_ptr<Sprite>& content() const { return _content; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }

private:
    void build();
    void addBackButton();
    void addInterstitialButton(const InterstitialPtr& interstitial, int index, bool enabled);
    void removedFromStage();

    std::shared_ptr<Sprite> _content;
    std::shared_ptr<ScrollController> _scroll;
    Lifetime _life;
};

}  // namespace qx

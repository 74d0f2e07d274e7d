#pragma once

#include <optional>
#include <string>

#include "core/async/Future.h"
#include "platform/Signal.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace qx {

// A screen that hosts the tutorial's tips: it says where a tip's cut-out and text go, which art
// the tip uses and when it is complete, and is told when the tip shows and goes. Each hook is
// given the tutorial state of the tip.
class ITipScreen {
public:
    virtual ~ITipScreen() = default;

    // Whether the tip dims the screen around a cut-out.
    virtual bool shouldShowCutout(const std::string& state) { (void)state; return false; }
    // The cut-out in stage pixels; none while the screen cannot tell yet.
    virtual std::optional<Rectangle> getCutoutRectangle(const std::string& state) { (void)state; return std::nullopt; }
    // The part of the cut-out that lets touches through; none for none.
    virtual std::optional<Rectangle> getMouseEnabledRectangle(const std::string& state) {
        (void)state;
        return std::nullopt;
    }
    // Where the tip's art goes, in stage pixels; none while the screen cannot tell yet.
    virtual std::optional<Point> getTipPositionGlobal(const std::string& state) { (void)state; return std::nullopt; }
    // The tip art's scale.
    virtual double getTipScale(const std::string& state) { (void)state; return 1; }
    // The linkage name of the tip's art.
    virtual std::string getTipClass(const std::string& state) { (void)state; return {}; }
    // Completes when the player has done what the tip asks; null when the screen never does.
    virtual FuturePtr getTipCompleted(const std::string& state) { (void)state; return nullptr; }
    // The tip of that tutorial state is now shown over the screen.
    virtual void onShowTip(const std::string& state) = 0;
    // The tip of that tutorial state was removed.
    virtual void onRemoveTip(const std::string& state) { (void)state; }
    // Dispatched after each layout so that a shown tip measures again; null once dropped.
    virtual Signal<>* tipNeedsUpdateLayout() { return nullptr; }
};

}  // namespace qx

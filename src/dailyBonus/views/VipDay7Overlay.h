#pragma once

#include <functional>
#include <memory>

#include "platform/Connection.h"
#include "ui/DailyBonus7Overlay.h"

namespace qx {

class ScrollController;
class Sprite;

// The big-reward overlay of VIP days: the base texts and the list of VIP perks, which scrolls
// under the finger until the counter starts; a trade plays the art's "trade" segment first. Its
// art is drawn from the canvas's top left and stays at its parent's origin.
class VipDay7Overlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "Day7RewardVIP";
    static constexpr double VIEWPORT_MARGIN = 100;
    static constexpr double CONTENT_PADDING = 150;
    // The container that scrolls the parts, once the art is on the stage.
    static constexpr const char* CONTENT_NAME = "content";

    explicit VipDay7Overlay(DailyBonusItemPtr item);
    ~VipDay7Overlay() override;

    void positionClip() override;
    void setupText() override;
    // The first call stops the touches and glides the list to its top; every call until the
    // glide ends gets a future of its end, after which the scroll is dropped and the futures
    // have succeeded.
    FuturePtr prepareForCoinsAnimation() override;
    void showTradeAnimation(const std::function<void()>& fn) override;
    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
    void destroy() override;

    // The scroll while attached (tests).
    const std::shared_ptr<ScrollController>& scrollController() const { return _scrollController; }
    bool scrollStarted() const { return _scrollStarted; }
    const char* collapseFrame() const { return _collapseFrame; }

private:
    void onAddedToStage();
    void dropScroll();

    std::function<void()> _tradeDoneFunc;
    bool _scrollStarted = false;
    bool _scrollBuilt = false;
    const char* _collapseFrame = "small";
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<ScrollController> _scrollController;
    // A scroll dropped inside its own event, kept until the overlay goes.
    std::shared_ptr<ScrollController> _droppedScroll;
    ScopedConnection _added;
};

}  // namespace qx

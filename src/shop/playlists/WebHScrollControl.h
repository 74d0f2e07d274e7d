#pragma once

#include <memory>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class ScrollController;

// The web build's arrows over a shop row: resting the mouse on an arrow scrolls the row by 30
// every 10 ms until its end. Lives as long as its row.
class WebHScrollControl : public Sprite {
public:
    static constexpr double ARROW_WIDTH = 75;
    static constexpr double STEP = 30;
    static constexpr TimeMs TICK_MS = 10;
    static constexpr double FADE = 0.3;
    static constexpr std::uint32_t ARROW_TINT = 0xFFB500;

    explicit WebHScrollControl(std::shared_ptr<ScrollController> scroller);
    ~WebHScrollControl() override;

    // Stops the tweens, the timer and the listeners and forgets the scroller.
    void destroy();
    // The mouse rolled over or out of the row's strip.
    void onStripOver();
    void onStripOut();

    const std::shared_ptr<Sprite>& leftArrow() const { return _left; }
    const std::shared_ptr<Sprite>& rightArrow() const { return _right; }
    int direction() const { return _direction; }

private:
    std::shared_ptr<Sprite> makeArrow(const char* linkage, double height);
    void showArrow(const std::shared_ptr<Sprite>& arrow, bool show);
    void startScrolling(int direction);
    void stopScrolling();
    void tick();
    double maxScroll() const;

    std::shared_ptr<ScrollController> _scroller;
    std::shared_ptr<Sprite> _left;
    std::shared_ptr<Sprite> _right;
    Timer _timer;
    int _direction = 0;
    Lifetime _life;
    Lifetime _leftLife;
    Lifetime _rightLife;
};

}  // namespace qx

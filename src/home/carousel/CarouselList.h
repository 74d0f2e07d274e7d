#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "home/carousel/CarouselViewInfo.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"

namespace qx {

class Event;

// A swipeable ring of full-width slides built once from slide records, advancing by itself at a
// fixed interval. Subclasses feed the records and add or remove slides after each transition.
class CarouselList : public Sprite {
public:
    using Views = std::vector<CarouselViewInfoPtr>;

    // Width of the list and of every slide: the stage width in design units.
    static double WIDTH;
    static constexpr double HEIGHT = 260;
    static constexpr double SWIPE_THRESHOLD = 20;
    static constexpr TimeMs SWIPE_TIME_THRESHOLD = 500;

    explicit CarouselList(bool autoScroll);
    ~CarouselList() override;
    CarouselList(const CarouselList&) = delete;
    CarouselList& operator=(const CarouselList&) = delete;

    // Restarts the advance from zero when the list has a timer and more than one slide.
    void startAutoscroll();
    void stopAutoscroll();
    bool isAutoScrolling() const { return _timer.active(); }
    // Writes every slide's texts again.
    void localize();
    const DisplayObjectPtr& currentView() const { return _current; }
    // The slides held, in showing order.
    const std::vector<DisplayObjectPtr>& slides() const { return views; }
    bool isBuilt() const { return _built; }

    // Fired when a forward change of slide starts.
    Signal<> transitionStarted;
    // Fired when any change of slide has ended, after the re-check.
    Signal<> transitionComplete;

    // Sets WIDTH from the stage and the width scale ratio.
    static void recomputeWidth();

protected:
    // The slides held, in showing order, read as a ring.
    std::vector<DisplayObjectPtr> views;

    void addView(const DisplayObjectPtr& slide);
    void removeView(const DisplayObjectPtr& slide);
    // Takes the current slide off the display and leaves the list without one.
    void forgetCurrent();
    // Moves to the next slide of the ring, or to forceNext: 0.5 s eased in and out when isAuto,
    // else 0.25 s eased out.
    void displayNext(bool isAuto = false, const DisplayObjectPtr& forceNext = nullptr);

    // The records to build from; none while no data has come.
    virtual std::optional<Views> getDataViews() { return Views{}; }
    // Fired when data comes; null for none.
    virtual Signal<>* getDataReadySignal() { return nullptr; }
    virtual void checkFrontendCarouselViews() {}
    virtual void onCarouselViewAdded(const DisplayObjectPtr& slide) { (void)slide; }
    virtual int getSavedSlideIndex(const std::vector<DisplayObjectPtr>& slides, int currentIndex) {
        (void)slides;
        return currentIndex;
    }
    virtual void saveCurrentSlide(const CarouselViewInfoPtr& info) { (void)info; }
    virtual void trackCurrentView(const DisplayObjectPtr& slide) { (void)slide; }
    virtual double getSlideWidth() const { return WIDTH; }
    virtual double getSlideHeight() const { return HEIGHT; }
    // The slide's record; null for a slide that is no carousel slide.
    static CarouselViewInfoPtr infoOf(const DisplayObjectPtr& slide);

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void build();
    void setCurrent(const DisplayObjectPtr& slide);
    int indexOf(const DisplayObjectPtr& slide) const;
    DisplayObjectPtr neighbour(int step) const;
    void show(const DisplayObjectPtr& slide, double x);
    void hide(const DisplayObjectPtr& slide);
    void moveTo(const DisplayObjectPtr& slide, double x, double seconds, const char* ease,
                std::function<void()> onComplete);
    void onTransitionComplete();
    void setScrolling(bool on);
    void onTouchDown();
    // The slide on the display whose span holds x (list coordinates); the current one when none.
    DisplayObjectPtr slideAt(double x) const;
    void onFrame();
    void onRelease(bool withPosition);
    void backToPrevious();
    void backToCurrent();

    std::shared_ptr<Shape> _touchArea = std::make_shared<Shape>();
    bool _autoScroll;
    TimeMs _intervalMs;
    Timer _timer;
    bool _built = false;
    bool _scrolling = false;
    bool _touching = false;
    bool _inTransition = false;
    double _downX = 0;
    double _downY = 0;
    TimeMs _downTime = 0;
    DisplayObjectPtr _current;
    DisplayObjectPtr _left;
    DisplayObjectPtr _right;
    std::vector<Tween> _moves;
    Lifetime _life;
    // Listeners that live while the list is on the stage.
    std::unique_ptr<Lifetime> _stageLife;
    // The one wait for data.
    std::unique_ptr<Lifetime> _dataWait;
    // Listeners of the touch in progress.
    std::unique_ptr<Lifetime> _touchLife;
};

}  // namespace qx

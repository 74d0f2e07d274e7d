#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "home/carousel/CarouselViewInfo.h"
#include "platform/Signal.h"
#include "server/AbstractController.h"
#include "server/ICarouselController.h"

namespace qx {

// Turns the local pool, the server's carousel configuration, the running bundle offer and the
// parties into the home carousel's ordered display list. Installs itself as the carousel
// controller lower code calls while it lives.
class CarouselController : public AbstractController, public ICarouselController {
public:
    static constexpr int LOW = 1;
    static constexpr int HIGH = 3;
    using Views = std::vector<CarouselViewInfoPtr>;

    // The pool: a list of CarouselViewInfo references (other items are skipped).
    explicit CarouselController(const Value& pool);
    ~CarouselController() override;
    CarouselController(const CarouselController&) = delete;
    CarouselController& operator=(const CarouselController&) = delete;

    // The one that lives; null when none.
    static CarouselController* instance();

    // The display list's records whose condition holds now; none before the first merge.
    std::optional<Views> getDisplayViews() const;
    void updateCarouselFromBackend(const Value& config) override;
    void updateCarouselForBundle(const std::string& bundleId, const Value& bundle) override;
    void removeBundleFromCarousel() override;
    void updateCarouselViewsForParties() override;
    void forceHighScorePanel() override;
    // "promoDisplay" of a slide that became current; nothing without a record.
    void trackCurrent(const CarouselViewInfoPtr& info);
    // "promoAction" click of a tapped slide; nothing without a record.
    void trackClick(const CarouselViewInfoPtr& info);

    const Views& pool() const { return _pool; }
    // A new display list is ready.
    Signal<> carouselDataReady;
    // Move the home carousel on, to the slide of the kind when one is given.
    Signal<std::optional<std::string>> carouselDisplayNext;

private:
    Views _pool;
    std::optional<Views> _display;
    std::optional<Views> _forced;
};

}  // namespace qx

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"

namespace qx {

// What the three bundle slides share: the title and call-to-action texts, the countdown to the
// end of the offer every 500 ms while the clip is on the stage, and the tap that opens the
// bundle interstitial.
class CarouselBundleBuilder {
public:
    static constexpr TimeMs REFRESH_RATE = 500;

    // bundle: the bundle record (globalId, offerExpiration); null when the slide has none.
    CarouselBundleBuilder(std::string titleKey, Value bundle, const MovieClipPtr& clip);
    CarouselBundleBuilder(const CarouselBundleBuilder&) = delete;
    CarouselBundleBuilder& operator=(const CarouselBundleBuilder&) = delete;

    // Writes the texts and restarts the countdown.
    void setupPack();
    // Opens the bundle interstitial for the bundle; nothing without a bundle.
    void handleClick();
    bool isCountingDown() const { return _timer.active(); }

private:
    bool hasBundle() const;
    void tick();
    // The title on one line, or, where one line holds it only far smaller, on two: the call to
    // see the offer and the clock move down under them, inside the slide.
    void writeTitle(MovieClip& clip);

    std::string _titleKey;
    Value _bundle;
    std::weak_ptr<MovieClip> _clip;
    // The title's size, top and height and the tops of the call and the clock as drawn.
    struct Drawn {
        int size = 0;
        double titleY = 0;
        double titleHeight = 0;
        double textY = 0;
        double timeY = 0;
        double iconY = 0;
    };
    std::optional<Drawn> _drawn;
    Timer _timer;
    Lifetime _life;
};

}  // namespace qx

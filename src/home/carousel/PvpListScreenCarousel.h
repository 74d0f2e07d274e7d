#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "home/carousel/CarouselList.h"
#include "platform/display/Shape.h"

namespace qx {

// The carousel at the top of the home screen: the carousel controller's slides, kept in step
// with the sales, timed offers, bundle and parties, remembering the current slide between runs.
class PvpListScreenCarousel : public CarouselList {
public:
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x20A7FC;
    static constexpr const char* CURRENT_SLIDE_STORAGE_KEY = "Carousel.currentSlide";

    PvpListScreenCarousel();

    // Sets WIDTH from the stage (again after the device turned) and redraws the area.
    void recalculateWidth();

protected:
    std::optional<Views> getDataViews() override;
    Signal<>* getDataReadySignal() override;
    void onCarouselViewAdded(const DisplayObjectPtr& slide) override;
    void checkFrontendCarouselViews() override;
    void trackCurrentView(const DisplayObjectPtr& slide) override;
    int getSavedSlideIndex(const std::vector<DisplayObjectPtr>& slides, int currentIndex) override;
    void saveCurrentSlide(const CarouselViewInfoPtr& info) override;

private:
    // The tracked slide kinds; each holds at most one slide.
    enum class Kind { CoinSale, TicketSale, PowerUpSale, PlaylistSale, GoldRush, PartyTime, VipCountdown, DailyBonus, VipExpired, Bundle, Party };
    static std::optional<Kind> kindOf(const std::string& id);
    // Keeps the slide of a kind while the condition holds: added with the record of that id.
    void keep(Kind kind, bool holds, const std::string& id);
    void add(Kind kind, const std::string& id);
    void remove(Kind kind);
    void onDisplayNext(const std::optional<std::string>& kind);
    // The text a slide is saved under: a server slide's ref, else its id.
    static std::string savedName(const CarouselViewInfoPtr& info);

    std::shared_ptr<Shape> _background = std::make_shared<Shape>();
    std::map<Kind, DisplayObjectPtr> _tracked;
    Lifetime _ownLife;
};

}  // namespace qx

#pragma once

#include <memory>

#include "home/carousel/CarouselSlide.h"
#include "ui/IDestroyable.h"
#include "ui/IPartyBadgeView.h"

namespace qx {

// The player's picture, best weekly score and highest badge, with shortcuts to the achievements
// (the button) and to the own profile (the picture); frame 2 for a VIP player.
class CarouselHighScoreView final : public CarouselSlide, public IDestroyable {
public:
    static constexpr std::uint32_t VIP_NOTCH_COLOR = 0xC21D3A;

    explicit CarouselHighScoreView(CarouselViewInfoPtr info);
    ~CarouselHighScoreView() override;

    void handleClick(const MouseEvent& tap) override;
    void localize() override { writeTexts(); }
    void destroy() override;
    // The own picture clip in place of the placeholder.
    const MovieClipPtr& pictureClip() const { return _pictureClip; }

protected:
    void setUp() override;
    void tearDown() override;

private:
    void writeTexts();
    void replacePicture();
    void showBadgeIndicators();

    // The title's place as drawn, on one line.
    double _titleY = 0;
    double _titleHeight = 0;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    MovieClipPtr _pictureClip;
    std::unique_ptr<Lifetime> _pictureLife = std::make_unique<Lifetime>();
    std::unique_ptr<Lifetime> _stageLife;
};

}  // namespace qx

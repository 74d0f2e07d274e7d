#include "home/carousel/PvpListScreenCarousel.h"

#include "platform/InstanceResets.h"
#include "platform/display/Graphics.h"
#include "ui/UIUtils.h"

namespace qx {

double PvpListScreenCarousel::WIDTH = 640;

namespace {

const InstanceResets::Registration resetWidth(InstanceResets::Game, [] { PvpListScreenCarousel::WIDTH = 640; });

}  // namespace

PvpListScreenCarousel::PvpListScreenCarousel() {
    addChild(_background);
    recalculateWidth();
}

void PvpListScreenCarousel::recalculateWidth() {
    const double ratio = UIUtils::widthScaleRatio;
    if (ratio > 0 && UIUtils::stageWidth() > 0) WIDTH = UIUtils::stageWidth() / ratio;
    Graphics& g = _background->graphics();
    g.clear();
    g.beginFill(BACKGROUND_COLOR);
    g.drawRect(0, 0, WIDTH, HEIGHT);
    g.endFill();
}

}  // namespace qx

/*
 * Computes where a flight starts and ends and how long it takes, with both points in the screen's
 * coordinates.
 */
#include "quiz/screen/FlightPath.h"

#include <cmath>

#include "platform/display/Rectangle.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreen.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {

std::optional<FlightPath> FlightPath::compute(const QuizScreen& screen, const std::shared_ptr<DisplayObject>& button,
                                              double factor) {
    if (!screen.userPanel || !screen.userPanel->starsHelper()) return std::nullopt;
    MovieClipPtr star = screen.userPanel->starsHelper()->currentStar();
    if (!star) return std::nullopt;
    FlightPath path;
    path.currentStar = star;
    // Goes through global coordinates because the star sits in another container.
    path.target = screen.globalToLocal(star->localToGlobal({0, 0}));
    const double w = UIUtils::widthScaleRatio;
    // Each offset is truncated on its own: a ratio of 0.75 subtracts 45 and 33.
    path.start.x = UIUtils::stageWidth() - std::trunc(60 * w) - std::trunc(45 * w);
    if (button) {
        const Rectangle bounds = button->getBounds(&screen);
        path.start.y = bounds.y + (bounds.height - std::trunc(60 * w)) / 2;
    } else {
        path.start.y = UIUtils::stageHeight() / 2.0;
    }
    // A factor of 0.5 over 800 px gives 1 s.
    path.time = factor * Point::distance(path.start, path.target) / 400;
    return path;
}

}  // namespace qx

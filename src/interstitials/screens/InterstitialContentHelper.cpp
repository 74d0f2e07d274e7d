/*
 * Stateless helpers that fill text fields and fit a clip to the stage. Missing fields and clips
 * are ignored, so callers can pass a lookup's result straight on.
 */
#include "interstitials/screens/InterstitialContentHelper.h"

#include <algorithm>

#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

void InterstitialContentHelper::setLabel(const std::shared_ptr<TextField>& field, const std::string& key,
                                         const Value& values, bool resize, bool center) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize, center);
    else
        FontManager::setFormatedText(field, key);
    field->setMouseEnabled(false);
}

std::shared_ptr<TextField> InterstitialContentHelper::field(const MovieClipPtr& clip, const std::string& path) {
    return clip ? clip->getDescendantAs<TextField>(path) : nullptr;
}

void InterstitialContentHelper::centreOnStage(const DisplayObjectPtr& clip) {
    if (!clip) return;
    // The drawn part of the clip, in its own units; it need not start at its origin.
    const Rectangle drawn = clip->getBounds(clip.get());
    if (drawn.width <= 0 || drawn.height <= 0) return;
    const double width = UIUtils::stageWidth();
    const double height = UIUtils::stageHeight();
    // With a ratio of 1, a 640 by 960 stage and a drawn part of 800 by 400 starting at (-400,
    // -200), the scale is min(1, 0.8, 2.4) = 0.8, which puts the clip at x = 320, y = 480.
    const double scale = std::min({UIUtils::scaleRatio, width / drawn.width, height / drawn.height});
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    clip->setX((width - drawn.width * scale) / 2 - drawn.x * scale);
    clip->setY((height - drawn.height * scale) / 2 - drawn.y * scale);
}

}  // namespace qx

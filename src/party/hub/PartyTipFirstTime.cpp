#include "party/hub/PartyTipFirstTime.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyTipFirstTime, "party", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::PartyTipFirstTime>(arguments.empty() ? std::string() : arguments[0].toText());
});

namespace qx {

PartyTipFirstTime::PartyTipFirstTime(const std::string& partyName)
    : _art(ClipLibrary::instance().create(LINKAGE_NAME)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    _art->setScaleX(scale);
    _art->setScaleY(scale);
    if (auto text = _art->getDescendantAs<TextField>("textAnimation.textfield")) {
        // The party's name is the server's text: it goes in as a value, never as markup.
        const Value values = Value::object({{"partyName", Value(partyName)}});
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(text, "TIP_LETS_PARTY", values);
        else
            FontManager::setFormatedText(text, partyName);
        UIUtils::wrapEvenly(*text);
        fitGround(*text);
    }
    if (DeviceUtil::isTablet()) _art->setX((UIUtils::stageWidth() - _art->width()) / 2);
    _fill->setAlpha(0);
    drawFill();
    addChild(_fill);
    _fillFade = Tween::to(_fill, FILL_FADE_TIME, {{"alpha", FILL_ALPHA}}, {.owner = _life.guard()});
    addChild(_art);
    // Its parent may stand lower than the stage's top (under a status bar or a notch).
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { drawFill(); }, _life);
    // Home may still be sliding into place when the tip comes (a quarter of the stage aside, as a
    // screen over it leaves): the fill follows until it rests.
    addEventListener(DisplayEventType::ENTER_FRAME, [this] { drawFill(); }, _life);
}

void PartyTipFirstTime::drawFill() {
    // The stage in the tip's coordinates; off the stage, the stage's size from the tip's origin.
    double left = 0, top = 0, right = UIUtils::stageWidth(), bottom = UIUtils::stageHeight();
    if (stage()) {
        const Point topLeft = globalToLocal({0, 0});
        const Point bottomRight = globalToLocal({right, bottom});
        left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    }
    const Rectangle stageHere{left, top, right - left, bottom - top};
    if (_filled && *_filled == stageHere) return;
    _filled = stageHere;
    const double artLeft = _art->x(), artRight = _art->x() + _art->width(), artBottom = _art->height();
    // Around the art, in pieces that do not overlap (the fill's paths are filled even-odd): above
    // it, beside it (a tablet centres it) and below a tip less high than the screen.
    Graphics& g = _fill->graphics();
    g.clear();
    g.beginFill(FILL_COLOR);
    if (top < 0) g.drawRect(left, top, right - left, -top);
    const double sideTop = std::max(top, 0.0);
    if (artLeft - left >= 1) g.drawRect(left, sideTop, artLeft - left, bottom - sideTop);
    if (right - artRight >= 1) g.drawRect(artRight, sideTop, right - artRight, bottom - sideTop);
    if (artBottom < bottom) g.drawRect(artLeft, artBottom, artRight - artLeft, bottom - artBottom);
    g.endFill();
}

void PartyTipFirstTime::fitGround(const TextField& text) {
    const auto ground = std::dynamic_pointer_cast<Shape>(_art->getDescendant("textAnimation.textGround"));
    if (!ground || ground->parent() != text.parent()) return;
    // The ground keeps its margin round the invitation's lines, not round the room for more.
    const Rectangle drawn = ground->getBounds(ground->parent());
    const double margin = text.y() - drawn.y;
    const double height = std::min(drawn.height, margin + 2 * TextEngine::GUTTER + text.textHeight() + margin);
    if (height >= drawn.height - 0.5) return;
    Graphics& g = ground->graphics();
    g.clear();
    g.beginFill(GROUND_COLOR);
    g.drawRoundRect(drawn.x - ground->x(), drawn.y - ground->y(), drawn.width, height, GROUND_CORNER);
    g.endFill();
}

PartyTipFirstTime::~PartyTipFirstTime() = default;

}  // namespace qx

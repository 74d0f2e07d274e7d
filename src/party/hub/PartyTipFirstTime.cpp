#include "party/hub/PartyTipFirstTime.h"

#include "core/native/DeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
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
    }
    const double stageWidth = UIUtils::stageWidth(), stageHeight = UIUtils::stageHeight();
    auto fill = std::make_shared<Shape>();
    Graphics& g = fill->graphics();
    g.beginFill(FILL_COLOR);
    if (DeviceUtil::isTablet()) {
        _art->setX((stageWidth - _art->width()) / 2);
        g.drawRect(0, 0, _art->x(), stageHeight);
        g.drawRect(_art->x() + _art->width(), 0, stageWidth - _art->x() - _art->width(), stageHeight);
    }
    // Below a tip less high than the screen, across the width the sides leave (the fill's paths
    // must not overlap: they are filled even-odd).
    if (_art->height() < stageHeight) g.drawRect(_art->x(), _art->height(), _art->width(), stageHeight - _art->height());
    g.endFill();
    fill->setAlpha(0);
    addChild(fill);
    _fillFade = Tween::to(fill, FILL_FADE_TIME, {{"alpha", FILL_ALPHA}}, {.owner = _life.guard()});
    addChild(_art);
}

PartyTipFirstTime::~PartyTipFirstTime() = default;

}  // namespace qx

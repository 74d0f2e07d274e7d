/*
 * Swaps the art behind a profile header between a regular band and VIP art with one of three
 * panels. Each conversion first takes out the old art with its listeners, while a single mask made
 * in the constructor is kept and used again. Height and alpha changes, direct or tweened, are then
 * sent to the mask, the band or the visible panel instead of the sprite itself. A tap on the
 * not-VIP panel's button goes out as an event.
 */
#include "profile/screens/ProfileBackground.h"

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/Event.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

constexpr const char* NOT_VIP_PANEL = "notVIP";
constexpr const char* YOU_VIP_PANEL = "youVIP";
constexpr const char* BOTH_VIP_PANEL = "bothVIP";

// Accepts a null field, so callers can pass the result of a lookup straight in.
void writeText(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key);
    else
        field->setText(UIUtils::translate(key));
}

// Without a running game the answer is no, and the button offers the plain subscription.
bool freeVipTrialAvailable() {
    Game* game = Game::current();
    return game && game->isFreeVipTrialAvailable();
}

}  // namespace

ProfileBackground::ProfileBackground() : _mask(std::make_shared<Shape>()) {
    _mask->graphics().beginFill(0x000000);
    // The rectangle measures 1 by 1, so a scale equals a size: setting scaleX to 640 makes the
    // mask 640 wide.
    _mask->graphics().drawRect(0, 0, 1, 1);
    _mask->graphics().endFill();
    _mask->setScaleX(UIUtils::DEFAULT_WIDTH);
    addChild(_mask);
}

ProfileBackground::~ProfileBackground() = default;

void ProfileBackground::removeArt() {
    _artLife.end();
    if (_art) {
        // The mask outlives the art, so the link is cut before the art is dropped.
        _art->setMask(nullptr);
        UIUtils::removeFromParent(_art);
        _art.reset();
    }
    if (_backdrop) {
        UIUtils::removeFromParent(_backdrop);
        _backdrop.reset();
    }
}

void ProfileBackground::convertToRegularBackground() {
    removeArt();
    _isVip = false;
    _state.clear();
    _art = ClipLibrary::instance().create(REGULAR_LINKAGE);
    if (_art) addChild(_art);
}

void ProfileBackground::convertToVipBackground(const std::string& state) {
    removeArt();
    _state = state;
    const bool tablet = DeviceUtil::isTablet();
    _art = ClipLibrary::instance().create(tablet ? TABLET_VIP_LINKAGE : VIP_LINKAGE);
    if (!_art) return;
    if (tablet && scaleX() != 0) {
        // width() includes this sprite's own scale, so it is divided out: 800 at scale 1.25 gives
        // 640 inside. The vertical scale then follows to keep the proportions.
        _art->setWidth(width() / scaleX());
        _art->setScaleY(_art->scaleX());
    }
    // States other than the two tested, ONLY_PROFILE_VIP_STATE among them, show the not-VIP panel.
    const char* shown = state == BOTH_VIP_STATE           ? BOTH_VIP_PANEL
                        : state == CURRENT_USER_VIP_STATE ? YOU_VIP_PANEL
                                                          : NOT_VIP_PANEL;
    // This compares addresses, not text, so shown must be one of the three constants in the list.
    for (const char* name : {NOT_VIP_PANEL, YOU_VIP_PANEL, BOTH_VIP_PANEL})
        if (auto panel = _art->getChildByName(name)) panel->setVisible(name == shown);
    auto panel = _art->getChildByName(shown);
    if (state == BOTH_VIP_STATE || state == CURRENT_USER_VIP_STATE) {
        if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(panel))
            writeText(container->getDescendantAs<TextField>("youVIP"),
                      state == BOTH_VIP_STATE ? "YOU_RE_BOTH_VIP" : "YOU_RE_VIP");
    } else {
        setupNotVipPanel(panel);
    }
    // The offset is in screen pixels while the art lies inside a scaled parent, hence the
    // division: 44 at ratio 1.1 becomes 40.
    _art->setY(MobileDeviceUtil::getPossibleTopOffset() / UIUtils::widthScaleRatio);
    _isVip = true;
    if (tablet) {
        setScaleY(scaleX());
        const double stageWidth = UIUtils::stageWidth();
        // Centres the art, then works out the stage's width and left edge in this sprite's units.
        // For a stage of 1000, art of 640 and scale 1.25, x is 100, displayWidth 800 and left -80.
        setX((stageWidth - _art->width() * scaleX()) / 2);
        const double displayWidth = scaleX() != 0 ? stageWidth / scaleX() : stageWidth;
        const double left = scaleX() != 0 ? -x() / scaleX() : 0;
        // The backdrop lies inside the art, behind its drawing, so that the mask covers it too.
        const Rectangle drawn = _art->getBounds(_art.get());
        const double artScale = _art->scaleX() != 0 ? _art->scaleX() : 1;
        _backdrop = std::make_shared<Shape>();
        _backdrop->graphics().beginFill(VIP_BACKDROP_COLOR);
        // Inside the art its own scale applies too, so sizes are divided once more: at art scale
        // 2, a width of 800 is drawn as 400.
        _backdrop->graphics().drawRect(0, 0, displayWidth / artScale, drawn.height);
        _backdrop->graphics().endFill();
        _backdrop->setX((left - _art->x()) / artScale);
        _backdrop->setY(drawn.y);
        _art->addChildAt(_backdrop, 0);
        // The mask is widened to the full stage, otherwise it would cut the backdrop at the sides.
        // Its height is left alone.
        _mask->setScaleX(displayWidth);
        _mask->setX(left);
    }
    addChild(_art);
    _art->setMask(_mask);
}

// Fills in the texts and wires the button. The click listener is bound to _artLife, so removeArt()
// ends it together with the art.
void ProfileBackground::setupNotVipPanel(const DisplayObjectPtr& panel) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(panel);
    if (!container) return;
    writeText(container->getDescendantAs<TextField>("header"), "SOME_VIP_PERKS");
    writeText(container->getDescendantAs<TextField>("perk0"), "VIP_PERK_ENTIRE_PLAYLISTS_CATALOG");
    writeText(container->getDescendantAs<TextField>("perk1"), "VIP_PERK_NO_ADS");
    writeText(container->getDescendantAs<TextField>("perk2"), "VIP_PERK_XP_NOTE");
    writeText(container->getDescendantAs<TextField>("moreText"), "AND_MORE_VIP_PERKS");
    auto button = container->getChildByName("seePerksButton");
    if (!button) return;
    if (auto label = container->getDescendantAs<TextField>("seePerksButton.tryForFree")) {
        writeText(label, freeVipTrialAvailable() ? "TRY_MONTH_FREE_VIP" : "SUBSCRIBE_VIP");
        label->setTextColor(VIP_BUTTON_LABEL_COLOR);
    }
    ButtonHelper::setupButton(button);
    // The listener of SHOP_CLICK plays the click with its own action.
    button->addEventListener(MouseEvent::CLICK, [this] { dispatchEvent(SHOP_CLICK); }, _artLife);
}

// Reads the panel from the clip's visibility flags, not from the stored state.
DisplayObjectPtr ProfileBackground::visiblePanel() const {
    if (!_isVip || !_art) return nullptr;
    for (const char* name : {NOT_VIP_PANEL, YOU_VIP_PANEL, BOTH_VIP_PANEL})
        if (auto panel = _art->getChildByName(name); panel && panel->visible()) return panel;
    return nullptr;
}

void ProfileBackground::setHeight(double v) {
    // The VIP art keeps its size and is only uncovered by the mask; the regular band is really
    // stretched.
    if (!_isVip && _art) _art->setHeight(v);
    _mask->setHeight(v);
}

void ProfileBackground::setAlpha(double v) {
    if (auto panel = visiblePanel()) panel->setAlpha(v);
}

// Catches the two names before the base class sees them, so a tween acts on the art just as the
// setters do.
bool ProfileBackground::setTweenProperty(std::string_view name, double value) {
    if (name == "height") {
        setHeight(value);
        return true;
    }
    if (name == "alpha") {
        setAlpha(value);
        return true;
    }
    return Sprite::setTweenProperty(name, value);
}

}  // namespace qx

/*
 * Lays out the veil, the skip control and the message at alpha 0 in the constructor, then runs as
 * a chain: a delayed call starts the fade, the end of the fade plays the message clip from frame
 * 2, and frame 8 of that clip hands its arrow to the overlay. Leaving the stage, by the skip
 * control or otherwise, goes through onLeave, which breaks the chain at whatever point it has
 * reached.
 */
#include "playlists/FTUEPickPlaylistOverlay.h"

#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IMusicShopController.h"
#include "server/UserStatusService.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values);
}

MovieClipPtr createClip(const char* linkage) {
    MovieClipPtr clip = ClipLibrary::instance().create(linkage);
    return clip ? clip : std::make_shared<MovieClip>();
}

}  // namespace

FTUEPickPlaylistOverlay::FTUEPickPlaylistOverlay(const DisplayObjectPtr& buttonToWrap, double contentScale)
    : _scale(contentScale) {
    build(buttonToWrap);
    addEventListener(
        DisplayEventType::REMOVED_FROM_STAGE,
        [this](Event& event) {
            // An event whose target is a child is ignored; only the overlay's own removal counts.
            if (event.target() == this) onLeave();
        },
        _lifetime);
}

FTUEPickPlaylistOverlay::~FTUEPickPlaylistOverlay() { _fade.kill(); }

void FTUEPickPlaylistOverlay::build(const DisplayObjectPtr& buttonToWrap) {
    const double width = UIUtils::stageWidth();
    const double height = UIUtils::stageHeight();
    // 1.
    setAlpha(0);
    // 2.
    double top = height / 2;
    // Without a button only the two margins around mid-height stay clear, 20 units in all at scale
    // 1.
    double buttonHeight = 0;
    if (buttonToWrap) {
        const Rectangle bounds = buttonToWrap->getBounds(static_cast<const DisplayObject*>(nullptr));
        top = bounds.y;
        buttonHeight = buttonToWrap->height() * _scale;
    }
    // Top 400, button height 50 and scale 2 give a band from 380 to 520.
    _bandTop = top - BAND_MARGIN * _scale;
    _bandBottom = top + buttonHeight + BAND_MARGIN * _scale;
    _veil = std::make_shared<Shape>();
    _veil->graphics().beginFill(VEIL_COLOR, VEIL_ALPHA);
    // Negative heights are cut to 0, as when the band reaches past a stage edge.
    _veil->graphics().drawRect(0, 0, width, std::max(0.0, _bandTop));
    _veil->graphics().drawRect(0, _bandBottom, width, std::max(0.0, height - _bandBottom));
    _veil->graphics().endFill();
    addChild(_veil);
    // 3.
    _skip = createClip(SKIP_LINKAGE);
    _skip->gotoAndStop(1);
    setText(_skip->getDescendantAs<TextField>("textfield"), "SKIP");
    UIUtils::scaleToFit(*_skip);
    _skip->setX(width - _skip->width());
    _skip->setY(MobileDeviceUtil::getPossibleTopOffset());
    _skip->setMouseChildren(false);
    _skip->addEventListener(
        MouseEvent::CLICK,
        [this] {
            // Detaching is enough here: the removal listener does the rest.
            if (DisplayObjectContainer* holder = parent()) holder->removeChild(this);
        },
        _lifetime);
    addChild(_skip);
    // 4.
    _animation = createClip(ANIMATION_LINKAGE);
    IMusicShopController* catalogue = IMusicShopController::installed();
    const std::size_t playlists = catalogue ? catalogue->getPlaylistsForShop().size() : 0;
    setText(_animation->getDescendantAs<TextField>("title"), "TRY_A_NEW_PLAYLIST_FOR_FREE",
            Value::object({{"num", static_cast<double>(playlists)}}));
    setText(_animation->getDescendantAs<TextField>("text"), "CHECKOUT_THE_SHOP_TRY_DIFFERENT_PLAYLISTS");
    UIUtils::scaleToFit(*_animation);
    _animation->setX(width / 2);
    _animation->setY(height * ANIMATION_TOP_SHARE + MobileDeviceUtil::getPossibleTopOffset());
    _animation->gotoAndStop(1);
    // Frame scripts count from 0, so frame 8 has index 7.
    _animation->addFrameScript(ARROW_FRAME - 1, [this] { moveArrow(); }, _lifetime.guard());
    addChild(_animation);
    // 5.
    Loop::current().callLater(static_cast<TimeMs>(FADE_DELAY * 1000), [this] { startFade(); }, _lifetime);
}

void FTUEPickPlaylistOverlay::startFade() {
    // Weak, so that the tween's callback does not keep the clip alive.
    std::weak_ptr<MovieClip> animation = _animation;
    // shared_from_this needs an existing shared_ptr owner, which the constructor does not have
    // yet; the delayed call comes after it.
    std::weak_ptr<DisplayObject> self = std::static_pointer_cast<DisplayObject>(shared_from_this());
    _fade = Tween::to(self, FADE_DURATION, {{"alpha", 1}},
                      {.ease = "strongOut", .owner = _lifetime.guard(), .onComplete = [animation] {
                           if (auto clip = animation.lock()) clip->gotoAndPlay(2);
                       }});
}

void FTUEPickPlaylistOverlay::moveArrow() {
    // Cleared first, so the arrow moves once even if the clip passes this frame again.
    _animation->addFrameScript(ARROW_FRAME - 1, nullptr);
    auto arrow = _animation->getChildByName("arrow");
    if (!arrow) return;
    _animation->removeChild(arrow);
    arrow->setScaleX(_scale);
    // The negative scale turns the arrow upside down.
    arrow->setScaleY(-_scale);
    arrow->setX(UIUtils::stageWidth() / 2.0);
    arrow->setY(_bandBottom + ARROW_BELOW_BAND * _scale);
    addChild(arrow);
    _arrow = arrow;
}

void FTUEPickPlaylistOverlay::onLeave() {
    if (_left) return;
    _left = true;
    UserStatusService::setThirdPvpQuizComplete();
    _fade.kill();
    // Ends what is bound to the lifetime, so leaving within the first second also cancels the
    // waiting fade.
    _lifetime.end();
    removeChildren();
}

}  // namespace qx

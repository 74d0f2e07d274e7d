#include "ui/CoinsHeader.h"

#include "core/async/TriggerFuture.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/CashAmountUIManager.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

struct Factories {
    CoinsHeader::CountUpFactory countUp;
    CoinsHeader::AnimationFactory coins;
};

// Installed once, for the process.
Factories& factories() {
    static Factories f;
    return f;
}

}  // namespace

void CoinsHeader::setCountUpFactory(CountUpFactory factory) { factories().countUp = std::move(factory); }
void CoinsHeader::setCoinAnimationFactory(AnimationFactory factory) { factories().coins = std::move(factory); }

CoinsHeader::CoinsHeader(bool autoUpdate, int startValue) : _autoUpdate(autoUpdate), _startValue(startValue) {}

CoinsHeader::~CoinsHeader() {
    _life.end();
    if (_animation) _animation->dispose();
}

void CoinsHeader::build() {
    setupClip();
    if (_startValue == -1) _startValue = getUpdatedValue();
    if (_autoUpdate) {
        setupAutoUpdate();
    } else if (auto field = textField()) {
        field->setText(UIUtils::getFormattedNumber(_startValue));
        UIUtils::autosizeAndCenter(field);
    }
}

MovieClipPtr CoinsHeader::headerClipAt(const char* label) {
    auto wrapper = std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create(ART));
    MovieClipPtr clip;
    if (wrapper && wrapper->numChildren() > 0) clip = std::dynamic_pointer_cast<MovieClip>(wrapper->getChildAt(0));
    if (!clip) clip = std::make_shared<MovieClip>();
    UIUtils::removeFromParent(clip);
    if (!UIUtils::stopAtFrameLabel(*clip, label)) clip->gotoAndStop(1);
    return clip;
}

void CoinsHeader::setupClip() { _clip = headerClipAt("coins"); }

int CoinsHeader::getUpdatedValue() const {
    const auto player = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    return player ? player->cash() : 0;
}

void CoinsHeader::setupAutoUpdate() {
    if (auto field = textField()) CashAmountUIManager::addInstance(field);
}

std::shared_ptr<TextField> CoinsHeader::textField() const {
    return _clip ? std::dynamic_pointer_cast<TextField>(_clip->getDescendant("coinCounter.numCoinsText")) : nullptr;
}

DisplayObjectPtr CoinsHeader::icon() const { return _clip ? _clip->getDescendant("coinCounter.icon") : nullptr; }

void CoinsHeader::dispose() {
    UIUtils::removeFromParent(_clip);
    if (auto field = textField()) CashAmountUIManager::removeInstance(field);
}

std::shared_ptr<ISingleItemAnimation> CoinsHeader::getAnimation() {
    return factories().coins ? factories().coins() : nullptr;
}

FuturePtr CoinsHeader::playAnimation(const std::shared_ptr<DisplayObjectContainer>& parent) {
    auto done = std::make_shared<TriggerFuture>();
    _animation = getAnimation();
    auto countUp = [this, done, alive = _life.guard()] {
        if (alive.expired()) return;
        doNumberAnimation()->onSuccess([done] { done->complete(); });
    };
    if (!_animation || !parent) {
        countUp();
        return done;
    }
    auto sprite = _animation->asSprite();
    const Point middle = parent->globalToLocal({UIUtils::stageWidth() / 2.0, UIUtils::stageHeight() / 2.0});
    sprite->setX(middle.x);
    sprite->setY(middle.y);
    parent->addChild(sprite);
    Point target{UIUtils::stageWidth() / 2.0, DEFAULT_TARGET_TOP * UIUtils::widthScaleRatio};
    if (auto mark = icon(); mark && mark->stage()) target = mark->localToGlobal({0, 0});
    std::weak_ptr<ISingleItemAnimation> weak = _animation;
    Loop::current().callLater(PLAY_DELAY_MS, [weak, target, countUp] {
        if (auto animation = weak.lock()) animation->play(target)->onSuccess(countUp);
    }, _life);
    return done;
}

FuturePtr CoinsHeader::doNumberAnimation() {
    auto field = textField();
    const int to = getUpdatedValue();
    if (!field) return Future::completed();
    if (!factories().countUp) {
        field->setText(UIUtils::getFormattedNumber(to));
        return Future::completed();
    }
    _countUp = factories().countUp(field, _startValue, to, COUNT_UP_SECONDS);
    return _countUp.done ? _countUp.done : Future::completed();
}

FuturePtr CoinsHeader::showAsPopup() {
    auto popup = std::make_shared<Sprite>();
    popup->setScaleX(UIUtils::widthScaleRatio);
    popup->setScaleY(UIUtils::widthScaleRatio);
    if (_clip) {
        const double ratio = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
        _clip->setX(UIUtils::stageWidth() / 2.0 / ratio);
        _clip->setY(MobileDeviceUtil::getPossibleTopOffset() / ratio);
        popup->addChild(_clip);
    }
    _popup = popup;
    IScreenManager* screens = IScreenManager::installed();
    if (screens) screens->setCurrentPopUp(popup, true);
    auto self = shared_from_this();
    return playAnimation(popup)->onSuccess([self, popup] {
        IScreenManager* manager = IScreenManager::installed();
        if (manager && manager->currentPopUp() == popup) manager->removePopup();
        self->_popup.reset();
    });
}

}  // namespace qx

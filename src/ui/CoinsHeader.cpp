/*
 * Shows the coin balance in a header clip and plays the fly-in that ends in a count-up. create
 * calls build, which makes the clip, settles the start value and either ties the field to
 * CashAmountUIManager or writes a fixed number. playAnimation runs a short delay, then the fly-in,
 * then doNumberAnimation; _future tells the caller when the whole run has ended, and the guard of
 * _sequence stops later steps once the run is replaced or the header destroyed. The two factories
 * are shared by the process.
 */
#include "ui/CoinsHeader.h"

#include "core/native/MobileDeviceUtil.h"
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

// The popup of showAsPopup: it keeps the header alive while the screen manager shows it.
class HeaderPopup : public Sprite {
public:
    explicit HeaderPopup(std::shared_ptr<CoinsHeader> header) : _header(std::move(header)) {}

private:
    std::shared_ptr<CoinsHeader> _header;
};

// Keeps a zero or negative scale from becoming a divisor.
double scaleOr1(double scale) { return scale > 0 ? scale : 1; }

}  // namespace

void CoinsHeader::setCountUpFactory(CountUpFactory factory) { factories().countUp = std::move(factory); }
void CoinsHeader::setCoinAnimationFactory(AnimationFactory factory) { factories().coins = std::move(factory); }

CoinsHeader::CountUp CoinsHeader::countUp(const std::shared_ptr<TextField>& field, int from, int to, double seconds) {
    if (factories().countUp) {
        CountUp running = factories().countUp(field, from, to, seconds);
        // doNumberAnimation chains on done without a check, so a factory that returns none is
        // treated as already finished.
        if (!running.done) running.done = Future::completed();
        return running;
    }
    if (field) field->setText(UIUtils::getFormattedNumber(to));
    return {Future::completed(), nullptr};
}

CoinsHeader::CoinsHeader(bool autoUpdate, int startValue) : _autoUpdate(autoUpdate), _startingValue(startValue) {}

CoinsHeader::~CoinsHeader() {
    // The guards expire first, so no delayed step that captured this runs on a destroyed header.
    _life.end();
    _sequence.end();
    if (_animation) _animation->dispose();
    // Whoever waits on the sequence is not left waiting for good.
    if (auto future = std::move(_future); future && !future->isComplete()) future->complete();
}

void CoinsHeader::build() {
    // The build steps are virtual and so can't run from the constructor, where a derived class's
    // versions would not be reached.
    setupClip();
    // -1 means the balance at build time; it is resolved even with autoUpdate, because the
    // count-up starts from this value.
    if (_startingValue == -1) _startingValue = getUpdatedValue();
    if (_autoUpdate) setupAutoUpdate();
    else showNumber(textField(), _startingValue);
}

void CoinsHeader::showNumber(const std::shared_ptr<TextField>& field, int value) {
    if (!field) return;
    field->setText(UIUtils::getFormattedNumber(value));
    UIUtils::autosizeAndCenter(field);
}

MovieClipPtr CoinsHeader::headerClipAt(const char* label) {
    auto wrapper = std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create(ART));
    MovieClipPtr clip;
    if (wrapper && wrapper->numChildren() > 0) clip = std::dynamic_pointer_cast<MovieClip>(wrapper->getChildAt(0));
    // Missing art gives an empty clip instead of null, which the lines below dereference.
    if (!clip) clip = std::make_shared<MovieClip>();
    UIUtils::removeFromParent(clip);
    if (!UIUtils::stopAtFrameLabel(*clip, label)) clip->stop();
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
    if (!_clip) return;
    UIUtils::removeFromParent(_clip);
    if (auto field = textField()) CashAmountUIManager::removeInstance(field);
}

std::shared_ptr<ISingleItemAnimation> CoinsHeader::getAnimation() {
    return factories().coins ? factories().coins() : nullptr;
}

FuturePtr CoinsHeader::playAnimation(const std::shared_ptr<DisplayObjectContainer>& animParent) {
    // An earlier sequence still running ends with this one: its fly-in finishes on the display
    // (and takes itself off), its count-up does not run, its future completes with this one's.
    _sequence.end();
    _delay.reset();
    auto earlier = std::move(_future);
    _future = std::make_shared<TriggerFuture>();
    if (earlier && !earlier->isComplete()) _future->onSuccess([earlier] { earlier->complete(); });
    FuturePtr result = _future;

    _animation = getAnimation();
    // Taken after _sequence.end(), so it belongs to the new run; callbacks of the earlier run hold
    // an expired guard and return.
    const Guard alive = _sequence.guard();
    auto countUp = [this, alive] {
        if (!alive.expired()) doNumberAnimation();
    };
    // With nothing to fly or nowhere to show it, the count starts at once.
    if (!_animation || !animParent) {
        countUp();
        return result;
    }
    const double scaleX = scaleOr1(animParent->scaleX());
    const double scaleY = scaleOr1(animParent->scaleY());
    auto sprite = _animation->asSprite();
    // The parent's scale is divided out to reach mid-stage: a stage 800 wide at scale 2 gives a
    // local x of 200, drawn 400 from the parent's origin.
    sprite->setX(UIUtils::stageWidth() / scaleX * 0.5);
    sprite->setY(UIUtils::stageHeight() / scaleY * 0.5);
    animParent->addChild(sprite);
    Point target{UIUtils::stageWidth() / scaleX * 0.5, DEFAULT_TARGET_TOP};
    if (auto mark = icon()) target = mark->localToGlobal({0, 0});
    // Weak, so the waiting callback doesn't keep the animation alive.
    std::weak_ptr<ISingleItemAnimation> animation = _animation;
    _delay = FutureTimer::delay(PLAY_DELAY_MS);
    _delay->onSuccess([animation, target, countUp, alive] {
        if (alive.expired()) return;
        if (auto running = animation.lock()) running->play(target)->onSuccess(countUp);
    });
    return result;
}

FuturePtr CoinsHeader::doNumberAnimation() {
    // A pending future from playAnimation is reused, so its caller learns when the count ends; a
    // direct call gets a new one.
    if (!_future || _future->isComplete()) _future = std::make_shared<TriggerFuture>();
    auto future = _future;
    auto field = textField();
    if (!field) {
        future->complete();
        return future;
    }
    // With a start value of 500 and a balance of 800 the field runs from 500 to 800. The start
    // value isn't updated, so a later count begins at 500 again. Storing the result keeps the
    // count-up running.
    _textAnimator = countUp(field, _startingValue, getUpdatedValue(), COUNT_UP_SECONDS);
    _textAnimator.done->onSuccess([future] { future->complete(); });
    return future;
}

FuturePtr CoinsHeader::showAsPopup() {
    // shared_from_this needs a header owned by a shared_ptr, as create returns.
    auto popup = std::make_shared<HeaderPopup>(shared_from_this());
    const double ratio = scaleOr1(UIUtils::widthScaleRatio);
    popup->setScaleX(ratio);
    popup->setScaleY(ratio);
    if (_clip) {
        // Centred on the stage, just below the top safe area.
        _clip->setX(UIUtils::stageWidth() / 2.0 / ratio);
        _clip->setY(MobileDeviceUtil::getPossibleTopOffset() / ratio);
        popup->addChild(_clip);
    }
    if (IScreenManager* screens = IScreenManager::installed()) screens->setCurrentPopUp(popup, true);
    std::weak_ptr<Sprite> shown = popup;
    return playAnimation(popup)->onSuccess([shown] {
        auto current = shown.lock();
        IScreenManager* manager = IScreenManager::installed();
        // Removes the popup only while it is still the current one, so another that took its place
        // stays open.
        if (current && manager && manager->currentPopUp() == current) manager->removePopup();
    });
}

}  // namespace qx

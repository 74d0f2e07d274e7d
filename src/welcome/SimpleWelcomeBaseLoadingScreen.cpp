#include "welcome/SimpleWelcomeBaseLoadingScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIColor.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(SimpleWelcomeBaseLoadingScreen, "welcome");

namespace qx {

namespace {
constexpr double FADE_IN_TIME = 0.5;
constexpr double SLIDE_DELAY = 0.3;
constexpr double SLIDE_TIME = 0.5;
constexpr const char* EASE = "strongOut";
constexpr int FIRST_STEP_FRAME = 2;

}  // namespace

SimpleWelcomeBaseLoadingScreen::SimpleWelcomeBaseLoadingScreen() : _screen(ClipLibrary::instance().create(LINKAGE_NAME)) {
    addChild(_screen);
    _screen->setScaleX(UIUtils::widthScaleRatio);
    _screen->setScaleY(UIUtils::widthScaleRatio);
    centerView();
    _textClip = _screen->getDescendantAs<MovieClip>("loadingTextAnimation.textMC");
    _loadingText = _screen->getDescendantAs<TextField>("loadingTextAnimation.textMC.textfield");
    _extraText = _screen->getDescendantAs<TextField>("extraText");
    if (_textClip) _textClip->stop();
    if (_loadingText) _loadingText->setVisible(false);
    if (_extraText) {
        _extraText->setVisible(false);
        FontManager::setFormatedText(_extraText, UIUtils::translate(PATIENCE_KEY));
    }
}

SimpleWelcomeBaseLoadingScreen::~SimpleWelcomeBaseLoadingScreen() = default;

void SimpleWelcomeBaseLoadingScreen::centerView() {
    const double ratio = UIUtils::widthScaleRatio;
    _screen->setY((UIUtils::stageHeight() - UIUtils::DEFAULT_HEIGHT * ratio) / 2);
    if (DeviceUtil::isTablet()) _screen->setX((UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * ratio) / 2);
}

std::shared_ptr<MovieClip> SimpleWelcomeBaseLoadingScreen::scene(const std::string& childName) const {
    return std::dynamic_pointer_cast<MovieClip>(_screen->getChildByName(childName));
}

void SimpleWelcomeBaseLoadingScreen::addStep(const std::string& childName, const std::string& textKey) {
    auto clip = scene(childName);
    if (!clip) return;
    clip->stop();
    _animations.push_back({clip, UIUtils::translate(textKey)});
}

void SimpleWelcomeBaseLoadingScreen::hideScene(const std::string& childName) {
    if (auto clip = scene(childName)) clip->setVisible(false);
}

void SimpleWelcomeBaseLoadingScreen::placeWaitingScenes(const std::vector<std::string>& childNames) {
    if (!DeviceUtil::isTablet()) return;
    const double x = UIUtils::stageWidth() / UIUtils::widthScaleRatio + _screen->x();
    for (const auto& name : childNames)
        if (auto clip = scene(name)) clip->setX(x);
}

void SimpleWelcomeBaseLoadingScreen::initialize() {
    AbstractScreen::initialize();
    if (auto stage = UIUtils::stage()) stage->setColor(UIColor::BACKGROUND_BLUE);
    Tween::fromTo(_screen, FADE_IN_TIME, {{"alpha", 0}}, {{"alpha", 1}},
                  {.ease = EASE, .owner = guard(), .onComplete = [this] {
                       if (!_left && _index == 0) startStep(0);
                   }});
}

void SimpleWelcomeBaseLoadingScreen::prepareForTransitionIn() {
    _left = false;
    AbstractScreen::prepareForTransitionIn();
    _orientation = OrientationChangeListener::orientationChanged().add([this] { centerView(); }, guard());
}

void SimpleWelcomeBaseLoadingScreen::onCompletedNextSubAnimation(std::function<void()> callback) {
    if (!callback) return;
    if (!_completedNextSubAnimation) _completedNextSubAnimation = std::make_shared<TriggerFuture>();
    _completedNextSubAnimation->onSuccess([cb = std::move(callback)] { cb(); });
}

void SimpleWelcomeBaseLoadingScreen::startStep(std::size_t i) {
    if (i >= _animations.size()) return;
    if (i == 0) {
        runStep(i);
    } else {
        Tween::to(_animations[i].animation, SLIDE_TIME, {{"x", SCENE_CENTER_X}},
                  {.delay = SLIDE_DELAY, .ease = EASE, .owner = guard(), .onComplete = [this, i] {
                       if (!_left) runStep(i);
                   }});
    }
    ++_index;
}

void SimpleWelcomeBaseLoadingScreen::runStep(std::size_t i) {
    const Step& step = _animations[i];
    if (_loadingText) {
        FontManager::setFormatedText(_loadingText, step.text);
        _loadingText->setVisible(true);
    }
    if (_textClip) _textClip->gotoAndPlay(1);
    step.animation->gotoAndPlay(FIRST_STEP_FRAME);
    _watched = step.animation;
    _watchedIsLast = i + 1 == _animations.size();
    _frameWatch = Loop::current().enterFrame().add([this] { onFrame(); }, guard());
}

void SimpleWelcomeBaseLoadingScreen::onFrame() {
    if (!_watched || _watched->currentFrame() < _watched->totalFrames()) return;
    const auto finished = _watched;
    const Guard alive = guard();
    // The waiting caller may leave this screen and end it.
    if (auto pending = std::exchange(_completedNextSubAnimation, nullptr)) pending->complete();
    if (alive.expired() || _left || _watched != finished) return;
    if (_watchedIsLast) {
        finished->gotoAndPlay(FIRST_STEP_FRAME);
        if (_extraText && !_extraText->visible()) _extraText->setVisible(true);
        return;
    }
    finished->stop();
    stopWatching();
    startStep(_index);
    Tween::to(finished, SLIDE_TIME, {{"x", SCENE_LEAVE_X}, {"alpha", 0}},
              {.delay = SLIDE_DELAY, .ease = EASE, .owner = guard()});
}

void SimpleWelcomeBaseLoadingScreen::stopWatching() {
    _frameWatch = {};
    _watched.reset();
}

void SimpleWelcomeBaseLoadingScreen::prepareForTransitionOut() {
    AbstractScreen::prepareForTransitionOut();
    _left = true;
    if (auto pending = std::exchange(_completedNextSubAnimation, nullptr)) pending->fail();
    for (const auto& step : _animations) step.animation->stop();
    stopWatching();
    _orientation = {};
    const auto background = _screen->getChildByName("background");
    if (!background) return;
    const Rectangle area = background->getBounds(_screen.get());
    for (int i = 0; i < _screen->numChildren(); ++i) {
        const auto child = _screen->getChildAt(i);
        if (child == background) continue;
        const Rectangle r = child->getBounds(_screen.get());
        const bool inside = r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
                            r.y + r.height <= area.y + area.height;
        if (!inside) child->setVisible(false);
    }
}

}  // namespace qx

/*
 * Shows a player's weekly statistics below a header, or a notice when the previous opponent has no
 * history. The first time the page is added to the stage it draws itself once, asks the chat
 * controller for the weeks and covers the content until they arrive; onStats then fills the
 * content and starts scrolling. Later additions only resume what removal paused. The header, the
 * container's scale and the scroll area depend on each other, so the header is built first.
 */
#include "profile/screens/StatsScreen.h"

#include <algorithm>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "profile/PvPWeeklyStats.h"
#include "profile/screens/StatsScreenContent.h"
#include "pvp/PvPStatus.h"
#include "server/IChatController.h"
#include "server/IGameHost.h"
#include "server/User.h"
#include "tracking/ITrackedPvPStatus.h"
#include "tracking/ITrackerGameAccess.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingOverlay.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(StatsScreen, "profile", [](const std::vector<qx::Value>& arguments) {
    auto status = arguments.empty() ? nullptr : arguments[0].as<qx::PvPStatus>();
    auto user = arguments.size() > 1 ? arguments[1].as<qx::User>() : nullptr;
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::StatsScreen>(std::move(status), std::move(user)));
});

namespace qx {

StatsScreen::StatsScreen(std::shared_ptr<PvPStatus> pvpStatus, std::shared_ptr<User> user)
    : _pvpStatus(std::move(pvpStatus)), _user(std::move(user)) {
    // Both listeners hang on _lifetime, a member, so they end with the page.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
}

StatsScreen::~StatsScreen() {
    // Covers a page that goes away without destroy() or a removal; after those the callback is
    // already null and nothing is unregistered twice.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

std::optional<PageViewTrackingContext> StatsScreen::getTrackingContext() const {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker || !tracker->gameAccess()) return std::nullopt;
    // The context exists only while there is an active game with a quiz; otherwise the page view
    // carries none.
    const auto status = tracker->gameAccess()->getActivePvpStatus();
    if (!status || !status->getQuiz()) return std::nullopt;
    return PageViewTrackingContext(tracker->getGameId());
}

double StatsScreen::phoneScale(double stageWidth, double stageHeight, double headerHeight) {
    // The smaller ratio wins, so the content fits both ways: with 1.2 for the width and 1.0 for
    // the height the scale is 1.0, and placeContainer splits the spare width evenly.
    return std::min(stageWidth / UIUtils::DEFAULT_WIDTH, (stageHeight - headerHeight) / PHONE_CONTENT_HEIGHT);
}

void StatsScreen::prepareForTransitionIn() {
    if (Stage* s = UIUtils::stage().get()) s->setColor(BACKGROUND_COLOR);
    _orientationListener = OrientationChangeListener::orientationChanged().add(
        [this] {
            buildHeader();
            if (DeviceUtil::isTablet() && _container) _container->setX(_header->x());
            // The new header may end at another height, so scrolling is set up again from its
            // bottom. Before the stats have arrived there is no controller and nothing to renew.
            if (_scroll) attachScroll();
        },
        _lifetime);
}

void StatsScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

void StatsScreen::destroy() {
    onRemoved();
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
}

void StatsScreen::onAdded() {
    if (!_drawn) {
        draw();
    } else {
        if (_scroll) _scroll->resumeScrolling();
        if (DeviceUtil::isTablet()) buildHeader();
    }
    // Registered once per stay on the stage: onRemoved unregisters and clears it, so the back key
    // does not reach a page that is not shown.
    if (!_backCallback) {
        _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
        NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    }
}

void StatsScreen::onRemoved() {
    if (_scroll) _scroll->pauseScrolling();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

double StatsScreen::headerBottom() const { return _header ? _header->y() + _header->height() : 0; }

void StatsScreen::buildHeader() {
    // Ends the old header's back listener before the same lifetime serves the new one.
    _headerLife.end();
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::createForScreen([this] { back(); }, _headerLife);
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_header->headerText(), "STATS_HEADER", {}, true, true, true);
    // Added last, so the header lies above the container and content scrolled upwards passes
    // beneath it.
    addChild(_header);
}

void StatsScreen::draw() {
    _drawn = true;
    const double stageWidth = UIUtils::stageWidth();
    const double stageHeight = UIUtils::stageHeight();
    // 1.
    buildHeader();
    // 2.
    _container = std::make_shared<Sprite>();
    // The phone scale needs the header's height, which is why buildHeader has to run before this.
    _scale = DeviceUtil::isTablet() ? UIUtils::widthScaleRatio : phoneScale(stageWidth, stageHeight, _header->height());
    placeContainer();
    addChildAt(_container, 0);
    if (_pvpStatus && _pvpStatus->previousOpponentNoHistory) {
        // 3.
        showUnavailable();
    } else {
        // 4.
        _content = std::make_shared<StatsScreenContent>(_pvpStatus);
        _container->addChild(_content);
        if (DeviceUtil::isTablet()) _container->setX(_header->x());
        _loadingOverlay = std::make_shared<LoadingOverlay>(stageWidth, stageHeight - headerBottom());
        _loadingOverlay->setY(headerBottom());
        addChildAt(_loadingOverlay, 1);
        // A missing chat controller becomes a failed future, so it takes the same path to the
        // error popup as a failed request.
        FuturePtr stats = IChatController::installed() ? IChatController::installed()->getStats(_pvpStatus)
                                                       : Future::failed(Value("NO_CHAT_CONTROLLER"));
        // A weak reference lets the page go while the request runs. Weeks that arrive when it is
        // gone or off the stage are ignored.
        std::weak_ptr<Object> weak = shared_from_this();
        stats->onSuccess([this, weak](const Value& weeks) {
            if (weak.lock() && stage()) onStats(weeks);
        });
        // Shown even when the player has left the page; the cover stays.
        stats->onError([](const Value&) {
            if (IGameHost* host = IGameHost::installed())
                host->showErrorPopup(UIUtils::translate("STATS_ERROR_POPUP_TITLE"),
                                     UIUtils::translate("AUTHENTICATION_ERROR_POPUP_BODY"), nullptr);
        });
    }
    // 5.
    _fade = UIUtils::getSprite(stageWidth, stageHeight, 0xFFFFFF, 1);
    _fade->setMouseEnabled(false);
    // The container is at index 0, so the fade goes in at 1 and pushes the loading cover, if there
    // is one, up to 2. The white sheet thus hides the content but neither the cover nor the
    // header.
    addChildAt(_fade, getChildIndex(_container) + 1);
    Tween::to(std::static_pointer_cast<DisplayObject>(_fade), FADE_SECONDS, {{"alpha", 0}},
              {.ease = Ease([](double t) { return t; }), .owner = _lifetime.guard(), .onComplete = [this] {
                   UIUtils::removeFromParent(_fade);
                   _fade.reset();
               }});
    // 6.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, stageWidth, MobileDeviceUtil::getPossibleTopOffset(),
                                                    GenericScreen::SAFE_AREA_COLOR));
}

void StatsScreen::placeContainer() {
    _container->setScaleX(_scale);
    _container->setScaleY(_scale);
    _container->setY(headerBottom());
    // On a phone the scaled default width is centred: at scale 0.9 a tenth of the default width is
    // left over when the stage is exactly that wide, half of it on each side.
    _container->setX(DeviceUtil::isTablet() ? 0 : (UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * _scale) / 2);
}

void StatsScreen::showUnavailable() {
    _unavailable = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(UNAVAILABLE_LINKAGE));
    if (!_unavailable) _unavailable = std::make_shared<MovieClip>();
    _unavailable->stop();
    const double stageWidth = UIUtils::stageWidth();
    const double stageHeight = UIUtils::stageHeight();
    // An empty clip, such as the fallback above, may have no width; the floor of 1 keeps the
    // division below valid.
    const double naturalWidth = std::max(1.0, _unavailable->width());
    const double onStage = DeviceUtil::isTablet() ? UIUtils::widthScaleRatio : UNAVAILABLE_PHONE_WIDTH * stageWidth / naturalWidth;
    // The container's scale multiplies the clip's own, so it is divided out here: for 0.6 on the
    // stage in a container at 1.5 the clip gets 0.4.
    const double local = onStage / _scale;
    _unavailable->setScaleX(local);
    _unavailable->setScaleY(local);
    // Centred in stage units first, then converted to the container's. With a 600 wide stage, a
    // local width of 320 and scale 1.5, the clip covers 480 and x is 60; in a container at 30 that
    // becomes (60 - 30) / 1.5 = 20.
    const double x = (stageWidth - _unavailable->width() * _scale) / 2;
    const double y = (stageHeight - _unavailable->height() * _scale) / 2;
    _unavailable->setX((x - _container->x()) / _scale);
    _unavailable->setY((y - _container->y()) / _scale);
    _container->addChild(_unavailable);
}

void StatsScreen::onStats(const Value& weeks) {
    if (_loadingOverlay) UIUtils::removeFromParent(_loadingOverlay);
    _loadingOverlay.reset();
    StatsScreenContent::History history;
    // Anything but a list gives an empty history, and entries that are not weekly stats are
    // skipped, so update can receive fewer weeks than arrived.
    if (const Value::List* list = weeks.asList())
        for (const Value& week : *list)
            if (auto stats = week.as<PvPWeeklyStats>()) history.push_back(stats);
    if (_content) _content->update(std::move(history));
    // Scrolling begins after the content has been filled, not while the loading cover is up.
    attachScroll();
}

void StatsScreen::attachScroll() {
    // The old controller lets go before a new one takes the same container, so two never move it
    // at once.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _container,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 headerBottom());
}

// Shared by the header's button and the device's back key, so both leave the page in the same way.
void StatsScreen::back() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

}  // namespace qx

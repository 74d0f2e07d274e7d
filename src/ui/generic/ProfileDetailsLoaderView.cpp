/*
 * Answers from the proxy's cache at once, or waits with a wheel while the profile controller
 * fetches. Success is noticed through the proxy's listener; the request itself is only asked for
 * errors. The wheel doubles as the waiting flag: whichever ending comes first clears it through
 * stopWaiting, and later ones find nothing to do.
 */
#include "ui/generic/ProfileDetailsLoaderView.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/reflect/ReflectionUtils.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "server/ProfileDetails.h"
#include "server/ProfileId.h"
#include "server/ProfileProxy.h"
#include "ui/IProfileController.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"

namespace qx {

ProfileDetailsLoaderView::ProfileDetailsLoaderView(std::string profileId,
                                                   std::shared_ptr<DisplayObjectContainer> container, Callback callback,
                                                   FailureCallback onFailure)
    : _profileId(std::move(profileId)),
      _container(container),
      _callback(std::move(callback)),
      _onFailure(std::move(onFailure)) {}

// Ends a running wait without calling either callback.
ProfileDetailsLoaderView::~ProfileDetailsLoaderView() { stopWaiting(); }

void ProfileDetailsLoaderView::load() {
    auto& proxy = ProfileProxy::instance();
    if (auto details = proxy.getProfileDetails(_profileId)) {
        _details = details;
        if (_callback) _callback(details);
        return;
    }
    auto container = _container.lock();
    // The container is held weakly; when it is gone nothing is fetched and neither callback runs.
    if (!container) return;
    // Listener and wheel are set up before the fetch starts, because an answer that arrives during
    // that call must find both.
    _listener = proxy.listen(std::string(ProfileProxy::PROFILE_DETAILS_KEY), [this] { onDetailsStored(); }, false,
                             &_lifetime);

    // Asks for a wheel of its own, so a shared one on display elsewhere stays in place.
    _wheel = LoadingAnimationFactory::getLoadingWheel(true);
    _wheel->setX(UIUtils::stageWidth() / 2.0);
    _wheel->setY(UIUtils::stageHeight() / 2.0);
    UIUtils::scaleToFit(*_wheel);
    container->addChild(_wheel);
    _removedFromStage = container->addEventListener(
        DisplayEventType::REMOVED_FROM_STAGE, [this] { stopWaiting(); }, _lifetime);

    if (auto* controller = IProfileController::installed()) {
        controller->fetchProfileDetails(ProfileId::createFromId(_profileId))->onError(
            [guard = _lifetime.guard(), this](const Value& error) {
                // The error may arrive after this object is destroyed, so the guard is tested
                // before any member is touched.
                if (!guard.expired()) onFetchFailed(error);
            });
    } else {
        // Has to come after the wheel is created: without a wheel onFetchFailed returns and
        // reports nothing.
        onFetchFailed("no profile controller");
    }
}

void ProfileDetailsLoaderView::onDetailsStored() {
    // The notice doesn't say whose details were stored, so the cache is asked for this profile; if
    // it has none, the wait goes on.
    auto details = ProfileProxy::instance().getProfileDetails(_profileId);
    if (!details || !_wheel) return;
    // Stops before calling out, so the callback sees isWaiting as false and further stores don't
    // call it again.
    stopWaiting();
    _details = details;
    if (_callback) _callback(details);
}

void ProfileDetailsLoaderView::onFetchFailed(const Value& error) {
    if (!_wheel) return;
    stopWaiting();
    if (_onFailure) {
        _onFailure(error);
    } else {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL,
                            "ProfileDetailsLoaderView: failed to get the profile details of " + _profileId + ": " +
                                error.toText());
    }
}

// May run more than once, for example when the container leaves the stage and again in the
// destructor; parts already released are skipped.
void ProfileDetailsLoaderView::stopWaiting() {
    if (_listener) {
        ProfileProxy::instance().removeListener(std::string(ProfileProxy::PROFILE_DETAILS_KEY), _listener);
        _listener.reset();
    }
    _removedFromStage.disconnect();
    if (_wheel) {
        ReflectionUtils::stopChildren(*_wheel);
        UIUtils::removeFromParent(_wheel);
        _wheel.reset();
    }
}

}  // namespace qx

#include "server/SessionController.h"

#include <memory>

#include "core/IStartupLoader.h"
#include "core/async/TriggerFuture.h"
#include "core/util/Translations.h"
#include "platform/InstanceResets.h"
#include "server/IGameHost.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Game, &SessionController::resetInstance);

std::unique_ptr<SessionController>& current() {
    static std::unique_ptr<SessionController> controller;
    return controller;
}

}  // namespace

SessionController& SessionController::instance() {
    if (!current()) current() = std::make_unique<SessionController>();
    return *current();
}

void SessionController::resetInstance() { current().reset(); }

std::optional<std::string> SessionController::getServerToken() const {
    if (auto me = ProfileService::me(); me && me->authToken() && !me->authToken()->empty()) return me->authToken();
    if (!IGameHost::installed()) return std::nullopt;
    const std::string& token = SessionProxy::instance().getUser()->serverToken();
    if (token.empty()) return std::nullopt;
    return token;
}

FuturePtr SessionController::logout(const std::optional<std::string>& errorToLog) {
    IGameHost* host = IGameHost::installed();
    if (!host) return Future::failed(Value("no game to log out of"));
    FuturePtr done = host->logout(errorToLog);
    return done ? done : Future::completed();
}

void SessionController::onDeprecatedVersionDetected() {
    if (_deprecatedShown) return;
    _deprecatedShown = true;
    logout(std::string("SessionController.onDeprecatedVersionDetected"))->onResult([] {
        IGameHost* host = IGameHost::installed();
        if (!host) return;
        host->showOneButtonPopup(Translations::getText("UNSUPPORTED_VERSION_POPUP_TITLE"),
                                 Translations::getText("UNSUPPORTED_VERSION_POPUP_BODY"),
                                 [] { SessionController::instance().goToAppStore(); }, Translations::getText("UPDATE_BTN"));
    });
}

void SessionController::goToAppStore() {
    if (IGameHost* host = IGameHost::installed()) host->openStorePage();
    _deprecatedShown = false;
}

FuturePtr SessionController::fetchExperimentDataFromPreloader() {
    if (!_startupLoader || _startupLoader->isExperimentGetPurged()) return Future::failed();
    auto result = std::make_shared<TriggerFuture>();
    _startupLoader->onExperimentGet([result](const Value& reply) {
        if (reply.isNull())
            result->fail();
        else
            result->complete(reply);
    });
    return result;
}

}  // namespace qx

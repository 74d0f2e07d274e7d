/*
 * Puts the button on its label's frame and registers handlers that move it between that frame and
 * its "Click" twin.
 */
#include "ui/helpers/TwoStateButtonHelper.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/display/MovieClip.h"

namespace qx {

void TwoStateButtonHelper::setupStateButton(const std::shared_ptr<MovieClip>& button, const std::string& stateLabel,
                                            const DisplayObjectPtr& proxyHitObject) {
    if (!button) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to setupButton: " + describe(nullptr));
        return;
    }
    // Touches go to the proxy when one is given, while the frames still change on the button.
    const DisplayObjectPtr hit = proxyHitObject ? DisplayObjectPtr(proxyHitObject) : DisplayObjectPtr(button);
    button->gotoAndStop(std::string_view(stateLabel));
    std::weak_ptr<MovieClip> weak = button;
    // Handlers hold the button weakly and do nothing once it is gone. Label "on" needs frames "on"
    // and "onClick".
    auto show = [weak](std::string label) {
        return [weak, label] {
            if (auto b = weak.lock()) b->gotoAndStop(std::string_view(label));
        };
    };
    registerHandlers(hit, show(stateLabel + "Click"), show(stateLabel), show(stateLabel));
    makeTouchTarget(*hit);
}

}  // namespace qx

#pragma once

#include <memory>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "pvp/PvpStateBase.h"
#include "server/OpponentDetails.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

// Shows a challenge the opponent has just sent on the incoming-challenge screen, to accept or decline.
class PvpStateNewChallengeScreen : public PvpStateBase {
public:
    static constexpr const char* EVENT_ACCEPT_CHALLENGE = "acceptChallenge";
    static constexpr const char* EVENT_CANCEL_CHALLENGE = "cancelChallenge";
    static constexpr const char* LOG_TAG = "PvpStateNewChallengeScreen - onGetOpponentDetails";
    static constexpr const char* ERROR_POPUP_TITLE = "OPPONENT_DETAILS_ERROR_POPUP_TITLE";

    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    // The incoming-challenge screen while it is shown.
    const ScreenManager::ScreenPtr& newChallengeScreen() const { return _screen; }

private:
    void onOpponentDetails(const std::string& body);
    void showErrorPopup();
    void showScreen(const OpponentDetailsPtr& details);

    ScreenManager::ScreenPtr _screen;
    ScopedConnection _accept;
    ScopedConnection _cancel;
    Lifetime _life;
};

}  // namespace qx

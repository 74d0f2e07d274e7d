#pragma once

#include <memory>

#include "platform/Connection.h"
#include "practice/PracticeModeStateBase.h"
#include "tracking/DurationLog.h"

namespace qx {

// Settles the round on the device, posts its result (one retry from a popup), tracks the
// game's end and waits for the player to leave the result screen.
class PracticeModeStateResults : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    // The result post keeps the machine alive until it has ended; nothing once it has.
    void holdMachineUntilPosted();

    struct ResultPost;

private:
    void postResult();
    void trackGameEnd();

    ScopedConnection _leave;
    DurationLogPtr _finishLog;
    std::weak_ptr<ResultPost> _post;
};

}  // namespace qx

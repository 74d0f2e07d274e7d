#pragma once

#include "platform/Connection.h"
#include "pvp/PvpStateBase.h"

namespace qx {

// Shows the result of the challenge's previous round before the new one.
class PvpStateShowPreviousResults : public PvpStateBase {
public:
    static constexpr const char* UNEXPECTED_LEAVE_TITLE = "PvPStateMachine Error - Unexpected finish to Quiz Results - ";

    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    void onLeaveResults(const std::string& leaveType);

    ScopedConnection _leave;
};

}  // namespace qx

#pragma once

namespace qx {

// A screen that shows the state of a message being sent; the screen manager hands it the chat's
// send-failure notice while it is the current screen.
class ISendMessageStatusScreen {
public:
    virtual ~ISendMessageStatusScreen() = default;
    // The send failed.
    virtual void showSendMessageError() = 0;
};

}  // namespace qx

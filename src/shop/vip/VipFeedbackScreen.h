#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/BasicScreen.h"

namespace qx {

class INativeText;
class NativeTextInputHelper;

// The form where a VIP says what did not please: a comment of at least MIN_COMMENT_LENGTH
// characters, sent once as a page action, then back. Each screen of the run registers its
// native input as COMMENT_TEXTBOX followed by the run's counter and disposes the one before;
// destroy disposes its own.
class VipFeedbackScreen : public BasicScreen {
public:
    static constexpr const char* PAGE_NAME = "vip feedback";
    static constexpr const char* COMMENT_TEXTBOX = "COMMENTS";
    static constexpr const char* FORM_ART = "ReportUser";
    static constexpr int MIN_COMMENT_LENGTH = 10;

    VipFeedbackScreen();
    ~VipFeedbackScreen() override;

    void destroy() override;

    // The identifier of this screen's native input; empty before it is made.
    const std::string& inputId() const { return _inputId; }
    const MovieClipPtr& form() const { return _form; }
    // Whether the send button takes taps.
    bool canSend() const;
    // The characters of a text, as the send rule counts them.
    static std::size_t characterCount(const std::string& text);
    // The counter back to 0 (tests).
    static void resetInstance();

protected:
    void onAddedToStage(Event& event) override;

private:
    void buildForm();
    void updateSendButton();
    void onSend();
    std::shared_ptr<INativeText> input() const;

    MovieClipPtr _form;
    std::unique_ptr<NativeTextInputHelper> _placeholder;
    std::string _inputId;
    bool _sent = false;
    Lifetime _life;
    Lifetime _sendLife;
};

}  // namespace qx

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chat/services/VonoMessage.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "ui/IDestroyable.h"

namespace qx {

class DateTimeFormatter;
class Shape;
class TextField;

// One element of the chat list, laid out around the list's centre line (x 0): its item, the
// date header and time label texts, the sending and failed states of a pending item, and
// activation by the visible band (setup on activation, teardown on deactivation).
class ChatElement : public Sprite, public IDestroyable {
public:
    static constexpr const char* FONT = "Museo Sans Rounded 500";
    static constexpr std::uint32_t LABEL_COLOUR = 0xB0ABB1;
    static constexpr std::uint32_t FAILED_COLOUR = 0xFF0000;
    static constexpr int LABEL_SIZE = 20;
    static constexpr int CONTEXT_SIZE = 24;
    static constexpr double CONTEXT_WIDTH = 500;
    static constexpr double CONTEXT_BACKGROUND_WIDTH = 606;

    explicit ChatElement(VonoMessagePtr message = nullptr, std::string opponentName = {});
    ~ChatElement() override;
    ChatElement(const ChatElement&) = delete;
    ChatElement& operator=(const ChatElement&) = delete;

    // The date header text of a moment (epoch seconds), by the server clock, upper-cased.
    static std::string getDisplayedDateFromTimestamp(double seconds);
    // The time label text of a moment: "NOW", "SHORT_MINUTES" or the time of day.
    static std::string getDisplayedTimeFromTimestamp(double seconds);
    // Whether two moments fall on one calendar day in local time.
    static bool isSameLocalDay(double a, double b);
    // Forgets the shared formatters, so that the next text takes the locales again (tests, a
    // change of language).
    static void resetFormatters();

    const VonoMessagePtr& message() const { return _message; }
    // A pending item whose completion has not completed.
    bool isSending() const;
    bool isFailed() const { return _failed; }
    bool active() const { return _active; }
    // Ignored when unchanged, or when activating an element that is not on the stage.
    void setActive(bool active);
    // Shows or hides the time label; an element not built yet shows it so once built.
    void setTimestampVisible(bool visible);
    bool isTimestampVisible() const { return _timestampVisible; }
    const std::shared_ptr<TextField>& timeTextfield() const { return _timeTextfield; }
    const std::shared_ptr<TextField>& dateTextfield() const { return _dateTextfield; }

    virtual void reposition() {}
    virtual void setup() {}
    virtual void teardown() {}
    void destroy() override;

    // Set by the list before the element reaches the stage.
    bool isFirstOfDay = false;

protected:
    std::shared_ptr<TextField> createTimeTextfield(const VonoMessagePtr& message, bool isUser, bool useDate = false);
    std::shared_ptr<TextField> createDateTextField();
    std::shared_ptr<TextField> createContextTextfield(const std::string& text);
    std::shared_ptr<Shape> createContextBackground(double paddingY, double textHeight);
    // Writes a label text, fitting the field to it (text + 7 each way).
    static void setLabelText(TextField& field, const std::string& text);
    // Called after the time label changed its text (a pending item's states).
    virtual void onTimeLabelChanged() {}

    VonoMessagePtr _message;
    std::string _opponentName;
    std::shared_ptr<TextField> _timeTextfield;
    std::shared_ptr<TextField> _dateTextfield;
    std::shared_ptr<Shape> _contextBackground;
    bool _failed = false;
    bool _active = false;
    bool _timestampVisible = true;
    bool _destroyed = false;
    Lifetime _life;

private:
    void followAttempt();
    static DateTimeFormatter& dateFormatter();
    static DateTimeFormatter& timeFormatter();

    Connection _retryListener;
    int _attempt = 0;
};

using ChatElementPtr = std::shared_ptr<ChatElement>;

}  // namespace qx

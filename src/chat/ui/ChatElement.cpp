/*
 * Builds the shared parts of a chat list element: date and time texts, their fields and the label
 * that follows a pending message. A moment is compared with the server clock in local calendar
 * days, then worded through two formatters that all elements share until they are reset. For a
 * pending message the label goes from sending to a time or to a failure, and a retry starts that
 * path again. Activation calls the hooks that subclasses fill in, while destruction ends the
 * lifetime that the asynchronous callbacks check before they touch the element.
 */
#include "chat/ui/ChatElement.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "chat/ISendingMessage.h"
#include "core/native/VonoTools.h"
#include "core/util/TimeUtil.h"
#include "platform/DateTimeFormatter.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/TextCase.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

constexpr double DAY_SECONDS = 86400;
constexpr double SIX_DAYS_SECONDS = 518400;

// Empty until the first date is formatted. Being local to the function, the static is constructed
// on first call, whatever the order in which the globals of other files are initialised.
std::optional<DateTimeFormatter>& dateSlot() {
    static std::optional<DateTimeFormatter> formatter;
    return formatter;
}

std::optional<DateTimeFormatter>& timeSlot() {
    static std::optional<DateTimeFormatter> formatter;
    return formatter;
}

// A new run of the app takes the locales afresh.
const InstanceResets::Registration formatterReset(InstanceResets::Game, &ChatElement::resetFormatters);

std::string translated(const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return UIUtils::translate(key);
}

// A moment's calendar date in the device's local time.
struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Shifts the moment so that plain division by 86400 counts local days: with an offset of 120
// minutes, 23:00 UTC becomes 01:00 of the next day.
double localSeconds(double epochSeconds) {
    return epochSeconds + static_cast<double>(Loop::current().timezoneOffsetMinutes()) * 60;
}

LocalDate localDateOf(double epochSeconds) {
    // Days since the epoch to a civil date (proleptic Gregorian).
    std::int64_t z = static_cast<std::int64_t>(std::floor(localSeconds(epochSeconds) / DAY_SECONDS)) + 719468;
    // An era is 400 years, or 146097 days. Integer division rounds toward zero, so a negative z is
    // first lowered by 146096 to round down instead. For epoch 0 with no offset, z is 719468, era
    // 4 and doe 135080.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Years are counted from March here, which puts the leap day last and keeps month lengths
    // regular. Continuing from epoch 0: yoe is 369, doy 306 and mp 10, giving day 1 and month 1.
    // January and February belong to the next civil year, hence the added 1: 369 + 1600 + 1 =
    // 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// The epoch seconds of local midnight of the moment's day.
double localMidnightOf(double epochSeconds) {
    const double local = localSeconds(epochSeconds);
    // The day is cut in local time, then the offset is taken off again to return to epoch seconds.
    // With an offset of 120 minutes, 1000000 becomes 1007200 locally, is cut to 950400 and returns
    // 943200.
    return std::floor(local / DAY_SECONDS) * DAY_SECONDS - static_cast<double>(Loop::current().timezoneOffsetMinutes()) * 60;
}

TextFormat labelFormat(TextAlign align, std::uint32_t colour, int size) {
    TextFormat format;
    format.font = ChatElement::FONT;
    format.size = size;
    format.color = colour;
    format.align = align;
    return format;
}

}  // namespace

ChatElement::ChatElement(VonoMessagePtr message, std::string opponentName)
    : _message(std::move(message)), _opponentName(std::move(opponentName)) {}

ChatElement::~ChatElement() = default;

DateTimeFormatter& ChatElement::dateFormatter() {
    // Dates follow the language of the translations, unlike the clock times. If no translation
    // manager is installed at the first use, the en-US formatter stays in the slot until
    // resetFormatters.
    if (!dateSlot()) {
        ITranslationManager* translations = UIUtils::translationManager();
        dateSlot().emplace(translations ? translations->getCurrentHalvexLocale() : std::string("en-US"));
    }
    return *dateSlot();
}

DateTimeFormatter& ChatElement::timeFormatter() {
    // The clock of the device's region: a phone in France or Russia writes 24-hour times whatever
    // playlist region the player browses.
    if (!timeSlot()) timeSlot().emplace(VonoTools(nullptr, nullptr).getDeviceLocale());
    return *timeSlot();
}

bool ChatElement::isSameLocalDay(double a, double b) {
    const LocalDate first = localDateOf(a);
    const LocalDate second = localDateOf(b);
    return first.year == second.year && first.month == second.month && first.day == second.day;
}

void ChatElement::resetFormatters() {
    dateSlot().reset();
    timeSlot().reset();
}

std::string ChatElement::getDisplayedDateFromTimestamp(double t) {
    const double now = TimeUtil::serverTime();
    const LocalDate then = localDateOf(t);
    const LocalDate today = localDateOf(now);
    std::string text;
    // Another year is settled first, so the branches below need to compare only day and month. On
    // 1 January a message of 31 December therefore gets the full date, not the yesterday text.
    if (then.year != today.year) {
        text = dateFormatter().formatMediumDate(t) + " " + timeFormatter().formatShortTime(t);
    } else {
        const std::string time = timeFormatter().formatShortTime(t);
        const LocalDate yesterday = localDateOf(now - DAY_SECONDS);
        if (then.day == today.day && then.month == today.month) {
            text = translated("TODAY_TIME", Value::object({{"time", time}}));
        } else if (then.day == yesterday.day && then.month == yesterday.month) {
            // Today and yesterday are already taken, so weekday names serve the days from two to
            // six days back. On a Wednesday the limit is midnight of the previous Thursday,
            // leaving Thursday to Monday. The comparison is strict: a message at exactly that
            // midnight gets the month and day.
            text = translated("YESTERDAY_TIME", Value::object({{"time", time}}));
        } else if (t > localMidnightOf(now - SIX_DAYS_SECONDS)) {
            text = translated("THIS_WEEK_TIME",
                              Value::object({{"dayNameShort", dateFormatter().format(t, "EEE")}, {"time", time}}));
        } else {
            text = translated("DATE_AND_TIME", Value::object({{"monthName", TextCase::toUpper(dateFormatter().format(t, "MMM"))},
                                                              {"dayNum", std::to_string(then.day)},
                                                              {"time", time}}));
        }
    }
    return TextCase::toUpper(text);
}

std::string ChatElement::getDisplayedTimeFromTimestamp(double t) {
    // Whole seconds decide: 59.9 still reads as now, and so does a negative age, when the message
    // is stamped ahead of the server clock. An age of 3659 gives 60 minutes, and 3660 is the first
    // to show the time of day.
    const double age = std::trunc(TimeUtil::serverTime() - t);
    if (age < 60) return translated("NOW");
    if (age < 3660)
        return translated("SHORT_MINUTES", Value::object({{"num", static_cast<std::int64_t>(age / 60)}}));
    return timeFormatter().formatShortTime(t);
}

bool ChatElement::isSending() const {
    // A null or already settled message fails the cast and is not sending. A pending one without a
    // completion yet counts as sending.
    auto pending = std::dynamic_pointer_cast<ISendingMessage>(_message);
    return pending && (!pending->completion() || !pending->completion()->isComplete());
}

void ChatElement::setActive(bool active) {
    if (active == _active || _destroyed) return;
    if (active && !stage()) return;
    // The flag changes before the hook runs, so a nested call with the same value returns at once.
    // Deactivation does not need the stage, which lets an element that was already removed still
    // be torn down.
    _active = active;
    setVisible(active);
    if (active)
        setup();
    else
        teardown();
}

void ChatElement::setTimestampVisible(bool visible) {
    _timestampVisible = visible;
    if (_timeTextfield) _timeTextfield->setVisible(visible);
}

// Does not call teardown, and setActive is ignored afterwards, so an active element has to be
// deactivated first if its teardown is to run. Ending the lifetime expires the guards held by
// pending completions.
void ChatElement::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    _retryListener.disconnect();
    _life.end();
}

void ChatElement::setLabelText(TextField& field, const std::string& text) {
    // The text goes in first because the measured sizes depend on it. Only the size changes, not
    // x, so a caller that wants a centred or right-aligned label must place it again.
    field.setText(text);
    field.setWidth(field.textWidth() + 7);
    field.setHeight(field.textHeight() + 7);
}

std::shared_ptr<TextField> ChatElement::createTimeTextfield(const VonoMessagePtr& message, bool isUser, bool useDate) {
    auto field = std::make_shared<TextField>();
    field->setSelectable(false);
    field->setDefaultTextFormat(labelFormat(isUser ? TextAlign::Right : TextAlign::Left, LABEL_COLOUR, LABEL_SIZE));
    field->setVisible(_timestampVisible);
    // Stored before followAttempt, which returns early without a field. That method reads _message
    // rather than the parameter, so a pending message passed here has to be the element's own. It
    // also calls onTimeLabelChanged before this method returns, when the caller has not yet placed
    // the field. A pending message ignores useDate.
    _timeTextfield = field;
    if (auto pending = std::dynamic_pointer_cast<ISendingMessage>(message)) {
        _retryListener = pending->onRetry.add(
            [this] {
                _failed = false;
                followAttempt();
            },
            _life);
        followAttempt();
    } else if (message) {
        setLabelText(*field, useDate ? getDisplayedDateFromTimestamp(message->sentAt())
                                     : getDisplayedTimeFromTimestamp(message->sentAt()));
    }
    return field;
}

// Shows "SENDING" and waits for the current attempt; a later retry makes this one stale.
void ChatElement::followAttempt() {
    auto pending = std::dynamic_pointer_cast<ISendingMessage>(_message);
    if (!pending || !_timeTextfield) return;
    _timeTextfield->setTextColor(LABEL_COLOUR);
    setLabelText(*_timeTextfield, translated("SENDING"));
    onTimeLabelChanged();
    // Each attempt captures its own number. If attempt 1 reports after a retry has begun attempt
    // 2, the numbers differ and the late result is dropped. Without a completion the label stays
    // at sending until the next retry.
    const int attempt = ++_attempt;
    FuturePtr completion = pending->completion();
    if (!completion) return;
    Guard alive = _life.guard();
    completion->onResult([this, alive, attempt](const Either& result) {
        if (alive.expired() || attempt != _attempt || !_timeTextfield) return;
        if (result.isRight()) {
            setLabelText(*_timeTextfield, getDisplayedTimeFromTimestamp(_message->sentAt()));
        } else {
            _failed = true;
            // The right edge is taken before the text changes, then restored. A field at x 100 and
            // 90 wide ends at 190; if the failure text makes it 130 wide, it moves to x 60.
            const double right = _timeTextfield->x() + _timeTextfield->width();
            _timeTextfield->setTextColor(FAILED_COLOUR);
            setLabelText(*_timeTextfield, translated("SENDING_FAILED"));
            _timeTextfield->setX(right - _timeTextfield->width());
        }
        onTimeLabelChanged();
    });
}

std::shared_ptr<TextField> ChatElement::createDateTextField() {
    auto field = std::make_shared<TextField>();
    field->setSelectable(false);
    field->setDefaultTextFormat(labelFormat(TextAlign::Center, LABEL_COLOUR, LABEL_SIZE));
    setLabelText(*field, _message ? getDisplayedDateFromTimestamp(_message->sentAt()) : std::string());
    // Centred on the list's centre line, with the text above y 0, so that the header sits over the
    // element's content.
    field->setX(-field->width() / 2);
    field->setY(-field->textHeight());
    _dateTextfield = field;
    return field;
}

std::shared_ptr<TextField> ChatElement::createContextTextfield(const std::string& text) {
    auto field = std::make_shared<TextField>();
    field->setSelectable(false);
    field->setDefaultTextFormat(labelFormat(TextAlign::Center, 0x000000, CONTEXT_SIZE));
    field->setWordWrap(true);
    field->setMultiline(true);
    // Wrapping needs the fixed width before the text height means anything. The height is left to
    // the caller, who sets it from the measured text.
    field->setWidth(CONTEXT_WIDTH);
    field->setText(text);
    field->setX(70);
    field->setY(5);
    return field;
}

std::shared_ptr<Shape> ChatElement::createContextBackground(double paddingY, double textHeight) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0xFFFFFF);
    shape->graphics().drawRoundRect(0, 0, CONTEXT_BACKGROUND_WIDTH, paddingY + textHeight + 10, 30, 30);
    shape->graphics().endFill();
    _contextBackground = shape;
    return shape;
}

}  // namespace qx

/*
 * Keeps one countdown to a target time and writes it into registered clips and sentence fields.
 * initClock stores the target and calls sync, which starts the interval and splits the remaining
 * seconds into days, hours, minutes and seconds; tick then lowers those parts by one second at a
 * time without reading the clock again. The lists and the parts live in one state object, created
 * by the first call that needs it, so clips may be registered before or after the clock starts.
 */
#include "ui/ClockUIManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

struct ClockUIManagerState {
    std::int64_t targetTimestamp = 0;
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    Timer timer;  // running while it holds an interval
    bool running = false;
    std::vector<std::shared_ptr<MovieClip>> countdowns;
    std::vector<std::shared_ptr<TextField>> textCountdowns;
};

std::optional<ClockUIManagerState>& clockUIManagerState() {
    static std::optional<ClockUIManagerState> s;
    return s;
}

ClockUIManagerState& clockUIManagerCurrent() {
    if (!clockUIManagerState()) clockUIManagerState().emplace();
    return *clockUIManagerState();
}

const InstanceResets::Registration clockUIManagerResetRegistration(InstanceResets::Game, &ClockUIManager::resetInstance);

// Two digits: the value plus 100 without its first character (07 for 7).
std::string twoDigits(std::int32_t value) { return std::to_string(value + 100).substr(1); }

// Null when the child is missing or isn't a TextField, so callers must check the result.
std::shared_ptr<TextField> field(const MovieClip& clip, const char* name) {
    return std::dynamic_pointer_cast<TextField>(clip.getChildByName(name));
}

void setLabel(const MovieClip& clip, const char* name, const char* key) {
    auto* translations = UIUtils::translationManager();
    auto label = field(clip, name);
    if (translations && label) translations->setText(label, key);
}

void setDigitsVisible(const MovieClip& clip, bool visible) {
    for (const char* name : {"days", "hours", "minutes", "seconds"}) {
        if (auto digits = field(clip, name)) digits->setVisible(visible);
    }
}

}  // namespace

void ClockUIManager::initClock(std::int64_t timestamp) {
    clockUIManagerCurrent().targetTimestamp = timestamp;
    sync();
}

void ClockUIManager::sync() {
    auto& s = clockUIManagerCurrent();
    // The flag keeps repeated syncs on one interval; tick clears it when the countdown ends, so a
    // later sync starts a new one.
    if (!s.running) {
        s.timer = Loop::current().setInterval(TICK_MS, [] { tick(); });
        s.running = true;
    }
    const auto now = static_cast<std::int64_t>(Loop::current().epochMs() / 1000);
    // A target already past gives 0 instead of negative parts. For 93784 seconds left, the steps
    // below take 1 day (7384 remain), 2 hours (184 remain), 3 minutes and 4 seconds.
    std::int64_t r = std::max<std::int64_t>(0, s.targetTimestamp - now);
    s.days = static_cast<std::int32_t>(r / SECONDS_PER_DAY);
    r -= std::int64_t{s.days} * SECONDS_PER_DAY;
    s.hours = static_cast<std::int32_t>(r / 3600);
    r -= std::int64_t{s.hours} * 3600;
    s.minutes = static_cast<std::int32_t>(r / 60);
    s.seconds = static_cast<std::int32_t>(r - std::int64_t{s.minutes} * 60);
}

void ClockUIManager::tick() {
    auto& s = clockUIManagerCurrent();
    // A part that falls below zero borrows from the next larger one: 1 hour, 0 minutes, 0 seconds
    // becomes 0 hours, 59 minutes, 59 seconds.
    if (--s.seconds < 0) {
        s.seconds += 60;
        if (--s.minutes < 0) {
            s.minutes += 60;
            if (--s.hours < 0) {
                s.hours += 24;
                --s.days;
            }
        }
    }
    // Days go negative only when all four parts were already zero, so the timer stops on the tick
    // after zero was reached, and the borrowed 23:59:59 is put back to zeros before anything is
    // drawn.
    if (s.days < 0) {
        s.days = s.hours = s.minutes = s.seconds = 0;
        Logger::info("stopping clock ui manager timer");
        s.timer.cancel();
        s.running = false;
    }
    updateCountdownUI();
}

void ClockUIManager::updateCountdownUI() {
    auto& s = clockUIManagerCurrent();
    const std::int32_t values[] = {s.days, s.hours, s.minutes, s.seconds};
    // Loops over a copy, so a clip registered or unregistered during the updates can't invalidate
    // the iteration.
    const auto clips = s.countdowns;
    for (const auto& clip : clips) {
        auto daysField = field(*clip, "days");
        // The days field supplies the text format for all four, so a clip without it is skipped
        // whole.
        if (!daysField) continue;
        const TextFormat format = daysField->defaultTextFormat();
        int i = 0;
        for (const char* name : {"days", "hours", "minutes", "seconds"}) {
            const std::string text = twoDigits(values[i++]);
            auto digits = field(*clip, name);
            if (!digits) continue;
            digits->setVisible(true);
            // Unchanged digits are left alone: going from 12 to 11 seconds rewrites only the
            // seconds field.
            if (digits->text() != text) {
                digits->setDefaultTextFormat(format);
                digits->setText(text);
            }
        }
    }
}

void ClockUIManager::registerCountdownUI(const std::shared_ptr<MovieClip>& clip) {
    if (!clip) return;
    auto& s = clockUIManagerCurrent();
    // A second registration isn't stored, so getCount counts a clip once; its labels and digits
    // are still refreshed below.
    if (std::find(s.countdowns.begin(), s.countdowns.end(), clip) != s.countdowns.end()) {
        Logger::warn("registerCountdownUI", "adding twice the same element");
    } else {
        s.countdowns.push_back(clip);
    }
    setLabel(*clip, "tournamentTextfield", "WEEKLY_TOURNAMENT_RESET_IN");
    setLabel(*clip, "daysTextfield", "DAYS_LABEL");
    setLabel(*clip, "hoursTextfield", "HOURS_LABEL");
    setLabel(*clip, "minutesTextfield", "MINUTES_LABEL");
    setLabel(*clip, "secondsTextfield", "SECONDS_LABEL");
    if (!s.running) {
        // Until the clock starts there is no time to show; updateCountdownUI makes the digits
        // visible again on the first tick.
        setDigitsVisible(*clip, false);
    } else {
        updateCountdownUI();
    }
}

void ClockUIManager::unRegisterCountdownUI(const std::shared_ptr<MovieClip>& clip) {
    auto& list = clockUIManagerCurrent().countdowns;
    list.erase(std::remove(list.begin(), list.end(), clip), list.end());
}

void ClockUIManager::registerCountdownTextfield(const std::shared_ptr<TextField>& textfield) {
    if (!textfield) return;
    auto& s = clockUIManagerCurrent();
    if (std::find(s.textCountdowns.begin(), s.textCountdowns.end(), textfield) != s.textCountdowns.end()) {
        Logger::warn("registerCountdownTextfield", "adding twice the same element");
    } else {
        s.textCountdowns.push_back(textfield);
    }
    if (!s.running) {
        textfield->setVisible(false);
    } else {
        updateCountdownUITextfield();
    }
}

void ClockUIManager::unregisterCountdownTextfield(const std::shared_ptr<TextField>& textfield) {
    auto& list = clockUIManagerCurrent().textCountdowns;
    list.erase(std::remove(list.begin(), list.end(), textfield), list.end());
}

void ClockUIManager::updateCountdownUITextfield() {
    auto& s = clockUIManagerCurrent();
    auto* translations = UIUtils::translationManager();
    std::string text;
    if (translations) {
        // Only the largest unit appears, rounded down: 1 day 23 hours gives days 1, and 59 seconds
        // gives mins 0. Without a translation manager the text stays empty and blanks the fields.
        if (s.days >= 1) {
            text = translations->getText("WEEKLY_SCORE_RESET_IN_DAYS", Value::object({{"days", s.days}}));
        } else if (s.hours >= 1) {
            text = translations->getText("WEEKLY_SCORE_RESET_IN_HOURS", Value::object({{"hours", s.hours}}));
        } else {
            text = translations->getText("WEEKLY_SCORE_RESET_IN_MINS", Value::object({{"mins", s.minutes}}));
        }
    }
    const auto fields = s.textCountdowns;
    for (const auto& textfield : fields) {
        textfield->setVisible(true);
        if (textfield->text() != text) textfield->setText(text);
    }
}

int ClockUIManager::getCount() { return static_cast<int>(clockUIManagerCurrent().countdowns.size()); }
std::int64_t ClockUIManager::targetTimestamp() { return clockUIManagerCurrent().targetTimestamp; }
std::int32_t ClockUIManager::days() { return clockUIManagerCurrent().days; }
std::int32_t ClockUIManager::hours() { return clockUIManagerCurrent().hours; }
std::int32_t ClockUIManager::minutes() { return clockUIManagerCurrent().minutes; }
std::int32_t ClockUIManager::seconds() { return clockUIManagerCurrent().seconds; }
bool ClockUIManager::isRunning() { return clockUIManagerCurrent().running; }
// Drops the target, the parts, the timer and both lists together, so clips and fields must be
// registered again afterwards.
void ClockUIManager::resetInstance() { clockUIManagerState().reset(); }

}  // namespace qx

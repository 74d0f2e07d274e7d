/*
 * Turns party times, amounts and ranks into display strings by choosing a translation key and
 * filling its placeholders. Most texts pass through partyViewTextUtilsText, which still gives a
 * readable result when no translation manager is set; the HTML reward texts need the manager, and
 * English ordinals are built without a key. The time methods cut a span of seconds into units by
 * integer division, and the largest unit that isn't zero picks the key. Nothing is kept between
 * calls: the clock, the locale and the managers are read anew each time.
 */
#include "party/logic/PartyViewTextUtils.h"

#include "core/util/PluralCategory.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/native/VonoTools.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "core/value/Value.h"
#include "party/logic/Party.h"
#include "party/logic/PartyResource.h"
#include "platform/Connection.h"
#include "platform/DateTimeFormatter.h"
#include "platform/Loop.h"
#include "platform/TextCase.h"
#include "platform/display/MovieClip.h"
#include "ui/ISettingsController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

constexpr std::int64_t DAY = 86400;
constexpr std::int64_t HOUR = 3600;
constexpr std::int64_t MINUTE = 60;
constexpr const char* DEFAULT_LOCALE = "en-US";
// The same colour as PartyViewColorUtils::VIP_PROFILE_BORDER, written as an HTML colour string.
// The two are separate constants, so a change to one doesn't reach the other.
constexpr const char* YELLOW = "#FEE93B";
constexpr const char* ORANGE = "#FC6420";

// With no translation manager the key itself serves as the template, so a key that contains
// placeholders still gets its values.
std::string partyViewTextUtilsText(const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return Translations::fillPlaceholders(key, values);
}

std::string formatLocale() {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getCurrentHalvexLocale() : DEFAULT_LOCALE;
}

// The local calendar day of a moment, counted from the epoch.
std::int64_t localDay(double time) {
    // The offset is added, so a zone ahead of UTC has a positive one: 84600 (23:30 UTC) with an
    // offset of 60 minutes becomes 88200, which is day 1. Flooring instead of truncating puts
    // moments before the epoch in day -1, not in day 0.
    const double local = time + Loop::current().timezoneOffsetMinutes() * 60.0;
    return static_cast<std::int64_t>(std::floor(local / static_cast<double>(DAY)));
}

// Fits only the texts whose placeholder is named "num"; the others build their own object.
Value num(std::int64_t n) { return Value::object({{"num", static_cast<double>(n)}}); }

}  // namespace

std::string PartyViewTextUtils::getTimeDescription(const Party& party) {
    const std::string s = party.getState();
    if (s == Party::STATE_FUTURE) return getStartTimeString(party.startTime());
    if (s == Party::STATE_CURRENT) return getTimeLeftString(party.endTime());
    // Any state other than future or current ends here.
    return partyViewTextUtilsText("PARTY_CLOSED_TITLE");
}

std::string PartyViewTextUtils::getStartTimeString(double time) {
    return partyViewTextUtilsText("PARTY_TIME_UNTIL", Value::object({{"timeAbbrev", getTimeDiffString(time)}}));
}

std::string PartyViewTextUtils::getTimeLeftString(double time) {
    return partyViewTextUtilsText("PARTY_TIME_LEFT", Value::object({{"timeAbbrev", getTimeDiffString(time)}}));
}

std::string PartyViewTextUtils::getTimeDiffString(double time) {
    const double span = std::abs(TimeUtil::serverTime() - time);
    // Casting NaN or infinity to an integer is undefined, so such a span counts as 0 and gives the
    // seconds text.
    std::int64_t rest = std::isfinite(span) ? static_cast<std::int64_t>(std::floor(span)) : 0;
    // A span of 93784 s splits into 1 day, 2 hours, 3 minutes and 4 seconds. Only the two largest
    // units are shown, so it reads as 1 day and 2 hours.
    const std::int64_t days = rest / DAY;
    rest %= DAY;
    const std::int64_t hours = rest / HOUR;
    rest %= HOUR;
    const std::int64_t minutes = rest / MINUTE;
    const std::int64_t seconds = rest % MINUTE;
    const auto n = [](std::int64_t v) { return static_cast<double>(v); };
    if (days > 0) return partyViewTextUtilsText("PARTY_DAYS_AND_HOURS_ABBREV", Value::object({{"days", n(days)}, {"hours", n(hours)}}));
    if (hours > 0)
        return partyViewTextUtilsText("PARTY_HOURS_AND_MINUTES_ABBREV", Value::object({{"hours", n(hours)}, {"minutes", n(minutes)}}));
    // Reached only for spans under an hour: 59 s takes the seconds text, while 60 s reads as 1
    // minute and 0 seconds.
    if (minutes == 0) return partyViewTextUtilsText("PARTY_SECONDS_ABBREV", num(seconds));
    return partyViewTextUtilsText("PARTY_MINUTES_AND_SECONDS_ABBREV", Value::object({{"numMin", n(minutes)}, {"numSec", n(seconds)}}));
}

std::string PartyViewTextUtils::getUpcomingText(const Party& party) {
    const double start = party.startTime();
    // The hour by the device region's clock: "8pm" on a 12-hour one, "20:00" on a 24-hour one.
    const DateTimeFormatter formatter(formatLocale(), VonoTools(nullptr, nullptr).getDeviceLocale());
    // The "ha" pattern holds just the hour and the day-period mark, so lowercasing touches nothing
    // but the mark.
    const std::string time =
        formatter.twelveHourClock() ? TextCase::toLower(formatter.format(start, "ha")) : formatter.formatShortTime(start);
    // Calendar days are compared, not spans of 24 hours: at 23:00 a party starting at 01:00 is two
    // hours away, yet daysAhead is 1 and the text says tomorrow. Every difference other than 0 and
    // 1 gets the weekday's name.
    const std::int64_t daysAhead = localDay(start) - localDay(TimeUtil::serverTime());
    if (daysAhead == 0) return partyViewTextUtilsText("PARTY_UPCOMING_TIME_TODAY", Value::object({{"time", time}}));
    if (daysAhead == 1) return partyViewTextUtilsText("PARTY_UPCOMING_TIME_TOMORROW", Value::object({{"time", time}}));
    return partyViewTextUtilsText("PARTY_UPCOMING_TIME_DAY_NAME", Value::object({{"day", formatter.format(start, "EEEE")}, {"time", time}}));
}

std::string PartyViewTextUtils::getPartyDurationString(double durationSeconds) {
    // The length is rounded down to its largest whole unit: 90000 s (25 hours) gives 1 day and
    // 5400 s gives 1 hour. A length that isn't finite counts as 0 and gives 0 minutes.
    const auto seconds = std::isfinite(durationSeconds) ? static_cast<std::int64_t>(std::floor(durationSeconds)) : 0;
    if (seconds / DAY > 0) return partyViewTextUtilsText("PARTY_DAYS_ABBREV", num(seconds / DAY));
    if (seconds / HOUR > 0) return partyViewTextUtilsText("PARTY_HOURS_ABBREV", num(seconds / HOUR));
    // This text names its placeholder "minutes", so num() can't be used here as it is for days and
    // hours.
    return partyViewTextUtilsText("PARTY_MINUTES_ABBREV", Value::object({{"minutes", static_cast<double>(seconds / MINUTE)}}));
}

std::string PartyViewTextUtils::getAnswerTimeText(double msTime) { return UIUtils::formatAnswerTime(msTime); }

std::string PartyViewTextUtils::getXPText(int currentXP, int currentXPGoal) {
    return partyViewTextUtilsText("PARTY_XP_COUNT", Value::object({{"current", currentXP}, {"total", currentXPGoal}}));
}

std::string PartyViewTextUtils::getShortXPText(int currentXP) {
    return partyViewTextUtilsText("PARTY_SHORT_XP_COUNT", Value::object({{"current", currentXP}}));
}

std::string PartyViewTextUtils::getResourceText(const PartyResource& resource) {
    struct Keys {
        std::string_view type;
        const char* one;
        const char* other;
    };
    // Pairs each reward type with its text for exactly one and its base key for other counts. The
    // XP bonus has the same key twice, so an amount of 1 takes no special text. A new reward type
    // needs a row here to get a translated text.
    static constexpr Keys keys[] = {
        {PartyResource::BADGE, "PARTY_NUM_BADGES_ONE", "PARTY_NUM_BADGES"},
        {PartyResource::COINS, "PARTY_NUM_COINS_ONE", "PARTY_NUM_COINS"},
        {PartyResource::POWERUPS, "PARTY_NUM_POWERUPS_ONE", "PARTY_NUM_POWERUPS"},
        {PartyResource::TICKETS, "PARTY_NUM_TICKETS_ONE", "PARTY_NUM_TICKETS"},
        {PartyResource::VIP_DAYS, "PARTY_NUM_DAYS_VIP_ONE", "PARTY_NUM_DAYS_VIP"},
        {PartyResource::XP_BONUS, "PARTY_NUM_BONUS_XP", "PARTY_NUM_BONUS_XP"},
    };
    const std::string type = resource.type();
    const int amount = resource.amount();
    const Value count = Value::object({{"num", UIUtils::getFormattedNumber(amount)}});
    for (const Keys& k : keys) {
        if (type != k.type) continue;
        if (amount == 1) return partyViewTextUtilsText(k.one, count);
        // The language's form for the count (Polish "2 bilety", "5 biletów"); the one-form
        // texts are written for 1 alone.
        const std::string key = UIUtils::countKey(k.other, amount);
        // A plural rule can put other counts with 1, as Russian does with 21. If countKey answers
        // with the one-form for such a count, the base key is used instead, so the number is never
        // lost to a text meant for 1.
        return partyViewTextUtilsText(key == k.one ? std::string(k.other) : key, count);
    }
    // A type outside the table has no key, so a template is made up on the spot: without a
    // translation manager, 3 of type "gems" reads "3 gems".
    return partyViewTextUtilsText("{num} " + type, num(amount));
}

void PartyViewTextUtils::setTranslatedRewardsText(const std::shared_ptr<TextField>& textfield,
                                                  const PartyResource& resource1, const PartyResource* resource2,
                                                  bool useYellow) {
    ITranslationManager* translations = UIUtils::translationManager();
    // Without a manager the field keeps the text it had.
    if (!translations) return;
    const char* color = useYellow ? YELLOW : ORANGE;
    if (resource2) {
        // Each reward is translated first and then put, as finished text, into the surrounding
        // HTML text together with the colour.
        translations->setText(textfield, "PARTY_TWO_REWARDS_HTML",
                              Value::object({{"numAndType1", getResourceText(resource1)},
                                             {"numAndType2", getResourceText(*resource2)},
                                             {"color", color}}),
                              true, true, false, true);
    } else {
        translations->setText(textfield, "PARTY_ONE_REWARD_HTML",
                              Value::object({{"numAndType", getResourceText(resource1)}, {"color", color}}), true, true,
                              false, true);
    }
}

void PartyViewTextUtils::displayResourceThumbnail(const PartyResource& resource, const std::shared_ptr<MovieClip>& thumb,
                                                  const std::shared_ptr<TextField>& txt) {
    if (txt) setTranslatedRewardsText(txt, resource);
    const std::string type = resource.type();
    // The label is checked first, so a thumb without a frame for this type stays on its current
    // frame.
    if (thumb && thumb->frameOfLabel(type)) thumb->gotoAndStop(std::string_view(type));
}

std::string PartyViewTextUtils::getTranslatedOrdinal(int number) {
    ISettingsController* settings = UIUtils::settingsController();
    const std::string language = settings ? settings->getLanguage() : "en";
    const OrdinalForm form = PluralCategory::ordinalOf(language, number);
    if (language != "en") {
        // A language whose ranks take forms (French "1er", "2e") has a key for each.
        const std::string formKey = "PARTY_RANK_NUMBER" + std::string(PluralCategory::keySuffix(form));
        ITranslationManager* translations = UIUtils::translationManager();
        // The form's own key is used only if a text exists for it, so a language without such
        // texts falls back to the plain key. In French, 1 has the form One and tries its own key,
        // while 2 is Other and goes straight to the plain one.
        const bool hasForm = form != OrdinalForm::Other && translations && translations->hasText(formKey);
        return partyViewTextUtilsText(hasForm ? formKey : "PARTY_RANK_NUMBER", num(number));
    }
    // The default covers 11, 12 and 13 too, which English ordinal rules put in Other: 11 gives
    // "11th", but 21 is One and gives "21st".
    const char* suffix = "th";
    if (form == OrdinalForm::One) suffix = "st";
    else if (form == OrdinalForm::Two) suffix = "nd";
    else if (form == OrdinalForm::Few) suffix = "rd";
    return std::to_string(number) + suffix;
}

}  // namespace qx

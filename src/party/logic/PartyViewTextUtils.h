#pragma once

#include <memory>
#include <string>

namespace qx {

class MovieClip;
class Party;
class PartyResource;
class TextField;

// The display texts of the party views, each from a translation key: times left and until a
// start, the start day and hour, durations, answer times, XP counts, reward amounts and rank
// ordinals. Times are server seconds; spans are measured from the server clock.
class PartyViewTextUtils {
public:
    PartyViewTextUtils() = delete;

    // "PARTY_TIME_UNTIL" the start of a coming party, "PARTY_TIME_LEFT" to the end of a running
    // one, else "PARTY_CLOSED_TITLE".
    static std::string getTimeDescription(const Party& party);
    // "PARTY_TIME_UNTIL" with the span to time.
    static std::string getStartTimeString(double time);
    // "PARTY_TIME_LEFT" with the span to time.
    static std::string getTimeLeftString(double time);
    // The span between the server clock and time, past or future alike: days and hours, hours
    // and minutes, minutes and seconds, or seconds.
    static std::string getTimeDiffString(double time);
    // The local day and hour a coming party starts: today, tomorrow, or the weekday's name.
    static std::string getUpcomingText(const Party& party);
    // A party's length in whole days, else whole hours, else whole minutes.
    static std::string getPartyDurationString(double durationSeconds);
    // "PARTY_SECONDS_ABBREV" with the time in seconds, one digit after the locale's decimal
    // separator.
    static std::string getAnswerTimeText(double msTime);
    static std::string getXPText(int currentXP, int currentXPGoal);
    static std::string getShortXPText(int currentXP);
    // The amount and kind of one reward ("PARTY_NUM_COINS" and the others; a badge counts its
    // level).
    static std::string getResourceText(const PartyResource& resource);
    // One or two rewards in the field as HTML, in yellow (else orange), fitted and centred.
    static void setTranslatedRewardsText(const std::shared_ptr<TextField>& textfield, const PartyResource& resource1,
                                         const PartyResource* resource2 = nullptr, bool useYellow = true);
    // Writes the reward into txt (when given), then stops thumb on the frame labelled with the
    // reward's type when it has one.
    static void displayResourceThumbnail(const PartyResource& resource, const std::shared_ptr<MovieClip>& thumb,
                                         const std::shared_ptr<TextField>& txt = nullptr);
    // A rank as an ordinal: English suffixes ("1st", "12th", "23rd"), "PARTY_RANK_NUMBER" in
    // the other languages.
    static std::string getTranslatedOrdinal(int number);
};

}  // namespace qx

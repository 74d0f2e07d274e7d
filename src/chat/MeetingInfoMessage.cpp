/*
 * Builds the list item that tells how two players met, and picks the translation key of its text.
 * createForDisplaying stores type, date and initiator and derives the sent time from the date;
 * getMeetingTextKey later compares that initiator with the given player id.
 */
#include "chat/MeetingInfoMessage.h"

#include <cmath>
#include <cstdlib>

#include "core/sdk/VonoSdkKey.h"

namespace qx {

MeetingInfoMessage::MeetingInfoMessage() : VonoMessage({}, MESSAGE_TYPE_MEETING) {}

MeetingInfoMessage::~MeetingInfoMessage() = default;

namespace {

// The whole text must parse: "1700000000" gives that number, while "12x" or an empty text gives
// NaN. A missing date is flagged separately because its text is empty too, yet must give 0.
double sentTimeOf(const std::string& date, bool missing) {
    if (missing) return 0;
    char* end = nullptr;
    const double parsed = std::strtod(date.c_str(), &end);
    return !date.empty() && end && *end == '\0' ? parsed : NAN;
}

}  // namespace

MeetingInfoMessagePtr MeetingInfoMessage::createForDisplaying(const std::optional<std::string>& meetingType,
                                                              const Value& date, const std::string& by) {
    auto item = std::make_shared<MeetingInfoMessage>();
    item->_meetingType = meetingType;
    item->_by = by;
    const bool missing = date.isNull();
    item->_date = missing ? std::string() : date.toText();
    item->setSentAt(vono_sdk, sentTimeOf(item->_date, missing));
    return item;
}

std::string MeetingInfoMessage::getMeetingTextKey(const std::string& playerId) const {
    const std::string type = _meetingType.value_or(std::string(MEETING_UNKNOWN_TYPE));
    // An empty initiator never counts as the player, even when playerId is empty as well.
    const bool byMe = !_by.empty() && _by == playerId;
    if (type == MEETING_EMAIL_TYPE) return "MEETING_CHAT_EMAIL_TYPE";
    if (type == MEETING_FACEBOOK_TYPE) return "MEETING_CHAT_FACEBOOK_TYPE";
    if (type == MEETING_LOGIN_TYPE) return "MEETING_CHAT_USERNAME_TYPE";
    if (type == MEETING_RANDOM_TYPE) return "MEETING_CHAT_RANDOM_TYPE";
    if (type == MEETING_BEST_MATCH_TYPE) return byMe ? "MEETING_CHAT_MATCH_BY_ME_TYPE" : "MEETING_CHAT_MATCH_BY_HIM_TYPE";
    if (type == MEETING_PROFILE_TYPE) return byMe ? "MEETING_PROFILE_BY_ME_TYPE" : "MEETING_PROFILE_BY_HIM_TYPE";
    return "MEETING_CHAT_INFO";
}

}  // namespace qx

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "chat/services/VonoMessage.h"

namespace qx {

class MeetingInfoMessage;
using MeetingInfoMessagePtr = std::shared_ptr<MeetingInfoMessage>;

// The list item that tells how the two players met; its sent time is the meeting date (0 without
// one, NaN when it is not a number).
class MeetingInfoMessage final : public VonoMessage {
public:
    static constexpr std::string_view MEETING_RANDOM_TYPE = "random";
    static constexpr std::string_view MEETING_LOGIN_TYPE = "login";
    static constexpr std::string_view MEETING_FACEBOOK_TYPE = "fb";
    static constexpr std::string_view MEETING_EMAIL_TYPE = "email";
    static constexpr std::string_view MEETING_BEST_MATCH_TYPE = "bestMatch";
    static constexpr std::string_view MEETING_UNKNOWN_TYPE = "unknown";
    static constexpr std::string_view MEETING_PROFILE_TYPE = "profile";
    static constexpr std::string_view MESSAGE_TYPE_MEETING = "meetingInfo";

    MeetingInfoMessage();
    ~MeetingInfoMessage() override;

    // date: seconds since the epoch as text or number; null when missing.
    static MeetingInfoMessagePtr createForDisplaying(const std::optional<std::string>& meetingType, const Value& date,
                                                     const std::string& by);

    // The translation key of the item's text for the signed-in player's id.
    std::string getMeetingTextKey(const std::string& playerId) const;

    const std::optional<std::string>& meetingType() const { return _meetingType; }
    const std::string& date() const { return _date; }
    const std::string& by() const { return _by; }

private:
    std::optional<std::string> _meetingType;
    std::string _date;
    std::string _by;
};

}  // namespace qx

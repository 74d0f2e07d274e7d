#pragma once

#include <string>
#include <string_view>

namespace qx {

// The outcome of a timed operation or a server request, sent as status. Locked: the constants
// are the only instances.
class TrackingStatus {
public:
    static const TrackingStatus SUCCESS;
    // Failed without a more precise reason.
    static const TrackingStatus FAILURE_GENERAL;
    // Failed with an error id.
    static const TrackingStatus FAILURE_ERROR;
    // Gave up after a time-out.
    static const TrackingStatus FAILURE_TIMEOUT;

    // The text sent as status.
    std::string toString() const { return std::string(_text); }
    // The value form: the same text.
    std::string valueOf() const { return toString(); }

    friend bool operator==(const TrackingStatus& a, const TrackingStatus& b) { return a._text == b._text; }

private:
    constexpr explicit TrackingStatus(std::string_view text) : _text(text) {}

    std::string_view _text;
};

}  // namespace qx

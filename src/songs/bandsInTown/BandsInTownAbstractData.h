#pragma once

#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

// The base of the concert records: each keeps the decoded object it was made from and reads a
// field each time it is asked for.
class BandsInTownAbstractData : public Object {
public:
    static constexpr const char* DATE_LOCALE = "en-US";
    // The pattern the concert screens show dates with.
    static constexpr const char* DISPLAY_DATE_PATTERN = "MMMM dd, h:mm a";

    explicit BandsInTownAbstractData(Value data = {}) : _data(std::move(data)) {}

    const Value& data() const { return _data; }
    // The field's text: "" when absent or null, the text itself, else its "$t" member.
    std::string field(const std::string& key) const;

    // The moment (epoch seconds) of the first "yyyy-MM-ddTHH:mm:ss" in text, read in the
    // device's time zone; an hour of 24 counts as 23 and a second of 60 as 59. None when the
    // text holds no such date.
    static std::optional<double> toDate(const std::string& text);
    // The field's date by the pattern for en-US; the text as received without a pattern, and
    // also when it holds no date.
    std::string dateField(const std::string& key, const std::optional<std::string>& format) const;

private:
    Value _data;
};

}  // namespace qx

#include "core/util/Balance.h"

#include <cmath>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"

namespace qx {

namespace {

// At most this many bytes of a refused text go into the log.
constexpr std::size_t SHOWN_BYTES = 40;

std::optional<std::int32_t> inRange(double number) {
    if (!std::isfinite(number) || std::floor(number) != number || number < 0 || number > Balance::MAX) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

// The value as the log shows it: a short text in quotes, a number, nothing for a list or object.
std::string shown(const Value& value) {
    if (value.isList() || value.isObject() || value.isRef()) return "";
    std::string text = value.toText();
    if (text.size() > SHOWN_BYTES) {
        // Cut before a character, not inside one.
        std::size_t cut = SHOWN_BYTES;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "…";
    }
    return value.isText() ? " \"" + text + "\"" : " " + text;
}

void refuse(const Value& value, std::string_view what, const std::string& wanted) {
    Logger::customError(ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA,
                        "Refused balance " + std::string(what) + ": a " + value.typeName() + shown(value) + " is not " + wanted);
}

}  // namespace

std::optional<std::int32_t> Balance::read(const Value& data, std::string_view key) {
    if (!data.has(key)) return std::nullopt;
    return of(data.get(key), key);
}

std::optional<std::int32_t> Balance::of(const Value& value, std::string_view what) {
    std::optional<std::int32_t> balance;
    if (value.isInt()) {
        const std::int64_t i = value.toInt();
        if (i >= 0 && i <= MAX) balance = static_cast<std::int32_t>(i);
    } else if (value.isReal()) {
        balance = inRange(value.toNumber());
    }
    if (!balance) refuse(value, what, "a whole number from 0 to " + std::to_string(MAX));
    return balance;
}

std::optional<double> Balance::secondsOf(const Value& value, std::string_view what) {
    const double seconds = value.isNumber() ? value.toNumber() : std::nan("");
    if (std::isfinite(seconds) && seconds >= 0 && seconds <= MAX_SECONDS) return seconds;
    refuse(value, what, "a time in seconds from 0 to " + formatReal(MAX_SECONDS));
    return std::nullopt;
}

}  // namespace qx

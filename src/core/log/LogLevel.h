#pragma once

#include <string>

namespace qx {

// A log level, compared by number: INFO 1, DEBUG 2, WARN 3, ERROR 4, CRITICAL 5.
class LogLevel {
public:
    static const LogLevel INFO;
    static const LogLevel DEBUG;
    static const LogLevel WARN;
    static const LogLevel ERROR;
    static const LogLevel CRITICAL;

    int value() const { return _value; }
    const std::string& name() const { return _name; }

    // The app level of an SDK level: 1 is WARN, 2 is ERROR, anything else INFO.
    static const LogLevel& fromVonoLogLevel(int level);

    friend bool operator==(const LogLevel& a, const LogLevel& b) { return a._value == b._value; }
    friend auto operator<=>(const LogLevel& a, const LogLevel& b) { return a._value <=> b._value; }

private:
    LogLevel(int value, std::string name) : _value(value), _name(std::move(name)) {}
    int _value;
    std::string _name;
};

}  // namespace qx

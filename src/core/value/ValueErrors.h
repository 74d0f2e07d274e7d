#pragma once

#include <string>

namespace qx {

// Where values and JSON report data they refuse (nested too deeply): the log installs its
// reporter (a client error); without one the message goes to the standard error stream.
class ValueErrors {
public:
    using Reporter = void (*)(const std::string& message);

    ValueErrors() = delete;

    // Sets the reporter (null: the standard error stream).
    static void setReporter(Reporter reporter);
    // Reports one refusal.
    static void report(const std::string& message);
};

}  // namespace qx

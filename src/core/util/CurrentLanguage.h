#pragma once

#include <functional>
#include <string>

#include "platform/Signal.h"

namespace qx {

// The app language as core and the models hear it. The settings controller installs its
// language here and forwards each change, so that models follow the language without
// reaching the settings.
class CurrentLanguage {
public:
    using Source = std::function<std::string()>;

    CurrentLanguage() = delete;

    // Installs the source of the language (null removes it).
    static void setSource(Source source);
    // The installed source's language; "en" without one.
    static std::string get();
    // Dispatched with the new language code when the language changes.
    static Signal<const std::string&>& changed();
    // Dispatched with the language code once the server holds it as the signed-in player's
    // (after a change, or after a sign-in that told the server): the server's texts in the
    // player's language can be asked for from then on.
    static Signal<const std::string&>& savedOnServer();
    // Removes the source and every listener (tests).
    static void reset();
};

}  // namespace qx

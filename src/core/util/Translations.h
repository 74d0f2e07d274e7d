#pragma once

#include <string>

#include "core/util/ITextProvider.h"
#include "core/value/Value.h"

namespace qx {

// The hook through which core code looks up visible texts; the translation tables install
// themselves here.
class Translations {
public:
    Translations() = delete;

    // Installs the provider (not owned; nullptr removes it).
    static void setProvider(ITextProvider* provider);
    static ITextProvider* provider();
    // The provider's text; without one, the key itself with its placeholders filled.
    static std::string getText(const std::string& key, const Value& values = {});
    // Every "{name}" of text replaced by the text of values' entry name; a Korean paired
    // particle right after it ("{product}을(를)") takes the form that text calls for.
    static std::string fillPlaceholders(std::string text, const Value& values);
};

}  // namespace qx

/*
 * Passes text lookups to one installed provider, held in a static pointer, and fills the key
 * itself when there is none. The provider must outlive its installation, as only the pointer is
 * kept.
 */
#include "core/util/Translations.h"

#include "core/util/KoreanParticle.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, +[] { Translations::setProvider(nullptr); });

ITextProvider*& current() {
    static ITextProvider* p = nullptr;
    return p;
}
}  // namespace

void Translations::setProvider(ITextProvider* provider) { current() = provider; }

ITextProvider* Translations::provider() { return current(); }

std::string Translations::getText(const std::string& key, const Value& values) {
    if (auto* p = current()) return p->getText(key, values);
    return fillPlaceholders(key, values);
}

std::string Translations::fillPlaceholders(std::string text, const Value& values) {
    if (!values.isObject()) return text;
    for (const auto& [name, value] : *values.asObject()) {
        const std::string placeholder = "{" + name + "}";
        const std::string replacement = value.toText();
        // The search resumes behind the inserted text, so a value that contains its own
        // placeholder does not loop for ever. A placeholder of a later entry inside that value
        // does get filled, as each entry searches the whole text again.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;) {
            text.replace(at, placeholder.size(), replacement);
            // A Korean particle after the word takes the form the word calls for.
            at = text.find(placeholder, KoreanParticle::resolveAfter(text, at + replacement.size()));
        }
    }
    return text;
}

}  // namespace qx

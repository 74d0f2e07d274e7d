#pragma once

#include <string>

#include "core/util/ITextProvider.h"
#include "core/util/Translations.h"

namespace qx::test {

// Gives the key followed by " name=value" for each value ("NB_DAYS nb=2"), installed for as
// long as it lives.
class FakeTextProvider : public ITextProvider {
public:
    FakeTextProvider() { Translations::setProvider(this); }
    ~FakeTextProvider() override;
    FakeTextProvider(const FakeTextProvider&) = delete;
    FakeTextProvider& operator=(const FakeTextProvider&) = delete;

    std::string getText(const std::string& key, const Value& values = {}) const override {
        std::string text = key;
        if (values.isObject())
            for (const auto& [name, value] : *values.asObject()) text += " " + name + "=" + value.toText();
        return text;
    }
};

}  // namespace qx::test

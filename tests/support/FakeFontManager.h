#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/TextField.h"
#include "server/IFontManager.h"

namespace qx::test {

// A font manager that records every write ("name:text", the field's name) and writes the text
// into the field. Installed while it lives.
class FakeFontManager : public IFontManager {
public:
    FakeFontManager() { IFontManager::install(this); }
    ~FakeFontManager() override;
    FakeFontManager(const FakeFontManager&) = delete;
    FakeFontManager& operator=(const FakeFontManager&) = delete;

    void setFormatedText(const std::shared_ptr<TextField>& field, const std::string& text) override {
        if (!field) return;
        writes.push_back(field->name() + ":" + text);
        field->setText(text);
    }

    std::vector<std::string> writes;
};

}  // namespace qx::test

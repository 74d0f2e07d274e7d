#pragma once

#include <string>
#include <vector>

#include "core/native/ISharedCredentials.h"

namespace qx::test {

// Saved web credentials recorded as "account site" (passwords are not kept).
class FakeSharedCredentials : public ISharedCredentials {
public:
    std::vector<std::string> saved;

    std::shared_ptr<IStageText> getTextInput() override { return nullptr; }
    void saveAccount(const std::string& account, const std::string&, const std::string& site) override {
        saved.push_back(account + " " + site);
    }
};

}  // namespace qx::test

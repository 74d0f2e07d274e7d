#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"
#include "server/IUserFlagsAccess.h"

namespace qx::test {

// The player's server flags, set by the test; deleteFlag removes the flag and records its name.
class FakeUserFlagsAccess : public IUserFlagsAccess {
public:
    ~FakeUserFlagsAccess() override;
    // Null: no signed-in player.
    Value flags = Value::object();
    std::vector<std::string> deleted;

    Value getFlags() override { return flags; }
    void deleteFlag(const std::string& name) override {
        flags.remove(name);
        deleted.push_back(name);
    }
};

}  // namespace qx::test

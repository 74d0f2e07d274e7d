#pragma once

#include <string>

#include "core/native/INativeMusic.h"

namespace qx::test {

// A music service that counts the developer-token asks and answers developerToken (fails
// "Not supported" when it is empty).
class FakeNativeMusic : public INativeMusic {
public:
    int developerTokenAsks = 0;
    std::string developerToken;
    FuturePtr getDeveloperToken() override {
        ++developerTokenAsks;
        return developerToken.empty() ? Future::failed(Value("Not supported")) : Future::completed(Value(developerToken));
    }
};

}  // namespace qx::test

#pragma once

#include <cstdint>
#include <string>

namespace qx {

// The outside analytics SDK: started with the platform's API key and the app version, it
// records sessions on its own; the app passes it the player's identity.
class IFlurryBridge {
public:
    enum class Gender { Male, Female };

    virtual ~IFlurryBridge() = default;

    // Starts the SDK's sessions with the API key and the app version.
    virtual void init(const std::string& apiKey, const std::string& appVersion) = 0;
    // Whether sessions go on while the app is in the background.
    virtual void setBackgroundSessionEnabled(bool enabled) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void setUserAge(std::int32_t age) = 0;
    virtual void setUserGender(Gender gender) = 0;
};

}  // namespace qx

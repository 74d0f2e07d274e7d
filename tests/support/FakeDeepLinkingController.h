#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IDeepLinkingController.h"

namespace qx::test {

// Records each call as "DeepLinkingController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeDeepLinkingController : public IDeepLinkingController {
    std::vector<std::string> _own;

public:
    explicit FakeDeepLinkingController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IDeepLinkingController::install(this); }
    ~FakeDeepLinkingController() override;
    FakeDeepLinkingController(const FakeDeepLinkingController&) = delete;
    FakeDeepLinkingController& operator=(const FakeDeepLinkingController&) = delete;

    std::vector<std::string>& calls;
    std::optional<std::string> consumePendingRemoteLink() override {
        calls.push_back("DeepLinkingController.consumePendingRemoteLink");
        return takeRemoteLink();
    }
    void tryConsumePendingLocalLink() override {
        calls.push_back("DeepLinkingController.tryConsumePendingLocalLink");
    }
    void setPath(const std::optional<std::string>& link) override { path = link; }
    // The last deep-link path set.
    std::optional<std::string> path;
    // The payloads ingested, as JSON texts; each answers appOpenPath.
    std::vector<std::string> ingested;
    std::optional<std::string> appOpenPath;
    std::optional<std::string> ingestPushNotifArgument(const Value& payload) override {
        ingested.push_back(Json::stringify(payload));
        return appOpenPath;
    }
    // The remote link handed out once.
    std::optional<std::string> remoteLink;
    std::optional<std::string> takeRemoteLink() { return std::exchange(remoteLink, std::nullopt); }
};

}  // namespace qx::test

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/native/IFacebookBridge.h"
#include "core/value/Json.h"

namespace qx::test {

// The social network's SDK as a test drives it. Start-up answers at once unless holdInit; logins
// wait for answerLogin (or never); Graph requests answer at once from graphReplies by path
// (null for an unknown path) unless holdGraph, then they wait for answerGraph. Dialogs are
// recorded with their callbacks for the test to answer.
class FakeFacebookBridge : public IFacebookBridge {
public:
    ~FakeFacebookBridge() override;
    struct Login {
        std::vector<std::string> permissions;
        LoginCallback callback;
    };
    struct Graph {
        std::string path;
        Value parameters;
        std::string method;
        ResultCallback callback;
    };
    struct GameRequest {
        GameRequestContent content;
        bool frictionless;
        ResultCallback callback;
    };
    struct ShareLink {
        ShareLinkContent content;
        ResultCallback callback;
    };

    bool available = true;
    bool holdInit = false;
    bool holdGraph = false;
    std::optional<AccessToken> token;
    std::map<std::string, Value> graphReplies;
    std::vector<std::string> initializedWith;
    std::function<void()> initCompletion;
    std::vector<Login> logins;
    std::vector<Graph> graphs;
    std::vector<GameRequest> gameRequests;
    std::vector<ShareLink> shareLinks;
    int logOuts = 0;
    std::vector<std::string> appEvents;

    bool isAvailable() override { return available; }
    void initialize(const std::string& appId, std::function<void()> completion) override {
        initializedWith.push_back(appId);
        if (holdInit)
            initCompletion = std::move(completion);
        else if (completion)
            completion();
    }
    std::optional<AccessToken> currentAccessToken() override { return token; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) override {
        logins.push_back({permissions, std::move(callback)});
    }
    void logOut() override {
        ++logOuts;
        token.reset();
    }
    void graphRequest(const std::string& path, const Value& parameters, const std::string& method,
                      ResultCallback callback) override {
        graphs.push_back({path, parameters, method, callback});
        if (holdGraph) return;
        auto it = graphReplies.find(path);
        if (callback) callback(it == graphReplies.end() ? Value() : it->second);
    }
    void showGameRequestDialog(const GameRequestContent& content, bool frictionless, ResultCallback callback) override {
        gameRequests.push_back({content, frictionless, std::move(callback)});
    }
    void showShareLinkDialog(const ShareLinkContent& content, ResultCallback callback) override {
        shareLinks.push_back({content, std::move(callback)});
    }
    void logCompletedRegistrationEvent(const std::string& method) override { appEvents.push_back("completedRegistration " + method); }
    void logSpentCreditsEvent(double totalValue, const std::string& type, const std::string& id) override {
        appEvents.push_back("spentCredits " + Value(totalValue).toText() + " " + type + " " + id);
    }
    void logPushNotificationOpenEvent() override { appEvents.push_back("pushNotificationOpen"); }
    void logAppEvent(const std::string& name, const Value& parameters) override {
        appEvents.push_back("appEvent " + name + " " + Json::stringify(parameters));
    }

    // Answers login index (in order of asking) with the SDK's three values; a successful one
    // leaves a token with the permissions asked.
    void answerLogin(std::size_t index, bool success, bool cancelled, const std::string& errorText = {}) {
        if (index >= logins.size() || !logins[index].callback) return;
        if (success) token = AccessToken{"token-" + std::to_string(index), logins[index].permissions};
        auto callback = std::move(logins[index].callback);
        logins[index].callback = nullptr;
        callback(success, cancelled, errorText);
    }
    // Answers Graph request index with the reply.
    void answerGraph(std::size_t index, const Value& reply) {
        if (index >= graphs.size() || !graphs[index].callback) return;
        auto callback = std::move(graphs[index].callback);
        graphs[index].callback = nullptr;
        callback(reply);
    }
};

}  // namespace qx::test

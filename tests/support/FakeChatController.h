#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IChatController.h"

namespace qx::test {

// Records each call as "ChatController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeChatController : public IChatController {
    std::vector<std::string> _own;

public:
    explicit FakeChatController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IChatController::install(this); }
    ~FakeChatController() override;
    FakeChatController(const FakeChatController&) = delete;
    FakeChatController& operator=(const FakeChatController&) = delete;

    std::vector<std::string>& calls;
    // getStats answers statsHistory at once (fails with statsError when set), unless holdStats
    // keeps the answers in statsAnswers for the test.
    FuturePtr getStats(const std::shared_ptr<PvPStatus>&) override {
        calls.push_back("ChatController.getStats");
        auto answer = std::make_shared<TriggerFuture>();
        if (holdStats)
            statsAnswers.push_back(answer);
        else if (statsError)
            answer->fail(*statsError);
        else
            answer->complete(statsHistory);
        return answer;
    }
    Value statsHistory = Value::list();
    std::optional<Value> statsError;
    bool holdStats = false;
    std::vector<TriggerFuturePtr> statsAnswers;
    void nudgeUser(const std::string& opponentId, const std::string& pvpId) override {
        calls.push_back("ChatController.nudgeUser:" + opponentId + "/" + pvpId);
        if (onNudge) onNudge(opponentId, pvpId);
    }
    // Run after a nudge is recorded (a test moves the game's last notification).
    std::function<void(const std::string&, const std::string&)> onNudge;
    void showStats(const std::string& opponentId) override { calls.push_back("ChatController.showStats:" + opponentId); }
    void purgeOnLogout() override { calls.push_back("ChatController.purgeOnLogout"); }
    void showChat(const std::string& opponentId, const std::optional<std::string>& context, bool loadOnly,
                  const std::shared_ptr<PvPStatus>& pvpStatus, bool recreate) override {
        calls.push_back("ChatController.showChat:" + opponentId + "," + context.value_or("none") + (loadOnly ? ",loadOnly" : "") +
                        (pvpStatus ? ",status" : "") + (recreate ? "" : ",keep"));
    }
    void markMsgAsRead(const std::string& opponentId) override { calls.push_back("ChatController.markMsgAsRead:" + opponentId); }
    std::int64_t lastNudgeTimestamp() const override { return lastNudge; }
    void updateOnFocusIn() override { calls.push_back("ChatController.updateOnFocusIn"); }
    Value nudgedFriends() const override {
        return nudged;
    }
    // The entry of unread, when it has one.
    std::optional<std::int32_t> unreadMessageCountWith(const std::string& opponentId) const override {
        auto it = unread.find(opponentId);
        return it == unread.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
    }
    // The chat model held for an opponent, when the test gives one.
    VonoModelPtr chatWith(const std::string& opponentId) const override {
        auto it = chats.find(opponentId);
        return it == chats.end() ? nullptr : it->second;
    }
    Value nudged = {};
    std::int64_t lastNudge = 0;
    // The unread count of each chat the chat service holds, by opponent id.
    std::map<std::string, std::int32_t> unread;
    std::map<std::string, VonoModelPtr> chats;
};

}  // namespace qx::test

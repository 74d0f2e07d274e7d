/*
 * Writes share and request operations as text into a log and hands back canned messages. The
 * constructor chooses the log, the caller's or a private one, and installs the object as the
 * controller. The three request methods share one callback slot, so a later request replaces the
 * callback of an earlier one, and a test can call the kept one to play the reply. The message
 * getters add nothing to the log.
 */
#pragma once

#include <string>
#include <vector>

#include "server/IShareController.h"

namespace qx::test {

// Records each call as "ShareController.operation:arguments", into a log shared with other fakes
// when one is given; the request callbacks are kept, not called. Installed while it lives.
class FakeShareController : public IShareController {
    std::vector<std::string> _own;

public:
    // With no log given, calls refers to _own inside this object; a log passed in is not owned and
    // must outlive the fake.
    explicit FakeShareController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) {
        IShareController::install(this);
    }
    ~FakeShareController() override;
    FakeShareController(const FakeShareController&) = delete;
    FakeShareController& operator=(const FakeShareController&) = delete;

    std::vector<std::string>& calls;
    // The callback of the last request.
    IFacebook::ResultCallback requestCallback;

    void sendChallengeRequest(const std::string& friendUid, bool isInvite, IFacebook::ResultCallback callback) override {
        calls.push_back("ShareController.sendChallengeRequest:" + friendUid + (isInvite ? ",invite" : ""));
        requestCallback = std::move(callback);
    }
    void sendNudgeRequest(const std::string& friendUid, IFacebook::ResultCallback callback) override {
        calls.push_back("ShareController.sendNudgeRequest:" + friendUid);
        requestCallback = std::move(callback);
    }
    void sendRequestsToFriends(const std::vector<std::string>& ids, IFacebook::ResultCallback callback) override {
        std::string joined;
        // The comma depends on the text joined so far: ids "a" and "b" give "a,b", while a leading
        // empty id leaves no trace.
        for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
        calls.push_back("ShareController.sendRequestsToFriends:" + joined);
        requestCallback = std::move(callback);
    }
    void shareToWall() override { calls.push_back("ShareController.shareToWall"); }
    std::string getShareInfoTwitterMessage() override {
        // Reads are counted here instead of logged, so asking for the message does not disturb the
        // order of entries in calls.
        ++twitterMessageReads;
        return twitterMessage;
    }
    // What getShareInfoTwitterMessage answers, and how often it was asked.
    std::string twitterMessage = "twitter message";
    int twitterMessageReads = 0;
    std::string getShareInfoTextMessage() override { return "text message"; }
    void sendShareInfoEmail(const std::string& email) override {
        calls.push_back("ShareController.sendShareInfoEmail:" + email);
    }
    std::string getShareSongTwitterMessage(const Song&) override { return "song message"; }
    void showInviteFriendPopUp() override { calls.push_back("ShareController.showInviteFriendPopUp"); }
};

}  // namespace qx::test

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/RecordingPopup.h"
#include "tracking/TrackerController.h"
#include "support/SessionFixture.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {

// The daily-bonus screen over a home stand-in with the real controller on the scripted
// transport, texts shown as their keys, the rewarded videos of the fake network, no EU consent
// to ask for, and the popups the claim opens standing in by name.
class DailyBonusClaimFixture : public WelcomeFixtureOn<SessionFixture> {
protected:
    static constexpr double DUE = NOW - 10;

    DailyBonusClaimFixture() {
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        translations.echoValues = true;
        TimeUtil::setServerTime(NOW);
        proxy().dailyBonusTimestamp = DUE;
        consent.inEU = false;
        controller = std::make_unique<DailyBonusController>();
        controller->setNextRewardTime(NOW + 3600);
        for (const char* name : {"GDPRAdConsentPopUp", "NoVideosAvailablePopUp", "DeclineVipOfferPopUp", "DeclineMasteryOfferPopUp"})
            standIns.popup(name);
        manager->setCurrentScreen(home);
        runFrames(30);
    }
    ~DailyBonusClaimFixture() override { controller.reset(); }

    // A month whose cards are the given JSON objects (a card: its inner fields), the first
    // `given` claimed with their base reward; the calendar's own fields added.
    std::string hold(const std::function<std::string(int)>& card, int given, const std::string& fields = "",
                     const std::string& user = "") {
        static int updated = 1699980000;
        std::string out = R"({"lastUpdateDate":)" + std::to_string(++updated) +
                          R"(,"nextRewardDate":1700003600,"deadline":1700050000)" + fields + R"(,"calendar":[)";
        for (int i = 0; i < 28; ++i) {
            std::string inner = card(i);
            if (i < given) {
                const auto base = Json::parse("{" + inner + "}").getRight().get("baseReward");
                inner += R"(,"claimedReward":)" + Json::stringify(base);
            }
            out += std::string(i ? "," : "") + "{" + inner + "}";
        }
        out += "]}";
        proxy().getUser()->updateWithObject(
            Json::parse(R"({"dailyBonus":)" + out + (user.empty() ? "" : "," + user) + "}").getRight(), false);
        return out;
    }
    // Every card "cash":100 but today's (day index `today`, the cards before it given).
    std::string holdToday(int today, const std::string& todaysCard, const std::string& fields = "",
                          const std::string& user = "") {
        return hold([&](int i) { return i == today ? todaysCard : std::string(R"("baseReward":{"cash":100})"); }, today, fields,
             user);
    }
    std::shared_ptr<DailyBonusScreen> open() {
        EXPECT_TRUE(manager->showDailyBonusScreen(false));
        runFrames(2);
        return std::dynamic_pointer_cast<DailyBonusScreen>(manager->getCurrentScreen());
    }
    void seconds(double s) {
        for (double t = 0; t < s; t += 0.017) loop().advance(17);
    }
    static DisplayObjectPtr part(const std::shared_ptr<DailyBonusScreen>& screen, const std::string& path) {
        return screen->mainClip()->getDescendant(path);
    }
    static std::string text(const std::shared_ptr<DailyBonusScreen>& screen, const std::string& path) {
        auto field = std::dynamic_pointer_cast<TextField>(part(screen, path));
        return field ? field->text() : "<none>";
    }
    static void click(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static void click(const std::shared_ptr<DailyBonusScreen>& screen, const std::string& path) { click(part(screen, path)); }

    FakeHttpTransport::Connection* pending(const std::string& path) {
        for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
            if (endsWith((*it)->request.url, path) && (*it)->isOpen()) return it->get();
        return nullptr;
    }
    // Answers the pending claim with the player's new data (a JSON object's inner fields).
    void acceptClaim(const std::string& user = R"("cash":0)") {
        auto* claim = pending(DailyBonusController::CLAIM_PATH);
        ASSERT_TRUE(claim);
        claim->respond(R"({"user":{)" + user + "}}");
        runFrames(3);
    }
    int claims() const { return requestsTo(DailyBonusController::CLAIM_PATH); }
    std::shared_ptr<RecordingPopup> currentPopup() {
        return std::dynamic_pointer_cast<RecordingPopup>(manager->getCurrentPopUp());
    }
    FakeVideoRewardManager& videos() { return *fakes.videoService->manager; }
    // How many records of an event sent so far hold the text.
    int trackedWith(const std::string& event, const std::string& needle) {
        loop().flush();
        int n = 0;
        for (const auto& call : trackingServer->calls) {
            const Value events = call.events();
            for (std::size_t i = 0; i < events.size(); ++i)
                if (events[i]["eventName"].text() == event && Json::stringify(events[i]).find(needle) != std::string::npos) ++n;
        }
        return n;
    }
    // The records of an event sent so far, each as "field/field/..." of the fields named.
    std::vector<std::string> tracked(const std::string& event, std::initializer_list<const char*> fields) {
        loop().flush();
        std::vector<std::string> out;
        for (const auto& call : trackingServer->calls) {
            const Value events = call.events();
            for (std::size_t i = 0; i < events.size(); ++i) {
                if (events[i]["eventName"].text() != event) continue;
                std::string line;
                for (const char* field : fields) line += (line.empty() ? "" : "/") + events[i][field].text();
                out.push_back(line);
            }
        }
        return out;
    }

    std::unique_ptr<TrackerController> tracker = std::make_unique<TrackerController>();
    std::unique_ptr<DailyBonusController> controller;
    std::shared_ptr<AfterWelcomeScreen> home = std::make_shared<AfterWelcomeScreen>();
    PopupStandIns standIns;
};

}  // namespace qx::test

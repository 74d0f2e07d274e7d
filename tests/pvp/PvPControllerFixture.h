#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/ITextProvider.h"
#include "core/util/Translations.h"
#include "pvp/BotService.h"
#include "pvp/MatchProxy.h"
#include "pvp/PvPController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeShareController.h"
#include "support/FakeTrackerGameAccess.h"
#include "support/RecordingPopup.h"
#include "support/RecordingScreen.h"
#include "support/SessionFixture.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {

// The texts of core code's lookups: the table's, else the key. Installed while it lives.
class TableTexts : public ITextProvider {
public:
    TableTexts() { Translations::setProvider(this); }
    ~TableTexts() override {
        if (Translations::provider() == this) Translations::setProvider(nullptr);
    }
    TableTexts(const TableTexts&) = delete;
    TableTexts& operator=(const TableTexts&) = delete;
    std::string getText(const std::string& key, const Value& = {}) const override {
        auto it = table.find(key);
        return it == table.end() ? key : it->second;
    }
    std::map<std::string, std::string> table;
};

// The challenge controller over the scripted transport with the real screen manager on a
// phone: the host records the loading overlay and the standard popups, the stand-ins the
// screens and popups built by name, the fakes of the session fixture the higher controllers
// (all into `log`), and the tracking facade posts its events to the fake analytics server.
class PvPControllerFixture : public WelcomeFixtureOn<WithShopPopupStandIn<SessionFixture>> {
protected:
    PvPControllerFixture() {
        screens.screen("BestMatchesScreen");
        screens.screen("CreateGameScreen");
        popups.popup("DeleteUserConfirmationPopup");
        host.calls.clear();
    }

    // A challenge read as the session reads it: with opponent (empty: none), a round of the
    // opponent's on the player's turn, a tracking id "t-" + pvpId.
    static PvPStatusPtr challengeWith(const std::string& pvpId, const std::string& opponent,
                                      std::initializer_list<ValueObject::Entry> extra = {}) {
        Value data = Value::object({{"pvpId", pvpId},
                                    {"opponentName", "name-" + opponent},
                                    {"trackingId", "t-" + pvpId},
                                    {"quiz", Value::object({{"createdBy", opponent.empty() ? "x" : opponent},
                                                            {"currentState", "secondPlayerTurn"},
                                                            {"createdAt", NOW - 500}})}});
        if (!opponent.empty()) {
            data.set("aId", ME);
            data.set("bId", opponent);
            data.set("aGlobalScore", 1);
        }
        for (const auto& [key, value] : extra) data.set(key, value);
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(data);
        return status;
    }
    // Installs the session's list.
    void setList(const std::vector<PvPStatusPtr>& statuses) {
        Value::List items;
        for (const auto& s : statuses) items.emplace_back(s);
        proxy().setPvpStatusArray(Value::list(std::move(items)));
    }
    // The analytics records of that event sent so far.
    std::vector<Value> events(const std::string& name) {
        loop().advance(TrackingService::DEFAULT_BATCH_DELAY);
        std::vector<Value> out;
        for (const auto& call : trackingServer->calls) {
            const Value records = call.events();
            for (std::size_t i = 0; i < records.size(); ++i)
                if (records[i]["eventName"].text() == name) out.push_back(records[i]);
        }
        return out;
    }
    // The current popup when it is a recording one.
    std::shared_ptr<RecordingPopup> recordedPopup() const {
        return std::dynamic_pointer_cast<RecordingPopup>(manager->getCurrentPopUp());
    }
    std::shared_ptr<RecordingScreen> recordedScreen() const {
        return std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    }

    TableTexts texts;
    ScreenStandIns screens;
    PopupStandIns popups;
    BotService bots;
    TrackerController tracker{std::make_shared<FakeTrackerGameAccess>()};
    FakeShareController share{&log};
    PvPController controller;
};

}  // namespace qx::test

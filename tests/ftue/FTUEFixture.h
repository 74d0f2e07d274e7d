#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "ftue/FTUEMachine.h"
#include "ftue/IFTUESoundService.h"
#include "ftue/screens/FTUEScreenBase.h"
#include "platform/display/Stage.h"
#include "server/User.h"
#include "shop/Playlist.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTrackerGameAccess.h"
#include "support/FakeTranslationManager.h"
#include "support/FeatureScreenStandIns.h"
#include "support/SessionFixture.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// The onboarding soundtrack as calls in a log ("sound.stopBgMusic").
class RecordingFTUESound : public IFTUESoundService {
public:
    explicit RecordingFTUESound(std::vector<std::string>& log) : _log(log) {}
    void init(bool full) override { _log.push_back(std::string("sound.init:") + (full ? "full" : "short")); }
    void startBgMusicIfNecessary() override { _log.push_back("sound.startBgMusicIfNecessary"); }
    void playNextBgMusic() override {}
    void playNextWalkingSound() override {}
    void stopBgMusic() override { _log.push_back("sound.stopBgMusic"); }
    void destroy() override { _log.push_back("sound.destroy"); }
    void initRevealNewUser() override { _log.push_back("sound.initRevealNewUser"); }
    void playRevealNewUser() override { _log.push_back("sound.playRevealNewUser"); }
    void playRevealActiveUser() override {}
    void playNextRevealSound() override { _log.push_back("sound.playNextRevealSound"); }

private:
    std::vector<std::string>& _log;
};

// An onboarding screen that records what it is given ("FTUEIntro.setMachine") and completes
// when the test says so. One class per registered name: the screen manager ignores a screen of
// the current screen's class.
class RecordingFTUEScreenBase : public FTUEScreenBase {
public:
    RecordingFTUEScreenBase(std::string name, Value data) : name(std::move(name)), data(std::move(data)) {}
    void setMachine(FTUEMachine&) override { ++machineHandedOver; }
    std::string getTrackingName() const override { return "page " + name; }
    void finish(const Value& value = {}) { complete(value); }

    std::string name;
    Value data;
    int machineHandedOver = 0;
};
template <int N>
class RecordingFTUEScreen final : public RecordingFTUEScreenBase {
public:
    using RecordingFTUEScreenBase::RecordingFTUEScreenBase;
};

// The signed-in player (a new player unless a test says otherwise) with a phone stage, the real
// screen manager over it, the onboarding screens stood in by recording screens, the tracking
// facade and a recording soundtrack for every machine made.
class FTUEFixture : public SessionFixture {
protected:
    FTUEFixture() {
        Logger::init(LogLevel::WARN, LogLevel::ERROR);
        user = proxy().getUser();
        setCategory("isNewUserQX2");
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        TweenHelper::init();
        standScreensIn();
        screens = std::make_unique<ScreenManager>(stage);
        FTUEMachine::soundServiceClass = [this] { return std::make_unique<RecordingFTUESound>(log); };
    }
    ~FTUEFixture() override {
        if (machine) machine->destroy();
        machine.reset();
        screens.reset();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    // "isNewUserQX2" (new), "isQX2ActiveFromQX1" (active), "isQX2ReturningFromQX1" (lapsed), or
    // "ftueCompleted" (past the onboarding).
    void setCategory(const std::string& flag) { user->setFlag(flag, Value(true)); }
    // A status flag as the server sent it.
    void setStatus(const std::string& flag) { user->setFlag(flag, Value(NOW - 100)); }
    bool hasStatus(const std::string& flag) { return user->getFlags().get(flag).isSet(); }
    // The player without flags, here and in the local copies of the status flags.
    void clearFlags() {
        user->setFlags(Value::object());
        std::erase_if(fakes.storage->files, [](const auto& file) { return file.first.starts_with(std::string(ME) + "_"); });
    }
    // A playlist in the catalogue.
    PlaylistPtr playlist(const std::string& id) {
        return catalogue.playlists[id] = Playlist::fromObject(Value::object({{"id", id}, {"genreName", "Playlist " + id}}));
    }

    // A machine for the player, made as the arrival-event controller makes it.
    FTUEMachine& makeMachine() {
        machine = std::make_shared<FTUEMachine>(user);
        return *machine;
    }
    // Ends the configuration download (with the built-in copy): the services become ready.
    void endConfigDownload() {
        for (auto& connection : http.sent)
            if (connection->isOpen() && connection->request.url.find("game-config") != std::string::npos)
                connection->respond("{}");
        loop().flush();
    }
    std::string currentStep() const { return machine ? machine->currentStateName() : std::string(); }
    RecordingFTUEScreenBase* currentFTUEScreen() const {
        return dynamic_cast<RecordingFTUEScreenBase*>(screens->getCurrentScreen().get());
    }

    // The analytics events of that name sent so far, each as describe(record).
    template <class Fn>
    std::vector<std::string> tracked(const std::string& name, Fn describe) {
        loop().advance(TrackingService::DEFAULT_BATCH_DELAY);
        std::vector<std::string> out;
        for (const auto& call : trackingServer->calls) {
            const Value records = call.events();
            for (std::size_t i = 0; i < records.size(); ++i)
                if (records[i]["eventName"].text() == name) out.push_back(describe(records[i]));
        }
        return out;
    }
    std::vector<std::string> pageViews() {
        return tracked("pageView", [](const Value& r) {
            const Value& d = r.has("pageName") ? r : r["data"];
            return d["pageName"].text() + "<-" + d["pageSource"].toText();
        });
    }
    std::vector<std::string> promoDisplays() {
        return tracked("promoDisplay", [](const Value& r) {
            const Value& d = r.has("promoName") ? r : r["data"];
            return d["promoType"].toText() + "/" + d["promoName"].text();
        });
    }
    bool logged(const std::string& text) const {
        for (const auto& line : console)
            if (line.find(text) != std::string::npos) return true;
        for (const auto& entry : clientLogs.entries)
            if (entry.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<User> user;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeSoundManager sounds;
    FakeTranslationManager translations;
    std::shared_ptr<FakeTrackerGameAccess> trackerGame = std::make_shared<FakeTrackerGameAccess>();
    TrackerController tracker{trackerGame};
    FeatureScreenNames featureNames;
    ClassNameStandIns standIns;
    std::unique_ptr<ScreenManager> screens;
    std::shared_ptr<FTUEMachine> machine;

private:
    template <int N>
    void standIn(const std::string& name) {
        standIns.addWithArguments<RecordingFTUEScreen<N>>(name, "ftue.screens", [name](const std::vector<Value>& args) {
            return std::make_shared<RecordingFTUEScreen<N>>(name, args.empty() ? Value() : args.front());
        });
        standIns.implements(typeid(RecordingFTUEScreen<N>), typeid(FTUEScreenBase));
    }
    void standScreensIn() {
        standIn<1>("FTUEIntro");
        standIn<2>("FTUEPersonalizePlaylists");
        standIn<3>("FTUELoadingPlaylists");
        standIn<4>("FTUENewUserPickPlaylist");
        standIn<5>("FTUEAccountDataSaved");
        standIn<6>("FTUELapsedPickPlaylist");
        standIn<7>("FTUEShowPlaylists");
        // The manager builds the shop popups' owner when it is made.
        standIns.remove("ShopPopupController");
    }
};

}  // namespace qx::test

/*
 * Lets tests run the real onboarding screens in simulated display time. The constructor registers
 * the screen classes by name and installs a soundtrack that writes to the log, so the screen
 * manager builds the real screens when show asks for them. From then on frames drives the loop's
 * clock, the tap and key helpers send events, and completions collects what the screens report.
 * Screens that need a machine get it after show, as showGranted does.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ftue/FTUEMachine.h"
#include "ftue/FTUEScreenKey.h"
#include "ftue/IFTUESoundService.h"
#include "ftue/PlaylistService.h"
#include "ftue/screens/FTUEAccountDataSaved.h"
#include "ftue/screens/FTUEIntro.h"
#include "ftue/screens/FTUELoadingPlaylists.h"
#include "ftue/screens/FTUEScreenBase.h"
#include "ftue/screens/FTUEShowPlaylists.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "quiz/Genre.h"
#include "shop/MusicShopController.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "../FTUEFixture.h"

namespace qx::test {

// The onboarding soundtrack's calls in a log, the music and footstep cues included.
class FTUEScreensSound final : public IFTUESoundService {
public:
    // The log is kept by reference and must outlive the service. Only the calls that push an entry
    // can be counted by a test; the empty ones leave no trace.
    explicit FTUEScreensSound(std::vector<std::string>& log) : _log(log) {}
    void init(bool) override {}
    void startBgMusicIfNecessary() override {}
    void playNextBgMusic() override { _log.push_back("sound.playNextBgMusic"); }
    void playNextWalkingSound() override { _log.push_back("sound.playNextWalkingSound"); }
    void stopBgMusic() override {}
    void destroy() override {}
    void initRevealNewUser() override {}
    void playRevealNewUser() override {}
    void playRevealActiveUser() override { _log.push_back("sound.playRevealActiveUser"); }
    void playNextRevealSound() override {}

private:
    std::vector<std::string>& _log;
};

// A label's frame in a clip of the art.
inline int ftueArtFrame(const std::string& clip, const std::string& label) {
    // A label the clip doesn't have gives 0, the same as a label on frame 0, so callers can't tell
    // the two apart.
    return ClipLibrary::instance().create(clip)->frameOfLabel(label).value_or(0);
}

// The real onboarding screens built by the screen manager through showFTUEScreen, over the
// onboarding fixture's player, tracking and a recording soundtrack; time runs in display frames.
class FTUEScreensFixture : public FTUEFixture {
protected:
    FTUEScreensFixture() {
        // The intro is the one screen here that takes data. Called without arguments it gets a
        // null value.
        useReal<FTUEIntro>("FTUEIntro", [](const std::vector<Value>& a) {
            return std::make_shared<FTUEIntro>(a.empty() ? Value() : a.front());
        });
        useReal<FTUELoadingPlaylists>("FTUELoadingPlaylists", [](const std::vector<Value>&) {
            return std::make_shared<FTUELoadingPlaylists>();
        });
        useReal<FTUEAccountDataSaved>("FTUEAccountDataSaved", [](const std::vector<Value>&) {
            return std::make_shared<FTUEAccountDataSaved>();
        });
        useReal<FTUEShowPlaylists>("FTUEShowPlaylists", [](const std::vector<Value>&) {
            return std::make_shared<FTUEShowPlaylists>();
        });
        // The factory is static and captures this fixture, so each service it makes writes to this
        // fixture's log.
        FTUEMachine::soundServiceClass = [this] { return std::make_unique<FTUEScreensSound>(log); };
        loop().setFrameRate(60);
    }

    // One display frame (the loop's clock in whole milliseconds).
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Each time is rounded from the total and not added up from rounded steps: the clock
            // reads 17, 33, 50, so the steps are 17, 16 and 17 ms. A fixed 17 ms would gain 20 ms
            // in every second.
            const TimeMs next = static_cast<TimeMs>((++_frame) * 1000.0 / 60.0 + 0.5);
            loop().advance(next - _elapsed);
            _elapsed = next;
        }
    }
    // Rounds to the nearest frame, so 0.6 seconds are 36 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    template <class T>
    std::shared_ptr<T> show(const FTUEScreenKey& key, const Value& data = {}) {
        auto screen = std::dynamic_pointer_cast<T>(screens->showFTUEScreen(key.toString(), data));
        // One frame runs before the listener is attached, so a completion sent during that frame
        // is not recorded. A screen of another class than T comes back null and gets no listener.
        frames(1);
        if (screen) screen->screenComplete.add([this](const Value& v) { completions.push_back(v.toText()); });
        return screen;
    }

    // A catalogue playlist named "Playlist <id>".
    PlaylistPtr namedPlaylist(const std::string& id, bool hidden = false) {
        // Stores the playlist in the catalogue and returns it in one step; a second call with the
        // same id replaces the first entry.
        return catalogue.playlists[id] = MusicShopController::processPlaylistData(
                   Value::object({{"genreId", id}, {"genreName", "Playlist " + id}, {"hidden", hidden}}));
    }
    // An active player granted count playlists (p0, p1, ...), their show-playlists screen shown
    // and handed the machine.
    std::shared_ptr<FTUEShowPlaylists> showGranted(int count) {
        // The player's category is set before the machine is made, and the granted status and the
        // genres before the playlist service is initialised.
        setCategory("isQX2ActiveFromQX1");
        makeMachine();
        // The list comes from the owned playlists once they have been granted.
        setStatus("pickedInitialPlaylists");
        for (int i = 0; i < count; ++i) user->addGenre(*Genre::fromPlaylist(*namedPlaylist("p" + std::to_string(i))));
        // The demographic, default and decade lists are empty, so this configuration names no
        // playlist of its own. The quantity of 6 equals the largest count the tests ask for.
        machine->playlistService()->init(Value::object(
            {{"playlistByDemographic", Value::list()},
             {"playlistDefaults", Value::list()},
             {"playlistLocalizedSubstitutes", Value::object()},
             {"playlistPersonalizationData", Value::object({{"newUserQuantity", 6}, {"lapsedUserQuantity", 6},
                                                            {"activeUserQuantity", 6}, {"decades", Value::list()}})}}));
        auto screen = show<FTUEShowPlaylists>(FTUEScreenKey::ACTIVE_SHOW_PLAYLISTS);
        if (screen) screen->setMachine(*machine);
        return screen;
    }
    static void tap(const DisplayObjectPtr& target) {
        // A null target fails the test but returns only from tap, so the test that called it
        // carries on.
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    void tapStage() { stage->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK)); }
    // Calls the key handler directly, so no key event has to travel through the stage.
    static void backKey() {
        NativeApplicationBackButtonUtil::onKeyDown(
            std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    }
    static int artFrame(const std::string& clip, const std::string& label) { return ftueArtFrame(clip, label); }
    // Counts entries equal to the whole text; a part of an entry doesn't match.
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
    std::vector<std::string> pageActions() {
        return tracked("pageAction", [](const Value& r) {
            // A tracked record may hold the page fields itself or under "data"; both forms come
            // out as "page:action".
            const Value& d = r.has("pageName") ? r : r["data"];
            return d["pageName"].text() + ":" + d["pageItemAction"].text();
        });
    }

    // Holds each completion's value as text, in order, for all the screens a test shows. A test
    // that shows several must clear it to count them one by one.
    std::vector<std::string> completions;

private:
    template <class T>
    void useReal(const std::string& name, std::function<std::shared_ptr<T>(const std::vector<Value>&)> make) {
        // The wrapper turns the typed pointer into the Object pointer that the registry's
        // factories return. The class is then also registered as a kind of FTUEScreenBase.
        real.addWithArguments<T>(name, "ftue.screens", [make](const std::vector<Value>& a) {
            return std::static_pointer_cast<Object>(make(a));
        });
        real.implements(typeid(T), typeid(FTUEScreenBase));
    }

    ClassNameStandIns real;
    // The frame count and the elapsed time run on together for the whole test; resetting just one
    // would make the next step the wrong length.
    std::int64_t _frame = 0;
    TimeMs _elapsed = 0;
};

}  // namespace qx::test

#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/native/IInAppPurchaseBridge.h"
#include "core/native/IPushNotificationBridge.h"
#include "localserver/HttpFrontend.h"
#include "localserver/LocalGameServer.h"
#include "party/logic/Party.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/net/QtHttpTransport.h"
#include "quiz/MobileSongPlayerManager.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeApplicationBridge.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"
#include "support/TempDirectory.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {
class Application;
class FTUENewUserPickPlaylist;
class PartyQuizScreen;
class PracticeModeMachine;
class PvpMachine;
class ResultScreen;
}

namespace qx::test {

// The app as scripts/run-app.sh starts it on the desktop (its options, the desktop start of
// app/AppStart: preloader, Main, Game, session, screen manager and the Qt transport) against a
// fresh local game server on a free loopback port, both on one thread. The
// app runs on virtual time; the server's clock is set to the app's device clock. A test adds
// recording stand-ins for the screens that no landed feature registers. Clips play on the
// recording audio backend. A test may stop the app and start it again on the same storage folder, and
// restart the server on the same data folder.
class LocalServerFixture : public CoreFixture {
protected:
    LocalServerFixture();
    ~LocalServerFixture() override;

    // Starts the server (again) on its data folder, on a new port (or on that one).
    void startServer(std::uint16_t port = 0);
    // The server starts again on the same port on a fresh state, its data folder emptied: the
    // running app's session is unknown to it, and its ids start over.
    void restartServerAfresh();
    // From now on the server speaks TLS (restarted on its data folder), and this process trusts
    // its certificate until the fixture ends; player pictures, whose addresses the client makes
    // secure, load then.
    void useHttps();
    // From now on the server reads its catalogue from this file (restarted on its data folder).
    void useCatalogue(std::string file);
    void stopServer();
    // Starts the app on its storage folder, on a stage of the current device profile's screen
    // (a phone unless a test sets another), whose locale is the system's when a test set LC_ALL,
    // LC_MESSAGES or LANG (the fixture starts with them unset: the machine's own never reach the
    // app), as the run command's start reads them; returns when its first screen
    // shows, past the first-edition notice and, on a signed-in start, the arrival interstitials
    // (or once a popup asks for something); false, with a failure naming what was due, after
    // the limits.
    bool startApp(bool online = true);
    // From the next start on, the app hears its application events from a game window of its
    // own (a headless platform Application on the current device profile, through the
    // desktop's bridge, as the run command starts it) instead of the fake `application`: keys
    // pressed in that window (support/WindowKeys.h) reach the app as a player's do. The window
    // lasts as long as the fixture.
    void useWindow();
    // The options scripts/run-app.sh gives the app with the bundled server at url (with the
    // fixture's storage folder); every start uses them. The push address among them only once a
    // test asked for pushes (usePushes).
    std::vector<std::string> runCommandArguments(const std::string& url) const;
    // From the next start on, the app takes its player's pushes from the server, as the run
    // command has it do (its push poll never holds the virtual clock: see NETWORK_WAIT_MS).
    void usePushes() { _pushes = true; }
    // Ends the app and the driver of its round: every process-wide instance goes, the storage
    // folder stays, and no request of the app is left on its way. First runs 100 ms for the
    // last requests to end, unless letRequestsEnd is false: the app then stops at once, as when
    // the player kills it.
    void stopApp(bool letRequestsEnd = true);

    // An account made on the server directly (the app not involved), of a player who has played
    // before (no onboarding); its user id.
    std::string createAccount(const std::string& email = "ann@example.com", const std::string& password = "pw");
    // Signs the running app in with that account's e-mail and password; fails the test if it
    // does not succeed.
    void signInByEmail(const std::string& email = "ann@example.com", const std::string& password = "pw");
    // A player known to the server, as its replies name them.
    struct Player {
        std::string id;
        std::string token;
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // An account made on the server directly, with a session of its own, of a player who has
    // played before (no onboarding); the username is left to the server when empty.
    Player createPlayer(const std::string& email, const std::string& username = {}, const std::string& password = "pw");
    // A request to the server directly as that player; its reply.
    localserver::Json call(const Player& who, const std::string& path, Fields fields = {});
    // How a round played on the server is answered: every answer right, every one wrong, or none.
    enum class Answers { Right, Wrong, None };
    // One round of who against opponent on the server: asked for, then answered; fails the test
    // when the server refuses either.
    void playRound(const Player& who, const Player& opponent, Answers answers = Answers::Right);

    // Starts the app and signs it in by e-mail and password, then arrives home; fails the test
    // if a step does not come.
    void startSignedIn(const std::string& email = "ann@example.com", const std::string& password = "pw");
    // From the welcome screen, signs up by that e-mail on the sign-up screen; returns when home
    // shows the new player, past the onboarding's first game (playTheOnboardingRound) when the
    // server sends the new player through it; fails the test otherwise.
    void signUpByEmail(const std::string& email);
    // From the welcome screen, signs up by that e-mail on the sign-up screen; returns at the
    // onboarding's intro when the server sends the new player through it, else at home.
    void signUp(const std::string& email);
    // On the onboarding of a new account: from its intro on, the tastes (three genres and a
    // decade), the first playlist offered (its id in playlistId), the first game with every
    // answer right, its result and the VIP trial declined, to home; fails the test if a step
    // does not come.
    void playTheOnboardingRound(std::string* playlistId = nullptr);
    // On the onboarding of a new account: from its intro on, the tastes (the genre buttons at
    // those positions and the decade button at that one), on to the pick of the playlists it
    // grants; the pick screen once it takes a choice, null (with a failure) otherwise.
    std::shared_ptr<FTUENewUserPickPlaylist> chooseTastes(const std::vector<std::size_t>& genres, std::size_t decade);
    // On the onboarding's intro: a tap brings its button at once, which ends it.
    void passTheIntro();
    // A touch on the stage at the middle of target, as a finger gives it; false when the touch
    // would reach something else there. With QX_WINDOW_STEPS set, each touch is also a step of
    // the window-play script written there (see windowStep).
    bool press(const DisplayObjectPtr& target);
    // A touch at the middle of spot, taken by whatever takes touches there (spot may be a part
    // of a bigger button that does not take touches itself); false when nothing does. Written to
    // the window-play script as press does.
    bool pressOn(const DisplayObjectPtr& spot);
    // With QX_WINDOW_STEPS set to a file, appends a step of a real-window click script
    // (tests/window/README.md) to it, after a wait of the virtual time since the last step: a
    // flow played here writes the clicks that play it in the window, at the positions of the
    // app's own layout on the current device profile.
    void windowStep(const std::string& step, double marginSeconds = 2);
    // A picture's name for a step of a flow: the device profile's name, then the step.
    static std::string shotName(const std::string& step);
    // The window script's click at the middle of target.
    std::string clickStep(const DisplayObjectPtr& target) const;
    // Answers the five questions of the followed round (driver) right as they show, then waits
    // for the result screen; fails the test otherwise. With a shot name, the first question's
    // picture (screenshot).
    void answerTheFollowedRound(const std::string& shot = {});
    // On a party round's screen: answers the current question right once its buttons take
    // touches; false when they do not or the round does not go on.
    bool answerPartyQuestion(PartyQuizScreen& screen);
    // Opens the username search, types that username and taps its go button; fails the test if
    // the search screen does not come.
    void searchUsername(const std::string& username);

    // Changes the server's stored state while it is stopped, then starts it again on its data.
    void editServerState(const std::function<void(localserver::Json&)>& edit);
    // The server's timed sale ended yesterday: no sale interstitial greets the player.
    void endTheSale();

    // Runs frames of virtual time and the network until done; false after maxMs of virtual
    // time (past a grace for work on other threads) or WALL_LIMIT_MS of wall time. While the app
    // has requests on their way, virtual time waits for them (see NETWORK_WAIT_MS), so a busy
    // machine never sees the app's clock run ahead of the local server's replies.
    bool until(const std::function<bool()>& done, double maxMs = 30000);
    // A wait gives up after this much wall time: a ceiling for a flow that went wrong, never
    // reached by one that goes right, however loaded the machine.
    static constexpr std::int64_t WALL_LIMIT_MS = 120000;
    // Virtual time stands still while requests to the local server are on their way, until
    // this much wall time passed without one starting or ending; then it moves again, so that a
    // request nobody answers still meets its time-out. Requests to other hosts never hold it, nor
    // the push poll, which the server holds until a push comes.
    static constexpr std::int64_t NETWORK_WAIT_MS = 10000;
    // Runs frames for ms of virtual time, the network going on.
    void run(double ms);
    // A click on the current screen's child of that dotted name; false when there is none.
    bool tap(const std::string& childPath);
    // The current screen's first descendant of that dotted name, depth first; null without one.
    static DisplayObjectPtr onScreen(const std::string& childPath);
    // The first descendant of that dotted name below root, depth first; null without one.
    static DisplayObjectPtr below(const DisplayObjectPtr& root, const std::string& childPath);
    // A click on that object; fails the test when there is none.
    static void click(const DisplayObjectPtr& target);
    // Pulls the content down from a third of the stage, past the release point, and lets go, as
    // a player refreshes the home lists.
    void pullDownAndLetGo();
    // Runs until done holds, closing on the way, as a player does, the arrival interstitials (the
    // timed sale's) once their close button shows; false after maxMs.
    bool untilPastInterstitials(const std::function<bool()>& done, double maxMs = 30000);
    // Runs until home is current with no popup over it, pressing on the way (as a player does,
    // each press recorded like any other) the close button of each interstitial once; false
    // after maxMs.
    bool pressPastInterstitialsToHome(double maxMs = 60000);
    // The first-edition notice's try button once the notice shows it; null when it does not.
    DisplayObjectPtr untilFirstEditionNoticeTryButton();
    // The result screen once its buttons are in; null when it is not within a minute.
    std::shared_ptr<ResultScreen> untilResultButtons();
    // Runs until the home screen is current, done holds and no arrival interstitial is due or
    // showing, closing on the way, as a player does, those that show; false (with a failure
    // naming what was still due) after maxMs.
    bool arriveHome(const std::function<bool()>& done = {}, double maxMs = 30000);
    // The arrival interstitial still due over home in this run, empty when none: the
    // first-edition notice, or (outside the onboarding) the sale's, the special party's or the
    // VIP day's.
    static std::string arrivalInterstitialDue();

    // The tablet is turned on its side as soon as the app is launched (its preloader starts only
    // on a portrait stage): the stage and the device profile take the landscape size before the
    // first screen is built. The launch itself is in portrait.
    bool startsTurned = false;
    // Every wait of the fixture leaves the first-edition notice by its "try" button, as a player
    // does, once it shows with nothing over it; a flow that looks at the notice itself turns
    // this off first (a start then returns at its first screen).
    bool passFirstEditionNotice = true;
    // The screens the notice came over in this run, in order (checked to be a welcome or the
    // home screen).
    std::vector<std::string> firstEditionNoticeOver;
    // The screens made current in this run, in order, as the fixture's waits saw them come.
    std::vector<std::string> screensShown;
    // Runs until a practice game's round is on the quiz screen; the game's machine, null after
    // the limits.
    std::shared_ptr<PracticeModeMachine> untilPracticeRound(double maxMs = 30000);
    // On the daily-bonus screen: revives a broken streak for free, collects today's card, waits
    // for the reward, then leaves by the continue button; fails the test if a step does not come.
    void collectDailyBonus();

    // Once the challenge machine plays its round on the quiz screen, follows that round with a
    // new driver; fails the test if the round or its screen does not come.
    void followChallengeRound();
    // The same for a practice game's round.
    void followPracticeRound();
    // Once the followed round's first clip is heard, answers every question right; fails the test
    // otherwise.
    void answerEveryQuestionRight();
    // The driver of the round the test follows; it ends with the app.
    std::unique_ptr<QuizFlowDriver> driver;
    // The client's clip player manager, for a round test to install; taken out again when the
    // test ends.
    std::shared_ptr<MobileSongPlayerManager> songs = std::make_shared<MobileSongPlayerManager>();

    // The stand-ins of the running app; a test adds the screens it needs (after startApp).
    ScreenStandIns& standIns() { return *_screens; }
    // The class name of the current screen when it is a stand-in, else its registered name.
    std::string currentScreenName() const;
    // The class name of a screen as currentScreenName gives it.
    static std::string screenName(const DisplayObject& screen);
    // The game's screen manager; null before the game stands.
    static ScreenManager* currentScreenManager();
    template <class T>
    std::shared_ptr<T> current() const;
    // The current popup as a T; null when none or another.
    template <class T>
    std::shared_ptr<T> popup() const;
    // The game machine of the quiz controller when it runs a challenge; the name of the current
    // state of whatever machine it runs ("none" without one).
    static std::shared_ptr<PvpMachine> machine();
    static std::string stateName();
    // The text of the text field at that dotted path below the clip; "<none>" without one.
    static std::string textOf(const DisplayObjectPtr& clip, const std::string& path);
    // With QX_SCREENSHOT_DIR set, the stage as a PNG file there; a "shot" step of the window
    // script too (windowStep).
    void screenshot(const std::string& name);

    // The signed-in player's id; empty when signed out.
    static std::string signedInId();
    // The id of today's daily party on the server's clock, and that party as the store holds it.
    std::string dailyPartyId() const;
    PartyPtr dailyParty() const;

    // How many requests to that path the server answered with success.
    int answered(const std::string& path) const;
    // How many requests to that path the server heard, whatever it answered.
    int asked(const std::string& path) const;
    // The server's log, a line a request, for failure messages.
    std::string heard() const;

    std::string serverUrl() const { return _frontend ? _frontend->rootUrl() : std::string(); }
    // The server root the app is given; the running server's when empty.
    std::string appServerUrl;
    // Whether the popup on screen shows the text of that translation key.
    bool popupShows(const std::string& key) const;
    // Clicks the first visible child of that name under the current popup; false without one.
    bool tapInPopup(const std::string& name);
    localserver::LocalGameServer& server() { return *_server; }
    const localserver::Json& serverState() const { return _server->state(); }
    // The requests the server answered, as its log lines, in order.
    std::vector<std::string> serverLog;
    // The platform store the app is given at its next start; the desktop one (which refuses)
    // when none. It outlives the app, as a store keeps its transactions across starts.
    std::shared_ptr<IInAppPurchaseBridge> inAppPurchase;
    // The device's notifications the app is given at its next start; the desktop's stand-in
    // (which grants them) when none.
    std::shared_ptr<IPushNotificationBridge> pushNotifications;
    // The links the app asked the device to open, in order.
    std::vector<std::string> openedLinks;

    TempDirectory appStorage;
    TempDirectory serverData;
    localserver::ManualServerClock serverClock;
    // The transport of every run of the app (installed again at each start unless a test
    // installed another).
    QtHttpTransport transport;
    HttpTransportScope transportScope{transport};
    std::shared_ptr<Stage> stage;
    std::shared_ptr<FakeNativeApplicationBridge> application;

private:
    // Once a frame of every wait: records the screen changes of the running app (from its
    // screen manager's start on) and leaves the first-edition notice (see
    // passFirstEditionNotice); no waiting.
    void watchScreens();
    // Whether requests to the local server are on their way and one started or ended within
    // NETWORK_WAIT_MS.
    bool networkBusy();

    // The screen manager whose changes are recorded, and that listener's owner.
    std::weak_ptr<ScreenManager> _watchedScreens;
    // The machine's locale variables (LC_ALL, LC_MESSAGES, LANG), put back at the fixture's end.
    std::vector<std::pair<std::string, std::optional<std::string>>> _machineLocale;
    // The requests on their way when the waits last looked, and since when (see until).
    std::size_t _openRequests = 0;
    std::chrono::steady_clock::time_point _openRequestsSince = std::chrono::steady_clock::now();
    // The virtual time of the last window step.
    TimeMs _lastWindowStep = -1;
    Lifetime _screenChanges;
    bool _https = false;
    bool _pushes = false;
    std::string _catalogueFile;
    std::unique_ptr<ScreenStandIns> _screens;
    std::unique_ptr<Application> _window;
    std::unique_ptr<localserver::LocalGameServer> _server;
    std::unique_ptr<localserver::HttpFrontend> _frontend;
    std::shared_ptr<DisplayObject> _preloader;
};

template <class T>
std::shared_ptr<T> LocalServerFixture::current() const {
    ScreenManager* screens = currentScreenManager();
    return screens ? std::dynamic_pointer_cast<T>(screens->getCurrentScreen()) : nullptr;
}

template <class T>
std::shared_ptr<T> LocalServerFixture::popup() const {
    ScreenManager* screens = currentScreenManager();
    return screens ? std::dynamic_pointer_cast<T>(screens->getCurrentPopUp()) : nullptr;
}

}  // namespace qx::test

/*
 * Runs the app against a game server in the same process: the constructor starts the server,
 * startApp() builds the app on a stage of its own, and until() processes events and moves virtual
 * time until a condition holds. The waiting helpers go through until(), which keeps the server's
 * clock in step with the app's loop and calls watchScreens() to record screens and press past the
 * first-edition notice. The server's data folder and clock belong to the fixture, so the server
 * can be stopped, have its state edited and start again. The destructor takes the app down before
 * the server.
 */
#include "e2e/LocalServerFixture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include "app/AppStart.h"
#include "app/Game.h"
#include "app/preloader/QuavixPreloader.h"
#include "core/async/Future.h"
#include "core/native/desktop/DesktopNativeApplicationBridge.h"
#include "core/native/desktop/DesktopPushNotificationBridge.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "platform/Application.h"
#include "platform/DeviceProfile.h"
#include "platform/GuiRuntime.h"
#include "platform/SystemLocale.h"
#include "platform/InstanceResets.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "core/value/ClassName.h"
#include "core/util/Translations.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"
#include "ui/navigation/InterstitialScreen.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "ftue/SpecialEventScreenController.h"
#include "ftue/screens/FTUEIntro.h"
#include "interstitials/screens/Qx1Interstitial.h"
#include "party/logic/MyQuizAnswers.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "results/ResultScreen.h"
#include "localserver/ApiMessage.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "quiz/screen/QuizScreen.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "ui/INativeText.h"
#include "ui/IStageText.h"
#include "welcome/CredentialField.h"
#include "welcome/EmailUsernameInputScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/SimpleWelcomeBaseScreen.h"
#include "welcome/WelcomeScreen.h"
#include "support/StagePicture.h"

namespace qx::test {

namespace {

// One frame at 60 a second, about 16.7 ms: until() moves virtual time by it and charges it to the
// caller's budget.
constexpr double FRAME_MS = 1000.0 / 60;

// The first descendant, depth first, at that dotted path below some container of the tree.
DisplayObjectPtr findDescendant(const DisplayObjectContainer& root, const std::string& path) {
    // A match from this container wins over any deeper one; failing that, an earlier child's whole
    // subtree is searched before the next child.
    if (DisplayObjectPtr direct = root.getDescendant(path)) return direct;
    for (int i = 0; i < root.numChildren(); ++i)
        if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(root.getChildAt(i)))
            if (DisplayObjectPtr found = findDescendant(*container, path)) return found;
    return nullptr;
}

}  // namespace

LocalServerFixture::LocalServerFixture() {
    // The Qt application object has to exist before the server and until() rely on its event
    // processing.
    GuiRuntime::ensure();
    // The locale variables are cleared so that the machine's language does not leak into a test. A
    // variable that was not set is kept as nullopt, which lets the destructor tell it from one set
    // to an empty string.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        _machineLocale.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(variable);
    }
    // App loop and server begin at the same instant; from then on until() copies the loop's time
    // to the server's clock.
    loop().setEpochMs(serverClock.nowMs());
    startServer();
}

// The order matters: the driver follows a quiz of the app, the app may still have requests open to
// the server, and the app's native bridge holds a plain pointer to the window, which therefore
// goes after the app.
LocalServerFixture::~LocalServerFixture() {
    driver.reset();
    // Uninstalled only while it is still the fixture's own, so a manager that a test has put in
    // its place is left alone.
    if (SongPlayerManager::installed() == songs.get()) SongPlayerManager::install(nullptr);
    stopApp();
    stopServer();
    _window.reset();
    // The default TLS configuration belongs to the whole process; without this, later tests would
    // go on accepting the certificate that useHttps() added.
    if (_https) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates());
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    for (const auto& [variable, value] : _machineLocale) {
        if (value)
            setenv(variable.c_str(), value->c_str(), 1);
        else
            unsetenv(variable.c_str());
    }
}

// Call it before startApp(), which reads the server's URL once. The server starts first because
// the certificate to add comes from its front end.
void LocalServerFixture::useHttps() {
    _https = true;
    startServer();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate(QSslCertificate(QByteArray::fromStdString(_frontend->certificatePem()), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(tls);
}

// The file is kept in a member, so later restarts load the same catalogue.
void LocalServerFixture::useCatalogue(std::string file) {
    _catalogueFile = std::move(file);
    startServer();
}

// Replaces a running server. Folder and clock are the fixture's, so players and time carry over,
// and the fixed seed makes each start begin from the same random state.
void LocalServerFixture::startServer(std::uint16_t port) {
    stopServer();
    localserver::LocalGameServer::Options options;
    options.dataFolder = serverData.path();
    options.clock = &serverClock;
    options.seed = 53;
    // The test doubles of device stores give receipts the server cannot check: they pass.
    options.trustDeviceStoreReceipts = true;
    if (!_catalogueFile.empty()) options.catalogueFile = _catalogueFile;
    _server = std::make_unique<localserver::LocalGameServer>(options);
    ASSERT_EQ(_server->startError(), "");
    // The lines are added to those of an earlier server, so the counts of answered() and asked()
    // run on over a restart.
    _server->setLog([this](const std::string& line) { serverLog.push_back(line); });
    _frontend = std::make_unique<localserver::HttpFrontend>(*_server, _https);
    std::string error;
    ASSERT_TRUE(_frontend->start(port, error)) << error;
}

void LocalServerFixture::restartServerAfresh() {
    // The running app keeps the URL it was started with, so the new server has to listen on the
    // same port. It is read before stopServer() destroys the front end that knows it.
    const std::uint16_t port = _frontend ? _frontend->port() : 0;
    stopServer();
    // Emptied between stop and start, so that the new server finds none of the old players or
    // state.
    for (const auto& entry : std::filesystem::directory_iterator(serverData.path())) std::filesystem::remove_all(entry.path());
    startServer(port);
}

// The front end holds a reference to the server and so goes first. Qt objects released with
// deleteLater() wait for the event loop; sending their deferred deletes here frees them now and
// not in some later pass.
void LocalServerFixture::stopServer() {
    _frontend.reset();
    _server.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string LocalServerFixture::createAccount(const std::string& email, const std::string& password) {
    return createPlayer(email, {}, password).id;
}

// Signs in through the controller and not through the screens. A fatal assertion ends this method
// alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void LocalServerFixture::signInByEmail(const std::string& email, const std::string& password) {
    FuturePtr login = MobileAuthController::instance().loginWithEmail(email, password);
    ASSERT_TRUE(until([&] { return login->isComplete(); }));
    ASSERT_TRUE(login->isSuccess());
}

// Hands the request straight to the server object, without HTTP and without the app, so players
// can be made before startApp().
LocalServerFixture::Player LocalServerFixture::createPlayer(const std::string& email, const std::string& username,
                                                           const std::string& password) {
    Fields fields{{"email", email}};
    // An empty username is left out of the request and not sent as an empty field.
    if (!username.empty()) fields.emplace_back("username", username);
    fields.emplace_back("passwordHash", MobileAuthController::hash(password));
    const localserver::ApiReply reply = server().handle(localserver::ApiRequest::form("api/v3/account/create", fields));
    const localserver::Json body = localserver::Json::parse(reply.body);
    Player made{body["meData"].value("userId", ""), body["meData"].value("authToken", "")};
    // A player who has played before: without the flags of a new player, whom the app would
    // take through the onboarding.
    localserver::Json given = localserver::Json::array();
    const localserver::Json flags = serverState().at("players").at(made.id).value("flags", localserver::Json::object());
    for (const auto& flag : flags.items()) given.push_back(flag.key());
    if (!given.empty()) call(made, "api/v3/me/flags/delete", {{"flags", given.dump()}});
    return made;
}

// Makes a request as that player, again straight to the server object. The fields are taken by
// value, so adding the session to them leaves the caller's list as it was.
localserver::Json LocalServerFixture::call(const Player& who, const std::string& path, Fields fields) {
    fields.emplace_back("userId", who.id);
    fields.emplace_back("authToken", who.token);
    return localserver::Json::parse(server().handle(localserver::ApiRequest::form(path, fields)).body);
}

// Plays one round for who against opponent without the app: fetches the quiz, makes up an answer
// to each question and hands them in under the round's pvpId.
void LocalServerFixture::playRound(const Player& who, const Player& opponent, Answers answers) {
    const localserver::Json round = call(who, "api/v3/pvp/quiz/get/", {{"opponentId", opponent.id}});
    ASSERT_TRUE(round.contains("quiz")) << round.dump();
    localserver::Json given = localserver::Json::array();
    for (const auto& question : round["quiz"]["questions"]) {
        const int right = question.value("answerIndex", 0);
        // A wrong answer is the next of four choices, wrapping round: with the right one at 3 it
        // is (3 + 1) % 4 = 0. Any other mode gives -1 for each question.
        const int index = answers == Answers::Right ? right : answers == Answers::Wrong ? (right + 1) % 4 : -1;
        given.push_back({{"answerTime", 2000}, {"answerIndex", index}});
    }
    const localserver::Json done =
        call(who, "api/v3/pvp/quiz/finish", {{"pvpId", round["pvpId"].get<std::string>()}, {"answers", given.dump()}});
    ASSERT_FALSE(done.contains("error")) << done.dump();
}

// The account has to exist already, for instance from createAccount(). Returns with home on screen
// and no arrival interstitial left to cover it.
void LocalServerFixture::startSignedIn(const std::string& email, const std::string& password) {
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail(email, password));
    ASSERT_TRUE(arriveHome()) << currentScreenName();
}

void LocalServerFixture::signUpByEmail(const std::string& email) {
    ASSERT_NO_FATAL_FAILURE(signUp(email));
    // signUp() returns either at the onboarding's intro or at home, so the round is played in the
    // first case only.
    if (current<FTUEIntro>()) { ASSERT_NO_FATAL_FAILURE(playTheOnboardingRound()); }
    // The home screen alone is not enough here: the player's profile has to be there too.
    ASSERT_TRUE(arriveHome([] { return ProfileService::me() != nullptr; }))
        << currentScreenName() << ", popup " << (currentScreenManager()->getCurrentPopUp() != nullptr) << "\n"
        << heard();
}

// Has to begin on the welcome screen. It returns once the onboarding has opened, or once home is
// up with a profile and no onboarding due; home on its own could still be replaced by the
// onboarding.
void LocalServerFixture::signUp(const std::string& email) {
    auto welcome = current<WelcomeScreen>();
    ASSERT_TRUE(welcome) << currentScreenName();
    welcome->emailField()->showText(email);
    ASSERT_TRUE(tap("emailLoginButton"));
    ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_TRUE(tap("confirmButton"));
    // A new player goes through the onboarding first.
    ASSERT_TRUE(untilPastInterstitials([&] {
        return current<FTUEIntro>() ||
               (ProfileService::me() && currentScreenName() == "HomeScreen" && !SpecialEventScreenController::shouldShowFTUE());
    })) << currentScreenName() << ", onboarding step "
        << (SpecialEventScreenController::instance() ? SpecialEventScreenController::instance()->ftueCurrentStateName() : "none")
        << "\n" << heard();
}

void LocalServerFixture::searchUsername(const std::string& username) {
    ScreenManager* screens = currentScreenManager();
    ASSERT_TRUE(screens);
    screens->showEmailUsernameInputScreen();
    // The native input is looked up apart from the screen, so both have to exist before text can
    // be put into it.
    ASSERT_TRUE(until([&] {
        return current<EmailUsernameInputScreen>() && Game::getNativeTextById(EmailUsernameInputScreen::INPUT_ID);
    })) << currentScreenName();
    run(500);
    Game::getNativeTextById(EmailUsernameInputScreen::INPUT_ID)->stageText()->setText(username);
    ASSERT_TRUE(tap("goButton"));
}

// The file is read after the server has stopped and written before the new one starts, so the edit
// meets no running server. The restart does not ask for the old port, as restartServerAfresh()
// does, so make edits before startApp().
void LocalServerFixture::editServerState(const std::function<void(localserver::Json&)>& edit) {
    stopServer();
    const std::string path = serverData.path() + "/state.json";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    localserver::Json state = localserver::Json::parse(text.str());
    edit(state);
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // server reads it.
    std::ofstream(path) << state.dump();
    startServer();
}

// Replaces the current sale with one that is over by the server's clock: it ran from 172800 to
// 86400 seconds ago, which is from two days ago until yesterday.
void LocalServerFixture::endTheSale() {
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    editServerState([now](localserver::Json& state) {
        state["sales"]["current"] = localserver::Json{{"id", "local.sale.ended"},
                                                      {"name", "Ended sale"},
                                                      {"saleTypes", localserver::Json::array({"co"})},
                                                      {"startDate", now - 2 * 86400},
                                                      {"endDate", now - 86400},
                                                      {"packPrices", localserver::Json::array()},
                                                      {"maxPurchases", 0},
                                                      {"salePlaylists", localserver::Json::array()}};
    });
}

// The one server plays the game server, the source of the onboarding configuration and the store
// sandbox. The push address is passed only when the test has turned pushes on.
std::vector<std::string> LocalServerFixture::runCommandArguments(const std::string& url) const {
    std::vector<std::string> arguments{"--storage=" + appStorage.path(), "--server-url=" + url,
                                       "--ftue-config-url=" + url, "--store-sandbox-url=" + url};
    if (_pushes) arguments.push_back("--push-url=" + url);
    return arguments;
}

// Call it before startApp(), which gives the app the window's native bridge if there is a window
// and the recording fake if not. A second call keeps the first window.
void LocalServerFixture::useWindow() {
    if (_window) return;
    // Qt keeps these; the process's application object is the test's own (GuiRuntime).
    static int argc = 1;
    static char name[] = "quavix";
    static char* argv[] = {name, nullptr};
    AppOptions options;
    options.device = DeviceProfile::current();
    options.headless = true;
    _window = std::make_unique<Application>(argc, argv, options);
    // The app runs on the fixture's virtual time, not on the window's own loop.
    Loop::setCurrent(&loop());
}

// Returns false, with a failure recorded that names the screen and what is still due, when the app
// does not settle in time.
bool LocalServerFixture::startApp(bool online) {
    // The last app's end took the installed transport out.
    if (!IHttpTransport::installed()) IHttpTransport::setCurrent(&transport);
    _screens = std::make_unique<ScreenStandIns>();
    firstEditionNoticeOver.clear();
    screensShown.clear();
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());

    // The app starts as scripts/run-app.sh starts it with the bundled server: its options,
    // the server's root for the game and the onboarding configuration alike, then the desktop
    // start (app/AppStart) on a stage of its own, with links recorded and the test's store.
    const std::string url = appServerUrl.empty() ? serverUrl() : appServerUrl;
    std::vector<std::string> arguments = runCommandArguments(url);
    if (!online) arguments.emplace_back("--offline");
    std::vector<const char*> argv{"quavix"};
    // argv points into the strings of arguments, so that list has to be complete, --offline
    // included, before this loop; adding to it later could leave the pointers dangling.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const AppOptions options = AppOptions::parse(static_cast<int>(argv.size()), argv.data());
    application = std::make_shared<FakeNativeApplicationBridge>();
    AppStart::Host host;
    if (_window)
        host.application = std::make_shared<DesktopNativeApplicationBridge>(_window.get());
    else
        host.application = application;
    // Nothing is opened: the link is noted for the test, and true tells the app that it worked.
    host.openLink = [this](const std::string& link) {
        openedLinks.push_back(link);
        return true;
    };
    host.inAppPurchase = inAppPurchase;
    host.pushNotifications = pushNotifications;
    DeviceProfile device = DeviceProfile::current();
    // When a system locale is found, the device takes the locale of the parsed options; otherwise
    // it keeps the one it has.
    if (SystemLocale::messagesName()) {
        device.locale = options.device.locale;
        DeviceProfile::setCurrent(device);
    }
    // Begins a landscape device in portrait: 1024 by 768 becomes 768 by 1024 before the stage is
    // measured, so the app lays out its first screen upright.
    if (startsTurned && device.screenWidth > device.screenHeight) {
        std::swap(device.screenWidth, device.screenHeight);
        DeviceProfile::setCurrent(device);
    }
    const auto [width, height] = Application::stageSize(device);
    stage = std::make_shared<Stage>(width, height);
    UIUtils::setStage(stage);
    _preloader = AppStart::start(options, *stage, std::move(host));
    // Turns the device back once the app is running. width and height still hold the upright
    // stage, so passing them the other way round gives the landscape one. The profile changes
    // first, so whatever reacts to the new stage size already reads the turned device.
    if (startsTurned) {
        std::swap(device.screenWidth, device.screenHeight);
        DeviceProfile::setCurrent(device);
        stage->setSize(height, width);
    }
    // A run meets the first-edition notice at its first welcome screen, or without one at its
    // arrival, where the other arrival interstitials may follow: the app has started once the
    // player is past them (or a popup asks for something first).
    const bool started = untilPastInterstitials([this] {
        ScreenManager* screens = currentScreenManager();
        // Before the first screen, or under the loading screen, nothing can be said about the
        // start yet.
        if (!screens || !screens->hasShownAScreen() || screens->isLoadingScreenDisplayed()) return false;
        // With the notice left to the test, the first screen is enough; a popup also ends the
        // start, since untilPastInterstitials() does not press past one.
        if (!passFirstEditionNotice || screens->getCurrentPopUp()) return true;
        if (std::dynamic_pointer_cast<InterstitialScreen>(screens->getCurrentScreen())) return false;
        return current<SimpleWelcomeBaseScreen>() || arrivalInterstitialDue().empty();
    });
    if (!started) {
        const std::string due = arrivalInterstitialDue();
        ADD_FAILURE() << "the app did not start: screen " << (currentScreenName().empty() ? "none" : currentScreenName())
                      << (due.empty() ? "" : ", still due: " + due);
    }
    return started;
}

// Without a stage there is no app, so the destructor's call after a test has stopped the app
// itself does no more than drop the driver.
void LocalServerFixture::stopApp(bool letRequestsEnd) {
    driver.reset();
    if (!stage) return;
    // Lets the last requests end, then takes everything of the app down as at program end.
    if (letRequestsEnd) run(100);
    // The stage is emptied and the screen listener, which captures this fixture, is cut off before
    // the instances are reset, so the teardown is not recorded as screen changes.
    stage->removeChildren();
    _preloader.reset();
    _screenChanges.end();
    _watchedScreens.reset();
    InstanceResets::resetAll();
    EXPECT_EQ(transport.numOpen(), 0u) << "the app's end ends its requests";
    // The fixture's log sinks are set again after the resets, so that later lines still reach
    // clientLogs and console.
    Logger::setClientLogSink(&clientLogs);
    Logger::setConsole([this](const std::string& line) { console.push_back(line); });
    UIUtils::setStage(nullptr);
    stage.reset();
    _screens.reset();
}

// Each pass looks at done, processes events and, unless a request is in flight, moves time by one
// frame. maxMs is virtual time, so a slow machine does not use it up; WALL_LIMIT_MS bounds the
// real time. done runs many times, and once more when a limit is reached, so it has to bear
// repetition. It may itself call run(), as pressPastInterstitialsToHome() does.
bool LocalServerFixture::until(const std::function<bool()>& done, double maxMs) {
    QElapsedTimer wall;
    wall.start();
    // Wakes the event loop's wait every millisecond, so that each pass also looks at done.
    QTimer wake;
    wake.start(1);
    // Once the virtual budget is spent, work still in flight on other threads (a clip being
    // decoded on a loaded machine) gets more wall time, with time moving slowly.
    constexpr qint64 GRACE_MS = 30000;
    constexpr qint64 GRACE_FRAME_MS = 50;
    qint64 graceEnd = -1;
    for (double waited = 0;;) {
        // Comes before done, so a new screen is recorded and the notice pressed away whatever the
        // caller is waiting for.
        watchScreens();
        if (done()) break;
        if (wall.elapsed() > WALL_LIMIT_MS) return done();
        if (waited > maxMs) {
            // The grace period starts at the first pass over budget. Each of its frames takes at
            // least 50 ms of wall time, so 30000 ms allow at most about 600 more frames, or some
            // 10 s of virtual time.
            if (graceEnd < 0) graceEnd = wall.elapsed() + GRACE_MS;
            if (wall.elapsed() > graceEnd) return done();
            const qint64 frameEnd = wall.elapsed() + GRACE_FRAME_MS;
            while (wall.elapsed() < frameEnd && !done())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        // The first call sleeps until something happens, at the latest the wake timer; the second
        // picks up what those events have posted, without waiting.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The server answers on this thread as events are processed: its turn first.
        if (networkBusy()) continue;
        loop().advance(static_cast<TimeMs>(FRAME_MS));
        // The server's clock follows the app's loop, so both sides agree on times such as the
        // start of a day or the end of a sale.
        serverClock.set(loop().epochMs());
        waited += FRAME_MS;
    }
    return true;
}

// While a request to the server is open, until() holds virtual time still, so the app's timeouts
// do not run out during real network delay. The hold ends NETWORK_WAIT_MS of real time after the
// count of open requests last changed; otherwise an unanswered request would stop time until the
// wall limit.
bool LocalServerFixture::networkBusy() {
    const auto now = std::chrono::steady_clock::now();
    const std::string server = serverUrl();
    // The push poll is taken out of the count, since a poll left open would hold time up without
    // any work under way: three open requests, one of them the poll, count as two.
    const std::size_t open =
        server.empty() ? 0 : transport.numOpen(server) - transport.numOpen(server + DesktopPushNotificationBridge::POLL_PATH);
    if (open != _openRequests) {
        _openRequests = open;
        _openRequestsSince = now;
    }
    return _openRequests > 0 && now - _openRequestsSince < std::chrono::milliseconds(NETWORK_WAIT_MS);
}

// Lets that much virtual time pass. The extra frame in the budget lets the loop reach the end time
// before until() would count it as overrun.
void LocalServerFixture::run(double ms) {
    const TimeMs end = loop().now() + static_cast<TimeMs>(ms);
    until([&] { return loop().now() >= end; }, ms + FRAME_MS);
}

// Null when there is no screen yet or nothing lies at that path, so it can be polled during a
// screen change.
DisplayObjectPtr LocalServerFixture::onScreen(const std::string& childPath) {
    ScreenManager* screens = currentScreenManager();
    auto screen = screens ? std::dynamic_pointer_cast<DisplayObjectContainer>(screens->getCurrentScreen()) : nullptr;
    return screen ? findDescendant(*screen, childPath) : nullptr;
}

DisplayObjectPtr LocalServerFixture::below(const DisplayObjectPtr& root, const std::string& childPath) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(root);
    return container ? findDescendant(*container, childPath) : nullptr;
}

// The click goes straight to the object, with no hit test and no look at its visibility, so a
// covered or hidden button gets it too. False means that the path was not found.
bool LocalServerFixture::tap(const std::string& childPath) {
    DisplayObjectPtr child = onScreen(childPath);
    if (!child) return false;
    child->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    return true;
}

// Unlike tap(), a missing target fails the test here.
void LocalServerFixture::click(const DisplayObjectPtr& target) {
    ASSERT_TRUE(target);
    target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
}

// A slow drag through the stage's own pointer handling: 60 moves of 12 make 720 downwards,
// starting a third of the way down, with 16 ms after each, 960 ms in all. Time has to pass between
// the moves for the app to see a drag and not a jump.
void LocalServerFixture::pullDownAndLetGo() {
    const auto shown = UIUtils::stage();
    ASSERT_TRUE(shown);
    const Point top{UIUtils::stageWidth() / 2.0, UIUtils::stageHeight() / 3.0};
    shown->pointerDown(top);
    Point p = top;
    for (int i = 0; i < 60; ++i) {
        p.y += 12;
        shown->pointerMove(p);
        run(16);
    }
    shown->pointerUp(p);
}

// Needs passFirstEditionNotice off, since watchScreens() would otherwise press the button itself.
// The result of until() is not used: the button is checked again at the end, so a timeout gives
// null.
DisplayObjectPtr LocalServerFixture::untilFirstEditionNoticeTryButton() {
    DisplayObjectPtr tryButton;
    until([&] {
        const auto notice = current<Qx1Interstitial>();
        tryButton = notice && notice->content() ? notice->content()->getChildByName("tryButton") : nullptr;
        return tryButton && tryButton->visible();
    });
    return tryButton && tryButton->visible() ? tryButton : nullptr;
}

// The result screen appears before its buttons do; it is ready once a bottom set has been chosen
// and its clip exists.
std::shared_ptr<ResultScreen> LocalServerFixture::untilResultButtons() {
    std::shared_ptr<ResultScreen> result;
    const auto ready = [&] {
        result = current<ResultScreen>();
        return result && result->bottomSet() != ResultScreen::BottomSet::None && result->bottomClip();
    };
    return until(ready, 60000) ? result : nullptr;
}

// done is asked before anything is closed, so a caller can wait for an interstitial and find it
// still open. An interstitial under a popup is left alone until the popup has gone.
bool LocalServerFixture::untilPastInterstitials(const std::function<bool()>& done, double maxMs) {
    return until([&] {
        if (done()) return true;
        ScreenManager* screens = currentScreenManager();
        auto interstitial = screens ? std::dynamic_pointer_cast<InterstitialScreen>(screens->getCurrentScreen()) : nullptr;
        if (interstitial && !screens->getCurrentPopUp())
            if (DisplayObjectPtr close = interstitial->getChildByName("closeButton"); close && close->visible())
                close->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        return false;
    }, maxMs);
}

bool LocalServerFixture::pressPastInterstitialsToHome(double maxMs) {
    // Remembers which interstitials have been pressed, so one that takes a while to leave is not
    // pressed again. The pointers serve as identities and are not followed.
    std::set<const DisplayObject*> closed;
    return until([&] {
        ScreenManager* screens = currentScreenManager();
        if (!screens || screens->getCurrentPopUp()) return false;
        if (currentScreenName() == "HomeScreen") return true;
        auto interstitial = current<InterstitialScreen>();
        if (!interstitial || closed.count(interstitial.get())) return false;
        DisplayObjectPtr close = interstitial->getChildByName("closeButton");
        if (!close || !close->visible()) return false;
        run(500);
        // A press that did not get through is not remembered, so the next pass tries again.
        if (press(close)) closed.insert(interstitial.get());
        return false;
    }, maxMs);
}

// An empty done adds no condition of its own.
bool LocalServerFixture::arriveHome(const std::function<bool()>& done, double maxMs) {
    // Home counts once no arrival interstitial is left to come over it.
    const bool arrived = untilPastInterstitials([&] {
        return currentScreenName() == "HomeScreen" && (!done || done()) && arrivalInterstitialDue().empty();
    }, maxMs);
    // The message tells the causes apart: a wrong screen, a popup, an interstitial still to come
    // or, with home up and nothing due, the caller's own condition.
    if (!arrived) {
        ScreenManager* screens = currentScreenManager();
        const std::string due = arrivalInterstitialDue();
        ADD_FAILURE() << "home did not settle within " << maxMs << " ms of virtual time: screen "
                      << (currentScreenName().empty() ? "none" : currentScreenName())
                      << (screens && screens->getCurrentPopUp() ? ", a popup over it" : "")
                      << (due.empty() ? "" : ", still due: " + due)
                      << (currentScreenName() == "HomeScreen" && due.empty() ? ", the flow's own condition unmet" : "");
    }
    return arrived;
}

// Names the first interstitial still to come, in the order tested here, or gives an empty string.
// It is also empty before the controller exists, so callers look at the screen as well.
std::string LocalServerFixture::arrivalInterstitialDue() {
    auto* events = SpecialEventScreenController::instance();
    if (!events) return {};
    if (!events->isQx2OfferShown()) return "the first-edition notice";
    // The onboarding takes the place of the other arrival events.
    if (SpecialEventScreenController::shouldShowFTUE()) return {};
    if (SpecialEventScreenController::shouldShowPackSale()) return "the sale's interstitial";
    if (SpecialEventScreenController::shouldShowSpecialParty()) return "the special party's interstitial";
    if (SpecialEventScreenController::shouldShowVIP15Day()) return "the VIP day's interstitial";
    return {};
}

// Called in each pass of until(). It records screen changes through a listener and presses the
// notice's button by polling.
void LocalServerFixture::watchScreens() {
    Game* game = Game::current();
    const std::shared_ptr<ScreenManager> screens = game ? game->screenManager() : nullptr;
    if (!screens) return;
    // The listener is added once for each screen manager. The weak pointer notices when a new app
    // has brought a new one, without keeping the old one alive.
    if (screens != _watchedScreens.lock()) {
        _watchedScreens = screens;
        screens->onCurrentScreenWillChange().add(
            [this](const DisplayObjectPtr& to, const DisplayObjectPtr& from) {
                if (!to) return;
                screensShown.push_back(screenName(*to));
                if (!dynamic_cast<const Qx1Interstitial*>(to.get())) return;
                // Notes what the notice came over, so a test can check its place as well as the
                // fact that it was shown.
                firstEditionNoticeOver.push_back(from ? screenName(*from) : "nothing");
                const std::string& over = firstEditionNoticeOver.back();
                EXPECT_TRUE(over == "WelcomeScreen" || over == "WelcomeBackScreen" || over == "HomeScreen")
                    << "the first-edition notice shows over a welcome or the home screen, not over " << over;
            },
            _screenChanges);
    }
    // Tests of the notice itself turn the flag off and keep it on screen.
    if (!passFirstEditionNotice || screens->getCurrentPopUp()) return;
    auto notice = current<Qx1Interstitial>();
    if (!notice || !notice->content()) return;
    auto tryButton = std::dynamic_pointer_cast<InteractiveObject>(notice->content()->getChildByName("tryButton"));
    // Once the trial is over the button is off, and the player cannot go on.
    if (!tryButton || !tryButton->visible() || !tryButton->mouseEnabled()) return;
    tryButton->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
}

// The machine can be there before its round is, so the quiz machine, the play state and the quiz
// screen all have to be present. On a timeout the result is null, even if a practice machine was
// found.
std::shared_ptr<PracticeModeMachine> LocalServerFixture::untilPracticeRound(double maxMs) {
    std::shared_ptr<PracticeModeMachine> practice;
    const bool playing = until([&] {
        QuizController* quiz = QuizController::instance();
        practice = quiz ? std::dynamic_pointer_cast<PracticeModeMachine>(quiz->stateMachine()) : nullptr;
        return practice && practice->quizMachine && practice->currentState() &&
               practice->currentState()->getStateName() == "PracticeModeStatePlayQuiz" && current<QuizScreen>() != nullptr;
    }, maxMs);
    return playing ? practice : nullptr;
}

// Goes through the whole bonus: waits for a way to collect, claims, and leaves by the same large
// button once it has turned into continue.
void LocalServerFixture::collectDailyBonus() {
    std::shared_ptr<DailyBonusScreen> screen;
    ASSERT_TRUE(until([&] { return (screen = current<DailyBonusScreen>()) != nullptr; })) << currentScreenName();
    // The card's collect button: on the double offer, beside the trade, or the large one; a
    // broken streak is first revived for free.
    std::string collect;
    bool revived = false;
    // The card may show none of its buttons at first, so the choice is made again in each pass
    // until one fits. Reviving does not end the wait: it is pressed once, and the loop goes on
    // until the card offers a way to collect.
    ASSERT_TRUE(until([&] {
        const auto shown = [&](const char* name) {
            auto part = screen->mainClip()->getChildByName(name);
            return part && part->visible();
        };
        if (shown("claim2xFooter")) collect = "claim2xFooter.collectButton";
        else if (shown("footerButtons")) collect = "footerButtons.collectButton";
        else if (screen->collectButton()->visible() && screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_COLLECT)
            collect = "collectButton";
        else if (!revived && screen->collectButton()->visible() && screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_REVIVE)
            revived = tap("collectButton");
        return !collect.empty();
    })) << "a way to collect; mode " << screen->collectButtonMode() << ", large button "
        << (screen->collectButton()->visible() ? "shown" : "hidden") << ", card "
        << (screen->bonusToCollect() ? screen->bonusToCollect()->dayIndex() : -1);
    run(500);
    ASSERT_TRUE(tap(collect));
    ASSERT_TRUE(until([&] { return screen->awarded(); })) << "the card is claimed";
    // Claiming alone does not free the large button; a tap before its mode changes would not mean
    // continue.
    ASSERT_TRUE(until([&] { return screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_CONTINUE; }));
    run(1000);
    ASSERT_TRUE(tap("collectButton"));
    ASSERT_TRUE(until([&] { return current<DailyBonusScreen>() == nullptr; })) << "the bonus is left";
}

// Answers the question on screen correctly and returns once the round has taken the answer; false
// when a wait runs out.
bool LocalServerFixture::answerPartyQuestion(PartyQuizScreen& screen) {
    // Looked up afresh at each use, because manager, controller or playthrough may be missing at
    // any pass.
    const auto round = [] {
        auto* manager = PartyManager::installed();
        return manager && manager->roundController() ? manager->roundController()->playthrough() : nullptr;
    };
    if (!until([&] { return screen.gameplayView() && screen.gameplayView()->listeningForPresses(); }, 60000)) return false;
    run(700);
    const int index = round() ? round()->getCurrentQuestionIndex() : -1;
    const DisplayObjectPtr button = screen.gameplayView()->answerButton(screen.gameplayView()->correctIndex());
    // The answer button gets a press and a release here, not the CLICK event that tap() sends.
    button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
    button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_UP));
    // Indexes run from 0 to 9. After question 3 the index goes on to 4, but after 9 there is no
    // next one, so the tenth stored answer is the sign there.
    if (index == 9) return until([&] { return round() && round()->myQuizAnswers()->answers().size() == 10; }, 10000);
    return until([&] { return round() && round()->getCurrentQuestionIndex() > index; }, 10000);
}

// The state and the quiz screen may come in different passes, and the driver needs both. It works
// on this app's screen manager, which is why stopApp() drops it first.
void LocalServerFixture::followChallengeRound() {
    ASSERT_TRUE(until([&] { return stateName() == "PvpStatePlayQuiz" && current<QuizScreen>() != nullptr; }))
        << stateName() << " " << currentScreenName();
    driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
    driver->follow(machine()->currentQuizMachine);
    ASSERT_TRUE(driver->screen) << "the quiz screen is the round's view";
    ASSERT_EQ(driver->screen, current<QuizScreen>()) << "the round plays on the quiz screen";
}

// The practice counterpart: untilPracticeRound() has already made sure of the quiz machine and the
// screen.
void LocalServerFixture::followPracticeRound() {
    const auto practice = untilPracticeRound();
    ASSERT_TRUE(practice) << currentScreenName();
    driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
    driver->follow(practice->quizMachine);
}

// Needs followChallengeRound() or followPracticeRound() first. A clip has to have been heard
// before the round is played, and the callback answers true for each question.
void LocalServerFixture::answerEveryQuestionRight() {
    ASSERT_TRUE(driver);
    ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
    ASSERT_TRUE(driver->playRound([](int) { return true; }));
}

// Compares whole texts with the translation of key. Visibility is not looked at, so a hidden field
// with that text counts too.
bool LocalServerFixture::popupShows(const std::string& key) const {
    ScreenManager* screens = currentScreenManager();
    auto popup = screens ? std::dynamic_pointer_cast<DisplayObjectContainer>(screens->getCurrentPopUp()) : nullptr;
    if (!popup) return false;
    const std::string text = Translations::getText(key);
    std::function<bool(const DisplayObjectContainer&)> search = [&](const DisplayObjectContainer& node) {
        for (int i = 0; i < node.numChildren(); ++i) {
            DisplayObjectPtr child = node.getChildAt(i);
            if (auto field = std::dynamic_pointer_cast<TextField>(child); field && field->text() == text) return true;
            if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(child); container && search(*container))
                return true;
        }
        return false;
    };
    return search(*popup);
}

bool LocalServerFixture::tapInPopup(const std::string& name) {
    ScreenManager* screens = currentScreenManager();
    auto popup = screens ? std::dynamic_pointer_cast<DisplayObjectContainer>(screens->getCurrentPopUp()) : nullptr;
    if (!popup) return false;
    std::function<DisplayObjectPtr(const DisplayObjectContainer&)> find = [&](const DisplayObjectContainer& node) {
        for (int i = 0; i < node.numChildren(); ++i) {
            DisplayObjectPtr child = node.getChildAt(i);
            // A hidden child of that name is passed over and the search goes on, so a shown button
            // of the same name further on is still found.
            if (child->name() == name && child->visible()) return child;
            if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
                if (DisplayObjectPtr found = find(*container)) return found;
        }
        return DisplayObjectPtr();
    };
    DisplayObjectPtr button = find(*popup);
    if (!button) return false;
    button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    return true;
}

// Null as well when the running quiz is of another kind, such as a practice round.
std::shared_ptr<PvpMachine> LocalServerFixture::machine() {
    QuizController* quiz = QuizController::instance();
    return quiz ? std::dynamic_pointer_cast<PvpMachine>(quiz->stateMachine()) : nullptr;
}

// "none" stands both for no machine and for a machine without a state, so it can be printed or
// compared at any time.
std::string LocalServerFixture::stateName() {
    QuizController* quiz = QuizController::instance();
    const auto& machine = quiz ? quiz->stateMachine() : nullptr;
    return machine && machine->currentState() ? machine->currentState()->getStateName() : "none";
}

std::string LocalServerFixture::textOf(const DisplayObjectPtr& clip, const std::string& path) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(clip);
    auto field = container ? container->getDescendantAs<TextField>(path) : nullptr;
    // A missing field gives a text of its own, which keeps it apart from a field that is empty.
    return field ? field->text() : "<none>";
}

void LocalServerFixture::screenshot(const std::string& name) {
    // The step is announced even when no pictures are being saved.
    windowStep("shot " + name);
    auto shown = UIUtils::stage();
    if (!savingPictures() || !shown) return;
    const DeviceProfile& p = DeviceProfile::current();
    BitmapDataPtr picture = DisplayRenderer::renderToBitmap(*shown, p.screenWidth, p.screenHeight);
    // In a window the native inputs lie over the stage: each one shown is drawn where it lies.
    for (const auto& input : Game::retrieveNativeTextByScreen()) {
        const auto text = input && picture && !input->isFrozen() ? input->stageText() : nullptr;
        if (!text || !text->visible() || !text->stage()) continue;
        const Rectangle place = text->viewPort();
        // The size is cut to whole pixels below, so a width of 0.6 would ask for a bitmap 0 wide.
        if (place.width < 1 || place.height < 1) continue;
        auto view = std::make_shared<BitmapData>(static_cast<int>(place.width), static_cast<int>(place.height), true, 0);
        if (text->drawViewPortToBitmapData(*view)) picture->draw(Bitmap(view), Matrix::translation(place.x, place.y));
    }
    savePicture(picture, name + ".png");
}

// Empty while nobody is signed in.
std::string LocalServerFixture::signedInId() { return SessionProxy::instance().getUserId().value_or(""); }

// The number is the count of whole days since the epoch by the server's clock: 1000000 seconds /
// 86400 is 11.57, which gives "daily-11". It changes when virtual time passes midnight UTC.
std::string LocalServerFixture::dailyPartyId() const {
    return "daily-" + std::to_string(static_cast<long long>(serverClock.nowSeconds() / 86400));
}

PartyPtr LocalServerFixture::dailyParty() const { return Vono::store().getModel<Party>(dailyPartyId()); }

// Compares the whole log line, so requests that ended in any other status are not counted.
int LocalServerFixture::answered(const std::string& path) const {
    int n = 0;
    for (const std::string& line : serverLog) n += line == "POST " + path + " -> 200 ok" ? 1 : 0;
    return n;
}

// Counts requests whatever their reply. The space after the path keeps "api/v3/me" from matching
// "api/v3/me/flags/delete".
int LocalServerFixture::asked(const std::string& path) const {
    int n = 0;
    for (const std::string& line : serverLog) n += line.rfind("POST " + path + " ", 0) == 0 ? 1 : 0;
    return n;
}

std::string LocalServerFixture::heard() const {
    std::string out;
    for (const auto& line : serverLog) out += line + "\n";
    return out;
}

// Null when no game is running, as before startApp(), so callers check it.
ScreenManager* LocalServerFixture::currentScreenManager() {
    Game* game = Game::current();
    return game ? game->screenManager().get() : nullptr;
}

std::string LocalServerFixture::currentScreenName() const {
    ScreenManager* screens = currentScreenManager();
    if (!screens || !screens->getCurrentScreen()) return {};
    return screenName(*screens->getCurrentScreen());
}

std::string LocalServerFixture::screenName(const DisplayObject& screen) {
    if (auto* recording = dynamic_cast<const RecordingScreen*>(&screen)) return recording->className;
    return ClassName::shortName(screen);
}

}  // namespace qx::test

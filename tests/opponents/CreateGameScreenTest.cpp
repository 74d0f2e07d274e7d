/*
 * These tests open the real create-game screen through the screen manager and check its row of
 * opponent slots, its five list buttons and its layout on phone and tablet. Most cases put
 * matches, challenges or translations in place first, open the screen, run frames and then read
 * the display tree or click in it. What a click did is read from recorded screens, host calls,
 * logged calls, played sounds or the quiz controller's state machine. Changes made after opening
 * test how the live screen reacts to a returning network, a late list, a filled challenge limit, a
 * pairing or a turn.
 */
#include "opponents/CreateGameScreen.h"

#include <gtest/gtest.h>

#include "opponents/NewGameScreensFixture.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvpMachine.h"
#include "platform/DeviceProfile.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "support/FakeFacebook.h"
#include "support/TextLayoutCheck.h"
#include "ui/ISoundManager.h"
#include "ui/helpers/MoreHeader.h"

namespace qx {
namespace {

class CreateGameScreenTest : public test::NewGameScreensFixture {
protected:
    CreateGameScreenTest() {
        // The factory ignores its arguments and builds the real screen. A destination such as
        // BestMatchesScreen is read through recordedScreen() instead, which gives its class name
        // and arguments.
        useReal<CreateGameScreen>("CreateGameScreen", [](const std::vector<Value>&) { return std::make_shared<CreateGameScreen>(); });
    }
    // Gives the screen 40 frames to become the current one. Callers assert the result before using
    // it, and matches or texts that the first build should show must be set before this call.
    std::shared_ptr<CreateGameScreen> open() {
        manager->showCreateGameScreen();
        runFrames(40);
        return current<CreateGameScreen>();
    }
    // The screen opened afresh with the practice row's sub text set to text: its practice row.
    MovieClipPtr practiceRowWith(const std::string& text) {
        // The text has to be set before the screen is built. Going to another screen first lets a
        // test call this repeatedly, each time with a newly built row.
        translations.texts["CREATE_GAME_PRACTICE_SUBTEXT"] = text;
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
        auto screen = open();
        // Practice is the last of the five buttons, at index 4. A null comes back when the screen
        // did not open, so callers assert the row first.
        return screen ? screen->listButtons()[4] : nullptr;
    }
    // Counts each click sound since sounds.played was last cleared, so a test that wants just its
    // own clicks clears the list after opening the screen.
    int clicks() const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), ISoundManager::SOUND_BUTTON_CLICK));
    }
};

TEST_F(CreateGameScreenTest, AnEmptyListGivesOneSearchingSlotCentredThatOpensTheFirstPage) {
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->slots().size(), 1u);
    // A slot is paired with its match entry; the searching slot has no match, so its entry is
    // null.
    const auto& [slot, entry] = screen->slots().front();
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(slot->currentLabel(), "searching");
    EXPECT_EQ(textAt(*slot, "topText"), "SEARCHING");
    EXPECT_FALSE(slot->getChildByName("onlineStatus")->visible());
    // The slot's x is relative to the row, so the row's own x is added before half the slot's
    // width. 320 is the middle of a 640 wide layout.
    const double centre = screen->slotRow()->x() + slot->x() + slot->width() / 2;
    EXPECT_NEAR(centre, 320, 0.5);
    click(slot);
    auto opened = recordedScreen();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->className, "BestMatchesScreen");
    // Argument 1 carries the slot's position, counted from 0: the only slot gives 0 here, and the
    // second slot gives 1 in the test with three entries.
    EXPECT_EQ(opened->arguments.at(1).toInt(), 0);
}

TEST_F(CreateGameScreenTest, TheSearchingSlotAsksAgainOnceTheNetworkIsBackAndShowsTheMatches) {
    const std::string path = "api/v3/pvp/match/best-matches/matches";
    fakes.networkInfo->setConnected(false);
    controller.fetchAndProcessBestMatchesDetails();
    // Failing the open connections ends the first request without a list, so the screen opens with
    // a searching slot while the network is still away.
    for (auto& connection : http.sent)
        if (connection->isOpen()) connection->ioError();
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->slots().size(), 1u);
    ASSERT_EQ(screen->slots().front().second, nullptr);
    fakes.networkInfo->setConnected(true);
    // One failed request plus the one sent on reconnecting makes 2. No click or new screen is
    // needed for the second.
    EXPECT_EQ(requestsTo(path), 2);
    const Value details = Value::list({Value::object({{"id", "o0"}, {"name", "Name o0"}}),
                                       Value::object({{"id", "o1"}, {"name", "Name o1"}})});
    ASSERT_TRUE(respond(path, Value::object({{"details", details}, {"reset", NOW + 3600}})));
    // The answer reaches the open screen without reopening it; two frames are allowed for the
    // slots to be rebuilt.
    runFrames(2);
    ASSERT_EQ(screen->slots().size(), 2u);
    EXPECT_EQ(screen->slots()[0].first->currentLabel(), "bestMatch");
    EXPECT_EQ(textAt(*screen->slots()[1].first, "topText"), "Name o1");
    // Slots that show matches wait for nothing.
    fakes.networkInfo->setConnected(false);
    fakes.networkInfo->setConnected(true);
    // The count stays at 2 after another loss and return of the network, because the slots now
    // hold matches.
    EXPECT_EQ(requestsTo(path), 2);
}

TEST_F(CreateGameScreenTest, TheSearchingSlotShowsAListThatComesAfterItWasBuilt) {
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->slots().size(), 1u);
    // The list is set after the screen was built, so the single searching slot has to be replaced
    // by two match slots while the screen stays open.
    setBestMatches({match("o0"), match("o1")});
    runFrames(2);
    ASSERT_EQ(screen->slots().size(), 2u);
    EXPECT_EQ(screen->slots()[1].first->currentLabel(), "bestMatch");
    // Slots that show matches stay as built.
    setBestMatches({match("o2")});
    runFrames(2);
    // The new list has one entry, so a rebuild would leave one slot; still finding two shows that
    // the earlier slots were kept.
    EXPECT_EQ(screen->slots().size(), 2u);
}

TEST_F(CreateGameScreenTest, ThreeEntriesGiveSlotsTwoHundredApartAndAChallengedOneOpensItsOwnPage) {
    auto challenged = match("o1");
    // A challenge with o1 already in the list is what gives the middle slot its alreadyChallenged
    // face; the match itself is made like the other two.
    setList({challengeWith("p1", "o1")});
    setBestMatches({match("o0"), challenged, match("o2")});
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->slots().size(), 3u);
    std::vector<std::string> faces;
    for (const auto& [slot, entry] : screen->slots()) faces.push_back(slot->currentLabel());
    EXPECT_EQ(faces, (std::vector<std::string>{"bestMatch", "alreadyChallenged", "bestMatch"}));
    // Neighbouring slots are compared by their x, so the spacing is measured from left edge to
    // left edge and holds whatever the faces are.
    EXPECT_DOUBLE_EQ(screen->slots()[1].first->x() - screen->slots()[0].first->x(), CreateGameScreen::SLOT_SPACING);
    EXPECT_DOUBLE_EQ(screen->slots()[2].first->x() - screen->slots()[1].first->x(), CreateGameScreen::SLOT_SPACING);
    const auto row = screen->slotRow();
    EXPECT_NEAR(row->x() + row->width() / 2, 320, 0.5);
    // Translated labels appear here as their keys, since this test sets no texts for them, while
    // an open match shows the opponent's name on top.
    EXPECT_EQ(textAt(*screen->slots()[1].first, "topText"), "SLOT_CHALLENGED");
    EXPECT_EQ(textAt(*screen->slots()[1].first, "bottomText"), "FIND_MATCH");
    EXPECT_EQ(textAt(*screen->slots()[0].first, "topText"), "Name o0");
    EXPECT_EQ(textAt(*screen->slots()[0].first, "bottomText"), "SEE_MORE_BTN");
    click(screen->slots()[1].first);
    ASSERT_TRUE(recordedScreen());
    // The challenged slot keeps its place in the numbering: as the second of three it still passes
    // 1.
    EXPECT_EQ(recordedScreen()->arguments.at(1).toInt(), 1);
}

// A challenged slot's bottom line that its width cannot hold at the art's size goes on two lines
// inside the slot, under its check mark, instead of shrinking under its neighbours' one-line labels.
TEST_F(CreateGameScreenTest, AChallengedSlotsLongBottomLineTakesTwoLinesAtItsSize) {
    for (const char* text : {"Trouver un match", "Trova avversario"}) {
        SCOPED_TRACE(text);
        translations.texts["FIND_MATCH"] = text;
        // The neighbour gets a short label that fits on one line, so its font size is the measure
        // for the challenged slot's longer label.
        translations.texts["SEE_MORE_BTN"] = "Voir plus";
        setList({challengeWith("p1", "o1")});
        setBestMatches({match("o0"), match("o1")});
        // The second pass needs a screen built with its own text, so the one from the first pass
        // is left before opening again.
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
        auto screen = open();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->slots().size(), 2u);
        auto bottom = screen->slots()[1].first->getDescendantAs<TextField>("bottomText");
        auto neighbour = screen->slots()[0].first->getDescendantAs<TextField>("bottomText");
        ASSERT_TRUE(bottom && neighbour);
        EXPECT_EQ(bottom->text(), text);
        EXPECT_EQ(bottom->getTextFormat(0).size, neighbour->getTextFormat(0).size) << "drawn at its neighbour's size";
        EXPECT_EQ(bottom->numLines(), 2);
        EXPECT_EQ(neighbour->numLines(), 1);
        // Every line shows inside the field, and the field inside the slot, below the check mark.
        EXPECT_LE(bottom->textHeight() + 2 * TextEngine::GUTTER, bottom->height() + 0.5);
        EXPECT_LE(bottom->y() + bottom->height(), 250);
        EXPECT_GE(bottom->y(), 190);
    }
}

// A non-VIP player at the limit: the controls that start a challenge show the offer and play no
// sound; Facebook, previous opponents and practice still act.
TEST_F(CreateGameScreenTest, AtTheLimitOnlyTheUnlimitedControlsAct) {
    setBestMatches({match("o0")});
    auto screen = open();
    ASSERT_TRUE(screen);
    // The limit is filled after the screen has been built, so the controls must check it when they
    // are clicked and not just when they are created.
    fillChallenges(30);
    const auto& buttons = screen->listButtons();
    ASSERT_EQ(buttons.size(), 5u);
    // Opening may already have left sounds and log entries, and the counts below are meant for the
    // clicks alone.
    sounds.played.clear();
    log.clear();
    // The match slot, player search and random are clicked in turn, which accounts for the three
    // logged offers.
    click(screen->slots()[0].first);
    click(buttons[1]);
    click(buttons[2]);
    EXPECT_EQ(logged("InterstitialController.showVipVsDeleteGamesInterstitial").size(), 3u);
    EXPECT_EQ(clicks(), 0);
    // The offer replaces the action: the screen stays current and no game has been started.
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    EXPECT_EQ(quizController.stateMachine(), nullptr);

    click(buttons[3]);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(host.calls.back(), "previousOpponentsScreen");
    click(buttons[4]);
    // The count runs on from the previous opponents click, so the practice click brings it from 1
    // to 2.
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<PracticeModeMachine>(quizController.stateMachine())) << "the practice game starts";
}

TEST_F(CreateGameScreenTest, RandomStartsAChallengeThatTheServerPicks) {
    auto screen = open();
    ASSERT_TRUE(screen);
    sounds.played.clear();
    click(screen->listButtons()[2]);
    EXPECT_EQ(clicks(), 1);
    auto machine = pvpMachine();
    // Both the machine and its model are checked, as the next line reads through the two of them.
    ASSERT_TRUE(machine && machine->pvpModel());
    // The request names no opponent in this check; the flag random, set to 1, is what asks the
    // server to pick one.
    EXPECT_EQ(machine->pvpModel()->quizRequestData.get("random").toInt(), 1);
}

TEST_F(CreateGameScreenTest, TheListButtonsKeepTheirOrderAndTexts) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // Other tests reach the buttons by these positions: 0 Facebook, 1 player search, 2 random, 3
    // previous opponents, 4 practice. A change of order has to be carried over to them.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"FB_FRIENDS_NOT_CONNECTED_HEADER", "FB_FRIENDS_NOT_CONNECTED_SUBTEXT"},
        {"SEARCH_PLAYER_MAINTEXT", "SEARCH_PLAYER_SUBTEXT"},
        {"RANDOM_MAINTEXT", "RANDOM_SUBTEXT"},
        {"PREVIOUS_OPPONENTS_MAINTEXT", "PREVIOUS_OPPONENTS_SUBTEXT"},
        {"CREATE_GAME_PRACTICE_MAINTEXT", "CREATE_GAME_PRACTICE_SUBTEXT"}};
    ASSERT_EQ(screen->listButtons().size(), expected.size());
    // Starting at -1 lets a first button at y 0 pass; after that each button must lie strictly
    // below the one before.
    double y = -1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& button = screen->listButtons()[i];
        EXPECT_EQ(textAt(*button, "mainText"), expected[i].first) << i;
        EXPECT_EQ(textAt(*button, "subText"), expected[i].second) << i;
        EXPECT_GT(button->y(), y) << "stacked downwards";
        y = button->y();
    }
}

TEST(CreateGamePracticeText, ThePriceFillsEveryPlaceholder) {
    // Both price placeholders are filled, while {xx} stays in the text because the coin icon is
    // later placed over it.
    EXPECT_EQ(CreateGameScreen::practiceSubText("for {xx} {coinAmount} ({coinAmount})", 1), "for {xx} 1 (1)");
    EXPECT_EQ(CreateGameScreen::practiceSubText("free", 1), "free");
    // The price decides the Korean particle after it: 오십 takes 으로, 오 takes 로.
    EXPECT_EQ(CreateGameScreen::practiceSubText("{xx} {coinAmount}(으)로 봇과 워밍업", 50), "{xx} 50으로 봇과 워밍업");
    EXPECT_EQ(CreateGameScreen::practiceSubText("{xx} {coinAmount}(으)로 봇과 워밍업", 5), "{xx} 5로 봇과 워밍업");
}

TEST_F(CreateGameScreenTest, TheCoinIconSitsFiveUnitsAboveTheTokenOrHides) {
    struct Case {
        std::string text;
        bool shown;
    };
    // One text has the coin token and the other does not, so the same row is seen with its icon
    // shown and hidden.
    for (const Case& c : {Case{"Warm up for {xx} {coinAmount}", true}, Case{"Warm up for one coin", false}}) {
        SCOPED_TRACE(c.text);
        const auto practice = practiceRowWith(c.text);
        ASSERT_TRUE(practice);
        auto coin = practice->getChildByName("coinIcon");
        auto sub = practice->getDescendantAs<TextField>("subText");
        ASSERT_TRUE(coin && sub);
        EXPECT_EQ(coin->visible(), c.shown);
        // The icon exists in both cases, but without a token there is no character position to
        // compare it with.
        if (!c.shown) continue;
        // The spaces around the token have become no-break spaces, two bytes each in UTF-8. The
        // literal is split before the 1 because a hex escape takes in every hex digit that follows
        // it.
        EXPECT_EQ(sub->text(), "Warm up for\xC2\xA0{xx}\xC2\xA0" "1") << "the word before the coin and the price go with it";
        // find gives a byte offset. The words before the token take 11 bytes and the no-break
        // space 2, so the token starts at 13.
        const auto box = sub->getCharBoundaries(static_cast<int>(sub->text().find("{xx}")));
        ASSERT_TRUE(box);
        // The character box is relative to the field, so the field's position is added to get the
        // row's coordinates, in which the coin is placed. Subtracting the lift moves the coin up.
        EXPECT_DOUBLE_EQ(coin->y(), sub->y() + box->y - CreateGameScreen::COIN_LIFT);
        EXPECT_DOUBLE_EQ(coin->x(), sub->x() + box->x);
        EXPECT_EQ(sub->getTextFormat(static_cast<int>(sub->text().find("{xx}")),
                                     static_cast<int>(sub->text().find("{xx}")) + 1).color.value_or(0),
                  CreateGameScreen::TOKEN_COLOR);
        // The coin covers the token from its first to its last character.
        const auto last = sub->getCharBoundaries(static_cast<int>(sub->text().find("{xx}")) + 3);
        ASSERT_TRUE(last);
        const auto covered = coin->getBounds(practice.get());
        EXPECT_LE(covered.x, sub->x() + box->x + 1);
        EXPECT_GE(covered.x + covered.width, sub->x() + last->x + last->width - 1);
        EXPECT_LE(covered.y, sub->y() + box->y);
        EXPECT_GE(covered.y + covered.height, sub->y() + box->y + box->height - 1);
    }
}

// The practice row in the languages whose price wrapped apart from its coin: the price stays on
// the coin's line, and the coin keeps its gap from the words beside it and from the line above.
TEST_F(CreateGameScreenTest, ThePracticeRowKeepsItsPriceWithItsCoinApartFromItsWords) {
    // The phone profile is set before any row is built and stays in force until the test ends, so
    // all four languages are laid out for the same device.
    DeviceProfileScope phone("iphone");
    int language = 0;
    for (const char* text : {"Warm up against our bot for {xx} {coinAmount}", "\xC3\x89" "chauffe-toi contre notre bot pour {xx} {coinAmount}",
                             "Pemanasan melawan bot kami seharga {xx} {coinAmount}",
                             "W\xC3\xA4rm dich gegen unseren Bot auf f\xC3\xBCr {xx} {coinAmount}"}) {
        SCOPED_TRACE(text);
        const auto practice = practiceRowWith(text);
        ASSERT_TRUE(practice);
        // Each fault is added as a failure of its own, so one run lists them all for the language
        // named in the trace.
        for (const std::string& fault : test::textLayoutFaults(*practice)) ADD_FAILURE() << fault;
        // The coin keeps its gap from the row's divider, and a word of the text shares its line.
        const auto coin = practice->getChildByName("coinIcon");
        const auto sub = practice->getDescendantAs<TextField>("subText");
        ASSERT_TRUE(coin && sub);
        EXPECT_LE(coin->getBounds(practice.get()).bottom() + CreateGameScreen::COIN_GAP, CreateGameScreen::ROW_DIVIDER_Y);
        const std::size_t token = sub->text().find(CreateGameScreen::COIN_TOKEN);
        ASSERT_NE(token, std::string::npos);
        int line = 0;
        while (line + 1 < sub->numLines() && sub->getLineOffset(line + 1) <= static_cast<int>(token)) ++line;
        // The comparison is strict: a line that started exactly at the token would have no word in
        // front of the coin.
        EXPECT_LT(sub->getLineOffset(line), static_cast<int>(token)) << "the coin starts its line alone";
        picture("practiceRow" + std::to_string(++language));
    }
}

// The practice line wraps only where it does not hold on one line before the row's arrow (the
// Italian one holds, its price with it).
TEST_F(CreateGameScreenTest, ThePracticeLineTakesOneLineWhereItHoldsBeforeTheArrow) {
    DeviceProfileScope phone("iphone");
    const struct {
        const char* text;
        int lines;
    } cases[] = {
        {"Warm up against our bot for {xx} {coinAmount}", 1},
        {"Scaldati contro il nostro bot per {xx} {coinAmount}", 1},
        {"\xC3\x89" "chauffe-toi contre notre bot pour {xx} {coinAmount}", 2},
        {"W\xC3\xA4rm dich gegen unseren Bot auf f\xC3\xBCr {xx} {coinAmount}", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto practice = practiceRowWith(c.text);
        ASSERT_TRUE(practice);
        const auto sub = practice->getDescendantAs<TextField>("subText");
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->numLines(), c.lines);
        // Equal sizes show that the line fits by its width or by wrapping, and not because the
        // text was shrunk.
        EXPECT_EQ(*sub->getTextFormat().size, *sub->defaultTextFormat().size) << "at its own size";
        // The arrow is drawn from x 604 (its stroke 4 wide): the text ends before it.
        EXPECT_LE(sub->x() + TextEngine::GUTTER + sub->textWidth(), 600);
    }
}

TEST_F(CreateGameScreenTest, BackGoesHomeWithTheClick) {
    auto screen = open();
    ASSERT_TRUE(screen);
    // With earlier calls cleared, comparing the whole list shows that the click led to this one
    // host call and no other.
    host.calls.clear();
    click(screen->header()->backButton());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"mainScreen"}));
}

// A cancelled pairing rebuilds the buttons all the same; the Facebook button keeps its texts.
TEST_F(CreateGameScreenTest, AFinishedPairingRebuildsOnlyTheButtons) {
    setBestMatches({match("o0")});
    auto screen = open();
    ASSERT_TRUE(screen);
    // The slot and button are kept from before the pairing, so that comparing pointers can tell a
    // kept object from a rebuilt one.
    const auto slot = screen->slots()[0].first;
    const auto oldFacebook = screen->listButtons()[0];
    // The outcome must be set before the click that starts the login.
    fakes.facebook->loginOutcome = test::FakeFacebook::Outcome::Cancelled;
    click(oldFacebook);
    // The pairing ends some frames after the click, so the test waits for a different button
    // object, for at most 200 frames. Holding the old button keeps its address from being reused
    // by the new one.
    ASSERT_TRUE(runFramesUntil([&] { return screen->listButtons()[0] != oldFacebook; }, 200)) << "rebuilt after the pairing";
    EXPECT_EQ(screen->slots()[0].first, slot) << "the slots stay";
    EXPECT_EQ(textAt(*screen->listButtons()[0], "mainText"), "FB_FRIENDS_NOT_CONNECTED_HEADER");
    EXPECT_EQ(screen->listButtons().size(), 5u);
    // The replaced button must also have left the display tree; otherwise it would still be drawn
    // with the new one.
    EXPECT_FALSE(oldFacebook->parent());
    picture("createGame_iphone");
}

// The iPad standing and turned: the header spans the stage, the slots and buttons sit in the
// content aligned with it, and a turn rebuilds the screen for the new width.
TEST_F(CreateGameScreenTest, OnATabletTheScreenFillsTheWidthStandingAndTurned) {
    setList({challengeWith("p1", "o1")});
    setBestMatches({match("o0"), match("o1"), match("o2")});
    useTablet(false);
    auto screen = open();
    ASSERT_TRUE(screen);
    for (const char* name : {"createGame_ipad_portrait", "createGame_ipad_landscape"}) {
        SCOPED_TRACE(name);
        const double width = stage->stageWidth();
        // Bounds are taken in stage coordinates, because the stage's width is what the header,
        // slots and buttons are measured against.
        const auto header = screen->header()->getBounds(stage.get());
        EXPECT_NEAR(header.x, 0, 1) << "the header's background spans the stage";
        EXPECT_NEAR(header.width, width, 1);
        // Slots and buttons are read again on each pass, since those from before the turn belong
        // to the earlier build.
        ASSERT_EQ(screen->slots().size(), 3u);
        const auto row = screen->slotRow()->getBounds(stage.get());
        EXPECT_NEAR(row.x + row.width / 2, width / 2, 1) << "the slots are centred";
        ASSERT_EQ(screen->listButtons().size(), 5u);
        for (const auto& button : screen->listButtons()) {
            const auto b = button->getBounds(stage.get());
            EXPECT_GE(b.x, -1);
            EXPECT_LE(b.x + b.width, width + 1);
        }
        picture(name);
        // Turns the device only while it stands upright: the first pass ends with a turn, and the
        // second, already wider than high, ends without one.
        if (width < stage->stageHeight()) rotate();
    }
}

}  // namespace
}  // namespace qx

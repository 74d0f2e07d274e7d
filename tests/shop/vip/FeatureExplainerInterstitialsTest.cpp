/*
 * Shows the feature explainer interstitials one after another, presses their buttons and checks
 * the texts, the tracked actions and the way each one ends. Tests open a screen through
 * explainer(), tap a part of its content, then read the shared call log and the promotion actions.
 * The shop fake samples the action count at the moment a target opens, which makes the order of
 * tracking and opening visible. The last two kinds of test step the clock frame by frame to catch
 * what the art does at given frames.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/vip/Benefit800PlaylistInterstitial.h"
#include "shop/vip/BenefitDeactivatePlaylist.h"
#include "shop/vip/BenefitPlaylistSuggestionInterstitial.h"
#include "shop/vip/BenefitTryBeforeBuyInterstitial.h"
#include "shop/vip/BuyPowerUpInterstitial.h"
#include "shop/vip/FreeCoinsFreePlaylistInterstitial.h"
#include "shop/vip/InterstitialArtScripts.h"
#include "shop/vip/PlaylistOffersFixture.h"
#include "support/FakeTranslationManager.h"

namespace qx::test {
namespace {

// The shop fake that also notes how many promotion actions were tracked when a target opened.
class ExplainerTargetShop : public FakeShopController {
public:
    ExplainerTargetShop(std::vector<std::string>* log, std::function<std::size_t()> actions)
        : FakeShopController(log), _actions(std::move(actions)) {}
    void openPlaylistShop(const std::string& source, bool track) override {
        // The count is taken before the call is forwarded, so it holds what was tracked up to the
        // opening. Reading it after the tap could not tell a click tracked first from one tracked
        // second.
        actionsAtTarget = _actions();
        FakeShopController::openPlaylistShop(source, track);
    }
    void openPowerupShop(const std::string& source) override {
        actionsAtTarget = _actions();
        FakeShopController::openPowerupShop(source);
    }
    void openOwnedPlaylistScreen(bool pick, bool edit, const Value& ref) override {
        actionsAtTarget = _actions();
        FakeShopController::openOwnedPlaylistScreen(pick, edit, ref);
    }
    // Holds the value of the latest opening and is not cleared between cases, so it is meaningful
    // once the target's call has been found in the log.
    std::size_t actionsAtTarget = 0;

private:
    std::function<std::size_t()> _actions;
};

std::string explainerUpper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // the bytes of accented letters can have where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class FeatureExplainersTest : public PlaylistOffersFixture {
protected:
    // The shop controller is a singleton, so it is reset before and after a test; otherwise
    // playlists added by one test would turn up as suggestions in another.
    FeatureExplainersTest() { MusicShopController::resetInstance(); }
    ~FeatureExplainersTest() override { MusicShopController::resetInstance(); }

    // The lambda counts when it is called, not when it is built, so it sees the actions tracked up
    // to that moment. The log it shares belongs to the base fixture and outlives this member.
    ExplainerTargetShop targets{&calls, [this] { return promoActions().size(); }};
    FakeTranslationManager translationsOverride;

    // Starts from a freshly opened OpenerScreen and lets 30 frames run after the interstitial is
    // shown, so callers get a screen whose opening has had time to play. The result is null when
    // the screen is not a BenefitInterstitial.
    std::shared_ptr<BenefitInterstitial> explainer(const std::string& id, const std::string& className) {
        manager->showScreen("OpenerScreen");
        runFrames(30);
        auto screen = std::dynamic_pointer_cast<BenefitInterstitial>(manager->showInterstitial(record(id, className)));
        runFrames(30);
        return screen;
    }
    // Whether the screen is of the class T (which also links T's registration into the test).
    template <class T>
    static bool isA(const std::shared_ptr<BenefitInterstitial>& screen) {
        return std::dynamic_pointer_cast<T>(screen) != nullptr;
    }
};

TEST_F(FeatureExplainersTest, EachButtonTracksItsClickLeavesForHomeAndOpensItsTargetFromTheInterstitial) {
    struct Case {
        const char* id;
        const char* className;
        const char* title;
        const char* button;
        const char* target;
        bool clickAfterTarget;
        bool (*isOfClass)(const std::shared_ptr<BenefitInterstitial>&);
    };
    const Case cases[] = {
        {"benefit800Playlists", "Benefit800PlaylistInterstitial", "OVER_800_PLAYLISTS_TITLE", "CHECK_IT_OUT_BTN",
         "ShopController.openPlaylistShop:interstitial", false, &FeatureExplainersTest::isA<Benefit800PlaylistInterstitial>},
        {"benefitDeactivate", "BenefitDeactivatePlaylist", "PLAYLIST_DEACTIVATE_TITLE", "EDIT_PLAYLIST_BTN",
         "ShopController.openOwnedPlaylistScreen:,edit,", false, &FeatureExplainersTest::isA<BenefitDeactivatePlaylist>},
        {"benefitTryBeforeYouBuy", "BenefitTryBeforeBuyInterstitial", "TRY_BEFORE_BUY_TITLE", "SEE_TRIALS_BTN",
         "ShopController.openPlaylistShop:interstitial", false, &FeatureExplainersTest::isA<BenefitTryBeforeBuyInterstitial>},
        {"benefitPlaylistSuggestions", "BenefitPlaylistSuggestionInterstitial", "PLAYLIST_SUGGESTION_TITLE", "CHECK_IT_OUT_BTN",
         "ShopController.openPlaylistShop:interstitial", false, &FeatureExplainersTest::isA<BenefitPlaylistSuggestionInterstitial>},
        {"buyPowerUp", "BuyPowerUpInterstitial", "GET_MORE_POWER_UPS_TITLE", "GET_MORE_POWER_UPS_BTN",
         "ShopController.openPowerupShop:interstitial", true, &FeatureExplainersTest::isA<BuyPowerUpInterstitial>},
    };
    for (const Case& c : cases) {
        calls.clear();
        auto screen = explainer(c.id, c.className);
        ASSERT_TRUE(c.isOfClass(screen)) << c.className;
        ASSERT_TRUE(screen->content()) << c.className;
        EXPECT_TRUE(screen->closeButton() && screen->closeButton()->visible()) << c.className;
        EXPECT_EQ(textOf(screen->content(), "title"), text(c.title)) << c.className;
        EXPECT_EQ(textOf(screen->content(), "button.text"), text(c.button)) << c.className;
        // Taken just before the tap because actions may remain from earlier cases. If it is 4, the
        // shop must see 4 when the click is tracked after the target opens, as for buyPowerUp, and
        // 5 when it is tracked before.
        const std::size_t actionsBefore = promoActions().size();
        tap(child(screen->content(), "button"));
        EXPECT_TRUE(has("quizCancelled")) << c.className;
        ASSERT_TRUE(has(c.target)) << c.className;
        EXPECT_EQ(promoActions().back(), std::string(c.id) + "/click") << c.className;
        EXPECT_EQ(targets.actionsAtTarget, actionsBefore + (c.clickAfterTarget ? 0 : 1)) << c.className;
    }
}

// Closing lets the game flow continue once and, unlike the explainer buttons that open a shop
// target, does not cancel the quiz.
TEST_F(FeatureExplainersTest, TheCloseButtonTracksCloseAndTheGameFlowGoesOn) {
    auto screen = explainer("benefit800Playlists", "Benefit800PlaylistInterstitial");
    tap(screen->closeButton());
    EXPECT_EQ(promoActions(), (Strings{"benefit800Playlists/close"}));
    EXPECT_EQ(count("flowGoesOn"), 1);
    EXPECT_FALSE(has("quizCancelled"));
}

TEST_F(FeatureExplainersTest, TheEmailExplainerEndsLikeTheCloseButtonThenPairsTheAddress) {
    auto user = std::make_shared<User>();
    // The user needs an address before the screen opens, as the button goes on to pair it.
    user->updateWithObject(Value::object({{"id", "me"}, {"email", "ada@example.com"}}), false);
    SessionProxy::instance().setUser(user);
    auto screen = explainer("freeCoinsFreePlaylist", "FreeCoinsFreePlaylistInterstitial");
    ASSERT_TRUE(isA<FreeCoinsFreePlaylistInterstitial>(screen));
    EXPECT_EQ(textOf(screen->content(), "freeCoinsTextField"), text("FREE_COINS"));
    EXPECT_EQ(textOf(screen->content(), "validateEmailTextField"), text("VALIDATE_EMAIL"));
    tap(child(screen->content(), "button"));
    // The button mixes two endings: the flow goes on as after a close, yet the action tracked is a
    // click. Comparing the whole action list below also rules out an extra close.
    EXPECT_EQ(count("flowGoesOn"), 1);
    EXPECT_FALSE(has("quizCancelled")) << "no trip home";
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "mainScreen"), 0);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "loadingScreen"), 1) << "the pairing has started";
    EXPECT_EQ(promoActions(), (Strings{"freeCoinsFreePlaylist/click"})) << "no close action";
}

// Suggestions take the slots from the front without gaps. With just the non-artist "Pop" known, it
// moves into slot 0; once the artist "Ann" is added she takes slot 0 and "Pop" moves to slot 1.
TEST_F(FeatureExplainersTest, SuggestionsFillTheFirstSlotsInOrderAndTheRestStayHidden) {
    struct Case {
        const char* name;
        std::vector<Value> playlists;
        Strings shown;
    };
    const auto playlist = [](const char* id, const char* name, bool artist) {
        return Value::object({{"genreId", id}, {"genreName", name}, {"dynamicPicUrl", std::string("https://pics.test/") + id},
                              {"categories", Value::list({artist ? "artist" : "pop"})}});
    };
    // The shop's playlists add up from case to case.
    const Case cases[] = {
        {"none", {}, {}},
        {"the first suggestion missing", {playlist("n1", "Pop", false)}, {"Pop"}},
        {"an artist and another playlist", {playlist("a1", "Ann", true)}, {"Ann", "Pop"}},
    };
    auto player = std::make_shared<User>();
    player->updateWithObject(Value::object({{"id", "me"}}), false);
    SessionProxy::instance().setUser(player);
    for (const Case& c : cases) {
        // The playlists must be in the catalogue before the explainer opens, since the covers are
        // checked without a later refresh.
        for (const Value& p : c.playlists) MusicShopController::processPlaylistData(p);
        auto screen = std::dynamic_pointer_cast<BenefitPlaylistSuggestionInterstitial>(
            explainer("benefitPlaylistSuggestions", "BenefitPlaylistSuggestionInterstitial"));
        ASSERT_TRUE(screen) << c.name;
        ASSERT_EQ(screen->covers().size(), 3u) << c.name;
        Strings shown;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& cover = *screen->covers()[i];
            // Cover and text must agree: with one name expected, slot 0 is visible and slots 1 and
            // 2 are hidden, whatever text the hidden ones hold.
            EXPECT_EQ(cover.cover()->visible(), i < c.shown.size()) << c.name << " slot " << i;
            EXPECT_EQ(cover.textField()->visible(), i < c.shown.size()) << c.name << " slot " << i;
            if (cover.cover()->visible()) shown.push_back(cover.textField()->text());
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(textOf(screen->content(), "suggestion"), text("PLAYLIST_SUGGESTION_SUGGESTION")) << c.name;
    }
}

TEST_F(FeatureExplainersTest, TheDemonstrationSwitchesItsLabelAndTurnsTheTooltipsOffAtItsFrames) {
    auto screen = explainer("benefitDeactivate", "BenefitDeactivatePlaylist");
    auto animation = child(screen->content(), "animation");
    ASSERT_TRUE(animation);
    const auto playTo = [&](int frame) {
        // Time moves in steps of 17 ms, short enough to stop on the wanted frame instead of
        // jumping over it. The limit of 1000 steps ends the loop if the frame is not met. Frames
        // are asked for in rising order.
        for (int i = 0; i < 1000 && animation->currentFrame() != frame; ++i) loop().advance(17);
        ASSERT_EQ(animation->currentFrame(), frame);
    };
    const auto toggle = [&](const char* tooltip) {
        auto t = child(animation, std::string(tooltip) + ".textfieldAnimation");
        // Frame 1 is the on state and frame 2 the off state; -1 for a missing clip can be mistaken
        // for neither.
        return t ? t->currentFrame() : -1;
    };
    playTo(70);
    // Read one frame before the switch, so that the comparison at frame 71 proves the label was
    // replaced there and was not already in place.
    const std::string artLabel = textOf(animation, "editSaveButton.textfield");
    playTo(71);
    EXPECT_EQ(textOf(animation, "editSaveButton.textfield"), explainerUpper(text("SAVE_BTN")));
    EXPECT_NE(artLabel, textOf(animation, "editSaveButton.textfield"));
    playTo(124);
    EXPECT_EQ(toggle("tooltip0"), 1) << "on until frame 125";
    playTo(170);
    EXPECT_EQ(toggle("tooltip0"), 2) << "the first playlist turned off";
    EXPECT_NE(toggle("tooltip2"), 2);
    playTo(215);
    EXPECT_EQ(toggle("tooltip2"), 2) << "the third playlist turned off";
    playTo(221);
    EXPECT_EQ(textOf(animation, "editSaveButton.textfield"), explainerUpper(text("EDIT_BTN")));
}

TEST_F(FeatureExplainersTest, ThePowerUpTitleShrinksToOneLine) {
    translationsOverride.texts["GET_MORE_POWER_UPS_TITLE"] = "A very long title that would never ever fit on one single line of the card";
    UIUtils::setTranslationManager(&translationsOverride);
    auto screen = explainer("buyPowerUp", "BuyPowerUpInterstitial");
    // The texts are taken while the screen is built, so the real manager can return right after.
    // Doing it before the assertions keeps an early exit from leaving a pointer to a member that
    // dies with the test.
    UIUtils::setTranslationManager(&TranslationManager::instance());
    auto title = screen->content()->getDescendantAs<TextField>("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->numLines(), 1);
}

TEST_F(FeatureExplainersTest, TheAnimatedClipsOfTheArtLoopFromReplay) {
    struct Case {
        const char* card;
        const char* animation;
        const char* watched;  // the clip the animation starts, a child of the card or of the animation
        int startsAt;
        int lastFrame;
    };
    const Case cases[] = {
        {"InterstitialFreeCoinsFreePlaylist", "character", "flyingCoins", 30, 155},
        {"InterstitialBuyPowerup", "character", "character.head", 63, 260},
    };
    for (const Case& c : cases) {
        auto card = ClipLibrary::instance().create(c.card);
        InterstitialArtScripts::attach(*card);
        stage->addChild(card);
        auto animation = child(card, c.animation);
        auto watched = child(card, c.watched);
        ASSERT_TRUE(animation && watched) << c.card;
        animation->gotoAndPlay(1);
        while (animation->currentFrame() < c.startsAt - 1) loop().advance(17);
        // One frame before its start the watched clip must still rest on frame 1. For the coins
        // that is animation frame 29; the next step reaches 30 and the clip is already on frame 2.
        EXPECT_EQ(watched->currentFrame(), 1) << c.card;
        loop().advance(17);
        EXPECT_EQ(animation->currentFrame(), c.startsAt) << c.card;
        EXPECT_EQ(watched->currentFrame(), 2) << c.card << ": started at its frame";
        while (animation->currentFrame() < c.lastFrame - 1) loop().advance(17);
        loop().advance(17);
        // The step from the last frame but one lands on the "replay" label, so for the coins the
        // animation goes from 154 straight to the label. A missing label gives -1, which no frame
        // equals, and fails the check.
        EXPECT_EQ(animation->currentFrame(), animation->frameOfLabel("replay").value_or(-1)) << c.card << ": loops from replay";
        stage->removeChild(card.get());
    }
}

}  // namespace
}  // namespace qx::test

/*
 * Opens the VIP popups, the feedback form and the interstitial variants through the screen manager
 * and checks their texts, when their futures settle and which screen their buttons lead to. Time
 * moves when a test advances the loop, so a check placed before an advance sees the state at the
 * tap itself, and one placed after it sees the state once the animation is over. The fixture signs
 * in a player who is not VIP but may take the trial, and puts recording fakes in place of text
 * inputs, the quiz controller and the interstitial manager. Tests that repeat a scenario in a loop
 * clear the shared records and close what they opened before the next round.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/display/MouseEvent.h"
#include "shop/vip/FancyBecomeVipInterstitial.h"
#include "shop/vip/VipFixture.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeQuizController.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {

namespace {

// Owns the fakes for the whole test, so screens may use them until the destructor has left the
// last screen.
class VipPopupsTest : public VipFixture {
protected:
    VipPopupsTest() {
        IStageTextFactory::install(&inputs);
        standIns.screen("HomeScreen", {standIns.marker("PvpListScreen")});
        standIns.screen("OpenerScreen");
        scriptVipItems();
        signInWithVip(R"({"isActive":false,"canUseTrial":true})");
    }
    // The body runs before the members are destroyed, so the test's last screen is left while the
    // fakes still exist. The factory pointer is cleared last, before the object it points to goes
    // away.
    ~VipPopupsTest() override {
        manager->showPlayScreen();
        loop().advance(2000);
        IStageTextFactory::install(nullptr);
    }
    // Sends the click straight to the overlay, without hit testing, so the popup lying over it
    // cannot take the tap.
    void tapOverlay() { manager->getOverlay()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK)); }
    // Gives null when another screen is current after the transition, so callers assert the result
    // before using it.
    std::shared_ptr<VipFeedbackScreen> openFeedback() {
        manager->showVipFeedbackScreen();
        loop().advance(2000);
        return std::dynamic_pointer_cast<VipFeedbackScreen>(manager->getCurrentScreen());
    }
    // The variant inside is drawn at random. Tests that need a certain one build it with
    // makeVariant instead of relying on the draw.
    std::shared_ptr<VipInterstitial> openInterstitial() {
        manager->showInterstitial(Value::object({{"id", "vip"}, {"displayClass", "VipInterstitial"}}));
        loop().advance(2000);
        return std::dynamic_pointer_cast<VipInterstitial>(manager->getCurrentScreen());
    }

    FakeStageTextFactory inputs;
    FakeQuizController quiz;
    FakeInterstitialManager interstitials;
};

// Three ways to close, one outcome: the future succeeds each time, while the callback runs once
// for the button and not at all for the back key or the overlay.
TEST_F(VipPopupsTest, YouAreVipFinishesOnAnyCloseAndRunsItsCallbackOnlyForItsButton) {
    for (const char* way : {"button", "back", "overlay"}) {
        SCOPED_TRACE(way);
        int clicked = 0;
        FuturePtr finished = manager->showYouAreVipPopUp([&] { ++clicked; });
        loop().advance(1000);
        auto shown = popup<YouAreVipPopUp>();
        ASSERT_TRUE(shown);
        EXPECT_EQ(textAt(shown->clip(), "title"), english("YOU_ARE_NOW_VIP"));
        EXPECT_EQ(textAt(shown->clip(), "button.text"), english("GREAT_BTN"));
        if (std::string(way) == "button") {
            // Two separate moments: the callback runs during the tap, but the future is still
            // pending until the clock has moved on. Code that waits for the future therefore
            // resumes later than the callback.
            tap(shown->clip()->getChildByName("button"));
            EXPECT_EQ(clicked, 1) << "at the tap, before the slide-out ends";
            EXPECT_EQ(outcome(finished), "pending");
        } else if (std::string(way) == "back") {
            backKey();
        } else {
            tapOverlay();
        }
        loop().advance(1000);
        EXPECT_EQ(outcome(finished), "success");
        EXPECT_EQ(clicked, std::string(way) == "button" ? 1 : 0);
    }
}

// The overlay is shared between popups, so a popup that ignores its taps must not leave it deaf
// for the one that follows.
TEST_F(VipPopupsTest, DeclineVipOfferIgnoresOverlayTapsAndTheOverlayServesTheNextPopUp) {
    manager->showScreen("OpenerScreen");
    loop().advance(2000);
    FuturePtr removed = manager->showDeclineVipOfferPopUp();
    loop().advance(1000);
    auto decline = popup<DeclineVipOfferPopUp>();
    ASSERT_TRUE(decline);
    tapOverlay();
    loop().advance(1000);
    // Compares the pointer, not just the type: the popup must be the same object, not a new one
    // opened in its place.
    EXPECT_EQ(popup<DeclineVipOfferPopUp>(), decline);
    EXPECT_EQ(outcome(removed), "pending");
    tap(decline->clip()->getChildByName("noButton"));
    EXPECT_EQ(outcome(removed), "success") << "closed at once, without the slide-out";
    // The next popup closes on an overlay tap again.
    FuturePtr next = manager->showYouAreVipPopUp(nullptr);
    loop().advance(1000);
    tapOverlay();
    loop().advance(1000);
    EXPECT_EQ(outcome(next), "success");
}

TEST_F(VipPopupsTest, BecomeVipOpensTheTabOverTheScreenWithoutTabsAndSettlesThePopUpsFuture) {
    manager->showScreen("OpenerScreen");
    loop().advance(2000);
    // Taken before the popup opens, so the later difference of one is the opener going under the
    // tab, and the popup itself must add nothing.
    const std::size_t history = manager->historySize();
    FuturePtr removed = manager->showDeclineVipOfferPopUp();
    loop().advance(1000);
    auto decline = popup<DeclineVipOfferPopUp>();
    ASSERT_TRUE(decline);
    EXPECT_EQ(textAt(decline->clip(), "yesButton.text"), english("BECOME_VIP"));
    tap(decline->clip()->getChildByName("yesButton"));
    loop().advance(2000);
    EXPECT_EQ(outcome(removed), "success");
    auto tab = current<ShopVipScreen>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->source(), "decline vip offer popup");
    EXPECT_EQ(manager->historySize(), history + 1);
    // The bar is built even here and merely hidden, so the test asks for its existence first and
    // its visibility second.
    ASSERT_TRUE(tab->tabs());
    EXPECT_FALSE(tab->tabs()->visible());
}

// The font starts at 26 and shrinks while both blocks together are taller than MAX_TEXT_HEIGHT,
// with 20 as the floor. One copy of the sentence stays at 26, three copies must fit at some size
// above 20, and sixty are too long even at 20 and stop there.
TEST_F(VipPopupsTest, WhatIsVipShrinksTheOtherFeaturesUntilBothBlocksFitButNeverBelowTwenty) {
    struct Case {
        int repeat;
        bool fits;
    };
    // Read before the loop replaces the text under this key, so every case repeats the plain
    // sentence.
    const std::string plus = english("VIP_MOBILE_SHOP_DESCRIPTION_PLUS", Value::object({{"nb", "300"}}));
    for (const Case& c : {Case{1, true}, Case{3, true}, Case{60, false}}) {
        SCOPED_TRACE(c.repeat);
        std::string text;
        for (int i = 0; i < c.repeat; ++i) text += plus + " ";
        translations.texts["VIP_MOBILE_SHOP_DESCRIPTION_PLUS"] = text;
        // Must be in place before the popup opens, because the popup measures its text as it is
        // laid out. The end of the round puts the normal manager back.
        UIUtils::setTranslationManager(&translations);
        manager->showVipPopUp();
        loop().advance(1000);
        auto what = popup<WhatIsVipPopup>();
        ASSERT_TRUE(what);
        auto features = what->clip()->getDescendantAs<DisplayObjectContainer>("topFeatures");
        auto other = what->clip()->getDescendantAs<TextField>("otherFeatures");
        ASSERT_TRUE(features && other);
        const int size = other->getTextFormat().size.value_or(0);
        const double total = features->height() + other->height();
        if (c.repeat == 1) {
            EXPECT_EQ(size, 26) << "a short text keeps its size";
        }
        // Shrunk while too tall and above 20: it fits, or it stands at 20.
        if (size > 20) {
            // The height is checked only above the floor, since a text that stopped at 20 may be
            // taller than the limit.
            EXPECT_LE(total, WhatIsVipPopup::MAX_TEXT_HEIGHT);
        }
        if (c.fits) {
            EXPECT_GT(size, 20);
        } else {
            EXPECT_EQ(size, 20);
        }
        EXPECT_GE(size, 20);
        // The three items stack in order, each below the one before.
        const auto y = [&](const char* n) { return features->getChildByName(n)->y(); };
        EXPECT_LT(y("unlimited"), y("challenge"));
        EXPECT_LT(y("challenge"), y("adFree"));
        // Closed before the next round, so the next lookup finds the popup built from the new
        // text.
        manager->removePopup();
        UIUtils::setTranslationManager(&TranslationManager::instance());
    }
}

// The send button follows the length of the text in both directions: nine characters are too few,
// ten are enough, and deleting one locks it again.
TEST_F(VipPopupsTest, FeedbackSendsFromTenCharactersOnceAndGoesBackHome) {
    manager->showPlayScreen();
    loop().advance(2000);
    manager->showScreen("OpenerScreen", {}, true);
    loop().advance(2000);
    auto screen = openFeedback();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->inputId(), "COMMENTS0");
    // Home and the opener were both opened before the form, yet one entry is left: the opener is
    // dropped, so leaving the form leads home.
    EXPECT_EQ(manager->historySize(), 1u) << "only home stays under it";
    FakeStageText& input = inputs.last();
    input.type("123456789");
    EXPECT_FALSE(screen->canSend());
    input.type("0");
    EXPECT_TRUE(screen->canSend());
    // A deletion played by hand: the key goes down, the text is cut from ten characters to nine,
    // and the change is reported. The form has to read the length again at the change, not just
    // count what was typed.
    input.fireKeyDown(8);
    input.currentText = "123456789";
    input.fireChange();
    EXPECT_FALSE(screen->canSend());
    input.type("!");
    ASSERT_TRUE(screen->canSend());
    tap(screen->form()->getChildByName("sendButton"));
    EXPECT_TRUE(input.disposed) << "taken off the display at once";
    loop().advance(2000);
    auto back = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className, "HomeScreen");
}

// The number in the id grows with each form built, so a second form never answers to the id of the
// first, even after that one is gone.
TEST_F(VipPopupsTest, EachFeedbackScreenNumbersItsInputAndLeavingByBackDisposesIt) {
    manager->showPlayScreen();
    loop().advance(2000);
    auto first = openFeedback();
    ASSERT_TRUE(first);
    // Kept as its own pointer, because the input of the second form becomes the latest one in the
    // factory.
    auto firstInput = inputs.made.back();
    EXPECT_EQ(first->inputId(), "COMMENTS0");
    backKey();
    loop().advance(2000);
    EXPECT_TRUE(firstInput->disposed) << "left by back, the input goes with the screen";
    EXPECT_FALSE(Game::getNativeTextById("COMMENTS0"));
    auto second = openFeedback();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->inputId(), "COMMENTS1");
    EXPECT_TRUE(Game::getNativeTextById("COMMENTS1"));
}

TEST_F(VipPopupsTest, ASecondFeedbackScreenDisposesTheInputOfTheFirst) {
    auto first = openFeedback();
    ASSERT_TRUE(first);
    auto firstInput = inputs.made.back();
    ASSERT_TRUE(Game::getNativeTextById("COMMENTS0"));
    // Both alive at once: the second disposes the first's input as it is built.
    auto second = std::make_shared<VipFeedbackScreen>();
    // Put on the stage directly, past the manager, so the first form is not left and its input can
    // only be disposed by the second one.
    stage->addChild(second);
    EXPECT_EQ(second->inputId(), "COMMENTS1");
    EXPECT_TRUE(firstInput->disposed);
    EXPECT_FALSE(Game::getNativeTextById("COMMENTS0"));
    // The manager doesn't know this screen, so the test has to destroy it and take it off the
    // stage itself.
    second->destroy();
    UIUtils::removeFromParent(second);
}

// With a fixed seed, 400 draws over four types should give about 100 each, and 71 to 129 are
// accepted. The two calls after the loop pin the ends of the range: 0 gives type 1, and a value
// just below 1 gives type 4.
TEST_F(VipPopupsTest, TheInterstitialVariantIsDrawnEvenlyAndBuiltOnce) {
    RandomScope random(98);
    // Five slots because types count from 1; slot 0 is unused.
    int counts[5] = {};
    for (int i = 0; i < 400; ++i) ++counts[VipInterstitial::typeFor(random.random().nextDouble())];
    for (int type = 1; type <= 4; ++type) {
        EXPECT_GT(counts[type], 70) << type;
        EXPECT_LT(counts[type], 130) << type;
    }
    EXPECT_EQ(VipInterstitial::typeFor(0), 1);
    EXPECT_EQ(VipInterstitial::typeFor(0.999999), 4);
    auto screen = openInterstitial();
    ASSERT_TRUE(screen);
    const auto content = screen->content();
    ASSERT_TRUE(content);
    // Removing and adding the screen again repeats its arrival on the stage. The local pointer
    // keeps it alive in between, and the same content pointer afterwards shows that no second
    // variant was drawn.
    screen->parent()->removeChild(screen.get());
    stage->addChild(screen);
    EXPECT_EQ(screen->content(), content) << "added again, it keeps its variant";
    EXPECT_EQ(interstitials.calls.size() >= 1, true);
}

// The perk lines of the three plain variants.
TEST_F(VipPopupsTest, ThePlainVariantsShowTheirTitlesAndPerkLines) {
    struct Case {
        int type;
        const char* id;
        const char* title;
        std::vector<const char*> lines;
    };
    // The order of the lines matters. Types 1 and 2 have the same six perks with the second and
    // third swapped, and type 3 has five because its title already speaks of the ads.
    const Case cases[] = {
        {1, "vip_becomeVipToday", "BECOME_VIP_TOOLTIP_TITLE",
         {"VIP_PERK_ENTIRE_PLAYLISTS_CATALOG", "VIP_PERK_XP_NOTE", "VIP_PERK_NO_ADS", "VIP_PERK_UP_TO_300_GAMES",
          "VIP_PERK_EXCLUSIVE_PARTIES", "VIP_PERK_LONGER_CLIPS_BETTER_QUALITY"}},
        {2, "vip_playMoreGames", "VIP_TITLE_N_GAMES_SAME_TIME",
         {"VIP_PERK_ENTIRE_PLAYLISTS_CATALOG", "VIP_PERK_NO_ADS", "VIP_PERK_XP_NOTE", "VIP_PERK_UP_TO_300_GAMES",
          "VIP_PERK_EXCLUSIVE_PARTIES", "VIP_PERK_LONGER_CLIPS_BETTER_QUALITY"}},
        {3, "vip_no3rdPartyAds", "VIP_TITLE_NO_ADS",
         {"VIP_PERK_ENTIRE_PLAYLISTS_CATALOG", "VIP_PERK_XP_NOTE", "VIP_PERK_UP_TO_300_GAMES", "VIP_PERK_EXCLUSIVE_PARTIES",
          "VIP_PERK_LONGER_CLIPS_BETTER_QUALITY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto variant = VipInterstitial::makeVariant(c.type, nullptr);
        stage->addChild(variant);
        EXPECT_EQ(variant->trackingId(), c.id);
        EXPECT_EQ(textAt(variant->content(), "title.textfield"), english(c.title));
        std::vector<std::string> shown;
        // Looks through all six field names and skips missing or empty ones, so type 3 passes with
        // five lines while a surplus line in any variant would fail the comparison.
        for (int i = 0; i < 6; ++i)
            if (auto f = variant->content()->getDescendantAs<TextField>("feature" + std::to_string(i)); f && !f->text().empty())
                shown.push_back(f->text());
        std::vector<std::string> expected;
        for (const char* key : c.lines) expected.push_back(english(key));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(textAt(variant->content(), "button.text"), english("START_ONE_MONTH_VIP_TRIAL"));
        UIUtils::removeFromParent(variant);
    }
}

// Two openers are stacked over home first, so that a history of one entry afterwards proves they
// were cleared and not merely absent.
TEST_F(VipPopupsTest, TheVariantButtonCancelsTheGameClearsToHomeAndOpensTheTabWithItsId) {
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        quiz.calls.clear();
        manager->showPlayScreen();
        loop().advance(2000);
        manager->showScreen("OpenerScreen", {}, true);
        loop().advance(2000);
        manager->showScreen("OpenerScreen", {}, true);
        loop().advance(2000);
        auto screen = openInterstitial();
        ASSERT_TRUE(screen);
        // Added over the variant the screen drew, so all four types are tested whatever the draw
        // was.
        auto variant = VipInterstitial::makeVariant(type, nullptr);
        screen->addChild(variant);
        loop().advance(600);
        tap(variant->content()->getChildByName("button"));
        loop().advance(2000);
        EXPECT_EQ(quiz.calls, std::vector<std::string>{"QuizController.cancelQuiz"});
        auto tab = current<ShopVipScreen>();
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->source(), variant->trackingId());
        EXPECT_EQ(manager->historySize(), 1u) << "home only";
    }
}

TEST_F(VipPopupsTest, CloseAndBackRunTheBaseClose) {
    for (const char* way : {"close", "back"}) {
        SCOPED_TRACE(way);
        quiz.calls.clear();
        auto screen = openInterstitial();
        ASSERT_TRUE(screen);
        if (std::string(way) == "close") {
            // Where no child has that name, the button is searched for by kind: a movie clip among
            // the screen's children that isn't the variant. If several match, the last one is
            // taken.
            auto close = std::dynamic_pointer_cast<DisplayObjectContainer>(screen)->getChildByName("closeButton");
            if (!close)
                for (int i = 0; i < screen->numChildren(); ++i)
                    if (std::dynamic_pointer_cast<MovieClip>(screen->getChildAt(i)) && screen->getChildAt(i) != screen->content())
                        close = screen->getChildAt(i);
            tap(close);
        } else {
            backKey();
        }
        // An exact list, so a second close call would fail, as would cancelQuiz, which belongs to
        // the variant's button.
        EXPECT_EQ(quiz.calls, std::vector<std::string>{"QuizController.closeInterstitial"});
        manager->showPlayScreen();
        loop().advance(2000);
    }
}

// The clip rests on frame 1 without a panel. The tap moves it to frame 2, where the panel exists
// but is still blank, and the texts arrive when playback reaches PERKS_FRAME.
TEST_F(VipPopupsTest, AllPerksFillsItsPanelOnlyWhenPlayedFromSeePerksReachesFrame21) {
    auto variant = std::make_shared<FancyBecomeVipInterstitial>(nullptr);
    stage->addChild(variant);
    const auto& clip = variant->content();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    loop().advance(2000);
    EXPECT_EQ(clip->currentFrame(), 1) << "held on its first frame";
    EXPECT_EQ(textAt(clip, "perks.perksTitleText"), "<none>") << "the panel is not on frame 1";
    tap(clip->getChildByName("seePerksButton"));
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(textAt(clip, "perks.perksTitleText"), "");
    loop().advance(2000);
    EXPECT_EQ(clip->currentFrame(), FancyBecomeVipInterstitial::PERKS_FRAME);
    EXPECT_EQ(textAt(clip, "perks.perksTitleText"), english("VIP_PERKS_TITLE"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textAt(clip, "perks.textfield" + std::to_string(i)), english(FancyBecomeVipInterstitial::PERK_KEYS[i]));
    UIUtils::removeFromParent(variant);
}

}  // namespace
}  // namespace qx::test

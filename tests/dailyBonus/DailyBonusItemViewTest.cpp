/*
 * Builds single bonus cards from JSON, sets them on clips in a shared container and checks what
 * the views show, play and report as virtual time passes. A test usually makes the model with
 * card(), the clip with place() and the view with view(), then starts an animation and moves the
 * clock with advance(), because the returned futures settle as the loop runs unless the animation
 * is skipped. Tests that read a countdown call holdCalendar() first, since those texts depend on
 * how many cards the player has claimed. The last test draws the same views into pictures and
 * counts the pixels they left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "dailyBonus/MasteryBonusView.h"
#include "platform/display/BitmapData.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "dailyBonus/views/DailyBonusItemView.h"
#include "dailyBonus/views/LastDayBonusItemView.h"
#include "dailyBonus/views/LastDayBonusItemViewV2.h"
#include "dailyBonus/views/SeventhDayBonusItemView.h"
#include "dailyBonus/views/NormalDayBonusItemView.h"
#include "dailyBonus/views/SeventhDayBonusItemViewV2.h"
#include "dailyBonus/views/ThirdDayBonusItemView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakePictureCache.h"
#include "support/FakeSoundManager.h"
#include "support/SessionFixture.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {
namespace {

// Card views on their art in a calendar container, with the player's calendar, on virtual time.
class DailyBonusItemViewTest : public SessionFixture {
protected:
    // The sound manager is handed over as a raw pointer to a fixture member, which already exists
    // when this body runs. The destructor takes it back, so UIUtils does not keep a pointer to a
    // destroyed object between tests.
    DailyBonusItemViewTest() {
        TweenHelper::init();
        TranslationManager::instance().init();
        UIUtils::setSoundManager(&sounds);
    }
    ~DailyBonusItemViewTest() override { UIUtils::setSoundManager(nullptr); }

    // Expects well-formed JSON: the right side is taken without asking whether the parse
    // succeeded.
    static Value parse(const std::string& json) { return Json::parse(json).getRight(); }
    // The day index counts from zero and is set apart from the JSON, so day 7 is written as 6 and
    // day 28 as 27.
    static DailyBonusItemPtr card(const std::string& json, int dayIndex) {
        auto item = DailyBonusItem::getFromObject(parse(json));
        item->setDayIndex(dayIndex);
        return item;
    }
    // Expected texts come from the same translation manager the constructor set up, so the checks
    // compare keys and values and do not depend on the wording.
    static std::string text(const std::string& key, const Value& values = {}) {
        return TranslationManager::instance().getText(key, values);
    }
    // The player holds a calendar whose first `given` cards are claimed, at that streak tier.
    void holdCalendar(int given, int tier = 0) {
        // With given = 3, cards 0, 1 and 2 carry a claimedReward and the other 25 hold just their
        // base reward. The comma goes before each card except the first, which keeps the array
        // valid.
        std::string cards;
        for (int i = 0; i < 28; ++i)
            cards += std::string(i ? "," : "") + R"({"baseReward":{"cash":100})" +
                     (i < given ? R"(,"claimedReward":{"cash":100})" : "") + "}";
        // The closing text ends the array, the dailyBonus object and the outer object in that
        // order, so masteryBonusTier belongs to the user and not to the calendar.
        proxy().getUser()->updateWithObject(
            parse(R"({"masteryBonusTier":)" + std::to_string(tier) +
                  R"(,"dailyBonus":{"lastUpdateDate":1699999000,"nextRewardDate":1700086400,"calendar":[)" + cards +
                  "]}}"),
            false);
    }
    // An editor card clip of that art placed in the container like the calendar does.
    MovieClipPtr place(const std::string& linkage, const std::string& name, double x = 120, double y = 340,
                       double scale = 0.35) {
        // The clip goes on top of those placed before it, so the order of place() calls decides
        // the child indices that tests check. The default position and scale also serve as
        // expected values, for instance where a card must not have moved.
        MovieClipPtr clip = ClipLibrary::instance().create(linkage);
        clip->setName(name);
        clip->setX(x);
        clip->setY(y);
        clip->setScaleX(scale);
        clip->setScaleY(scale);
        container->addChild(clip);
        return clip;
    }
    // Keeps a reference in the fixture, so a view outlives an expression such as view(...)->clip()
    // that drops the returned pointer. If the factory's view is of another type the cast gives
    // null, which is stored and returned as it is.
    std::shared_ptr<DailyBonusItemView> view(const DailyBonusItemPtr& item, const MovieClipPtr& clip) {
        auto v = std::dynamic_pointer_cast<DailyBonusItemView>(DailyBonusItemView::getBonusItemView(item, clip));
        views.push_back(v);
        return v;
    }
    // The cast drops a fraction of a millisecond, so a wait worked out from a running sum may fall
    // one millisecond short. The time checks leave a margin wider than that.
    void advance(double seconds) { loop().advance(static_cast<long long>(seconds * 1000)); }
    // Counts one sound among those recorded, because a turn also plays a sound when it starts.
    int winSounds() const {
        int n = 0;
        for (const auto& s : sounds.played) n += s == SoundBundler::DailyBonusWinItem;
        return n;
    }
    // The path may go through several levels with dots, as in "reward.playlist". A null parent, or
    // one that holds no children, gives null, since the cast of a null pointer is null too.
    static DisplayObjectPtr part(const DisplayObjectPtr& parent, const std::string& path) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(parent);
        return container ? container->getDescendant(path) : nullptr;
    }
    // A missing clip gives a marker text instead of a null access, so the comparison fails with a
    // readable message.
    static std::string label(const DisplayObjectPtr& clip) {
        auto c = std::dynamic_pointer_cast<MovieClip>(clip);
        return c ? c->currentLabel() : "<none>";
    }
    static std::string textOf(const DisplayObjectPtr& field) {
        auto f = std::dynamic_pointer_cast<TextField>(field);
        return f ? f->text() : "<none>";
    }

    // Members are destroyed in reverse order: the views go first, then the container with their
    // clips, then the sound recorder.
    FakeSoundManager sounds;
    std::shared_ptr<Sprite> container = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<DailyBonusItemView>> views;
};

TEST_F(DailyBonusItemViewTest, TheFactoryPicksTheViewOfEachCard) {
    enum Kind { Normal, Surprise, Seventh, Last };
    struct Case {
        const char* name;
        const char* json;
        int dayIndex;
        Kind kind;
    };
    // The table fixes which rule wins. A redo pick comes before the day number, so index 6 with a
    // redo pick is a surprise card while index 6 without one is a seventh day. Indices 6, 13 and
    // 20 share a view, and 27, also the end of a week, has its own.
    const Case cases[] = {
        {"an ordinary day", R"({"baseReward":{"cash":100}})", 2, Normal},
        {"a redo pick on an ordinary day", R"({"baseReward":{"cash":100},"redoPick":{"tickets":2}})", 2, Surprise},
        {"a redo pick on a seventh day", R"({"baseReward":{"vipMinutes":30},"redoPick":{"tickets":2}})", 6, Surprise},
        {"a redo pick on day 28", R"({"baseReward":{"masteryBonusTier":1},"redoPick":{"cash":5}})", 27, Surprise},
        {"day 7", R"({"baseReward":{"vipMinutes":30}})", 6, Seventh},
        {"day 14", R"({"baseReward":{"masteryBonusTier":1}})", 13, Seventh},
        {"day 21", R"({"baseReward":{"thankYouBadge":1}})", 20, Seventh},
        {"day 28", R"({"baseReward":{"masteryBonusTier":1}})", 27, Last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The art is the same in every case, so the choice can come only from the item.
        auto v = view(card(c.json, c.dayIndex), place("dailyBonus_CardV2", "card"));
        ASSERT_TRUE(v);
        EXPECT_EQ(dynamic_cast<ThirdDayBonusItemView*>(v.get()) != nullptr, c.kind == Surprise);
        EXPECT_EQ(dynamic_cast<LastDayBonusItemViewV2*>(v.get()) != nullptr, c.kind == Last);
        // The last-day view is expected to be a seventh-day view as well, so this cast succeeds
        // for both kinds. The other three casts must match exactly one kind.
        EXPECT_EQ(dynamic_cast<SeventhDayBonusItemViewV2*>(v.get()) != nullptr, c.kind == Seventh || c.kind == Last);
        EXPECT_EQ(dynamic_cast<NormalDayBonusItemView*>(v.get()) != nullptr, c.kind == Normal);
    }
}

TEST_F(DailyBonusItemViewTest, APlaylistCardTakesTheEditorClipsPlaceAtEveryLayout) {
    // The neighbours on both sides make the slot visible: the card under test sits at index 1 of
    // 3, and a replacement added at the end would land at index 2.
    place("dailyBonus_CardV2", "card1", 10, 20);
    MovieClipPtr editor = place("dailyBonus_CardV2", "card3", 200, 300, 0.4);
    // A vertical scale unlike the horizontal one shows whether both are copied separately.
    editor->setScaleY(0.45);
    place("dailyBonus_CardV2", "card4", 400, 20);
    auto item = card(R"({"baseReward":{"playlist":{"genreId":"g1","genreName":"Rock"}}})", 2);
    for (int layout = 0; layout < 2; ++layout) {
        SCOPED_TRACE(layout);
        // The second pass finds the clip that the first pass put in, already a playlist card, and
        // that one must be replaced in the same way. The lookup works because the new clip took
        // over the name and destroy() leaves it in the container.
        MovieClipPtr before = std::dynamic_pointer_cast<MovieClip>(container->getChildByName("card3"));
        ASSERT_TRUE(before);
        auto v = view(item, before);
        const MovieClipPtr& now = v->clip();
        EXPECT_NE(now, before);
        // The old clip must be out of the container; otherwise two clips named card3 would lie on
        // top of each other.
        EXPECT_EQ(before->parent(), nullptr);
        EXPECT_EQ(now->linkageName(), DailyBonusItemView::PLAYLIST_CARD);
        EXPECT_EQ(container->getChildByName("card3"), now);
        EXPECT_EQ(container->getChildIndex(now), 1);
        EXPECT_EQ(container->numChildren(), 3);
        EXPECT_DOUBLE_EQ(now->x(), 200);
        EXPECT_DOUBLE_EQ(now->y(), 300);
        EXPECT_DOUBLE_EQ(now->scaleX(), 0.4);
        EXPECT_DOUBLE_EQ(now->scaleY(), 0.45);
        v->destroy();
    }
}

TEST_F(DailyBonusItemViewTest, ATurnSwapsTheFacesOnceAsItPassesMinus89Degrees) {
    auto item = card(R"({"baseReward":{"cash":100}})", 3);
    item->setIsTodaysItem(true);
    auto v = view(item, place("dailyBonus_CardV2", "card4"));
    const MovieClipPtr& clip = v->clip();
    // The faces are taken by index before the turn and then compared with their names, which pins
    // down the child order of the art as well.
    const DisplayObjectPtr faceUp = clip->getChildAt(0);
    const DisplayObjectPtr faceDown = clip->getChildAt(1);
    ASSERT_EQ(faceUp, clip->getChildByName("reward"));
    ASSERT_EQ(faceDown, clip->getChildByName("facedown"));

    FuturePtr turned = v->doFlipAnimation();
    // The opening sound is expected at once, before the clock has moved.
    EXPECT_EQ(sounds.played, std::vector<std::string>{SoundBundler::BonusCardComesUp});
    // Step through the turn: the faces swap exactly when the angle passes -89 degrees.
    double elapsed = 0;
    bool swappedEarly = false;
    // The bound ends the loop after about 60 steps if the card does not flip, and the assertion
    // below then reports it. The |= keeps an early swap on record even if later steps look right.
    while (elapsed < 1.2 && !v->isFlipped()) {
        advance(0.02);
        elapsed += 0.02;
        if (!v->isFlipped()) swappedEarly |= faceUp->visible() || !faceDown->visible();
        // The angle falls from 0 into the negative, so the first sample after the swap must
        // already be below -89.
        if (v->isFlipped()) { EXPECT_LT(clip->rotationY(), -89); }
    }
    EXPECT_FALSE(swappedEarly);
    ASSERT_TRUE(v->isFlipped());
    EXPECT_TRUE(faceUp->visible());
    EXPECT_FALSE(faceDown->visible());
    EXPECT_EQ(winSounds(), 1);

    // The two waits bracket the length of the turn: at 1.28 s it still runs and at 1.32 s it is
    // over, which gives about 1.3 s from the start.
    advance(1.28 - elapsed);
    EXPECT_FALSE(turned->isComplete());
    advance(0.04);
    EXPECT_TRUE(turned->isComplete());
    EXPECT_EQ(winSounds(), 1);
    // The clip was placed at 120, 340 with a scale of 0.35; the turn leaves it at full size on the
    // container's origin.
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1);
    EXPECT_DOUBLE_EQ(clip->x(), 0);
    EXPECT_DOUBLE_EQ(clip->z(), 0);

    // A second turn goes back to 0 degrees, swaps nothing and plays no win sound.
    FuturePtr again = v->doFlipAnimation();
    advance(1.5);
    EXPECT_TRUE(again->isComplete());
    // The angle is the outcome of tween arithmetic, so it is compared with a tolerance.
    EXPECT_NEAR(clip->rotationY(), 0, 1e-9);
    EXPECT_EQ(winSounds(), 1);
    EXPECT_FALSE(faceUp->visible());  // the turn hid it again and the check no longer runs
}

TEST_F(DailyBonusItemViewTest, ATurnStartingAbove89DegreesTurnsBackTo0) {
    auto item = card(R"({"baseReward":{"cash":100}})", 3);
    item->setIsTodaysItem(true);
    auto v = view(item, place("dailyBonus_CardV2", "card4"));
    // The starting angle is the one difference from the first turn of the test above. From 120
    // back to 0 the angle does not come near -89, so no swap and no win sound are expected.
    v->clip()->setRotationY(120);
    FuturePtr turned = v->doFlipAnimation();
    advance(1.5);
    EXPECT_TRUE(turned->isComplete());
    EXPECT_NEAR(v->clip()->rotationY(), 0, 1e-9);
    EXPECT_FALSE(v->isFlipped());
    EXPECT_EQ(winSounds(), 0);
}

TEST_F(DailyBonusItemViewTest, DetailsAtOnceAndTheReturnUnderTheOtherCards) {
    holdCalendar(3);
    // One card is placed before and one after the card under test, so it starts at index 1 and
    // both the rise to the top and the later drop to the bottom can be told apart from staying
    // put.
    place("dailyBonus_CardV2", "card1");
    auto v = view(card(R"({"baseReward":{"cash":100}})", 5), place("dailyBonus_CardV2", "card6", 300, 500, 0.35));
    place("dailyBonus_CardV2", "card7");
    // The flag skips the animation: the future is complete on return, and the size, position and
    // texts can be read without moving the clock.
    FuturePtr shown = v->showDetails(true);
    EXPECT_TRUE(shown->isComplete());
    const MovieClipPtr& clip = v->clip();
    // The enlarged card must be the last child, or its neighbours would be drawn over it.
    EXPECT_EQ(container->getChildIndex(clip), container->numChildren() - 1);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1);
    EXPECT_DOUBLE_EQ(clip->x(), 0);
    EXPECT_DOUBLE_EQ(clip->y(), 0);
    const DisplayObjectPtr faceDown = clip->getChildByName("facedown");
    EXPECT_EQ(label(faceDown), "details");
    EXPECT_EQ(textOf(part(faceDown, "title")), text("LUCKY_CARD"));
    // Three days ahead of the current day (the fourth card): "in 3 days".
    EXPECT_EQ(textOf(part(faceDown, "text")), text("DAILYBONUS_REWARD_DAYS", Value::object({{"numDays", 3}})));
    EXPECT_DOUBLE_EQ(part(faceDown, "title")->alpha(), 1);

    FuturePtr back = v->returnToLast();
    // The return takes about one second: unfinished at 0.9 s, finished at 1.1 s.
    advance(0.9);
    EXPECT_FALSE(back->isComplete());
    advance(0.2);
    EXPECT_TRUE(back->isComplete());
    // The card ends below its neighbours at index 0, not at its former index 1, while position and
    // scale go back to the values from place().
    EXPECT_EQ(container->getChildIndex(clip), 0);
    EXPECT_DOUBLE_EQ(clip->x(), 300);
    EXPECT_DOUBLE_EQ(clip->scaleY(), 0.35);
    EXPECT_EQ(faceDown->visible(), true);
    // Frames count from 1, so the face-down side is back on its first frame after the "details"
    // label.
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(faceDown)->currentFrame(), 1);
}

TEST_F(DailyBonusItemViewTest, DetailsTake1Point3SecondsAndANewAnimationFinishesTheRunningOne) {
    holdCalendar(3);
    auto v = view(card(R"({"baseReward":{"cash":100}})", 5), place("dailyBonus_CardV2", "card6"));
    FuturePtr shown = v->showDetails();
    // Unfinished at 1.2 s and finished at 1.35 s, which brackets the 1.3 s.
    advance(1.2);
    EXPECT_FALSE(shown->isComplete());
    advance(0.15);
    EXPECT_TRUE(shown->isComplete());

    FuturePtr back = v->returnToLast();
    FuturePtr again = v->showDetails();  // finishes the return at once
    EXPECT_TRUE(back->isComplete());
    EXPECT_FALSE(again->isComplete());
    // Destroyed mid-way, the animation is dropped unfinished.
    v->destroy();
    // Two seconds exceed the whole animation, so a future still open here shows that it was
    // dropped and not merely late. Code waiting for it after destroy() would get no answer.
    advance(2);
    EXPECT_FALSE(again->isComplete());
}

TEST_F(DailyBonusItemViewTest, IconsAndMarksFollowTheRewardAndTheDay) {
    struct Case {
        const char* name;
        const char* json;
        int dayIndex;
        bool given;
        const char* frame;
    };
    // The frame depends on the reward, the day and the kind of card. Cash at index 2 gives "coins"
    // and at index 21 "mediumcoins", while a surprise card takes the medium frame even at index 2.
    // Rewards without a medium frame keep the plain one.
    const Case cases[] = {
        {"coins on an ordinary day", R"({"baseReward":{"cash":100}})", 2, false, "coins"},
        {"coins on day 22", R"({"baseReward":{"cash":100}})", 21, false, "mediumcoins"},
        {"power-ups on day 26", R"({"baseReward":{"powerups":3}})", 25, false, "mediumpowerups"},
        {"tickets on day 26", R"({"baseReward":{"tickets":3}})", 25, false, "mediumtickets"},
        {"VIP days have no medium frame", R"({"baseReward":{"vipDays":1}})", 21, false, "vip"},
        {"a surprise card asks for medium", R"({"baseReward":{"tickets":3},"redoPick":{"cash":1}})", 2, false,
         "mediumtickets"},
        {"a surprise playlist is small", R"({"baseReward":{"playlist":true},"redoPick":{"cash":1}})", 2, false,
         "small"},
        {"gold rush", R"({"baseReward":{"goldRush":1}})", 4, true, "goldrush"},
        {"party time", R"({"baseReward":{"partyTime":1}})", 4, true, "partytime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = card(c.json, c.dayIndex);
        // Marks the card as received in the model alone; the JSON of these cases has no claimed
        // reward.
        if (c.given) item->setAsGiven();
        auto v = view(item, place("dailyBonus_CardV2", "card"));
        EXPECT_EQ(label(v->clip()->getChildByName("reward")), c.frame);
    }

    // A given doubled card: both doubled marks, no single mark; a given single card: the mark.
    auto doubled = card(R"({"baseReward":{"cash":100},"claimedReward":{"cash":200}})", 4);
    // The model is checked first: 200 claimed against a base of 100 counts as doubled, so a
    // failure below points to the view.
    ASSERT_TRUE(doubled->hasBeenGiven());
    ASSERT_TRUE(doubled->reward()->isDouble());
    auto reward = view(doubled, place("dailyBonus_CardV2", "card5"))->clip()->getChildByName("reward");
    for (const char* mark : {"checkmark2Left", "checkmark2Right"}) {
        EXPECT_TRUE(part(reward, mark)->visible()) << mark;
        EXPECT_DOUBLE_EQ(part(reward, mark)->alpha(), 1) << mark;
    }
    EXPECT_FALSE(part(reward, "checkmark")->visible());
    // The claimed 100 equals the base of 100, so the card is given but not doubled and the roles
    // of the marks are reversed.
    auto single = view(card(R"({"baseReward":{"cash":100},"claimedReward":{"cash":100}})", 4),
                       place("dailyBonus_CardV2", "card5"))
                      ->clip()
                      ->getChildByName("reward");
    EXPECT_TRUE(part(single, "checkmark")->visible());
    EXPECT_DOUBLE_EQ(part(single, "checkmark")->alpha(), 1);
    EXPECT_FALSE(part(single, "checkmark2Left")->visible());
}

TEST_F(DailyBonusItemViewTest, AClickOnTheCardReachesListenersWithTheViewAsTarget) {
    auto v = view(card(R"({"baseReward":{"cash":100}})", 2), place("dailyBonus_CardV2", "card3"));
    std::vector<EventDispatcher*> targets;
    // The clip dispatches the click and the view passes it on as its own, so a listener can tell
    // which card was hit from the target.
    v->addEventListener("click", [&](Event& e) { targets.push_back(e.target()); });
    v->clip()->dispatchEvent(std::make_shared<Event>("click"));
    EXPECT_EQ(targets, std::vector<EventDispatcher*>{v.get()});
    v->destroy();
    // The clip is still reachable after destroy(), but its clicks must no longer be passed on, so
    // the count stays at 1.
    v->clip()->dispatchEvent(std::make_shared<Event>("click"));
    EXPECT_EQ(targets.size(), 1u);
}

TEST_F(DailyBonusItemViewTest, ARevivedCardPopsInWithItsFace) {
    auto v = view(card(R"({"baseReward":{"cash":100}})", 4), place("dailyBonus_CardV2", "card5"));
    // The start pose is set at once: the checks before advance() see the small, tilted card with
    // its reward face already showing, so no turn is involved.
    FuturePtr revived = v->showRevive();
    const MovieClipPtr& clip = v->clip();
    EXPECT_DOUBLE_EQ(clip->scaleX(), 0.3);
    EXPECT_DOUBLE_EQ(clip->rotation(), 10);
    EXPECT_TRUE(clip->getChildByName("reward")->visible());
    EXPECT_FALSE(clip->getChildByName("facedown")->visible());
    // A little over a second is enough for the card to reach full size and stand upright.
    advance(1.1);
    EXPECT_TRUE(revived->isComplete());
    EXPECT_NEAR(clip->scaleX(), 1, 1e-9);
    EXPECT_NEAR(clip->rotation(), 0, 1e-9);
}

// --- Special cards

TEST_F(DailyBonusItemViewTest, Day28StreakDetailsAreTitledWithTheNextTier) {
    // Ten claimed cards and tier 2 lead to the numbers below: the third boost in the title and a
    // countdown of 28 - 10 = 18 days.
    holdCalendar(10, 2);
    auto v = view(card(R"({"baseReward":{"masteryBonusTier":3},"vipReward":{"masteryBonusTier":3}})", 27),
                  place("dailyBonus_LastDayCard", "card28"));
    auto faceDown = v->clip()->getChildByName("facedown");
    ASSERT_EQ(label(faceDown), "normal");
    // The amount comes from the card's reward of 3, not from the tier 2 the player holds.
    EXPECT_EQ(textOf(part(faceDown, "textfieldSM")), "+3");
    EXPECT_TRUE(v->showDetails(true)->isComplete());
    EXPECT_EQ(label(faceDown), "normal");  // the second design keeps its frame
    EXPECT_EQ(textOf(part(faceDown, "title")), text("STREAK_BOOST_3RD"));
    EXPECT_EQ(textOf(part(faceDown, "collectText")), text("COLLECT_IN_X_DAYS", Value::object({{"numDays", 18}})));
    EXPECT_DOUBLE_EQ(part(faceDown, "text1")->alpha(), 1);
    // The amount fades out as the note fades in, since both belong to the same side of the card.
    EXPECT_DOUBLE_EQ(part(faceDown, "textfieldSM")->alpha(), 0);
    EXPECT_DOUBLE_EQ(v->clip()->scaleX(), 1);
}

TEST_F(DailyBonusItemViewTest, Day28ThankYouDetailsMoveNothingYetSucceed) {
    holdCalendar(10);
    auto v = view(card(R"({"baseReward":{"thankYouBadge":1}})", 27), place("dailyBonus_LastDayCard", "card28"));
    ASSERT_EQ(label(v->clip()->getChildByName("facedown")), "thankyoubadge");
    // The animated call is used on purpose of comparison with other cards: here 20 ms are enough
    // for success, where a normal card needs 1.3 s. Callers that wait for the future therefore go
    // on as usual.
    FuturePtr shown = v->showDetails();
    advance(0.02);
    EXPECT_TRUE(shown->isComplete());
    // The scale and position are still the defaults of place(), so the card was neither enlarged
    // nor moved.
    EXPECT_DOUBLE_EQ(v->clip()->scaleX(), 0.35);
    EXPECT_DOUBLE_EQ(v->clip()->x(), 120);
}

TEST_F(DailyBonusItemViewTest, SeventhDayFaceDownSidesAndVipDetails) {
    holdCalendar(2);
    struct Case {
        const char* json;
        const char* frame;
    };
    const Case cases[] = {{R"({"baseReward":{"vipMinutes":30}})", "vip"},
                          {R"({"baseReward":{"masteryBonusTier":1}})", "normal"},
                          {R"({"baseReward":{"thankYouBadge":1}})", "thankyoubadge"}};
    for (const Case& c : cases) {
        // The clips pile up in the container under one name, which does no harm because each check
        // starts from the clip of its own view.
        auto v = view(card(c.json, 6), place("dailyBonus_SeventhDayCard", "card7"));
        EXPECT_EQ(label(v->clip()->getChildByName("facedown")), c.frame) << c.json;
    }
    auto v = view(card(R"({"baseReward":{"vipMinutes":30}})", 6), place("dailyBonus_SeventhDayCard", "card7"));
    auto faceDown = v->clip()->getChildByName("facedown");
    // The scale is read before the details open, so the checks for half and full size hold
    // whatever scale the art gives the icon.
    const double scale = part(faceDown, "icon")->scaleY();
    v->showDetails(true);
    EXPECT_EQ(textOf(part(faceDown, "title")), text("DAILY_BONUS_VIP_MINUTES", Value::object({{"num", 30}})));
    EXPECT_DOUBLE_EQ(part(faceDown, "icon")->scaleY(), scale / 2);
    v->returnToLast();
    // The return lasts about a second; after it the icon must be back at full size, or it would
    // shrink further with each opening.
    advance(1.1);
    EXPECT_DOUBLE_EQ(part(faceDown, "icon")->scaleY(), scale);
}

TEST_F(DailyBonusItemViewTest, ALongSurpriseTitleEndsInAnEllipsisWithinItsField) {
    // Adjacent raw literals join into one string, so the genre name runs on across the line break
    // without a gap in the JSON.
    auto item = card(R"({"baseReward":{"playlist":{"genreId":"g1","genreName":"The Greatest Sing-Along Anthems )"
                     R"(Of Every Decade Ever Recorded, Remastered, Extended And Played Live In Every City"}},)"
                     R"("redoPick":{"cash":1}})",
                     9);
    item->setAsGiven();
    auto v = view(item, place("dailyBonus_SurpriseCard", "card10"));
    v->updateTextTitle();
    auto field = std::dynamic_pointer_cast<TextField>(part(v->clip(), "reward.textfield"));
    ASSERT_TRUE(field);
    const std::string& shown = field->text();
    // Guards the substr below: with fewer than three characters the unsigned subtraction would
    // wrap round and substr would throw.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // The ellipsis alone is not enough; the wrapped text must also fit the height of the field.
    EXPECT_LE(field->textHeight(), field->height());
}

TEST_F(DailyBonusItemViewTest, ASurprisePlaylistGoesOnWithoutItsCover) {
    FakePictureCache cache;
    const std::string withCover = R"({"baseReward":{"playlist":{"genreId":"g1","genreName":"Rock",)"
                                  R"("dynamicPicUrl":"https://shop.example/g1.png"}},"redoPick":{"cash":1}})";
    const std::string noAddress = R"({"baseReward":{"playlist":{"genreId":"g1","genreName":"Rock"}},"redoPick":{"cash":1}})";
    enum How { Fails, NoAddress, NeverComes, Comes };
    struct Case {
        const char* name;
        How how;
        double waitForDetails;  // seconds before the details succeed
    };
    // A cover that does not arrive holds the details back for 5 s, after which they run their
    // usual 1.3 s. The checks look 0.1 s before and 0.1 s after these values: 6.25 and 6.45 s
    // there, 1.25 and 1.45 s in the other cases.
    const Case cases[] = {
        {"the load fails", Fails, 1.35},
        {"no address", NoAddress, 1.35},
        {"the cover never comes", NeverComes, 5 + 1.35},
        {"the cover comes", Comes, 1.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdCalendar(3);
        auto item = card(c.how == NoAddress ? noAddress : withCover, 5);
        auto v = view(item, place("dailyBonus_SurpriseCard", "card6"));
        // The cache lives through all the cases, so the loads are counted from here: one more with
        // an address, none without.
        const std::size_t loads = cache.loads.size();
        FuturePtr shown = v->showDetails();
        // The load starts inside showDetails(), so it can be settled only after that call, as the
        // newest entry.
        if (c.how == Fails) cache.loads.back().future->fail(Value("404"));
        if (c.how == Comes) cache.loads.back().future->complete(std::make_shared<BitmapData>(8, 8));
        EXPECT_EQ(cache.loads.size(), loads + (c.how == NoAddress ? 0 : 1));
        advance(c.waitForDetails - 0.1);
        EXPECT_FALSE(shown->isComplete());
        advance(0.2);
        EXPECT_TRUE(shown->isComplete());
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(part(v->clip(), "reward.playlist"));
        ASSERT_TRUE(holder);
        // The holder has a child of its own from the art, so more than one child means that the
        // cover was added.
        EXPECT_EQ(holder->numChildren() > 1, c.how == Comes);  // the cover over the holder's art

        v->returnToLast();
        advance(1.1);
        // The same view is used for the turn once the return is over. The turn gets the same time
        // allowance, because it too must finish when no cover comes.
        item->setIsTodaysItem(true);
        FuturePtr turned = v->doFlipAnimation();
        if (c.how == Fails) cache.loads.back().future->fail(Value("404"));
        if (c.how == Comes) cache.loads.back().future->complete(std::make_shared<BitmapData>(8, 8));
        advance(c.waitForDetails + 0.1);
        EXPECT_TRUE(turned->isComplete());
        v->destroy();
    }
}

TEST_F(DailyBonusItemViewTest, FirstDesignCardsOpenTheirDetailsInsteadOfTurning) {
    holdCalendar(6);
    // The seventh day: the turn is the details, 1 s long, titled with the reward.
    auto seventhItem = card(R"({"baseReward":{"vipMinutes":30}})", 6);
    seventhItem->setIsTodaysItem(true);
    // These views are made directly because the factory picks the second design, so updateItem()
    // has to be called by hand.
    auto seventh = std::make_shared<SeventhDayBonusItemView>(seventhItem, place("SeventhDayRewardCard", "card7"));
    seventh->updateItem();
    FuturePtr opened = seventh->doFlipAnimation();
    // The label changes at once, while the future stays open until the movement of one second is
    // over.
    EXPECT_EQ(label(seventh->clip()), "details");
    EXPECT_FALSE(opened->isComplete());
    advance(1.05);
    EXPECT_TRUE(opened->isComplete());
    // The angle is still 0, which shows that the card did not turn.
    EXPECT_DOUBLE_EQ(seventh->clip()->rotationY(), 0);
    EXPECT_EQ(textOf(part(seventh->clip(), "textfield")), DailyBonusTextUtils::getTitleTextForItem(*seventhItem));
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(part(seventh->clip(), "background"))->currentFrame(), 2);

    // Day 28: the details at once, titled with the streak of the amount, its notes in three fields.
    auto lastItem = card(R"({"baseReward":{"masteryBonusTier":4}})", 27);
    auto last = std::make_shared<LastDayBonusItemView>(lastItem, place("SeventhDayRewardCard", "card28"));
    last->updateItem();
    // The amount 4 selects both the background and the "+4"; the player's tier, left at 0 here,
    // plays no part.
    EXPECT_EQ(label(part(last->clip(), "background")), "streak4");
    EXPECT_EQ(textOf(part(last->clip(), "textfieldSM")), "+4");
    EXPECT_TRUE(last->doFlipAnimation()->isComplete());
    EXPECT_DOUBLE_EQ(last->clip()->scaleX(), 1);
    EXPECT_EQ(textOf(part(last->clip(), "title")), text("STREAK_BOOST_4TH"));
    // Six of the 28 cards are claimed, so the countdown reads 28 - 6 = 22.
    EXPECT_EQ(textOf(part(last->clip(), "collectText")), text("COLLECT_IN_X_DAYS", Value::object({{"numDays", 22}})));
    EXPECT_DOUBLE_EQ(part(last->clip(), "text1")->alpha(), 1);
    EXPECT_DOUBLE_EQ(part(last->clip(), "textfieldSM")->alpha(), 0);
}

// --- Pictures for review (QX_SCREENSHOT_DIR); each is checked to have drawn something.

class DailyBonusPicturesTest : public DailyBonusItemViewTest {
protected:
    DailyBonusPicturesTest() { FontManager::initFonts(); }
    // Draws the object over a dark blue, saves it and counts the pixels drawn.
    int save(const DisplayObject& object, int width, int height, const std::string& name) {
        auto bitmap = test::drawPicture(object, width, height, 0xFF0C4A80u);
        test::savePicture(*bitmap, "dailyBonus_" + name + ".png");
        int drawn = 0;
        // Counts the pixels that differ from the background, so parts drawn in exactly that blue
        // do not count.
        for (std::uint32_t pixel : bitmap->getPixels32()) drawn += pixel != 0xFF0C4A80u;
        return drawn;
    }
};

TEST_F(DailyBonusPicturesTest, CardsInEveryStateAndTheStreakRowAtItsTiers) {
    holdCalendar(3, 2);
    struct Shot {
        const char* name;
        const char* linkage;
        const char* json;
        int dayIndex;
        const char* how;  // "down", "turned", "given", "details"
    };
    // "turned" and "details" start something in the loop below. "down" and "given" do nothing
    // there; the look of those cards follows from the JSON.
    const Shot shots[] = {
        {"faceDown", "dailyBonus_CardV2", R"({"baseReward":{"cash":100}})", 4, "down"},
        {"turned", "dailyBonus_CardV2", R"({"baseReward":{"cash":100}})", 3, "turned"},
        {"given", "dailyBonus_CardV2", R"({"baseReward":{"tickets":2},"claimedReward":{"tickets":2}})", 1, "given"},
        {"doubled", "dailyBonus_CardV2", R"({"baseReward":{"cash":100},"claimedReward":{"cash":200}})", 2, "given"},
        {"detailsFaceDown", "dailyBonus_CardV2", R"({"baseReward":{"cash":100}})", 5, "details"},
        {"detailsGiven", "dailyBonus_CardV2", R"({"baseReward":{"powerups":3},"claimedReward":{"powerups":3}})", 0,
         "details"},
        {"playlist", "dailyBonus_CardV2", R"({"baseReward":{"playlist":{"genreId":"g1","genreName":"Rock"}}})", 2,
         "given"},
        {"surprise", "dailyBonus_SurpriseCard", R"({"baseReward":{"cash":100},"redoPick":{"cash":50}})", 9, "down"},
        {"surpriseDetails", "dailyBonus_SurpriseCard", R"({"baseReward":{"cash":100},"redoPick":{"cash":50}})", 9,
         "details"},
        {"seventhVip", "dailyBonus_SeventhDayCard", R"({"baseReward":{"vipMinutes":30}})", 6, "down"},
        {"seventhDetails", "dailyBonus_SeventhDayCard", R"({"baseReward":{"vipMinutes":30}})", 6, "details"},
        {"day28Streak", "dailyBonus_LastDayCard", R"({"baseReward":{"masteryBonusTier":3}})", 27, "down"},
        {"day28Details", "dailyBonus_LastDayCard", R"({"baseReward":{"masteryBonusTier":3}})", 27, "details"},
        {"day28Badge", "dailyBonus_LastDayCard", R"({"baseReward":{"masteryBadge":1}})", 27, "down"},
        {"day28Given", "dailyBonus_LastDayCard", R"({"baseReward":{"thankYouBadge":1},"claimedReward":{"thankYouBadge":1}})",
         27, "given"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        auto holder = std::make_shared<Sprite>();
        // place() adds to the fixture's container, so a new one per shot leaves a single card in
        // each picture. Its offset of 170, 220 is the middle of the 340 by 440 picture, and since
        // details and turns move a card to the container's origin, they stay centred too.
        container = holder->addChild(std::make_shared<Sprite>());
        container->setX(170);
        container->setY(220);
        auto item = card(shot.json, shot.dayIndex);
        const std::string how = shot.how;
        if (how == "turned") item->setIsTodaysItem(true);
        auto v = view(item, place(shot.linkage, "card", 0, 0, 0.5));
        if (how == "turned") {
            v->doFlipAnimation();
            // Longer than the 1.3 s of a turn, so the picture shows its end.
            advance(1.5);
        } else if (how == "details") {
            v->showDetails(true);
        }
        // The picture has 149,600 pixels; more than 1000 must differ, which catches an empty
        // drawing without fixing the look.
        EXPECT_GT(save(*holder, 340, 440, shot.name), 1000);
        v->destroy();
    }
    for (int t : {0, 1, 4, 6}) {
        SCOPED_TRACE(t);
        // The tier is set before the row's view is built, because nothing here refreshes the view
        // afterwards.
        proxy().getUser()->setMasteryBonusTier(t);
        auto row = ClipLibrary::instance().create("dailyBonus_StreakBoosts");
        row->setX(300);
        row->setY(60);
        auto holder = std::make_shared<Sprite>();
        holder->addChild(row);
        MasteryBonusView streaks(row);
        EXPECT_GT(save(*holder, 600, 120, "streakRow" + std::to_string(t)), 1000);
    }
}

}  // namespace
}  // namespace qx::test

/*
 * Binds parties to list rows and reads the outcome back from the display tree, looking parts up by
 * their names in the art. A row is built over a fresh clip, setParty fills it from data based on
 * one live party, and a test overrides the fields it is about. Binding the same row again must
 * undo what the previous party left behind, which several tests check. Time moves in two separate
 * ways: the server clock is set directly, and the loop is advanced so that the row's tick notices.
 * The web switch is on just while a row is built, since the layout for it is settled then.
 */
#include "party/hub/PartyListItemView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "party/PartyViewFixture.h"
#include "party/hub/PartyListUpcomingItemView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "support/TextLayoutCheck.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class PartyListItemViewTest : public test::PartyViewFixture {
protected:
    static MovieClipPtr art(const char* name = "PartyHomeListElementSprite") {
        return ClipLibrary::instance().create(name);
    }
    // A live party of the rock badge, running for another hour.
    static Value live(std::initializer_list<ValueObject::Entry> extra = {}) {
        // Started an hour ago, ends in an hour, and completes 600 seconds after its end. It has no
        // maxRounds, myRank or requirements, so a test that needs them passes them in.
        Value data = Value::object({{"name", "Rock night"},
                                    {"badgeId", "rock"},
                                    {"startTime", NOW - 3600},
                                    {"endTime", NOW + 3600},
                                    {"completeTime", NOW + 4200}});
        // Applied after the defaults, so an entry with the same key replaces one: {"endTime", NOW
        // - 10} turns the live party into an ended one.
        for (const auto& [key, value] : extra) data.set(key, value);
        return data;
    }
    static std::string text(const PartyListItemView& row, const char* path) {
        auto field = row.sprite()->getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    static bool visible(const PartyListItemView& row, const char* path) {
        auto object = row.sprite()->getDescendant(path);
        // A missing object counts as hidden. The flag read is the object's own, so a part inside a
        // hidden parent can still come out as visible.
        return object && object->visible();
    }
    static int bellFrame(const PartyListItemView& row) {
        // Frame 1 is the bell switched on and frame 2 switched off; the art must contain the
        // toggle, as the result is not checked for null.
        return row.sprite()->getDescendantAs<MovieClip>("notificationToggle")->currentFrame();
    }
};

TEST_F(PartyListItemViewTest, TheRoundsStripShowsPlayedRoundsAsTextAndFill) {
    struct Case {
        int played;
        const char* text;
        double fill;
    };
    // The fill is a share of the strip's width: 3 of 5 rounds gives 0.6. The text changes its form
    // at both ends, with no count of played rounds at 0 and its own wording once all are played.
    for (const Case& c : {Case{0, "5 rounds", 0}, Case{3, "Rounds 3/5", 0.6}, Case{5, "All rounds played: 5/5", 1}}) {
        PartyListItemView row(art());
        row.setParty(party("p" + std::to_string(c.played), live({{"maxRounds", 5}, {"roundsPlayed", c.played}})));
        EXPECT_EQ(text(row, "roundsText"), c.text);
        const double strip = row.sprite()->getChildByName("strip")->width();
        auto fill = row.sprite()->getChildByName("progressStrip");
        // A hidden fill counts as width 0, so the case without played rounds holds whether the row
        // hides the fill or shrinks it.
        EXPECT_NEAR(fill->visible() ? fill->width() : 0, strip * c.fill, 0.01) << c.played;
        // With a round limit the strip belongs to the row, so the effective height is the sprite's
        // full height.
        EXPECT_DOUBLE_EQ(row.effectiveHeight(), row.sprite()->height());
    }
}

TEST_F(PartyListItemViewTest, WithoutARoundLimitTheStripIsHiddenAndTakesNoRoom) {
    PartyListItemView row(art());
    row.setParty(party("p", live()));
    for (const char* part : {"strip", "progressStrip", "roundsText"}) EXPECT_FALSE(visible(row, part)) << part;
    const auto background = row.sprite()->getChildByName("background");
    // The list stacks rows by effectiveHeight. The sprite's own height still includes the hidden
    // strip, so using that would leave a gap under the row.
    EXPECT_DOUBLE_EQ(row.effectiveHeight(), background->y() + background->height());
    EXPECT_LT(row.effectiveHeight(), row.sprite()->height());
}

TEST_F(PartyListItemViewTest, TheRequirementPicksTheLayoutAndTheBadgeSlot) {
    struct Case {
        Value requirements;
        const char* label;
        const char* slot;
    };
    const Value badge = Value::object({{"pop", 2}});
    // A badge requirement wins over VIP: with both set the row takes the proParty layout. The null
    // case leaves the requirements key out of the data.
    for (const Case& c : {Case{Value(), "normalParty", "badge"},
                          Case{Value::object({{"vipStatus", true}}), "vipParty", "vipBadge.badge.badge"},
                          Case{Value::object({{"badges", badge}}), "proParty", "onlyBadge.defaultBadge"},
                          Case{Value::object({{"vipStatus", true}, {"badges", badge}}), "proParty", "onlyBadge.defaultBadge"}}) {
        PartyListItemView row(art());
        Value data = live();
        if (!c.requirements.isNull()) data.set("requirements", c.requirements);
        row.setParty(party(std::string("p") + c.label, data));
        EXPECT_EQ(row.sprite()->currentLabel(), c.label);
        // Compares the objects themselves, so the holder must be the very slot inside the chosen
        // layout and not a like-named one elsewhere.
        EXPECT_EQ(row.badgeHolder(), row.sprite()->getDescendant(c.slot)) << c.label;
    }
}

TEST_F(PartyListItemViewTest, AnEndedRowShowsTheResultsTextAndFadesAsOneLayer) {
    PartyListItemView row(art());
    // The end is 10 seconds past while completeTime is still ahead, the span in which results are
    // being calculated. The rank and the VIP requirement are set on purpose, to show that an ended
    // row hides both.
    row.setParty(party("ended", live({{"endTime", NOW - 10}, {"myRank", 3}, {"requirements", Value::object({{"vipStatus", true}})}})));
    EXPECT_TRUE(visible(row, "calculatingResultText"));
    EXPECT_EQ(text(row, "calculatingResultText"), "Calculating results...");
    EXPECT_FALSE(visible(row, "shortTimer"));
    EXPECT_FALSE(visible(row, "vipOnly"));
    EXPECT_FALSE(visible(row, "shortTimeText"));
    EXPECT_FALSE(visible(row, "rankInfo"));
    EXPECT_EQ(text(row, "requirements"), "Party is over");
    EXPECT_DOUBLE_EQ(row.sprite()->alpha(), 0.4);
    // Layer blending composes the row first and fades the result as a whole; with Normal,
    // overlapping children would each be faded and show through one another.
    EXPECT_EQ(row.sprite()->blendMode(), BlendMode::Layer);

    // The same row is bound to a live party, so the fade and blend mode must be put back and the
    // rank must return.
    row.setParty(party("live", live({{"myRank", 3}})));
    EXPECT_DOUBLE_EQ(row.sprite()->alpha(), 1);
    EXPECT_EQ(row.sprite()->blendMode(), BlendMode::Normal);
    EXPECT_TRUE(visible(row, "rankInfo"));
    EXPECT_EQ(text(row, "rankInfo.rankText"), "3rd");
    EXPECT_EQ(text(row, "requirements"), "");
}

TEST_F(PartyListItemViewTest, ALiveRowTicksAndShowsTheResultsTextOnceItsPartyEnds) {
    PartyListItemView row(art());
    row.setParty(party("p", live({{"endTime", NOW + 2}})));
    EXPECT_TRUE(visible(row, "shortTimer"));
    // The server clock goes one second past the end before the loop advances, so the row's next
    // tick sees the party as over. Nothing binds the row again; the change must come from the
    // tick.
    TimeUtil::setServerTime(NOW + 3);
    loop().advance(1000);
    EXPECT_TRUE(visible(row, "calculatingResultText"));
    EXPECT_FALSE(visible(row, "shortTimer"));
}

TEST_F(PartyListItemViewTest, ABellTapDispatchesOnlyTheBellEvent) {
    PartyListItemView row(art());
    row.setParty(party("p", live()));
    std::vector<std::string> events;
    row.addEventListener(PartyListItemView::NOTIF_CLICKED, [&] { events.push_back("bell"); });
    row.addEventListener(PartyListItemView::CLICK, [&] { events.push_back("click"); });
    // Both listeners are on the row, so a bell tap that also counted as a row tap would show up as
    // an extra "click" in the list.
    auto bell = row.sprite()->getChildByName("notificationToggle");
    bell->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(row.sprite()->colorTransform(), ColorTransform()) << "pressing the bell does not tint the row";
    bell->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // A click on another child of the row counts as a click on the row.
    row.sprite()->getChildByName("nameText")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(events, (std::vector<std::string>{"bell", "click"}));
}

TEST_F(PartyListItemViewTest, TheBellIsOnOnlyWhenNotificationsArePossibleAndTheTypeIsNotified) {
    user->addPartyTypeToNotify("rock");
    struct Case {
        bool possible;
        const char* badge;
        int frame;
    };
    // Both conditions must hold for frame 1: "pop" fails because its type is not on the user's
    // list, and the last case because notifications are not possible.
    for (const Case& c : {Case{true, "rock", 1}, Case{true, "pop", 2}, Case{false, "rock", 2}}) {
        fakes.push->partyNotifications = c.possible;
        PartyListItemView row(art());
        row.setParty(party(std::string("p") + c.badge, live({{"badgeId", c.badge}})));
        EXPECT_EQ(bellFrame(row), c.frame) << c.possible << " " << c.badge;
    }
}

TEST_F(PartyListItemViewTest, ARowReboundBeforeTheAnswerShowsItsLastBinding) {
    // Held answers stay pending until the test completes them, which lets the second binding
    // happen before the first one is answered.
    fakes.push->holdPartyNotifications = true;
    PartyListItemView row(art());
    row.setParty(party("a", live({{"name", "First"}})));
    row.setParty(party("b", live({{"name", "Second"}})));
    // Each binding asks the push service for itself, so two bindings leave two answers waiting.
    ASSERT_EQ(fakes.push->partyAnswers.size(), 2u);
    // The first answer belongs to the binding that was replaced; its arrival must not bring the
    // first party back into the row.
    for (auto& answer : fakes.push->partyAnswers) answer->complete(Value(true));
    EXPECT_EQ(text(row, "nameText"), "Second");
    row.destroy();
    EXPECT_FALSE(row.party());
}

// A long name takes the row's room up to what stands beside it in its line: the bell, the
// player's rank, or on the web (no bell) the row's edge; where that holds it, at its style's size.
// A name that the room beside the rank would shrink keeps the room up to the bell at its size, and
// the rank goes down under the bell's end, a clear gap under the name's line, clear of the
// duration and the time left.
TEST_F(PartyListItemViewTest, ANamesFieldTakesTheRoomBesideItInItsLine) {
    // The rank is -1 for a player without one. beside names the part whose left edge ends the
    // name's room, and rankDown tells whether the rank must leave the place it has in the art.
    struct Case {
        const char* art;
        bool web;
        int rank;
        const char* name;
        const char* beside;
        bool rankDown;
    };
    const char* longName = "Country – Tagesparty";
    // The same long name and rank push the rank down in the first art but not in its 213 variant,
    // where it stays beside the name. "Rock Party" is short enough to leave it there in the first
    // art too.
    for (const Case& c : {Case{"PartyHomeListElementSprite", false, -1, longName, "notificationToggle", false},
                          Case{"PartyHomeListElementSprite", false, 2, longName, "notificationToggle", true},
                          Case{"PartyHomeListElementSprite", false, 2, "Rock Party", "rankInfo", false},
                          Case{"PartyHomeListElementSprite", true, -1, longName, "", false},
                          Case{"PartyHomeListElementSprite213", false, -1, longName, "notificationToggle", false},
                          Case{"PartyHomeListElementSprite213", false, 2, longName, "rankInfo", false},
                          Case{"PartyHomeListElementUpcoming", false, -1, longName, "notificationToggle", false},
                          Case{"PartyHomeListElementUpcoming213", false, -1, longName, "notificationToggle", false}}) {
        SCOPED_TRACE(std::string(c.art) + (c.web ? " web " : " ") + std::to_string(c.rank) + " " + c.name);
        // Switched on before the clip and the row are made and off again before setParty, so later
        // steps and cases do not run as web.
        DeviceUtil::setWeb(c.web);
        const bool upcoming = std::string(c.art).find("Upcoming") != std::string::npos;
        const MovieClipPtr clip = art(c.art);
        // Read before a row is built over the clip, as the row may move the rank. Art without a
        // rank gives 0, which is never compared because those cases have rank -1.
        const double artRankY = clip->getChildByName("rankInfo") ? clip->getChildByName("rankInfo")->y() : 0;
        std::unique_ptr<PartyListItemView> made = upcoming ? std::make_unique<PartyListUpcomingItemView>(clip)
                                                           : std::make_unique<PartyListItemView>(clip);
        PartyListItemView& row = *made;
        DeviceUtil::setWeb(false);
        row.setParty(party("p", live({{"name", c.name}, {"myRank", c.rank}})));
        auto name = row.sprite()->getDescendantAs<TextField>("nameText");
        // Bounds are taken in the row's own coordinates, to match the name's x and width even
        // where the neighbour is nested.
        const double right = *c.beside ? row.sprite()->getDescendant(c.beside)->getBounds(row.sprite()).left()
                                       : row.sprite()->getDescendant("background")->width();
        // The field ends 10 units short of its neighbour: a bell starting at 500 puts the field's
        // right edge at 490.
        EXPECT_NEAR(name->x() + name->width(), right - 10, 0.01);
        // The size in use equals the style's default, so the text was fitted without being shrunk.
        EXPECT_EQ(name->getTextFormat(0).size.value_or(0), name->defaultTextFormat().size.value_or(0));
        // The check covers the whole row, but only faults that mention the name or the rank fail
        // this test.
        for (const std::string& fault : test::textLayoutFaults(*row.sprite()))
            if (fault.find("nameText") != std::string::npos || fault.find("rankText") != std::string::npos) ADD_FAILURE() << fault;
        if (c.rank == -1) continue;
        const auto rank = row.sprite()->getDescendant("rankInfo");
        ASSERT_TRUE(rank && rank->visible());
        // Any change of y counts as moved, since a rank that stays beside the name is not touched
        // vertically.
        EXPECT_EQ(rank->y() != artRankY, c.rankDown);
        const Rectangle pill = rank->getBounds(row.sprite());
        for (const char* text : {"nameText", "shortTimeText", "shortTimer.timeText"}) {
            const auto field = row.sprite()->getDescendantAs<TextField>(text);
            ASSERT_TRUE(field);
            const auto line = field->getLineMetrics(0);
            ASSERT_TRUE(line);
            const Rectangle ink = field->getBounds(row.sprite());
            // The box of the drawn letters, not of the field: the field can be much wider than its
            // text, and its empty part may lie under the rank. The 2 is the gutter a text field
            // keeps above its first line.
            const Rectangle drawn{ink.x + line->x, ink.y + 2, line->width, line->ascent + line->descent};
            EXPECT_FALSE(pill.intersects(drawn)) << text << " " << field->text();
            if (c.rankDown && std::string(text) == "nameText") {
                EXPECT_GE(pill.top() - drawn.bottom(), 9) << "a gap under the name";
            }
        }
        if (c.rankDown) {
            const Rectangle bell = row.sprite()->getDescendant("notificationToggle")->getBounds(row.sprite());
            EXPECT_NEAR(pill.right(), bell.right(), 0.5) << "under the bell's end";
        }
        // Bound again to a short name, the rank is back beside it.
        row.setParty(party("q", live({{"name", "Pop"}, {"myRank", 1}})));
        EXPECT_EQ(rank->y(), artRankY);
    }
}

// The live bar's filter pill holds its label at the style's size in every language, the label a
// clear gap from the pill's left end (past the round end's half, and an eighth of its letters'
// size) and a quarter of its letters' size before the funnel ("ФИЛЬТР", "FILTRER", "FILTRAR" ran
// into the round end).
TEST_F(PartyListItemViewTest, TheFilterPillsLabelKeepsItsSizeClearOfThePillsEndAndTheFunnel) {
    for (const char* language : {"en", "ru", "fr", "es", "pl", "tr", "de"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        const MovieClipPtr bar = art("PartyListSectionHeader");
        const auto pill = bar->getDescendantAs<MovieClip>("filterButton");
        ASSERT_TRUE(pill);
        const auto label = pill->getDescendantAs<TextField>("textfield");
        const auto funnel = pill->getDescendant("icon");
        ASSERT_TRUE(label && funnel);
        // The label is set in the language just chosen, so each pass measures another word length.
        UIUtils::translationManager()->setText(label, "FILTER", {}, true, true, true);
        EXPECT_EQ(label->getTextFormat(0).size.value_or(0), label->defaultTextFormat().size.value_or(0)) << label->text();
        const auto line = label->getLineMetrics(0);
        ASSERT_TRUE(line);
        const double letters = label->defaultTextFormat().size.value_or(0);
        // A quarter of the height is half the radius of the round end. For a pill 40 high with
        // letters of size 16 the label must start at 10 + 2 = 12 or later and end at least 4
        // before the funnel.
        const double height = pill->getBounds(pill.get()).height;
        // Start and end of the drawn line, as the field's own box says nothing about where the
        // letters lie within it.
        const double start = label->x() + line->x, end = label->x() + line->x + line->width;
        EXPECT_GE(start, height / 4 + letters / 8) << label->text() << " from the pill's round end";
        EXPECT_GE(funnel->getBounds(pill.get()).x - end, letters / 4) << label->text() << " before the funnel";
    }
}

TEST_F(PartyListItemViewTest, OnTheWebTheBellIsHiddenAndTheDurationMovesLeft) {
    // Taken from an untouched clip, as building the row already moves the field.
    const double x = art()->getChildByName("shortTimeText")->x();
    DeviceUtil::setWeb(true);
    PartyListItemView row(art());
    DeviceUtil::setWeb(false);
    auto bell = row.sprite()->getDescendantAs<InteractiveObject>("notificationToggle");
    EXPECT_FALSE(bell->visible());
    // Being invisible is not enough here; the bell must also be closed to the mouse.
    EXPECT_FALSE(bell->mouseEnabled());
    // The duration moves into the room the bell gives up, by exactly the bell's width.
    EXPECT_DOUBLE_EQ(row.sprite()->getChildByName("shortTimeText")->x(), x - bell->width());
}

TEST_F(PartyListItemViewTest, AnUpcomingRowShowsItsStartAndSkipsTheLayoutForTheSameText) {
    PartyListUpcomingItemView row(art("PartyHomeListElementUpcoming"));
    row.setParty(party("u1", live({{"startTime", NOW + 600}, {"endTime", NOW + 4200}, {"maxRounds", 3}})));
    const std::string start = text(row, "timeText");
    EXPECT_EQ(start, row.lastTimeText());
    EXPECT_FALSE(start.empty());
    EXPECT_EQ(text(row, "roundsText"), "3 rounds");
    auto time = row.sprite()->getChildByName("timeText");
    // A marker: laying the time out again would overwrite this x. The next party has the same
    // start and so the same text, and the 7 must survive.
    time->setX(7);
    row.setParty(party("u2", live({{"startTime", NOW + 600}, {"endTime", NOW + 4200}})));
    EXPECT_DOUBLE_EQ(time->x(), 7);
    EXPECT_GT(row.sprite()->getDescendantAs<DisplayObjectContainer>("background")->numChildren(), 0) << "keeps its drawn background";
}

}  // namespace
}  // namespace qx

/*
 * Builds GameHeader objects for made-up quiz rounds and checks what the finished header shows and
 * what its taps do. The fixture's helpers set the player's playlists and the round, and what they
 * prepare has to be in place before the header is built. Most tests get a header from one helper
 * that makes the quiz, the challenge status and the presenter in turn; the others construct
 * GameHeader themselves, because they need panels, a broken badge factory or only the
 * constructor's log lines. Checks read the header's clips and fields by dotted path, and the
 * effects outside it through the fixture's fakes for sounds, logs and shop calls. A header reads
 * the round objects held by the fixture, and building another one replaces them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "quiz/Genre.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/GameHeader.h"
#include "results/ResultFixture.h"
#include "results/ResultScreenStates.h"
#include "shop/Playlist.h"
#include "support/FakePartyBadgeView.h"
#include "support/FakePlaylistPurchaseManager.h"
#include "support/RecordingScreen.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// A badge factory whose views cannot be made.
class BrokenBadgeViewFactory : public IPartyBadgeViewFactory {
public:
    // Installing in the constructor means the object must exist before the header under test,
    // which asks for its badge views while it is being constructed.
    BrokenBadgeViewFactory() { install(this); }
    ~BrokenBadgeViewFactory() override {
        // A factory installed later keeps its place; only this object's own registration is taken
        // back, so no pointer to a destroyed factory remains.
        if (installed() == this) install(nullptr);
    }
    std::unique_ptr<IPartyBadgeView> create(const std::shared_ptr<DisplayObjectContainer>&) override {
        throw std::runtime_error("no badge art");
    }
};

// Fixture for one header at a time: the quiz, status and presenter members belong to the header
// built last, so a test that builds several must compare an earlier header with values it kept
// itself.
class GameHeaderTest : public test::ResultFixture {
protected:
    GameHeaderTest() {
        // The id "42" ties everything together: the catalogue entry, the price, the player's genre
        // and the shop calls expected in the tests all use it. The price starts equal to
        // basePrice, so a sale test has to change it to make two different prices.
        auto playlist = Playlist::fromObject(Value::object({{"id", "42"}, {"name", "Summer Hits"}, {"basePrice", 50}}));
        catalogue.playlists["42"] = playlist;
        packSale.prices["42"] = 50;
    }

    // The round's playlist owned by the player, on or off, with that many other playlists on.
    void ownPlaylist(bool on, int othersOn, int xp = 2000) {
        // The playlist is owned in both cases, since its entry exists either way; the flag only
        // decides whether it counts as on. The total switched on is therefore othersOn, plus one
        // when `on` is true: (true, 6) gives 7, (false, 7) gives 7 as well.
        Value genres = Value::object({{"42", Value::object({{"level", xp}, {"activated", on}})}});
        for (int i = 0; i < othersOn; ++i)
            genres.set("other" + std::to_string(i), Value::object({{"level", 10}, {"activated", true}}));
        // One owned playlist that is off is added each time, so a count of owned playlists instead
        // of active ones would come out one too high and fail the boundary cases.
        genres.set("switchedOff", Value::object({{"level", 10}, {"activated", false}}));
        user->updateWithObject(Value::object({{"genres", genres}}), false);
    }

    // Builds the round, its status and its presenter in that order, because each takes the one
    // before. The round counts as finished for every state except waiting for the opponent.
    // Mastery is set on the presenter before the header is made, and the header joins the stage
    // only after setup. Ownership, prices and language must be set before the call.
    std::shared_ptr<GameHeader> header(int state, bool mastered = false, const std::string& opponent = OPPONENT,
                                       int unread = 0) {
        quizModel = round({{}, {.userRight = false}}, state != ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT, false, 120,
                          40, opponent, {}, playlistName);
        status = challenge(quizModel, unread, opponent);
        roundPresenter = presenter(quizModel, status);
        roundPresenter->hasMasteredPlaylist = mastered;
        // The callback captures the fixture and counts its runs, so a test can tell one run from
        // none or two.
        auto h = std::make_shared<GameHeader>(state, roundPresenter, status, [this] { ++purchaseCallbacks; });
        h->view()->gotoAndStop(50);
        h->setup();
        stage->addChild(h);
        return h;
    }
    // A missing child counts as not shown, the same as an invisible one. A false result therefore
    // does not prove that the path exists.
    static bool shown(const std::shared_ptr<GameHeader>& h, const char* path) {
        auto c = h->child(path);
        return c && c->visible();
    }
    // The same point is passed for both positions of the event, with y at 0, so localX alone
    // decides which side of a wide target is tapped.
    static void click(const std::shared_ptr<DisplayObject>& target, double localX = 0) {
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true, Point{localX, 0}, Point{localX, 0}));
    }
    // Which playlist header shows: "switch-off", "owned", "sale", "buy" or "not available".
    static std::string form(const std::shared_ptr<GameHeader>& h) {
        // The checks run from the most specific form down, and "owned" is what remains when none
        // of the four controls is visible. It is a fallback and not a positive sign, so tests for
        // that form also look at the checkmark.
        if (shown(h, "switchOnOff")) return "switch-off";
        if (shown(h, "notAvailable")) return "not available";
        if (shown(h, "buyPlaylistSale")) return "sale";
        if (shown(h, "buyPlaylist")) return "buy";
        return "owned";
    }

    // Name given to the round, separate from the catalogue's own name for the playlist. A test
    // changes it before building a header to see how another name is laid out.
    std::string playlistName = "Summer Hits";
    QuizPtr quizModel;
    PvPStatusPtr status;
    QuizPresenterPtr roundPresenter;
    int purchaseCallbacks = 0;
};

// Three conditions must hold together: the playlist is on, it was mastered in this round, and more
// than six are on in total. The first row meets all three and each other row breaks exactly one,
// so a failing row points at its condition.
TEST_F(GameHeaderTest, AMasteredOwnedPlaylistCanBeSwitchedOffOnlyWithMoreThanSixOn) {
    struct Case {
        bool on;
        int othersOn;
        bool mastered;
        std::string form;
    };
    const std::vector<Case> cases = {
        {true, 6, true, "switch-off"},  // 7 on
        {true, 5, true, "owned"},       // exactly 6 on
        {true, 6, false, "owned"},      // not mastered in this round
        {false, 7, true, "owned"},      // this one is off
    };
    for (const Case& c : cases) {
        // The player's genres are replaced on every pass, before the header is built, so no row
        // depends on the one before it.
        ownPlaylist(c.on, c.othersOn);
        auto h = header(ResultScreenStates::QUIZ_WON_BY_USER, c.mastered);
        EXPECT_EQ(form(h), c.form) << c.othersOn << (c.on ? " on" : " off") << (c.mastered ? " mastered" : "");
        if (c.form == "owned") {
            EXPECT_TRUE(shown(h, "results"));
            EXPECT_TRUE(shown(h, "playlistName.checkmark"));
            EXPECT_FALSE(shown(h, "deactivate"));
        } else {
            EXPECT_FALSE(shown(h, "results"));
            EXPECT_EQ(h->field("deactivate.textfield")->text(), "Mastered! Switch this playlist off?");
            // The switch rests on its first frame while the playlist is still on; the next test
            // follows it from there to its "Off" label.
            EXPECT_EQ(h->clip("switchOnOff")->currentFrame(), 1);
        }
        EXPECT_EQ(h->field("playlistName.playlistName")->text(), "Summer Hits");
    }
}

// The text and the genre's flag are checked right after the tap, with no time passed and no answer
// simulated. Only the switch clip is given time, because it has to play to its new label.
TEST_F(GameHeaderTest, TheSwitchSendsTheChangeTracksItAndMovesAtOnce) {
    ownPlaylist(true, 6);
    auto h = header(ResultScreenStates::QUIZ_WON_BY_USER, true);
    ASSERT_EQ(form(h), "switch-off");
    click(h->child("switchOnOff"));
    EXPECT_EQ(logged("ShopController.setPlaylistActivation"),
              (std::vector<std::string>{"ShopController.setPlaylistActivation:42,off"}));
    // The list is compared whole, so one tap must make exactly one sound and nothing else may have
    // played before it.
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundButtonClick"}));
    EXPECT_EQ(h->field("deactivate.textfield")->text(), "Playlist switched off");
    EXPECT_FALSE(h->genre()->isActivated());
    // A quarter of a second lets the clip run from its resting frame to the label for the new
    // state; its label is not checked before that.
    seconds(0.25);
    EXPECT_EQ(h->clip("switchOnOff")->currentLabel(), "Off");
    click(h->child("switchOnOff"));
    // The log now holds both changes, so only the last entry belongs to this second tap.
    EXPECT_EQ(logged("ShopController.setPlaylistActivation").back(), "ShopController.setPlaylistActivation:42,on");
    EXPECT_EQ(h->field("deactivate.textfield")->text(), "Playlist switched on");
    seconds(0.25);
    EXPECT_EQ(h->clip("switchOnOff")->currentLabel(), "On");
}

TEST_F(GameHeaderTest, APlaylistOnSaleShowsBothPricesTheSaleColourAndTheYellowHeading) {
    packSale.onSale.insert("42");
    // The current price drops to 35 while the catalogue's basePrice stays 50. With two different
    // numbers, a header that showed the same price in both fields would fail.
    packSale.prices["42"] = 35;
    auto h = header(ResultScreenStates::QUIZ_LOST_BY_USER);
    EXPECT_EQ(form(h), "sale");
    EXPECT_FALSE(shown(h, "buyPlaylist"));
    EXPECT_EQ(h->field("buyPlaylistSale.newPrice")->text(), "35");
    EXPECT_EQ(h->field("buyPlaylistSale.oldPrice")->text(), "50");
    const ColorTransform tint = ColorTransform::tint(packSale.saleColor, 1);
    for (const char* part : {"buyPlaylistSale.oldPrice", "buyPlaylistSale.stroke", "buyPlaylistSale.background"})
        EXPECT_EQ(h->child(part)->colorTransform(), tint) << part;
    // The heading sits in the results clip and carries the sale text, while the playlist's own
    // name has a separate field under the playlistName clip.
    auto heading = h->field("results.playlistName");
    EXPECT_EQ(heading->text(), "Playlist sale");
    EXPECT_EQ(heading->textColor(), GameHeader::SALE_TITLE_COLOR);
    EXPECT_TRUE(shown(h, "savePlaylistButton"));
    EXPECT_FALSE(shown(h, "playlistName.checkmark"));
}

TEST_F(GameHeaderTest, APlaylistTheCatalogueCannotSellShowsTheNotAvailableMark) {
    // The same playlist can be bought at first, which shows that the later change of form comes
    // from the catalogue and not from the player or the round.
    auto h = header(ResultScreenStates::QUIZ_WON_BY_USER);
    EXPECT_EQ(form(h), "buy");
    EXPECT_EQ(h->field("buyPlaylist.priceTextfield")->text(), "50");

    // Two ways of not being sellable: the entry exists but is marked hidden, and the entry is
    // gone. The hidden header must be built before the catalogue is emptied, or both would test
    // the second case.
    catalogue.playlists["42"]->changeProperty("_hidden", Value(true));
    auto hidden = header(ResultScreenStates::QUIZ_WON_BY_USER);
    catalogue.playlists.clear();
    auto unknown = header(ResultScreenStates::QUIZ_WON_BY_USER);
    for (const auto& h2 : {hidden, unknown}) {
        EXPECT_EQ(form(h2), "not available");
        EXPECT_FALSE(shown(h2, "buyPlaylist"));
        EXPECT_FALSE(shown(h2, "buyPlaylistSale"));
        EXPECT_FALSE(shown(h2, "savePlaylistButton"));
    }
}

// Follows three taps: the first starts a purchase that later fails, the second comes while it
// runs, and the third succeeds. The callback count must stay at 0 until the last one completes and
// then be 1.
TEST_F(GameHeaderTest, ASuccessfulPurchaseTurnsToTheOwnedHeaderAndRunsTheCallbackOnce) {
    test::FakePlaylistPurchaseManager purchases;
    auto h = header(ResultScreenStates::QUIZ_WON_BY_USER);
    ASSERT_EQ(form(h), "buy");
    click(h->child("buyPlaylist"));
    // The tap also sends false for the proposal to play with the bought playlist, so this call is
    // expected from the first tap on, whatever becomes of the purchase.
    EXPECT_EQ(logged("ShopController.setProposeToPlayWithTheBoughtPlaylist"),
              (std::vector<std::string>{"ShopController.setProposeToPlayWithTheBoughtPlaylist:false"}));
    EXPECT_EQ(purchases.calls, (std::vector<std::string>{
                                   "PlaylistPurchaseManager.makePlaylistPurchaseWithFuture:42,quizResult,DefaultPurchaseScenario,gameHeader"}));
    // A second tap while it runs fails in the purchase manager and changes nothing.
    click(h->child("buyPlaylist"));
    EXPECT_EQ(form(h), "buy");
    // A failed purchase leaves the header as it was.
    purchases.pending->fail(Value("NO_CLICKED"));
    EXPECT_EQ(form(h), "buy");
    EXPECT_EQ(purchaseCallbacks, 0);

    // The button must still work after a failure; this tap starts a new purchase, and `pending`
    // then stands for that one.
    click(h->child("buyPlaylist"));
    // The player gets the playlist before the purchase completes, so that ownership is already
    // there when the header reacts to the completion.
    ownPlaylist(true, 2, 10);
    purchases.pending->complete();
    EXPECT_EQ(form(h), "owned");
    EXPECT_TRUE(shown(h, "playlistName.checkmark"));
    EXPECT_EQ(purchaseCallbacks, 1);
}

// A long name takes the header's room up to the control at its right in every form of the
// header, at the clip's size where only the save button stands there, hardly smaller beside a
// buy button or the switch; its ownership mark and its ink end before that control.
TEST_F(GameHeaderTest, ALongPlaylistNameTakesTheRoomUpToTheControlAtItsRight) {
    playlistName = "Seventies Rock Radio";
    const struct {
        const char* form;
        bool owned, on, mastered, sale;
        const char* control;
        // Share of the default font size that the name must keep. At 0.8 a name designed at 40 may
        // shrink to 32 but no further; at 1 it may not shrink at all.
        double smallest;  // of the clip's size
    } cases[] = {
        {"owned", true, true, false, false, "savePlaylistButton", 1},
        {"switch-off", true, true, true, false, "switchOnOff", 0.85},
        {"buy", false, false, false, false, "buyPlaylist", 0.8},
        {"sale", false, false, false, true, "buyPlaylistSale", 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // The user is shared by all rows, so rows that must offer a purchase clear the genres left
        // by the owned rows before them.
        if (c.owned) ownPlaylist(c.on, 6);
        else user->updateWithObject(Value::object({{"genres", Value::object()}}), false);
        if (c.sale) packSale.onSale.insert("42");
        else packSale.onSale.clear();
        auto h = header(ResultScreenStates::QUIZ_WON_BY_USER, c.mastered);
        ASSERT_EQ(form(h), c.form);
        auto name = h->field("playlistName.playlistName");
        ASSERT_EQ(name->text(), playlistName);
        EXPECT_GE(name->getTextFormat().size.value_or(0), c.smallest * name->defaultTextFormat().size.value_or(0)) << "shrunk";
        const double control = h->child(c.control)->getBounds(h->view().get()).x;
        const Rectangle ink = name->getBounds(h->view().get());
        // The end of the name is the field's left edge plus the measured text, not the field's
        // right edge, because the empty rest of the field may lie under the control without harm.
        EXPECT_LE(ink.x + name->textWidth(), control);
        if (shown(h, "playlistName.checkmark")) {
            const Rectangle mark = h->child("playlistName.checkmark")->getBounds(h->view().get());
            EXPECT_GE(mark.x, ink.x + name->textWidth());
            EXPECT_LE(mark.x + mark.width, control);
        }
        // Taken off the stage so that headers of earlier rows do not pile up under the next one.
        stage->removeChild(h);
    }
}

// The ring belongs to whoever won, so a tie and an unfinished round must have no ring object at
// all. For the two wins the test also checks the order of layers around the ring, since the
// children of profileInfo overlap.
TEST_F(GameHeaderTest, TheRingMarksTheWinnersPictureAndNoneOnATieOrAWait) {
    struct Case {
        int state;
        const char* ringedPicture;
    };
    const std::vector<Case> cases = {{ResultScreenStates::QUIZ_WON_BY_USER, "userPicture"},
                                     {ResultScreenStates::QUIZ_LOST_BY_USER, "opponentPicture"},
                                     {ResultScreenStates::QUIZ_TIE_BY_USER, nullptr},
                                     {ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT, nullptr}};
    for (const Case& c : cases) {
        auto h = header(c.state);
        if (!c.ringedPicture) {
            EXPECT_FALSE(h->winnerBorder()) << c.state;
            continue;
        }
        ASSERT_TRUE(h->winnerBorder()) << c.state;
        auto area = h->view()->getDescendantAs<DisplayObjectContainer>("profileInfo");
        auto ring = h->winnerBorder();
        // The picture clip stands in the placeholder's place; the ring is centred on it.
        const Rectangle placeholder = h->child(std::string("profileInfo.") + c.ringedPicture)->getBounds(area.get());
        const Rectangle bounds = ring->getBounds(area.get());
        EXPECT_NEAR(bounds.x + bounds.width / 2, placeholder.x + placeholder.width / 2, 2) << c.state;
        // The ring is wider than the picture by the ratio 130 to 120: a placeholder 120 wide gives
        // a ring 130 wide, within 3 units.
        EXPECT_NEAR(bounds.width, placeholder.width * 130 / 120, 3) << c.state;
        // The ring lies over the picture area, so it must not become the target of taps there.
        EXPECT_FALSE(ring->mouseEnabled());
        const char* holder = c.state == ResultScreenStates::QUIZ_WON_BY_USER ? "ribbonBadge" : "ribbonBadgeFriend";
        // A higher child index is drawn later and so on top. The names ending in "Friend" are the
        // opponent's side, which is the winner's side when the user lost.
        EXPECT_GT(area->getChildIndex(area->getChildByName(holder)), area->getChildIndex(ring)) << "the badge stays above";
        const char* light = c.state == ResultScreenStates::QUIZ_WON_BY_USER ? "onlineStatus" : "onlineStatusFriend";
        EXPECT_GT(area->getChildIndex(area->getChildByName(light)), area->getChildIndex(ring)) << "the online light stays above";
        const auto star = ring->getChildByName("star");
        ASSERT_TRUE(star);
        EXPECT_FALSE(star->getBounds(area.get()).intersects(area->getChildByName(light)->getBounds(area.get())))
            << "the ring's star clear of the light";
        // The ringed picture clip too, so that the badge it draws on its edge stays whole.
        const int ringAt = area->getChildIndex(ring);
        // Makes sure there is a child above the ring before it is fetched by index.
        ASSERT_LT(ringAt + 1, area->numChildren());
        const auto above = area->getChildAt(ringAt + 1);
        EXPECT_TRUE(ProfilePicture::isPictureClip(above)) << c.state;
        const Rectangle picture = above->getBounds(area.get());
        EXPECT_NEAR(picture.x + picture.width / 2, placeholder.x + placeholder.width / 2, 2) << c.state;
    }
}

// The mark grows with its text, so each label must be set first and the mark fitted afterwards;
// bounds taken before the fit would describe the previous size. Labels of different lengths check
// that the fit does not rely on one wording.
TEST_F(GameHeaderTest, TheNewHighScoreMarkStandsAboveTheWinnersRingNeverAcrossIt) {
    for (const char* label : {"New high score!", "Nouveau record !", "Skor tertinggi baru!",
                              "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xD1\x80\xD0\xB5\xD0\xBA\xD0\xBE\xD1\x80\xD0\xB4!"}) {
        SCOPED_TRACE(label);
        auto h = header(ResultScreenStates::QUIZ_WON_BY_USER);
        ASSERT_TRUE(h->winnerBorder());
        auto mark = h->child("newHighScore");
        ASSERT_TRUE(mark);
        mark->setVisible(true);
        h->field("newHighScore.textfield")->setText(label);
        h->fitNewHighScoreMark();
        const Rectangle ring = h->winnerBorder()->getBounds(h->view().get());
        const Rectangle box = mark->getBounds(h->view().get());
        // y grows downwards, so the mark's bottom plus the gap may not pass the ring's top. Half a
        // unit is allowed for rounding.
        EXPECT_LE(box.bottom() + GameHeader::NEW_HIGH_SCORE_RING_GAP, ring.y + 0.5)
            << "mark " << box.y << "+" << box.height << " ring top " << ring.y;
        // A widened mark's tail keeps a gap inside the header's edge.
        EXPECT_LE(box.right() + GameHeader::NEW_HIGH_SCORE_EDGE_GAP, GameHeader::DESIGN_WIDTH + 0.5) << "mark's right " << box.right();
    }
}

// The mark is fitted twice: once to learn where it stands by itself, and again after a share
// button has been moved against that place. Only the second position is checked.
TEST_F(GameHeaderTest, TheNewHighScoreMarkKeepsAGapFromAShareButtonRightAboveIt) {
    // The share button overlapping the mark, touching its top, and a gap above it.
    for (const double above : {-10.0, 0.0, 2.0}) {
        SCOPED_TRACE(above);
        auto h = header(ResultScreenStates::QUIZ_WON_BY_USER);
        auto mark = h->child("newHighScore");
        ASSERT_TRUE(mark);
        mark->setVisible(true);
        h->field("newHighScore.textfield")->setText("Nuovo record!");
        h->fitNewHighScoreMark();
        const Rectangle placed = mark->getBounds(h->view().get());
        bool checked = false;
        // The header may carry either button, so one that is absent, detached or hidden is
        // skipped.
        for (const char* name : {"iosShare", "androidShare"}) {
            const auto share = h->child(name);
            if (!share || !share->parent() || !share->visible()) continue;
            const Rectangle button = share->getBounds(h->view().get());
            // Moves the button by the difference of the two centres, so it stands straight above
            // the mark. The next step sets its bottom `above` units over the mark's old top: with
            // the top at 100, a value of 2 puts the bottom at 98 and -10 puts it at 110, ten units
            // into the mark.
            share->setX(share->x() + placed.x + placed.width / 2 - (button.x + button.width / 2));
            share->setY(share->y() + placed.y - above - (button.y + button.height));
            h->fitNewHighScoreMark();
            const Rectangle box = mark->getBounds(h->view().get());
            const Rectangle moved = share->getBounds(h->view().get());
            // The mark's box is enlarged by the gap on all four sides. If this larger box misses
            // the button, the mark keeps at least that distance from it.
            const Rectangle grown{box.x - GameHeader::NEW_HIGH_SCORE_MARK_GAP, box.y - GameHeader::NEW_HIGH_SCORE_MARK_GAP,
                                  box.width + 2 * GameHeader::NEW_HIGH_SCORE_MARK_GAP,
                                  box.height + 2 * GameHeader::NEW_HIGH_SCORE_MARK_GAP};
            EXPECT_FALSE(grown.intersects(moved)) << name << ": mark " << box.x << "," << box.y << " " << box.width << "x"
                                                  << box.height << ", button " << moved.x << "," << moved.y;
            checked = true;
        }
        // Without this the test would pass when both buttons were skipped and nothing was
        // compared.
        EXPECT_TRUE(checked) << "a share button on the header";
    }
}

TEST_F(GameHeaderTest, AWaitingRoundReadsTheirTurnAndTheChatBubbleCountsUnreadMessages) {
    auto h = header(ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT, false, OPPONENT, 3);
    EXPECT_EQ(h->field("profileInfo.opponentScore")->text(), "Their turn");
    EXPECT_TRUE(h->field("profileInfo.opponentScore")->multiline());
    EXPECT_EQ(h->field("profileInfo.userName")->text(), "Me");
    EXPECT_EQ(h->field("profileInfo.opponentName")->text(), "Christopher Co...") << "cut as the panels cut names";
    EXPECT_EQ(h->field("results.playlistName")->text(), "Results");
    EXPECT_EQ(h->field("chatBubble.messageBubble.textfield")->text(), "3");
    // The clip may already have played on from the label, so any frame from there on counts as the
    // new-message state.
    EXPECT_GE(h->clip("chatBubble")->currentFrame(), *h->clip("chatBubble")->frameOfLabel("newMessage"));

    auto quiet = header(ResultScreenStates::QUIZ_WON_BY_USER);
    EXPECT_EQ(quiet->clip("chatBubble")->currentFrame(), 1);
    // roundPresenter now belongs to the second header, so these scores are compared with the round
    // that header was built from.
    EXPECT_EQ(quiet->field("profileInfo.opponentScore")->text(), UIUtils::getFormattedNumber(roundPresenter->opponentQuizScore()));
    EXPECT_EQ(quiet->field("profileInfo.userScore")->text(), UIUtils::getFormattedNumber(roundPresenter->userQuizScore()));
}

// The waiting text takes the place of a score, in a space limited by the opponent's name above and
// the stars below. Each language has a fixed number of lines, and the text must fit without
// shrinking under 60 percent of its default size.
TEST_F(GameHeaderTest, TheirTurnWrapsAtAReadableSizeBetweenTheOpponentsNameAndStarsInEveryLanguage) {
    struct Case {
        const char* language;
        int lines;
        bool onScoreLine = false;
    };
    const auto won = header(ResultScreenStates::QUIZ_WON_BY_USER);
    // A finished round shows a real score here, and its y is kept as the reference for labels that
    // should stand on the same line.
    const double scoreY = won->field("profileInfo.opponentScore")->y();
    stage->removeChild(won);
    for (const Case c : {Case{"en", 1}, {"de", 2}, {"id", 2}, {"pt", 2}, {"tr", 2}, {"ru", 2}, {"ko", 1}, {"zh", 1, true},
                         {"es", 1}, {"fr", 1}, {"it", 1}, {"nl", 1}, {"pl", 1}}) {
        // The language is set in a shared instance and affects everything built afterwards, so it
        // comes before the header, and English is put back after the loop.
        TranslationManager::instance().importTextForLocale(c.language);
        auto h = header(ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT);
        auto label = h->field("profileInfo.opponentScore");
        auto name = h->field("profileInfo.opponentName");
        auto stars = h->child("profileInfo.opponentStars");
        ASSERT_TRUE(label && name && stars);
        EXPECT_EQ(label->numLines(), c.lines) << c.language << ": " << label->text();
        EXPECT_GE(*label->getTextFormat().size, 0.6 * *label->defaultTextFormat().size) << c.language;
        EXPECT_LE(label->textWidth(), label->width() - 2 * TextEngine::GUTTER) << c.language;
        // The text starts one gutter below the field's top, so the checks against the name and the
        // stars compare the letters and not the field boxes.
        const double top = label->y() + TextEngine::GUTTER;
        EXPECT_GT(top, name->y() + TextEngine::GUTTER + name->textHeight()) << c.language << ": under the name";
        EXPECT_LT(top + label->textHeight(), stars->y()) << c.language << ": above the stars";
        if (c.onScoreLine) {
            EXPECT_DOUBLE_EQ(label->y(), scoreY) << c.language << ": fits where a score goes";
        }
        if (label->numLines() == 2) {
            // Two lines split evenly: the first line's last word, moved down, would make the
            // last line the longer.
            const auto trimmed = [](std::string line) {
                while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
                return line;
            };
            // Trailing spaces and line breaks at the wrap would add width to the probe line, so
            // they are removed first.
            const std::string first = trimmed(label->getLineText(0)), second = trimmed(label->getLineText(1));
            // Within this block `top` is the metrics of the first line and hides the y value of
            // the same name outside.
            const auto top = label->getLineMetrics(0);
            ASSERT_TRUE(top);
            // A first line of a single word has nothing to move down, so the balance check does
            // not apply to it.
            if (const std::size_t space = first.rfind(' '); space != std::string::npos) {
                TextField probe;
                probe.setDefaultTextFormat(label->getTextFormat());
                probe.setText(first.substr(space + 1) + " " + second);
                // For example, if "A B" measures 100 above "C", then "B C" must measure more than
                // 100. Otherwise moving B down would have given a shorter longest line and a more
                // even split.
                EXPECT_GT(probe.textWidth(), top->width) << c.language << ": " << first << " / " << second;
            }
        }
        stage->removeChild(h);
    }
    TranslationManager::instance().importTextForLocale("en");
}

// Compares a bot with a person in the same kind of round. A tap on the opponent's side opens a
// profile for the person only, which shows that the same tap on the bot really was in the active
// area.
TEST_F(GameHeaderTest, APracticeBotHasItsPictureNoChatNoStarsAndNoProfileTap) {
    ScreenManager screens(stage);
    test::ScreenStandIns standIns;
    standIns.screen("ProfileScreen");
    const auto start = screens.getCurrentScreen();

    auto bot = header(ResultScreenStates::QUIZ_WON_BY_USER, false, BOT);
    EXPECT_FALSE(bot->child("chatBubble"));
    EXPECT_FALSE(bot->child("profileInfo.opponentStars"));
    auto area = bot->view()->getDescendantAs<DisplayObjectContainer>("profileInfo");
    bool botPicture = false;
    // The bot's picture is recognised by its frame label among the children, as the test has no
    // path name for it.
    for (const auto& c : area->children())
        if (auto picture = std::dynamic_pointer_cast<MovieClip>(c); picture && picture->currentLabel() == "bot") botPicture = true;
    EXPECT_TRUE(botPicture);
    // x 10 lies on the left, the opponent's side; 100 on the same side opens the person's profile
    // below, while 600 is the player's side and opens nothing.
    click(area, 10);
    EXPECT_EQ(screens.getCurrentScreen(), start) << "the bot has no profile";

    auto person = header(ResultScreenStates::QUIZ_WON_BY_USER);
    EXPECT_TRUE(person->child("profileInfo.opponentStars"));
    auto personArea = person->view()->getDescendantAs<DisplayObjectContainer>("profileInfo");
    click(personArea, 600);  // the player's side
    EXPECT_EQ(screens.getCurrentScreen(), start);
    click(personArea, 100);
    auto profile = std::dynamic_pointer_cast<test::RecordingScreen>(screens.getCurrentScreen());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->className, "ProfileScreen");
    ASSERT_FALSE(profile->arguments.empty());
    // The profile screen must get the very status object of the person's round, which is the last
    // one the helper made.
    EXPECT_EQ(profile->arguments[0].as<PvPStatus>(), status);
}

// With two panels passed to setup, the panels show the pictures in place of the header. Its own
// pictures and online lights are hidden, it draws no ring, and its badge holders are moved into
// the panels.
TEST_F(GameHeaderTest, TheFastFlowMovesTheBadgesIntoThePanelsAndTheOpponentsPanelOpensTheProfile) {
    test::FakePartyBadgeViewFactory badges;
    user->updateWithObject(Value::object({{"displayBadgeId", "rock"},
                                          {"badges", Value::object({{"rock", Value::object({{"levels", Value::object({{"2", 1}})}})}})}}),
                           false);
    quizModel = round({{}});
    status = challenge(quizModel);
    roundPresenter = presenter(quizModel, status);
    roundPresenter->setOpponentPartyBadge(std::make_shared<PartyBadge>("pop", 1, 0, 3));
    auto userPanel = std::make_shared<QuizProfilePanel>();
    auto opponentPanel = std::make_shared<QuizProfilePanel>();
    stage->addChild(userPanel);
    stage->addChild(opponentPanel);
    GameHeader h(ResultScreenStates::QUIZ_WON_BY_USER, roundPresenter, status);
    // Both badges are requested in the constructor, before setup, the opponent's first. The number
    // after the colon is the level: 3 is the last argument of the opponent's badge and 2 comes
    // from the player's levels.
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"pop:3", "rock:2"}));
    h.setup(true, userPanel, opponentPanel);
    for (const char* hidden : {"profileInfo.onlineStatus", "profileInfo.onlineStatusFriend", "profileInfo.userPicture",
                               "profileInfo.opponentPicture"})
        EXPECT_FALSE(h.child(hidden)->visible()) << hidden;
    EXPECT_FALSE(h.winnerBorder()) << "the panels carry the pictures";
    // The badges have their art at once here: both holders now sit in the panels.
    ASSERT_EQ(badges.holders.size(), 4u);  // the panels' own two, then the header's
    // Holders follow the order of the requests, so index 2 is the opponent's and index 3 the
    // player's; swapping them would put each badge on the wrong panel.
    for (const auto& [holder, panel] : {std::pair{badges.holders[2], opponentPanel}, std::pair{badges.holders[3], userPanel}}) {
        EXPECT_EQ(holder->parent(), panel->ribbonBadge().get());
        EXPECT_EQ(holder->x(), 0);
        EXPECT_NEAR(holder->width(), GameHeader::PANEL_BADGE_WIDTH, 0.01);
    }
    EXPECT_TRUE(h.child("profileInfo")->cacheAsBitmap());

    ScreenManager screens(stage);
    test::ScreenStandIns standIns;
    standIns.screen("ProfileScreen");
    // The tap goes to the panel and not to the header, so setup must have connected the panel to
    // the profile.
    click(opponentPanel);
    auto profile = std::dynamic_pointer_cast<test::RecordingScreen>(screens.getCurrentScreen());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->className, "ProfileScreen");
}

// An exception from making a badge view must not escape the constructor or setup. Its text has to
// reach the client log, and the rest of the header has to be filled in as usual.
TEST_F(GameHeaderTest, AFailingBadgeStepIsLoggedAndTheHeaderStillBuilt) {
    BrokenBadgeViewFactory broken;
    quizModel = round({{}});
    status = challenge(quizModel);
    roundPresenter = presenter(quizModel, status);
    roundPresenter->setOpponentPartyBadge(std::make_shared<PartyBadge>("pop", 1, 0, 3));
    GameHeader h(ResultScreenStates::QUIZ_WON_BY_USER, roundPresenter, status);
    h.setup();
    EXPECT_TRUE(std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(),
                            [](const auto& e) { return e.message.find("no badge art") != std::string::npos; }));
    EXPECT_EQ(h.field("playlistName.playlistName")->text(), "Summer Hits");
    // The badge future completes even though no badge could be made, so whoever waits on it is not
    // left waiting.
    EXPECT_TRUE(h.badgeFuture()->isComplete());
}

// Both players are marked in the round, so one header must write a line for each. The lines come
// from the constructor alone; setup is not called.
TEST_F(GameHeaderTest, SuspiciousPlayIsLoggedWithTheTrackingIdAndTheRound) {
    quizModel = std::make_shared<Quiz>(Value::object({{"createdAt", 1600000000},
                                                      {"createdBy", OPPONENT},
                                                      {"currentState", "completed"},
                                                      {"genreId", "42"},
                                                      {"genreName", "Summer Hits"},
                                                      {"isFishy", Value::object({{ME, true}, {OPPONENT, true}})}}));
    status = challenge(quizModel);
    roundPresenter = presenter(quizModel, status);
    ASSERT_TRUE(roundPresenter->isUserFishy());
    // The logger is set to let debug messages through, and the console is emptied afterwards, so
    // the search sees only what the header writes.
    Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    console.clear();
    GameHeader h(ResultScreenStates::QUIZ_WON_BY_USER, roundPresenter, status);
    const auto found = [this](const std::string& part) {
        return std::any_of(console.begin(), console.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(found("[GameHeader] I'm fishy"));
    // Checks the start of the round's JSON right after the tracking id, enough to show that the
    // round itself was written and not just its id.
    EXPECT_TRUE(found("preloadingEnabled:off <track-1> {\"createdAt\":1600000000"));
    EXPECT_TRUE(found("[GameHeader] Opponent is fishy"));
}

// The first stage leaves the header under a third of the height, so the width ratio applies. On
// the second, 640 by 900, a third is 300 and a header 315 high exceeds it, so the general scale
// ratio is used instead, still without the tablet background.
TEST_F(GameHeaderTest, PhonesScaleByWidthUnlessTheHeaderWouldTakeOverAThirdOfTheStage) {
    auto h = header(ResultScreenStates::QUIZ_WON_BY_USER);
    EXPECT_DOUBLE_EQ(h->scaleX(), UIUtils::widthScaleRatio);
    EXPECT_DOUBLE_EQ(h->contentWidth(), 640);
    useStage(640, 900);  // a short phone: 315 is more than a third of 900
    auto shortHeader = header(ResultScreenStates::QUIZ_WON_BY_USER);
    EXPECT_DOUBLE_EQ(shortHeader->scaleX(), UIUtils::scaleRatio);
    EXPECT_FALSE(shortHeader->tabletBackground());
}

}  // namespace
}  // namespace qx

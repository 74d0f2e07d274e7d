#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/BatchFileLoader.h"
#include "core/sdk/VonoModel.h"
#include "home/HomeFixture.h"
#include "home/NewPvpListElement.h"
#include "platform/text/TextEngine.h"
#include "pvp/PvpListElementStates.h"
#include "support/GameFactoryStandIns.h"
#include "support/TextLayoutCheck.h"

namespace qx {
namespace {

using States = PvpListElementStates;

class NewPvpListElementTest : public test::HomeFixture {
protected:
    NewPvpListElementTest() : row(std::make_shared<NewPvpListElement>(std::make_shared<BitmapData>(640, 131, false))) {}

    std::string text(const char* name) const {
        auto f = row->field(name);
        return f ? f->text() : "<none>";
    }
    bool shown(const char* name) const {
        auto c = row->child(name);
        return c && c->visible();
    }
    std::uint32_t actionColour() const { return row->field("actionButtonName")->textColor(); }
    int frameOf(const char* name) const {
        auto clip = std::dynamic_pointer_cast<MovieClip>(row->child(name));
        return clip ? clip->currentFrame() : -1;
    }

    // The row on the stage at the phone's scale, as home lays it out; the scale.
    double placeOnStage() {
        const double scale = UIUtils::widthScaleRatio;
        row->setScaleX(scale);
        row->setScaleY(scale);
        row->setX(320 * scale);
        row->setY(200);
        stage->addChild(row);
        return scale;
    }

    std::shared_ptr<NewPvpListElement> row;
};

TEST_F(NewPvpListElementTest, EachStateShowsItsLabelColourAndParts) {
    struct Case {
        const char* what;
        GameSpec game;
        std::string_view state;
        std::string label;  // empty: the label is hidden
        std::uint32_t colour;
        std::uint32_t pressed;
        bool scores;
    };
    const std::vector<Case> cases = {
        {"ended by the opponent", {.pvpId = "p1", .opponent = "o1", .kind = Kind::EndedByOpponent},
         States::GAME_OVER_STATE, "", 0, 0, false},
        {"new received", {.pvpId = "p2", .opponent = "o2", .kind = Kind::NewChallenge},
         States::ACCEPT_STATE, "Accept", 0xFEAA02, 0xFF6400, false},
        {"player's turn", {.pvpId = "p3", .opponent = "o3", .kind = Kind::MyTurn},
         States::PLAY_STATE, "Play", 0x00DC91, 0x00B261, true},
        {"notified a day ago", {.pvpId = "p4", .opponent = "o4", .kind = Kind::TheirTurn, .notifiedAgo = 86400},
         States::WAITING_STATE, "Their turn", 0x969696, 0x969696, true},
        {"notified a day and a second ago", {.pvpId = "p5", .opponent = "o5", .kind = Kind::TheirTurn, .notifiedAgo = 86401},
         States::NUDGE_STATE, "Nudge", 0x20A7FC, 0x0564B4, true},
        {"the practice bot", {.pvpId = "p6", .opponent = BOT, .kind = Kind::TheirTurn, .notifiedAgo = 900000},
         States::WAITING_STATE, "Their turn", 0x969696, 0x969696, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row->setModel(game(c.game));
        EXPECT_EQ(row->state(), c.state);
        EXPECT_EQ(shown("actionButtonName"), !c.label.empty());
        EXPECT_EQ(shown("userScore"), c.scores);
        EXPECT_EQ(shown("opponentScore"), c.scores);
        EXPECT_EQ(shown("winLoseStatus"), c.scores);
        EXPECT_EQ(shown("newChallenge"), c.state == States::ACCEPT_STATE);
        if (c.label.empty()) continue;
        EXPECT_EQ(text("actionButtonName"), c.label);
        EXPECT_EQ(actionColour(), c.colour);
        row->onMouseDown();
        EXPECT_EQ(actionColour(), c.pressed);
        row->onMouseUp();
        EXPECT_EQ(actionColour(), c.colour);
    }
    // The practice bot is always online.
    EXPECT_EQ(frameOf("onlineStatus"), 1);
}

TEST_F(NewPvpListElementTest, AnEndedGameDimsThePictureAndShowsItsWidgetsUntilTheRowIsReused) {
    pvp.forceLoad = false;
    row->setModel(game({.pvpId = "p1", .opponent = "o1", .kind = Kind::EndedByOpponent, .name = "Ada"}));
    EXPECT_TRUE(row->shouldGameOver());
    EXPECT_TRUE(row->isDeleted());
    EXPECT_DOUBLE_EQ(row->pictureClip()->alpha(), NewPvpListElement::ENDED_GAME_ALPHA);
    EXPECT_DOUBLE_EQ(row->child("onlineStatus")->alpha(), NewPvpListElement::ENDED_GAME_ALPHA);
    ASSERT_TRUE(row->endedGameName());
    EXPECT_TRUE(row->endedGameName()->visible());
    EXPECT_EQ(row->endedGameName()->text(), "Ada");
    EXPECT_EQ(row->endedGameDescription()->text(), "ended the game");
    EXPECT_EQ(row->endedGameLink()->text(), "See previous opponents");
    EXPECT_TRUE(row->endedGameCloseButton()->visible());
    EXPECT_FALSE(shown("userName"));
    EXPECT_FALSE(shown("timeStamp"));
    EXPECT_TRUE(pvp.forceLoad) << "an ended game marks the previous opponents for reloading";

    row->setModel(game({.pvpId = "p2", .opponent = "o2", .kind = Kind::MyTurn, .myScore = 2, .theirScore = 2}));
    EXPECT_EQ(row->state(), States::PLAY_STATE);
    EXPECT_DOUBLE_EQ(row->pictureClip()->alpha(), 1);
    EXPECT_DOUBLE_EQ(row->child("onlineStatus")->alpha(), 1);
    for (const DisplayObjectPtr& c : row->view()->children()) EXPECT_DOUBLE_EQ(c->alpha(), 1) << c->name();
    EXPECT_FALSE(row->endedGameName()->visible());
    EXPECT_FALSE(row->endedGameCloseButton()->visible());
    EXPECT_TRUE(shown("userName"));
    EXPECT_TRUE(shown("timeStamp"));
    EXPECT_EQ(text("userScore"), "2");
    EXPECT_EQ(text("opponentScore"), "2");
    EXPECT_EQ(frameOf("winLoseStatus"), 3) << "tied";
}

// A challenge without a round yet is the player's turn to pick its playlist; it tells no age.
TEST_F(NewPvpListElementTest, AGameWithoutARoundIsToPlayAndTellsNoAge) {
    row->setModel(game({.pvpId = "p1", .opponent = "o1", .sentAgo = 7200}));
    EXPECT_FALSE(text("timeStamp").empty()) << "a round's age";
    Value object = gameObject({.pvpId = "p2", .opponent = "o2"});
    object.remove("quiz");
    auto status = std::make_shared<PvPStatus>();
    status->initWithObject(object);
    row->setModel(status);
    EXPECT_EQ(row->state(), States::PLAY_STATE);
    EXPECT_EQ(text("actionButtonName"), "Play");
    EXPECT_EQ(text("timeStamp"), "");
}

// The list stands a row by half its height in its cell: whatever the row shows, it is its band
// of 131 from 74.1 above its origin (a picture that kept its placeholder's room would push the
// row down into what follows the list).
TEST_F(NewPvpListElementTest, ARowIsItsBandWhateverItShows) {
    const struct {
        const char* what;
        std::optional<GameSpec> game;
    } cases[] = {
        {"before any game", std::nullopt},
        {"a new challenge", GameSpec{.pvpId = "p1", .opponent = "o1", .kind = Kind::NewChallenge}},
        {"another opponent's game", GameSpec{.pvpId = "p2", .opponent = "o2", .kind = Kind::MyTurn}},
        {"a game the opponent ended", GameSpec{.pvpId = "p3", .opponent = "o3", .kind = Kind::EndedByOpponent}},
        {"the practice bot", GameSpec{.pvpId = "p4", .opponent = BOT, .kind = Kind::TheirTurn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.game) row->setModel(game(*c.game));
        const Rectangle band = row->getBounds(row.get());
        EXPECT_NEAR(band.y, -74.1, 0.5);
        // The picture's empty time line under its ring reaches 3 past the band, no more.
        EXPECT_NEAR(band.height, 131, 3);
    }
}

TEST_F(NewPvpListElementTest, AGameWithTheSameOpponentKeepsThePictureAndAnyOtherMakesItAgain) {
    row->setModel(game({.pvpId = "p1", .opponent = "o1"}));
    const MovieClipPtr first = row->pictureClip();
    const auto url = row->pictureUrl();
    ASSERT_TRUE(first && url);
    // Pooled: the download is no longer observed, the picture waits for the next game.
    row->setModel(nullptr);
    EXPECT_FALSE(row->pictureUrl());
    row->setModel(game({.pvpId = "p1", .opponent = "o1", .kind = Kind::TheirTurn}));
    EXPECT_EQ(row->pictureClip(), first) << "the same opponent's picture, from a new refresh";
    EXPECT_EQ(row->pictureUrl(), url) << "its download is observed again";
    EXPECT_TRUE(first->getChildByName("picture"));

    row->setModel(game({.pvpId = "p2", .opponent = "o2"}));
    const MovieClipPtr second = row->pictureClip();
    EXPECT_NE(second, first);
    EXPECT_NE(row->pictureUrl(), url);

    // An ended game dims its picture: the next game, even with that opponent, gets a new one.
    row->setModel(game({.pvpId = "p2", .opponent = "o2", .kind = Kind::EndedByOpponent}));
    const MovieClipPtr ended = row->pictureClip();
    row->setModel(game({.pvpId = "p2", .opponent = "o2"}));
    EXPECT_NE(row->pictureClip(), ended);
    EXPECT_DOUBLE_EQ(row->pictureClip()->alpha(), 1);
    for (const DisplayObjectPtr& c : row->pictureClip()->children()) EXPECT_TRUE(c->visible()) << c->name();
}

TEST_F(NewPvpListElementTest, APictureStillWaitingForAStreamWhenTheRowIsPooledIsAskedForAgainOnReuse) {
    // The app's picture downloads: two streams, the third picture waits its turn. No consent
    // manager, whose request would hold one of the two.
    test::GameFactoryStandIns factories{"deviceConsentManager"};
    Game::Config config;
    config.stage = stage;
    config.assetCacheManager = std::make_shared<AssetCacheManager>();
    Game::create(std::move(config));
    const auto requested = [&](const std::string& url) {
        int n = 0;
        for (const auto& c : http.sent) n += c->request.url == url ? 1 : 0;
        return n;
    };
    std::vector<std::shared_ptr<NewPvpListElement>> rows;
    for (const char* opponent : {"o1", "o2", "o3"}) {
        rows.push_back(std::make_shared<NewPvpListElement>(std::make_shared<BitmapData>(640, 131, false)));
        rows.back()->setModel(game({.pvpId = std::string("p-") + opponent, .opponent = opponent}));
    }
    const std::string waiting = rows[2]->pictureUrl().value_or("");
    ASSERT_EQ(http.numOpen(), 2u);
    ASSERT_EQ(requested(waiting), 0) << "no stream free yet";

    // The list is rebuilt (as when the home screen comes back): each row pooled, then given its
    // game again; the streams then free up.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) (*it)->setModel(nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->setModel(game({.pvpId = "p-o" + std::to_string(i + 1), .opponent = "o" + std::to_string(i + 1)}));
    EXPECT_EQ(rows[2]->pictureUrl(), waiting);
    for (std::size_t i = 0; i < 2; ++i) http.at(i).failWithStatus(404, "");
    loop().advance(BatchFileLoader::STALL_INTERVAL_MS);
    EXPECT_EQ(requested(waiting), 1) << "the waiting picture is downloaded after all";
    rows.clear();
    Game::resetInstance();
}

TEST_F(NewPvpListElementTest, TheIndicatorFollowsWhoLeadsTheWeek) {
    const struct {
        int mine, theirs, frame;
    } cases[] = {{3, 1, 1}, {0, 4, 2}, {2, 2, 3}};
    for (const auto& c : cases) {
        row->setModel(game({.pvpId = "p", .opponent = "o", .myScore = c.mine, .theirScore = c.theirs}));
        EXPECT_EQ(frameOf("winLoseStatus"), c.frame) << c.mine << "-" << c.theirs;
    }
}

// The weekly scores and the indicator between them, at the phone's scale, each score of one to
// three digits: each score inside its box, and a clear gap between the indicator and its digits.
TEST_F(NewPvpListElementTest, TheWeeklyScoresKeepClearOfTheIndicator) {
    const struct {
        int mine, theirs;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}, {7, 12}, {12, 7}, {99, 100}, {100, 99}, {100, 100}};
    const double scale = placeOnStage();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + "-" + std::to_string(c.theirs));
        row->setModel(game({.pvpId = "p", .opponent = "o", .myScore = c.mine, .theirScore = c.theirs}));
        for (const std::string& fault : test::textLayoutFaults(*row)) ADD_FAILURE() << fault;
        const Rectangle indicator = row->child("winLoseStatus")->getBounds(stage.get());
        std::optional<Rectangle> mine, theirs;
        for (const test::ShownText& t : test::shownTexts(*row)) {
            if (t.field == row->field("userScore").get()) mine = t.lines.at(0);
            if (t.field == row->field("opponentScore").get()) theirs = t.lines.at(0);
        }
        ASSERT_TRUE(mine && theirs);
        // Clear by more than half the indicator's width, in design units.
        EXPECT_GE((indicator.left() - mine->right()) / scale, 6) << "the player's score";
        EXPECT_GE((theirs->left() - indicator.right()) / scale, 6) << "the opponent's score";
    }
    stage->removeChild(row);
}

// A received challenge's "new" label in each language: at its style's size where the room left
// of its box holds it (French's "Nouveau !"), its right end where the art draws it, clear of the
// name and the time; a name that takes that room leaves the label fitted, still clear of it.
TEST_F(NewPvpListElementTest, TheNewLabelTakesTheRoomBesideTheNameBeforeItShrinks) {
    const struct {
        const char* language;
        std::string name;
        bool atStyle;
    } cases[] = {{"en", "bob", true}, {"fr", "bob", true}, {"de", "bob", true}, {"ru", "bob", true},
                 {"fr", "Maximiliano", false}};
    placeOnStage();
    double artRight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.name);
        settings.setLanguage(c.language);
        row->setModel(game({.pvpId = "p-" + c.name, .opponent = "o-" + c.name, .kind = Kind::NewChallenge, .name = c.name}));
        const auto label = row->field("newChallenge");
        ASSERT_TRUE(label && label->visible());
        if (artRight == 0) artRight = label->x() + label->width();
        EXPECT_DOUBLE_EQ(label->x() + label->width(), artRight);
        const int style = label->defaultTextFormat().size.value_or(0);
        EXPECT_EQ(label->getTextFormat(0).size.value_or(0) == style, c.atStyle) << label->text();
        const double labelLeft = label->x() + (label->width() - label->textWidth()) / 2;
        for (const char* beside : {"userName", "timeStamp"}) {
            const auto f = row->field(beside);
            EXPECT_GT(labelLeft - (f->x() + TextEngine::GUTTER + f->textWidth()), 12) << beside;
        }
        for (const std::string& fault : test::textLayoutFaults(*row)) ADD_FAILURE() << fault;
    }
    stage->removeChild(row);
}

// The action label in each language, on one reused row: one line at its style's size where its
// column (from a gap after the opponent's score to the divider's end) holds it, moved left of its
// drawn centre where it must ("Accepteren", "Annehmen"), the scores moved left where the room after
// the name and the time makes one line of it ("Gegner ist dran"); two lines at that size where a
// long name leaves no such room. The ink stays clear of the score, the new label and the name, and
// ends inside the divider.
TEST_F(NewPvpListElementTest, TheActionLabelTakesOneLineWhereItsColumnHoldsIt) {
    const struct {
        const char* language;
        Kind kind;
        int lines;
        bool atStyle;
        std::string name = "bob";
    } cases[] = {{"nl", Kind::NewChallenge, 1, true},  {"nl", Kind::TheirTurn, 1, true},
                 {"fr", Kind::TheirTurn, 1, true},     {"fr", Kind::MyTurn, 1, true},
                 {"de", Kind::TheirTurn, 1, true},     {"de", Kind::NewChallenge, 1, true},
                 {"ru", Kind::TheirTurn, 1, true},     {"id", Kind::TheirTurn, 1, true},
                 {"en", Kind::MyTurn, 1, true},        {"de", Kind::TheirTurn, 2, true, "Maximilianus"}};
    const double scale = placeOnStage();
    for (const auto& c : cases) {
        settings.setLanguage(c.language);
        row->setModel(game({.pvpId = std::string("p-") + c.language + c.name, .opponent = "o-" + c.name, .kind = c.kind,
                            .name = c.name}));
        const auto label = row->field("actionButtonName");
        ASSERT_TRUE(label && label->visible());
        SCOPED_TRACE(std::string(c.language) + " " + label->text() + " " + c.name);
        EXPECT_EQ(label->numLines(), c.lines);
        const int style = label->defaultTextFormat().size.value_or(0);
        const int size = label->getTextFormat(0).size.value_or(0);
        EXPECT_EQ(size == style, c.atStyle);
        EXPECT_GE(size, 0.9 * style);
        std::optional<Rectangle> line, name;
        Rectangle besides;
        for (const test::ShownText& t : test::shownTexts(*row)) {
            if (t.field == label.get())
                for (const Rectangle& l : t.lines) line = line ? line->unionWith(l) : l;
            if (t.field == row->field("opponentScore").get() || t.field == row->field("newChallenge").get())
                for (const Rectangle& l : t.lines) besides = besides.unionWith(l);
            if (t.field == row->field("userName").get() || t.field == row->field("timeStamp").get())
                for (const Rectangle& l : t.lines) name = name ? name->unionWith(l) : l;
            if (t.field == row->field("userScore").get()) {
                ASSERT_TRUE(name);
                EXPECT_GE((t.lines.at(0).left() - name->right()) / scale, 12) << "the player's score after the name";
            }
        }
        ASSERT_TRUE(line);
        EXPECT_GE((line->left() - besides.right()) / scale, NewPvpListElement::ACTION_GAP - 1);
        EXPECT_LE(line->right() / scale, NewPvpListElement::ORIGIN_X + NewPvpListElement::DIVIDER_END) << "the divider's end";
        for (const std::string& fault : test::textLayoutFaults(*row)) ADD_FAILURE() << fault;
    }
    stage->removeChild(row);
}

TEST_F(NewPvpListElementTest, TapZonesAreTestsOnTheX) {
    EXPECT_FALSE(NewPvpListElement::hasClickedPicture(-180));
    EXPECT_TRUE(NewPvpListElement::hasClickedPicture(-180.5));
    row->setModel(game({.pvpId = "p", .opponent = "o", .kind = Kind::MyTurn}));
    EXPECT_FALSE(row->hasClickedActionButton(150));
    EXPECT_TRUE(row->hasClickedActionButton(150.5));
    row->setModel(game({.pvpId = "p", .opponent = "o", .kind = Kind::TheirTurn}));
    EXPECT_FALSE(row->hasClickedActionButton(300)) << "a waiting row's label takes no taps";
    row->toggleDelete(true);
    EXPECT_TRUE(row->shouldDelete());
    row->setModel(game({.pvpId = "p", .opponent = "o", .kind = Kind::TheirTurn}));
    EXPECT_FALSE(row->shouldDelete()) << "a new challenge leaves delete mode";
}

TEST_F(NewPvpListElementTest, AProfileThatArrivesForAnEarlierOpponentChangesNothing) {
    row->setModel(game({.pvpId = "p1", .opponent = "o1"}));
    row->setModel(game({.pvpId = "p2", .opponent = "o2"}));
    loop().advance(ProfileService::BATCH_WINDOW + 10);
    ASSERT_EQ(requestsTo("api/v3/profile/get"), 1) << "both opponents asked in one batch";
    ASSERT_TRUE(respond("api/v3/profile/get",
                        Value::object({{"users", Value::list({Value::object({{"userId", "o1"}, {"username", "first"}})})}})));
    EXPECT_FALSE(row->profileSummary()) << "o1's profile is not o2's";

    row->setModel(game({.pvpId = "p3", .opponent = "o1"}));
    ASSERT_TRUE(row->profileSummary()) << "now cached";
    EXPECT_EQ(row->profileSummary()->id(), "o1");
}

TEST_F(NewPvpListElementTest, TheUnreadCountFollowsTheOpponentsChat) {
    auto chatModel = std::make_shared<VonoModel>("chat-o1");
    chat.chats["o1"] = chatModel;
    chat.unread["o1"] = 0;
    ProfileService::instance().processProfileData(Value::object({{"userId", "o1"}, {"username", "o1"}}));
    row->setModel(game({.pvpId = "p1", .opponent = "o1"}));
    EXPECT_FALSE(shown("chatStatus"));

    chat.unread["o1"] = 3;
    chatModel->dispatchUpdated(vono_sdk);
    EXPECT_TRUE(shown("chatStatus"));
    EXPECT_EQ(text("chatStatus.text"), "3");

    row->setModel(nullptr);
    chat.unread["o1"] = 0;
    chatModel->dispatchUpdated(vono_sdk);
    EXPECT_TRUE(shown("chatStatus")) << "a pooled row follows no chat";
}

TEST_F(NewPvpListElementTest, TheSnapshotIsTheDesignSizeAndCleanUntilTheRowChanges) {
    row->setModel(game({.pvpId = "p1", .opponent = "o1"}));
    EXPECT_TRUE(row->isDirty());
    BitmapPtr snapshot = row->toBitmap();
    ASSERT_TRUE(snapshot && snapshot->bitmapData());
    EXPECT_EQ(snapshot->bitmapData()->width(), 640);
    EXPECT_EQ(snapshot->bitmapData()->height(), 131);
    EXPECT_FALSE(row->isDirty());
    EXPECT_EQ(row->toBitmap(), snapshot) << "clean: the same snapshot";
    row->setBackgroundBitmapData(std::make_shared<BitmapData>(640, 131, false));
    EXPECT_TRUE(row->isDirty());
}

}  // namespace
}  // namespace qx

/*
 * Opens the report form, taps its buttons and checks the request that goes to the server and the
 * state the form shows afterwards. A report is queued by the tap, sent when the loop is flushed,
 * and decided by the scripted reply: an empty object leads to the thanks, an error back to the
 * form. Native text inputs are replaced by a fake factory for the life of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "songs/ReportSongScreen.h"
#include "songs/SongDetailFixture.h"
#include "support/FakeStageText.h"
#include "ui/INativeText.h"

namespace qx::test {
namespace {

constexpr const char* REPORT = "api/v3/songs/report";

class ReportSongScreenTest : public SongDetailFixture {
protected:
    // The factory is installed by address, so the destructor takes it out again before the member
    // inputs is destroyed.
    ReportSongScreenTest() { IStageTextFactory::install(&inputs); }
    ~ReportSongScreenTest() override { IStageTextFactory::install(nullptr); }

    // Hides the base fixture's open() and shows the form through the screen manager. An empty
    // playlist value stands for a song reported outside a playlist.
    std::shared_ptr<ReportSongScreen> open(const Value& playlist = {}) {
        // Another screen first: the manager keeps a current screen of the same class.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(60);
        screens->setCurrentScreen(std::make_shared<ReportSongScreen>(Value(song()), playlist));
        frames(120);
        auto screen = std::dynamic_pointer_cast<ReportSongScreen>(screens->getCurrentScreen());
        EXPECT_TRUE(screen);
        return screen;
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static std::string english(const std::string& key) { return TranslationManager::instance().getText(key); }
    // Looks the input up afresh on each call; the result is null once the input has gone.
    std::shared_ptr<INativeText> comment() { return Game::getNativeTextById(ReportSongScreen::COMMENT_INPUT); }

    FakeStageTextFactory inputs;
};

TEST_F(ReportSongScreenTest, TheReasonsAndTheFieldsSentDependOnThePlaylist) {
    struct Case {
        Value playlist;
        std::size_t reasons;
        std::string first;
        std::optional<std::string> playlistField;
    };
    // With a playlist one more reason is offered and it comes first, so the preselected reason
    // changes from "Preview Problem" to "Wrong Playlist".
    const Case cases[] = {{Value(), 5, "Preview Problem", std::nullopt}, {Value(std::string("pl-7")), 6, "Wrong Playlist", "pl-7"}};
    for (const Case& c : cases) {
        auto screen = open(c.playlist);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->reasons().size(), c.reasons);
        tap(screen->form()->getDescendant("sendButton"));
        loop().flush();
        ASSERT_TRUE(lastTo(REPORT));
        EXPECT_EQ(fieldOf(REPORT, "reason"), c.first);
        // An untouched comment is sent as an empty text, whereas a missing playlist, checked below
        // as nullopt, is left out altogether.
        EXPECT_EQ(fieldOf(REPORT, "comments"), std::optional<std::string>(""));
        EXPECT_EQ(fieldOf(REPORT, "song"), std::optional<std::string>("s1"));
        EXPECT_EQ(fieldOf(REPORT, "userId"), std::optional<std::string>(ME));
        EXPECT_EQ(fieldOf(REPORT, "playlist"), c.playlistField);
        // Answering here also closes the request, so in the next round respond() reaches that
        // round's report and not this one.
        ASSERT_TRUE(respond(REPORT, "{}"));
        EXPECT_TRUE(screen->isSent());
        EXPECT_EQ(screen->form()->currentFrame(), 2);
    }
}

TEST_F(ReportSongScreenTest, TheDropDownOffersEveryOtherReasonAndSendsTheChosenOneAsItsFixedText) {
    for (const Value& playlist : {Value(), Value(std::string("pl-7"))}) {
        auto screen = open(playlist);
        ASSERT_TRUE(screen);
        tap(screen->form()->getDescendant("dropDown.clickArea"));
        ASSERT_TRUE(screen->isDropDownOpen());
        // Every reason but the chosen one, in order.
        EXPECT_EQ(screen->form()->getDescendantAs<TextField>("dropDown.button1.textfield")->text(),
                  english(screen->reasons()[1]));
        // Finds the reason's index, which serves as the button number because the first reason is
        // the chosen one and is not offered. The search has no end check, so the key must be in
        // the list with and without a playlist.
        std::size_t version = 0;
        while (screen->reasons()[version] != "REPORT_SONG_WRONG_VERSION") ++version;
        tap(screen->form()->getDescendant("dropDown.button" + std::to_string(version)));
        EXPECT_FALSE(screen->isDropDownOpen());
        EXPECT_EQ(screen->form()->getDescendantAs<TextField>("dropDown.mainText")->text(),
                  english("REPORT_SONG_WRONG_VERSION"));
        tap(screen->form()->getDescendant("sendButton"));
        loop().flush();
        // The player reads the translated reason, but the server gets the fixed text.
        EXPECT_EQ(fieldOf(REPORT, "reason"), std::optional<std::string>("Karaoke/Cover"));
        respond(REPORT, "{}");
    }
}

// The flush matters: without it a wrongly queued report would go unnoticed and the count would be
// zero anyway.
TEST_F(ReportSongScreenTest, SendWithTheDropDownOpenOnlyClosesIt) {
    auto screen = open();
    tap(screen->form()->getDescendant("dropDown.clickArea"));
    tap(screen->form()->getDescendant("sendButton"));
    loop().flush();
    EXPECT_FALSE(screen->isDropDownOpen());
    EXPECT_EQ(requestsTo(REPORT), 0);
}

// The placeholder counts as no comment, so it must not reach the server as if the player had typed
// it. The fields are read directly, without sending.
TEST_F(ReportSongScreenTest, ACommentEqualToThePlaceholderGoesAsEmptyAndOthersAsTyped) {
    for (const auto& [typed, sent] : {std::pair<std::string, std::string>{english("REPORT_SONG_COMMENTS"), ""},
                                      {"It skips", "It skips"}}) {
        auto screen = open();
        ASSERT_TRUE(comment());
        comment()->setText(typed);
        EXPECT_EQ(screen->reportFields().get("comments").toText(), sent);
    }
}

// The first tap locks the form. The second tap and the direct call to tapSend(), which bypasses
// the button, must add nothing, so one request leaves. The refusal lifts the lock and the next tap
// makes it two.
TEST_F(ReportSongScreenTest, AScreenSendsOneReportAndAnErrorReplyLetsThePlayerSendAgain) {
    auto screen = open();
    tap(screen->form()->getDescendant("sendButton"));
    tap(screen->form()->getDescendant("sendButton"));
    screen->tapSend();
    loop().flush();
    EXPECT_EQ(requestsTo(REPORT), 1);
    EXPECT_TRUE(screen->isSending());
    EXPECT_TRUE(screen->loadingOverlay());

    ASSERT_TRUE(respond(REPORT, R"({"error":"SERVER_ERROR"})"));
    EXPECT_FALSE(screen->isSent()) << "no thanks for a refused report";
    EXPECT_FALSE(screen->loadingOverlay());
    // Frame 1 is the form and frame 2 the thanks, so a refused report must leave the player on the
    // form with the button back.
    EXPECT_EQ(screen->form()->currentFrame(), 1);
    EXPECT_TRUE(screen->form()->getDescendant("sendButton")->visible());
    tap(screen->form()->getDescendant("sendButton"));
    loop().flush();
    EXPECT_EQ(requestsTo(REPORT), 2);
    ASSERT_TRUE(respond(REPORT, "{}"));
    EXPECT_TRUE(screen->isSent());
    EXPECT_FALSE(comment()) << "the input goes with the thanks";
}

// Runs without the fixture, which would load the translations: the key alone decides the text.
TEST(ReportSongReasonTextTest, ReasonsAreSentAsFixedEnglishTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"REPORT_SONG_WRONG_PLAYLIST", "Wrong Playlist"},   {"REPORT_SONG_PREVIEW_PROBLEM", "Preview Problem"},
        {"REPORT_SONG_WRONG_VERSION", "Karaoke/Cover"},     {"REPORT_SONG_WRONG_ARTIST_SONG", "Wrong Artist"},
        {"REPORT_SONG_EXPLICIT_LYRICS", "Explicit Lyrics"}, {"REPORT_SONG_OTHER", "Other"}};
    for (const auto& [key, text] : cases) EXPECT_EQ(ReportSongScreen::reasonText(key), text);
}

}  // namespace
}  // namespace qx::test

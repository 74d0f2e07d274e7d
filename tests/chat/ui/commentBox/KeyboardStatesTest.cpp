/*
 * Drives the typing state through pasted addresses, sending, text measurement and the on-screen
 * keyboard of Android and iOS. Time moves only through loop().advance, so waits and retries can be
 * checked to the millisecond. A pasted address travels from the input's change event, through a
 * 250 ms wait, to a request in http.sent; answer then feeds it a body, and the box either moves to
 * SaveCancelState with the picture or stays in typing. A test that starts over closes the box and
 * clears http.sent, because downloads and answer search that list from its beginning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/loading/AnimatedGIFLoader.h"
#include "chat/ui/commentBox/CommentBoxFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/GifPlayer.h"
#include "support/TestGifs.h"

namespace qx::test {
namespace {

// Pads a valid 4 x 2 PNG with zero bytes after its end, so the size can be chosen exactly while
// the picture still decodes with width 4. A request below the encoded size leaves the PNG whole,
// as cutting it would break the picture.
std::string pngOfSize(std::size_t bytes) {
    const auto png = BitmapData(4, 2, false, 0xFF336699).encodePng();
    std::string out(png.begin(), png.end());
    if (out.size() < bytes) out.resize(bytes, '\0');
    return out;
}

std::string asText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class KeyboardStatesTest : public CommentBoxFixture {
protected:
    // A box typing in the chat with "7".
    void typing() {
        // The assertions here end only this helper, not the calling test, so a test goes on after
        // a failure in it.
        open(gameWith("OK"));
        startTyping();
        ASSERT_EQ(current(), "KeyboardUpState");
    }
    // The picture downloads asked for, by address.
    std::vector<std::string> downloads() const {
        std::vector<std::string> out;
        // The transport also carries other requests; only addresses that start with the picture
        // host count as downloads.
        for (const auto& c : http.sent)
            if (c->request.url.rfind("http://pics.test/", 0) == 0) out.push_back(c->request.url);
        return out;
    }
    // Answers the open download with the body and content type.
    void answer(const std::string& body, const std::string& type) {
        for (auto& c : http.sent)
            if (c->isOpen() && c->request.url.rfind("http://pics.test/", 0) == 0) {
                // Type and length are announced before the body, so the receiver can turn a
                // download down on its headers alone.
                c->responseStatus(200, HttpHeaders{{"Content-Type", type}, {"Content-Length", std::to_string(body.size())}});
                c->progress(body, static_cast<std::int64_t>(body.size()));
                // The receiver may already have closed the request after the headers or the bytes,
                // and a closed request must not be completed.
                if (c->isOpen()) c->complete();
                break;
            }
        // Five turns of 20 ms let follow-up work, such as decoding and the change of state, finish
        // before the test looks.
        for (int i = 0; i < 5; ++i) loop().advance(20);
    }
    // Null unless the box is in SaveCancelState, so a non-null result also proves that the preview
    // is showing.
    const ImageDisplayAttachmentPtr offered() const {
        auto* state = dynamic_cast<SaveCancelState*>(box->currentCommentBoxState());
        return state ? state->imageMessage() : nullptr;
    }
    bool warned(const std::string& title) const {
        return std::any_of(console.begin(), console.end(), [&](const std::string& l) { return l.find(title) != std::string::npos; });
    }
};

// The first change comes at 0 ms and the second at 100 ms, so the wait ends at 350 ms: nothing has
// been sent at 349, one request at 350, and no repeat in the second after that.
TEST_F(KeyboardStatesTest, APastedAddressIsFetchedOnce250MsAfterTheLastChange) {
    typing();
    paste("http://pics.test/a");
    loop().advance(100);
    paste(".png");
    loop().advance(249);
    EXPECT_TRUE(downloads().empty()) << "each change restarts the wait";
    loop().advance(1);
    EXPECT_EQ(downloads(), std::vector<std::string>{"http://pics.test/a.png"});
    loop().advance(1000);
    EXPECT_EQ(downloads().size(), 1u);
}

TEST_F(KeyboardStatesTest, OnlyATextThatBeginsWithAnAddressIsFetchedAndThenWhole) {
    struct Case {
        const char* text;
        bool fetched;
    };
    // The scheme is matched without regard to case and must be http or https at the very start,
    // with a character other than a space directly after the slashes.
    for (const Case& c : {Case{"word http://pics.test/a.png", false}, Case{"http://pics.test/a.png more words", true},
                          Case{"HTTPS://pics.test", true}, Case{"http://", false}, Case{"http:// pics.test", false},
                          Case{"ftp://pics.test/a.png", false}}) {
        EXPECT_EQ(KeyboardUpState::beginsWithWebAddress(c.text), c.fetched) << c.text;
    }
    typing();
    paste("word http://pics.test/a.png");
    loop().advance(1000);
    EXPECT_TRUE(downloads().empty());
    // paste appends to the current text, so the old words must go first or the address would not
    // stand at the beginning.
    input()->currentText.clear();
    paste("http://pics.test/a.png more words");
    loop().advance(250);
    ASSERT_EQ(downloads().size(), 1u);
    EXPECT_NE(downloads()[0].find("more"), std::string::npos) << "the words go with the address: " << downloads()[0];
}

// The limit includes 5000000 itself; one byte more is refused. The third case carries a valid PNG
// labelled text/html, so the content type alone is enough to refuse it. A refusal leaves the user
// in typing with the address untouched.
TEST_F(KeyboardStatesTest, APictureUpTo5000000BytesIsOfferedAndTheInputEmptied) {
    struct Case {
        std::size_t bytes;
        const char* type;
        bool offeredIt;
    };
    for (const Case& c : {Case{5000000, "image/png", true}, Case{5000001, "image/png", false}, Case{2000, "text/html", false}}) {
        const std::string name = std::to_string(c.bytes) + " " + c.type;
        typing();
        paste("http://pics.test/a.png");
        loop().advance(250);
        answer(pngOfSize(c.bytes), c.type);
        if (c.offeredIt) {
            ASSERT_TRUE(offered()) << name;
            EXPECT_EQ(offered()->provider, ImageDisplayAttachment::URL_PROVIDER);
            EXPECT_EQ(offered()->fileBytes.size(), c.bytes);
            EXPECT_EQ(offered()->width, 4);
            EXPECT_TRUE(offered()->localPath.empty());
            EXPECT_EQ(box->textSaved(), "") << "the address is not kept";
            EXPECT_TRUE(box->photoPanel()->visible());
        } else {
            EXPECT_EQ(current(), "KeyboardUpState") << name;
            ASSERT_TRUE(input()) << name;
            EXPECT_EQ(input()->currentText, "http://pics.test/a.png") << name << ": the text stays";
        }
        // A new box fetches the same address again, so the memory of fetched addresses does not
        // outlast the box.
        close();
        http.sent.clear();
    }
}

// A GIF is offered with a player instead of a still, and cancelling it leads to the photo panel,
// whereas a cancelled still returns to typing. A frame 5000 wide is turned down when decoding,
// which leaves a warning on the console and the box in typing.
TEST_F(KeyboardStatesTest, AnAnimatedGifIsOfferedPlayingAndAnOversizedOneRefused) {
    typing();
    paste("http://pics.test/a.gif");
    loop().advance(250);
    answer(asText(TestGifs::twoFrames()), "image/gif");
    ASSERT_TRUE(offered());
    EXPECT_EQ(offered()->provider, ImageDisplayAttachment::GIF_URL_PROVIDER);
    ASSERT_TRUE(offered()->gifPlayer);
    EXPECT_EQ(offered()->gifPlayer->numFrames(), 2u);

    auto* preview = dynamic_cast<SaveCancelState*>(box->currentCommentBoxState());
    preview->onCancel();
    EXPECT_EQ(current(), "PhotoPanelState") << "a pasted GIF goes back to the photo panel";

    close();
    http.sent.clear();
    typing();
    paste("http://pics.test/wide.gif");
    loop().advance(250);
    answer(asText(TestGifs::oneFrameOfWidth(5000)), "image/gif");
    EXPECT_FALSE(offered());
    EXPECT_EQ(current(), "KeyboardUpState");
    EXPECT_TRUE(warned(AnimatedGIFLoader::DECODE_ERROR_TITLE));
}

// The fetched address is remembered across the change to the preview and back, so pasting it again
// after a cancel sends nothing even after 500 ms, twice the usual wait. A different address is
// fetched as usual.
TEST_F(KeyboardStatesTest, CancellingAPastedStillReturnsToTypingAndTheSameAddressIsNotFetchedAgain) {
    typing();
    paste("http://pics.test/a.png");
    loop().advance(250);
    answer(pngOfSize(100), "image/png");
    ASSERT_TRUE(offered());
    dynamic_cast<SaveCancelState*>(box->currentCommentBoxState())->onCancel();
    EXPECT_EQ(current(), "KeyboardUpState");
    ASSERT_TRUE(input());
    EXPECT_EQ(input()->currentText, "");
    EXPECT_EQ(input()->focusRequests > 0, true) << "the keyboard opens again";
    // Cancelling only requests the focus; the platform's keyboard notice has to be played by hand.
    input()->fireSoftKeyboard(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE);
    paste("http://pics.test/a.png");
    loop().advance(500);
    EXPECT_EQ(downloads().size(), 1u);
    input()->currentText.clear();
    paste("http://pics.test/b.png");
    loop().advance(250);
    EXPECT_EQ(downloads().size(), 2u);
}

TEST_F(KeyboardStatesTest, ALineBreakOrEnterSendsAndEmptiesTheInput) {
    typing();
    // The line break triggers the send and is removed from the text, which joins the two words.
    paste("hello\nthere");
    EXPECT_EQ(listener.calls, std::vector<std::string>{"sendText:hellothere"});
    EXPECT_EQ(input()->currentText, "");
    EXPECT_EQ(current(), "KeyboardUpState") << "the keyboard stays open";

    listener.calls.clear();
    // Set without a change event, so Enter has to read the input itself. Spaces are handed over as
    // they are; only a truly empty input is held back.
    input()->currentText = "   ";
    input()->fireKeyDown(13);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"sendText:   "}) << "the screen trims";
    EXPECT_EQ(input()->currentText, "");
    input()->fireKeyDown(13);
    EXPECT_EQ(listener.calls.size(), 1u) << "an empty input hands nothing over";
}

// A measurement draws the input and looks for pixels. With size 0 it finds none, so the first
// attempt is followed by at most MAX_REMEASURES more, and the bar keeps its last height instead of
// collapsing.
TEST_F(KeyboardStatesTest, AnAndroidMeasurementThatFindsNothingIsRetriedTenTimesAtMost) {
    DeviceProfileScope android("android");
    open(gameWith("OK"));
    startTyping();
    auto* state = dynamic_cast<KeyboardDownState*>(box->currentCommentBoxState());
    ASSERT_TRUE(state);
    const double height = state->adjustedHeight();
    input()->size = 0;  // draws nothing
    const int before = input()->draws;
    paste("hello");
    EXPECT_TRUE(state->remeasurePending());
    // Gives the loop more turns than there are retries, so an endless retry would show up as extra
    // draws.
    for (int i = 0; i < 30; ++i) loop().advance(100);
    EXPECT_FALSE(state->remeasurePending());
    EXPECT_EQ(input()->draws - before, 1 + KeyboardDownState::MAX_REMEASURES);
    EXPECT_DOUBLE_EQ(state->adjustedHeight(), height) << "the last height is kept";
}

// The height is 15 for each line plus 20, so four lines would give 80. The background adds
// boxYOffset above and below, and the bar moves up by the background's height so that its lower
// edge stays at the box's origin.
TEST_F(KeyboardStatesTest, TheBarGrowsWithTheLinesDrawn) {
    DeviceProfileScope android("android");
    open(gameWith("OK"));
    startTyping();
    auto* state = dynamic_cast<KeyboardDownState*>(box->currentCommentBoxState());
    ASSERT_TRUE(state);
    const double collapsed = state->adjustedHeight();
    EXPECT_DOUBLE_EQ(collapsed, box->boxBgHeight);
    // Has to be set before the paste, because the change event starts the measurement.
    input()->size = 30;
    paste(std::string(200, 'w'));
    EXPECT_GT(state->adjustedHeight(), collapsed);
    EXPECT_EQ(static_cast<int>(state->adjustedHeight() - 20) % 15, 0) << "whole lines of 15 plus 20";
    EXPECT_DOUBLE_EQ(barPart("background")->height(), state->adjustedHeight() + 2 * box->boxYOffset);
    EXPECT_DOUBLE_EQ(box->chatBox()->y(), -barPart("background")->height());
}

// An unknown keyboard first gets half the stage, 1136 / 2 = 568. After a second the window mode is
// switched to adjustDefault for measuring and then set back, and the result is saved, so the next
// opening goes straight to 700 without another measurement.
TEST_F(KeyboardStatesTest, OnAndroidTheFirstKeyboardIsMeasuredASecondAfterItOpens) {
    DeviceProfileScope android("android");
    fakes.keyboard->rect = ScreenRect{0, 568, 640, 568};
    open(gameWith("OK"));
    startTyping();
    EXPECT_DOUBLE_EQ(box->y(), 568) << "half the stage until measured";
    EXPECT_EQ(std::count(fakes.keyboard->modes.begin(), fakes.keyboard->modes.end(), "adjustDefault"), 0);
    fakes.keyboard->modes.clear();
    loop().advance(1000);
    fakes.keyboard->rect = ScreenRect{0, 700, 640, 436};
    // Four steps of about one frame each, during which the measurement reads the new rectangle.
    for (int i = 0; i < 4; ++i) loop().advance(17);
    const std::vector<std::string> modes(fakes.keyboard->modes.begin(), fakes.keyboard->modes.end());
    // A mode that never occurred gets the list's size as its position. The strict chain up to the
    // size check therefore proves both the order and that all three modes occurred.
    const auto at = [&](const char* m) { return std::find(modes.begin(), modes.end(), m) - modes.begin(); };
    EXPECT_LT(at("adjustDefault"), at("adjustNothing"));
    EXPECT_LT(at("adjustNothing"), at("stateUnchanged"));
    EXPECT_LT(at("stateUnchanged"), static_cast<long>(modes.size()));
    EXPECT_TRUE(fakes.keyboard->saved);
    EXPECT_DOUBLE_EQ(box->y(), 700);

    tap(stage);
    EXPECT_EQ(current(), "KeyboardDownState");
    fakes.keyboard->modes.clear();
    startTyping();
    EXPECT_DOUBLE_EQ(box->y(), 700) << "a known keyboard at once";
    loop().advance(1100);
    EXPECT_EQ(std::count(fakes.keyboard->modes.begin(), fakes.keyboard->modes.end(), "adjustDefault"), 0);
}

// Focus does not prove that a keyboard is showing, for instance with a hardware one. The bar must
// neither rise on the half-stage guess nor save a failed measurement, and must still go up when
// the keyboard notice arrives later.
TEST_F(KeyboardStatesTest, OnAndroidWithoutAKeyboardTheFocusedBarStaysDownUntilOneShows) {
    DeviceProfileScope android("android");
    fakes.keyboard->keyboardUp = false;
    open(gameWith("OK"));
    const double down = box->y();
    const double barTop = box->chatBox()->y();
    tap(barPart("text"));
    // startTyping is avoided here because it would also send the keyboard notice.
    input()->fireFocusIn();  // the focus alone: no keyboard notice
    ASSERT_EQ(current(), "KeyboardUpState");
    paste("hi");
    EXPECT_DOUBLE_EQ(box->y(), down) << "not on a guessed keyboard";
    loop().advance(1000);
    for (int i = 0; i < 4; ++i) loop().advance(17);
    EXPECT_FALSE(fakes.keyboard->saved);
    EXPECT_DOUBLE_EQ(box->y(), down) << "the measurement found no keyboard";
    EXPECT_DOUBLE_EQ(box->chatBox()->y(), barTop);
    // A keyboard that comes later takes the bar up.
    input()->fireSoftKeyboard(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE);
    EXPECT_DOUBLE_EQ(box->y(), fakes.keyboard->rect.y);
}

// The keyboard is reported on a screen 320 wide while the stage is 640, so its top of 400 becomes
// 800, and less 60 the box stands at 740. The second report would put it at 140 if the
// keyboard-down state listened too.
TEST_F(KeyboardStatesTest, OnIOSTheBarRidesOnTheReportedKeyboard) {
    typing();
    fakes.keyboard->didShow.dispatch(ScreenRect{0, 400, 320, 300});
    EXPECT_DOUBLE_EQ(box->y(), 400 * 2 - 60);
    EXPECT_FALSE(box->getNativeText()->isFrozen());
    tap(stage);
    EXPECT_EQ(current(), "KeyboardDownState");
    EXPECT_DOUBLE_EQ(box->y(), 1136);
    fakes.keyboard->didShow.dispatch(ScreenRect{0, 100, 320, 300});
    EXPECT_DOUBLE_EQ(box->y(), 1136) << "only the typing state follows the keyboard";
}

}  // namespace
}  // namespace qx::test

/*
 * Runs a table of named checks through SmallStack::run, where each check feeds very long text to
 * one matcher or parser of the app and expects an ordinary answer. The long inputs are built once,
 * ahead of the table, and the checks capture them by reference, so these strings have to stay in
 * place and unchanged until the loop at the end is done. A fatal assertion inside a check leaves
 * that check's lambda only, and the loop goes on to the next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/native/VonoTools.h"
#include "core/value/Json.h"
#include "opponents/SelectMultipleFacebookFriendsScreen.h"
#include "platform/DeviceProfile.h"
#include "server/DeepLink.h"
#include "server/DeepLinkLogIn.h"
#include "server/MobileAuthController.h"
#include "settings/DeepLinkingController.h"
#include "songs/bandsInTown/BandsInTownAbstractData.h"
#include "support/SmallStack.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// A link kind with capture groups, as a later link kind would declare one.
class LongTextChallengeLink : public DeepLink {
public:
    LongTextChallengeLink() : DeepLink("^/challenge/(\\w+)/(\\w+)") {}
};

// Every place where the app matches text from outside it by a pattern, given a megabyte of text
// on the smallest stack a phone gives a thread: each gives the answer a short text of that shape
// gets, without running out of stack.
TEST(LongOutsideTextTest, EveryPatternOnOutsideTextTakesAMegabyteWithinASmallStack) {
    const std::string letters(std::size_t{1} << 20, 'a');
    // Six characters a round with two blanks and one number, so the expected counts are size / 3
    // and size / 6: 1,048,578 characters hold 349,526 blanks and 174,763 numbers.
    std::string words;
    while (words.size() < letters.size()) words += "ab 12 ";
    const std::string digits(letters.size(), '7');
    std::string wide = "{";
    // Keys run downwards while values run upwards: k = 0 writes "k99999":0 and k = 49999 writes
    // "k50000":49999. A parser that sorted its keys would therefore show up in the order checks.
    for (int k = 0; k < 100000; ++k) wide += (k ? ",\"k" : "\"k") + std::to_string(99999 - k) + "\":" + std::to_string(k);
    // Repeats the key that the loop wrote last with the value 99999, so the object has 100,001
    // entries in the text but 100,000 distinct keys.
    wide += ",\"k0\":-1}";
    struct Case {
        std::string name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"an address of letters only",
         [&] { EXPECT_FALSE(MobileAuthController::isValidEmailAddress(letters)); }},
        {"a long address", [&] { EXPECT_TRUE(MobileAuthController::isValidEmailAddress(letters + "@b" + letters + ".com")); }},
        {"an address with a line break",
         [&] { EXPECT_FALSE(MobileAuthController::isValidEmailAddress(letters + "\n@b.com")); }},
        {"an address without its last part",
         [&] { EXPECT_FALSE(MobileAuthController::isValidEmailAddress("a@b" + letters + ".c")); }},
        {"counted blanks", [&] { EXPECT_EQ(UIUtils::countSubstrings(words, " "), static_cast<int>(words.size() / 3)); }},
        {"counted numbers", [&] { EXPECT_EQ(UIUtils::countSubstrings(words, "[0-9]+"), static_cast<int>(words.size() / 6)); }},
        {"a concert date after a megabyte of digits",
         [&] { EXPECT_TRUE(BandsInTownAbstractData::toDate(digits + "-2024-05-06T07:08:09").has_value()); }},
        {"a concert date of digits only", [&] { EXPECT_FALSE(BandsInTownAbstractData::toDate(digits).has_value()); }},
        {"an invitation's long recipient name",
         [&] {
             // The second pair has neither the "to" in front nor an index in brackets, so bob is
             // no recipient.
             EXPECT_EQ(SelectMultipleFacebookFriendsScreen::readRecipients("to" + letters + "[0]=ann&" + letters + "=bob"),
                       std::vector<std::string>{"ann"});
         }},
        {"a long OS text",
         [&] {
             DeviceProfile iphone = DeviceProfile::named("iphone");
             iphone.osText = "iPhone OS 14.4.1 " + letters;
             DeviceProfileScope scope(iphone);
             const VonoTools tools(nullptr, nullptr);
             EXPECT_EQ(tools.os(), "iOS 14.4.1");
             EXPECT_EQ(tools.deviceModel(), letters);
             // No dotted version follows here, so there is nothing to split the text at and the
             // whole of it is the model. The same tools object answers for the new profile, so the
             // text is read at the call.
             iphone.osText = "iPhone OS " + digits;
             DeviceProfileScope unknown(iphone);
             EXPECT_EQ(tools.deviceModel(), iphone.osText);
         }},
        {"a long auto-login path",
         [&] {
             DeepLinkLogIn login;
             // The link word matches in any case when it opens the path; long text ahead of it,
             // with nothing after it, does not match.
             EXPECT_TRUE(login.match("/AUTOLOGIN/" + letters));
             EXPECT_FALSE(login.match(letters + "/autoLogin/"));
         }},
        {"a long path of a link with groups",
         [&] {
             LongTextChallengeLink link;
             link.load("/challenge/" + letters + "/7", "x");
             // The arguments are the two captured groups without the whole match in front.
             EXPECT_EQ(link.arguments(), (std::vector<std::string>{letters, "7"}));
             // Without a second segment the last group has nothing to match, however long the
             // first one is.
             EXPECT_FALSE(link.match("/challenge/" + letters));
         }},
        {"a reply of 100,000 keys",
         [&] {
             const Either parsed = Json::parse(wide);
             ASSERT_TRUE(parsed.isRight());
             const Value& reply = parsed.getRight();
             ASSERT_EQ(reply.size(), 100000u);
             // The order of the text, a repeated key in its first place with its last value.
             EXPECT_EQ(reply.keys().front(), "k99999");
             EXPECT_EQ(reply.keys().back(), "k0");
             EXPECT_EQ(reply.get("k0").toInt(), -1);
             EXPECT_EQ(reply.get("k50000").toInt(), 49999);
         }},
        {"a long link's prefix",
         [&] {
             // Everything up to and including the canvas part goes and the rest keeps its slash;
             // an address without that part comes back unchanged.
             EXPECT_EQ(DeepLinkingController::stripPrefix("https://" + letters + "/facebook/canvas/open/x"), "/x");
             EXPECT_EQ(DeepLinkingController::stripPrefix("https://" + letters), "https://" + letters);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 524,288 bytes is half the length of the long texts, so a matcher that recursed once per
        // character would overflow even at one byte a call.
        test::SmallStack::run(512 * 1024, c.check);
    }
}

}  // namespace
}  // namespace qx

/*
 * Checks the text, colour, auto-size and return value that come from
 * ShopUIUtils::createCategoryText, first over a table of ids and labels, then with its last
 * argument false.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/display/TextField.h"
#include "shop/ShopUIUtils.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

using ShopUIUtilsTest = test::CoreFixture;

TEST_F(ShopUIUtilsTest, ADecadesLabelWithASpaceIsWrittenOnTwoLinesUnlessSplittingIsOff) {
    // Three things must hold for a split: a decades id, a space in the label and split being on.
    // "Good Vibes" has the space but sits under moods, so it stays whole. An empty or absent label
    // falls back to the id.
    const struct {
        const char* id;
        std::optional<std::string> label;
        bool split;
        const char* text;
        bool splits;
    } cases[] = {
        {"decades.1980", "The 80s", true, "The\n\n80s", true},
        {"decades.1980", "The 80s", false, "The 80s", false},
        {"decades.1980", "Eighties", true, "Eighties", false},
        {"moods", "Good Vibes", true, "Good Vibes", false},
        {"moods", "", true, "moods", false},
        {"decades", std::nullopt, true, "decades", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto field = std::make_shared<TextField>();
        field->setWidth(300);
        field->setHeight(80);
        EXPECT_EQ(ShopUIUtils::createCategoryText(field, c.id, c.label, 0x336699, c.split), c.splits);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->textColor(), 0x336699u);
        if (c.splits) { EXPECT_EQ(field->autoSize(), TextAutoSize::Left) << "a split title grows from the left"; }
    }
    auto field = std::make_shared<TextField>();
    // With the last argument false, a title that is not split is set to grow from the left as
    // well.
    ShopUIUtils::createCategoryText(field, "moods", std::string("Moods"), 0, true, false);
    EXPECT_EQ(field->autoSize(), TextAutoSize::Left);
}

}  // namespace
}  // namespace qx

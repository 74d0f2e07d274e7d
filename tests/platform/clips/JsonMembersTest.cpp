/*
 * Checks a light JSON reader that cuts an object into its members' raw text, and one named member,
 * if it is an object, into its own members. The tests cover the exact text returned, the input the
 * reader turns down, and agreement with Qt's parser on the shipped clip files. Qt serves as the
 * reference: each piece of raw text is parsed alone and compared with the value from a parse of
 * the whole file.
 */
#include "platform/clips/JsonMembers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"

namespace qx {
namespace {

QJsonValue readValue(std::string_view text) {
    // The brackets let a bare string, number or null be parsed, since a document's top level must
    // be an array or object. Text that fails to parse comes back as an undefined value, which
    // differs from null.
    const QByteArray wrapped = "[" + QByteArray(text.data(), static_cast<qsizetype>(text.size())) + "]";
    return QJsonDocument::fromJson(wrapped).array().at(0);
}

TEST(JsonMembersTest, TheOutlineHoldsEachMembersTextAndTheSplitMembersOwn) {
    // The doubled backslashes leave JSON escapes in the text, while \xc3\xab puts raw UTF-8 bytes
    // there, so both spellings of a non-ASCII character occur.
    const std::string text =
        " {\"root\": \"a\", \"clips\": {\"a\": {\"frames\": 2, \"x\": [1, -2.5, {\"k\": \"\\u00e9\\n\"}]},\n"
        "  \"b\": [], \"c\": \"Zo\xc3\xab\"}, \"comment\": null} ";
    const auto outline = JsonMembers::outline(text, "clips");
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->members.size(), 3u);
    EXPECT_EQ(outline->members[0].key, "root");
    // The quotes belong to the value: it is source text, not a decoded string.
    EXPECT_EQ(outline->members[0].value, "\"a\"");
    EXPECT_EQ(outline->members[2].value, "null");
    ASSERT_TRUE(outline->split);
    ASSERT_EQ(outline->split->size(), 3u);
    EXPECT_EQ((*outline->split)[0].key, "a");
    // Inner spaces and escapes stay byte for byte as written.
    EXPECT_EQ((*outline->split)[0].value, R"({"frames": 2, "x": [1, -2.5, {"k": "\u00e9\n"}]})");
    EXPECT_EQ((*outline->split)[1].value, "[]");
    // Without a split member, or when it is no object, none is split.
    EXPECT_FALSE(JsonMembers::outline(text)->split);
    EXPECT_FALSE(JsonMembers::outline(R"({"clips": 3})", "clips")->split);
}

TEST(JsonMembersTest, WhatAFullReaderShouldJudgeIsRefused) {
    // One level past the limit in arrays alone, before the enclosing object is counted.
    const std::string deep = std::string(JsonMembers::MAX_DEPTH + 1, '[') + std::string(JsonMembers::MAX_DEPTH + 1, ']');
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"no object", "[1, 2]"},
        {"empty", ""},
        {"text after the object", "{} x"},
        {"a missing comma", R"({"a": 1 "b": 2})"},
        {"a trailing comma", R"({"a": [1, 2,]})"},
        {"an unclosed object", R"({"a": {"b": 1})"},
        {"a key twice", R"({"a": 1, "a": 2})"},
        {"an escaped key", R"({"\u0061": 1})"},
        {"a key outside ASCII", "{\"\xc3\xa9\": 1}"},
        {"too deep", "{\"a\": " + deep + "}"},
        {"a long exponent", R"({"a": 1e308})"},
        {"an empty exponent", R"({"a": 1e})"},
        {"a leading zero", R"({"a": 01})"},
        {"too many digits", "{\"a\": 1" + std::string(200, '0') + "}"},
        {"a bare word", R"({"a": yes})"},
        {"a lone surrogate", R"({"a": "\ud800"})"},
        {"an unknown escape", R"({"a": "\q"})"},
        {"a control character", "{\"a\": \"x\ty\"}"},
        {"not UTF-8", "{\"a\": \"\xc3\"}"},
        {"an overlong form", "{\"a\": \"\xc0\xaf\"}"},
        {"a byte-order mark", "\xef\xbb\xbf{}"},
        {"an unclosed string", "{\"a\": \"x}"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(JsonMembers::outline(c.text, "a"));
    }
    // The accepted neighbours of the refused cases: a surrogate pair, a two-digit exponent and a
    // 17-digit fraction pass, where a lone surrogate, 1e308 and a 201-digit number do not.
    EXPECT_TRUE(JsonMembers::outline(R"({"a": "\ud83d\ude00", "b": [true, false, null, 0, -0.5, {}, 1.5E-12, 0.32000000000000006]})"));
}

// Every shipped clip file's outline gives each clip the value that a full read gives it.
TEST(JsonMembersTest, EveryShippedClipFileSplitsIntoItsClipsValues) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ClipLibrary::defaultDirectory())) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const QJsonObject clips =
            QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size()))).object().value("clips").toObject();
        const auto outline = JsonMembers::outline(text, "clips");
        ASSERT_TRUE(outline && outline->split);
        // The loop below walks only the outline's members, so a clip it lacked would show up only
        // here. Values are matched by key because Qt's object does not keep the file's order.
        ASSERT_EQ(outline->split->size(), static_cast<std::size_t>(clips.size()));
        for (const auto& m : *outline->split) EXPECT_EQ(readValue(m.value), clips.value(QString::fromStdString(m.key))) << m.key;
        ++files;
    }
    // Keeps the test from passing when the directory holds few or no clip files.
    EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace qx

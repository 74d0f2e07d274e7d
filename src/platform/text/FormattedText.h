#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFormat.h"

namespace qx {

// A UTF-8 text with a fully resolved format on every character, kept as runs. Offsets are byte
// offsets; a range that cuts a character is widened to whole characters. Line breaks are "\n"
// ("\r\n" and "\r" become "\n"); a paragraph is the text up to and including its "\n".
class FormattedText {
public:
    // A span of characters in one format.
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        TextFormat format;

        bool operator==(const Run&) const = default;
    };

    FormattedText() = default;
    // The text (malformed UTF-8 replaced by U+FFFD) in one format.
    FormattedText(std::string_view text, const TextFormat& format);

    // The text.
    const std::string& text() const { return _text; }
    // Its length in bytes.
    std::size_t length() const { return _text.size(); }
    // Whether it has no characters.
    bool empty() const { return _text.empty(); }
    // The runs, in order, covering the whole text; adjacent runs differ.
    const std::vector<Run>& runs() const { return _runs; }

    // Adds text at the end in the format.
    void append(std::string_view text, const TextFormat& format);
    // Removes a last "\n", if any.
    void dropTrailingBreak();
    // Applies the fields that format sets to [begin, end); its paragraph fields go to every
    // paragraph the range touches.
    void applyFormat(const TextFormat& format, std::size_t begin, std::size_t end);
    // The fields that every character of [begin, end) shares; none for an empty range.
    std::optional<TextFormat> commonFormat(std::size_t begin, std::size_t end) const;
    // The format of the character at offset index; none past the end.
    const TextFormat* formatAt(std::size_t index) const;
    // Same characters in the same formats.
    bool operator==(const FormattedText&) const = default;
    // The start of the paragraph that holds offset index.
    std::size_t paragraphStart(std::size_t index) const;
    // The offset just past the paragraph (its "\n" included) that holds offset index.
    std::size_t paragraphEnd(std::size_t index) const;

private:
    void applyToRange(const TextFormat& format, std::size_t begin, std::size_t end);
    void splitAt(std::size_t offset);
    void mergeRuns();

    std::string _text;
    std::vector<Run> _runs;
};

}  // namespace qx

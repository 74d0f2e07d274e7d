#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx {

// A regular expression of the ECMAScript kind, read as std::regex reads it (bytes, the "C"
// locale), matched by following every path of the pattern side by side instead of trying them
// one after the other: each operation takes time linear in the text (times the pattern's size)
// and a stack that does not grow with the text. For text from outside the app, where a
// backtracking matcher takes exponential time or recurses once per byte.
//
// Syntax: literals; escapes \d \w \s and their capitals, \t \n \v \f \r \0 \xHH \cX, and any
// punctuation; "."; classes with ranges and escapes ("[^a-z\d-]"); groups "(...)" and "(?:...)";
// "|"; the assertions "^", "$", \b and \B; the quantifiers * + ? {n} {n,} {n,m}, each lazy with a
// "?" after it. "^" and "$" hold at the ends of the whole text only, "." takes any byte but CR
// and LF, \w is [A-Za-z0-9_], \s the ASCII blanks; ignoring case folds ASCII letters only.
// A repetition's turn that takes nothing is not counted, as ECMAScript has it ("(|a)+" takes
// "aa" of "aab", where libstdc++ stops at ""). Back-references and look-arounds are not
// supported: such a pattern, like a malformed one, is invalid and matches nothing.
class TextPattern {
public:
    // Where a match and each of its groups lie in the searched text (byte offsets); a group that
    // took no part in the match has neither.
    class Match {
    public:
        static constexpr std::size_t NONE = std::string_view::npos;

        std::size_t begin() const { return _spans[0]; }
        std::size_t end() const { return _spans[1]; }
        // The groups, the whole match (0) included.
        std::size_t size() const { return _spans.size() / 2; }
        bool matched(std::size_t group) const { return group < size() && _spans[2 * group] != NONE; }
        // The group's text; empty for a group that took no part.
        std::string group(std::string_view text, std::size_t group) const;

    private:
        friend class TextPattern;
        explicit Match(std::vector<std::size_t> spans) : _spans(std::move(spans)) {}
        // Begin and end of each group in turn.
        std::vector<std::size_t> _spans;
    };

    explicit TextPattern(std::string_view pattern, bool ignoreCase = false);

    bool valid() const { return _valid; }
    // The number of capturing groups.
    std::size_t groupCount() const { return _groups; }

    // Whether the whole text matches (std::regex_match).
    bool matches(std::string_view text) const;
    // The whole text's match with its groups; none when it does not match.
    std::optional<Match> matchWhole(std::string_view text) const;
    // The first match that starts at or after from (std::regex_search; text before from counts as
    // the match's context, so "^" holds at 0 only).
    std::optional<Match> search(std::string_view text, std::size_t from = 0) const;
    bool contains(std::string_view text) const;
    // The number of matches std::sregex_iterator finds one after the other, empty ones included,
    // found in one pass over the text: linear time too. A loop of searches, each from the end of
    // the last match, is not: each search may read on to the text's end before its match settles
    // ("a.*b|a" over "aaa…"), so such a loop costs the square of the text's length in the worst case.
    std::size_t count(std::string_view text) const;

private:
    enum class Op : std::uint8_t { Consume, Split, Jump, Save, AtBegin, AtEnd, WordEdge, NotWordEdge, Accept };
    struct Instruction {
        Op op;
        // Consume: the set; Split: the preferred branch; Jump: the target; Save: the slot.
        std::uint32_t a = 0;
        // Split: the other branch.
        std::uint32_t b = 0;
    };
    enum class Anchor { Search, AtStart, Whole };
    // What a run keeps of where its threads are: nothing (an answer only), the whole match, or every group.
    enum class Spans { None, Whole, Groups };
    struct Node;
    class Parser;

    void compile(const Node& node);
    std::uint32_t push(Op op, std::uint32_t a = 0, std::uint32_t b = 0);
    struct Scratch;
    std::optional<Match> run(std::string_view text, std::size_t from, Anchor anchor, bool notEmpty, Spans kept) const;
    std::optional<Match> run(std::string_view text, std::size_t from, Anchor anchor, bool notEmpty, Spans kept,
                             Scratch& scratch) const;

    std::vector<Instruction> _program;
    // The bytes each Consume takes: four 64-bit words a set.
    std::vector<std::uint64_t> _setWords;
    std::size_t _groups = 0;
    bool _valid = false;
};

}  // namespace qx

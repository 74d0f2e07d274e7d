#include "core/util/TextPattern.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <deque>

namespace qx {

namespace {

// How deep groups may nest in a pattern, and how many instructions a pattern may compile to
// (counted repetitions are written out): patterns come from code, these only stop a runaway one.
constexpr int MAX_NESTING = 64;
constexpr std::size_t MAX_PROGRAM = 20000;
constexpr int MAX_COUNT = 1000;

using ByteSet = std::bitset<256>;

bool isWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

ByteSet setOf(bool (*member)(unsigned char)) {
    ByteSet set;
    for (int c = 0; c < 256; ++c)
        if (member(static_cast<unsigned char>(c))) set.set(static_cast<std::size_t>(c));
    return set;
}

const ByteSet& digits() {
    static const ByteSet set = setOf([](unsigned char c) { return c >= '0' && c <= '9'; });
    return set;
}
const ByteSet& wordBytes() {
    static const ByteSet set = setOf(isWordByte);
    return set;
}
const ByteSet& blanks() {
    static const ByteSet set = setOf([](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    return set;
}
const ByteSet& anyButLineEnd() {
    static const ByteSet set = setOf([](unsigned char c) { return c != '\n' && c != '\r'; });
    return set;
}

// The set with both cases of each ASCII letter in it.
ByteSet folded(ByteSet set) {
    for (int c = 'a'; c <= 'z'; ++c) {
        const auto lower = static_cast<std::size_t>(c);
        const auto upper = static_cast<std::size_t>(c - 'a' + 'A');
        if (set.test(lower) || set.test(upper)) {
            set.set(lower);
            set.set(upper);
        }
    }
    return set;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

struct TextPattern::Node {
    enum class Kind { Empty, Set, AtBegin, AtEnd, WordEdge, NotWordEdge, Group, Sequence, Alternatives, Repeat };
    Kind kind = Kind::Empty;
    ByteSet set;
    // Group: its number, 0 for a group that does not capture.
    std::size_t group = 0;
    // Repeat: the counts, max -1 for no bound.
    int min = 0;
    int max = 0;
    bool greedy = true;
    std::vector<Node> children;
};

// Reads a pattern into nodes, by recursive descent over the pattern's own nesting (bounded).
class TextPattern::Parser {
public:
    Parser(std::string_view pattern, bool ignoreCase) : _p(pattern), _ignoreCase(ignoreCase) {}

    bool parse(Node& root) { return disjunction(root, 0) && _i == _p.size(); }
    std::size_t groups() const { return _groups; }

private:
    bool more() const { return _i < _p.size(); }
    char peek() const { return _p[_i]; }
    bool take(char c) {
        if (!more() || peek() != c) return false;
        ++_i;
        return true;
    }

    bool disjunction(Node& out, int depth) {
        if (depth > MAX_NESTING) return false;
        Node first;
        if (!alternative(first, depth)) return false;
        if (!more() || peek() != '|') {
            out = std::move(first);
            return true;
        }
        out = Node{};
        out.kind = Node::Kind::Alternatives;
        out.children.push_back(std::move(first));
        while (take('|')) {
            Node next;
            if (!alternative(next, depth)) return false;
            out.children.push_back(std::move(next));
        }
        return true;
    }

    bool alternative(Node& out, int depth) {
        out = Node{};
        out.kind = Node::Kind::Sequence;
        while (more() && peek() != '|' && peek() != ')') {
            Node term;
            if (!this->term(term, depth)) return false;
            out.children.push_back(std::move(term));
        }
        return true;
    }

    bool term(Node& out, int depth) {
        bool assertion = false;
        if (!atom(out, depth, assertion)) return false;
        int min = 0;
        int max = 0;
        if (!quantifier(min, max)) return !_failed;
        if (assertion) return false;
        const bool greedy = !take('?');
        Node repeated;
        repeated.kind = Node::Kind::Repeat;
        repeated.min = min;
        repeated.max = max;
        repeated.greedy = greedy;
        repeated.children.push_back(std::move(out));
        out = std::move(repeated);
        return true;
    }

    // False without failing when no quantifier follows.
    bool quantifier(int& min, int& max) {
        if (!more()) return false;
        switch (peek()) {
            case '*': ++_i; min = 0; max = -1; return true;
            case '+': ++_i; min = 1; max = -1; return true;
            case '?': ++_i; min = 0; max = 1; return true;
            case '{': {
                ++_i;
                if (!number(min)) return fail();
                max = min;
                if (take(',')) {
                    max = -1;
                    if (more() && peek() != '}' && !number(max)) return fail();
                }
                if (!take('}') || (max != -1 && max < min)) return fail();
                return true;
            }
            default: return false;
        }
    }

    bool number(int& value) {
        const std::size_t start = _i;
        value = 0;
        while (more() && peek() >= '0' && peek() <= '9') {
            value = value * 10 + (peek() - '0');
            if (value > MAX_COUNT) return false;
            ++_i;
        }
        return _i > start;
    }

    bool fail() {
        _failed = true;
        return false;
    }

    Node setNode(const ByteSet& set) const {
        Node node;
        node.kind = Node::Kind::Set;
        node.set = _ignoreCase ? folded(set) : set;
        return node;
    }

    bool atom(Node& out, int depth, bool& assertion) {
        const char c = peek();
        ++_i;
        switch (c) {
            case '^': out.kind = Node::Kind::AtBegin; assertion = true; return true;
            case '$': out.kind = Node::Kind::AtEnd; assertion = true; return true;
            case '.': out = setNode(anyButLineEnd()); return true;
            case '[': {
                ByteSet set;
                if (!charClass(set)) return false;
                out.kind = Node::Kind::Set;
                out.set = set;
                return true;
            }
            case '(': {
                std::size_t group = 0;
                if (take('?')) {
                    if (!take(':')) return false;  // look-arounds are not supported
                } else {
                    group = ++_groups;
                }
                Node inner;
                if (!disjunction(inner, depth + 1) || !take(')')) return false;
                out.kind = Node::Kind::Group;
                out.group = group;
                out.children.push_back(std::move(inner));
                return true;
            }
            case ')': case '*': case '+': case '?': case '{': return false;
            case '\\': {
                if (!more()) return false;
                const char e = peek();
                if (e == 'b' || e == 'B') {
                    ++_i;
                    out.kind = e == 'b' ? Node::Kind::WordEdge : Node::Kind::NotWordEdge;
                    assertion = true;
                    return true;
                }
                ByteSet set;
                if (!escape(set, false)) return false;
                out = setNode(set);
                return true;
            }
            default: {
                ByteSet set;
                set.set(static_cast<unsigned char>(c));
                out = setNode(set);
                return true;
            }
        }
    }

    // After a backslash: the bytes the escape stands for.
    bool escape(ByteSet& set, bool inClass) {
        const char e = peek();
        ++_i;
        const auto single = [&set](int byte) {
            set.set(static_cast<std::size_t>(byte));
            return true;
        };
        switch (e) {
            case 'd': set |= digits(); return true;
            case 'D': set |= ~digits(); return true;
            case 'w': set |= wordBytes(); return true;
            case 'W': set |= ~wordBytes(); return true;
            case 's': set |= blanks(); return true;
            case 'S': set |= ~blanks(); return true;
            case 't': return single('\t');
            case 'n': return single('\n');
            case 'v': return single('\v');
            case 'f': return single('\f');
            case 'r': return single('\r');
            case 'b': return inClass && single('\b');
            case '0':
                if (more() && peek() >= '0' && peek() <= '9') return false;
                return single(0);
            case 'x': case 'u': {
                const int length = e == 'x' ? 2 : 4;
                int value = 0;
                for (int k = 0; k < length; ++k) {
                    if (!more() || hexDigit(peek()) < 0) return false;
                    value = value * 16 + hexDigit(peek());
                    ++_i;
                }
                return value < 256 && single(value);
            }
            case 'c': {
                if (!more() || !((peek() >= 'a' && peek() <= 'z') || (peek() >= 'A' && peek() <= 'Z'))) return false;
                const char letter = peek();
                ++_i;
                return single(letter % 32);
            }
            default:
                // Back-references and unknown letter escapes are refused; punctuation stands for itself.
                if (isAsciiAlphanumeric(e)) return false;
                return single(static_cast<unsigned char>(e));
        }
    }

    // After "[": the class up to its "]".
    bool charClass(ByteSet& out) {
        const bool negated = take('^');
        ByteSet set;
        while (true) {
            if (!more()) return false;
            if (take(']')) break;
            int low = -1;
            if (!classAtom(set, low)) return false;
            if (low >= 0 && more() && peek() == '-' && _i + 1 < _p.size() && _p[_i + 1] != ']') {
                ++_i;
                int high = -1;
                ByteSet upper;
                if (!classAtom(upper, high)) return false;
                if (high < 0) {
                    // "a-\d": the "-" stands for itself.
                    set.set(static_cast<std::size_t>(low));
                    set.set('-');
                    set |= upper;
                    continue;
                }
                if (high < low) return false;
                for (int c = low; c <= high; ++c) set.set(static_cast<std::size_t>(c));
                continue;
            }
            if (low >= 0) set.set(static_cast<std::size_t>(low));
        }
        if (_ignoreCase) set = folded(set);
        out = negated ? ~set : set;
        return true;
    }

    // One member of a class: a single byte (low) or a class escape (added to set).
    bool classAtom(ByteSet& set, int& low) {
        const char c = peek();
        ++_i;
        if (c != '\\') {
            low = static_cast<unsigned char>(c);
            return true;
        }
        if (!more()) return false;
        ByteSet escaped;
        if (!escape(escaped, true)) return false;
        if (escaped.count() == 1) {
            for (int b = 0; b < 256; ++b)
                if (escaped.test(static_cast<std::size_t>(b))) low = b;
            return true;
        }
        set |= escaped;
        return true;
    }

    std::string_view _p;
    std::size_t _i = 0;
    bool _ignoreCase;
    bool _failed = false;
    std::size_t _groups = 0;
};

std::string TextPattern::Match::group(std::string_view text, std::size_t group) const {
    if (!matched(group)) return {};
    return std::string(text.substr(_spans[2 * group], _spans[2 * group + 1] - _spans[2 * group]));
}

TextPattern::TextPattern(std::string_view pattern, bool ignoreCase) {
    Parser parser(pattern, ignoreCase);
    Node root;
    if (!parser.parse(root)) return;
    _groups = parser.groups();
    _valid = true;
    push(Op::Save, 0);
    compile(root);
    push(Op::Save, 1);
    push(Op::Accept);
    if (_program.size() > MAX_PROGRAM) _valid = false;
    if (!_valid) {
        _program.clear();
        _setWords.clear();
        _groups = 0;
    }
}

std::uint32_t TextPattern::push(Op op, std::uint32_t a, std::uint32_t b) {
    _program.push_back(Instruction{op, a, b});
    return static_cast<std::uint32_t>(_program.size() - 1);
}

void TextPattern::compile(const Node& node) {
    if (_program.size() > MAX_PROGRAM) {
        _valid = false;
        return;
    }
    const auto here = [this] { return static_cast<std::uint32_t>(_program.size()); };
    switch (node.kind) {
        case Node::Kind::Empty: return;
        case Node::Kind::Set:
            push(Op::Consume, static_cast<std::uint32_t>(_setWords.size() / 4));
            for (std::size_t word = 0; word < 4; ++word) {
                std::uint64_t bits = 0;
                for (std::size_t bit = 0; bit < 64; ++bit)
                    if (node.set.test(64 * word + bit)) bits |= std::uint64_t{1} << bit;
                _setWords.push_back(bits);
            }
            return;
        case Node::Kind::AtBegin: push(Op::AtBegin); return;
        case Node::Kind::AtEnd: push(Op::AtEnd); return;
        case Node::Kind::WordEdge: push(Op::WordEdge); return;
        case Node::Kind::NotWordEdge: push(Op::NotWordEdge); return;
        case Node::Kind::Group:
            if (node.group) push(Op::Save, static_cast<std::uint32_t>(2 * node.group));
            compile(node.children.front());
            if (node.group) push(Op::Save, static_cast<std::uint32_t>(2 * node.group + 1));
            return;
        case Node::Kind::Sequence:
            for (const Node& child : node.children) compile(child);
            return;
        case Node::Kind::Alternatives: {
            std::vector<std::uint32_t> jumps;
            for (std::size_t k = 0; k + 1 < node.children.size(); ++k) {
                const std::uint32_t split = push(Op::Split);
                _program[split].a = here();
                compile(node.children[k]);
                jumps.push_back(push(Op::Jump));
                _program[split].b = here();
            }
            compile(node.children.back());
            for (const std::uint32_t jump : jumps) _program[jump].a = here();
            return;
        }
        case Node::Kind::Repeat: {
            const Node& body = node.children.front();
            for (int k = 0; k < node.min && _valid; ++k) compile(body);
            const auto branch = [&](std::uint32_t split, std::uint32_t into, std::uint32_t out) {
                _program[split].a = node.greedy ? into : out;
                _program[split].b = node.greedy ? out : into;
            };
            if (node.max < 0) {
                const std::uint32_t split = push(Op::Split);
                compile(body);
                push(Op::Jump, split);
                branch(split, split + 1, here());
                return;
            }
            std::vector<std::uint32_t> splits;
            for (int k = node.min; k < node.max && _valid; ++k) {
                splits.push_back(push(Op::Split));
                compile(body);
            }
            for (const std::uint32_t split : splits) branch(split, split + 1, here());
            return;
        }
    }
}

bool TextPattern::matches(std::string_view text) const { return run(text, 0, Anchor::Whole, false, Spans::None).has_value(); }

bool TextPattern::contains(std::string_view text) const { return run(text, 0, Anchor::Search, false, Spans::None).has_value(); }

std::optional<TextPattern::Match> TextPattern::matchWhole(std::string_view text) const {
    return run(text, 0, Anchor::Whole, false, Spans::Groups);
}

std::optional<TextPattern::Match> TextPattern::search(std::string_view text, std::size_t from) const {
    if (from > text.size()) return std::nullopt;
    return run(text, from, Anchor::Search, false, Spans::Groups);
}

// The buffers of a run: three lists of threads (the
// current byte's, the next byte's and the paths still to follow while one is built, instead of
// recursion), each thread an instruction and its spans. An instruction holds at most one thread
// of a list, and one pending path, so each has room for as many as the program has instructions.
struct TextPattern::Scratch {
    std::vector<std::uint32_t> pcs[3];
    std::vector<std::size_t> spans[3];
    // Which instructions the list being built holds or has passed, by the step's mark.
    std::vector<std::uint32_t> seen;
    std::uint32_t mark = 0;
    std::vector<std::size_t> thread;
    std::vector<std::size_t> unset;

    void prepare(std::size_t size, std::size_t width) {
        for (int k = 0; k < 3; ++k) {
            pcs[k].resize(size);
            spans[k].resize(size * width);
        }
        if (seen.size() != size) {
            seen.assign(size, 0);
            mark = 0;
        }
        thread.assign(width, Match::NONE);
        unset.assign(width, Match::NONE);
    }
    // A mark no instruction holds yet.
    void nextMark() {
        if (++mark == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            mark = 1;
        }
    }
};

std::optional<TextPattern::Match> TextPattern::run(std::string_view text, std::size_t from, Anchor anchor,
                                                   bool notEmpty, Spans kept) const {
    Scratch scratch;
    return run(text, from, anchor, notEmpty, kept, scratch);
}

// The matches std::sregex_iterator finds, in one pass over the text. The search that follows a
// match (from its end; after an empty match, from the same place for a longer one, then on)
// begins as soon as the match is found and runs beside the searches before it, its threads less
// preferred than theirs: when a search finds a better match (a thread it preferred accepting
// later), the searches after it end and one begins after the new match; a search's match counts
// once it and every search before it have no threads left. An instruction holds at most one
// thread of all the searches at a time: a later search's thread at an instruction that an earlier
// one holds has the same future, which either gives the earlier search a better match (ending the
// later one) or comes to nothing. So a byte costs at most the pattern's size, however many
// searches wait.
std::size_t TextPattern::count(std::string_view text) const {
    if (!_valid) return 0;
    const std::size_t size = _program.size();
    const Instruction* const program = _program.data();
    const std::uint64_t* const sets = _setWords.data();
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    constexpr std::size_t NONE = Match::NONE;

    struct Thread {
        std::uint32_t pc;
        std::uint64_t search;  // the id of the search it belongs to
        std::size_t begin;     // where its match began
    };
    struct Search {
        std::uint64_t id = 0;
        bool found = false;
        // A match may not be empty here (the search follows an empty match here).
        std::size_t nonEmptyAt = NONE;
    };
    std::vector<Thread> current, next, fresh, pending;
    for (auto* list : {&current, &next, &fresh, &pending}) list->reserve(size);
    // Which instructions the list being built holds or has passed, by mark; a search that begins
    // in the middle of a step has a table of its own.
    std::vector<std::uint32_t> seen(size, 0), freshSeen(size, 0);
    std::uint32_t mark = 0, freshMark = 0;
    const auto nextMark = [](std::vector<std::uint32_t>& marks, std::uint32_t& m) {
        if (++m == 0) {
            std::fill(marks.begin(), marks.end(), 0);
            m = 1;
        }
    };
    const auto wordAround = [bytes, length](std::size_t at) {
        const bool before = at > 0 && isWordByte(bytes[at - 1]);
        const bool after = at < length && isWordByte(bytes[at]);
        return before != after;
    };
    // Adds thread, and every thread it leads to without taking a byte, to list.
    const auto add = [&](std::vector<Thread>& list, std::vector<std::uint32_t>& marks, std::uint32_t m, Thread thread,
                         std::size_t at) {
        pending.clear();
        while (true) {
            while (marks[thread.pc] != m) {
                marks[thread.pc] = m;
                const Instruction& in = program[thread.pc];
                bool follow = true;
                switch (in.op) {
                    case Op::Jump: thread.pc = in.a; continue;
                    case Op::Split:
                        pending.push_back(Thread{in.b, thread.search, thread.begin});
                        thread.pc = in.a;
                        continue;
                    case Op::Save:
                        if (in.a == 0) thread.begin = at;
                        break;
                    case Op::AtBegin: follow = at == 0; break;
                    case Op::AtEnd: follow = at == length; break;
                    case Op::WordEdge: follow = wordAround(at); break;
                    case Op::NotWordEdge: follow = !wordAround(at); break;
                    case Op::Consume:
                    case Op::Accept:
                        list.push_back(thread);
                        follow = false;
                        break;
                }
                if (!follow) break;
                ++thread.pc;
            }
            if (pending.empty()) return;
            thread = pending.back();
            pending.pop_back();
        }
    };

    // The searches in the order they follow each other: every one but the last has found a match.
    std::deque<Search> searches(1);
    std::uint64_t ids = 1;
    std::size_t counted = 0;
    nextMark(seen, mark);
    add(current, seen, mark, Thread{0, 0, NONE}, 0);
    for (std::size_t at = 0;; ++at) {
        const bool last = at == length;
        const unsigned byte = last ? 0 : bytes[at];
        nextMark(seen, mark);
        next.clear();
        const std::vector<Thread>* list = &current;
        while (true) {
            std::size_t owner = 0;
            bool begun = false;
            // The list is in the order of the searches, each search's threads by preference; the
            // ids grow along the searches, which may be many between two that have threads.
            for (const Thread& thread : *list) {
                if (searches[owner].id != thread.search) {
                    const auto it = std::lower_bound(searches.begin() + static_cast<std::ptrdiff_t>(owner), searches.end(),
                                                     thread.search, [](const Search& x, std::uint64_t id) { return x.id < id; });
                    owner = static_cast<std::size_t>(it - searches.begin());
                    if (it == searches.end() || it->id != thread.search) break;
                }
                const Instruction& in = program[thread.pc];
                if (in.op == Op::Accept) {
                    Search& search = searches[owner];
                    if (search.nonEmptyAt == at && thread.begin == at) continue;
                    search.found = true;
                    // Its less preferred threads end, and the searches after it; the next begins here.
                    searches.erase(searches.begin() + static_cast<std::ptrdiff_t>(owner) + 1, searches.end());
                    Search following;
                    following.id = ids++;
                    following.nonEmptyAt = thread.begin == at ? at : NONE;
                    searches.push_back(following);
                    begun = true;
                    break;
                }
                if (!last && ((sets[4 * in.a + (byte >> 6)] >> (byte & 63)) & 1))
                    add(next, seen, mark, Thread{thread.pc + 1, thread.search, thread.begin}, at + 1);
            }
            if (!begun) break;
            // The search begun here takes this byte too, from threads of its own.
            nextMark(freshSeen, freshMark);
            fresh.clear();
            add(fresh, freshSeen, freshMark, Thread{0, searches.back().id, NONE}, at);
            list = &fresh;
        }
        if (last) break;
        // A search with a match and no threads left has settled; the first ones count.
        while (searches.front().found && (next.empty() || next.front().search != searches.front().id)) {
            ++counted;
            searches.pop_front();
        }
        add(next, seen, mark, Thread{0, searches.back().id, NONE}, at + 1);
        std::swap(current, next);
    }
    return counted + searches.size() - 1;
}

// The paths of the program advance byte by byte together, as threads in order of preference
// (the order a backtracking matcher would try them in); each instruction holds one thread at a
// time, the preferred one, so a step costs at most the program's size. A match ends the threads
// less preferred than the one that found it.
std::optional<TextPattern::Match> TextPattern::run(std::string_view text, std::size_t from, Anchor anchor,
                                                   bool notEmpty, Spans kept, Scratch& scratch) const {
    if (!_valid) return std::nullopt;
    const std::size_t width = kept == Spans::Groups ? 2 * (_groups + 1) : kept == Spans::Whole ? 2 : 0;
    scratch.prepare(_program.size(), width);
    // Plain pointers in the loop: it runs once per byte and thread, also in unoptimised builds.
    const Instruction* const program = _program.data();
    const std::uint64_t* const sets = _setWords.data();
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    std::uint32_t* const seen = scratch.seen.data();
    std::size_t* const spans = scratch.thread.data();
    struct List {
        std::uint32_t* pcs;
        std::size_t* spans;
        std::size_t count;
    };
    List lists[2] = {{scratch.pcs[0].data(), scratch.spans[0].data(), 0}, {scratch.pcs[1].data(), scratch.spans[1].data(), 0}};
    List pending{scratch.pcs[2].data(), scratch.spans[2].data(), 0};
    List* current = &lists[0];
    List* next = &lists[1];

    const auto keep = [width, spans](List& into, std::uint32_t pc) {
        into.pcs[into.count] = pc;
        std::size_t* to = into.spans + into.count * width;
        for (std::size_t k = 0; k < width; ++k) to[k] = spans[k];
        ++into.count;
    };
    const auto wordAround = [bytes, length](std::size_t at) {
        const bool before = at > 0 && isWordByte(bytes[at - 1]);
        const bool after = at < length && isWordByte(bytes[at]);
        return before != after;
    };
    // Adds the thread at pc, and every thread it leads to without taking a byte, to list.
    const auto add = [&](List& list, std::uint32_t pc, std::size_t at, const std::size_t* origin) {
        const std::uint32_t mark = scratch.mark;
        for (std::size_t k = 0; k < width; ++k) spans[k] = origin[k];
        while (true) {
            while (seen[pc] != mark) {
                seen[pc] = mark;
                const Instruction& in = program[pc];
                bool follow = true;
                switch (in.op) {
                    case Op::Jump: pc = in.a; continue;
                    case Op::Split:
                        keep(pending, in.b);
                        pc = in.a;
                        continue;
                    case Op::Save:
                        if (in.a < width) spans[in.a] = at;
                        break;
                    case Op::AtBegin: follow = at == 0; break;
                    case Op::AtEnd: follow = at == length; break;
                    case Op::WordEdge: follow = wordAround(at); break;
                    case Op::NotWordEdge: follow = !wordAround(at); break;
                    case Op::Consume:
                    case Op::Accept:
                        keep(list, pc);
                        follow = false;
                        break;
                }
                if (!follow) break;
                ++pc;
            }
            if (pending.count == 0) return;
            --pending.count;
            pc = pending.pcs[pending.count];
            const std::size_t* saved = pending.spans + pending.count * width;
            for (std::size_t k = 0; k < width; ++k) spans[k] = saved[k];
        }
    };

    std::optional<Match> found;
    scratch.nextMark();
    add(*current, 0, from, scratch.unset.data());
    for (std::size_t at = from;; ++at) {
        scratch.nextMark();
        next->count = 0;
        const bool last = at == length;
        const unsigned byte = last ? 0 : bytes[at];
        for (std::size_t k = 0; k < current->count; ++k) {
            const std::uint32_t pc = current->pcs[k];
            const Instruction& in = program[pc];
            const std::size_t* threadSpans = current->spans + k * width;
            if (in.op == Op::Accept) {
                if (anchor == Anchor::Whole && !last) continue;
                if (notEmpty && threadSpans[0] == at) continue;
                found = Match(std::vector<std::size_t>(threadSpans, threadSpans + width));
                break;
            }
            if (!last && ((sets[4 * in.a + (byte >> 6)] >> (byte & 63)) & 1)) add(*next, pc + 1, at + 1, threadSpans);
        }
        if (last) break;
        if (!found && anchor == Anchor::Search) add(*next, 0, at + 1, scratch.unset.data());
        std::swap(current, next);
        if (current->count == 0 && (found || anchor != Anchor::Search)) break;
    }
    return found;
}

}  // namespace qx

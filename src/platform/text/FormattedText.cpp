/*
 * Keeps a text and the runs that hold its formats in step as the text grows, loses its last break
 * or is restyled. New text is cleaned first, then joins the last run or gets one of its own. To
 * restyle a range, the runs are cut at its ends, the format is laid over those inside, and equal
 * neighbours are joined again. The lookups rely on the runs being in order, without gaps and never
 * empty.
 */
#include "platform/text/FormattedText.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace qx {

namespace {

std::string normalizeBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // A "\r\n" pair is one break: "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

FormattedText::FormattedText(std::string_view text, const TextFormat& format) { append(text, format); }

void FormattedText::append(std::string_view text, const TextFormat& format) {
    const std::string add = normalizeBreaks(Utf8::sanitize(text));
    if (add.empty()) return;
    const std::size_t begin = _text.size();
    _text += add;
    if (!_runs.empty() && _runs.back().format == format) {
        _runs.back().end = _text.size();
    } else {
        _runs.push_back({begin, _text.size(), format});
    }
}

void FormattedText::dropTrailingBreak() {
    if (_text.empty() || _text.back() != '\n') return;
    _text.pop_back();
    Run& last = _runs.back();
    last.end = _text.size();
    // A break with a run of its own, say [2, 3), leaves the empty run [2, 2), which must go.
    if (last.begin == last.end) _runs.pop_back();
}

void FormattedText::applyFormat(const TextFormat& format, std::size_t begin, std::size_t end) {
    end = std::min(end, _text.size());
    if (begin >= end) return;
    begin = Utf8::characterStart(_text, begin);
    end = Utf8::characterEnd(_text, end - 1);
    applyToRange(format.characterFields(), begin, end);
    // end - 1 lies in the range's last character, so a range that stops just past a "\n" leaves
    // the next paragraph alone: in "a\nb", [0, 2) touches only "a\n".
    if (format.hasParagraphFields()) applyToRange(format.paragraphFields(), paragraphStart(begin), paragraphEnd(end - 1));
    mergeRuns();
}

void FormattedText::applyToRange(const TextFormat& format, std::size_t begin, std::size_t end) {
    // After both cuts a run lies wholly inside the range or wholly outside it.
    splitAt(begin);
    splitAt(end);
    for (Run& run : _runs) {
        if (run.begin >= begin && run.end <= end) run.format.apply(format);
    }
}

void FormattedText::splitAt(std::size_t offset) {
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        Run& run = _runs[i];
        if (offset > run.begin && offset < run.end) {
            Run tail{offset, run.end, run.format};
            run.end = offset;
            _runs.insert(_runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            // The insert may have moved the runs, so the run reference must not be used past it.
            return;
        }
    }
}

// Restores the rule that adjacent runs differ. operator== compares the runs, so equal formats cut
// at different places would otherwise count as a change.
void FormattedText::mergeRuns() {
    std::vector<Run> merged;
    merged.reserve(_runs.size());
    for (Run& run : _runs) {
        if (!merged.empty() && merged.back().format == run.format) {
            merged.back().end = run.end;
        } else {
            merged.push_back(std::move(run));
        }
    }
    _runs = std::move(merged);
}

std::optional<TextFormat> FormattedText::commonFormat(std::size_t begin, std::size_t end) const {
    end = std::min(end, _text.size());
    if (begin >= end) return std::nullopt;
    std::optional<TextFormat> common;
    for (const Run& run : _runs) {
        if (run.end <= begin || run.begin >= end) continue;
        if (!common) {
            common = run.format;
        } else {
            common->intersect(run.format);
        }
    }
    return common;
}

const TextFormat* FormattedText::formatAt(std::size_t index) const {
    // Finds the first run that ends past index: with [0, 5) and [5, 8), index 5 gives the second.
    auto it = std::upper_bound(_runs.begin(), _runs.end(), index, [](std::size_t i, const Run& r) { return i < r.end; });
    return it == _runs.end() ? nullptr : &it->format;
}

std::size_t FormattedText::paragraphStart(std::size_t index) const {
    index = std::min(index, _text.size());
    // Searching from index - 1 keeps a "\n" at index in the paragraph it ends. At 0 the
    // subtraction would wrap round.
    const std::size_t nl = index == 0 ? std::string::npos : _text.rfind('\n', index - 1);
    return nl == std::string::npos ? 0 : nl + 1;
}

std::size_t FormattedText::paragraphEnd(std::size_t index) const {
    const std::size_t nl = _text.find('\n', index);
    return nl == std::string::npos ? _text.size() : nl + 1;
}

}  // namespace qx

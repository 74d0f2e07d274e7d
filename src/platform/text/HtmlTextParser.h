#pragma once

#include <string_view>

#include "platform/text/FormattedText.h"
#include "platform/text/TextFormat.h"

namespace qx {

// Reads the safe HTML subset of text fields: <b>, <i>, <u>, <font color="#rrggbb" size="n|+n|-n"
// face="name">, <br> and <p> paragraphs, and the entities &amp; &lt; &gt; &quot; &apos; &nbsp;
// and &#n; &#xh;. Nothing can load or run: <script> and <style> are dropped with their content,
// every other tag (img, a, ...) and every other attribute is dropped, keeping the text inside.
// Malformed markup never fails: a "<" that starts no tag is text, unclosed tags end with the text.
class HtmlTextParser {
public:
    // The text that html shows, formatted from base; <br> and </p> break lines only when multiline.
    static FormattedText parse(std::string_view html, const TextFormat& base, bool multiline);
};

}  // namespace qx

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/ReplyChangingTransport.h"

namespace qx::test {

// One way a server reply can go wrong on its way back: a value under a key changed, or the whole
// body or status. The value changes need the key's dotted path in the reply ("user.cash",
// "quizDatas.0.questions"); the others apply to any reply.
enum class ReplyChange {
    // The value under the key.
    KeyRemoved,
    OtherType,
    Null,
    EmptyText,
    MinusOne,
    TwoToThe63,
    PlusHuge,
    MinusHuge,
    NaNText,
    MinusInfinityText,
    LongText,
    NonUtf8Text,
    Nested600,
    DuplicatedKey,
    // The whole reply.
    EmptyBody,
    TruncatedBody,
    HtmlBody,
    JsonErrorBody,
    Status500,
    Status502,
    Status401,
};

// The changes of a value under a key, and those of a whole reply, in table order.
const std::vector<ReplyChange>& valueChanges();
const std::vector<ReplyChange>& replyChanges();
bool changesValue(ReplyChange change);
// A short name ("NaNText"), for test names and reports.
std::string nameOf(ReplyChange change);

// The body with the change made at keyPath (ignored for the changes of a whole reply); nullopt
// when the body is not JSON or holds nothing at keyPath.
std::optional<std::string> changeBody(const std::string& body, const std::string& keyPath, ReplyChange change);
// The change as the transport makes it.
ReplyChangingTransport::Change transportChange(const std::string& keyPath, ReplyChange change);

}  // namespace qx::test

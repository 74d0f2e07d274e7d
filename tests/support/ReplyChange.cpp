#include "support/ReplyChange.h"

#include <nlohmann/json.hpp>

namespace qx::test {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Stands in the written JSON where the changed value's raw text goes.
constexpr const char* MARKER = "\"\\u0001changed-value\\u0001\"";
constexpr const char* MARKER_TEXT = "\x01" "changed-value" "\x01";

// The value's raw text once changed (another type for the value that was there).
std::string rawValue(ReplyChange change, const OrderedJson& was) {
    switch (change) {
        case ReplyChange::OtherType:
            if (was.is_object()) return "[]";
            if (was.is_array()) return "{}";
            if (was.is_string()) return "7";
            return "\"x\"";
        case ReplyChange::Null: return "null";
        case ReplyChange::EmptyText: return "\"\"";
        case ReplyChange::MinusOne: return "-1";
        case ReplyChange::TwoToThe63: return "9223372036854775808";
        case ReplyChange::PlusHuge: return "1e308";
        case ReplyChange::MinusHuge: return "-1e308";
        case ReplyChange::NaNText: return "\"NaN\"";
        case ReplyChange::MinusInfinityText: return "\"-Infinity\"";
        case ReplyChange::LongText: return "\"" + std::string(100000, 'a') + "\"";
        case ReplyChange::NonUtf8Text: return "\"\xff\xfe\xc3(\"";
        case ReplyChange::Nested600: return std::string(600, '[') + std::string(600, ']');
        default: return was.dump();
    }
}

// The parent object or list of the value at a dotted path, and the last step; null when the
// path leads nowhere.
OrderedJson* parentOf(OrderedJson& root, const std::string& keyPath, std::string& last) {
    OrderedJson* node = &root;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = keyPath.find('.', start);
        const std::string step = keyPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const bool isLast = dot == std::string::npos;
        OrderedJson* next = nullptr;
        if (node->is_object() && node->contains(step)) {
            next = &(*node)[step];
        } else if (node->is_array() && !step.empty() && step.find_first_not_of("0123456789") == std::string::npos &&
                   std::stoul(step) < node->size()) {
            next = &(*node)[std::stoul(step)];
        }
        if (!next) return nullptr;
        if (isLast) {
            last = step;
            return node;
        }
        node = next;
        start = dot + 1;
    }
}

}  // namespace

const std::vector<ReplyChange>& valueChanges() {
    static const std::vector<ReplyChange> changes = {
        ReplyChange::KeyRemoved,  ReplyChange::OtherType,         ReplyChange::Null,       ReplyChange::EmptyText,
        ReplyChange::MinusOne,    ReplyChange::TwoToThe63,        ReplyChange::PlusHuge,   ReplyChange::MinusHuge,
        ReplyChange::NaNText,     ReplyChange::MinusInfinityText, ReplyChange::LongText,   ReplyChange::NonUtf8Text,
        ReplyChange::Nested600,   ReplyChange::DuplicatedKey};
    return changes;
}

const std::vector<ReplyChange>& replyChanges() {
    static const std::vector<ReplyChange> changes = {ReplyChange::EmptyBody,     ReplyChange::TruncatedBody,
                                                     ReplyChange::HtmlBody,      ReplyChange::JsonErrorBody,
                                                     ReplyChange::Status500,     ReplyChange::Status502,
                                                     ReplyChange::Status401};
    return changes;
}

bool changesValue(ReplyChange change) { return change < ReplyChange::EmptyBody; }

std::string nameOf(ReplyChange change) {
    switch (change) {
        case ReplyChange::KeyRemoved: return "KeyRemoved";
        case ReplyChange::OtherType: return "OtherType";
        case ReplyChange::Null: return "Null";
        case ReplyChange::EmptyText: return "EmptyText";
        case ReplyChange::MinusOne: return "MinusOne";
        case ReplyChange::TwoToThe63: return "TwoToThe63";
        case ReplyChange::PlusHuge: return "PlusHuge";
        case ReplyChange::MinusHuge: return "MinusHuge";
        case ReplyChange::NaNText: return "NaNText";
        case ReplyChange::MinusInfinityText: return "MinusInfinityText";
        case ReplyChange::LongText: return "LongText";
        case ReplyChange::NonUtf8Text: return "NonUtf8Text";
        case ReplyChange::Nested600: return "Nested600";
        case ReplyChange::DuplicatedKey: return "DuplicatedKey";
        case ReplyChange::EmptyBody: return "EmptyBody";
        case ReplyChange::TruncatedBody: return "TruncatedBody";
        case ReplyChange::HtmlBody: return "HtmlBody";
        case ReplyChange::JsonErrorBody: return "JsonErrorBody";
        case ReplyChange::Status500: return "Status500";
        case ReplyChange::Status502: return "Status502";
        case ReplyChange::Status401: return "Status401";
    }
    return "?";
}

std::optional<std::string> changeBody(const std::string& body, const std::string& keyPath, ReplyChange change) {
    switch (change) {
        case ReplyChange::EmptyBody: return std::string();
        case ReplyChange::TruncatedBody: return body.substr(0, body.size() / 2);
        case ReplyChange::HtmlBody:
            return std::string("<html><head><title>Service unavailable</title></head><body><h1>Service unavailable</h1></body></html>");
        case ReplyChange::JsonErrorBody:
            return std::string(R"({"error":"SERVER_ERROR","message":"the server failed"})");
        case ReplyChange::Status500:
        case ReplyChange::Status502:
        case ReplyChange::Status401: return body;
        default: break;
    }
    OrderedJson root = OrderedJson::parse(body, nullptr, false);
    if (root.is_discarded()) return std::nullopt;
    std::string last;
    OrderedJson* parent = parentOf(root, keyPath, last);
    if (!parent) return std::nullopt;
    if (change == ReplyChange::KeyRemoved) {
        if (parent->is_object())
            parent->erase(last);
        else
            parent->erase(std::stoul(last));
        return root.dump();
    }
    // Duplicating a key needs an object to put it in twice.
    if (change == ReplyChange::DuplicatedKey && !parent->is_object()) return std::nullopt;
    OrderedJson& slot = parent->is_object() ? (*parent)[last] : (*parent)[std::stoul(last)];
    std::string raw = rawValue(change, slot);
    if (change == ReplyChange::DuplicatedKey) raw = slot.dump() + "," + OrderedJson(last).dump() + ":" + rawValue(ReplyChange::OtherType, slot);
    slot = MARKER_TEXT;
    std::string text = root.dump();
    const std::size_t at = text.find(MARKER);
    if (at == std::string::npos) return std::nullopt;
    text.replace(at, std::string(MARKER).size(), raw);
    return text;
}

ReplyChangingTransport::Change transportChange(const std::string& keyPath, ReplyChange change) {
    ReplyChangingTransport::Change out;
    out.body = [keyPath, change](const std::string& body) { return changeBody(body, keyPath, change); };
    if (change == ReplyChange::Status500) out.status = 500;
    if (change == ReplyChange::Status502) out.status = 502;
    if (change == ReplyChange::Status401) out.status = 401;
    return out;
}

}  // namespace qx::test

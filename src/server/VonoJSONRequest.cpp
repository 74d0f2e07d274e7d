/*
 * Turns a data value into form fields for sending and parses the reply text as JSON. setData
 * derives two forms from the same data: the fields that go out, and one parameter text that serves
 * the send line and lets subclasses compare requests. The parsed reply or the parse error then
 * ends the request through the base class.
 */
#include "server/VonoJSONRequest.h"

#include "core/log/Logger.h"
#include "core/log/VonoLogger.h"
#include "core/value/Json.h"
#include "server/ServerError.h"

namespace qx {

VonoJSONRequest::VonoJSONRequest(std::string url, Value data, std::string method, double timeout)
    : VonoURLRequest(std::move(url), {}, std::move(method), timeout) {
    setData(data);
}

// Leaves the fields and the parameter text empty, so a subclass that uses it must call setData
// before the request is sent.
VonoJSONRequest::VonoJSONRequest(DataLater, std::string url, std::string method, double timeout)
    : VonoURLRequest(std::move(url), {}, std::move(method), timeout) {}

VonoJSONRequestPtr VonoJSONRequest::call(std::string url, Value data, std::string method, double timeout) {
    auto request = std::make_shared<VonoJSONRequest>(std::move(url), std::move(data), std::move(method), timeout);
    request->send();
    return request;
}

// For example, {"a": "x", "b": null, "c": true} gives a=x and c=true, with no field for b. Data
// that is not an object gives no fields, although paramText still returns its text.
VonoURLRequest::Fields VonoJSONRequest::encodeFields(const Value& data) {
    Fields fields;
    const ValueObject* object = data.asObject();
    if (!object) return fields;
    for (const auto& [key, value] : *object) {
        if (value.isNull()) continue;
        fields.emplace_back(key, value.isText() ? value.text() : Json::stringify(value));
    }
    return fields;
}

std::optional<std::string> VonoJSONRequest::paramText(const Value& data) {
    if (data.isNull()) return std::nullopt;
    if (data.isText()) return data.text();
    return Json::stringify(data);
}

void VonoJSONRequest::setData(const Value& data) {
    _paramString = paramText(data);
    setFields(encodeFields(data));
}

void VonoJSONRequest::_logSend() {
    if (!_paramString) {
        VonoURLRequest::_logSend();
        return;
    }
    // Credentials are hidden in the data itself, whatever their case or nesting.
    const Either parsed = Json::parse(*_paramString);
    // A text that does not parse has no keys to search, so it is redacted as plain text instead.
    const std::string shown =
        parsed.isRight() ? Json::stringify(Logger::redact(parsed.getRight())) : Logger::redactText(*_paramString);
    VonoLogger::info("VonoURLRequest -     SEND", {logUrl(), shown});
}

void VonoJSONRequest::_onLoaderComplete() {
    // A reply that comes in after the request has ended, for instance by its time-out, is dropped.
    if (isComplete()) return;
    Either parsed = Json::parse(_responseString);
    if (parsed.isLeft()) {
        _fail(Value(std::make_shared<ServerError>(std::nullopt, parsed.getLeft())));
        return;
    }
    _complete(parsed.getRight());
}

}  // namespace qx

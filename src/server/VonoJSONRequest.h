#pragma once

#include <optional>
#include <string>

#include "core/value/Value.h"
#include "server/VonoURLRequest.h"

namespace qx {

class VonoJSONRequest;
using VonoJSONRequestPtr = std::shared_ptr<VonoJSONRequest>;

// A request that sends a data object as form fields and completes with the reply parsed as
// JSON; a reply that does not parse fails with a ServerError without a type that holds the
// parse error. Form encoding, key by key: a text as it is, a null left out, anything else
// (list, object, number, boolean) as its JSON text.
class VonoJSONRequest : public VonoURLRequest {
public:
    // data none means no fields.
    VonoJSONRequest(std::string url, Value data = {}, std::string method = "POST", double timeout = 0);

    // Builds the request, sends it and returns it.
    static VonoJSONRequestPtr call(std::string url, Value data = {}, std::string method = "POST", double timeout = 0);

    // The form fields of a data object.
    static Fields encodeFields(const Value& data);
    // The parameter text of data: a text as it is, else its JSON text; none for none.
    static std::optional<std::string> paramText(const Value& data);

    // The parameter text of the data as it stood when the request was built.
    const std::optional<std::string>& paramString() const { return _paramString; }

protected:
    // For subclasses that complete the data first: setData then takes it.
    struct DataLater {};
    VonoJSONRequest(DataLater, std::string url, std::string method, double timeout);
    // Takes the data object: its parameter text and its form fields.
    void setData(const Value& data);

    // The send line: the URL and the parameter text, credentials hidden.
    void _logSend() override;
    // Parses the reply.
    void _onLoaderComplete() override;

    std::optional<std::string> _paramString;
};

}  // namespace qx

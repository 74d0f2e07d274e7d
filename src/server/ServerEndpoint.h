#pragma once

#include <string_view>
#include <vector>

#include "core/value/Value.h"

namespace qx {

// One row of the endpoint registry's table: the server path of an operation, its method, the
// fields it writes into the data object before the registry's common fields, and how its reply
// and its failures are handled.
struct ServerEndpoint {
    // How the reply reaches the caller.
    enum class Reply {
        Event,    // the success callback gets the load event
        Ignored,  // the reply is thrown away
        Parsed,   // the success callback gets the reply parsed as JSON, or null
        Trigger,  // a TriggerFuture completes with the load event or fails with the error event
        Future,   // through QXVonoServerRequest: its future, with the parsed reply or a ServerError
    };
    // Where a transport failure goes.
    enum class Failure {
        Popup,   // the caller's failure callback when given, else the server-error popup
        Logged,  // only logged, whatever the caller gave
        Caller,  // the caller's failure callback
        Result,  // the returned future fails
    };
    // Where a field's value comes from when the operation is called.
    enum class Source {
        Argument,           // the operation's next argument, in the order of the fields
        SessionUserId,      // the signed-in player's id
        SessionToken,       // the session's auth token
        InstallId,          // the analytics install id
        TrackingSessionId,  // the analytics session id
        OffersDeviceType,   // the device type of offer requests
        Constant,           // the field's constant
    };

    struct Field {
        std::string_view name;
        Source source = Source::Argument;
        Value constant = Value();
    };

    std::string_view path;
    // "POST" or "GET".
    std::string_view method;
    // Whether the caller builds the data object (the fields are then written into it).
    bool callerData;
    std::vector<Field> fields;
    Reply reply;
    Failure failure;
};

}  // namespace qx

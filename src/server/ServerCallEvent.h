#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace qx {

class ServerCallEvent;
using ServerCallEventPtr = std::shared_ptr<ServerCallEvent>;

// What the endpoint registry hands its callbacks: the completion of a call's HTTP load, or its
// I/O or security error. Its target is the call's loader, whose data is the reply text. It can
// travel in a Value (the payload or failure of a trigger).
class ServerCallEvent : public Object {
public:
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view IO_ERROR = "ioError";
    static constexpr std::string_view SECURITY_ERROR = "securityError";
    // The error id of a security error: the server's identity could not be verified.
    static constexpr int SECURITY_ERROR_ID = 2048;

    // The loader of the attempt: the reply read as text and its size in bytes.
    struct Loader {
        std::string data;
        std::int64_t bytesTotal = 0;
    };

    ServerCallEvent(std::string type, Loader target, int errorID = 0, std::string text = {})
        : type(std::move(type)), target(std::move(target)), errorID(errorID), text(std::move(text)) {}

    bool isError() const { return type != COMPLETE; }

    const std::string type;
    const Loader target;
    // Errors only: the platform's error number and what went wrong.
    const int errorID;
    const std::string text;
};

}  // namespace qx

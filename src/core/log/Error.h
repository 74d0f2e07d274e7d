#pragma once

#include <memory>
#include <string>

#include "platform/Object.h"

namespace qx {

// An error object: a failure that is reported rather than returned (a numeric id, a name, its
// own message and where it arose).
class Error : public Object {
public:
    explicit Error(std::string message = {}, int errorID = 0, std::string name = "Error")
        : _message(std::move(message)), _errorID(errorID), _name(std::move(name)) {}

    const std::string& message() const { return _message; }
    int errorID() const { return _errorID; }
    const std::string& name() const { return _name; }
    // The stack text: the first line "<name>: <message>", then one frame per line.
    const std::string& stackTrace() const { return _stackTrace; }
    void setStackTrace(std::string s) { _stackTrace = std::move(s); }

private:
    std::string _message;
    int _errorID;
    std::string _name;
    std::string _stackTrace;
};

using ErrorPtr = std::shared_ptr<Error>;

}  // namespace qx

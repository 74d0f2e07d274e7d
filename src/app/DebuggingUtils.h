#pragma once

#include <string>

namespace qx {

// Aids for investigating a screen: the identity text a screen puts in front of its own debug
// log lines.
class DebuggingUtils {
public:
    DebuggingUtils() = delete;

    // The object's text form, an at sign and an identifier of the instance (its address): the
    // same for one instance, different between live instances.
    template <class T>
    static std::string getObjectHash(const T& object) {
        return objectHash(describe(object), &object);
    }

private:
    template <class T>
    static std::string describe(const T&) {
        return "[object]";
    }
    static std::string objectHash(const std::string& text, const void* address);
};

}  // namespace qx

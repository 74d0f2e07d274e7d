#pragma once

namespace qx {

// The return-key labels that native text inputs accept.
class KVReturnKeyLabel {
public:
    KVReturnKeyLabel() = delete;

    static constexpr const char* DEFAULT = "default";
    static constexpr const char* DONE = "done";
    static constexpr const char* GO = "go";
    static constexpr const char* NEXT = "next";
    static constexpr const char* SEARCH = "search";
};

}  // namespace qx

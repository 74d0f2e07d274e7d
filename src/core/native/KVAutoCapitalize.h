#pragma once

namespace qx {

// The auto-capitalisation modes that native text inputs accept.
class KVAutoCapitalize {
public:
    KVAutoCapitalize() = delete;

    static constexpr const char* NONE = "none";
    static constexpr const char* WORD = "word";
    static constexpr const char* SENTENCE = "sentence";
    static constexpr const char* ALL = "all";
};

}  // namespace qx

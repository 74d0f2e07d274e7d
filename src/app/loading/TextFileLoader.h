#pragma once

#include <string>

#include "app/loading/FileLoader.h"

namespace qx {

// A text load: the bytes are decoded as UTF-8 as they are read (a character split between two
// reads is kept whole) and the load completes with the text. The size cap counts bytes.
class TextFileLoader : public FileLoader {
public:
    TextFileLoader(std::string path, std::string type = FILESTREAM_ASYNC, int priority = DEFAULT_PRIORITY);
    ~TextFileLoader() override;

    void finish() override;
    // The text read so far.
    const std::string& text() const { return _text; }

protected:
    void readFromStream(std::size_t n) override;

private:
    std::string _text;
    std::string _carry;  // the start of a character whose other bytes are still to come
};

}  // namespace qx

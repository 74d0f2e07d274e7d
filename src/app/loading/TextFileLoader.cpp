#include "app/loading/TextFileLoader.h"

#include <utility>

namespace qx {

namespace {

// How many bytes at the end of text begin a UTF-8 sequence that is not complete yet.
std::size_t incompleteTail(const std::string& text) {
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        std::size_t length = 1;
        if ((c & 0xE0) == 0xC0)
            length = 2;
        else if ((c & 0xF0) == 0xE0)
            length = 3;
        else if ((c & 0xF8) == 0xF0)
            length = 4;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

TextFileLoader::TextFileLoader(std::string path, std::string type, int priority)
    : FileLoader(std::move(path), std::move(type), TypeConstraint::text(), priority) {}

TextFileLoader::~TextFileLoader() = default;

void TextFileLoader::readFromStream(std::size_t n) {
    std::string piece = _carry + stream()->readUTFBytes(n);
    setPosition(position() + piece.size() - _carry.size());
    const std::size_t tail = incompleteTail(piece);
    _carry = piece.substr(piece.size() - tail);
    piece.erase(piece.size() - tail);
    _text += piece;
}

void TextFileLoader::finish() {
    if (cancelled() || isComplete()) return;
    // A file that ends inside a character keeps the bytes it has.
    _text += std::exchange(_carry, {});
    completeWith(Value(_text));
}

}  // namespace qx

#pragma once

#include <cstdint>
#include <vector>

namespace qx::test {

// Small GIF files made by hand: 1 x 1 pixel, colours from a table of red (index 0) and blue
// (index 1).
struct TestGifs {
    // Two frames: red for 100 ms, then blue for 200 ms.
    static std::vector<std::uint8_t> twoFrames() {
        std::vector<std::uint8_t> out = header();
        append(out, frame(10, 0x44));
        append(out, frame(20, 0x4C));
        out.push_back(0x3B);
        return out;
    }
    // One red frame.
    static std::vector<std::uint8_t> oneFrame() {
        std::vector<std::uint8_t> out = header();
        append(out, frame(10, 0x44));
        out.push_back(0x3B);
        return out;
    }
    // One red frame on a logical screen of width x 1 pixels.
    static std::vector<std::uint8_t> oneFrameOfWidth(std::uint16_t width) {
        std::vector<std::uint8_t> out = header();
        out[6] = static_cast<std::uint8_t>(width & 0xFF);
        out[7] = static_cast<std::uint8_t>(width >> 8);
        append(out, frame(10, 0x44));
        out.push_back(0x3B);
        return out;
    }

private:
    static std::vector<std::uint8_t> header() {
        return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF};
    }
    // A graphic control block with the delay (hundredths of a second) and one pixel whose LZW
    // code byte picks index 0 (0x44) or 1 (0x4C).
    static std::vector<std::uint8_t> frame(std::uint8_t delay, std::uint8_t code) {
        return {0x21, 0xF9, 4, 0, delay, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, code, 1, 0};
    }
    static void append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& more) {
        out.insert(out.end(), more.begin(), more.end());
    }
};

}  // namespace qx::test

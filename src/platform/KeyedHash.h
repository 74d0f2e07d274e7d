#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace qx {

// The hash of hash-table keys that come from outside (replies, requests): SipHash-1-3 under a
// random key made once per process, so that no sender can choose keys that all land in one
// place. The client's objects and the local server's share it; defined here, inline, so that
// both include it without linking each other.
class KeyedHash {
public:
    // The hash of key under the process's key.
    static std::uint64_t of(std::string_view key) {
        static const std::array<std::uint64_t, 2> secret = makeSecret();
        return sipHash13(key, secret[0], secret[1]);
    }

    // SipHash-1-3 of data under the 128-bit key (k0, k1).
    static std::uint64_t sipHash13(std::string_view data, std::uint64_t k0, std::uint64_t k1) {
        return sipHash<1, 3>(data, k0, k1);
    }

    // SipHash-C-D of data under the 128-bit key (k0, k1): C rounds per 8-byte word, D to finish.
    template <int C, int D>
    static std::uint64_t sipHash(std::string_view data, std::uint64_t k0, std::uint64_t k1) {
        std::uint64_t v0 = 0x736f6d6570736575ULL ^ k0;
        std::uint64_t v1 = 0x646f72616e646f6dULL ^ k1;
        std::uint64_t v2 = 0x6c7967656e657261ULL ^ k0;
        std::uint64_t v3 = 0x7465646279746573ULL ^ k1;
        const auto round = [&] {
            v0 += v1;
            v1 = rotate(v1, 13);
            v1 ^= v0;
            v0 = rotate(v0, 32);
            v2 += v3;
            v3 = rotate(v3, 16);
            v3 ^= v2;
            v0 += v3;
            v3 = rotate(v3, 21);
            v3 ^= v0;
            v2 += v1;
            v1 = rotate(v1, 17);
            v1 ^= v2;
            v2 = rotate(v2, 32);
        };
        const auto byte = [&data](std::size_t at) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(data[at]));
        };
        const std::size_t whole = data.size() & ~std::size_t{7};
        for (std::size_t at = 0; at < whole; at += 8) {
            std::uint64_t word = 0;
            for (std::size_t k = 0; k < 8; ++k) word |= byte(at + k) << (8 * k);
            v3 ^= word;
            for (int i = 0; i < C; ++i) round();
            v0 ^= word;
        }
        std::uint64_t last = static_cast<std::uint64_t>(data.size()) << 56;
        for (std::size_t k = 0; whole + k < data.size(); ++k) last |= byte(whole + k) << (8 * k);
        v3 ^= last;
        for (int i = 0; i < C; ++i) round();
        v0 ^= last;
        v2 ^= 0xff;
        for (int i = 0; i < D; ++i) round();
        return v0 ^ v1 ^ v2 ^ v3;
    }

private:
    static std::uint64_t rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

    static std::array<std::uint64_t, 2> makeSecret() {
        std::random_device device;
        std::array<std::uint64_t, 2> key{};
        for (std::uint64_t& half : key) half = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        return key;
    }
};

}  // namespace qx

/*
 * Holds Digest and Base64 to known answers, so a change in an algorithm or in the lowercase hex
 * output shows up as a mismatch.
 */
#include "core/util/Base64.h"
#include "core/util/Digest.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

TEST(DigestTest, KnownDigestsOfTheSameBytes) {
    EXPECT_EQ(Digest::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Digest::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Digest::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(DigestTest, HmacSha256MatchesPublishedVectorsForShortAndLongKeys) {
    // SHA-256 works on 64-byte blocks: HMAC pads the 20-byte and 4-byte keys with zeros to a full
    // block, but hashes the 131-byte key first, so both paths run.
    const struct {
        std::string key;
        std::string text;
        const char* mac;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) EXPECT_EQ(Digest::hmacSha256Hex(c.key, c.text), c.mac) << c.text;
}

TEST(Base64Test, EncodesWithPaddingForEachRemainder) {
    // One byte left over gives two padding signs, two give one. The last row has bytes above 127,
    // which are negative where char is signed and must still encode as unsigned.
    const struct {
        const char* bytes;
        const char* encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFF\xFE", "//4="}};
    for (const auto& c : cases) EXPECT_EQ(Base64::encode(c.bytes), c.encoded) << c.bytes;
}

}  // namespace
}  // namespace qx

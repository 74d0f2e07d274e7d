/*
 * Exercises ByteArray's one position, which reads and writes share and move forward, so a test has
 * to rewind before it reads back what it wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/ByteArray.h"

namespace qx {
namespace {

TEST(ByteArrayTest, NumbersAreBigEndianAndReadsPastTheEndFail) {
    ByteArray b;
    b.writeInt(-2);
    b.writeByte(7);
    b.writeUnsignedInt(0x01020304);
    EXPECT_EQ(b.toBinaryString(), std::string("\xFF\xFF\xFF\xFE\x07\x01\x02\x03\x04", 9));
    b.setPosition(0);
    EXPECT_EQ(b.readInt(), -2);
    EXPECT_EQ(b.readUnsignedByte(), 7);
    EXPECT_EQ(b.readUnsignedInt(), 0x01020304u);
    EXPECT_FALSE(b.readUnsignedByte());
    // Position 6 of 9 leaves three bytes, one short of an int; the failed read must not move the
    // position.
    b.setPosition(6);
    EXPECT_FALSE(b.readInt());
    EXPECT_EQ(b.position(), 6u);
}

TEST(ByteArrayTest, WritingInsideOverwritesAndPastTheEndGrows) {
    ByteArray b(std::string("abcdef"));
    b.setPosition(4);
    b.writeBytes("XYZ");
    EXPECT_EQ(b.toBinaryString(), "abcdXYZ");
    b.setLength(2);
    EXPECT_EQ(b.position(), 2u);
    EXPECT_EQ(b.toBinaryString(), "ab");
    b.setPosition(10);
    EXPECT_EQ(b.position(), 2u);
}

}  // namespace
}  // namespace qx

/*
 * Checks the little-endian reader over a nine-byte buffer. Every width reads low byte first, and
 * reads may end at the last byte. A read or slice that passes the end throws DocumentError with
 * the Corrupt code, including one whose offset or length wraps around. The out-of-bounds cases run
 * as a parameterised suite, one lambda per case.
 */
#include "engine/native/wordbinary/littleendian.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace inkwright::wordbinary {
namespace {

// Bytes whose order and high bits show a read that swaps, drops or sign-extends a byte.
const QByteArray Bytes = QByteArray::fromHex("81f2e3d4c5b6a79809");

TEST(LittleEndianTest, ReadsEachWidthLowByteFirst)
{
    const LittleEndian bytes(Bytes);
    EXPECT_EQ(bytes.u8(0), 0x81u);
    EXPECT_EQ(bytes.u16(0), 0xf281u);
    // Offset 7 reads bytes 7 and 8, the last two of the nine, and u64(1) likewise ends on the
    // final byte.
    EXPECT_EQ(bytes.u16(7), 0x0998u);
    EXPECT_EQ(bytes.u32(1), 0xc5d4e3f2u);
    EXPECT_EQ(bytes.u64(0), 0x98a7b6c5d4e3f281u);
    EXPECT_EQ(bytes.u64(1), 0x0998a7b6c5d4e3f2u);
}

struct OutOfBoundsCase
{
    const char* what;
    std::function<void(const LittleEndian&)> read;
};

// Makes gtest print a case by its name, not its raw bytes, when that case fails.
void PrintTo(const OutOfBoundsCase& c, std::ostream* os)
{
    *os << c.what;
}

class LittleEndianBoundsTest : public testing::TestWithParam<OutOfBoundsCase>
{
};

TEST_P(LittleEndianBoundsTest, FailsAsADamagedDocument)
{
    const LittleEndian bytes(Bytes);
    try {
        GetParam().read(bytes);
        FAIL() << "the read past the end returned";
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.code(), DocumentErrorCode::Corrupt);
    }
}

// An offset or length near Far makes offset plus width overflow quint64. These reads must still
// count as past the end and not wrap to a small in-range value.
constexpr quint64 Far = std::numeric_limits<quint64>::max();

INSTANTIATE_TEST_SUITE_P(Cases, LittleEndianBoundsTest,
    testing::Values(OutOfBoundsCase { "ByteAtTheEnd", [](const auto& b) { b.u8(9); } },
        OutOfBoundsCase { "WordStraddlingTheEnd", [](const auto& b) { b.u16(8); } },
        OutOfBoundsCase { "DoubleWordStraddlingTheEnd", [](const auto& b) { b.u32(6); } },
        OutOfBoundsCase { "QuadWordStraddlingTheEnd", [](const auto& b) { b.u64(2); } },
        OutOfBoundsCase { "OffsetThatWrapsAround", [](const auto& b) { b.u32(Far - 1); } },
        OutOfBoundsCase { "SliceLongerThanTheRest", [](const auto& b) { b.slice(4, 6); } },
        OutOfBoundsCase { "SliceLengthThatWrapsAround", [](const auto& b) { b.slice(1, Far); } },
        OutOfBoundsCase {
            "ReadOfAnEmptyBuffer", [](const auto&) { LittleEndian(QByteArrayView()).u8(0); } }));

TEST(LittleEndianTest, ReadsUpToTheLastByte)
{
    const LittleEndian bytes(Bytes);
    EXPECT_EQ(bytes.u8(8), 0x09u);
    // A slice of 5 from offset 4 takes exactly the rest of the nine bytes.
    EXPECT_EQ(bytes.slice(4, 5), QByteArrayView(Bytes).sliced(4));
    // A zero-length slice at offset 9, the buffer's size, is allowed and empty.
    EXPECT_TRUE(bytes.slice(9, 0).isEmpty());
}

} // namespace
} // namespace inkwright::wordbinary

/*
 * Checks the byte frames built for read and write requests, the signed six-digit value field they
 * carry, and which replies count as well-formed, each against exact expected bytes.
 */
#include <gtest/gtest.h>

#include "monitor/core/Frames.h"

namespace zq7 {
namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

TEST(FramesTest, RequestFramesByteByByte) {
    EXPECT_EQ(ReadRequestFrame(5, 18), Hex("02303552313803"));
    EXPECT_EQ(ReadRequestFrame(0, 1), Hex("02303052303103"));
    EXPECT_EQ(ReadRequestFrame(99, 19), Hex("02393952313903"));
    EXPECT_EQ(WriteRequestFrame(1, 14, -50), Hex("0230315731342d33303030303530"
                                                 "03"));
}

TEST(FramesTest, ValueFieldIsAWholeNumberOfSixDigits) {
    struct Case {
        std::int32_t value;
        const char* field;
    };
    // A value longer than six digits keeps its leading six, so 1234567 gives 123456 and the lowest
    // 32-bit value gives 214748; the sign comes first, then a fixed 3.
    for (const Case& c :
         {Case{0, "+3000000"}, Case{9999, "+3009999"}, Case{-1999, "-3001999"},
          Case{999999, "+3999999"}, Case{1234567, "+3123456"}, Case{-2147483647 - 1, "-3214748"}}) {
        EXPECT_EQ(ValueField(c.value), QByteArray(c.field)) << c.value;
    }
}

TEST(FramesTest, ValidateReplyByLetterAndLength) {
    const QByteArray read19 = Hex("02") + "01ROK+3001234" + "0100" + Hex("03");
    const QByteArray readNoOk19 = Hex("02") + "01RXX+3001234" + "0100" + Hex("03");
    const QByteArray write8 = Hex("02") + "01WOK0" + Hex("03");
    struct Case {
        QByteArray buffer;
        bool wellFormed;
    };
    // Only the letter and total length decide: a read reply without OK still passes, while a
    // write-length read reply, a trailing extra byte, a cut-off buffer or an unknown letter fails.
    for (const Case& c :
         {Case{read19, true}, Case{readNoOk19, true}, Case{Hex("02") + "01ROK0" + Hex("03"), false},
          Case{write8, true}, Case{write8 + "x", false}, Case{read19.left(3), false},
          Case{Hex("02") + "01XOK+3001234" + "0100" + Hex("03"), false}}) {
        EXPECT_EQ(ValidateReply(c.buffer), c.wellFormed) << c.buffer.toHex().toStdString();
    }
}

}  // namespace
}  // namespace zq7

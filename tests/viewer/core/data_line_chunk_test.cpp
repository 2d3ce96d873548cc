/*
 * Checks that a data line fed to LongLine in pieces gives the same sample as ParseDataLines gives
 * for the whole text. Both helpers fill a fresh DataLineChunk and copy its values, times and
 * min/max indices into Samples, whose defaulted equality lets one EXPECT_EQ compare everything.
 * Each line is cut at many first offsets and then into 1- or 7-byte pieces, so fields, blanks and
 * number digits straddle piece boundaries.
 */
#include "viewer/core/DataLineChunk.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zq7 {
namespace {

struct Samples {
    std::vector<double> values;
    std::vector<QString> times;
    qsizetype minIndex = 0;
    qsizetype maxIndex = 0;
    bool operator==(const Samples&) const = default;
};

Samples Parse(const std::string& text) {
    DataLineChunk chunk;
    ParseDataLines(text, chunk);
    // chunk.times is indexed by qsizetype and copied one element at a time into the std::vector,
    // so the two Samples compare field by field.
    Samples samples{chunk.values, {}, chunk.minIndex, chunk.maxIndex};
    for (qsizetype i = 0; i < chunk.times.size(); ++i)
        samples.times.push_back(chunk.times[i]);
    return samples;
}

Samples ReadAsLongLine(std::string_view line, std::size_t first, std::size_t pieceBytes) {
    DataLineChunk chunk;
    LongLine longLine;
    // The first piece holds the leading first bytes and is empty when first is 0. Later pieces are
    // pieceBytes long except a shorter last one, because substr clamps at the end of the line.
    longLine.Add(line.substr(0, first));
    for (std::size_t at = first; at < line.size(); at += pieceBytes)
        longLine.Add(line.substr(at, pieceBytes));
    longLine.End(chunk);
    Samples samples{chunk.values, {}, chunk.minIndex, chunk.maxIndex};
    for (qsizetype i = 0; i < chunk.times.size(); ++i)
        samples.times.push_back(chunk.times[i]);
    return samples;
}

// A line read as a long line, however its bytes come, gives the sample of the whole line, or
// none when that gives none; and every value is read from its whole field.
TEST(LongLine, GivesWhatTheWholeLineGives) {
    // Halfway between 1 and the next double: the digits after it decide the rounding.
    const std::string half = "1.00000000000000011102230246251565404236316680908203125";
    const std::string zeros(900, '0');
    const std::string lines[] = {
        "2024-01-01\t10:00:00\t12.5\tV",
        "   2024-01-01\t   10:00:00  \t  -1.5e3x\tmV\nmore",
        std::string(40, ' ') + std::string(40, 'D') + "\t" + std::string(40, 'T') + "\t1" +
            std::string(80, '0') + "\t" + std::string(50, 'U'),
        std::string(80, ' ') + "\t" + std::string(80, ' ') + "\t" + std::string(80, ' ') + "5\t",
        "d\tt\t" + std::string(70, '0') + "2.5\tV",
        "d\tt\t" + std::string(70, ' ') + "3.5\tV",
        "d\tt\t-0." + zeros + "1\tV",
        "d\tt\t0." + zeros + "1e+905\tV",
        "d\tt\t" + half + "\tV",
        "d\tt\t" + half + zeros + "1\tV",
        "d\tt\t1" + zeros + "e-900x\tV",
        "d\tt\t1e" + zeros + "5\tV",
        "d\tt\t1e+\tV",
        "d\tt\t5.e3\tV",
        "d\tt\t-.\tV",
        "d\tt\t-0.000\tV",
        "d\tt\t1E+308\tV",
        "d\t" + std::string(2000, 'T') + "\t1\tV",
        "a\tb\tc\td\te",
        "a\tb\tc\td\t",
        "a\tb\tc",
        "\t\t\t",
        "",
    };
    for (const std::string& line : lines) {
        const Samples whole = Parse(line);
        // The cuts are dense near the start and sparser later: 0 to 16 by one, then 18, 20, … 32,
        // 35. This keeps the 2000-byte line quick while short lines are still cut at every byte.
        for (std::size_t first = 0; first <= line.size(); first += 1 + first / 16) {
            for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{7}}) {
                SCOPED_TRACE(line.substr(0, 30) + " from " + std::to_string(first) + " by " +
                             std::to_string(pieceBytes));
                EXPECT_EQ(ReadAsLongLine(line, first, pieceBytes), whole);
            }
        }
    }
    // A value exactly halfway rounds to even, giving 1. The trailing 1 after 900 zeros tips it up
    // to 1 + epsilon, so a reader that stopped before the far digits would give 1 there too.
    EXPECT_EQ(Parse("d\tt\t" + half + "\tV").values, std::vector<double>{1});
    EXPECT_EQ(Parse("d\tt\t" + half + zeros + "1\tV").values,
              std::vector<double>{1 + std::numeric_limits<double>::epsilon()});
}

}  // namespace
}  // namespace zq7

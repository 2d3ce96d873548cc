#include "viewer/core/DataLineChunk.h"

#include <gtest/gtest.h>

#include <string>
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
    Samples samples{chunk.values, {}, chunk.minIndex, chunk.maxIndex};
    for (qsizetype i = 0; i < chunk.times.size(); ++i)
        samples.times.push_back(chunk.times[i]);
    return samples;
}

// However far a line has run on when its start is cut down, the cut start and the rest of the
// line give the sample of the whole line, or none when it gives none.
TEST(BoundLineStart, ACutLineGivesWhatTheWholeLineGives) {
    const std::string lines[] = {
        "2024-01-01\t10:00:00\t12.5\tV",
        "   2024-01-01\t   10:00:00  \t  -1.5e3x\tmV\nmore",
        std::string(40, ' ') + std::string(40, 'D') + "\t" + std::string(40, 'T') + "\t1" +
            std::string(80, '0') + "\t" + std::string(50, 'U'),
        std::string(80, ' ') + "\t" + std::string(80, ' ') + "\t" + std::string(80, ' ') + "5\t",
        "a\tb\tc\td\te",
        "a\tb\tc\td\t",
        "a\tb\tc",
        "\t\t\t",
        "",
    };
    for (const std::string& line : lines) {
        const Samples whole = Parse(line);
        for (std::size_t cut = 0; cut <= line.size(); ++cut) {
            SCOPED_TRACE(line.substr(0, 30) + " cut at " + std::to_string(cut));
            std::string start = line.substr(0, cut);
            BoundLineStart(start);
            EXPECT_LE(start.size(), kBoundedLineBytes);
            EXPECT_EQ(Parse(start + line.substr(cut)), whole);
            // Cut again further on, as a line that keeps running on is.
            std::string again = start + line.substr(cut, 7);
            BoundLineStart(again);
            EXPECT_EQ(Parse(again + line.substr(std::min(cut + 7, line.size()))), whole);
        }
    }
}

}  // namespace
}  // namespace zq7

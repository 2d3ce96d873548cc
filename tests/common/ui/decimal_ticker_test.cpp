/*
 * Checks the axis ticker's tick labels over a range. While a double still holds the set number of
 * decimals, labels show exactly those decimals; beyond that they switch to the shorter exponent
 * form and show no digit past what a double can represent. Labels runs the ticker over one range
 * and returns only its labels, and ShownDigits counts the significant digits a label shows. The
 * two tests use them on a table of exact expectations and on a sweep of 400 ranges.
 */
#include "common/ui/DecimalTicker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zq7 {
namespace {

QStringList Labels(int decimals, double lower, double upper) {
    DecimalTicker ticker;
    ticker.SetDecimals(decimals);
    QVector<double> ticks;
    QVector<QString> labels;
    // Calls QCustomPlot's generate with format 'g' and precision 6; the null sub-tick vector skips
    // sub-ticks, and only the labels are kept.
    ticker.generate(QCPRange(lower, upper), QLocale::c(), QLatin1Char('g'), 6, ticks, nullptr,
                    &labels);
    return QStringList(labels.begin(), labels.end());
}

// The digits a label shows, from its first that is not 0 (in exponent form, of its mantissa).
int ShownDigits(const QString& label) {
    int digits = 0;
    // Cuts the label at 'E' so only the mantissa counts; with no 'E', indexOf gives -1 and
    // left(-1) keeps the whole label. Leading zeros are skipped and later ones count, so "0.200"
    // gives 3 and "9.992E+11" gives 4.
    for (const QChar c : label.left(label.indexOf(QLatin1Char('E')))) {
        if (c.isDigit() && (digits > 0 || c != QLatin1Char('0'))) ++digits;
    }
    return digits;
}

TEST(DecimalTicker, LabelsShowTheDecimalsWhereADoubleHoldsThem) {
    struct Case {
        int decimals;
        double lower, upper;
        QStringList labels;
    };
    // Each row gives the decimals, the range and every label in order; the text must match
    // exactly, including the trailing zeros the decimals demand.
    const Case cases[] = {
        {3, 0, 1, {"0.000", "0.200", "0.400", "0.600", "0.800", "1.000"}},
        {3,
         1e11,
         5e11,
         {"100000000000.000", "200000000000.000", "300000000000.000", "400000000000.000",
          "500000000000.000"}},
        {3,
         123456789012.3,
         123456789012.4,
         {"123456789012.300", "123456789012.320", "123456789012.340", "123456789012.360",
          "123456789012.380"}},
        {0,
         1e14,
         9e14,
         {"200000000000000", "400000000000000", "600000000000000", "800000000000000"}},
        // Beyond the decimals' reach: the digits down to the step's, in the narrower form.
        {3, 1e13, 5e13, {"1E+13", "2E+13", "3E+13", "4E+13", "5E+13"}},
        {3, 1e14, 9e14, {"2E+14", "4E+14", "6E+14", "8E+14"}},
        {3, 0, 1.05e15, {"0", "2E+14", "4E+14", "6E+14", "8E+14", "1E+15"}},
        {3, -5e14, 5e14, {"-4E+14", "-2E+14", "0", "2E+14", "4E+14"}},
        {3,
         9.99e11,
         1.0001e12,
         {"9.99E+11", "9.992E+11", "9.994E+11", "9.996E+11", "9.998E+11", "1E+12"}},
        {3,
         1e14 - 2,
         1e14 + 2,
         {"99999999999998", "99999999999999", "100000000000000", "100000000000001",
          "100000000000002"}},
        {0, 9e14, 1.1e15, {"9E+14", "9.5E+14", "1E+15", "1.05E+15", "1.1E+15"}},
        {3, 1e15, 1e15 + 2, {"1E+15"}},
        {3, 0, 3e250, {"0", "5E+249", "1E+250", "1.5E+250", "2E+250", "2.5E+250", "3E+250"}},
    };
    for (const Case& c : cases) {
        // Joining with spaces makes a mismatch print both whole label lists in one message.
        EXPECT_EQ(Labels(c.decimals, c.lower, c.upper).join(' ').toStdString(),
                  c.labels.join(' ').toStdString())
            << c.decimals << " decimals, " << c.lower << " to " << c.upper;
    }
}

// Whatever the range: no label shows more digits than a double holds, no two ticks share one.
TEST(DecimalTicker, NoLabelShowsNoiseDigits) {
    // 5 decimal settings, 10 powers, 4 relative spans and 2 signs make 400 ranges. A span of 2.0
    // runs from 0 to twice the middle, and the negative sign swaps the ends, hence min and max
    // below.
    for (int decimals = 0; decimals <= 4; ++decimals) {
        for (int power = 8; power <= 17; ++power) {
            for (const double span : {1e-6, 1e-3, 0.5, 2.0}) {
                const double middle = 1.2345 * std::pow(10.0, power);
                for (const double sign : {1.0, -1.0}) {
                    const double lower = sign * middle * (1 - span / 2);
                    const double upper = sign * middle * (1 + span / 2);
                    const QStringList labels =
                        Labels(decimals, std::min(lower, upper), std::max(lower, upper));
                    SCOPED_TRACE(labels.join(' ').toStdString());
                    for (const QString& label : labels)
                        EXPECT_LE(ShownDigits(label), 15);
                    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
                }
            }
        }
    }
}

}  // namespace
}  // namespace zq7

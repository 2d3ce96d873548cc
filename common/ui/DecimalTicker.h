#pragma once

#include <qcustomplot.h>

namespace zq7 {

// Value-axis ticks labelled with a fixed number of decimals, "." as the decimal sign whatever the
// locale; ticks of 1E+15 and more either way in exponent form ("2E+249"). The step never goes
// below what the decimals can tell apart, so no two ticks share a label.
class DecimalTicker : public QCPAxisTicker {
public:
    // Negative counts show none; more than 15 show 15.
    void SetDecimals(int decimals);
    int Decimals() const { return decimals_; }

protected:
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    int decimals_ = 0;
};

}  // namespace zq7

/*
 * Turns a crosshair position into its read-out texts. PointAtX picks the sample index,
 * CrosshairXText looks up that index's label, and CrosshairYText writes the Y value in the fixed
 * pattern or in exponent form, shortening the digits until the fits callback accepts them.
 */
#include "viewer/core/Crosshair.h"

#include "common/text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace zq7 {
namespace {

constexpr std::int32_t kMaxReadoutDecimals = 30;
constexpr int kReadoutDigits = 6;

}  // namespace

std::optional<qsizetype> PointAtX(double xv, qsizetype count) {
    const double k = std::round(xv);
    // The negated test also rejects NaN, since every comparison with NaN is false. A count of 0
    // gives no point.
    if (!(k >= 0 && k < static_cast<double>(count))) return std::nullopt;
    return static_cast<qsizetype>(k);
}

QString CrosshairXText(double xv, const RangeLabelList& labels) {
    const std::optional<qsizetype> k = PointAtX(xv, labels.size());
    return k ? labels[*k] : QString();
}

QString YReadoutPattern(std::int32_t decimals) {
    const std::int32_t count = std::clamp(decimals, 0, kMaxReadoutDecimals);
    if (count == 0) return QStringLiteral("0");
    return QLatin1Char('.') + QString(count, QLatin1Char('0'));
}

QString CrosshairYText(double yv, std::int32_t decimals, const ReadoutFits& fits) {
    // Non-finite values skip both forms and the fits check.
    if (!std::isfinite(yv)) return NumberText(yv);
    // The threshold uses the same clamped decimals as the pattern.
    if (std::abs(yv) < ExponentFormFrom(std::clamp(decimals, 0, kMaxReadoutDecimals))) {
        const QString text = FormatPattern(yv, YReadoutPattern(decimals));
        if (!fits || fits(text)) return text;
    }
    int digits = kReadoutDigits;
    // Tries 6 digits, then 5, and so on. At 1 digit the text is returned even if it does not fit.
    while (digits > 1 && fits && !fits(ExponentText(yv, digits)))
        --digits;
    return ExponentText(yv, digits);
}

}  // namespace zq7

#include "viewer/core/ExcelExport.h"

#include "common/text/NumberText.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <system_error>
#include <vector>

#ifdef Q_OS_WIN
#include <string>
#else
#include <locale.h>
#endif

namespace zq7 {
namespace {

constexpr qint64 kCopyBlockBytes = qint64{1} << 20;
// Progress is told once per this many samples. Packing the written sheets into the workbook
// takes about as long as writing them: each sample counts twice, once for each.
constexpr qsizetype kProgressSamples = 4096;
constexpr qint64 kProgressPerSample = 2;
// The digits NumberText writes at most.
constexpr int kSignificantDigits = 15;

// libxlsxwriter writes numbers with the C library, which follows the user's decimal sign once
// the application has set the locale ("1,5" is no number to a spreadsheet). While this lives,
// this thread writes numbers with ".".
class CNumbersScope {
public:
#ifdef Q_OS_WIN
    CNumbersScope() : previousMode_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)) {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = current != nullptr ? current : "C";
        active_ = std::setlocale(LC_NUMERIC, "C") != nullptr;
    }
    ~CNumbersScope() {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        _configthreadlocale(previousMode_);
    }
#else
    CNumbersScope() : c_(newlocale(LC_NUMERIC_MASK, "C", locale_t{})) {
        if (c_ != locale_t{}) previous_ = uselocale(c_);
        active_ = c_ != locale_t{} && previous_ != locale_t{};
    }
    ~CNumbersScope() {
        if (previous_ != locale_t{}) uselocale(previous_);
        if (c_ != locale_t{}) freelocale(c_);
    }
#endif
    CNumbersScope(const CNumbersScope&) = delete;
    CNumbersScope& operator=(const CNumbersScope&) = delete;

    bool Active() const {
        return active_;
    }

private:
#ifdef Q_OS_WIN
    int previousMode_;
    std::string previous_;
#else
    locale_t c_;
    locale_t previous_{};
#endif
    bool active_ = false;
};

lxw_error WriteText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QString& text) {
    return worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
}

// The value as a spreadsheet takes the entry NumberText(value): a number of at most 15
// significant digits, or the text itself when it reads as no number.
lxw_error WriteValue(lxw_worksheet* sheet, lxw_row_t row, double value) {
    if (const std::optional<double> number = EntryNumber(value))
        return worksheet_write_number(sheet, row, 1, *number, nullptr);
    return WriteText(sheet, row, 1, NumberText(value));
}

lxw_error WriteSheets(lxw_workbook* workbook, const SampleState& state,
                      const ExportProgress& progress) {
    const qsizetype count = state.RangeValues.size();
    const qsizetype sheetCount =
        std::max<qsizetype>(1, (count + kSamplesPerSheet - 1) / kSamplesPerSheet);
    // A sheet added later stands before the ones added earlier, so the highest number comes first.
    std::vector<lxw_worksheet*> sheets(static_cast<std::size_t>(sheetCount));
    for (qsizetype s = sheetCount; s >= 1; --s) {
        const QByteArray name = "Data" + QByteArray::number(s);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.constData());
        if (sheet == nullptr) return LXW_ERROR_MEMORY_MALLOC_FAILED;
        sheets[static_cast<std::size_t>(s - 1)] = sheet;
    }
    // Rows go in order within each sheet: the sheet keeps only the row being written in memory.
    for (qsizetype s = 0; s < sheetCount; ++s) {
        lxw_worksheet* sheet = sheets[static_cast<std::size_t>(s)];
        lxw_error error = WriteText(sheet, 0, 0, QStringLiteral("Date/Time"));
        if (error == LXW_NO_ERROR) error = WriteText(sheet, 0, 1, QStringLiteral("PV"));
        const qsizetype first = s * kSamplesPerSheet;
        const qsizetype end = std::min(count, first + kSamplesPerSheet);
        for (qsizetype k = first; k < end && error == LXW_NO_ERROR; ++k) {
            const auto row = static_cast<lxw_row_t>(k - first + 1);
            error = WriteText(sheet, row, 0, state.RangeLabels[k]);
            if (error == LXW_NO_ERROR) error = WriteValue(sheet, row, state.RangeValues[k]);
            if (progress && k % kProgressSamples == 0) progress(k, kProgressPerSample * count);
        }
        if (error != LXW_NO_ERROR) return error;
    }
    return LXW_NO_ERROR;
}

WriteResult WriteWorkbook(const QString& file, const SampleState& state,
                          const ExportProgress& progress) {
    const CNumbersScope cNumbers;
    if (!cNumbers.Active()) return {false, QStringLiteral("numbers cannot be written with \".\"")};
    QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    if (workbook == nullptr) return {false, QStringLiteral("the workbook cannot be created")};
    lxw_error error = WriteSheets(workbook, state, progress);
    // Closing writes the file and frees the workbook, whatever happened before.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) return {false, QString::fromUtf8(lxw_strerror(error))};
    return {true, {}};
}

WriteResult Fail(QSaveFile& target, const QString& error) {
    target.cancelWriting();
    return {false, error};
}

}  // namespace

std::optional<double> EntryNumber(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // NumberText writes 0 without a sign.
    if (value == 0) return 0.0;
    // The shortest digits that read as the value: up to 15 of them, the value is its own
    // rounding, as the data files' values are.
    std::array<char, 32> text;
    const char* const first = text.data();
    char* const last = text.data() + text.size();
    const char* end = std::to_chars(text.data(), last, value, std::chars_format::scientific).ptr;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (std::count_if(first, std::find(first, end, 'e'), isDigit) <= kSignificantDigits)
        return value;
    // More: the double of the 15 digits NumberText keeps.
    end = std::to_chars(text.data(), last, value, std::chars_format::scientific,
                        kSignificantDigits - 1)
              .ptr;
    double number = 0;
    if (std::from_chars(first, end, number).ec != std::errc()) return std::nullopt;
    return number;
}

WriteResult ExportExcel(const QString& path, const SampleState& state,
                        const ExportProgress& progress) {
    // Opened first, so that a target that cannot be written fails before the work.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) return {false, target.errorString()};
    QTemporaryFile built(QDir::tempPath() + QStringLiteral("/ZQ7_Export_XXXXXX.xlsx"));
    if (!built.open()) return Fail(target, built.errorString());
    built.close();

    const WriteResult written = WriteWorkbook(built.fileName(), state, progress);
    if (!written.ok) return Fail(target, written.error);

    if (!built.open()) return Fail(target, built.errorString());
    const qint64 count = state.RangeValues.size();
    QByteArray block;
    while (!(block = built.read(kCopyBlockBytes)).isEmpty()) {
        if (target.write(block) != block.size()) return Fail(target, target.errorString());
        if (progress) {
            progress(count + count * built.pos() / std::max<qint64>(1, built.size()),
                     kProgressPerSample * count);
        }
    }
    if (built.error() != QFileDevice::NoError) return Fail(target, built.errorString());
    if (!target.commit()) return {false, target.errorString()};
    return {true, {}};
}

}  // namespace zq7

/*
 * Keeps the print preview's fields for each screen in a grid file, and cleans up the page fields
 * the preview edits. Row 0 of SprdConfigFile holds the column titles, and each row after it is
 * keyed by a screen caption in column 1. Load reads the whole file into the grid, then copies the
 * screen's row into the fields. Save does not read the file: it writes the fields into the grid as
 * it stands and saves every row of it. Rows of other screens therefore survive only if a Load
 * filled the grid first.
 */
#include "viewer/core/PrintPreviewSettings.h"

#include "common/text/NumberText.h"
#include "viewer/core/SettingsGridFile.h"

namespace zq7 {
namespace {

// Columns count from 1. The margins take columns 6 to 9, header 10, footer 11, and paper direction
// 12, which is also the number of columns.
enum Column {
    kScreen = 1,
    kType,
    kMultiCols,
    kMultiRows,
    kPercent,
    kTopMargin,  // then bottom, left, right
    kHeader = 10,
    kFooter,
    kPaperDirection,
    kColumns = kPaperDirection
};

constexpr int kDesignRows = 500;

// Keeps only the digits, then compares them as numbers. "1a5" with totPage "12" gives "12", "0"
// gives "1", and "007" with "12" stays "007".
QString PageClamp(QStringView text, QStringView totPage) {
    const QString digits = NumChoose(text);
    const double page = NumberPrefix(digits);
    if (page > NumberPrefix(totPage)) return totPage.toString();
    if (page < 1) return QStringLiteral("1");
    return digits;
}

}  // namespace

const QStringList& ViewTypeTexts() {
    static const QStringList texts{
        QStringLiteral("WHOLE PAGE"),  QStringLiteral("NORMAL SIZE"),
        QStringLiteral("PERCENTAGE"),  QStringLiteral("PAGE WIDTH"),
        QStringLiteral("PAGE HEIGHT"), QStringLiteral("MULTIPLE PAGE"),
    };
    return texts;
}

std::optional<int> ViewTypeOf(const QString& text) {
    const qsizetype type = ViewTypeTexts().indexOf(text.toUpper());
    // A text's position in the list is its view type.
    return type < 0 ? std::nullopt : std::optional<int>(static_cast<int>(type));
}

QString NumChoose(QStringView chkstr) {
    QString digits;
    for (const QChar c : chkstr) {
        if (c >= u'0' && c <= u'9') digits += c;
    }
    return digits;
}

QString ClampStartPage(QStringView text, QStringView totPage) {
    return PageClamp(text, totPage);
}

QString ClampEndPage(QStringView text, QStringView totPage, QStringView startPage) {
    const QString end = PageClamp(text, totPage);
    // The pages are compared as numbers: a start of "5" and an end of "3" give "5".
    return NumberPrefix(startPage) > NumberPrefix(end) ? startPage.toString() : end;
}

PrintPreviewConfig::PrintPreviewConfig(ProgramFolder folder)
    : SprdConfigFile(kColumns, kDesignRows), folder_(std::move(folder)) {
    // The column titles fill row 0, with column col taking entry col - 1.
    const std::array<const char16_t*, kColumns> headers{
        u"화면명",       u"Type",       u"Multi Col Count", u"Multi Row Count",
        u"Percent",      u"Top Margin", u"Bottom Margin",   u"Left Margin",
        u"Right Margin", u"Header",     u"Footer",          u"Paper Direction"};
    for (int col = 1; col <= kColumns; ++col) {
        SprdConfigFile.SetText(col, 0, QString::fromUtf16(headers[std::size_t(col - 1)]));
    }
}

QString PrintPreviewConfig::FilePath() const {
    return folder_.FilePath(QStringLiteral("PrintPreView.CFG"));
}

int PrintPreviewConfig::RowOf(const QString& screenName) const {
    // The first matching row wins. Rows start at 1, so 0 means the screen has no row.
    for (int row = 1; row <= SprdConfigFile.MaxRows(); ++row) {
        if (SprdConfigFile.Text(kScreen, row) == screenName) return row;
    }
    return 0;
}

void PrintPreviewConfig::LoadPreviewSettings(const QString& screenName, PreviewFields& fields) {
    // A table without all the columns could not store the fields: it counts as unreadable.
    if (!LoadSettingsGrid(SprdConfigFile, FilePath(), kColumns, 0).ok) {
        // After a failed read the grid is cut to one row, so RowOf can only look at row 1.
        SprdConfigFile.SetMaxRows(1);
    }
    const int row = RowOf(screenName);
    if (row == 0) return;
    const auto text = [&](int col) { return SprdConfigFile.Text(col, row); };

    const double type = NumberPrefix(text(kType));
    for (int t = 0; t < ViewTypeTexts().size(); ++t) {
        // Combo1 takes the entry whose index equals the stored number. For example, "3" gives
        // "PAGE WIDTH". A number that is not a whole number from 0 to 5 leaves Combo1 unchanged.
        if (type == t) fields.Combo1 = ViewTypeTexts()[t];
    }
    fields.txtMultiCnt[0] = NumChoose(text(kMultiCols));
    fields.txtMultiCnt[1] = NumChoose(text(kMultiRows));
    // Percent is kept as it stands, while the counts and margins are cut to their digits.
    fields.Combo2 = text(kPercent);
    for (int i = 0; i < 4; ++i) {
        fields.txtMagin[std::size_t(i)] = NumChoose(text(kTopMargin + i));
    }
    fields.txtHeader = text(kHeader);
    fields.txtFooter = text(kFooter);
    // Only a value that RoundToInteger turns into 2 means landscape; anything else reads as
    // portrait.
    fields.landscape = RoundToInteger(NumberPrefix(text(kPaperDirection))) == 2;
}

WriteResult PrintPreviewConfig::SavePreviewSettings(const QString& screenName,
                                                       const PreviewFields& fields) {
    int row = RowOf(screenName);
    if (row == 0) {
        // A screen without a row gets a new last row, keyed by its caption.
        SprdConfigFile.AddRow();
        row = SprdConfigFile.MaxRows();
        SprdConfigFile.SetText(kScreen, row, screenName);
    }
    const auto set = [&](int col, const QString& text) { SprdConfigFile.SetText(col, row, text); };

    // A Combo1 text that is not in the list leaves the stored type unchanged.
    if (const std::optional<int> type = ViewTypeOf(fields.Combo1)) {
        set(kType, QString::number(*type));
    }
    set(kMultiCols, fields.txtMultiCnt[0]);
    set(kMultiRows, fields.txtMultiCnt[1]);
    set(kPercent, fields.Combo2);
    for (int i = 0; i < 4; ++i)
        set(kTopMargin + i, fields.txtMagin[std::size_t(i)]);
    set(kHeader, fields.txtHeader);
    set(kFooter, fields.txtFooter);
    set(kPaperDirection, fields.landscape ? QStringLiteral("2 ") : QStringLiteral("1 "));
    return SaveGridToFile(SprdConfigFile, FilePath(), false);
}

}  // namespace zq7

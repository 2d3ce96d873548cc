#pragma once

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "common/grid/GridImageFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace zq7 {

// The print preview's fields that PrintPreView.CFG keeps per screen, as the window shows them.
// The defaults are the fields' design values.
struct PreviewFields {
    QString Combo1 = QStringLiteral("WHOLE PAGE");
    std::array<QString, 2> txtMultiCnt{QStringLiteral("0"), QStringLiteral("0")};
    QString Combo2 = QStringLiteral("100");
    std::array<QString, 4> txtMagin{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                    QStringLiteral("0")};
    QString txtHeader;
    QString txtFooter;
    bool landscape = false;  // optPaperDir(0) "Landscape", else "portrait"

    friend bool operator==(const PreviewFields&, const PreviewFields&) = default;
};

// Combo1's list, view types 0 to 5 in this order.
const QStringList& ViewTypeTexts();
// The view type of a Combo1 text, upper-cased; nothing for any other text.
std::optional<int> ViewTypeOf(const QString& text);

// The characters "0" to "9" of chkstr, in their order.
QString NumChoose(QStringView chkstr);

// txtStartPage after a change: digits only, at most the page count of totPage, at least "1".
QString ClampStartPage(QStringView text, QStringView totPage);
// txtEndPage likewise, and not below the start page.
QString ClampEndPage(QStringView text, QStringView totPage, QStringView startPage);

// SprdConfigFile, the table of PrintPreView.CFG in the program folder: one row per printing
// screen, keyed by its caption in column 1.
class PrintPreviewConfig {
public:
    explicit PrintPreviewConfig(ProgramFolder folder);

    QString FilePath() const;

    // Reads the file (a file that cannot be read leaves a single empty row) and fills the fields
    // from the first row of the screen; without one they stay as they are.
    void LoadPreviewSettings(const QString& screenName, PreviewFields& fields);
    // Writes the fields into the screen's row, adding one at the end when it has none, and saves
    // the whole table.
    WriteResult SavePreviewSettings(const QString& screenName, const PreviewFields& fields);

    Grid SprdConfigFile;

private:
    int RowOf(const QString& screenName) const;

    ProgramFolder folder_;
};

}  // namespace zq7

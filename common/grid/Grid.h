#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zq7 {

// A Windows RGB value, 0x00BBGGRR, as the core and the settings files hold colours.
using Rgb = std::uint32_t;

constexpr Rgb kRgbBlack = 0x000000;
constexpr Rgb kRgbWhite = 0xFFFFFF;

enum class CellKind : std::uint8_t { Text, CheckBox };
enum class CellAlign : std::uint8_t { Default, Left, Center, Right };

// The logical table that the live state and the hidden settings live in. Cells are addressed
// (column, row); data columns and rows count from 1, row 0 holds the column headers and column 0
// the row headers. A cell has a text, a back colour and a fore colour; a cell without colours of
// its own shows the alternate-row colours when they are set, else the grid's defaults.
// A check-box cell is checked when its text is "1" and unchecked when it is "0".
class Grid : public QObject {
    Q_OBJECT

public:
    Grid(int maxCols, int maxRows, QObject* parent = nullptr);

    int MaxCols() const { return maxCols_; }
    int MaxRows() const { return maxRows_; }
    // Raising adds empty rows (columns); lowering drops the last ones with everything in them.
    void SetMaxCols(int cols);
    void SetMaxRows(int rows);
    void AddRow() { SetMaxRows(maxRows_ + 1); }

    // Out-of-range cells read as empty and ignore writes.
    QString Text(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    // The texts of a row's cells from col on, as one change.
    void SetRowTexts(int col, int row, const QStringList& texts);

    // The colour the cell shows: its own, else the alternate-row colour, else the default.
    Rgb BackColor(int col, int row) const;
    Rgb ForeColor(int col, int row) const;
    // The cell's own colour, if it has one.
    std::optional<Rgb> OwnBackColor(int col, int row) const;
    std::optional<Rgb> OwnForeColor(int col, int row) const;
    void SetBackColor(int col, int row, Rgb color);
    void SetForeColor(int col, int row, Rgb color);
    // Colours of a block col1..col2 x row1..row2, inclusive.
    void SetBlockBackColor(int col1, int row1, int col2, int row2, Rgb color);
    void SetBlockForeColor(int col1, int row1, int col2, int row2, Rgb color);

    Rgb DefaultBackColor() const { return defaultBack_; }
    Rgb DefaultForeColor() const { return defaultFore_; }
    void SetDefaultColors(Rgb back, Rgb fore);

    // Odd rows one back and text colour, even rows another; data cells only.
    struct AlternateColors {
        Rgb oddBack, oddFore, evenBack, evenFore;
        friend bool operator==(const AlternateColors&, const AlternateColors&) = default;
    };
    void SetAlternateRowColors(Rgb oddBack, Rgb oddFore, Rgb evenBack, Rgb evenFore);
    void ClearAlternateRowColors();
    const std::optional<AlternateColors>& AlternateRowColors() const { return alternate_; }

    // Empties a block (inclusive): texts only, or texts and colours (back to the defaults).
    void ClearTexts(int col1, int row1, int col2, int row2);
    void ClearTextsAndColors(int col1, int row1, int col2, int row2);

    CellKind Kind(int col, int row) const;
    void SetKind(int col, int row, CellKind kind);
    void SetColumnKind(int col, CellKind kind);  // every data row, also rows added later
    CellKind ColumnKind(int col) const;          // the kind that rows added later get
    bool IsChecked(int col, int row) const { return Text(col, row) == QLatin1String("1"); }
    // A click on a check box: "1" becomes "0", anything else "1".
    void ToggleCheck(int col, int row);

    bool IsRowHidden(int row) const;
    bool IsColHidden(int col) const;
    void SetRowHidden(int row, bool hidden);
    void SetColHidden(int col, bool hidden);

    struct Span {
        int col, row, cols, rows;
        friend bool operator==(const Span&, const Span&) = default;
    };
    // Joins cols x rows cells from (col, row), cut to the grid; spans it overlaps are removed
    // (so a span of one cell just removes them).
    void AddSpan(int col, int row, int cols, int rows);
    const std::vector<Span>& Spans() const { return spans_; }

    // Formatting that only the view and the grid image files use.
    CellAlign Align(int col, int row) const;
    void SetAlign(int col, int row, CellAlign align);
    double FontSize(int col, int row) const;  // 0 = the view's default
    void SetFontSize(int col, int row, double points);
    double RowHeight(int row) const;  // 0 = the view's default
    void SetRowHeight(int row, double height);
    double ColWidth(int col) const;  // 0 = the view's default
    void SetColWidth(int col, double width);

    // Every call with a cell of the grid (headers included) emits ActiveCellChanged, so a view
    // follows it even when it is the same cell.
    int ActiveCol() const { return activeCol_; }
    int ActiveRow() const { return activeRow_; }
    void SetActiveCell(int col, int row);

    // The whole table (size, texts, colours, kinds, hidden rows and columns, spans, formatting);
    // the active cell stays.
    void CopyFrom(const Grid& other);
    // The size and every text of other; the formatting of the cells that stay is kept.
    void CopyTextsFrom(const Grid& other);

signals:
    // Cells col1..col2 x row1..row2 (inclusive) changed text or colour: once per call of a
    // setter or block operation (a SetText that changes nothing emits none).
    void CellsChanged(int col1, int row1, int col2, int row2);
    // Only MaxCols or MaxRows changed: columns or rows were dropped or added empty at the end,
    // and every other cell and setting is as it was.
    void SizeChanged();
    // Hidden rows or columns, spans, formatting or the whole table changed: read it anew.
    void LayoutChanged();
    void ActiveCellChanged(int col, int row);

private:
    struct Cell {
        QString text;
        Rgb back = 0;
        Rgb fore = 0;
        double fontSize = 0;
        bool hasBack = false;
        bool hasFore = false;
        CellKind kind = CellKind::Text;
        CellAlign align = CellAlign::Default;
    };

    bool InRange(int col, int row) const;
    Cell* At(int col, int row);
    const Cell* At(int col, int row) const;
    // Cuts a block to the grid and orders its corners; false when nothing of it is left.
    bool ClampBlock(int& col1, int& row1, int& col2, int& row2) const;
    void Resize(int cols, int rows);
    void ChangeSize(int cols, int rows);
    void EmitAllCellsChanged();

    int maxCols_ = 0;
    int maxRows_ = 0;
    // maxRows_ + 1 rows, each of its cells up to the last one written (at most maxCols_ + 1)
    std::vector<std::vector<Cell>> rows_;
    Rgb defaultBack_ = kRgbWhite;
    Rgb defaultFore_ = kRgbBlack;
    std::optional<AlternateColors> alternate_;
    std::vector<bool> hiddenRows_, hiddenCols_;
    std::vector<double> rowHeights_, colWidths_;
    std::vector<CellKind> columnKinds_;
    std::vector<Span> spans_;
    int activeCol_ = 0;
    int activeRow_ = 0;
};

}  // namespace zq7

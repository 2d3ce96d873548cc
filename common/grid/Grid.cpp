/*
 * Holds the grid's table in memory: rows of cells that grow only as far as the last cell written,
 * plus column kinds, hidden flags, sizes, spans and colours. Every accessor finds its cell through
 * At, which checks the range. The writing At extends the row and gives new data-row cells their
 * column's kind, while the const At hands out shared blanks for unwritten cells. Resize keeps
 * every per-row and per-column vector at maxRows_ + 1 and maxCols_ + 1 entries, which the
 * index-based getters rely on. Views hear of changes through CellsChanged for texts and colours,
 * SizeChanged for plain resizes, LayoutChanged for the rest, and ActiveCellChanged.
 */
#include "common/grid/Grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zq7 {

namespace {

// Heights, widths and font sizes: a negative or broken number means "the view's default".
double NonNegative(double value) {
    // NaN, infinities, zero and negatives all become 0; 12.5 stays.
    return std::isfinite(value) && value > 0 ? value : 0;
}

// Spans cover half-open ranges: one at column 2 with 2 columns covers columns 2 and 3, so it
// overlaps a span starting at 3 but not one at 4.
bool Overlaps(const Grid::Span& a, const Grid::Span& b) {
    return a.col < b.col + b.cols && b.col < a.col + a.cols && a.row < b.row + b.rows &&
           b.row < a.row + a.rows;
}

}  // namespace

Grid::Grid(int maxCols, int maxRows, QObject* parent) : QObject(parent) {
    Resize(maxCols, maxRows);
}

bool Grid::InRange(int col, int row) const {
    // Upper bounds are inclusive because index 0 is the header, so a grid of 5 columns has indices
    // 0 to 5.
    return col >= 0 && row >= 0 && col <= maxCols_ && row <= maxRows_;
}

Grid::Cell* Grid::At(int col, int row) {
    if (!InRange(col, row)) return nullptr;
    std::vector<Cell>& cells = rows_[std::size_t(row)];
    const auto from = cells.size();
    // Writing cell 7 of a row holding 3 cells grows it to 8 cells, and cells 3 to 7 are new.
    if (std::size_t(col) >= from) {
        cells.resize(std::size_t(col) + 1);
        // Only data rows take the column kind; header cells in row 0 stay Text.
        if (row > 0) {
            for (auto c = from; c < cells.size(); ++c)
                cells[c].kind = columnKinds_[c];
        }
    }
    return &cells[std::size_t(col)];
}

const Grid::Cell* Grid::At(int col, int row) const {
    if (!InRange(col, row)) return nullptr;
    const std::vector<Cell>& cells = rows_[std::size_t(row)];
    if (std::size_t(col) < cells.size()) return &cells[std::size_t(col)];
    // A header takes no column kind.
    static const Cell blankText;
    static const Cell blankCheckBox = [] {
        Cell cell;
        cell.kind = CellKind::CheckBox;
        return cell;
    }();
    // Reading never grows a row: an unwritten cell reads as a shared blank, a check box when its
    // data column is of that kind.
    const bool checkBox = row > 0 && columnKinds_[std::size_t(col)] == CellKind::CheckBox;
    return checkBox ? &blankCheckBox : &blankText;
}

bool Grid::ClampBlock(int& col1, int& row1, int& col2, int& row2) const {
    // For (5, 2)..(-1, 9) on a 3 x 4 grid, ordering gives columns -1..5 and rows 2..9, cut to 0..3
    // and 2..4; only a block wholly outside, such as columns 7..9, gives false.
    if (col1 > col2) {
        std::swap(col1, col2);
    }
    if (row1 > row2) {
        std::swap(row1, row2);
    }
    col1 = std::max(col1, 0);
    row1 = std::max(row1, 0);
    col2 = std::min(col2, maxCols_);
    row2 = std::min(row2, maxRows_);
    return col1 <= col2 && row1 <= row2;
}

void Grid::Resize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    // A row holds its cells up to the last one written, so that a new row costs next to nothing
    // (the comm data view adds a 513-cell row for every frame); the others read as blanks.
    rows_.resize(std::size_t(rows) + 1);
    if (cols < maxCols_) {
        for (std::vector<Cell>& cells : rows_) {
            // Shrinking cuts each remaining row back to the new width; rows past the new count
            // went with the resize above.
            if (cells.size() > std::size_t(cols) + 1) cells.resize(std::size_t(cols) + 1);
        }
    }
    maxCols_ = cols;
    maxRows_ = rows;
    // New columns and rows come as Text, shown and at the default size; existing entries keep
    // their values.
    columnKinds_.resize(cols + 1, CellKind::Text);
    hiddenCols_.resize(cols + 1, false);
    colWidths_.resize(cols + 1, 0);
    hiddenRows_.resize(rows + 1, false);
    rowHeights_.resize(rows + 1, 0);

    // Spans starting outside the grid go and the others are cut to it: a 3-column span at column 4
    // of a 5-column grid keeps 2 columns. A span cut to one cell joins nothing and is dropped.
    std::erase_if(spans_, [&](const Span& s) { return s.col > cols || s.row > rows; });
    for (Span& s : spans_) {
        s.cols = std::min(s.cols, cols - s.col + 1);
        s.rows = std::min(s.rows, rows - s.row + 1);
    }
    std::erase_if(spans_, [](const Span& s) { return s.cols * s.rows < 2; });

    // An active cell now outside the grid moves in to the last column or row.
    activeCol_ = std::min(activeCol_, cols);
    activeRow_ = std::min(activeRow_, rows);
}

void Grid::SetMaxCols(int cols) {
    ChangeSize(cols, maxRows_);
}

void Grid::SetMaxRows(int rows) {
    ChangeSize(maxCols_, rows);
}

void Grid::ChangeSize(int cols, int rows) {
    // Compares the clamped sizes, so SetMaxRows(-4) on a grid of 0 rows emits nothing.
    if (std::max(cols, 0) == maxCols_ && std::max(rows, 0) == maxRows_) {
        return;
    }
    // The spans before the resize show whether the resize also cut or dropped spans.
    const std::vector<Span> spans = spans_;
    Resize(cols, rows);
    emit SizeChanged();
    // Spans cut short by the new size change the layout as well.
    if (spans_ != spans) {
        emit LayoutChanged();
    }
}

QString Grid::Text(int col, int row) const {
    const Cell* cell = At(col, row);
    return cell ? cell->text : QString();
}

void Grid::SetText(int col, int row, const QString& text) {
    Cell* cell = At(col, row);
    if (!cell || cell->text == text) {
        return;
    }
    cell->text = text;
    emit CellsChanged(col, row, col, row);
}

void Grid::SetRowTexts(int col, int row, const QStringList& texts) {
    // The row's cells up to the last text come at once, not one at a time.
    if (!texts.isEmpty()) At(std::min(col + int(texts.size()) - 1, maxCols_), row);
    int first = -1;
    int last = -1;
    for (int i = 0; i < int(texts.size()); ++i) {
        // Texts beyond maxCols_ get a null cell and are skipped.
        Cell* cell = At(col + i, row);
        if (!cell || cell->text == texts[i]) {
            continue;
        }
        cell->text = texts[i];
        if (first < 0) {
            first = col + i;
        }
        last = col + i;
    }
    if (first >= 0) {
        // One signal covers first..last, including any unchanged cells between them.
        emit CellsChanged(first, row, last, row);
    }
}

Rgb Grid::BackColor(int col, int row) const {
    const Cell* cell = At(col, row);
    if (cell && cell->hasBack) {
        return cell->back;
    }
    // Own colour first, then alternate colours for data cells only (row 1 counts as odd), then the
    // default; headers and out-of-range cells never take alternate colours.
    if (cell && alternate_ && col >= 1 && row >= 1) {
        return row % 2 ? alternate_->oddBack : alternate_->evenBack;
    }
    return defaultBack_;
}

Rgb Grid::ForeColor(int col, int row) const {
    const Cell* cell = At(col, row);
    if (cell && cell->hasFore) {
        return cell->fore;
    }
    if (cell && alternate_ && col >= 1 && row >= 1) {
        return row % 2 ? alternate_->oddFore : alternate_->evenFore;
    }
    return defaultFore_;
}

std::optional<Rgb> Grid::OwnBackColor(int col, int row) const {
    const Cell* cell = At(col, row);
    // Unlike BackColor, gives nothing for a cell that only inherits its colour.
    return cell && cell->hasBack ? std::optional<Rgb>(cell->back) : std::nullopt;
}

std::optional<Rgb> Grid::OwnForeColor(int col, int row) const {
    const Cell* cell = At(col, row);
    return cell && cell->hasFore ? std::optional<Rgb>(cell->fore) : std::nullopt;
}

void Grid::SetBackColor(int col, int row, Rgb color) {
    SetBlockBackColor(col, row, col, row, color);
}

void Grid::SetForeColor(int col, int row, Rgb color) {
    SetBlockForeColor(col, row, col, row, color);
}

void Grid::SetBlockBackColor(int col1, int row1, int col2, int row2, Rgb color) {
    if (!ClampBlock(col1, row1, col2, row2)) {
        return;
    }
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            // ClampBlock kept the block inside the grid, so At never gives null here; each row
            // grows out to col2, and the signal goes out even when the colour was already set.
            Cell* cell = At(c, r);
            cell->back = color;
            cell->hasBack = true;
        }
    }
    emit CellsChanged(col1, row1, col2, row2);
}

void Grid::SetBlockForeColor(int col1, int row1, int col2, int row2, Rgb color) {
    if (!ClampBlock(col1, row1, col2, row2)) {
        return;
    }
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            Cell* cell = At(c, r);
            cell->fore = color;
            cell->hasFore = true;
        }
    }
    emit CellsChanged(col1, row1, col2, row2);
}

// Covers the headers too, since the default colours reach every cell.
void Grid::EmitAllCellsChanged() {
    emit CellsChanged(0, 0, maxCols_, maxRows_);
}

void Grid::SetDefaultColors(Rgb back, Rgb fore) {
    defaultBack_ = back;
    defaultFore_ = fore;
    EmitAllCellsChanged();
}

void Grid::SetAlternateRowColors(Rgb oddBack, Rgb oddFore, Rgb evenBack, Rgb evenFore) {
    // Setting emits even when the colours equal those already set; clearing emits only when
    // colours were set.
    alternate_ = AlternateColors{oddBack, oddFore, evenBack, evenFore};
    EmitAllCellsChanged();
}

void Grid::ClearAlternateRowColors() {
    if (!alternate_) {
        return;
    }
    alternate_.reset();
    EmitAllCellsChanged();
}

void Grid::ClearTexts(int col1, int row1, int col2, int row2) {
    if (!ClampBlock(col1, row1, col2, row2)) {
        return;
    }
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            // Grows every row of the block out to col2 even for cells already empty, and emits
            // whether or not anything changed.
            At(c, r)->text.clear();
        }
    }
    emit CellsChanged(col1, row1, col2, row2);
}

void Grid::ClearTextsAndColors(int col1, int row1, int col2, int row2) {
    if (!ClampBlock(col1, row1, col2, row2)) {
        return;
    }
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            Cell* cell = At(c, r);
            cell->text.clear();
            // Only the own-colour flags are reset; kind, alignment and font size stay.
            cell->hasBack = false;
            cell->hasFore = false;
        }
    }
    emit CellsChanged(col1, row1, col2, row2);
}

CellKind Grid::Kind(int col, int row) const {
    const Cell* cell = At(col, row);
    return cell ? cell->kind : CellKind::Text;
}

void Grid::SetKind(int col, int row, CellKind kind) {
    Cell* cell = At(col, row);
    if (!cell || cell->kind == kind) {
        return;
    }
    cell->kind = kind;
    // A kind change goes out as LayoutChanged, not CellsChanged.
    emit LayoutChanged();
}

void Grid::SetColumnKind(int col, CellKind kind) {
    if (col < 0 || col > maxCols_) {
        return;
    }
    // Stores the kind that At gives cells created later and rewrites the cells already present in
    // rows 1 and up; header row 0 keeps its own kind. Emits even when nothing changed.
    columnKinds_[col] = kind;
    for (std::size_t r = 1; r < rows_.size(); ++r) {
        if (std::size_t(col) < rows_[r].size()) rows_[r][std::size_t(col)].kind = kind;
    }
    emit LayoutChanged();
}

CellKind Grid::ColumnKind(int col) const {
    return col >= 0 && col <= maxCols_ ? columnKinds_[col] : CellKind::Text;
}

void Grid::ToggleCheck(int col, int row) {
    // Any text other than "1", the empty text included, becomes "1".
    SetText(col, row, IsChecked(col, row) ? QStringLiteral("0") : QStringLiteral("1"));
}

bool Grid::IsRowHidden(int row) const {
    return row >= 0 && row <= maxRows_ && hiddenRows_[row];
}

bool Grid::IsColHidden(int col) const {
    return col >= 0 && col <= maxCols_ && hiddenCols_[col];
}

void Grid::SetRowHidden(int row, bool hidden) {
    if (row < 0 || row > maxRows_ || hiddenRows_[row] == hidden) {
        return;
    }
    hiddenRows_[row] = hidden;
    emit LayoutChanged();
}

void Grid::SetColHidden(int col, bool hidden) {
    if (col < 0 || col > maxCols_ || hiddenCols_[col] == hidden) {
        return;
    }
    hiddenCols_[col] = hidden;
    emit LayoutChanged();
}

void Grid::AddSpan(int col, int row, int cols, int rows) {
    if (!InRange(col, row) || cols < 1 || rows < 1) {
        return;
    }
    // The size is cut to the grid: a 4-column span at column 3 of a 4-column grid keeps 2 columns.
    const Span span{col, row, std::min(cols, maxCols_ - col + 1),
                    std::min(rows, maxRows_ - row + 1)};
    // Removes every overlapping span, an identical one included, so adding the same span again
    // removes and re-adds it and still emits LayoutChanged.
    const auto removed = std::erase_if(spans_, [&](const Span& s) { return Overlaps(s, span); });
    // A span cut to 1 x 1 joins nothing, so it only removes.
    const bool joins = span.cols * span.rows > 1;
    if (joins) {
        spans_.push_back(span);
    }
    if (joins || removed > 0) {
        emit LayoutChanged();
    }
}

CellAlign Grid::Align(int col, int row) const {
    const Cell* cell = At(col, row);
    return cell ? cell->align : CellAlign::Default;
}

void Grid::SetAlign(int col, int row, CellAlign align) {
    Cell* cell = At(col, row);
    if (!cell || cell->align == align) {
        return;
    }
    cell->align = align;
    emit LayoutChanged();
}

double Grid::FontSize(int col, int row) const {
    const Cell* cell = At(col, row);
    return cell ? cell->fontSize : 0;
}

void Grid::SetFontSize(int col, int row, double points) {
    Cell* cell = At(col, row);
    // Cleaned first, so a negative size compares as 0: setting -1 on a cell at the default changes
    // nothing and emits nothing.
    points = NonNegative(points);
    if (!cell || cell->fontSize == points) {
        return;
    }
    cell->fontSize = points;
    emit LayoutChanged();
}

double Grid::RowHeight(int row) const {
    return row >= 0 && row <= maxRows_ ? rowHeights_[row] : 0;
}

void Grid::SetRowHeight(int row, double height) {
    height = NonNegative(height);
    if (row < 0 || row > maxRows_ || rowHeights_[row] == height) {
        return;
    }
    rowHeights_[row] = height;
    emit LayoutChanged();
}

double Grid::ColWidth(int col) const {
    return col >= 0 && col <= maxCols_ ? colWidths_[col] : 0;
}

void Grid::SetColWidth(int col, double width) {
    width = NonNegative(width);
    if (col < 0 || col > maxCols_ || colWidths_[col] == width) {
        return;
    }
    colWidths_[col] = width;
    emit LayoutChanged();
}

void Grid::SetActiveCell(int col, int row) {
    if (!InRange(col, row)) {
        return;
    }
    activeCol_ = col;
    activeRow_ = row;
    emit ActiveCellChanged(col, row);
}

void Grid::CopyFrom(const Grid& other) {
    if (&other == this) {
        return;
    }
    maxCols_ = other.maxCols_;
    maxRows_ = other.maxRows_;
    rows_ = other.rows_;
    defaultBack_ = other.defaultBack_;
    defaultFore_ = other.defaultFore_;
    alternate_ = other.alternate_;
    hiddenRows_ = other.hiddenRows_;
    hiddenCols_ = other.hiddenCols_;
    rowHeights_ = other.rowHeights_;
    colWidths_ = other.colWidths_;
    columnKinds_ = other.columnKinds_;
    spans_ = other.spans_;
    // Every table field is taken from other except the active cell, which is only pulled inside
    // the new size; one LayoutChanged goes out and no SizeChanged.
    activeCol_ = std::min(activeCol_, maxCols_);
    activeRow_ = std::min(activeRow_, maxRows_);
    emit LayoutChanged();
}

void Grid::CopyTextsFrom(const Grid& other) {
    if (&other == this) {
        return;
    }
    // After the resize both grids have the same row count, so other.rows_[r] is valid for every r,
    // and the cells that stay keep their formatting.
    Resize(other.maxCols_, other.maxRows_);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const std::vector<Cell>& from = other.rows_[r];
        // Walks to the longer of the two rows: cells only here are cleared, and cells only in
        // other are created only when they hold text, so empty source cells do not grow rows.
        const std::size_t count = std::max(from.size(), rows_[r].size());
        for (std::size_t c = 0; c < count; ++c) {
            const QString text = c < from.size() ? from[c].text : QString();
            if (c < rows_[r].size() || !text.isEmpty()) At(int(c), int(r))->text = text;
        }
    }
    emit LayoutChanged();
}

}  // namespace zq7

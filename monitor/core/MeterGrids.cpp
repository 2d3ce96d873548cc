/*
 * Keeps the grid model of the used meters and routes decoded replies into it. sprdStatus,
 * sprdCommCNT and sprdMonitoring share one row numbering, which MeterRow looks up through
 * sprdMonitoring's header column. pvCurrent_ mirrors those rows and records which PVs are fresh.
 * Replies go through UpdateMonitorRow or StoreRegisterValue, which take the sender from the
 * reply's own address and write the sender's monitoring row; StoreParameter passes only the
 * selected meter's values into sprdMap. Rows are rebuilt with RemoveMeterRows followed by
 * AddMeterRow, which keeps pvCurrent_ in step.
 */
#include "monitor/core/MeterGrids.h"

#include <algorithm>
#include <optional>

#include "common/text/NumberText.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/ReplyDecoding.h"

namespace zq7 {
namespace {

// One sprdMap row per register, for registers 1 to 19.
constexpr int kRegisterCount = 19;
// HI, GO, LO and ERROR, one character each, written into columns 2 to 5.
constexpr int kStatusCharacters = 4;

// Headers fill row 0 from column 1 on, leaving column 0 for the row headers.
void SetHeaders(Grid& grid, std::initializer_list<const char16_t*> headers) {
    int col = 1;
    for (const char16_t* header : headers)
        grid.SetText(col++, 0, QString::fromUtf16(header));
}

}  // namespace

MeterGrids::MeterGrids(MonitorState& state)
    : sprdStatus(3, 0),
      sprdCommCNT(3, 0),
      sprdMonitoring(kMonitorUnitCol, 0),
      sprdMap(kStoreReadCol, kRegisterCount),
      state_(state) {
    SetHeaders(sprdStatus, {u"Meter", u"모델명", u"STS"});
    sprdStatus.SetColHidden(kStatusModelCol, true);
    SetHeaders(sprdCommCNT, {u"OK", u"NG", u"Time Over"});
    SetHeaders(sprdMonitoring,
               {u"PV", u"HI", u"GO", u"LO", u"ERROR", u"COMSTS", u"DEVICE", u"UNIT"});
    SetHeaders(sprdMap, {u"DESCRIPTION", u"VALUE", u"설정 범위", u"METER", u"READ"});
}

void MeterGrids::RemoveMeterRows() {
    sprdStatus.SetMaxRows(0);
    sprdCommCNT.SetMaxRows(0);
    sprdMonitoring.SetMaxRows(0);
    // Cleared together with the rows, so its indexes go on matching row - 1.
    pvCurrent_.clear();
}

void MeterGrids::AddMeterRow(std::int32_t meter) {
    const QString number = NumberText(meter);
    sprdStatus.AddRow();
    sprdStatus.SetText(kStatusMeterCol, sprdStatus.MaxRows(), number);
    sprdCommCNT.AddRow();
    sprdCommCNT.SetText(0, sprdCommCNT.MaxRows(), number);
    sprdMonitoring.AddRow();
    sprdMonitoring.SetText(0, sprdMonitoring.MaxRows(), number);
    // Each new row starts with no fresh PV until a read reply fills it.
    pvCurrent_.push_back(false);
}

void MeterGrids::ClearStatusMarks() {
    // Only the STS column is cleared, from row 1 to the last row; the meter numbers stay.
    sprdStatus.ClearTextsAndColors(kStatusStsCol, 1, kStatusStsCol, sprdStatus.MaxRows());
    // What was shown before Port Open is not current until read again.
    std::fill(pvCurrent_.begin(), pvCurrent_.end(), false);
}

bool MeterGrids::PresentValueCurrent(int row) const {
    // Row 0, which MeterRow returns for an unknown meter, and any row past the list read as not
    // current.
    return row >= 1 && row <= static_cast<int>(pvCurrent_.size()) &&
           pvCurrent_[static_cast<std::size_t>(row - 1)];
}

void MeterGrids::PresentValueGivenUp(std::int32_t meter) {
    const int row = MeterRow(meter);
    if (row >= 1 && row <= static_cast<int>(pvCurrent_.size())) {
        pvCurrent_[static_cast<std::size_t>(row - 1)] = false;
    }
}

void MeterGrids::ClearCounters() {
    // Clears the OK, NG and Time Over texts from column 1 on, keeping the meter number in column
    // 0.
    sprdCommCNT.ClearTexts(1, 1, sprdCommCNT.MaxCols(), sprdCommCNT.MaxRows());
}

int MeterGrids::MeterRow(std::int32_t meter) const {
    for (int row = 1; row <= sprdMonitoring.MaxRows(); ++row) {
        // A header that does not read as a number gives an empty optional, which never equals
        // meter. The first matching row wins.
        if (ReadInt32(sprdMonitoring.Text(0, row)) == meter) return row;
    }
    return 0;
}

int MeterGrids::CountAnsweredRows() const {
    int answered = 0;
    for (int row = 1; row <= sprdStatus.MaxRows(); ++row) {
        // Answered rows are counted by the STS back colour, not by the cell text.
        if (sprdStatus.BackColor(kStatusStsCol, row) == kStatusOkBack) ++answered;
    }
    return answered;
}

void MeterGrids::CountInCell(Grid& grid, int col, int row) {
    // "7" becomes "8", and an empty cell becomes "1".
    grid.SetText(col, row, NumberText(NumberPrefix(grid.Text(col, row)) + 1));
}

void MeterGrids::UpdateMonitorRow(const QByteArray& reply) {
    const std::optional<PvText> pv = ReplyPvText(reply);
    // As for any register: the reply names the meter of the request it answers.
    const std::int32_t sender = ReplyMeter(reply);
    // The live graph of the selected meter labels its values with these decimals.
    if (pv && sender == state_.SelectedMeterNo) state_.PVDecimals = pv->decimals;
    WritePresentValue(sender, pv, reply);
}

void MeterGrids::StoreRegisterValue(std::int32_t reg, const QByteArray& reply) {
    const std::int32_t v = ReplyValue(reply);
    // A reply reaches here only when it names the meter of the request it answers: its own
    // address says whose value it is, whichever meter is selected by now.
    const std::int32_t sender = ReplyMeter(reply);
    StoreParameter(reg, sender, NumberText(v));
    // The input type is copied into the DEVICE column, because the range register's unit is worked
    // out from that column below.
    if (reg == InputTypeRegister) {
        const int row = MeterRow(sender);
        if (row > 0) sprdMonitoring.SetText(kMonitorDeviceCol, row, NumberText(v));
    } else if (reg == RangeRegister) {
        const int row = MeterRow(sender);
        if (row == 0) return;
        // An empty or unreadable DEVICE cell gives -1. The unit is written only when UnitText
        // returns text, so otherwise the previous unit stays.
        const std::int32_t u = ReadInt32(sprdMonitoring.Text(kMonitorDeviceCol, row)).value_or(-1);
        if (const std::optional<QString> unit = UnitText(u, v)) {
            sprdMonitoring.SetText(kMonitorUnitCol, row, *unit);
        }
    } else if (reg == PresentValueRegister) {
        WritePresentValue(sender, ReplyPvText(reply), reply);
    }
}

void MeterGrids::StoreParameter(std::int32_t reg, std::int32_t sender, const QString& text) {
    // Values from any other meter never reach sprdMap.
    if (sender != state_.SelectedMeterNo) return;
    ParameterStore().SetText(kStoreValueCol, reg, text);
    ParameterStore().SetText(kStoreMeterCol, reg, NumberText(sender));
    // reads_ is incremented before use, so the first stored read is numbered 1. It counts only the
    // stores that are made for the selected meter.
    ParameterStore().SetText(kStoreReadCol, reg, NumberText(static_cast<double>(++reads_)));
}

void MeterGrids::ForgetParameter(std::int32_t reg) {
    // Clears the value, meter and read-number cells of that register's row, columns 2 to 5.
    ParameterStore().ClearTexts(kStoreValueCol, reg, kStoreReadCol, reg);
}

void MeterGrids::WritePresentValue(std::int32_t sender, const std::optional<PvText>& pv,
                                   const QByteArray& reply) {
    const int row = MeterRow(sender);
    // A meter with no monitoring row still has its PV stored when it is the selected one.
    if (row == 0) {
        if (pv) StoreParameter(PresentValueRegister, sender, pv->text);
        return;
    }
    if (pv) {
        sprdMonitoring.SetText(kMonitorPvCol, row, pv->text);
        if (row <= static_cast<int>(pvCurrent_.size())) {
            pvCurrent_[static_cast<std::size_t>(row - 1)] = true;
        }
    }
    // When the decimal code gave no PV text, the store receives the PV the row already shows.
    StoreParameter(PresentValueRegister, sender, sprdMonitoring.Text(kMonitorPvCol, row));
    for (int i = 0; i < kStatusCharacters; ++i) {
        sprdMonitoring.SetText(kMonitorHiCol + i, row, ReplyStatusText(reply, i));
    }
}

}  // namespace zq7

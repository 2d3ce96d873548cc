#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/grid/Grid.h"
#include "monitor/core/ReplyDecoding.h"

namespace zq7 {

struct MonitorState;

// sprdStatus columns.
constexpr int kStatusMeterCol = 1;
constexpr int kStatusModelCol = 2;
constexpr int kStatusStsCol = 3;
// sprdCommCNT columns.
constexpr int kCountOkCol = 1;
constexpr int kCountNgCol = 2;
constexpr int kCountTimeOverCol = 3;
// sprdMonitoring columns.
constexpr int kMonitorPvCol = 1;
constexpr int kMonitorHiCol = 2;  // HI, GO, LO and ERROR in columns 2 to 5
constexpr int kMonitorComStsCol = 6;
constexpr int kMonitorDeviceCol = 7;
constexpr int kMonitorUnitCol = 8;
// ParameterStore columns: the register values, the meter each value was read from, and the
// number of the read that stored it (reads are numbered from 1 on).
constexpr int kStoreValueCol = 2;
constexpr int kStoreMeterCol = 4;
constexpr int kStoreReadCol = 5;

// Back colour of an "OK" mark in sprdStatus; an "NG" mark is black.
constexpr Rgb kStatusOkBack = 0x00FF00;

// The live state of every used meter: one row per used meter (row i+1 for index i) in sprdStatus,
// sprdCommCNT and sprdMonitoring, and in ParameterStore the last value of each register read from
// the selected meter, with that meter's number: the polling of other meters never reaches it.
class MeterGrids {
public:
    explicit MeterGrids(MonitorState& state);

    Grid sprdStatus;
    Grid sprdCommCNT;
    Grid sprdMonitoring;
    Grid sprdMap;
    Grid& ParameterStore() { return sprdMap; }

    // Row building of the used-meter list: the three grids lose every row, then get one row per
    // meter, headed by its number.
    void RemoveMeterRows();
    void AddMeterRow(std::int32_t meter);
    // Port Open: the STS marks lose texts and colours, the counters their texts.
    void ClearStatusMarks();
    void ClearCounters();

    // The sprdMonitoring row whose header reads as meter; 0 when there is none.
    int MeterRow(std::int32_t meter) const;
    // Rows of sprdStatus marked as answering (STS back colour green).
    int CountAnsweredRows() const;
    // A count is raised by one: an empty cell counts as 0.
    static void CountInCell(Grid& grid, int col, int row);

    // Decoding of good READ replies. Both throw std::out_of_range when the reply's value cannot be
    // decoded, before anything is written.
    void UpdateMonitorRow(const QByteArray& reply);
    void StoreRegisterValue(std::int32_t reg, const QByteArray& reply);
    // A write went to the selected meter's register: its value is unknown until read back.
    void ForgetParameter(std::int32_t reg);

    // Whether the PV shown in row was read since Port Open and its latest read was not given up:
    // only such a value is logged and charted as the meter's present value.
    bool PresentValueCurrent(int row) const;
    void PresentValueGivenUp(std::int32_t meter);

private:
    // A value into ParameterStore when the selected meter sent it.
    void StoreParameter(std::int32_t reg, std::int32_t sender, const QString& text);
    // PV text (when the decimal code gave one) and the status characters in the sender's row of
    // sprdMonitoring, and the PV text into ParameterStore; without such a row only
    // ParameterStore gets the PV text.
    void WritePresentValue(std::int32_t sender, const std::optional<PvText>& pv,
                           const QByteArray& reply);

    MonitorState& state_;
    std::int64_t reads_ = 0;
    std::vector<bool> pvCurrent_;  // by row - 1
};

}  // namespace zq7

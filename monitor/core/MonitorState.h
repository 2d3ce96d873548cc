#pragma once

#include "monitor/core/PortSettings.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zq7 {

// Meter registers the poller reads itself.
constexpr std::int32_t RangeRegister = 1;          // input range code
constexpr std::int32_t PresentValueRegister = 18;  // value field and status characters
constexpr std::int32_t InputTypeRegister = 19;     // 0 DC voltage, 1 DC current, 2 AC V, 3 AC A

// Command codes: every exchange with a meter is one request and one reply, asked for by a code in
// CurrentCommand. Other windows only queue a code in PendingCommand.
constexpr std::int32_t PollValueCommand = 18;  // READ register 18 of the polled meter
constexpr std::int32_t ScanCommand = 19;       // READ register 19 of the scanned meter
constexpr std::int32_t PollRangeCommand = 21;  // READ register 1 of the polled meter

// READ register reg (1 to 17) of the selected meter after a 500 ms pause.
constexpr std::int32_t ReadBackCommand(std::int32_t reg) {
    return reg;
}
// READ register reg (1 to 19) of the selected meter.
constexpr std::int32_t ParamSweepCommand(std::int32_t reg) {
    return 100 + reg;
}
// WRITE ParamWriteValue to register reg (1 to 17) of the selected meter.
constexpr std::int32_t ParamWriteCommand(std::int32_t reg) {
    return 200 + reg;
}

constexpr bool IsReadBackCommand(std::int32_t c) {
    return c >= 1 && c <= 17;
}
constexpr bool IsParamSweepCommand(std::int32_t c) {
    return c >= 101 && c <= 119;
}
constexpr bool IsParamWriteCommand(std::int32_t c) {
    return c >= 201 && c <= 217;
}

// The state the monitor's windows and procedures share for the whole run (the module mdlZQ7).
// Everything starts at 0, False, empty or no reference; the start-up loaders fill the settings.
struct MonitorState {
    // Serial settings (CommPort.CFG).
    PortSettings Port;

    // Poller.
    bool PortCloseRequest = false;
    bool CommEstablished = false;
    // Used meters, ascending; MeterResponding has one flag per entry.
    std::vector<std::int32_t> MeterNumbers;
    std::vector<bool> MeterResponding;
    std::int32_t CurrentMeterIndex = 0;
    std::int32_t NextMeterIndex = 0;
    std::int32_t SelectedMeterNo = 0;
    std::int32_t CurrentCommand = 0;
    std::int32_t PendingCommand = 0;

    // Parameter exchange.
    bool ParamEditorOpen = false;
    // Why the last parameter read or write was given up ("Meter 5 does not answer."); the
    // editor shows it at its next refresh. Empty when nothing was given up.
    QString ParamFailure;
    std::int32_t ParamWriteValue = 0;
    std::int32_t ParamRow = 0;
    std::int32_t ParamValue = 0;
    std::int32_t PVDecimals = 0;

    // Data saving (SaveData.INI) and lock.
    QString SaveEnable;
    std::int32_t SaveInterval = 0;
    QString SaveUnit;
    QString SaveFolder;
    QString SaveFileName;
    bool SaveByDate = false;
    std::int32_t DayChangeHour = 0;
    std::int32_t DayChangeMinute = 0;
    bool SaveActive = false;
    bool LockOn = false;

    // Last index of MeterNumbers and MeterResponding; -1 for an empty list.
    std::int32_t MeterLastIndex() const;
    // Replaces the used-meter list; no meter counts as answering until the next scan.
    void SetUsedMeters(const std::vector<std::int32_t>& numbers);
    bool HasUsedMeters() const { return !MeterNumbers.empty(); }
    bool IsMeterIndex(std::int32_t index) const { return index >= 0 && index <= MeterLastIndex(); }

    // CurrentMeterIndex + 1, or 0 past the last used meter.
    std::int32_t NextCyclicIndex() const;
    // The first answering meter's index from start on (no wrap), or from 0 when start is past the
    // end; -1 when there is none.
    std::int32_t FindRespondingMeter(std::int32_t start) const;
};

}  // namespace zq7

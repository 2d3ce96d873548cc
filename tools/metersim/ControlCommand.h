#pragma once

#include "tools/metersim/Fault.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zq7::metersim {

inline constexpr int kMaxFaultCount = 1000;
inline constexpr int kMaxRawBytes = 512;

// One line of the control channel on standard input.
struct ControlCommand {
    enum class Kind { SetFault, Vanish, Return, FreezeValue, Raw, Quit };
    Kind kind = Kind::Quit;
    int meter = 0;
    Fault fault;
    int count = 0;  // requests a counted fault lasts; 0 for a lasting fault
    int value = 0;
    QByteArray bytes;  // of "raw"
};

// Lines: "fault <meter> <fault> [<n>]", "vanish", "return", "value <meter> <int>", "raw <hex>",
// "quit".
std::optional<ControlCommand> ParseControlLine(QByteArrayView line, QString* error);

}  // namespace zq7::metersim

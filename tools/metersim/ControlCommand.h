#pragma once

#include "tools/metersim/Fault.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zq7::metersim {

// One line of the control channel on standard input.
struct ControlCommand {
    enum class Kind { SetFault, Vanish, Return, FreezeValue, Quit };
    Kind kind = Kind::Quit;
    int meter = 0;
    Fault fault;
    int value = 0;
};

// Lines: "fault <meter> <fault>", "vanish", "return", "value <meter> <int>", "quit".
std::optional<ControlCommand> ParseControlLine(QByteArrayView line, QString* error);

}  // namespace zq7::metersim

#pragma once

#include "common/time/SerialTime.h"

namespace zq7 {

// Where logic asks for the time of day; never the system clock directly, so tests can set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual SerialTime Now() const = 0;
};

// Local wall-clock time.
class SystemClock final : public Clock {
public:
    SerialTime Now() const override;
};

}  // namespace zq7

#pragma once

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"
#include "monitor/core/LiveGraph.h"

#include <cstdint>

namespace zq7 {

struct LoadedGraphMaxPoints {
    std::int32_t points = kDefaultGraphMaxPoints;
    bool fromFile = false;  // false: the read failed, 120 is used and was written back
    WriteResult writeBack;  // the write-back of 120 after a failed read
};

// The live graph's window length from CFG/GrpMaxX.CFG (creating CFG): its first line as a whole
// number, at least 120, with no upper limit. A file that is missing, empty or unreadable, or a
// number outside 32 bits, gives 120, which is then written into the file.
LoadedGraphMaxPoints LoadGraphMaxPoints(const ProgramFolder& folder);

// Replaces CFG/GrpMaxX.CFG with the one line `points`.
WriteResult SaveGraphMaxPoints(const ProgramFolder& folder, std::int32_t points);

}  // namespace zq7

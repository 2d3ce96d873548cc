#pragma once

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"

namespace zq7 {

class Grid;

// CFG/MultiColor.CFG of the program folder: line k holds the back and the text colour of the
// block of list position k, as "back,fore" in decimal.
QString MultiColorFilePath(const ProgramFolder& folder);

struct MultiColorLoad {
    enum class Outcome { NoFile, Read, BadLine };
    Outcome outcome = Outcome::NoFile;
    int badLine = 0;  // the line that ended the read, from 1
};

// Colours the blocks of the first `meters` positions from MultiColor.CFG (creating CFG); lines
// after those are ignored. A missing file leaves every block alone. The read ends at the first
// bad line among the first `meters`: an empty line, a line without ",", or a number that is no
// colour (0 to &HFFFFFF). The blocks coloured before it keep their colours, and a line whose back
// colour was good keeps that too.
MultiColorLoad LoadMultiColors(const ProgramFolder& folder, Grid& sprdList, int meters);

// Replaces MultiColor.CFG with one line per used meter: the back and text colour of the first
// cell of its block. The CFG folder is not created.
WriteResult SaveMultiColors(const ProgramFolder& folder, const Grid& sprdList, int meters);

}  // namespace zq7

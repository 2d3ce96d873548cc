#pragma once

#include "viewer/core/SampleState.h"
#include "viewer/core/XLabels.h"

#include <QIODevice>
#include <QString>

namespace zq7 {

struct DataFileLoadResult {
    bool ok = false;  // the file was opened and read to its end
    QString error;    // why not; the samples read before a read failure stay
    // The format the labels are in after the load: check its menu item.
    XLabelFormat labelFormat = XLabelFormat::DateTime;
};

// Replaces the samples of state with the four-field lines of the data-log file at path, in file
// order, selects the whole file and labels it Date/Time. Each part of a time stamp is kept to its
// first 32 characters after the leading blanks. A file that cannot be opened or read
// leaves the lines accepted so far (none for an unopenable file). The caller draws the range.
DataFileLoadResult LoadDataFile(SampleState& state, const QString& path);
// The same from a device that is not open yet (the fuzz target loads from memory).
DataFileLoadResult LoadDataFile(SampleState& state, QIODevice& file);

}  // namespace zq7

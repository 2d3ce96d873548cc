#pragma once

#include "viewer/core/SampleState.h"
#include "viewer/core/XLabels.h"

#include <QIODevice>
#include <QString>

#include <functional>

namespace zq7 {

struct DataFileLoadResult {
    bool ok = false;  // the file was opened and read to its end
    QString error;    // why not; the samples read before a read failure stay
    // The format the labels are in after the load: check its menu item.
    XLabelFormat labelFormat = XLabelFormat::DateTime;
};

// How a load reads the file; every way gives the same samples.
struct DataFileLoadOptions {
    // Bytes read at a time; lines run on across the edges.
    qint64 blockBytes = qint64{1} << 18;
    // Bytes of a line without an end kept as they are; a longer one is read on as a LongLine.
    qint64 lineBytes = qint64{1} << 16;
    // Threads that read the lines of the blocks, the calling thread's reading aside; 0 = one for
    // each core. With 1, or a file of one block, the calling thread reads the lines itself.
    int threads = 0;
    // Told on the calling thread, now and then, how many bytes of how many are read.
    std::function<void(qint64 done, qint64 total)> progress;
};

// Replaces the samples of state with the four-field lines of the data-log file at path, in file
// order, selects the whole file and labels it Date/Time. Each part of a time stamp is kept to its
// first kStampPartChars characters after the leading blanks; a value is read from its whole field.
// A file that cannot be opened or read leaves the lines accepted so far (none for an unopenable
// file). The caller draws the range.
DataFileLoadResult LoadDataFile(SampleState& state, const QString& path,
                                const DataFileLoadOptions& options = {});
// The same from a device that is not open yet (the fuzz target loads from memory).
DataFileLoadResult LoadDataFile(SampleState& state, QIODevice& file,
                                const DataFileLoadOptions& options = {});

}  // namespace zq7

// The data-file loader, fed any bytes as a data file, and the range and label work that follows a
// load in the viewer: the X-axis Scale dialog's fields and checks, a range cut in each label
// format, a relabel and every label of the range.
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/SampleState.h"
#include "viewer/core/XLabels.h"
#include "viewer/core/XRange.h"
#include "viewer/core/XRangeDialog.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace zq7::fuzz {
namespace {

// Asks for every label of the range; a label is made only when asked for.
void ReadLabels(const SampleState& state) {
    qsizetype characters = 0;
    for (qsizetype k = 0; k < state.RangeLabels.size(); ++k) characters += state.RangeLabels[k].size();
    (void)characters;
}

void SelectAndLabel(SampleState& state, const XRangeEntry& entry) {
    const XRangeVerdict verdict = CheckXRange(entry, state.LoadStartTime, state.LoadEndTime);
    if (verdict.accepted) {
        state.SelStartTime = verdict.selStart;
        state.SelEndTime = verdict.selEnd;
    }
    for (const XLabelFormat format :
         {XLabelFormat::DateTime, XLabelFormat::Time, XLabelFormat::ElapsedTime}) {
        ApplyXRange(state, format);
        ReadLabels(state);
    }
    RelabelRange(state, XLabelFormat::ElapsedTime);
    ReadLabels(state);
}

}  // namespace
}  // namespace zq7::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zq7;
    using namespace zq7::fuzz;
    static SampleState state;  // one for the whole program, as in the viewer
    QBuffer file;
    file.setData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    LoadDataFile(state, file);
    const XRangeFields fields = XRangeDialogFields(state);
    // What the dialog fills in, then the whole file as typed by hand.
    SelectAndLabel(state, {fields.startDate, fields.startTime, fields.endDate, fields.endTime});
    SelectAndLabel(state, {state.LoadStartTime.left(10), state.LoadStartTime.right(8),
                           state.LoadEndTime.left(10), state.LoadEndTime.right(8)});
    return 0;
}

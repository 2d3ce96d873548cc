/*
 * Opens Qt's colour dialog on the current colour; an invalid result, as from Cancel, comes back
 * empty.
 */
#include "monitor/ui/frmZQ7_MultiColorDialog.h"

#include <QColorDialog>

#include "common/grid/RgbColor.h"

namespace zq7 {

std::optional<Rgb> QtColorChooser::ShowColor(Rgb initial) {
    const QColor colour = QColorDialog::getColor(ToQColor(initial));
    if (!colour.isValid()) return std::nullopt;
    return FromQColor(colour);
}

}  // namespace zq7

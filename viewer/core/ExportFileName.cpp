#include "viewer/core/ExportFileName.h"

namespace zq7 {

QString WithExportExtension(const QString& chosen, const QString& extension) {
    if (chosen.right(extension.size()).toUpper() == extension) return chosen;
    return chosen + extension;
}

}  // namespace zq7

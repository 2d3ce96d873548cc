#pragma once

#include "Books.h"

namespace docbuild {

// Lays out one book for the CHM compiler in outFolder: its pages, the pictures they show,
// the project file <id>.hhp, the table of contents <id>.hhc and the index <id>.hhk.
// An empty result when all went well, else what failed.
QString WriteChmProject(const Book& book, const QString& docsFolder, const QString& outFolder);

}  // namespace docbuild

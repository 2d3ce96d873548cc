#pragma once

#include "Books.h"

#include <QString>

namespace docbuild {

// Renders every book of the library into one PDF: a cover, a table of contents with page
// numbers whose lines are links, then each book as a part of the manual with its pages as
// chapters and their pictures, no heading left alone at a page's foot, and bookmarks for every
// part, chapter and section. An empty result when all went well, else what failed.
QString WritePdfManual(const Library& library, const QString& docsFolder, const QString& outFile,
                       const QString& version);

}  // namespace docbuild

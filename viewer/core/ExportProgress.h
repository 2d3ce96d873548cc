#pragma once

#include <QtGlobal>

#include <functional>

namespace zq7 {

// Told how far a long export has come: done of total steps, from 0 up to total. An empty
// function is told nothing.
using ExportProgress = std::function<void(qint64 done, qint64 total)>;

}  // namespace zq7

#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zq7 {

// Arrays smaller than this are left as they are: the 2 MB steps of huge pages would round
// them up by more than they save.
inline constexpr std::size_t kHugePagesFrom = std::size_t{8} << 20;

// A fresh array of millions of samples costs a page fault for every 4 KB it is filled with, and
// faults cost more than the filling: on Linux the array's memory is asked for in huge pages, one
// fault for 2 MB. Elsewhere, or when the system has none to give, nothing changes.
inline void AskForHugePages(const void* data, std::size_t bytes) {
#ifdef Q_OS_LINUX
    if (bytes < kHugePagesFrom) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

}  // namespace zq7

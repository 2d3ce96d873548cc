/*
 * Reads control lines from standard input when the event loop reports it readable, and writes
 * reply lines to standard output.
 */
#include "tools/metersim/Console.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace zq7::metersim {

ConsoleInput::ConsoleInput(QObject* parent)
    : QObject(parent), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &ConsoleInput::OnReadable);
}

// An interrupted or would-block read waits for the next activation; end of input or any other
// error turns the notifier off for good.
void ConsoleInput::OnReadable() {
    char buffer[256];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (count <= 0) {
        notifier_.setEnabled(false);
        return;
    }
    pending_.append(buffer, count);
    // One read can finish several lines: for "a\nb" it emits "a" and keeps "b" in pending_ until
    // its newline arrives.
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QByteArray line = pending_.first(end).trimmed();
        pending_.remove(0, end + 1);
        emit LineReceived(line);
    }
}

void PrintLine(const QByteArray& line) {
    std::fwrite(line.constData(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace zq7::metersim

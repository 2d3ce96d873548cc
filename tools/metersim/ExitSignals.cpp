/*
 * Uses a pipe to carry SIGINT and SIGTERM into the event loop: the handler only writes a byte to
 * the pipe, and a notifier on the read end drains it and emits Raised.
 */
#include "tools/metersim/ExitSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace zq7::metersim {
namespace {

// These ends are at file scope because the handler cannot reach the object, so a second
// ExitSignals replaces them.
int pipeEnds[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // A full non-blocking pipe already holds a pending byte, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t ignored = ::write(pipeEnds[1], &byte, 1);
}

}  // namespace

ExitSignals::ExitSignals(QObject* parent) : QObject(parent) {
    // If the pipe cannot be made, no handlers are set and the signals keep their default action.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Drains every byte so that signals arriving together give one Raised per activation.
        while (::read(pipeEnds[0], &byte, 1) > 0) {
        }
        emit Raised();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace zq7::metersim

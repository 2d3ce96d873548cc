/*
 * Wraps a POSIX pseudo-terminal. Open creates the master, opens the slave and sets it raw, makes
 * the master non-blocking and points a symbolic link at the slave path. Only then does it watch
 * the master, whose input leaves through BytesReceived. Close removes the watch and the link and
 * closes the master, but it parks the slave descriptor instead of closing it; only the destructor
 * closes parked descriptors.
 */
#include "tools/metersim/PseudoTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zq7::metersim {
namespace {

// Reads errno at once, so it has to be called straight after the failing system call.
QString SystemError(const char* what) {
    return QString::fromLatin1(what) + ": " + QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

PseudoTerminal::PseudoTerminal(QString linkPath, QObject* parent)
    : QObject(parent), linkPath_(std::move(linkPath)) {}

// Close runs first, so the link is removed and the master closed before the parked slaves go.
PseudoTerminal::~PseudoTerminal() {
    Close();
    for (int slave : parkedSlaves_)
        ::close(slave);
}

bool PseudoTerminal::Open(QString* error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        *error = SystemError("posix_openpt");
        return false;
    }
    // Each failure path calls Close, which sets the descriptors back to -1, so IsOpen reports
    // false and a later Open starts over.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        *error = SystemError("grantpt/unlockpt");
        Close();
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(ptsname(master_));
    // The slave is kept open here, so reads on the master give EAGAIN rather than end of input
    // while no other process holds the port.
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    if (slave_ < 0 || tcgetattr(slave_, &raw) != 0) {
        *error = SystemError("open slave");
        Close();
        return false;
    }
    // Raw mode turns off echo, line editing and character translation, so request bytes arrive
    // exactly as sent.
    cfmakeraw(&raw);
    if (tcsetattr(slave_, TCSANOW, &raw) != 0) {
        *error = SystemError("tcsetattr");
        Close();
        return false;
    }
    // Non-blocking, so OnReadable can read until EAGAIN and Write gives up instead of blocking on
    // a full buffer.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (!Link(error)) {
        Close();
        return false;
    }
    // The notifier is created last, so a failed Open never leaves one watching a closed
    // descriptor.
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PseudoTerminal::OnReadable);
    return true;
}

void PseudoTerminal::Close() {
    notifier_.reset();
    Unlink();
    if (slave_ >= 0) {
        // Kept until exit: the terminal's number must not pass to another process while a
        // monitor that lost it may still hold the port's lock file.
        parkedSlaves_.push_back(slave_);
        slave_ = -1;
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void PseudoTerminal::Write(const QByteArray& bytes) {
    qsizetype done = 0;
    // A short write loops on the rest. A zero write or an error other than EINTR drops the
    // remainder.
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t written = ::write(master_, bytes.constData() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        done += written;
    }
}

void PseudoTerminal::OnReadable() {
    char buffer[512];
    for (;;) {
        // Reads until the master is drained, so one notification takes everything buffered; each
        // read is emitted as its own chunk of at most 512 bytes.
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count > 0) {
            emit BytesReceived(QByteArray(buffer, count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count == 0 || errno != EAGAIN) {
            // Cannot happen while our own slave descriptor is open; never spin on it.
            notifier_->setEnabled(false);
        }
        return;
    }
}

bool PseudoTerminal::Link(QString* error) {
    const QFileInfo link(linkPath_);
    if (!QDir().mkpath(link.absolutePath())) {
        *error = "cannot create " + link.absolutePath();
        return false;
    }
    // isSymLink is checked too, because exists follows the link and is false for a link whose
    // target is gone.
    if (link.isSymLink() || link.exists()) {
        QFile::remove(linkPath_);
    }
    if (!QFile::link(slavePath_, linkPath_)) {
        *error = "cannot link " + linkPath_ + " to " + slavePath_;
        return false;
    }
    return true;
}

void PseudoTerminal::Unlink() {
    // Another simulator may have taken the link over since; leave that one alone.
    const QFileInfo link(linkPath_);
    // An empty slavePath_ means no terminal has been opened yet, so the file at the link cannot be
    // ours.
    if (!slavePath_.isEmpty() && link.isSymLink() && link.symLinkTarget() == slavePath_) {
        QFile::remove(linkPath_);
    }
}

}  // namespace zq7::metersim

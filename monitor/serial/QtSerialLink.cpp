#include "monitor/serial/QtSerialLink.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <termios.h>

#include <cerrno>
#endif

#include "monitor/serial/PortResolver.h"
#include "monitor/serial/SerialSettings.h"

namespace zq7 {
namespace {

// Time for the driver to take the bytes; their transmission is waited for separately.
constexpr int kHandOverMs = 2000;

bool DeviceIsMissing(const QString& device) {
#ifdef Q_OS_WIN
    Q_UNUSED(device);
    return false;
#else
    return !QFileInfo::exists(device);
#endif
}

// Qt reports both a port held by someone else and a device we may not open as PermissionError.
bool AccessIsDenied(const QString& device) {
#ifdef Q_OS_WIN
    Q_UNUSED(device);
    return false;
#else
    const QFileInfo info(device);
    return !info.isReadable() || !info.isWritable();
#endif
}

// Returns once the bytes handed to the driver have been transmitted.
bool DrainOutput(QSerialPort& port) {
#ifdef Q_OS_WIN
    return FlushFileBuffers(port.handle()) != 0;
#else
    int result = 0;
    do {
        result = ::tcdrain(port.handle());
    } while (result == -1 && errno == EINTR);
    return result == 0;
#endif
}

SerialLink::OpenResult OpenFailure(int error, const QString& description) {
    return {false, error, description};
}

}  // namespace

QtSerialLink::QtSerialLink(const QString& programFolder, QObject* parent)
    : SerialLink(parent), programFolder_(programFolder), port_(new QSerialPort(this)) {
    connect(port_, &QSerialPort::readyRead, this, &QtSerialLink::OnReadyRead);
    connect(port_, &QSerialPort::errorOccurred, this, &QtSerialLink::OnError);
}

SerialLink::OpenResult QtSerialLink::Open(int portNumber, const QString& settings) {
    Close();
    const QString name = ComPortName(portNumber);
    const QString missing = QStringLiteral("%1 does not exist.").arg(name);
    if (portNumber < 1) {
        return OpenFailure(kErrorNoSuchPort, missing);
    }
    QString refusal;
    const std::optional<SerialSettings> parsed = ParseSerialSettings(settings, &refusal);
    if (!parsed) {
        return OpenFailure(kErrorOther, refusal);
    }
    const QString device = ResolvePortDevice(programFolder_, portNumber);
    if (DeviceIsMissing(device)) {
        return OpenFailure(kErrorNoSuchPort, missing);
    }

    port_->setPortName(device);
    port_->setBaudRate(parsed->baudRate);
    port_->setParity(parsed->parity);
    port_->setDataBits(parsed->dataBits);
    port_->setStopBits(parsed->stopBits);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    // Qt applies the settings while opening and closes the device again when one is refused.
    if (!port_->open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_->error();
        const QString reason = QStringLiteral("%1: %2").arg(name, port_->errorString());
        port_->clearError();
        if (error == QSerialPort::DeviceNotFoundError) {
            return OpenFailure(kErrorNoSuchPort, missing);
        }
        if (error == QSerialPort::PermissionError && !AccessIsDenied(device)) {
            return OpenFailure(kErrorPortInUse, QStringLiteral("%1 is already in use.").arg(name));
        }
        return OpenFailure(kErrorOther, reason);
    }
    portName_ = name;
    device_ = device;
    ++openCount_;
    return {true, 0, {}};
}

void QtSerialLink::Close() {
    if (port_->isOpen()) {
        port_->close();
    }
}

bool QtSerialLink::IsOpen() const {
    return port_->isOpen();
}

bool QtSerialLink::Write(const QByteArray& bytes) {
    if (!port_->isOpen()) {
        return false;
    }
    bool sent = false;
    {
        const QScopedValueRollback<bool> busy(busy_, true);
        sent = port_->write(bytes) == bytes.size() && WaitUntilSent();
    }
    ReportMissedData();
    return sent;
}

bool QtSerialLink::WaitUntilSent() {
    while (port_->isOpen() && port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(kHandOverMs)) {
            if (port_->isOpen()) {
                // A frame that did not go out now must not go out late.
                port_->clear(QSerialPort::Output);
            }
            return false;
        }
    }
    if (!port_->isOpen()) {
        return false;
    }
    if (!DrainOutput(*port_)) {
        LoseLink();
        return false;
    }
    return true;
}

void QtSerialLink::SetRts(bool on) {
    if (!port_->isOpen()) {
        return;
    }
    // A device without an RTS line (a pseudo-terminal) refuses; a lost device is handled by
    // OnError already.
    if (!port_->setRequestToSend(on)) {
        port_->clearError();
    }
}

QByteArray QtSerialLink::GatherFor(int ms) {
    if (!port_->isOpen()) {
        return {};
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    // Bytes reach QSerialPort only while it waits for them, never during a plain sleep.
    QByteArray bytes = port_->readAll();
    const QDeadlineTimer deadline(std::max(ms, 0));
    do {
        if (port_->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            bytes += port_->readAll();
        }
    } while (port_->isOpen() && !deadline.hasExpired());
    missedData_ = false;
    return bytes;
}

QByteArray QtSerialLink::ReadAll() {
    return GatherFor(0);
}

void QtSerialLink::ClearInput() {
    if (port_->isOpen()) {
        port_->clear(QSerialPort::Input);
    }
}

void QtSerialLink::OnReadyRead() {
    if (busy_) {
        missedData_ = true;
        return;
    }
    emit DataReceived();
}

void QtSerialLink::OnError(QSerialPort::SerialPortError error) {
    // Input announced and then flushed by ClearInput reads as nothing, which Qt reports as a
    // ReadError: only a device that has gone is lost.
    if (error == QSerialPort::ReadError && !DeviceIsMissing(device_)) {
        port_->clearError();
        return;
    }
    if (error == QSerialPort::ReadError || error == QSerialPort::WriteError ||
        error == QSerialPort::ResourceError) {
        LoseLink();
    }
}

void QtSerialLink::LoseLink() {
    if (!port_->isOpen()) {
        return;
    }
    // A vanished device keeps Qt signalling errors in a tight loop until the port is closed.
    port_->close();
    // Reported from the event loop, never from inside QSerialPort's own signal or our callers.
    const int lostOpen = openCount_;
    QMetaObject::invokeMethod(
        this,
        [this, lostOpen] {
            if (lostOpen == openCount_) {
                emit LinkLost(QStringLiteral("The serial device %1 was lost.").arg(portName_));
            }
        },
        Qt::QueuedConnection);
}

void QtSerialLink::ReportMissedData() {
    if (!std::exchange(missedData_, false)) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (port_->isOpen() && port_->bytesAvailable() > 0) {
                emit DataReceived();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace zq7

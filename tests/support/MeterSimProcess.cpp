/*
 * Runs the meter simulator as a child process, sends it control lines on its standard input and
 * reads its answers one line at a time from its standard output. Start writes the bank file,
 * starts the program with the folder, port, bank and log paths, and waits for a "READY <link>"
 * line that gives the link path. Start and Command share the output_ buffer through ReadLine,
 * which keeps any bytes after a newline for the next read. Stop ends the process step by step and
 * empties that buffer.
 */
#include "support/MeterSimProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace zq7::test {
namespace {

// Generous: sanitizer builds start slowly, and a wait ends as soon as the answer is there.
constexpr int kStartTimeoutMs = 10000;
constexpr int kCommandTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 3000;

}  // namespace

MeterSimProcess::MeterSimProcess() = default;

MeterSimProcess::~MeterSimProcess() {
    Stop();
}

bool MeterSimProcess::Start(const QString& programFolder, int portNumber,
                            const QByteArray& bankJson, QString* error) {
    // Stopping first ends any simulator that is already running, so its leftover output is not
    // read as this start's answer.
    Stop();
    QString reason;
    const QDir folder(programFolder);
    const QString name = "metersim-COM" + QString::number(portNumber);
    const QString bankPath = folder.absoluteFilePath(name + ".json");
    logPath_ = folder.absoluteFilePath(name + ".log");
    QFile bank(bankPath);
    // A failed open or write sets reason, and the simulator is then not started.
    if (!bank.open(QIODevice::WriteOnly | QIODevice::Truncate) || bank.write(bankJson) < 0) {
        reason = bankPath + ": " + bank.errorString();
    }
    bank.close();
#ifdef ZQ7_METERSIM_PATH
    if (reason.isEmpty()) {
        process_ = std::make_unique<QProcess>();
        // The simulator's standard error goes straight to the test's own, which is why the READY
        // failure points to "messages above"; only standard output carries answers.
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_->start(ZQ7_METERSIM_PATH,
                        {"--folder", folder.absolutePath(), "--port", QString::number(portNumber),
                         "--bank", bankPath, "--log", logPath_});
        QByteArray line;
        if (!process_->waitForStarted(kStartTimeoutMs)) {
            reason = "metersim did not start: " + process_->errorString();
        } else if (!ReadLine(&line, kStartTimeoutMs) || !line.startsWith("READY ")) {
            reason = "metersim did not report READY (see its messages above)";
        } else {
            // "READY /f/CFG/ports/COM3" splits on blanks into two parts, so value(1) is
            // "/f/CFG/ports/COM3"; with no second word it is empty.
            linkPath_ = QString::fromLocal8Bit(line.split(' ').value(1));
        }
    }
#else
    reason = "this test executable was built without the meter simulator";
#endif
    if (!reason.isEmpty()) {
        // This also ends a process that started but never reported READY, and resets process_ so
        // that Command returns false.
        Stop();
        if (error) {
            *error = reason;
        }
        return false;
    }
    return true;
}

bool MeterSimProcess::Command(const QString& line) {
    if (!process_ || process_->state() != QProcess::Running) {
        return false;
    }
    const QByteArray command = line.toLatin1().trimmed();
    process_->write(command + '\n');
    QByteArray answer;
    // Lines that are neither the echo nor "ERR " are skipped, and each one gets a fresh 5 s wait.
    while (ReadLine(&answer, kCommandTimeoutMs)) {
        // The answer must echo the trimmed command: sending "fault 3 silent" expects "OK fault 3
        // silent".
        if (answer == "OK " + command) {
            return true;
        }
        if (answer.startsWith("ERR ")) {
            return false;
        }
    }
    return false;
}

QStringList MeterSimProcess::LogLines() const {
    QFile log(logPath_);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    // A log that cannot be opened gives an empty list, and empty lines are dropped.
    return QString::fromLatin1(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

QString MeterSimProcess::LinkPath() const {
    return linkPath_;
}

void MeterSimProcess::Stop() {
    if (!process_) {
        return;
    }
    if (process_->state() == QProcess::Running) {
        // The process is asked to quit on its input first, then terminated, then killed, with up
        // to 3 s for each step.
        process_->write("quit\n");
        if (!process_->waitForFinished(kStopTimeoutMs)) {
            process_->terminate();
            if (!process_->waitForFinished(kStopTimeoutMs)) {
                process_->kill();
                process_->waitForFinished(kStopTimeoutMs);
            }
        }
    }
    process_.reset();
    output_.clear();
}

bool MeterSimProcess::ReadLine(QByteArray* line, int timeoutMs) {
    // One deadline covers the whole call, so reads that bring only part of a line do not extend
    // the wait.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype end = output_.indexOf('\n');
        if (end >= 0) {
            *line = output_.first(end);
            output_.remove(0, end + 1);
            return true;
        }
        // The buffer is checked before any waiting, so a line left over from an earlier read comes
        // back at once.
        if (deadline.hasExpired() ||
            !process_->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
        output_ += process_->readAllStandardOutput();
    }
}

}  // namespace zq7::test

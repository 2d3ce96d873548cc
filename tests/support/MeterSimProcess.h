#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq7::test {

// The meter simulator run as a child process for a test: it links its pseudo-terminal as
// <programFolder>/CFG/ports/COM<port> and takes control commands on its standard input.
class MeterSimProcess {
public:
    MeterSimProcess();
    ~MeterSimProcess();  // stops the simulator

    // Writes bankJson to a file in programFolder, starts the simulator and waits until the port
    // link exists. False (with the reason in *error) when it did not come up.
    bool Start(const QString& programFolder, int portNumber, const QByteArray& bankJson,
               QString* error = nullptr);
    // Sends one control line (for example "fault 3 silent") and waits until the simulator has
    // applied it. False when it refused the command or did not answer.
    bool Command(const QString& line);
    // The frame log so far, one entry per line.
    QStringList LogLines() const;
    QString LinkPath() const;
    void Stop();

private:
    // The next line of the simulator's standard output, waiting at most timeoutMs for it.
    bool ReadLine(QByteArray* line, int timeoutMs);

    std::unique_ptr<QProcess> process_;
    QByteArray output_;
    QString linkPath_;
    QString logPath_;
};

}  // namespace zq7::test

// The monitor's main window on its real timers, clock and serial port, left polling and logging
// for as many minutes as asked; prints its resident memory once a minute and checks every
// data-log line at the end.
//   zq7_soak <program folder> <minutes>
// The program folder holds the CFG files (port, usable meters, data saving) and the port link.
#include "common/datalog/DataLogLine.h"
#include "monitor/ui/frmZQ7_Main.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <cstdio>
#include <string_view>

namespace {

long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

struct LineCount {
    long good = 0;
    long bad = 0;
};

// Every line of every data-log file below the folder: four fields and CR LF, nothing else.
LineCount CheckDataFiles(const QString& folder) {
    LineCount count;
    QDirIterator files(folder, {QStringLiteral("*.ZQ7")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) {
            ++count.bad;
            continue;
        }
        const QByteArray bytes = file.readAll();
        for (const QByteArray& line : bytes.split('\n')) {
            if (line.isEmpty()) continue;
            std::array<std::string_view, 4> fields;
            const bool good = line.endsWith('\r') &&
                              zq7::DataLogLine::Split(std::string_view(line.constData(),
                                                                       line.size() - 1),
                                                      fields);
            ++(good ? count.good : count.bad);
        }
        if (!bytes.isEmpty() && !bytes.endsWith("\r\n")) ++count.bad;
    }
    return count;
}

// Answers the "Quit?" box that closing the window raises.
void AnswerQuitLater() {
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Yes);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program folder> <minutes>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int minutes = QByteArray(argv[2]).toInt();
    zq7::frmZQ7_Main window{zq7::ProgramFolder(folder)};
    window.show();

    auto* portOpen = window.findChild<QPushButton*>(QStringLiteral("btnMenu_3"));
    auto* saveStart = window.findChild<QPushButton*>(QStringLiteral("btnDSave_Start"));
    if (portOpen == nullptr || saveStart == nullptr) return 2;
    portOpen->click();
    // Logging starts once the scan has found the meters.
    QTimer startLogging;
    QObject::connect(&startLogging, &QTimer::timeout, [&] {
        if (!saveStart->isEnabled()) return;
        startLogging.stop();
        saveStart->click();
    });
    startLogging.start(500);

    int minute = 0;
    std::printf("minute %3d: resident %ld KiB\n", minute, ResidentKiB());
    std::fflush(stdout);
    QTimer everyMinute;
    QObject::connect(&everyMinute, &QTimer::timeout, [&] {
        ++minute;
        std::printf("minute %3d: resident %ld KiB\n", minute, ResidentKiB());
        std::fflush(stdout);
        if (minute >= minutes) {
            AnswerQuitLater();
            window.close();
            app.quit();
        }
    });
    everyMinute.start(60 * 1000);
    app.exec();

    const LineCount lines = CheckDataFiles(QDir(folder).filePath(QStringLiteral("data")));
    std::printf("data-log lines: %ld good, %ld bad\n", lines.good, lines.bad);
    return lines.bad == 0 && lines.good > 0 ? 0 : 1;
}

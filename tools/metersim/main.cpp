// metersim: a bank of simulated meters on a pseudo-terminal, linked as a port of a program folder.
#include "tools/metersim/BankFile.h"
#include "tools/metersim/Console.h"
#include "tools/metersim/ControlCommand.h"
#include "tools/metersim/ExitSignals.h"
#include "tools/metersim/FrameLog.h"
#include "tools/metersim/MeterSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

using namespace zq7::metersim;

namespace {

// Exit code 2 covers both usage errors and setup failures.
int Fail(const QString& message) {
    std::fprintf(stderr, "metersim: %s\n", qPrintable(message));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    // Started first, so the frame log and the meters' seconds count from program start.
    clock.start();

    QCommandLineParser parser;
    parser.setApplicationDescription("Simulated meter bank on a pseudo-terminal.");
    parser.addHelpOption();
    const QCommandLineOption folderOption(
        "folder", "Program folder; the port link goes to its CFG/ports.", "programFolder");
    const QCommandLineOption portOption("port", "Port number n: the link is named COMn.", "n");
    const QCommandLineOption bankOption("bank", "Bank file (JSON).", "bank.json");
    const QCommandLineOption logOption("log", "Frame log file.", "file");
    parser.addOptions({folderOption, portOption, bankOption, logOption});
    parser.process(app);

    bool portIsNumber = false;
    const int port = parser.value(portOption).toInt(&portIsNumber);
    // toInt fails on an empty value, so portIsNumber also catches a missing --port.
    if (!parser.isSet(folderOption) || !parser.isSet(bankOption) || !portIsNumber || port < 1) {
        return Fail(
            "usage: metersim --folder <programFolder> --port <n> --bank <bank.json> "
            "[--log <file>]");
    }
    QString error;
    auto bank = LoadBank(parser.value(bankOption), &error);
    if (!bank) {
        return Fail(error);
    }
    FrameLog log(clock);
    // --log is optional. When it is absent, Open gets an empty path.
    if (!log.Open(parser.value(logOption), &error)) {
        return Fail(error);
    }
    const QString linkPath =
        QDir(parser.value(folderOption)).absoluteFilePath("CFG/ports/COM" + QString::number(port));
    MeterSimulator simulator(std::move(*bank), linkPath, clock, &log);
    if (!simulator.Start(&error)) {
        return Fail(error);
    }

    ExitSignals exitSignals;
    QObject::connect(&exitSignals, &ExitSignals::Raised, &app, &QCoreApplication::quit);
    ConsoleInput console;
    // Each console line is answered with "OK" and the line itself, or with "ERR" and the reason,
    // whether parsing or applying failed.
    QObject::connect(&console, &ConsoleInput::LineReceived, &app, [&](const QByteArray& line) {
        QString reason;
        const auto command = ParseControlLine(line, &reason);
        if (command) {
            reason = simulator.Apply(*command);
        }
        PrintLine(reason.isEmpty() ? "OK " + line : "ERR " + reason.toLocal8Bit());
        // Quit stops the program only after its OK line has been printed.
        if (reason.isEmpty() && command->kind == ControlCommand::Kind::Quit) {
            QCoreApplication::quit();
        }
    });
    // READY and both paths are printed only once Start has succeeded, so a controlling program can
    // wait for this line before it opens the port.
    PrintLine("READY " + simulator.LinkPath().toLocal8Bit() + ' ' +
              simulator.SlavePath().toLocal8Bit());
    return app.exec();
}

#pragma once

#include <QSerialPort>
#include <QString>

#include <optional>

namespace zq7 {

// The line settings of a port, as the settings text "9600,N,8,1" gives them.
struct SerialSettings {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Reads baud rate (a positive whole number), parity (N, E, O, M or S), data bits (5 to 8) and stop
// bits (1, 1.5 or 2) joined by commas. Nothing else is accepted: no blanks, no lower case. On a
// refused text gives nothing and names the bad field in *error.
std::optional<SerialSettings> ParseSerialSettings(const QString& text, QString* error);

}  // namespace zq7

/*
 * Parses the comma-separated port settings text into SerialSettings, with one strict parser per
 * field position that gives nothing on any text it does not know. ParseSerialSettings checks the
 * fields in order and stops at the first bad one; through Refuse it puts a message naming that
 * field into *error. For example, "9600,N,8,1" gives 9600, NoParity, Data8 and OneStop, while
 * "9600,N,9,1" gives the data-bits message.
 */
#include "monitor/serial/SerialSettings.h"

#include <QStringList>

#include <charconv>

namespace zq7 {
namespace {

// The first-character check rejects "-1", "+9600" and " 9600", which from_chars would otherwise
// partly accept or read as negative. Characters outside Latin-1 do not survive toLatin1 as digits,
// so they fail too.
std::optional<qint32> ParseBaudRate(const QString& field) {
    const QByteArray digits = field.toLatin1();
    if (digits.isEmpty() || digits.front() < '0' || digits.front() > '9') {
        return std::nullopt;
    }
    qint32 baud = 0;
    const auto [end, error] = std::from_chars(digits.cbegin(), digits.cend(), baud);
    // The end test refuses trailing text such as "9600x". The error test refuses values beyond the
    // range of qint32, and "0" parses but is refused as not positive.
    if (error != std::errc() || end != digits.cend() || baud <= 0) {
        return std::nullopt;
    }
    return baud;
}

std::optional<QSerialPort::Parity> ParseParity(const QString& field) {
    // Matching is exact and case-sensitive, so "n" or " N" is refused.
    if (field == u"N") return QSerialPort::NoParity;
    if (field == u"E") return QSerialPort::EvenParity;
    if (field == u"O") return QSerialPort::OddParity;
    if (field == u"M") return QSerialPort::MarkParity;
    if (field == u"S") return QSerialPort::SpaceParity;
    return std::nullopt;
}

std::optional<QSerialPort::DataBits> ParseDataBits(const QString& field) {
    if (field == u"5") return QSerialPort::Data5;
    if (field == u"6") return QSerialPort::Data6;
    if (field == u"7") return QSerialPort::Data7;
    if (field == u"8") return QSerialPort::Data8;
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> ParseStopBits(const QString& field) {
    if (field == u"1") return QSerialPort::OneStop;
    // Only the exact text "1.5" is accepted, so "1.50" is refused.
    if (field == u"1.5") return QSerialPort::OneAndHalfStop;
    if (field == u"2") return QSerialPort::TwoStop;
    return std::nullopt;
}

// Returning nullopt_t lets each caller return the call directly as an empty optional. When error
// is null, only the empty result is given.
std::nullopt_t Refuse(QString* error, const QString& reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SerialSettings> ParseSerialSettings(const QString& text, QString* error) {
    // split keeps empty fields, so "9600,N,8," has four fields and fails at the stop bits, while
    // "9600,N,8,1," has five and fails this count check.
    const QStringList fields = text.split(u',');
    if (fields.size() != 4) {
        return Refuse(error, QStringLiteral("The port settings \"%1\" are not valid: they must be "
                                            "baud rate, parity, data bits and stop bits separated "
                                            "by commas, for example 9600,N,8,1.")
                                 .arg(text));
    }
    const auto baudRate = ParseBaudRate(fields[0]);
    if (!baudRate) {
        return Refuse(error, QStringLiteral("The baud rate \"%1\" is not valid: it must be a "
                                            "positive whole number.")
                                 .arg(fields[0]));
    }
    const auto parity = ParseParity(fields[1]);
    if (!parity) {
        return Refuse(error,
                      QStringLiteral("The parity \"%1\" is not valid: it must be N, E, O, M or S.")
                          .arg(fields[1]));
    }
    const auto dataBits = ParseDataBits(fields[2]);
    if (!dataBits) {
        return Refuse(
            error, QStringLiteral("The data bits \"%1\" are not valid: they must be 5, 6, 7 or 8.")
                       .arg(fields[2]));
    }
    const auto stopBits = ParseStopBits(fields[3]);
    if (!stopBits) {
        return Refuse(
            error, QStringLiteral("The stop bits \"%1\" are not valid: they must be 1, 1.5 or 2.")
                       .arg(fields[3]));
    }
    return SerialSettings{*baudRate, *parity, *dataBits, *stopBits};
}

}  // namespace zq7

#pragma once

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"

#include <QString>

#include <optional>

namespace zq7 {

// The seven lines of CommPort.CFG, as texts; nothing checks them until the port is opened.
struct PortSettings {
    QString PortName = QStringLiteral("COM1");
    QString PortBaud = QStringLiteral("9600");
    QString PortParity = QStringLiteral("N");
    QString PortDataBits = QStringLiteral("8");
    QString PortStopBits = QStringLiteral("1");
    QString PortProtocol = QStringLiteral("STD");
    QString PortRTSControl = QStringLiteral("ON");

    // Baud, parity, data bits and stop bits joined by commas: "9600,N,8,1".
    QString SettingsText() const;
    bool RtsControlOn() const { return PortRTSControl == QLatin1String("ON"); }
};

struct LoadedPortSettings {
    PortSettings settings;
    bool fromFile = false;  // false: the file failed and every setting is a default
};

// <program folder>/CFG/CommPort.CFG
QString PortSettingsFile(const ProgramFolder& folder);
// Reads CFG/CommPort.CFG (creating CFG); any failure gives all seven defaults.
LoadedPortSettings LoadPortSettings(const ProgramFolder& folder);
// Replaces CFG/CommPort.CFG with the seven texts.
WriteResult SavePortSettings(const ProgramFolder& folder, const PortSettings& settings);

// Panel 5 of the status bar: "RTS Control: " after a good read, "RTS Control : " after the
// defaults and after the dialog's OK.
QString RtsPanelText(const QString& rtsControl, bool readFromFile);

// The port number a port name holds from its fourth character on ("COM12" gives 12); nothing when
// the name is too short or the number does not fit a 16-bit port number.
std::optional<int> PortNumberOf(const QString& portName);

}  // namespace zq7

#pragma once

#include <QString>

#include <optional>

namespace zq7 {

class SerialLink;

// Tries port n on link (the port dialog's own, never the main window's): opens it and closes it
// again at once. Gives the caption lblMsg takes: "COMn : possible to use", "COMn : impossible to
// use" when there is no such port, "COMn : already in use" when it is open already; nothing when
// the open failed otherwise, so that the caption stays as it was.
std::optional<QString> ProbePort(SerialLink& link, int portNumber);

// The probe of a port name: the port number it holds from its fourth character on. Nothing is
// probed (and nothing given) for a name too short to hold a number or a number that does not fit.
std::optional<QString> ProbePortName(SerialLink& link, const QString& portName);

}  // namespace zq7

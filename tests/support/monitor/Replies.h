#pragma once

#include <QByteArray>

namespace zq7::test {

// Meter replies built by hand, byte by byte, apart from the code under test.
inline QByteArray Framed(const QByteArray& body) {
    return '\x02' + body + '\x03';
}

// STX, meter, "R", "OK", value field, HI GO LO ERROR, ETX: 19 bytes.
inline QByteArray ReadReply(const QByteArray& valueField = "+3000000",
                            const QByteArray& status = "0100", const QByteArray& meter = "01") {
    return Framed(meter + "ROK" + valueField + status);
}

// STX, meter, "W", "OK", "0", ETX: 8 bytes.
inline QByteArray WriteReply(const QByteArray& meter = "01") {
    return Framed(meter + "WOK0");
}

}  // namespace zq7::test

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace zq7::metersim {

// A READ (7 bytes) or WRITE (15 bytes) request as it came off the line.
struct Request {
    bool write = false;
    int meter = 0;
    int reg = 0;
    QByteArray field;  // the 8-byte value field of a WRITE
};

// Cuts complete request frames out of the byte stream. Requests may come in pieces; bytes outside
// a frame (such as the 0x00 sent after a frame under RTS control) are dropped, and a new STX
// abandons a frame that was not finished.
class RequestReader {
public:
    std::vector<QByteArray> Feed(QByteArrayView bytes);

private:
    void Take(char byte, std::vector<QByteArray>* frames);

    QByteArray partial_;
};

// Nothing when the meter or register digits are not digits.
std::optional<Request> ParseRequest(const QByteArray& frame);

}  // namespace zq7::metersim

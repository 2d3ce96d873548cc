/*
 * Cuts the incoming byte stream into request frames and parses the meter, the register and, for a
 * WRITE, the value field out of a frame.
 */
#include "tools/metersim/RequestFrames.h"

#include "tools/metersim/ReplyFrames.h"

namespace zq7::metersim {
namespace {

constexpr int kReadLength = 7;
constexpr int kWriteLength = 15;

std::optional<int> TwoDigits(char high, char low) {
    if (high < '0' || high > '9' || low < '0' || low > '9') {
        return std::nullopt;
    }
    return (high - '0') * 10 + (low - '0');
}

}  // namespace

std::vector<QByteArray> RequestReader::Feed(QByteArrayView bytes) {
    std::vector<QByteArray> frames;
    for (char byte : bytes) {
        Take(byte, &frames);
    }
    return frames;
}

void RequestReader::Take(char byte, std::vector<QByteArray>* frames) {
    if (byte == kStx) {
        partial_ = QByteArray(1, kStx);
        return;
    }
    if (partial_.isEmpty()) {
        return;
    }
    partial_ += byte;
    // Until the kind byte at index 3 arrives, the frame counts as a READ and is held to 7 bytes.
    const char kind = partial_.size() > 3 ? partial_[3] : 'R';
    if (kind != 'R' && kind != 'W') {
        partial_.clear();
        return;
    }
    const int expected = kind == 'W' ? kWriteLength : kReadLength;
    // An ETX always ends the frame, but only a frame of exactly the expected length is kept: 6
    // bytes ending in ETX are dropped.
    if (byte == kEtx) {
        if (partial_.size() == expected) {
            frames->push_back(partial_);
        }
        partial_.clear();
        return;
    }
    // Reaching full length without an ETX means the frame is too long. It is dropped, and bytes
    // are ignored until the next STX.
    if (partial_.size() >= expected) {
        partial_.clear();
    }
}

// Reads indexes without a size check, so the frame must be one that Feed returned, of at least 7
// bytes.
std::optional<Request> ParseRequest(const QByteArray& frame) {
    const auto meter = TwoDigits(frame[1], frame[2]);
    const auto reg = TwoDigits(frame[4], frame[5]);
    if (!meter || !reg) {
        return std::nullopt;
    }
    Request request;
    request.write = frame[3] == 'W';
    request.meter = *meter;
    request.reg = *reg;
    if (request.write) {
        request.field = frame.mid(6, 8);
    }
    return request;
}

}  // namespace zq7::metersim

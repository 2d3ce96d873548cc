/*
 * Turns one control line into a ControlCommand, or into nothing with the reason in *error.
 * ParseControlLine normalises the spacing, handles the single-word verbs, passes "raw" to
 * ParseRaw, and then checks the meter number and the fault or value word with Integer and
 * ParseFault.
 */
#include "tools/metersim/ControlCommand.h"

#include "tools/metersim/ReplyFrames.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <charconv>

namespace zq7::metersim {
namespace {

// The whole text must be a decimal integer in range: "12x" stops early and fails, "+5" and " 5"
// are not parsed, and "-5" fails when min is 0.
std::optional<int> Integer(QByteArrayView text, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.isEmpty() || error != std::errc() || stop != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// At most 2 * kMaxRawBytes hex digits, an even count; for "raw 0a1B" the bytes are 0x0A and 0x1B.
std::optional<ControlCommand> ParseRaw(const QList<QByteArray>& words, QString* error) {
    const QByteArray hex = words.value(1);
    if (words.size() != 2 || hex.size() % 2 != 0 || hex.size() > 2 * kMaxRawBytes ||
        !std::all_of(hex.begin(), hex.end(), IsHexDigit)) {
        *error = "raw takes 1 to 512 bytes as pairs of hex digits";
        return std::nullopt;
    }
    ControlCommand command;
    command.kind = ControlCommand::Kind::Raw;
    command.bytes = QByteArray::fromHex(hex);
    return command;
}

}  // namespace

std::optional<ControlCommand> ParseControlLine(QByteArrayView line, QString* error) {
    // simplified trims and collapses whitespace, so "  fault  3 silent " gives three words; an
    // empty line gives one empty word, which ends in "unknown command".
    const QList<QByteArray> words = line.toByteArray().simplified().split(' ');
    const QByteArray& verb = words.first();
    ControlCommand command;
    if (words.size() == 1 && (verb == "vanish" || verb == "return" || verb == "quit")) {
        command.kind = verb == "vanish"   ? ControlCommand::Kind::Vanish
                       : verb == "return" ? ControlCommand::Kind::Return
                                          : ControlCommand::Kind::Quit;
        return command;
    }
    if (verb == "raw") {
        return ParseRaw(words, error);
    }
    // "fault" takes 3 or 4 words, "value" exactly 3, and any other verb is unknown.
    const bool counted = verb == "fault" && words.size() == 4;
    if ((words.size() != 3 && !counted) || (verb != "fault" && verb != "value")) {
        *error = "unknown command";
        return std::nullopt;
    }
    const auto meter = Integer(words[1], 0, 99);
    if (!meter) {
        *error = "meter must be 0 to 99";
        return std::nullopt;
    }
    command.meter = *meter;
    if (verb == "fault") {
        const auto fault = ParseFault(words[2]);
        if (!fault) {
            *error = "unknown fault";
            return std::nullopt;
        }
        // Without a count the fault lasts (count 0); "fault 3 late:500 5" delays the next 5
        // replies of meter 3 by 500 ms.
        const std::optional<int> count = counted ? Integer(words[3], 1, kMaxFaultCount) : 0;
        if (!count) {
            *error = "count must be 1 to 1000";
            return std::nullopt;
        }
        command.kind = ControlCommand::Kind::SetFault;
        command.fault = *fault;
        command.count = *count;
        return command;
    }
    // The value is held as the meter's present value until changed.
    const auto value = Integer(words[2], -kMaxMagnitude, kMaxMagnitude);
    if (!value) {
        *error = "value must be a whole number from -999999 to 999999";
        return std::nullopt;
    }
    command.kind = ControlCommand::Kind::FreezeValue;
    command.value = *value;
    return command;
}

}  // namespace zq7::metersim

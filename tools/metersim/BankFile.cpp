/*
 * Loads the meter bank from a JSON file into a map of meters keyed by meter number, refusing
 * anything it does not expect. LoadBank opens and parses the file, then passes each entry of
 * "meters" to ReadMeter, which uses ReadWaveform for "value" and the number helpers for every
 * field. Each check reports through Fail, which throws a BankError that LoadBank catches and turns
 * into *error, so no helper returns after a failed check. Error texts name their place, such as
 * "bank.json meters[2]" or "meter 4: value.min", built up level by level.
 */
#include "tools/metersim/BankFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <stdexcept>

namespace zq7::metersim {
namespace {

// Thrown inside the loader only; LoadBank turns it into its error text.
struct BankError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns: callers rely on the throw, so nothing after a failed check runs.
void Fail(const QString& text) {
    throw BankError(text.toStdString());
}

// Only keys outside the list fail; listed keys may be absent, so presence is checked separately
// where a key is required.
void AllowKeys(const QJsonObject& object, const QStringList& keys, const QString& where) {
    for (const QString& key : object.keys()) {
        if (!keys.contains(key)) {
            Fail(where + ": unknown key \"" + key + "\"");
        }
    }
}

// A missing key gives an undefined value, which is not a double, so a required number that is
// absent fails here too.
double Number(const QJsonValue& value, const QString& what) {
    if (!value.isDouble()) {
        Fail(what + " must be a number");
    }
    return value.toDouble();
}

// The range is checked on the double before the cast, so the cast cannot overflow; e.g. 3.5 fails
// the floor test and 12 with 0 to 99 returns 12.
int WholeNumber(const QJsonValue& value, int min, int max, const QString& what) {
    const double number = Number(value, what);
    if (number != std::floor(number) || number < min || number > max) {
        Fail(what + " must be a whole number from " + QString::number(min) + " to " +
             QString::number(max));
    }
    return static_cast<int>(number);
}

// A constant is "value", or "min" (and "max", equal to it) for symmetry with the moving shapes.
Waveform ReadWaveform(const QJsonObject& object, const QString& at) {
    const QString where = at + ": value";
    AllowKeys(object, {"shape", "min", "max", "periodSec", "value"}, where);
    const auto count = [&](const char* key) {
        return WholeNumber(object.value(key), -kMaxMagnitude, kMaxMagnitude, where + "." + key);
    };
    Waveform wave;
    // Without "shape" the waveform is a constant.
    const QString shape = object.value("shape").toString("constant");
    if (shape == "constant") {
        // When "value" is present, "min" and "max" are not read at all; otherwise "min" is
        // required and "max" is checked only if given.
        if (object.contains("value")) {
            wave.value = count("value");
        } else {
            wave.value = count("min");
            if (object.contains("max") && count("max") != wave.value) {
                Fail(where + ": a constant's min and max must be equal");
            }
        }
        return wave;
    }
    if (shape != "ramp" && shape != "sine") {
        Fail(where + ".shape must be constant, ramp or sine");
    }
    wave.shape = shape == "ramp" ? Waveform::Shape::Ramp : Waveform::Shape::Sine;
    // Ramp and sine both need min, max and periodSec; a constant's "value" key is allowed here but
    // not read.
    wave.min = count("min");
    wave.max = count("max");
    wave.periodSec = Number(object.value("periodSec"), where + ".periodSec");
    // Rejects 0 and negatives; Waveform::At divides by the period.
    if (!(wave.periodSec > 0)) {
        Fail(where + ".periodSec must be above 0");
    }
    return wave;
}

Meter ReadMeter(const QJsonObject& object, const QString& where) {
    AllowKeys(object,
              {"number", "inputType", "range", "decimalCode", "value", "registers", "fault"},
              where);
    Meter meter;
    // The number is read first because every later error text uses "meter N".
    meter.number = WholeNumber(object.value("number"), 0, 99, where + ": number");
    const QString at = "meter " + QString::number(meter.number);
    // A missing or non-object "registers" reads as an empty object, leaving every register unset.
    const QJsonObject registers = object.value("registers").toObject();
    for (auto it = registers.begin(); it != registers.end(); ++it) {
        bool isNumber = false;
        const int reg = it.key().toInt(&isNumber);
        // Register 18 is refused because the present value is computed from the waveform, not
        // stored.
        if (!isNumber || reg < 1 || reg > kRegisterCount || reg == kPresentValueRegister) {
            Fail(at + ": register \"" + it.key() + "\" must be 1 to 17 or 19");
        }
        meter.registers[reg] = WholeValue(
            WholeNumber(it.value(), -kMaxMagnitude, kMaxMagnitude, at + ": register " + it.key()));
    }
    // "inputType" and "range" are applied after "registers", so they override the same register
    // given there.
    if (object.contains("inputType")) {
        meter.registers[kInputTypeRegister] =
            WholeValue(WholeNumber(object.value("inputType"), 0, 99, at + ": inputType"));
    }
    if (object.contains("range")) {
        meter.registers[kRangeRegister] =
            WholeValue(WholeNumber(object.value("range"), 0, 99, at + ": range"));
    }
    // Defaults to "3"; a single character up to 0xFF survives toLatin1 unchanged.
    const QString code = object.value("decimalCode").toString("3");
    if (code.size() != 1 || code[0].unicode() > 0xFF) {
        Fail(at + ": decimalCode must be one character");
    }
    meter.decimalCode = code[0].toLatin1();
    // Without "value" the meter keeps the default constant waveform of 0.
    if (object.contains("value")) {
        meter.wave = ReadWaveform(object.value("value").toObject(), at);
    }
    // ParseFault also accepts the timed forms such as "late:500"; without "fault" the meter starts
    // with none.
    const auto fault = ParseFault(object.value("fault").toString("none").toLatin1());
    if (!fault) {
        Fail(at + ": unknown fault");
    }
    meter.fault = *fault;
    return meter;
}

}  // namespace

// Open and parse failures are reported before the try block, since they do not go through Fail.
std::optional<MeterBank> LoadBank(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A null document means the JSON did not parse; valid JSON that is not an object, such as an
    // array, gets "not an object".
    if (!document.isObject()) {
        *error = path + ": " + (document.isNull() ? parseError.errorString() : "not an object");
        return std::nullopt;
    }
    try {
        AllowKeys(document.object(), {"meters"}, path);
        MeterBank bank;
        // A missing "meters" gives an empty array and so an empty bank, which is returned as a
        // success.
        const QJsonArray meters = document.object().value("meters").toArray();
        for (qsizetype i = 0; i < meters.size(); ++i) {
            const QString where = path + " meters[" + QString::number(i) + "]";
            if (!meters[i].isObject()) {
                Fail(where + " must be an object");
            }
            Meter meter = ReadMeter(meters[i].toObject(), where);
            // emplace returns false when the number is already taken, so a repeated meter number
            // fails the whole load.
            if (!bank.emplace(meter.number, meter).second) {
                Fail(where + ": meter " + QString::number(meter.number) + " appears twice");
            }
        }
        return bank;
    } catch (const BankError& failure) {
        *error = QString::fromStdString(failure.what());
        return std::nullopt;
    }
}

}  // namespace zq7::metersim

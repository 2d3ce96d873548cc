/*
 * Answers requests on a simulated meter bank. Bytes from the pseudo-terminal are cut into frames
 * by the reader, and each frame is logged and answered by its meter. The reply then passes through
 * that meter's queue, which hands its chunks back to Send when they are due. Control commands
 * change a meter's fault or frozen value, take the terminal away or bring it back, or write raw
 * bytes. A vanish resets the terminal, the reader and the queues together.
 */
#include "tools/metersim/MeterSimulator.h"

#include "tools/metersim/Fault.h"

namespace zq7::metersim {

// One queue is made for each meter in the bank. Answer finds the meter in bank_ before it calls
// queues_.at, so both maps must keep the same keys.
MeterSimulator::MeterSimulator(MeterBank bank, const QString& linkPath, const QElapsedTimer& clock,
                               FrameLog* log, QObject* parent)
    : QObject(parent),
      bank_(std::move(bank)),
      clock_(clock),
      log_(log),
      terminal_(linkPath),
      random_(QRandomGenerator::securelySeeded()) {
    connect(&terminal_, &PseudoTerminal::BytesReceived, this, &MeterSimulator::OnBytes);
    for (const auto& entry : bank_) {
        queues_.try_emplace(entry.first, clock_, [this](const QByteArray& chunk) { Send(chunk); });
    }
}

bool MeterSimulator::Start(QString* error) {
    return terminal_.Open(error);
}

QString MeterSimulator::Apply(const ControlCommand& command) {
    switch (command.kind) {
        case ControlCommand::Kind::SetFault:
        case ControlCommand::Kind::FreezeValue: {
            const auto meter = bank_.find(command.meter);
            if (meter == bank_.end()) {
                return "no meter " + QString::number(command.meter);
            }
            if (command.kind == ControlCommand::Kind::SetFault) {
                meter->second.SetFault(command.fault, command.count);
            } else {
                meter->second.frozenValue = command.value;
            }
            return {};
        }
        case ControlCommand::Kind::Vanish:
            if (!terminal_.IsOpen()) {
                return "the device is gone already";
            }
            terminal_.Close();
            // A fresh reader drops any half-received frame, so bytes from the old terminal cannot
            // join a frame on the new one.
            reader_ = RequestReader();
            for (auto& entry : queues_) {
                entry.second.Clear();
            }
            return {};
        case ControlCommand::Kind::Return: {
            if (terminal_.IsOpen()) {
                return "the device is there";
            }
            QString error;
            // The link path stays the same, but Open takes the slave path from the new
            // pseudo-terminal, so SlavePath may change.
            return Start(&error) ? QString() : error;
        }
        case ControlCommand::Kind::Raw:
            if (!terminal_.IsOpen()) {
                return "the device is gone";
            }
            Send(command.bytes);
            return {};
        case ControlCommand::Kind::Quit:
            return {};
    }
    return {};
}

void MeterSimulator::OnBytes(const QByteArray& bytes) {
    for (const QByteArray& frame : reader_.Feed(bytes)) {
        log_->Record("RECV", frame);
        Answer(frame);
    }
}

void MeterSimulator::Answer(const QByteArray& frame) {
    const auto request = ParseRequest(frame);
    if (!request) {
        return;
    }
    const auto meter = bank_.find(request->meter);
    if (meter == bank_.end()) {
        return;
    }
    const Fault fault = meter->second.TakeFault();
    // A Silent fault ends the request here: nothing is queued, so this meter's later replies are
    // not held behind it.
    if (fault.kind == Fault::Kind::Silent) {
        return;
    }
    // Milliseconds on the shared clock as seconds: 2500 ms gives 2.5.
    const double seconds = static_cast<double>(clock_.elapsed()) / 1000.0;
    const QByteArray reply = meter->second.Answer(*request, seconds, fault);
    // ShapeReply cuts the reply into timed chunks by the fault, drawing on random_; the queue
    // keeps them behind any earlier reply of this meter.
    queues_.at(request->meter).Push(ShapeReply(reply, fault, &random_));
}

void MeterSimulator::Send(const QByteArray& chunk) {
    // Logged first, so that whoever has read the reply finds it in the log.
    if (terminal_.IsOpen()) {
        log_->Record("SEND", chunk);
        terminal_.Write(chunk);
    }
}

}  // namespace zq7::metersim

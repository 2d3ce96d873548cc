#include "viewer/core/DataFileLoader.h"

#include "viewer/core/DataLineChunk.h"
#include "viewer/core/HugePages.h"

#include <QFile>
#include <QThread>
#include <QThreadPool>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstring>
#include <future>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace zq7 {
namespace {

// Arrays get room for the whole file at the density of the lines read so far, with a margin for
// the guess: a little room left over costs less than copying every sample into a tighter array.
constexpr double kGuessMargin = 0.02;
// How far a guess of the sample count may be off for arrays of about that size to do.
constexpr double kGuessError = 0.01;
// Pieces on their way per reading thread: one being read, one waiting.
constexpr int kPiecesPerThread = 2;

// The loader's own threads, so that a load never waits behind other work.
QThreadPool& LineReaders() {
    static QThreadPool pool;
    return pool;
}

// Room for the samples of a file of fileBytes whose first bytesSoFar held the samples so far:
// growing arrays of millions of samples step by step costs more than the reading, and so does
// fresh memory: arrays with room for about as many samples already (the last file was like this
// one) are used as they are. Full arrays get room for the rest at the density so far.
// A guess that memory cannot hold is dropped: the arrays then grow as the lines come.
void ReserveForFile(SampleState& state, qint64 fileBytes, qint64 bytesSoFar, std::size_t adding) {
    const std::size_t size = state.AllValues.size();
    const double expected = std::max(static_cast<double>(fileBytes) /
                                         static_cast<double>(std::max(bytesSoFar, qint64{1})) *
                                         static_cast<double>(size + adding),
                                     static_cast<double>(size + adding));
    const std::size_t room = state.AllValues.capacity();
    if (room >= size + adding && static_cast<double>(room) >= expected * (1 - kGuessError)) return;
    const auto count = std::max(static_cast<std::size_t>(expected * (1 + kGuessMargin)),
                                size + size / 16 + adding);
    try {
        state.AllValues.reserve(count);
        AskForHugePages(state.AllValues.data(), state.AllValues.capacity() * sizeof(double));
        state.AllTimes.Reserve(static_cast<qsizetype>(count));
    } catch (const std::bad_alloc&) {
        state.TrimMemory();
    }
}

// A piece of the file on its way: whole lines of it, and the samples read from them.
struct Piece {
    std::unique_ptr<char[]> bytes;
    std::string_view lines;
    qint64 fileEnd = 0;  // the bytes of the file up to the end of these lines
    DataLineChunk chunk;
    std::future<void> read;  // valid while the lines are being read on a thread
    bool waiting = false;    // read, or being read, and not yet taken into the samples
};

// One load: the calling thread reads the file in blocks and cuts them at line ends into pieces;
// the pieces' lines are read on the pool, and their samples are taken in file order.
class FileLoad {
public:
    FileLoad(SampleState& state, QIODevice& file, const DataFileLoadOptions& options)
        : state_(state), file_(file), options_(options), fileBytes_(file.size()) {
        const int cores = std::max(QThread::idealThreadCount(), 1);
        const int threads = options.threads > 0 ? options.threads : cores;
        parallel_ = threads > 1 && fileBytes_ > options.blockBytes;
        pieces_.resize(parallel_ ? std::size_t(threads) * kPiecesPerThread : 1);
        if (parallel_ && LineReaders().maxThreadCount() < threads)
            LineReaders().setMaxThreadCount(threads);
    }
    FileLoad(const FileLoad&) = delete;
    FileLoad& operator=(const FileLoad&) = delete;
    // Even when a load ends early, no thread may go on reading into its pieces.
    ~FileLoad() {
        for (Piece& piece : pieces_)
            if (piece.read.valid()) piece.read.wait();
    }

    // False when a read failed; the line it cut is dropped.
    bool Run() {
        std::string carried;        // the start of a line that runs on into the next block
        LongLine longLine;          // the same, once it is longer than lineBytes
        bool afterLineEnd = false;  // nothing is carried and the last byte read was a CR
        bool ok = true;
        qint64 readSoFar = 0;
        const auto blockBytes = static_cast<std::size_t>(std::max(options_.blockBytes, qint64{1}));
        const auto lineBytes = static_cast<std::size_t>(std::max(options_.lineBytes, qint64{1}));
        while (!full_) {
            Piece& piece = pieces_[next_];
            if (piece.waiting) TakeOldest();
            if (full_) break;
            // Left unfilled: a small file touches a page of it, not megabytes.
            if (!piece.bytes)
                piece.bytes = std::make_unique_for_overwrite<char[]>(lineBytes + blockBytes);
            char* const bytes = piece.bytes.get();
            std::memcpy(bytes, carried.data(), carried.size());
            const qint64 read = file_.read(bytes + carried.size(), qint64(blockBytes));
            if (read < 0) {
                ok = false;
                break;
            }
            piece.chunk.Clear();
            if (read == 0) {
                // The last line, without an end.
                if (longLine.Started()) {
                    longLine.End(piece.chunk);
                    Send(piece, {}, readSoFar);
                } else if (!carried.empty()) {
                    Send(piece, std::string_view(bytes, carried.size()), readSoFar);
                }
                break;
            }
            readSoFar += read;
            std::string_view text(bytes, carried.size() + std::size_t(read));
            if (afterLineEnd && text.front() == '\n') text.remove_prefix(1);
            // Where the whole lines of the block begin: after the end of a long line.
            std::size_t linesFrom = 0;
            if (longLine.Started()) {
                const std::size_t end = text.find('\r');
                longLine.Add(text.substr(0, end));
                if (end == std::string_view::npos) {
                    afterLineEnd = false;
                    continue;
                }
                longLine.End(piece.chunk);
                linesFrom = end + 1;
                if (linesFrom < text.size() && text[linesFrom] == '\n') ++linesFrom;
            }
            const std::size_t lastEnd = text.rfind('\r');
            std::string_view rest =
                text.substr(lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
            afterLineEnd = lastEnd != std::string_view::npos && rest.empty();
            if (lastEnd != std::string_view::npos && !rest.empty() && rest.front() == '\n')
                rest.remove_prefix(1);
            const qint64 fileEnd = readSoFar - static_cast<qint64>(rest.size());
            if (rest.size() > lineBytes) {
                longLine.Add(rest);
                carried.clear();
            } else {
                carried.assign(rest);
            }
            if (lastEnd != std::string_view::npos) {
                const std::string_view lines = text.substr(0, lastEnd + 1);
                Send(piece, lines.substr(std::min(linesFrom, lines.size())), fileEnd);
            }
        }
        while (!full_ && pieces_[oldest_].waiting)
            TakeOldest();
        // Bytes after the last line's end (an LF) are read too.
        if (ok && !full_ && bytesTaken_ < readSoFar) Tell(readSoFar);
        return ok;
    }

    qsizetype MinIndex() const { return minIndex_; }
    qsizetype MaxIndex() const { return maxIndex_; }

private:
    // The lines go into the piece's chunk after the samples it holds.
    void Send(Piece& piece, std::string_view lines, qint64 fileEnd) {
        piece.lines = lines;
        piece.fileEnd = fileEnd;
        piece.waiting = true;
        if (!parallel_) {
            ParseDataLines(lines, piece.chunk);
        } else {
            auto task = std::make_shared<std::packaged_task<void()>>(
                [&piece] { ParseDataLines(piece.lines, piece.chunk); });
            piece.read = task->get_future();
            LineReaders().start([task] { (*task)(); });
        }
        next_ = (next_ + 1) % pieces_.size();
        // Pieces already read go in at once, so that little is left to take in at the end.
        while (!full_ && pieces_[oldest_].waiting && IsRead(pieces_[oldest_]))
            TakeOldest();
    }

    static bool IsRead(const Piece& piece) {
        return !piece.read.valid() ||
               piece.read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Takes the samples of the oldest piece on its way, after those of the pieces before it.
    void TakeOldest() {
        Piece& piece = pieces_[oldest_];
        if (piece.read.valid()) piece.read.get();
        piece.waiting = false;
        oldest_ = (oldest_ + 1) % pieces_.size();
        bytesTaken_ = piece.fileEnd;
        DataLineChunk& chunk = piece.chunk;
        const qsizetype room = std::numeric_limits<std::int32_t>::max() - state_.LoadCount;
        if (chunk.size() >= room) {
            chunk.KeepFirst(room);
            full_ = true;
        }
        if (chunk.size() > 0) {
            const auto adding = static_cast<std::size_t>(chunk.size());
            if (state_.AllValues.size() + adding > state_.AllValues.capacity())
                ReserveForFile(state_, fileBytes_, bytesTaken_, adding);
            const qsizetype base = state_.LoadCount;
            state_.AllValues.insert(state_.AllValues.end(), chunk.values.begin(),
                                    chunk.values.end());
            state_.AllTimes.Append(chunk.times);
            state_.LoadCount += static_cast<std::int32_t>(chunk.size());
            if (base == 0) {
                minIndex_ = chunk.minIndex;
                maxIndex_ = chunk.maxIndex;
            } else {
                if (state_.AllTimes.Compare(base + chunk.minIndex, minIndex_) < 0)
                    minIndex_ = base + chunk.minIndex;
                if (state_.AllTimes.Compare(base + chunk.maxIndex, maxIndex_) > 0)
                    maxIndex_ = base + chunk.maxIndex;
            }
        }
        Tell(bytesTaken_);
    }

    void Tell(qint64 done) const {
        if (options_.progress) options_.progress(done, std::max(done, fileBytes_));
    }

    SampleState& state_;
    QIODevice& file_;
    const DataFileLoadOptions& options_;
    const qint64 fileBytes_;
    bool parallel_ = false;
    std::vector<Piece> pieces_;
    std::size_t next_ = 0;    // the piece the next block goes into
    std::size_t oldest_ = 0;  // the oldest piece whose samples are not taken yet
    qint64 bytesTaken_ = 0;
    bool full_ = false;  // the samples reached the most a load holds
    qsizetype minIndex_ = 0;
    qsizetype maxIndex_ = 0;
};

// The pieces' memory, freed on the reading threads, stays with their allocators unless it is
// given back: a viewer would keep megabytes it no longer uses after every load.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

DataFileLoadResult LoadDataFile(SampleState& state, const QString& path,
                                const DataFileLoadOptions& options) {
    QFile file(path);
    return LoadDataFile(state, file, options);
}

DataFileLoadResult LoadDataFile(SampleState& state, QIODevice& file,
                                const DataFileLoadOptions& options) {
    state.ResetSamples();

    DataFileLoadResult result;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
    } else {
        try {
            FileLoad load(state, file, options);
            result.ok = load.Run();
            if (!result.ok) result.error = file.errorString();
            if (state.LoadCount > 0) {
                state.LoadStartTime = state.AllTimes[load.MinIndex()];
                state.LoadEndTime = state.AllTimes[load.MaxIndex()];
            }
        } catch (const std::bad_alloc&) {
            // Half a file would leave no memory to draw it: the load gives nothing.
            state.ResetSamples();
            result.ok = false;
            result.error = QStringLiteral("Not enough memory for the file.");
        }
    }

    state.TrimMemory();
    GiveBackFreedMemory();
    state.RangeLast = state.LoadCount;
    state.Range.AssignBlock(state.AllTimes, 0, state.LoadCount, XLabelFormat::DateTime);
    state.SelStartTime = state.LoadStartTime;
    state.SelEndTime = state.LoadEndTime;
    result.labelFormat = XLabelFormat::DateTime;
    return result;
}

}  // namespace zq7

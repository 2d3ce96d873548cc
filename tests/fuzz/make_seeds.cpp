// Writes the fuzz targets' seed corpora with the programs' own writers:
//   zq7_fuzz_seeds <corpus folder>
// makes <corpus folder>/<target>/ with a few inputs each.
#include "PasswordRoundTrip.h"
#include "PollingScript.h"
#include "support/HostileSettings.h"

#include "common/datalog/DataLogLine.h"
#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "common/time/SerialTime.h"
#include "monitor/core/GraphMaxPointsFile.h"
#include "monitor/core/MultiColorFile.h"
#include "monitor/core/MultiLayout.h"
#include "monitor/core/PasswordStore.h"
#include "monitor/core/PortSettings.h"
#include "monitor/core/SaveSettings.h"
#include "monitor/core/UsableMeters.h"
#include "viewer/core/ChartSettings.h"
#include "viewer/core/PrintPreviewSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace zq7 {
namespace {

class Corpus {
public:
    explicit Corpus(const QString& root) : root_(root) {}

    void Add(const char* target, const QByteArray& bytes) {
        const QString folder = root_ + '/' + QString::fromLatin1(target);
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/seed-%1").arg(++count_));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

private:
    QString root_;
    int count_ = 0;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SerialTime At(int day, int hour, int minute, int second) {
    return ToSerialTime({2026, 12, day, hour, minute, second});
}

void DataFileSeeds(Corpus& corpus) {
    QByteArray day;
    for (int s = 0; s < 40; s += 5)
        day += DataLogLine::Format(At(13, 23, 59, 30 + s % 30), u"-12.345", u"V");
    day += DataLogLine::Format(At(14, 0, 0, 5), u"1E+308", u"V");
    day += DataLogLine::Format(At(14, 6, 30, 0), u"999999", u"kPa");
    corpus.Add("data_file", day);
    corpus.Add("data_file", DataLogLine::Format(At(13, 12, 0, 0), u"0.5", u"A"));
    QByteArray mixed = DataLogLine::Format(At(13, 1, 2, 3), u"1", u"V");
    mixed += "2026-12-13\t 1:02:04\t2\tV\n2026-12-13\t01:02:05 \t3\tV\r";
    mixed += DataLogLine::Format(At(12, 1, 2, 3), u"-1999.9", u"V");
    corpus.Add("data_file", mixed);
    // Fields longer than the monitor writes: values with many digits or blanks before them (one
    // halfway between two doubles until its last digit), stamp parts with more than a time stamp.
    QByteArray longFields = "2026-12-13\t12:00:00\t" + QByteArray(70, '0') + "2.5\tV\r\n";
    longFields += "2026-12-13\t12:00:01\t1" + QByteArray(79, '0') + "\tV\r\n";
    longFields += "2026-12-13\t12:00:02\t" + QByteArray(70, ' ') + "3.5\tV\r\n";
    longFields += "2026-12-13\t12:00:03\t-123456789" + QByteArray(242, '7') + ".5\tV\r\n";
    longFields += "2026-12-13\t12:00:04\t0." + QByteArray(400, '0') + "1e+405\tV\r\n";
    longFields += "2026-12-13\t12:00:05\t1.00000000000000011102230246251565404236316680908203125" +
                  QByteArray(900, '0') + "1\tV\r\n";
    longFields += QByteArray(70, ' ') + "2026-12-13\t12:00:06" + QByteArray(70, ' ') + "x\t7\tV\r";
    corpus.Add("data_file", longFields);
}

// Just over one block of the settings reader. At the sizes that stalled start-up (megabytes) the
// longest seed would set the length of every input the fuzzer makes, and slow it down as much.
constexpr qsizetype kHostileBytes = 70 * 1000;

// The files that once stalled start-up: a first line of megabytes in CommPort.CFG and
// SaveData.INI, nothing but line ends in SetMeter.INI and YDP.CFG; and each file's shape in the
// other files that share its reader.
void HostileSettingsSeeds(Corpus& corpus) {
    const QByteArray port = "9600\r\nN\r\n8\r\n1\r\nSTD\r\nON\r\n";
    const QByteArray save = "1\r\nmin\r\nZQ7_Data\r\nZQ7\r\n1\r\n0\r\n0\r\n";
    const std::pair<char, QByteArray> longFirstLines[] = {{0, port}, {2, save}, {3, {}}, {4, {}},
                                                          {5, {}},   {6, {}},   {10, {}}};
    for (const auto& [selector, rest] : longFirstLines)
        corpus.Add("settings_files",
                   QByteArray(1, selector) + test::LongFirstLine(kHostileBytes, rest));
    for (const char selector : {char(1), char(7), char(9), char(11)})
        corpus.Add("settings_files", QByteArray(1, selector) + test::OnlyLineEnds(kHostileBytes));
    corpus.Add("password", test::LongFirstLine(kHostileBytes) + '\0' + '\0' + "ZQ7");
}

// One input per settings file: its selector byte, then the file as the program writes it.
void SettingsSeeds(Corpus& corpus, const ProgramFolder& folder) {
    const auto add = [&](char selector, const QString& path) {
        corpus.Add("settings_files", QByteArray(1, selector) + ReadAll(path));
    };
    SavePortSettings(folder, PortSettings{});
    add(0, PortSettingsFile(folder));
    Grid list(0, 0);
    SetUpMeterList(list);
    for (int row = 1; row <= 5; ++row)
        list.SetText(1, row, QStringLiteral("1"));
    list.SetText(2, 3, QStringLiteral("Tank 3 °C"));
    SaveMeterGrid(folder, list);
    add(1, MeterFilePath(folder));
    MonitorState state;
    SaveDSaveSettings(folder, SaveTextsOf(state));
    add(2, SaveSettingsFile(folder));
    SaveGraphMaxPoints(folder, 120);
    add(3, folder.CfgFilePath(QStringLiteral("GrpMaxX.CFG")));
    Grid multi(0, 0);
    BuildMultiList(multi, 4);
    SaveMultiColors(folder, multi, 4);
    add(4, MultiColorFilePath(folder));
    PasswordStore(folder).SavePassword(QStringLiteral("ZQ7"));
    add(5, folder.CfgFilePath(QStringLiteral("ZQ7.PAS")));
    ChartSettings chart(folder);
    chart.SaveScaleTitle();
    add(6, folder.CfgFilePath(QStringLiteral("HSM.CFG")));
    chart.SaveDispEnable();
    add(7, folder.CfgFilePath(QStringLiteral("GDisp.CFG")));
    chart.SaveLineColor(0x0000FF);
    add(8, folder.CfgFilePath(QStringLiteral("GColor.CFG")));
    chart.SaveYDecimals();
    add(9, folder.CfgFilePath(QStringLiteral("YDP.CFG")));
    chart.XLabelAngle = 45;
    chart.SaveXLabelAngle();
    add(10, folder.CfgFilePath(QStringLiteral("XAngle.CFG")));
    PrintPreviewConfig preview(folder);
    // A header with every character the grid image writes escaped.
    PreviewFields fields;
    fields.txtHeader = QStringLiteral("C:\\Daten\\\"Ofen 3\"\t°C\r\n\u0001");
    preview.SavePreviewSettings(QStringLiteral("Graph"), fields);
    add(11, preview.FilePath());
}

// The hash has the form the password store writes, at the least cost libsodium allows: with the
// store's own cost every input would take a tenth of a second, with it a few microseconds.
QByteArray CheapHash(const QByteArray& password) {
    char hash[crypto_pwhash_STRBYTES] = {};
    if (sodium_init() < 0 ||
        crypto_pwhash_str_alg(hash, password.constData(),
                              static_cast<unsigned long long>(password.size()),
                              crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        std::fprintf(stderr, "no hash\n");
        std::exit(1);
    }
    return QByteArray(hash) + "\r\n";
}

void PasswordSeeds(Corpus& corpus) {
    corpus.Add("password", CheapHash("Neu 2") + '\0' + '\0' + "Neu 2");
    corpus.Add("password", QByteArray("ZQ7\r\n") + '\0' + CheapHash("Chef") + '\0' + "Chef");
    corpus.Add("password", QByteArray("ZQ7\r\n") + '\0' + "Chef\r\n" + '\0' + "Chef");
    corpus.Add("password", QByteArray("\r\n") + '\0' + "\r\n" + '\0');
    // A password in the clear from an older release, typed as the entry fields give it (UTF-8),
    // one that goes round.
    for (int n = 0;; ++n) {
        const QString typed = QStringLiteral("Grüß Gott %1").arg(n);
        const QByteArray input = typed.toLatin1() + "\r\n" + '\0' + '\0' + typed.toUtf8();
        if (!fuzz::GoesRound(std::string_view(input.constData(), std::size_t(input.size()))))
            continue;
        corpus.Add("password", input);
        break;
    }
}

// Conversations of a few meters that answer by themselves: a plain run with the parameter
// editor, one with every kind of spoilt request and noise, one with a meter answering far too
// late, and one with a device that goes.
void PollingSeeds(Corpus& corpus) {
    using fuzz::PollingScript;
    using fuzz::Step;

    PollingScript good({{1, 5}, {3, 12}, {7, 30}}, false);
    good.Wait(3000).Then(Step::OpenEditor).Wait(8000);
    good.Then(Step::EditRegister, 13).Wait(2000).Then(Step::EditRegister, 0).Wait(2000);
    good.Then(Step::SelectMeter, 1).Wait(1000).Then(Step::StartStopGraph).Wait(2000);
    good.Then(Step::PortOpenOrClose).Wait(1000).Then(Step::PortOpenOrClose).Wait(3000);
    corpus.Add("polling_engine", good.Bytes());

    PollingScript faults({{2, 10}, {5, 20}, {8, 0}, {40, 255}}, true);
    faults.Wait(4000).Then(Step::Refuse).Wait(300).Then(Step::Omit, 7).Wait(300);
    faults.Then(Step::Omit, 0).Then(Step::NoiseBefore, 5).Raw("\xff+9NOK").Wait(300);
    faults.Then(Step::NoiseAfter, 0).Raw("\r").Wait(300);
    faults.Then(Step::Split, 0x80 | 9).Wait(300).Then(Step::Split, 11).Wait(300);
    faults.Then(Step::Drop).Wait(1500).Then(Step::Noise, 1).Raw("NG").Wait(300);
    faults.Then(Step::Stranger, 3).Wait(300).Then(Step::Noise, 3).Raw("0R\x03\x02").Wait(3000);
    corpus.Add("polling_engine", faults.Bytes());

    PollingScript late({{0, 10}, {5, 10}}, false);
    late.Wait(1000).Then(Step::Late, 170).Wait(20000).Then(Step::Late, 200).Wait(20000);
    corpus.Add("polling_engine", late.Bytes());

    PollingScript unplugged({{12, 3}}, true);
    unplugged.Wait(1000).Then(Step::LoseDevice).Wait(1000).Then(Step::PortOpenOrClose);
    unplugged.Wait(500).Then(Step::LoseInGather).Wait(500).Then(Step::PortOpenOrClose);
    unplugged.Then(Step::LoseOnWrite).Wait(500).Then(Step::PortOpenOrClose).Wait(1000);
    corpus.Add("polling_engine", unplugged.Bytes());
}

}  // namespace
}  // namespace zq7

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    const zq7::ProgramFolder folder(dir.path());
    folder.EnsureCfgFolder();
    zq7::Corpus corpus(QString::fromLocal8Bit(argv[1]));
    zq7::DataFileSeeds(corpus);
    zq7::SettingsSeeds(corpus, folder);
    zq7::HostileSettingsSeeds(corpus);
    zq7::PasswordSeeds(corpus);
    zq7::PollingSeeds(corpus);
    return 0;
}

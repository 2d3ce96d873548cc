// Throughput of the number helpers that run on every reply and every data-file line.
#include "common/text/NumberText.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// The six inputs mix leading spaces, a comma decimal, an exponent and a trailing zero, so the
// timing covers more than one parse path.
const std::array<const char*, 6> kTexts = {"12.34", "-0.050", "1E+308",
                                           "  100", "12,5",   "1234.567"};

void BM_NumberPrefixLatin1(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The index cycles through the six texts, and DoNotOptimize keeps the result from being
        // dropped.
        benchmark::DoNotOptimize(zq7::NumberPrefix(std::string_view(kTexts[i++ % kTexts.size()])));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberPrefixLatin1);

void BM_NumberPrefixQString(benchmark::State& state) {
    // Converted before the loop, so only NumberPrefix on QString is timed.
    std::array<QString, kTexts.size()> texts;
    for (std::size_t k = 0; k < kTexts.size(); ++k)
        texts[k] = QString::fromLatin1(kTexts[k]);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zq7::NumberPrefix(texts[i++ % texts.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberPrefixQString);

void BM_NumberText(benchmark::State& state) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double, a value with no short exact form; 1e108 is far
    // outside the usual range.
    const std::array<double, 6> values = {12.34, -0.05, 1e108, 100, 0.1 + 0.2, 1234.567};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zq7::NumberText(values[i++ % values.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

}  // namespace

BENCHMARK_MAIN();

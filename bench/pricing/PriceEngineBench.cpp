// The service's price engine on the benchmark order (200 lines, 10 discount rows, daily with
// days off): the engine alone, and with reading and writing the JSON shape.
#include <benchmark/benchmark.h>

#include <fstream>

#include "pricing/PeriodCalculator.h"
#include "pricing/PriceEngine.h"
#include "pricing/PricingJson.h"

using namespace tovu::pricing;

namespace {

const nlohmann::json& benchOrder() {
    static const nlohmann::json order = [] {
        std::ifstream in(TOVU_PRICING_BENCH_DIR "/order-200-lines.json");
        return nlohmann::json::parse(in);
    }();
    return order;
}

void PriceOrder(benchmark::State& state) {
    const OrderInput input = orderInputFromJson(benchOrder());
    for (auto _ : state) benchmark::DoNotOptimize(PriceEngine::priceOrder(input));
}
BENCHMARK(PriceOrder)->Unit(benchmark::kMicrosecond);

void PriceOrderWithJson(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(toJson(PriceEngine::priceOrder(orderInputFromJson(benchOrder()))).dump());
    }
}
BENCHMARK(PriceOrderWithJson)->Unit(benchmark::kMicrosecond);

// The period calculator's search for the days an amount buys (about 14 pricings).
void PeriodForAmount(benchmark::State& state) {
    const PeriodCalculator calculator(benchOrder(), nlohmann::json::object());
    for (auto _ : state) benchmark::DoNotOptimize(calculator.forAmount("20000000"));
}
BENCHMARK(PeriodForAmount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

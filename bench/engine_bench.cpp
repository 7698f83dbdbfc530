// Speed of the engine on the paths a batch run takes for every building.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/number_text.h"

namespace heatload {
namespace {

// The technical sheet of a batch row: the lines are kept, nothing is shown.
void BM_CalculationRun(benchmark::State& state) {
    const ReferenceGrids grids = LoadReferenceGrids();
    FieldSet fields;
    fields.Select(Field::MainComboBox1, static_cast<int>(state.range(0)));
    fields.SetFieldText(Field::MainEdit3, "7300");
    SheetLines sheet;
    Engine engine(grids, fields, sheet);
    for (auto _ : state) {
        engine.Button1Click();
        benchmark::DoNotOptimize(fields.FieldText(Field::MainEdit25));
    }
}
BENCHMARK(BM_CalculationRun)->Arg(0)->Arg(8);

void BM_ReadNumber(benchmark::State& state) {
    const char* texts[] = {"2000", "-32", "33,520", "0,0650844519638958", "131,210255159214",
                           "1E-5", " 5 ", "0,25"};
    for (auto _ : state) {
        for (const char* text : texts) benchmark::DoNotOptimize(ReadNumber(text));
    }
    state.SetItemsProcessed(state.iterations() * std::size(texts));
}
BENCHMARK(BM_ReadNumber);

void BM_WriteNumber(benchmark::State& state) {
    const long double values[] = {18, 0.98, 0.0650844519638958L, 131.210255159214L,
                                  15657.5483483549L, 0.0766233255648602L, 1e-5L, 2.0L / 3};
    char text[kMaxNumberTextLength];
    for (auto _ : state) {
        for (long double value : values) benchmark::DoNotOptimize(WriteNumberTo(value, text));
    }
    state.SetItemsProcessed(state.iterations() * std::size(values));
}
BENCHMARK(BM_WriteNumber);

}  // namespace
}  // namespace heatload

BENCHMARK_MAIN();

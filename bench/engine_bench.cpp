// Speed of the engine on the paths a batch run takes for every building, and one calculation
// run next to the two floors it is judged against, measured in the same binary and run:
//   floor (a)  the run's arithmetic alone: its checked formulas on ready doubles, each between
//              a flag clear and a checked store;
//   floor (b)  floor (a) plus reading every number text the run reads with std::from_chars and
//              writing every number it writes with std::to_chars (15 significant digits).
// The number texts are taken from the run itself, once, before the timing: every field it
// reads as a number, each field once (the inputs as they stand, the results it reads back as
// it wrote them), and every number it writes to a field or to the technical sheet. The table
// cells its lookups read are not counted, which makes floor (b) the stricter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/loads.h"
#include "engine/number_text.h"
#include "engine/quantities.h"
#include "engine/units.h"

namespace heatload {
namespace {

// The two buildings of the single-run measurement.
struct Building {
    int purpose;
    const char* volume;  // nullptr keeps the default
};
constexpr Building kResidentialDefault{0, nullptr};  // every field at its default
constexpr Building kHospital{8, "7300"};             // interpolated q_o and q_v
constexpr Building kBuildings[] = {kResidentialDefault, kHospital};

void Prepare(FieldSet& fields, const Building& building) {
    fields.Select(qty::purpose, building.purpose);
    if (building.volume != nullptr) fields.SetFieldText(qty::V, building.volume);
}

// A field set that notes which fields the run reads and which number texts it writes.
class RecordingFields final : public FieldAccess {
  public:
    explicit RecordingFields(FieldSet& fields) : fields_(fields) {}
    std::string_view FieldText(Field field) const override {
        read.insert(field);
        return fields_.FieldText(field);
    }
    void SetFieldText(Field field, std::string_view text) override {
        written.emplace_back(text);
        fields_.SetFieldText(field, text);
    }
    int SelectedIndex(Field field) const override { return fields_.SelectedIndex(field); }

    mutable std::set<Field> read;
    std::vector<std::string> written;

  private:
    FieldSet& fields_;
};

class RecordingSheet final : public TechnicalSheet {
  public:
    void Clear() override {}
    void Append(std::string_view) override {}
    void AppendValue(std::string_view, std::string_view number) override {
        values.emplace_back(number);
    }
    std::vector<std::string> values;
};

std::string WithPoint(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), ',', '.');
    return result;
}

bool IsNumberText(std::string_view text) {
    try {
        ReadNumber(text);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

// What floor (b) converts for one building: the texts the run reads, the values it writes.
struct NumberTraffic {
    std::vector<std::string> read;
    std::vector<double> written;
};

NumberTraffic TrafficOf(const Building& building) {
    const ReferenceGrids grids = LoadReferenceGrids();
    FieldSet fields;
    Prepare(fields, building);
    RecordingFields recording(fields);
    RecordingSheet sheet;
    Engine engine(grids, recording, sheet);
    engine.Button1Click();

    NumberTraffic traffic;
    FieldSet before;
    Prepare(before, building);
    // The inputs are read as they stood; the results the run reads back, as it wrote them.
    for (Field field : recording.read) {
        const FieldSet& source = IsWrittenByTheRun(field) ? fields : before;
        traffic.read.push_back(WithPoint(source.FieldText(field)));
    }
    std::vector<std::string> written = recording.written;
    written.insert(written.end(), sheet.values.begin(), sheet.values.end());
    for (const std::string& text : written) {
        if (IsNumberText(text)) traffic.written.push_back(static_cast<double>(ReadNumber(text)));
    }
    return traffic;
}

// The inputs of the run's formulas as doubles, and the table values it interpolates between.
struct FormulaInputs {
    double to, wind, height, volume, tj, year, z, tm, consumers;
    double norm, coldHeating, hoursPerDay, hotNonHeating, hotHeating, coldNonHeating;
    double daysHeating, daysNonHeating, efficiency, calorificValue, ktp, beta;
    double x0 = -30, x1 = -35, v0 = 1, v1 = 0.95;  // an interpolation's operands
};

FormulaInputs InputsOf(const Building& building) {
    FieldSet fields;
    Prepare(fields, building);
    auto read = [&](Field field) { return ReadDouble(fields.FieldText(field)); };
    return {read(qty::t_o),
            read(qty::w),
            read(qty::L),
            read(qty::V),
            building.purpose == 0 ? 18.0 : 20.0,
            read(qty::Y),
            read(qty::z),
            read(qty::t_m),
            read(qty::N),
            read(qty::a),
            read(qty::t_c),
            read(qty::T),
            read(qty::t_hs),
            read(qty::t_h),
            read(qty::t_cs),
            read(qty::z_h),
            read(qty::z_s),
            read(qty::eta),
            read(qty::Q_n),
            0.25,
            0.8};
}

double Interpolated(const FormulaInputs& in, double x) {
    ClearFloatFlags();
    const Extended c = Pinned<Extended>(in.v0);
    return StoreDouble(c + (Pinned<Extended>(in.v1) - c) /
                               (Pinned<Extended>(in.x1) - Pinned<Extended>(in.x0)) *
                               (Pinned<Extended>(x) - Pinned<Extended>(in.x0)));
}

double Sum(double a, double b, double c) {
    ClearFloatFlags();
    return StoreDouble((Pinned<Extended>(a) + Pinned<Extended>(b)) + Pinned<Extended>(c));
}

// The checked formulas of one run in the run's order, on doubles instead of field texts:
// `interpolations` table interpolations (α, and q_o, q_v where the volume falls between
// columns), infiltration, the hourly, hot-water, annual and gas figures and their totals.
double RunArithmetic(const FormulaInputs& in, bool residential, int interpolations) {
    double alpha = 0, qo = 0.53, qv = 0;
    for (int i = 0; i < interpolations; ++i) {
        const double value = Interpolated(in, in.to);
        if (i == 0)
            alpha = value;
        else if (i == 1)
            qo = value;
        else
            qv = value;
    }
    ClearFloatFlags();
    const double x =
        StoreDouble(1 - (273 + Pinned<Extended>(in.to)) / (273 + Pinned<Extended>(in.tj)));
    ClearFloatFlags();
    const Extended w = Pinned<Extended>(in.wind);
    const double y =
        StoreDouble(19.62L * Pinned<Extended>(in.height) * Pinned<Extended>(x) + w * w);
    ClearFloatFlags();
    const double kir = StoreDouble(SquareRoot(Pinned<Extended>(y)) / 100);

    const double heating = QTN(alpha, in.volume, qo, in.tj, in.to, kir);
    const double ventilation = residential ? 0 : QVN(alpha, in.volume, qv, in.tj, in.to);

    ClearFloatFlags();
    const double qhm = StoreDouble(Pinned<Extended>(in.consumers) * Pinned<Extended>(in.norm) *
                                   (55 - Pinned<Extended>(in.coldHeating)) /
                                   Pinned<Extended>(in.hoursPerDay) / 1000000);
    ClearFloatFlags();
    const double qhms = GcalToMW(
        StoreDouble(Pinned<Extended>(qhm) * Pinned<Extended>(in.beta) *
                    (Pinned<Extended>(in.hotNonHeating) - Pinned<Extended>(in.coldNonHeating)) /
                    (Pinned<Extended>(in.hotHeating) - Pinned<Extended>(in.coldHeating))));
    ClearFloatFlags();
    const double qhw =
        GcalToMW(StoreDouble((1 + Pinned<Extended>(in.ktp)) * Pinned<Extended>(qhm)));

    const double annualHeating = GodQTN(heating, in.tj, in.to, in.tm, in.z);
    const double annualVentilation =
        residential ? 0 : GodQVN(ventilation, in.tj, in.to, in.tm, in.z);
    const double annualHotWater = GodQGVS(qhw, qhms, in.daysHeating, in.daysNonHeating);

    auto gas = [&](double load) { return GodRashGaas(load, in.efficiency, in.calorificValue); };
    const double gasHeating = gas(annualHeating);
    const double gasVentilation = gas(annualVentilation);
    const double gasHotWater = gas(annualHotWater);
    double total = Sum(gasHeating, gasVentilation, gasHotWater);
    total += Sum(annualHotWater, annualVentilation, annualHeating);
    const double hourlyHeating = gas(heating);
    const double hourlyVentilation = residential ? 0 : gas(ventilation);
    ClearFloatFlags();
    const double hourlyHotWater = gas(StoreDouble(Pinned<Extended>(qhw) + Pinned<Extended>(qhms)));
    return total + Sum(hourlyHeating, hourlyVentilation, hourlyHotWater);
}

int InterpolationsOf(const Building& building) { return building.volume == nullptr ? 1 : 3; }

void BM_CalculationRun(benchmark::State& state) {
    const Building& building = kBuildings[state.range(0)];
    const ReferenceGrids grids = LoadReferenceGrids();
    FieldSet fields;
    Prepare(fields, building);
    SheetLines sheet;
    Engine engine(grids, fields, sheet);
    for (auto _ : state) {
        engine.Button1Click();
        benchmark::DoNotOptimize(fields.FieldText(qty::B));
    }
}

void BM_FloorArithmetic(benchmark::State& state) {
    const Building& building = kBuildings[state.range(0)];
    FormulaInputs inputs = InputsOf(building);
    const bool residential = building.purpose == 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(RunArithmetic(inputs, residential, InterpolationsOf(building)));
    }
}

void BM_FloorArithmeticAndNumberText(benchmark::State& state) {
    const Building& building = kBuildings[state.range(0)];
    FormulaInputs inputs = InputsOf(building);
    const bool residential = building.purpose == 0;
    const NumberTraffic traffic = TrafficOf(building);
    char text[32];
    for (auto _ : state) {
        for (const std::string& read : traffic.read) {
            double value = 0;
            std::from_chars(read.data(), read.data() + read.size(), value);
            benchmark::DoNotOptimize(value);
        }
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(RunArithmetic(inputs, residential, InterpolationsOf(building)));
        for (double value : traffic.written) {
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr);
        }
    }
    state.counters["read"] = static_cast<double>(traffic.read.size());
    state.counters["written"] = static_cast<double>(traffic.written.size());
}

// Residential default, then the public building; the floors beside each run.
BENCHMARK(BM_CalculationRun)->Arg(0)->Arg(1);
BENCHMARK(BM_FloorArithmetic)->Arg(0)->Arg(1);
BENCHMARK(BM_FloorArithmeticAndNumberText)->Arg(0)->Arg(1);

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
    const long double values[] = {18,
                                  0.98,
                                  0.0650844519638958L,
                                  131.210255159214L,
                                  15657.5483483549L,
                                  0.0766233255648602L,
                                  1e-5L,
                                  2.0L / 3};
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

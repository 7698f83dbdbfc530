// The calculation run of "Выполнить расчет": its steps in order, each writing its result to
// its field and reading the earlier ones back as displayed.
#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/failure_context.h"
#include "engine/loads.h"
#include "engine/number_text.h"
#include "engine/quantities.h"

namespace heatload {
namespace {

// Table B covers residential volumes from 100 to 50000 m³.
constexpr double kSmallestResidentialVolume = 100;
constexpr double kLargestResidentialVolume = 50000;

}  // namespace

double Engine::GasFor(double load) {
    const double efficiency = Read(qty::eta);
    const double calorificValue = Read(qty::Q_n);
    return GodRashGaas(load, efficiency, calorificValue);
}

void Engine::WriteSum(Field target, Field a, Field b, Field c) {
    const Extended first = ReadExtended(a);
    const Extended second = ReadExtended(b);
    const Extended third = ReadExtended(c);
    ClearFloatFlags();
    const Extended sum = Pinned((Pinned(first) + Pinned(second)) + Pinned(third));
    RaiseFloatFailures();
    Write(target, sum);
}

void Engine::Button1Click() {
    step_ = RunStep::Alpha;
    reading_.reset();
    try {
        Run();
    } catch (Failure& failure) {
        failure.SetContext(DescribeStop(step_, reading_, fields_, grids_));
        failure.SetReason(StopReason(step_, reading_, fields_, grids_, failure.what()));
        throw;
    }
}

std::int32_t Engine::ReadConsumers() {
    reading_ = qty::N;
    const std::int32_t consumers = ReadInteger(fields_.FieldText(qty::N));
    reading_.reset();
    return consumers;
}

void Engine::Run() {
    sheet_.Clear();
    const RunCoefficients coefficients = LookUpCoefficients();
    WriteHourlyLoads(coefficients);
    WriteAnnualLoads(coefficients.residential);
    WriteAnnualGas();
    WriteHourlyGas(coefficients.residential);
}

// α, q_o and q_v, the indoor temperature and the infiltration coefficient.
Engine::RunCoefficients Engine::LookUpCoefficients() {
    const double alpha = PoiskAlva(Read(qty::t_o));

    step_ = RunStep::Characteristics;
    const double purpose = fields_.SelectedIndex(qty::purpose);
    const bool residential = IsResidential(purpose);
    const double volume = Read(qty::V);
    PoiskQ0(volume, purpose, Read(qty::Y));
    // Table B stops at 100 and 50000 m³; outside it there is no heating characteristic, and a
    // zero load must not pass for a result.
    if (residential &&
        (volume < kSmallestResidentialVolume || volume > kLargestResidentialVolume)) {
        throw Failure(kResidentialVolumeMessage);
    }

    step_ = RunStep::IndoorTemperature;
    const std::optional<double> indoor = TemperVnut(purpose, Read(qty::t_o));
    if (!indoor) throw Failure(kPurposeNotChosenMessage);
    Write(qty::t_j, *indoor);

    step_ = RunStep::Infiltration;
    const double wind = Read(qty::w);
    const double height = Read(qty::L);
    const double tj = Read(qty::t_j);
    const double kir = KoeffInf(wind, height, tj, Read(qty::t_o));
    return {alpha, kir, residential};
}

// The hourly loads of heating, ventilation and hot water.
void Engine::WriteHourlyLoads(const RunCoefficients& coefficients) {
    step_ = RunStep::HeatingLoad;
    {
        const double v = Read(qty::V);
        const double j = Read(qty::t_j);
        Write(qty::Q_o, QTN(coefficients.alpha, v, qo_, j, Read(qty::t_o), coefficients.kir));
    }
    step_ = RunStep::VentilationLoad;
    if (!coefficients.residential) {
        const double v = Read(qty::V);
        const double j = Read(qty::t_j);
        Write(qty::Q_v, QVN(coefficients.alpha, v, qv_, j, Read(qty::t_o)));
    } else {
        fields_.SetFieldText(qty::Q_v, kNoVentilationText);
    }

    step_ = RunStep::HotWaterLoad;
    Write(qty::Q_hw, QGVS(ReadConsumers()));
    Write(qty::Q_hws, qhws_);
}

// The annual loads, each from its hourly load as displayed.
void Engine::WriteAnnualLoads(bool residential) {
    const auto annual = [this](Field load) {
        const double q = Read(load);
        const double j = Read(qty::t_j);
        const double o = Read(qty::t_o);
        const double m = Read(qty::t_m);
        return GodQTN(q, j, o, m, Read(qty::z));
    };
    step_ = RunStep::AnnualHeating;
    Write(qty::Q_o_year, annual(qty::Q_o));
    step_ = RunStep::AnnualVentilation;
    if (!residential) {
        Write(qty::Q_v_year, annual(qty::Q_v));
    } else {
        Write(qty::Q_v_year, 0);  // "0", kept as the number it reads as
    }
    step_ = RunStep::AnnualHotWater;
    const double qhw = Read(qty::Q_hw);
    const double qhws = Read(qty::Q_hws);
    const double zh = Read(qty::z_h);
    Write(qty::Q_hw_year, GodQGVS(qhw, qhws, zh, Read(qty::z_s)));
}

// The annual gas by use and its total, then the total annual load.
void Engine::WriteAnnualGas() {
    step_ = RunStep::AnnualGasHeating;
    Write(qty::B_o_year, GasFor(Read(qty::Q_o_year)));
    step_ = RunStep::AnnualGasVentilation;
    Write(qty::B_v_year, GasFor(Read(qty::Q_v_year)));
    step_ = RunStep::AnnualGasHotWater;
    Write(qty::B_hw_year, GasFor(Read(qty::Q_hw_year)));
    step_ = RunStep::AnnualGasTotal;
    WriteSum(qty::B_year, qty::B_o_year, qty::B_v_year, qty::B_hw_year);
    step_ = RunStep::AnnualLoadTotal;
    WriteSum(qty::Q_year, qty::Q_hw_year, qty::Q_v_year, qty::Q_o_year);
}

// The hourly gas by use and its total.
void Engine::WriteHourlyGas(bool residential) {
    step_ = RunStep::HourlyGasHeating;
    Write(qty::B_o, GasFor(Read(qty::Q_o)));
    step_ = RunStep::HourlyGasVentilation;
    if (!residential) {
        Write(qty::B_v, GasFor(Read(qty::Q_v)));
    } else {
        Write(qty::B_v, 0);
    }
    step_ = RunStep::HourlyGasHotWater;
    {
        const Extended qhw = ReadExtended(qty::Q_hw);
        const Extended qhws = ReadExtended(qty::Q_hws);
        ClearFloatFlags();
        Write(qty::B_hw, GasFor(StoreDouble(Pinned(qhw) + Pinned(qhws))));
    }
    step_ = RunStep::HourlyGasTotal;
    WriteSum(qty::B, qty::B_o, qty::B_v, qty::B_hw);
}

}  // namespace heatload

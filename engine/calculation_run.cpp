// The calculation run of "Выполнить расчет": its steps in order, each writing its result to
// its field and reading the earlier ones back as displayed.
#include "engine/engine.h"

#include "engine/failure.h"
#include "engine/failure_context.h"
#include "engine/loads.h"
#include "engine/number_text.h"

namespace heatload {
namespace {

// Table B covers residential volumes from 100 to 50000 m³.
constexpr double kSmallestResidentialVolume = 100;
constexpr double kLargestResidentialVolume = 50000;

}  // namespace

double Engine::GasFor(double load) {
    const double efficiency = Read(Field::SettingsEdit11);
    const double calorificValue = Read(Field::SettingsEdit10);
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
    reading_ = Field::MainEdit7;
    const std::int32_t consumers = ReadInteger(fields_.FieldText(Field::MainEdit7));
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
    const double alpha = PoiskAlva(Read(Field::MainEdit2));

    step_ = RunStep::Characteristics;
    const double purpose = fields_.SelectedIndex(Field::MainComboBox1);
    const bool residential = IsResidential(purpose);
    const double volume = Read(Field::MainEdit3);
    PoiskQ0(volume, purpose, Read(Field::MainEdit4));
    // Table B stops at 100 and 50000 m³; outside it there is no heating characteristic, and a
    // zero load must not pass for a result.
    if (residential && (volume < kSmallestResidentialVolume || volume > kLargestResidentialVolume)) {
        throw Failure(kResidentialVolumeMessage);
    }

    step_ = RunStep::IndoorTemperature;
    const std::optional<double> indoor = TemperVnut(purpose, Read(Field::MainEdit2));
    if (!indoor) throw Failure(kPurposeNotChosenMessage);
    Write(Field::MainEdit1, *indoor);

    step_ = RunStep::Infiltration;
    const double wind = Read(Field::MainEdit6);
    const double height = Read(Field::MainEdit5);
    const double tj = Read(Field::MainEdit1);
    const double kir = KoeffInf(wind, height, tj, Read(Field::MainEdit2));
    return {alpha, kir, residential};
}

// The hourly loads of heating, ventilation and hot water.
void Engine::WriteHourlyLoads(const RunCoefficients& coefficients) {
    step_ = RunStep::HeatingLoad;
    {
        const double v = Read(Field::MainEdit3);
        const double j = Read(Field::MainEdit1);
        Write(Field::MainEdit8, QTN(coefficients.alpha, v, qo_, j, Read(Field::MainEdit2), coefficients.kir));
    }
    step_ = RunStep::VentilationLoad;
    if (!coefficients.residential) {
        const double v = Read(Field::MainEdit3);
        const double j = Read(Field::MainEdit1);
        Write(Field::MainEdit9, QVN(coefficients.alpha, v, qv_, j, Read(Field::MainEdit2)));
    } else {
        fields_.SetFieldText(Field::MainEdit9, kNoVentilationText);
    }

    step_ = RunStep::HotWaterLoad;
    Write(Field::MainEdit10, QGVS(ReadConsumers()));
    Write(Field::MainEdit19, qhws_);
}

// The annual loads, each from its hourly load as displayed.
void Engine::WriteAnnualLoads(bool residential) {
    const auto annual = [this](Field load) {
        const double q = Read(load);
        const double j = Read(Field::MainEdit1);
        const double o = Read(Field::MainEdit2);
        const double m = Read(Field::MainEdit12);
        return GodQTN(q, j, o, m, Read(Field::MainEdit11));
    };
    step_ = RunStep::AnnualHeating;
    Write(Field::MainEdit13, annual(Field::MainEdit8));
    step_ = RunStep::AnnualVentilation;
    if (!residential) {
        Write(Field::MainEdit14, annual(Field::MainEdit9));
    } else {
        Write(Field::MainEdit14, 0);  // "0", kept as the number it reads as
    }
    step_ = RunStep::AnnualHotWater;
    const double qhw = Read(Field::MainEdit10);
    const double qhws = Read(Field::MainEdit19);
    const double zh = Read(Field::SettingsEdit8);
    Write(Field::MainEdit15, GodQGVS(qhw, qhws, zh, Read(Field::SettingsEdit9)));
}

// The annual gas by use and its total, then the total annual load.
void Engine::WriteAnnualGas() {
    step_ = RunStep::AnnualGasHeating;
    Write(Field::MainEdit16, GasFor(Read(Field::MainEdit13)));
    step_ = RunStep::AnnualGasVentilation;
    Write(Field::MainEdit17, GasFor(Read(Field::MainEdit14)));
    step_ = RunStep::AnnualGasHotWater;
    Write(Field::MainEdit18, GasFor(Read(Field::MainEdit15)));
    step_ = RunStep::AnnualGasTotal;
    WriteSum(Field::MainEdit20, Field::MainEdit16, Field::MainEdit17, Field::MainEdit18);
    step_ = RunStep::AnnualLoadTotal;
    WriteSum(Field::MainEdit21, Field::MainEdit15, Field::MainEdit14, Field::MainEdit13);
}

// The hourly gas by use and its total.
void Engine::WriteHourlyGas(bool residential) {
    step_ = RunStep::HourlyGasHeating;
    Write(Field::MainEdit22, GasFor(Read(Field::MainEdit8)));
    step_ = RunStep::HourlyGasVentilation;
    if (!residential) {
        Write(Field::MainEdit23, GasFor(Read(Field::MainEdit9)));
    } else {
        Write(Field::MainEdit23, 0);
    }
    step_ = RunStep::HourlyGasHotWater;
    {
        const Extended qhw = ReadExtended(Field::MainEdit10);
        const Extended qhws = ReadExtended(Field::MainEdit19);
        ClearFloatFlags();
        Write(Field::MainEdit24, GasFor(StoreDouble(Pinned(qhw) + Pinned(qhws))));
    }
    step_ = RunStep::HourlyGasTotal;
    WriteSum(Field::MainEdit25, Field::MainEdit22, Field::MainEdit23, Field::MainEdit24);
}

}  // namespace heatload

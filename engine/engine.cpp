// The coefficient lookups and the hot-water load over the fields and the reference grids.
#include "engine/engine.h"

#include <algorithm>

#include "engine/failure.h"
#include "engine/loads.h"
#include "engine/number_text.h"
#include "engine/quantities.h"
#include "engine/units.h"

namespace heatload {
namespace {

// Table B has one series of q_o for buildings built up to and including this year (row 2)
// and one for those built later (row 3).
constexpr double kLastYearOfOldBuildings = 1958;
constexpr int kOldBuildingsRow = 2;
constexpr int kNewBuildingsRow = 3;
// The public purposes, each with its block of table C.
constexpr int kFirstPublicPurpose = 1;
constexpr int kLastPublicPurpose = 14;
// A residential building is kept at 18 °C down to an outdoor temperature of −32 °C inclusive,
// at 20 °C below it.
constexpr double kResidentialColdLimit = -32;
constexpr double kResidentialIndoor = 18;
constexpr double kResidentialIndoorCold = 20;
// 2 × g, the gravity term of the infiltration coefficient, held in extended precision.
constexpr Extended kTwiceGravity = 19.62L;

// Linear interpolation v_c + (v_n − v_c) / (x_n − x_c) × (x − x_c), rounded to double.
double Interpolate(double vc, double vn, double xc, double xn, double x) {
    // Computed in extended precision and rounded to double only once at the end. For example, vc
    // 2, vn 4, xc 10, xn 20 and x 15 give 2 + 2 / 10 × 5 = 3.
    ClearFloatFlags();
    const Extended c = Pinned<Extended>(vc);
    return StoreDouble(c + (Pinned<Extended>(vn) - c) /
                               (Pinned<Extended>(xn) - Pinned<Extended>(xc)) *
                               (Pinned<Extended>(x) - Pinned<Extended>(xc)));
}

// Pipe-loss coefficient K_tp by hot-water source, risers and towel dryers.
double PipeLossCoefficient(int source, int risers, int towelDryers) {
    // The arguments are list indices. Source 0 is the external network and towel-dryer index 0
    // means dryers are present. Any other source counts as local. For example, source 0, risers 1
    // and dryers 0 give 0.35.
    const bool externalNetwork = source == 0;
    const bool withDryers = towelDryers == 0;
    if (externalNetwork) {
        if (risers == 0) return withDryers ? 0.25 : 0.15;
        return withDryers ? 0.35 : 0.25;
    }
    if (risers == 0) return withDryers ? 0.2 : 0.1;
    return withDryers ? 0.3 : 0.2;
}

// Seasonal coefficient β of the hot-water load by building zone.
double SeasonalCoefficient(int zone) {
    // Any other zone index fails, including −1 when nothing is chosen.
    switch (zone) {
        case 0:
            return 0.8;
        case 1:
            return 1.5;
        case 2:
            return 1;
        default:
            throw Failure(kZoneNotChosenMessage);
    }
}

}  // namespace

Engine::Engine(const ReferenceGrids& grids, FieldAccess& fields, TechnicalSheet& sheet)
    : grids_(grids), fields_(fields), sheet_(sheet) {}

double Engine::Read(Field field) { return StoreReadNumber(ReadExtended(field)); }

// An empty text or one over 24 bytes is not kept and leaves the entry as it was. The entry still
// matches only its own text, so it is never taken for a different one.
void Engine::LastRead::Keep(std::string_view current, Extended number) {
    if (current.empty() || current.size() > kCapacity) return;
    std::copy(current.begin(), current.end(), text);
    length = current.size();
    value = number;
}

// On a match the kept value is returned with no conversion. reading_ is set while ReadNumber runs;
// if it throws, reset is skipped, and Button1Click's catch still sees which field's text failed.
Extended Engine::ReadExtended(Field field) {
    const std::string_view text = fields_.FieldText(field);
    LastRead& last = lastRead_[static_cast<std::size_t>(field)];
    if (last.Holds(text)) return last.value;
    reading_ = field;
    const Extended value = ReadNumber(text);  // a text that is no number fails here every time
    reading_.reset();
    last.Keep(text, value);
    return value;
}

std::optional<Extended> Engine::KnownNumber(Field field) const {
    const LastRead& last = lastRead_[static_cast<std::size_t>(field)];
    if (last.Holds(fields_.FieldText(field))) return last.value;
    return std::nullopt;
}

// The written text is kept with the value it reads as, so the next Read of this field costs no
// conversion. The static_assert guarantees any written text fits the LastRead capacity.
void Engine::Write(Field field, Extended value) {
    static_assert(kMaxNumberTextLength <= LastRead::kCapacity);
    char text[kMaxNumberTextLength];
    const WrittenNumber written = WriteNumberKnowingValue(value, text);
    const std::string_view shown(text, written.length);
    fields_.SetFieldText(field, shown);
    if (written.value) lastRead_[static_cast<std::size_t>(field)].Keep(shown, *written.value);
}

// The grid slot is chosen by address: StringGrid1 is 0, StringGrid2 is 1, anything else is 2.
// Cells outside the kept range or with long texts are read anew each time, as are numbers beyond
// the double range.
double Engine::Cell(const TextGrid& grid, int column, int row) {
    const std::string_view text = grid.Cell(column, row);
    const std::size_t g = &grid == &grids_.StringGrid1 ? 0 : &grid == &grids_.StringGrid2 ? 1 : 2;
    const auto c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
    if (c >= kKeptColumns || r >= kKeptRows || text.size() > KeptCell::kCapacity) {
        return ReadDouble(text);
    }
    KeptCell& kept = keptCells_[g][c][r];
    if (kept.Holds(text)) return kept.value;
    const Extended number = ReadNumber(text);  // a text that is no number fails every time
    if (number > kLargestDouble || number < -kLargestDouble) return StoreReadNumber(number);
    kept.value = StoreReadNumber(number);
    std::copy(text.begin(), text.end(), kept.text);
    kept.length = static_cast<std::uint8_t>(text.size());
    return kept.value;
}

// Row 1 is scanned for the column pair that brackets to, and α is interpolated from row 2. For
// example, with −10 and −20 as neighbours, to −15 lies between them. An exact match takes row 2
// directly, and a later match overwrites an earlier one. α stays 0 if nothing matches.
double Engine::PoiskAlva(double to) {
    const TextGrid& table = grids_.StringGrid1;
    double alpha = 0;
    for (int c = 0; c <= kTableA.LastColumn(); ++c) {
        const double tc = Cell(table, c, 1);
        if (tc > to) {
            const double tn = Cell(table, c + 1, 1);
            if (to > tn) alpha = Interpolate(Cell(table, c, 2), Cell(table, c + 1, 2), tc, tn, to);
        } else if (tc == to) {
            alpha = Cell(table, c, 2);
        }
    }
    if (to > 0) alpha = 0;
    LogValue(sheet_, Coefficient::Alpha, alpha);
    return alpha;
}

// Each column's volume is carried into vc, so row 1 is read once per column. The last column has
// no successor (vn is 0), so only an exact match applies there. A volume outside the row leaves
// qo_ as PoiskQ0 set it.
void Engine::LookUpResidential(double volume, int row) {
    const TextGrid& table = grids_.StringGrid2;
    double vc = Cell(table, 0, 1);
    const int last = kTableB.LastColumn();
    for (int c = 0; c <= last; ++c) {
        const double vn = c < last ? Cell(table, c + 1, 1) : 0;
        if (c < last && vc < volume && volume < vn) {
            qo_ = Interpolate(Cell(table, c, row), Cell(table, c + 1, row), vc, vn, volume);
        }
        if (vc == volume) qo_ = Cell(table, c, row);
        vc = vn;  // the next column's volume, already read
    }
}

// A volume at or below the block's first volume takes the first column. Strictly between two
// columns it is interpolated; an exact interior match takes that column. At or above the last
// volume it takes the block's over column.
void Engine::LookUpPublic(double volume, int purpose) {
    const TextGrid& table = grids_.StringGrid3;
    const PurposeColumns block = PublicPurposeColumns(purpose);
    const double firstVolume = Cell(table, block.first, 1);
    const double lastVolume = Cell(table, block.last, 1);
    double vg = firstVolume;
    for (int g = block.first; g <= block.last; ++g) {
        if (volume <= firstVolume) {
            qo_ = Cell(table, block.first, 2);
            qv_ = Cell(table, block.first, 3);
        }
        const double vn = Cell(table, g + 1, 1);
        if (vg < volume && volume < vn) {
            qo_ = Interpolate(Cell(table, g, 2), Cell(table, g + 1, 2), vg, vn, volume);
            qv_ = Interpolate(Cell(table, g, 3), Cell(table, g + 1, 3), vg, vn, volume);
        } else if (volume == vg && block.first < g && g < block.last) {
            qo_ = Cell(table, g, 2);
            qv_ = Cell(table, g, 3);
        } else if (volume >= lastVolume) {
            qo_ = Cell(table, block.over, 2);
            qv_ = Cell(table, block.over, 3);
        }
        vg = vn;
    }
}

void Engine::PoiskQ0(double volume, double purpose, double year) {
    // A building built in 1958 uses row 2; one built in 1959 uses row 3.
    const int row = year <= kLastYearOfOldBuildings ? kOldBuildingsRow : kNewBuildingsRow;
    // These are reset first, so an unmatched volume or a purpose outside 0 to 14, such as −1,
    // leaves both at 0. q_v stays 0 for a residential building.
    qo_ = 0;
    qv_ = 0;
    if (IsResidential(purpose)) {
        LookUpResidential(volume, row);
    } else {
        for (int k = kFirstPublicPurpose; k <= kLastPublicPurpose; ++k) {
            if (purpose == k) LookUpPublic(volume, k);
        }
    }
    LogValue(sheet_, Coefficient::Qo, qo_);
    LogValue(sheet_, Coefficient::Qv, qv_);
}

std::optional<double> Engine::TemperVnut(double purpose, double to) {
    // °C by public purpose index; index 0 stands for the residential building.
    static constexpr double kByPurpose[] = {
        kResidentialIndoor, 20, 16, 14, 15, 15, 20, 16, 20, 25, 25, 16, 18, 15, 10};
    // The residential entry of kByPurpose is not reached here; the loop starts at 1. For example,
    // to −32 gives 18 and −33 gives 20. A purpose that is not an integer from 0 to 14 gets no
    // temperature.
    if (IsResidential(purpose)) {
        return to >= kResidentialColdLimit ? kResidentialIndoor : kResidentialIndoorCold;
    }
    for (int k = kFirstPublicPurpose; k <= kLastPublicPurpose; ++k) {
        if (purpose == k) return kByPurpose[k];
    }
    return std::nullopt;
}

// The steps are x = 1 − (273 + t_o)/(273 + t_j), then 19.62·L·x + w², then its root over 100, each
// stored to double. For example, t_o −27, t_j 18, L 10 and w 5 give x ≈ 0.1546, y ≈ 55.34 and kir
// ≈ 0.0744.
double Engine::KoeffInf(double wind, double height, double tj, double to) {
    ClearFloatFlags();
    const double x = StoreDouble(1 - (273 + Pinned<Extended>(to)) / (273 + Pinned<Extended>(tj)));
    ClearFloatFlags();
    const Extended w = Pinned<Extended>(wind);
    const double y =
        StoreDouble(kTwiceGravity * Pinned<Extended>(height) * Pinned<Extended>(x) + w * w);
    ClearFloatFlags();
    const double kir = StoreDouble(SquareRoot(Pinned<Extended>(y)) / 100);
    LogValue(sheet_, Coefficient::Kir, kir);
    return kir;
}

double Engine::QGVS(std::int32_t consumers) {
    // The six settings are read before the list checks below, so a field that is no number fails
    // first.
    const double norm = Read(qty::a);
    const double coldHeating = Read(qty::t_c);
    const double hotHeating = Read(qty::t_h);
    const double hotNonHeating = Read(qty::t_hs);
    const double coldNonHeating = Read(qty::t_cs);
    const double hoursPerDay = Read(qty::T);

    const double qhm = HotWaterBaseLoad(consumers, norm, coldHeating, hoursPerDay);

    // PipeLossCoefficient treats any nonzero risers index as 1, so only 0 and 1 are let through;
    // −1, nothing chosen, fails here.
    const int risers = fields_.SelectedIndex(qty::risers);
    if (risers != 0 && risers != 1) throw Failure(kRisersNotChosenMessage);
    const double ktp = PipeLossCoefficient(fields_.SelectedIndex(qty::hot_water_source), risers,
                                           fields_.SelectedIndex(qty::towel_dryers));
    LogValue(sheet_, Coefficient::Ktp, ktp);
    const double beta = SeasonalCoefficient(fields_.SelectedIndex(qty::zone));
    LogValue(sheet_, Coefficient::Beta, beta);

    // The non-heating load is qhm·β·(t_hs − t_cs)/(t_h − t_c). For example, β 0.8 with 55−15 over
    // 55−5 gives 0.64·qhm. It is stored in qhws_ for the run to write as Q_hws.
    ClearFloatFlags();
    const double qhms =
        StoreDouble(Pinned<Extended>(qhm) * Pinned<Extended>(beta) *
                    (Pinned<Extended>(hotNonHeating) - Pinned<Extended>(coldNonHeating)) /
                    (Pinned<Extended>(hotHeating) - Pinned<Extended>(coldHeating)));
    qhws_ = GcalToMW(qhms);

    ClearFloatFlags();
    // The returned heating-period load adds the pipe losses: (1 + K_tp)·qhm.
    return GcalToMW(StoreDouble((1 + Pinned<Extended>(ktp)) * Pinned<Extended>(qhm)));
}

}  // namespace heatload

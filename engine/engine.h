#pragma once

// The calculation engine: coefficient lookups, the hot-water load and the run over the fields.

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/failure_context.h"
#include "engine/fields.h"
#include "engine/tables.h"
#include "engine/technical_sheet.h"

namespace heatload {

// Texts the run writes or fails with besides numbers.
inline constexpr std::string_view kNoVentilationText = "для ж/д не считается";
inline constexpr const char* kResidentialVolumeMessage =
    "Объем жилого здания вне диапазона таблицы (от 100 до 50000 м3)";
inline constexpr const char* kPurposeNotChosenMessage = "Назначение здания не выбрано из списка";
inline constexpr const char* kRisersNotChosenMessage = "Изоляция стояков не выбрана из списка";
inline constexpr const char* kZoneNotChosenMessage =
    "Зона расположения здания не выбрана из списка";

// The residential building (purpose index 0) is treated apart throughout: table B, no
// ventilation load and no ventilation gas. Free text in the purpose list (-1) is not.
inline constexpr int kResidentialPurpose = 0;
inline constexpr bool IsResidential(double purpose) { return purpose == kResidentialPurpose; }

// The calculation engine: coefficient lookups over the reference grids, the hot-water load
// and the calculation run, all working on the text of the fields. It keeps only the
// numbers that pass between the steps of a run (q_o, q_v, Q_hws).
class Engine {
  public:
    Engine(const ReferenceGrids& grids, FieldAccess& fields, TechnicalSheet& sheet);

    // α for the design outdoor temperature, from table A; logs one line.
    double PoiskAlva(double to);
    // q_o and q_v for volume, purpose index and year of construction; logs two lines.
    void PoiskQ0(double volume, double purpose, double year);
    double Qo() const { return qo_; }
    double Qv() const { return qv_; }
    // Indoor design temperature; none for a purpose index outside 0 to 14.
    static std::optional<double> TemperVnut(double purpose, double to);
    // Design infiltration coefficient; logs one line.
    double KoeffInf(double wind, double height, double tj, double to);
    // Hourly hot-water load of the heating period, MW, from the settings fields; leaves the
    // non-heating-period load in Qhws(); logs two lines.
    double QGVS(std::int32_t consumers);
    double Qhws() const { return qhws_; }

    // The calculation run of "Выполнить расчет": clears the sheet and writes the indoor
    // temperature and every result field, step by step, each later step reading the earlier
    // results back as displayed. A Failure stops it where it happens; what was written stays,
    // and the failure carries the step and the fields involved (Failure::Context).
    void Button1Click();
    // The step the run is at, or stopped at.
    RunStep Step() const { return step_; }

    // The number of the field's text when the engine has it without reading the text: the
    // text is byte for byte the one it last read there or wrote there. The same value that
    // ReadNumber gives for that text.
    std::optional<Extended> KnownNumber(Field field) const;

  private:
    // What the later steps of a run take from its first ones.
    struct RunCoefficients {
        double alpha;
        double kir;
        bool residential;
    };
    void Run();
    RunCoefficients LookUpCoefficients();
    void WriteHourlyLoads(const RunCoefficients& coefficients);
    void WriteAnnualLoads(bool residential);
    void WriteAnnualGas();
    void WriteHourlyGas(bool residential);
    std::int32_t ReadConsumers();
    double Read(Field field);
    Extended ReadExtended(Field field);
    void Write(Field field, Extended value);
    double GasFor(double load);
    double Cell(const TextGrid& grid, int column, int row);
    void LookUpResidential(double volume, int row);
    void LookUpPublic(double volume, int purpose);
    void WriteSum(Field target, Field a, Field b, Field c);

    // A field's number as last read, with the text it was read from. The run reads several
    // fields more than once, and a run reads the same settings as the one before it; a text
    // that is byte for byte the same reads as the same number, so it is not read again.
    // Longer texts than any the run writes are read every time.
    // A number the run writes is kept the same way, with the value its text reads as, so that
    // reading a result back costs no conversion.
    struct LastRead {
        static constexpr std::size_t kCapacity = 24;
        char text[kCapacity];
        std::size_t length = 0;  // 0: nothing kept (the empty text is no number)
        Extended value = 0;

        bool Holds(std::string_view current) const { return SameText(text, length, current); }
        void Keep(std::string_view current, Extended number);
    };
    // The reference tables' cells are kept likewise, by grid, column and row, as the doubles
    // they are stored into: every lookup reads a row of them, and a run reads the same cells
    // as the one before it. Cells beyond the widest table, texts longer than any cell of the
    // built-in tables and numbers beyond the double range are read every time.
    struct KeptCell {
        static constexpr std::size_t kCapacity = 15;
        char text[kCapacity];
        std::uint8_t length = 0;  // 0: nothing kept
        double value = 0;

        bool Holds(std::string_view current) const { return SameText(text, length, current); }
    };
    static constexpr std::size_t kKeptColumns = kTableC.columns + 1;
    static constexpr std::size_t kKeptRows = kTableC.rows + 1;
    using KeptCells = std::array<std::array<KeptCell, kKeptRows>, kKeptColumns>;

    // Byte for byte, in place and eight bytes at a time: the texts are a few bytes long, and
    // the run compares some sixty of them.
    static bool SameText(const char* kept, std::size_t length, std::string_view current) {
        if (length == 0 || length != current.size()) return false;
        constexpr std::size_t kWord = sizeof(std::uint64_t);
        auto sameWord = [&](std::size_t at) {
            std::uint64_t a, b;
            std::memcpy(&a, kept + at, kWord);
            std::memcpy(&b, current.data() + at, kWord);
            return a == b;
        };
        if (length < kWord) {
            for (std::size_t i = 0; i < length; ++i) {
                if (kept[i] != current[i]) return false;
            }
            return true;
        }
        for (std::size_t i = 0; i + kWord < length; i += kWord) {
            if (!sameWord(i)) return false;
        }
        return sameWord(length - kWord);  // the last eight bytes, overlapping the word before
    }

    const ReferenceGrids& grids_;
    FieldAccess& fields_;
    TechnicalSheet& sheet_;
    std::array<LastRead, kFieldCount> lastRead_{};
    std::array<KeptCells, 3> keptCells_{};  // StringGrid1, StringGrid2, StringGrid3
    RunStep step_ = RunStep::Alpha;         // the step the run is at
    std::optional<Field> reading_;          // the field whose text is being converted
    double qo_ = 0;
    double qv_ = 0;
    double qhws_ = 0;
};

}  // namespace heatload

// The climate options of heatload-cli, resolved into a directory, a wind column and a row.
#include "app/cli_climate.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <fstream>

#include "storage/system_cause.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// Opens the user's directory file and turns each way it can fail into a ClimateOptionProblem that
// echoes the path. errno is read right after the failed open, so the cause given is that of the
// open.
ClimateDirectory ReadOwnDirectory(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ClimateOptionProblem{"не удалось открыть справочник климатических данных «" +
                                   EchoedPath(path) + "»: " + SystemCause(errno)};
    }
    // Only these two exceptions from Read are reworded as usage messages; any other exception
    // passes through unchanged.
    try {
        return ClimateDirectory::Read(in, {});
    } catch (const DocumentProblem& problem) {
        throw ClimateOptionProblem{"справочник климатических данных «" + EchoedPath(path) +
                                   "» не прочитан: " + DescribeProblem(problem)};
    } catch (const ClimateSourceMissing&) {
        throw ClimateOptionProblem{"в справочнике климатических данных «" + EchoedPath(path) +
                                   "» нет столбца «source» с изданием, из которого взяты значения"};
    }
}

}  // namespace

// CLI11 writes each option straight into its field of `options` when the arguments are parsed, so
// `options` must outlive the parse. The wind default of "period" comes from the struct's
// initializer.
void DeclareClimateOptions(CLI::App& app, ClimateOptions& options) {
    app.add_option("--locality", options.locality,
                   "Заполнить четыре климатических поля по населенному пункту справочника")
        ->type_name("НАЗВАНИЕ");
    app.add_option("--region", options.region,
                   "Регион населенного пункта, если название есть в нескольких")
        ->type_name("РЕГИОН");
    app.add_option(
           "--wind", options.wind,
           "Столбец скорости ветра: period (средняя за период со средней суточной температурой "
           "≤ 8 °С, по умолчанию) или jan (максимальная из средних по румбам за январь)")
        ->type_name("jan|period");
    app.add_option(
           "--climate-file", options.file,
           "Свой справочник климатических данных (CSV в столбцах встроенного, со столбцом source)")
        ->type_name("ФАЙЛ.csv");
}

// The checks run in a fixed order: the wind word first, then the user's file, then the locality.
// For example, a bad --wind is reported even when --climate-file is also wrong.
ClimateChoice ResolveClimate(const ClimateOptions& options, bool batch) {
    ClimateChoice choice;
    // Only these two exact words are accepted; "Jan" is rejected.
    if (options.wind != "period" && options.wind != "jan") {
        throw ClimateOptionProblem{"--wind ждет jan или period, а не «" + EchoedText(options.wind) +
                                   "»"};
    }
    choice.wind = options.wind == "jan" ? WindColumn::January : WindColumn::Period;
    // The user's file is read whenever it is given, even without --locality, so an unreadable file
    // stops the run early.
    if (!options.file.empty()) choice.own = ReadOwnDirectory(options.file);
    if (options.locality.empty()) {
        if (!options.region.empty())
            throw ClimateOptionProblem{"--region указывается вместе с --locality"};
        return choice;
    }
    // A single locality cannot stand for a batch, in which each building has its own; the message
    // points to the column for that.
    if (batch) {
        throw ClimateOptionProblem{
            "--locality не сочетается с --batch (задайте населенный пункт столбцом "
            "climate_locality)"};
    }
    // The lookup searches the user's directory if one was read, and the built-in one otherwise.
    const ClimateLookup lookup =
        LookUpLocality(choice.Directory(), options.locality, options.region, "укажите --region");
    // A null row means the lookup failed, and its problem text becomes the usage error.
    if (lookup.row == nullptr) throw ClimateOptionProblem{lookup.problem};
    // The row is stored as an index into the directory's rows, not as a pointer. Row() resolves it
    // again against the choice's own directory, so the index stays valid when the choice is
    // copied.
    choice.row = static_cast<std::size_t>(lookup.row - choice.Directory().Rows().data());
    return choice;
}

// The fill values are put into the fields first, and then the locality, region and source are
// recorded in the building's details.
void ApplyClimate(const ClimateChoice& choice, FieldSet& fields, Building& details) {
    const ClimateRow* row = choice.Row();
    if (row == nullptr) return;
    PutClimate(fields, FillOf(*row, choice.wind));
    details.SetDetailText(Detail::ClimateLocality, row->locality);
    details.SetDetailText(Detail::ClimateRegion, row->region);
    details.SetDetailText(Detail::ClimateSource, row->source);
}

// The fill is computed again for the chosen wind column. Its notices are added without a field to
// point at, and then CheckClimate compares the fields with the row.
void AddClimateWarnings(const ClimateChoice& choice, const FieldSet& fields,
                        InputWarnings& warnings) {
    const ClimateRow* row = choice.Row();
    if (row == nullptr) return;
    for (const ClimateNotice& notice : FillOf(*row, choice.wind).notices) {
        warnings.Add(std::span<const Field>{}, notice.text);
    }
    CheckClimate(fields, *row, warnings);
}

}  // namespace heatload

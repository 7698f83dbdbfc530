// The command-line front end: its arguments, one run printed as JSON, or a batch.
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/batch_report.h"
#include "app/cli_messages.h"
#include "batch/batch.h"
#include "batch/building_run.h"
#include "batch/file_problem.h"
#include "batch/interrupt_cleanup.h"
#include "batch/result_file.h"
#include "batch/text_checks.h"
#include "engine/engine.h"
#include "engine/input_checks.h"

namespace heatload {
namespace {

// A usage error: the one line on standard error that names the problem.
struct UsageError {
    std::string message;
};

std::string FieldsHelp() {
    std::ostringstream help;
    help << "Fields (KEY: meaning [default text]); choice fields take the index of an entry:\n";
    for (const FieldInfo& info : AllFields()) {
        help << "  " << FieldKey(info.field) << ": " << info.meaning << " [";
        if (IsChoice(info.field)) {
            help << "0: " << info.defaultText;
        } else {
            help << '"' << info.defaultText << '"';
        }
        help << "]\n";
    }
    return help.str();
}

std::string ChoiceRangeMessage(Field field, std::string_view text) {
    const FieldInfo& info = InfoOf(field);
    return FieldKey(field) + " — номер пункта списка от " +
           std::to_string(info.editableChoice ? -1 : 0) + " до " +
           std::to_string(info.entries.size() - 1) + ", а не «" + EchoedText(text) + "»";
}

// A `--set` puts a text into a field, or into a descriptive entry of the report's title block
// and sheets (name, address, …, approver), which is no field of the run.
void ApplySetting(FieldSet& fields, Building& details, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) {
        throw UsageError{"--set ждет WINDOW.FIELD=TEXT, а не «" + EchoedText(setting) + "»"};
    }
    const std::string key = setting.substr(0, equals);
    const std::string text = setting.substr(equals + 1);
    const std::optional<Field> field = FieldFromKey(key);
    const std::optional<Detail> detail = DetailFromKey(key);
    if (!field && !detail)
        throw UsageError{"неизвестное поле «" + EchoedText(key) + "» (ключи полей — в --help)"};
    if (!IsValidUtf8(text)) throw UsageError{"текст для " + key + " не в кодировке UTF-8"};
    if (detail) {
        details.SetDetailText(*detail, text);
    } else if (!PutFieldText(fields, *field, text)) {
        throw UsageError{ChoiceRangeMessage(*field, text)};
    }
}

// The units `--digits` names, as the report's tables head their columns or in plain letters.
struct DigitsUnit {
    const char* plain;
    const char* unit;
    int ReportPrecision::*places;
};
constexpr DigitsUnit kDigitsUnits[] = {
    {"MW", "МВт", &ReportPrecision::megawatts},
    {"Gcal/h", "Гкал/ч", &ReportPrecision::gcalPerHour},
    {"MWh", "МВт·ч", &ReportPrecision::megawattHours},
    {"Gcal", "Гкал", &ReportPrecision::gcal},
    {"m3/h", "нм³/ч", &ReportPrecision::gasPerHour},
    {"m3", "нм³/год", &ReportPrecision::gasPerYear},
};

// `--digits UNIT=N`: the places after the comma the report's tables give the unit.
void ApplyDigits(ReportPrecision& precision, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    const std::string unit = setting.substr(0, equals);
    const DigitsUnit* found = nullptr;
    for (const DigitsUnit& known : kDigitsUnits) {
        if (unit == known.plain || unit == known.unit) found = &known;
    }
    if (equals == std::string::npos || found == nullptr) {
        throw UsageError{
            "--digits ждет UNIT=N с UNIT из MW, Gcal/h, MWh, Gcal, m3/h, m3 (или МВт, Гкал/ч, "
            "МВт·ч, "
            "Гкал, нм³/ч, нм³/год), а не «" +
            EchoedText(setting) + "»"};
    }
    const std::string places = setting.substr(equals + 1);
    const bool digits = !places.empty() && places.size() <= 2 &&
                        places.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(places) > kMostDecimals) {
        throw UsageError{"--digits " + unit + "= ждет число знаков от 0 до " +
                         std::to_string(kMostDecimals) + ", а не «" + EchoedText(places) + "»"};
    }
    precision.*found->places = std::stoi(places);
}

// The title block's entries `--set` gives the summary of a batch; a field's key is refused, since
// a batch takes its inputs from its file's columns.
Building SummaryDetails(const std::vector<std::string>& settings) {
    Building details;
    for (const std::string& setting : settings) {
        const std::string key = setting.substr(0, setting.find('='));
        if (FieldFromKey(key)) {
            throw UsageError{"--set " + EchoedText(key) +
                             " не сочетается с --batch (задайте значение столбцом файла)"};
        }
        FieldSet unused;
        ApplySetting(unused, details, setting);
    }
    return details;
}

std::optional<ReportRequest> ReportRequestOf(const std::string& path, bool frame,
                                             const ReportWriter* reports) {
    if (path.empty()) return std::nullopt;
    if (reports == nullptr) {
        throw UsageError{"для --report heatload-cli собирается с окнами Qt (HEATLOAD_BUILD_UI=ON)"};
    }
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".pdf") return ReportRequest{path, ReportFormat::Pdf, frame};
    if (extension == ".odt") return ReportRequest{path, ReportFormat::Odt, frame};
    throw UsageError{"--report пишет OUT.pdf или OUT.odt, а не «" + EchoedPath(path) + "»"};
}

nlohmann::ordered_json ResultJson(const FieldSet& fields, const SheetLines& sheet,
                                  const std::optional<RunFailure>& failure,
                                  const InputWarnings& warnings) {
    nlohmann::ordered_json result;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const FieldInfo& info : AllFields()) {
        values[FieldKey(info.field)] = IsChoice(info.field)
                                           ? std::to_string(fields.SelectedIndex(info.field))
                                           : std::string(fields.FieldText(info.field));
    }
    result["fields"] = std::move(values);
    result["sheet"] = sheet.Lines();
    const auto textOrNull = [](const std::string* text) {
        return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
    };
    result["error"] = textOrNull(failure ? &failure->message : nullptr);
    result["context"] = textOrNull(failure ? &failure->context : nullptr);
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    for (const InputWarning& warning : warnings.All()) messages.push_back(warning.message);
    result["warnings"] = std::move(messages);
    return result;
}

// Writes the text to standard output and checks that it arrived; FileProblem when not.
void WriteOut(std::ostream& out, std::string_view text) {
    ResultFile standardOutput(out);
    standardOutput.Write(text);
    standardOutput.Complete();
}

// One run printed as JSON and, when asked and the run completed, its report written: the
// report's file is made before the run, so that a folder it cannot be written in stops the
// run, and replaces the old one only once the JSON arrived.
int RunOnce(const std::vector<std::string>& settings, const std::optional<ReportRequest>& report,
            const ReportWriter* reports, std::ostream& out, std::ostream& err) {
    FieldSet fields;
    Building details;
    try {
        for (const std::string& setting : settings) ApplySetting(fields, details, setting);
    } catch (const UsageError& error) {
        return ReportProblem(err, error.message, kExitUsage);
    }
    try {
        std::optional<InterruptCleanup> cleanup;
        std::optional<ResultFile> reportFile;
        if (report) reportFile.emplace(report->path, cleanup.emplace(), "отчет");
        const ReferenceGrids grids = LoadReferenceGrids();
        SheetLines sheet;
        CoefficientValues coefficients(&sheet);
        Engine engine(grids, fields, coefficients);
        const std::optional<RunFailure> failure = RunCalculation(engine);
        InputWarnings warnings;
        warnings.Check(fields, CurrentYear());
        WriteOut(out, ResultJson(fields, sheet, failure, warnings)
                              .dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
                          '\n');
        if (failure) return kExitRunFailed;  // a stopped run has no report
        if (reportFile) {
            reportFile->Write(reports->RunReport(fields, coefficients, details, *report));
            reportFile->Commit();
        }
    } catch (const FileProblem& problem) {
        return ReportProblem(err, problem.message, kExitUsage);
    }
    return kExitCompleted;
}

// What the arguments ask for.
struct CliOptions {
    std::vector<std::string> settings;
    BatchOptions batch;
    std::string reportPath;
    bool frame = false;
    bool exact = false;
    std::vector<std::string> digits;
};

constexpr const char* kDescription =
    "heatload-cli: design hourly and annual heat loads and the gas consumption of one\n"
    "building by the method of specific indicators, run once on the default field set\n"
    "with the named fields replaced. Prints one JSON object: fields, sheet, error, context,\n"
    "warnings (the checks of the inputs, which never stop a run).\n"
    "Exit status: 0 the run completed, 1 it stopped on a failure, 2 usage error or the\n"
    "output could not be written.\n"
    "--report OUT.pdf|OUT.odt also writes the calculation's report, none when the run stops\n"
    "(2 when it cannot be written); --set name=, address=, customer=, organisation=,\n"
    "author= fill its title block, designation=, stage= (П, Р), checker=,\n"
    "norm_controller=, approver= its sheets' title block and signatures; --frame draws every\n"
    "sheet in the frame with the title block of design documentation; --exact puts every\n"
    "digit into the steps' formulas, --digits UNIT=N sets the places of a unit in its tables.\n"
    "With --batch, one run per row of a ';'-separated UTF-8 file whose header names the\n"
    "input columns by the same keys (and the optional descriptive columns 'name',\n"
    "'address', 'customer', 'organisation', 'author', 'designation', 'stage', 'checker',\n"
    "'norm_controller', 'approver', copied through); the results are\n"
    "written as one such file with a closing 'Итого' row. Exit status: 0 every row completed,\n"
    "1 some rows failed or a total overflowed, 2 the file is malformed (a cell over 1 MiB,\n"
    "a record over 16 MiB) or cannot be read or written, or the summary cannot be made.\n"
    "Either way: 3 internal failure (such as memory running out); 128+N ended by signal N\n"
    "(130 SIGINT, 143 SIGTERM, 129 SIGHUP); with 2, 3 and 128+N the output file and the\n"
    "report are left as they were.\n"
    "With --batch, --report writes the summary of the buildings and each one's report;\n"
    "--set name=, address= and the other title block entries name the summary itself.\n"
    "Messages on standard error are in Russian, the system's causes included; the JSON's\n"
    "\"error\" and the result file's error column keep the run's own failure texts.";

void DeclareOptions(CLI::App& app, CliOptions& options) {
    app.name("heatload-cli");
    app.add_option("--set", options.settings,
                   "Replace a field's text: WINDOW.FIELD=TEXT (repeatable)")
        ->type_name("WINDOW.FIELD=TEXT")
        ->allow_extra_args(false);
    BatchOptions& batch = options.batch;
    batch.jobs = std::max(1u, std::thread::hardware_concurrency());
    CLI::Option* batchOption =
        app.add_option("--batch", batch.input, "Calculate every building of a CSV file")
            ->type_name("IN.csv");
    app.add_option("--output", batch.output, "Write the batch result here (default: stdout)")
        ->type_name("OUT.csv")
        ->needs(batchOption);
    app.add_option("--jobs", batch.jobs, "Rows computed in parallel (default: processors)")
        ->check(CLI::Range(1u, 256u))
        ->needs(batchOption);
    app.add_flag("--labels", batch.labels, "Batch header with the windows' Russian labels")
        ->needs(batchOption);
    app.add_option(
           "--report", options.reportPath,
           "Also write the report (with --batch: the summary), as PDF or ODT by the extension")
        ->type_name("OUT.pdf|OUT.odt");
    app.add_flag("--frame", options.frame,
                 "The report's sheets in the frame with the title block of design documentation")
        ->needs("--report");
    app.add_flag("--exact", options.exact,
                 "The steps of the report put in every digit the program displays")
        ->needs("--report");
    app.add_option("--digits", options.digits,
                   "Places after the comma of a unit in the report's tables: UNIT=N, N from 0 to "
                   "15; UNIT one of "
                   "MW, Gcal/h, MWh, Gcal, m3/h, m3 (repeatable)")
        ->type_name("UNIT=N")
        ->allow_extra_args(false)
        ->needs("--report");
    app.footer(FieldsHelp());
    app.allow_extras();  // worded here, in Russian
}

// Parses the arguments; the exit status when that ends the program (help, a usage error).
std::optional<int> Parse(CLI::App& app, std::span<const std::string> args, std::ostream& out,
                         std::ostream& err) {
    std::vector<std::string> argv{"heatload-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<const char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp&) {
        try {
            WriteOut(out, app.help());
        } catch (const FileProblem& problem) {
            return ReportProblem(err, problem.message, kExitUsage);
        }
        return kExitCompleted;
    } catch (const CLI::ParseError& error) {
        return ReportProblem(err, ParseProblem(error), kExitUsage);
    }
    if (!app.remaining().empty()) {
        return ReportProblem(
            err, "лишний аргумент «" + EchoedText(app.remaining().front()) + "» (см. --help)",
            kExitUsage);
    }
    return std::nullopt;
}

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err, bool errIsTerminal,
        const ReportWriter* reports) {
    CLI::App app{kDescription};
    CliOptions options;
    DeclareOptions(app, options);
    if (const std::optional<int> status = Parse(app, args, out, err)) return *status;

    std::optional<ReportRequest> report;
    BatchOptions& batch = options.batch;
    try {
        report = ReportRequestOf(options.reportPath, options.frame, reports);
        if (report) {
            for (const std::string& digits : options.digits) ApplyDigits(report->precision, digits);
            if (options.exact) report->substitution = Substitution::Exact;
        }
        // With a batch, `--set` gives only the summary's title block, and only with its report.
        if (!batch.input.empty() && !options.settings.empty()) {
            if (!report)
                throw UsageError{"--set с --batch задает сведения сводного отчета и ждет --report"};
            report->summaryDetails = SummaryDetails(options.settings);
        }
    } catch (const UsageError& error) {
        return ReportProblem(err, error.message, kExitUsage);
    }

    if (!batch.input.empty()) {
        batch.progress = errIsTerminal;
        return report ? RunBatchWithReport(batch, *report, *reports, out, err)
                      : RunBatch(batch, out, err);
    }
    return RunOnce(options.settings, report, reports, out, err);
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal, const ReportWriter* reports) {
    try {
        return Run(args, out, err, errIsTerminal, reports);
    } catch (const std::exception& failure) {
        return ReportProblem(err, InternalProblem(failure), kExitInternal);
    }
}

}  // namespace heatload

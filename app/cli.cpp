// The command-line front end: its arguments, one run printed as JSON, or a batch.
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>

#include "batch/batch.h"
#include "batch/building_run.h"
#include "batch/text_checks.h"
#include "engine/engine.h"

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
    return FieldKey(field) + " takes an entry index from " +
           std::to_string(info.editableChoice ? -1 : 0) + " to " +
           std::to_string(info.entries.size() - 1) + ", not '" + std::string(text) + "'";
}

void ApplySetting(FieldSet& fields, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) {
        throw UsageError{"--set needs WINDOW.FIELD=TEXT, got '" + setting + "'"};
    }
    const std::string key = setting.substr(0, equals);
    const std::string text = setting.substr(equals + 1);
    const std::optional<Field> field = FieldFromKey(key);
    if (!field) throw UsageError{"unknown field '" + key + "' (see --help for the keys)"};
    if (!IsValidUtf8(text)) throw UsageError{"the text for " + key + " is not valid UTF-8"};
    if (!PutFieldText(fields, *field, text)) throw UsageError{ChoiceRangeMessage(*field, text)};
}

nlohmann::ordered_json ResultJson(const FieldSet& fields, const SheetLines& sheet,
                                  const std::optional<RunFailure>& failure) {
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
    return result;
}

int RunOnce(const std::vector<std::string>& settings, std::ostream& out, std::ostream& err) {
    FieldSet fields;
    try {
        for (const std::string& setting : settings) ApplySetting(fields, setting);
    } catch (const UsageError& error) {
        return ReportProblem(err, error.message, kExitUsage);
    }
    const ReferenceGrids grids = LoadReferenceGrids();
    SheetLines sheet;
    Engine engine(grids, fields, sheet);
    const std::optional<RunFailure> failure = RunCalculation(engine);
    out << ResultJson(fields, sheet, failure).dump(2, ' ', false,
                                                   nlohmann::json::error_handler_t::replace)
        << '\n';
    return failure ? kExitRunFailed : kExitCompleted;
}

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
        bool errIsTerminal) {
    CLI::App app{
        "heatload-cli: design hourly and annual heat loads and the gas consumption of one\n"
        "building by the method of specific indicators, run once on the default field set\n"
        "with the named fields replaced. Prints one JSON object: fields, sheet, error, context.\n"
        "Exit status: 0 the run completed, 1 it stopped on a failure, 2 usage error.\n"
        "With --batch, one run per row of a ';'-separated UTF-8 file whose header names the\n"
        "input columns by the same keys (and the optional descriptive columns 'name',\n"
        "'address', 'customer', 'organisation', 'author', copied through); the results are\n"
        "written as one such file with a closing 'Итого' row. Exit status: 0 every row completed,\n"
        "1 some rows failed, 2 the file is malformed or cannot be read or written.\n"
        "Either way: 3 internal failure (such as memory running out); 128+N interrupted by\n"
        "signal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP), the output file left as it was."};
    app.name("heatload-cli");
    std::vector<std::string> settings;
    app.add_option("--set", settings, "Replace a field's text: WINDOW.FIELD=TEXT (repeatable)")
        ->type_name("WINDOW.FIELD=TEXT")
        ->allow_extra_args(false);
    BatchOptions batch;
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
    app.footer(FieldsHelp());

    std::vector<std::string> argv{"heatload-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<const char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitCompleted;
    } catch (const CLI::ParseError& error) {
        return ReportProblem(err, error.what(), kExitUsage);
    }

    if (!batch.input.empty()) {
        if (!settings.empty()) {
            return ReportProblem(err, "--set cannot be combined with --batch (put the value in a column)",
                           kExitUsage);
        }
        batch.progress = errIsTerminal;
        return RunBatch(batch, out, err);
    }

    return RunOnce(settings, out, err);
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
    try {
        return Run(args, out, err, errIsTerminal);
    } catch (const std::exception& failure) {
        return ReportProblem(err, std::string("internal error: ") + failure.what(), kExitInternal);
    }
}

}  // namespace heatload

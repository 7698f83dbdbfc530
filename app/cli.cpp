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
#include "app/cli_climate.h"
#include "app/cli_digits.h"
#include "app/cli_messages.h"
#include "batch/batch.h"
#include "batch/building_run.h"
#include "engine/engine.h"
#include "engine/input_checks.h"
#include "storage/file_problem.h"
#include "storage/interrupt_cleanup.h"
#include "storage/result_file.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// A usage error: the one line on standard error that names the problem.
struct UsageError {
    // Caught in RunOnce and Run, where ReportProblem prints it with the usage exit status.
    std::string message;
};

// A field as the report names it, in correct Russian with its unit.
std::string Described(const FieldInfo& info) {
    // Uses the report label's text when it has one, otherwise the window label, followed by ',
    // unit' when a unit is set.
    const ReportLabel& label = info.reportLabel;
    std::string text(label.text.empty() ? info.label : label.text);
    if (!label.unit.empty()) text.append(", ").append(label.unit);
    return text;
}

// Builds the --help footer, one line per field. A choice field shows its first report entry as
// item 0, or its default text when the report label lists no entries.
std::string FieldsHelp() {
    std::ostringstream help;
    help << "Поля (КЛЮЧ: что в нем [текст по умолчанию]); поле-список принимает номер пункта:\n";
    for (const FieldInfo& info : AllFields()) {
        help << "  " << FieldKey(info.field) << ": " << Described(info) << " [";
        if (IsChoice(info.field)) {
            const ReportLabel& label = info.reportLabel;
            help << "0: " << (label.entries.empty() ? info.defaultText : label.entries.front());
        } else {
            help << '"' << info.defaultText << '"';
        }
        help << "]\n";
    }
    return help.str();
}

// The range starts at -1 for an editable choice and at 0 otherwise, and ends at the last entry;
// three entries give 0 to 2, or -1 to 2 when editable.
std::string ChoiceRangeMessage(Field field, std::string_view text) {
    const FieldInfo& info = InfoOf(field);
    return FieldKey(field) + " — номер пункта списка от " +
           std::to_string(info.editableChoice ? -1 : 0) + " до " +
           std::to_string(info.entries.size() - 1) + ", а не «" + EchoedText(text) + "»";
}

// A `--set` puts a text into a field, or into a descriptive entry of the report's title block
// and sheets (name, address, …, approver), which is no field of the run.
void ApplySetting(FieldSet& fields, Building& details, const std::string& setting) {
    // Splits at the first '=', so the text may itself contain '='; 'a.b=x=y' gives key 'a.b' and
    // text 'x=y'. A key that names both a detail and a field goes to the detail. The UTF-8 check
    // comes before any change, so a refused setting leaves fields and details untouched.
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) {
        throw UsageError{"--set ждет WINDOW.FIELD=TEXT, а не «" + EchoedText(setting) + "»"};
    }
    const std::string key = setting.substr(0, equals);
    const std::string text = setting.substr(equals + 1);
    const std::optional<Field> field = FieldFromKey(key);
    std::optional<Detail> detail = DetailFromKey(key);
    if (detail && IndexOf(*detail) >= kEnteredDetailCount) detail.reset();  // --locality's to set
    if (!field && !detail)
        throw UsageError{"неизвестное поле «" + EchoedText(key) + "» (ключи полей — в --help)"};
    if (!IsValidUtf8(text)) throw UsageError{"текст для " + key + " не в кодировке UTF-8"};
    if (detail) {
        details.SetDetailText(*detail, text);
    } else if (!PutFieldText(fields, *field, text)) {
        throw UsageError{ChoiceRangeMessage(*field, text)};
    }
}

std::string Lowered(std::string text) {
    // Lowers ASCII letters byte by byte; the cast through unsigned char keeps tolower defined for
    // bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The title block's entries `--set` gives the summary of a batch; a field's key is refused, since
// a batch takes its inputs from its file's columns.
DocumentDetails SummaryDetails(const std::vector<std::string>& settings) {
    // The key is taken up to the first '=', or the whole setting when there is none, and a field
    // key is refused. Other settings go through ApplySetting with a throwaway field set, so they
    // get the same messages as in a single run. Only the entered details are copied out.
    Building given;
    for (const std::string& setting : settings) {
        const std::string key = setting.substr(0, setting.find('='));
        if (FieldFromKey(key)) {
            throw UsageError{"--set " + EchoedText(key) +
                             " не сочетается с --batch (задайте значение столбцом файла)"};
        }
        FieldSet unused;
        ApplySetting(unused, given, setting);
    }
    DocumentDetails details;
    for (const DetailInfo& info : EnteredDetails())
        details.SetText(info.detail, given.DetailText(info.detail));
    return details;
}

std::optional<ReportRequest> ReportRequestOf(const std::string& path, bool frame,
                                             const ReportWriter* reports) {
    // An empty path means no report. Names and extensions are compared lowercased, so 'Out.PDF' is
    // a PDF. A name that is nothing but '.pdf' or '.odt' is refused before the extension test
    // could accept it.
    if (path.empty()) return std::nullopt;
    if (reports == nullptr) {
        throw UsageError{"для --report heatload-cli собирается с окнами Qt (HEATLOAD_BUILD_UI=ON)"};
    }
    const std::string extension = Lowered(std::filesystem::path(path).extension().string());
    // A name that is only the extension is a hidden file to the system, most likely a name lost.
    const std::string name = Lowered(std::filesystem::path(path).filename().string());
    if (name == ".pdf" || name == ".odt") {
        throw UsageError{"--report: у файла «" + EchoedPath(path) +
                         "» нет имени, только расширение (задайте ИМЯ" + name + ")"};
    }
    if (extension == ".pdf") return ReportRequest{path, ReportFormat::Pdf, frame};
    if (extension == ".odt") return ReportRequest{path, ReportFormat::Odt, frame};
    throw UsageError{"--report пишет OUT.pdf или OUT.odt, а не «" + EchoedPath(path) + "»"};
}

nlohmann::ordered_json ResultJson(const FieldSet& fields, const SheetLines& sheet,
                                  const std::optional<RunFailure>& failure,
                                  const InputWarnings& warnings) {
    // ordered_json keeps keys in insertion order: fields in AllFields order, then sheet, error,
    // context and warnings. A choice field is written as its index in a string, the same form
    // --set takes. error and context are null when the run completed.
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
    // A failed write to standard output surfaces from Complete as FileProblem, which callers turn
    // into the usage exit status.
    ResultFile standardOutput(out);
    standardOutput.Write(text);
    standardOutput.Complete();
}

// One run printed as JSON and, when asked and the run completed, its report written: the
// report's file is made before the run, so that a folder it cannot be written in stops the
// run, and replaces the old one only once the JSON arrived.
int RunOnce(const std::vector<std::string>& settings, const ClimateChoice& climate,
            const std::optional<ReportRequest>& report, const ReportWriter* reports,
            std::ostream& out, std::ostream& err) {
    FieldSet fields;
    Building details;
    ApplyClimate(climate, fields, details);  // a --set of a climate field wins, as a typed value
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
        // Warnings are checked against the current year and the chosen climate; they only go into
        // the JSON.
        warnings.Check(fields, CurrentYear());
        AddClimateWarnings(climate, fields, warnings);
        // Indents by two spaces, keeps non-ASCII text as UTF-8 rather than escaping it, and
        // replaces invalid UTF-8 instead of throwing, so unusual field text cannot stop the
        // output.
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
    // Empty when --report is absent, which ReportRequestOf reads as no report.
    std::string reportPath;
    bool frame = false;
    ClimateOptions climate;
    bool exact = false;
    // Raw UNIT=N texts, applied to the report's precision in Run.
    std::vector<std::string> digits;
};

constexpr const char* kDescription =
    "heatload-cli: расчетные часовые и годовые тепловые нагрузки и расход природного газа\n"
    "одного здания по методу удельных показателей. Один расчет на исходных данных по\n"
    "умолчанию, в которых заменены названные поля; печатает один объект JSON: fields,\n"
    "sheet, error, context, warnings (проверки исходных данных, которые расчет не\n"
    "останавливают).\n"
    "Код завершения: 0 — расчет выполнен, 1 — расчет остановлен на ошибке, 2 — неверные\n"
    "аргументы или вывод не записан.\n"
    "--report OUT.pdf|OUT.odt пишет также отчет о расчете, если расчет не остановлен\n"
    "(2, если отчет не записан); --set name=, address=, customer=, organisation=,\n"
    "author= заполняют его титульный лист, designation=, stage= (П, Р), checker=,\n"
    "norm_controller=, approver= — основную надпись и подписи листов; --frame рисует\n"
    "каждый лист в рамке с основной надписью проектной документации; --exact подставляет\n"
    "в формулы шагов все цифры, --digits UNIT=N задает число знаков единицы в таблицах.\n"
    "С --batch — один расчет на строку файла UTF-8 с разделителем «;», заголовок\n"
    "которого называет столбцы исходных данных теми же ключами (и необязательные\n"
    "описательные столбцы name, address, customer, organisation, author, designation,\n"
    "stage, checker, norm_controller, approver, переносимые как есть, и climate_locality,\n"
    "climate_region, climate_source, заполняющие климатические поля); результаты\n"
    "пишутся одним таким файлом с итоговой строкой «Итого». Код завершения: 0 — все\n"
    "строки рассчитаны, 1 — часть строк не рассчитана или итог переполнился, 2 — файл\n"
    "неправилен (поле больше 1 МиБ, запись больше 16 МиБ), не читается или не\n"
    "записывается (в том числе нет доступа), или не составлен сводный отчет.\n"
    "В обоих случаях: 3 — внутренний сбой (например, не хватило памяти); 128+N — работа\n"
    "прервана сигналом N (130 SIGINT, 143 SIGTERM, 129 SIGHUP); при 2, 3 и 128+N файл\n"
    "результатов и отчет остаются прежними.\n"
    "С --batch параметр --report пишет сводный отчет по зданиям и отчет каждого здания;\n"
    "--set name=, address= и другие сведения основной надписи относятся к самому сводному\n"
    "отчету.\n"
    "--locality НАЗВАНИЕ [--region РЕГИОН] заполняет расчетную температуру наружного\n"
    "воздуха, продолжительность и среднюю температуру отопительного периода и скорость\n"
    "ветра (--wind period|jan) по СП 131.13330.2012, табл. 3.1, или по --climate-file\n"
    "ФАЙЛ.csv; неизвестное название — ошибка аргументов с ближайшими названиями. С --batch\n"
    "то же делают столбцы climate_locality и climate_region для своей строки; собственная\n"
    "ячейка строки важнее, с предупреждением.\n"
    "Сообщения в стандартном потоке ошибок — на русском языке, причины, названные\n"
    "системой, тоже; \"error\" в JSON и столбец ошибки файла результатов сохраняют\n"
    "собственные тексты расчета.";

// The parser's own words in Russian: the usage line, the group of the options, the help key.
void RussianHelp(CLI::App& app) {
    // option_defaults applies only to options added afterwards, so this must run before
    // DeclareOptions adds any.
    const auto formatter = app.get_formatter();
    formatter->label("Usage", "Запуск");
    formatter->label("OPTIONS", "ПАРАМЕТРЫ");
    formatter->label("REQUIRED", "ОБЯЗАТЕЛЕН");
    formatter->label("Needs", "Требует");
    formatter->label("Excludes", "Исключает");
    app.option_defaults()->group("Параметры");
    app.set_help_flag("-h,--help", "Показать эту справку и выйти");
}

void DeclareOptions(CLI::App& app, CliOptions& options) {
    app.name("heatload-cli");
    RussianHelp(app);
    // allow_extra_args(false) makes each --set take exactly one value, so several settings need
    // the option repeated.
    app.add_option("--set", options.settings,
                   "Заменить текст поля: WINDOW.FIELD=TEXT (можно повторять)")
        ->type_name("WINDOW.FIELD=TEXT")
        ->allow_extra_args(false);
    BatchOptions& batch = options.batch;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1; --jobs
    // overrides this default.
    batch.jobs = std::max(1u, std::thread::hardware_concurrency());
    CLI::Option* batchOption =
        app.add_option("--batch", batch.input, "Рассчитать каждое здание файла CSV")
            ->type_name("IN.csv");
    app.add_option("--output", batch.output,
                   "Записать результаты сюда (по умолчанию — в стандартный вывод)")
        ->type_name("OUT.csv")
        ->needs(batchOption);
    app.add_option("--jobs", batch.jobs,
                   "Строк, рассчитываемых одновременно (по умолчанию — по числу процессоров)")
        ->type_name("N")
        ->check(CLI::Range(1u, 256u).description("от 1 до 256"))
        ->needs(batchOption);
    app.add_flag("--labels", batch.labels, "Заголовок результатов с подписями полей окон")
        ->needs(batchOption);
    app.add_option("--report", options.reportPath,
                   "Записать также отчет (с --batch — сводный), PDF или ODT по расширению")
        ->type_name("OUT.pdf|OUT.odt");
    app.add_flag("--frame", options.frame,
                 "Листы отчета в рамке с основной надписью проектной документации")
        ->needs("--report");
    DeclareClimateOptions(app, options.climate);
    app.add_flag("--exact", options.exact,
                 "Подставлять в формулы шагов отчета все цифры, как их показывает программа")
        ->needs("--report");
    app.add_option("--digits", options.digits,
                   "Знаков после запятой единицы в таблицах отчета: UNIT=N, N от 0 до 15; "
                   "UNIT — MW, Gcal/h, MWh, Gcal, m3/h, m3 (можно повторять)")
        ->type_name("UNIT=N")
        ->allow_extra_args(false)
        ->needs("--report");
    app.footer(FieldsHelp());
    // Unknown arguments are not a parse error; they stay in remaining(), which Parse reports with
    // its own message.
    app.allow_extras();  // worded here, in Russian
}

// Parses the arguments; the exit status when that ends the program (help, a usage error).
std::optional<int> Parse(CLI::App& app, std::span<const std::string> args, std::ostream& out,
                         std::ostream& err) {
    // The parser expects argv[0] to be the program name, so one is put in front. The pointers
    // borrow argv's strings, which live until parsing ends.
    std::vector<std::string> argv{"heatload-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<const char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp&) {
        try {
            // Help is written through WriteOut, so a closed or full standard output gives the
            // usage status rather than a silent success.
            WriteOut(out, app.help());
        } catch (const FileProblem& problem) {
            return ReportProblem(err, problem.message, kExitUsage);
        }
        return kExitCompleted;
    } catch (const CLI::ParseError& error) {
        return ReportProblem(err, ParseProblem(error), kExitUsage);
    }
    // Only the first leftover argument is named.
    if (!app.remaining().empty()) {
        return ReportProblem(
            err, "лишний аргумент «" + EchoedText(app.remaining().front()) + "» (см. --help)",
            kExitUsage);
    }
    return std::nullopt;
}

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err, bool errIsTerminal,
        const ReportWriter* reports) {
    // Settles the report request first, then the climate, then runs either the batch or one
    // calculation. Any usage, digits or climate problem returns before anything is read or
    // written.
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
    } catch (const DigitsProblem& problem) {
        return ReportProblem(err, problem.message, kExitUsage);
    }

    ClimateChoice climate;
    try {
        climate = ResolveClimate(options.climate, !batch.input.empty());
    } catch (const ClimateOptionProblem& problem) {
        return ReportProblem(err, problem.message, kExitUsage);
    }
    // The batch keeps a pointer to the climate directory; climate lives until Run returns, after
    // the batch has ended.
    batch.climate = &climate.Directory();
    batch.wind = climate.wind;
    if (!batch.input.empty()) {
        // The progress line is shown only when standard error is a terminal.
        batch.progress = errIsTerminal;
        return ExitStatusOf(report ? RunBatchWithReport(batch, *report, *reports, out, err)
                                   : RunBatch(batch, out, err));
    }
    return RunOnce(options.settings, climate, report, reports, out, err);
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal, const ReportWriter* reports) {
    // Any std::exception not handled inside Run, running out of memory for example, ends with the
    // internal status and one message.
    try {
        return Run(args, out, err, errIsTerminal, reports);
    } catch (const std::exception& failure) {
        return ReportProblem(err, InternalProblem(failure), kExitInternal);
    }
}

}  // namespace heatload

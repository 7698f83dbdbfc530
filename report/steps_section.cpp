// The report's calculation: each step's formula, the numbers put in, its result and source,
// rendered from the steps' notation.
#include <algorithm>
#include <stdexcept>
#include <variant>

#include "engine/engine.h"
#include "engine/steps.h"
#include "report/figures.h"
#include "report/formula_lines.h"
#include "report/printed_sheet.h"
#include "report/sections.h"
#include "report/utf8.h"

namespace heatload {
namespace {

const QChar kNbsp(0x00a0);
// The document's layout unit is a pixel of a 96 dpi screen.
constexpr double kLayoutUnitsPerMm = 96 / 25.4;
// The share of the text's width a formula's line may take.
constexpr double kFormulaShare = 0.97;

// A number put into a formula: negative ones in brackets.
QString Bracketed(const QString& text) {
    return text.startsWith(QChar(0x2212)) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// The unit a step gives a coefficient or an intermediate quantity in, which a later step puts in.
std::string_view UnitOfResult(const std::variant<Field, Coefficient, Intermediate>& result) {
    for (const RunStepRecord& record : RunSteps()) {
        for (const CalculationStep& step : record.shown) {
            if (step.result == result) return step.unit;
        }
    }
    return {};
}

// The steps of one building, as its run left the fields and coefficients.
class StepsText {
  public:
    explicit StepsText(const ReportSource& source) : source_(source) {}

    // The step's title, formula, numbers, result and source as one paragraph.
    QString Paragraph(const CalculationStep& step) const;
    bool Shows(const CalculationStep& step) const;

  private:
    // How a value is put into a text: a formula brackets a negative one, a caption does not.
    enum class Put { InFormula, InCaption };
    QString Value(std::string_view key, Put put) const;
    // Whether a figure is the user's input, which stays ungrouped as the inputs' table has it
    // (a year of construction is no quantity to group), or one the run computed.
    enum class Kind { Input, Computed };
    QString Figure(std::string_view text, std::string_view unit, Kind kind = Kind::Computed) const;
    FormulaText Render(std::string_view notation, Put put = Put::InFormula) const;
    QString Result(const CalculationStep& step) const;
    FormulaText Line(const CalculationStep& step) const;

    const ReportSource& source_;
};

// A figure of a step in its unit: rounded for reading, a computed one with its digits grouped as
// in the tables, or every digit the program displays.
QString StepsText::Figure(std::string_view text, std::string_view unit, Kind kind) const {
    if (source_.substitution == Substitution::Exact) return DocumentNumber(text);
    const QString rounded =
        DocumentNumber(SignificantText(text, kStepDigits, PlacesOf(source_.precision, unit)));
    return kind == Kind::Computed ? GroupedFigure(rounded) : rounded;
}

// The text of a field, coefficient or intermediate named in a step, as it is put into a formula.
QString StepsText::Value(std::string_view key, Put put) const {
    const auto shown = [put](const QString& text) {
        return put == Put::InFormula ? Bracketed(text) : text;
    };
    if (const std::optional<Field> field = FieldFromKey(key)) {
        if (IsChoice(*field)) return ChoiceText(source_.fields, *field);
        const bool input = std::ranges::find(InputFields(), *field) != InputFields().end();
        const Kind kind = input ? Kind::Input : Kind::Computed;
        return shown(
            Figure(source_.fields.FieldText(*field), InfoOf(*field).reportLabel.unit, kind));
    }
    for (const CoefficientInfo& info : AllCoefficients()) {
        if (info.key == key) {
            return shown(Figure(source_.coefficients.Value(info.coefficient),
                                UnitOfResult(info.coefficient)));
        }
    }
    if (const std::optional<Intermediate> quantity = IntermediateFromKey(key)) {
        return shown(Figure(IntermediateText(*quantity, source_.fields), UnitOfResult(*quantity)));
    }
    throw std::logic_error("a calculation step names no field or coefficient '" + std::string(key) +
                           "'");
}

// Turns the steps' notation into runs of text: sub- and superscripts, values put in.
FormulaText StepsText::Render(std::string_view notation, Put put) const {
    FormulaText runs;
    std::size_t i = 0;
    while (i < notation.size()) {
        const char c = notation[i];
        const bool script = (c == '_' || c == '^') && notation.substr(i + 1).starts_with('{');
        if (script || c == '{') {
            const std::size_t open = script ? i + 1 : i;
            const std::size_t close = notation.find('}', open);
            const std::string_view inner = notation.substr(open + 1, close - open - 1);
            if (!script) {
                runs.append({Value(inner, put)});
            } else {
                runs.append(
                    {FromUtf8(inner), c == '_' ? FormulaRun::Style::Sub : FormulaRun::Style::Sup});
            }
            i = close + 1;
        } else {
            const std::size_t next = notation.find_first_of("_^{", i + 1);
            const std::size_t end = next == std::string_view::npos ? notation.size() : next;
            runs.append({FromUtf8(notation.substr(i, end - i))});
            i = end;
        }
    }
    return runs;
}

// The step's figure as the program displays or logs it, or rounded, with its unit.
QString StepsText::Result(const CalculationStep& step) const {
    QString result;
    if (const auto* coefficient = std::get_if<Coefficient>(&step.result)) {
        result = Figure(source_.coefficients.Value(*coefficient), step.unit);
    } else if (const auto* quantity = std::get_if<Intermediate>(&step.result)) {
        result = Figure(IntermediateText(*quantity, source_.fields), step.unit);
    } else {
        result = Figure(source_.fields.FieldText(std::get<Field>(step.result)), step.unit);
    }
    if (result == FromUtf8(kNoVentilationText))
        return QStringLiteral("для жилого здания не считается");
    if (!step.unit.empty()) result += kNbsp + FromUtf8(step.unit);
    return result;
}

bool StepsText::Shows(const CalculationStep& step) const {
    switch (step.applies) {
        case CalculationStep::Applies::Residential:
            return source_.residential;
        case CalculationStep::Applies::Public:
            return !source_.residential;
        case CalculationStep::Applies::Always:
            break;
    }
    return true;
}

// The formula, the numbers put in and the result, as one line of runs.
FormulaText StepsText::Line(const CalculationStep& step) const {
    FormulaText line = Render(step.formula);
    if (step.kind == CalculationStep::Kind::Statement) {
        line.append({QStringLiteral(": ") + Result(step)});
        return line;
    }
    if (!step.numbers.empty()) {
        line.append({QStringLiteral(" = ")});
        line.append(Render(step.numbers));
    }
    line.append({QStringLiteral(" = ")});
    line.append({Result(step), FormulaRun::Style::Bold});
    return line;
}

QString StepsText::Paragraph(const CalculationStep& step) const {
    // A line wider than the text breaks at its signs, a little short of the edge, so that a
    // word processor measuring the font its own way has no need to break it again.
    const double width = std::min(TextAreaOf(false).width, TextAreaOf(true).width) *
                         kLayoutUnitsPerMm * kFormulaShare;
    QString html = QStringLiteral("<p><b>") + FormulaHtml(Render(step.title, Put::InCaption)) +
                   QStringLiteral("</b><br/>") + FormulaLinesHtml(Line(step), width);
    QString source = FormulaHtml(Render(step.source, Put::InCaption));
    if (step.climate) source += QStringLiteral("; ") + source_.climateSource.toHtmlEscaped();
    return html + QStringLiteral("<br/><span style=\"font-size:8pt\"><i>Источник: ") + source +
           QStringLiteral(".</i></span></p>");
}

}  // namespace

void AppendSteps(QString& html, const ReportSource& source) {
    // The calculation goes on from the inputs, so that no sheet is left mostly empty before it.
    html += HtmlHeading(source.numbering.Section("Расчет"));
    const StepsText steps(source);
    for (const RunStepRecord& record : RunSteps()) {
        for (const CalculationStep& step : record.shown) {
            if (steps.Shows(step)) html += steps.Paragraph(step);
        }
    }
}

}  // namespace heatload

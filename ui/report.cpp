// The report of a calculation: its document, the clipboard tables, the PDF and ODT files.
#include "ui/report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextFrame>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <variant>

#include "batch/file_problem.h"
#include "batch/interrupt_cleanup.h"
#include "batch/result_file.h"
#include "batch/text_checks.h"
#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/steps.h"
#include "engine/units.h"
#include "ui/controls.h"
#include "ui/report_chart.h"
#include "ui/report_odt.h"
#include "ui/report_page.h"
#include "ui/report_text.h"

#ifndef HEATLOAD_VERSION
#error "the build passes the project's version as HEATLOAD_VERSION"
#endif

namespace heatload {
namespace {

const QChar kNbsp(0x00a0);
// Marks the place of a chart in the HTML until the chart object takes it.
const QChar kChartMark(0xe000);

// The clipboard keeps the windows' labels and units: it pastes what the window shows.
QString UnitOf(Field field) { return FromUtf8(InfoOf(field).unit); }

// The label without the unit it ends in, since the unit has a column of its own.
QString NameOf(Field field) { return QString::fromStdString(FieldName(field)); }

// The report's own wording of a field, its unit, and both as one caption.
QString ReportName(Field field) { return FromUtf8(InfoOf(field).reportLabel.text); }
QString ReportUnit(Field field) { return FromUtf8(InfoOf(field).reportLabel.unit); }
QString ReportCaption(Field field) {
    const QString unit = ReportUnit(field);
    return unit.isEmpty() ? ReportName(field) : ReportName(field) + QStringLiteral(", ") + unit;
}

QString Text(const FieldAccess& fields, Field field) { return FromUtf8(fields.FieldText(field)); }

// A choice field in the report's wording of its entry; free text as it was typed.
QString ChoiceText(const FieldAccess& fields, Field field) {
    const auto& entries = InfoOf(field).reportLabel.entries;
    const int index = fields.SelectedIndex(field);
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) return FromUtf8(entries[index]);
    return Text(fields, field);
}

// A field as the document prints it: a choice in words, a figure with the minus sign.
QString Shown(const FieldAccess& fields, Field field) {
    return IsChoice(field) ? ChoiceText(fields, field) : DocumentNumber(fields.FieldText(field));
}

// A number put into a formula: negative ones in brackets.
QString Bracketed(const QString& text) {
    return text.startsWith(QChar(0x2212)) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }
QString Cell(const QString& text) { return HtmlCell(text); }
QString Figure(const QString& text) { return HtmlFigure(text); }

// A figure in Гкал/ч or Гкал beside its МВт or МВт·ч, as the program converts.
std::string InGcal(std::string_view text) {
    if (text == kNoVentilationText) return std::string(text);
    try {
        return WriteNumber(MegawattsToGcal(ReadNumber(text)));
    } catch (const Failure&) {
        return std::string(text);
    }
}

QString Rounded(std::string_view text, int places) { return RoundedFigure(text, places); }

// The inputs in the groups of the windows.
struct InputGroup {
    const char* caption;
    std::initializer_list<Field> fields;
    bool climate;
};
const InputGroup kInputGroups[] = {
    {"Климатические данные",
     {Field::MainEdit2, Field::MainEdit6, Field::MainEdit11, Field::MainEdit12}, true},
    {"Данные по зданию",
     {Field::MainEdit3, Field::MainEdit5, Field::MainEdit4, Field::MainComboBox1, Field::MainEdit7}, false},
    {"Горячее водоснабжение",
     {Field::SettingsComboBox2, Field::SettingsComboBox3, Field::SettingsComboBox4, Field::SettingsEdit1,
      Field::SettingsEdit2, Field::SettingsEdit7, Field::SettingsEdit6, Field::SettingsEdit5,
      Field::SettingsEdit3, Field::SettingsEdit8, Field::SettingsEdit9},
     false},
    {"Общие сведения", {Field::SettingsEdit4, Field::SettingsComboBox1}, false},
    {"Топливо (природный газ) и теплогенерирующая установка",
     {Field::SettingsEdit10, Field::SettingsEdit11}, false},
};

// The result groups of the document, in the order of ResultGroups(): the headings of the
// figure columns and the places each is rounded to.
struct ResultColumns {
    const char* unit;
    int ReportPrecision::*places;
    const char* gcalUnit;  // the column in Гкал/ч or Гкал, if the group has one
    int ReportPrecision::*gcalPlaces;
};
const ResultColumns kResultColumns[] = {
    {"МВт", &ReportPrecision::megawatts, "Гкал/ч", &ReportPrecision::gcalPerHour},
    {"МВт·ч", &ReportPrecision::megawattHours, "Гкал", &ReportPrecision::gcal},
    {"нм³", &ReportPrecision::gasPerYear, nullptr, nullptr},
    {"нм³/ч", &ReportPrecision::gasPerHour, nullptr, nullptr},
};

// Appends one building's report to the HTML and its charts to theirs.
class ReportText {
public:
    ReportText(const FieldAccess& fields, const CoefficientValues& coefficients,
               const ReportPrecision& precision, ReportHtml& report)
        : f_(fields), c_(coefficients), precision_(precision),
          residential_(IsResidential(fields.SelectedIndex(Field::MainComboBox1))),
          html_(report.html), charts_(report.charts) {}

    void Build(const ReportTitle& title, const QString& failure) {
        AppendTitleBlock(html_, title);
        Inputs();
        if (!failure.isEmpty()) {
            Heading("Расчет остановлен");
            html_ += QStringLiteral("<p>") + Escaped(failure) + QStringLiteral("</p>");
        } else {
            Steps();
            Results();
            Charts();
            ExactFigures();
        }
    }

private:
    QString K(Coefficient coefficient) const { return DocumentNumber(c_.Value(coefficient)); }

    // A section heading; the calculation, the results, the charts and the appendix each begin
    // a page of their own.
    void Heading(const char* text, bool newPage = false) {
        html_ += newPage ? QStringLiteral("<h3 style=\"page-break-before:always\">") : QStringLiteral("<h3>");
        html_ += QString::fromUtf8(text) + QStringLiteral("</h3>");
    }
    void Paragraph(const QString& text) {
        html_ += QStringLiteral("<p>") + Escaped(text) + QStringLiteral("</p>");
    }

    void TableStart(std::initializer_list<QString> headings, std::initializer_list<int> widths) {
        html_ += HtmlTableStart(headings, widths);
    }

    void Inputs();
    // How a value is put into a text: a formula brackets a negative one, a caption does not.
    enum class Put { InFormula, InCaption };
    QString Value(std::string_view key, Put put) const;
    QString Render(std::string_view notation, Put put = Put::InFormula) const;
    QString Result(const CalculationStep& step) const;
    bool Shows(const CalculationStep& step) const;
    void Steps();
    void Results();
    BarChart LoadChart() const;
    BarChart GasChart() const;
    ChartBar Bar(const char* label, Field field, int places, bool ventilation) const;
    void Charts();
    void ExactFigures();

    const FieldAccess& f_;
    const CoefficientValues& c_;
    const ReportPrecision& precision_;
    const bool residential_;
    QString& html_;
    QList<BarChart>& charts_;  // in the order their marks stand in the HTML
};

}  // namespace

void AppendTitleBlock(QString& html, const ReportTitle& title) {
    html += QStringLiteral("<h2 align=\"center\">") + Escaped(title.heading) + QStringLiteral("</h2>");
    const std::pair<const char*, QString> entries[] = {
        {"Объект", title.object},
        {"Адрес", title.address},
        {"Заказчик", title.customer},
        {"Проектная организация", title.organisation},
        {"Расчет выполнил", title.author},
        {"Дата расчета", title.calculated.date().toString(QStringLiteral("dd.MM.yyyy"))},
        {"Программа", ProgramNameAndVersion()},
    };
    html += QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
    for (const auto& [caption, value] : entries) {
        if (value.trimmed().isEmpty()) continue;
        // Control characters typed into the details are shown, not passed into the file.
        const QString shown = FromUtf8(EscapedControls(value.trimmed().toStdString()));
        html += QStringLiteral("<tr><td width=\"30%\">") + QString::fromUtf8(caption) +
                 QStringLiteral("</td><td width=\"70%\"><b>") + Escaped(shown) +
                 QStringLiteral("</b></td></tr>");
    }
    html += QStringLiteral("</table>");
    const auto paragraph = [&html](const QString& text) {
        html += QStringLiteral("<p>") + Escaped(text) + QStringLiteral("</p>");
    };
    paragraph(QStringLiteral("Метод расчета: по удельным показателям, МДК 4-05.2004, приложение 3."));
    paragraph(QStringLiteral("Источники исходных данных: ") + FromUtf8(kClimateSource) +
              QStringLiteral("; норма расхода воды на горячее водоснабжение — по СНиП 2.04.01-85, "
                             "приложение 3, или по норме органа местного самоуправления, введена "
                             "пользователем."));
}

namespace {

void ReportText::Inputs() {
    Heading("Исходные данные");
    for (const InputGroup& group : kInputGroups) {
        html_ += QStringLiteral("<p><b>") + QString::fromUtf8(group.caption) + QStringLiteral("</b>");
        if (group.climate) {
            html_ += QStringLiteral("<br/>Источник: ") + Escaped(FromUtf8(kClimateSource)) + QLatin1Char('.');
        }
        html_ += QStringLiteral("</p>");
        TableStart({QStringLiteral("Показатель"), QStringLiteral("Значение"), QStringLiteral("Ед. изм.")},
                   {62, 26, 12});
        for (Field field : group.fields) {
            const QString value = Shown(f_, field);
            html_ += QStringLiteral("<tr>") + Cell(ReportName(field)) +
                     (IsChoice(field) ? Cell(value) : Figure(value)) + Cell(ReportUnit(field)) +
                     QStringLiteral("</tr>");
        }
        html_ += QStringLiteral("</table>");
    }
}

// The text of a field, coefficient or intermediate named in a step, as it is put into a formula.
QString ReportText::Value(std::string_view key, Put put) const {
    const auto shown = [put](const QString& text) {
        return Escaped(put == Put::InFormula ? Bracketed(text) : text);
    };
    if (const std::optional<Field> field = FieldFromKey(key)) {
        return IsChoice(*field) ? Escaped(ChoiceText(f_, *field)) : shown(Shown(f_, *field));
    }
    for (const CoefficientInfo& info : AllCoefficients()) {
        if (info.key == key) return shown(K(info.coefficient));
    }
    if (const std::optional<Intermediate> quantity = IntermediateFromKey(key)) {
        return shown(DocumentNumber(IntermediateText(*quantity, f_)));
    }
    throw std::logic_error("a calculation step names no field or coefficient '" + std::string(key) + "'");
}

// Turns the steps' notation into HTML: sub- and superscripts, values put in, line breaks.
QString ReportText::Render(std::string_view notation, Put put) const {
    QString html;
    std::size_t i = 0;
    while (i < notation.size()) {
        const char c = notation[i];
        const bool script = (c == '_' || c == '^') && notation.substr(i + 1).starts_with('{');
        if (script || c == '{') {
            const std::size_t open = script ? i + 1 : i;
            const std::size_t close = notation.find('}', open);
            const std::string_view inner = notation.substr(open + 1, close - open - 1);
            if (!script) {
                html += Value(inner, put);
            } else {
                const QString tag = c == '_' ? QStringLiteral("sub") : QStringLiteral("sup");
                html += QLatin1Char('<') + tag + QLatin1Char('>') + Escaped(FromUtf8(inner)) +
                        QStringLiteral("</") + tag + QLatin1Char('>');
            }
            i = close + 1;
        } else if (c == '\n') {
            html += QStringLiteral("<br/>");
            ++i;
        } else {
            const std::size_t next = notation.find_first_of("_^{\n", i + 1);
            const std::size_t end = next == std::string_view::npos ? notation.size() : next;
            html += Escaped(FromUtf8(notation.substr(i, end - i)));
            i = end;
        }
    }
    return html;
}

// The step's figure exactly as the program displays or logs it, with its unit.
QString ReportText::Result(const CalculationStep& step) const {
    QString result;
    if (const auto* coefficient = std::get_if<Coefficient>(&step.result)) {
        result = K(*coefficient);
    } else if (const auto* quantity = std::get_if<Intermediate>(&step.result)) {
        result = DocumentNumber(IntermediateText(*quantity, f_));
    } else {
        result = Shown(f_, std::get<Field>(step.result));
    }
    if (!step.unit.empty() && result != FromUtf8(kNoVentilationText)) {
        result += kNbsp + FromUtf8(step.unit);
    }
    return result;
}

bool ReportText::Shows(const CalculationStep& step) const {
    switch (step.applies) {
        case CalculationStep::Applies::Residential: return residential_;
        case CalculationStep::Applies::Public: return !residential_;
        case CalculationStep::Applies::Always: break;
    }
    return true;
}

void ReportText::Steps() {
    Heading("Расчет", true);
    for (const CalculationStep& step : CalculationSteps()) {
        if (!Shows(step)) continue;
        html_ += QStringLiteral("<p><b>") + Render(step.title, Put::InCaption) + QStringLiteral("</b><br/>") +
                 Render(step.formula);
        if (step.kind == CalculationStep::Kind::Statement) {
            html_ += QStringLiteral(": ") + Escaped(Result(step));
        } else {
            if (!step.numbers.empty()) html_ += QStringLiteral(" = ") + Render(step.numbers);
            html_ += QStringLiteral(" = <b>") + Escaped(Result(step)) + QStringLiteral("</b>");
        }
        QString source = Render(step.source, Put::InCaption);
        if (step.climate) source += QStringLiteral("; ") + Escaped(FromUtf8(kClimateSource));
        html_ += QStringLiteral("<br/><span style=\"font-size:8pt\"><i>Источник: ") + source +
                 QStringLiteral(".</i></span></p>");
    }
}

void ReportText::Results() {
    Heading("Результаты расчета", true);
    Paragraph(QStringLiteral("Значения округлены: ") + QString::number(precision_.megawatts) +
              QStringLiteral(" — МВт, ") + QString::number(precision_.gcalPerHour) +
              QStringLiteral(" — Гкал/ч, ") + QString::number(precision_.megawattHours) +
              QStringLiteral(" — МВт·ч, ") + QString::number(precision_.gcal) + QStringLiteral(" — Гкал, ") +
              QString::number(precision_.gasPerHour) + QStringLiteral(" — нм³/ч, ") +
              QString::number(precision_.gasPerYear) +
              QStringLiteral(" — нм³ (знаков после запятой). Точные значения приведены в приложении."));
    std::size_t group = 0;
    for (const ResultGroup& results : ResultGroups()) {
        const ResultColumns& columns = kResultColumns[group++];
        html_ += QStringLiteral("<p><b>") + FromUtf8(results.caption) + QStringLiteral("</b></p>");
        const QString unit = QString::fromUtf8(columns.unit);
        if (columns.gcalUnit != nullptr) {
            TableStart({QStringLiteral("Показатель"), unit, QString::fromUtf8(columns.gcalUnit)}, {64, 18, 18});
        } else {
            TableStart({QStringLiteral("Показатель"), unit}, {76, 24});
        }
        for (Field field : results.fields) {
            const std::string_view text = f_.FieldText(field);
            html_ += QStringLiteral("<tr>") + Cell(ReportName(field)) + Figure(Rounded(text, precision_.*columns.places));
            if (columns.gcalUnit != nullptr) html_ += Figure(Rounded(InGcal(text), precision_.*columns.gcalPlaces));
            html_ += QStringLiteral("</tr>");
        }
        html_ += QStringLiteral("</table>");
    }
}

// A bar of a figure the run displays; a residential building's ventilation is not calculated.
ChartBar ReportText::Bar(const char* label, Field field, int places, bool ventilation) const {
    ChartBar bar{QString::fromUtf8(label), 0, {}, !(ventilation && residential_)};
    if (!bar.calculated) return bar;
    try {
        bar.value = static_cast<double>(ReadNumber(f_.FieldText(field)));
        bar.figure = Rounded(f_.FieldText(field), places);
    } catch (const Failure&) {
        bar.calculated = false;
    }
    return bar;
}

BarChart ReportText::LoadChart() const {
    const int places = precision_.megawatts;
    return {QStringLiteral("Расчетные часовые тепловые нагрузки"), QStringLiteral("Тепловая нагрузка, МВт"),
            QStringLiteral("Вид нагрузки"),
            {Bar("Отопление", Field::MainEdit8, places, false),
             Bar("Приточная вентиляция", Field::MainEdit9, places, true),
             Bar("Горячее водоснабжение, отопительный период", Field::MainEdit10, places, false),
             Bar("Горячее водоснабжение, неотопительный период", Field::MainEdit19, places, false)}};
}

BarChart ReportText::GasChart() const {
    const int places = precision_.gasPerYear;
    return {QStringLiteral("Годовой расход газа по видам потребления"), QStringLiteral("Расход газа, нм³"),
            QStringLiteral("Вид потребления"),
            {Bar("Отопление", Field::MainEdit16, places, false),
             Bar("Приточная вентиляция", Field::MainEdit17, places, true),
             Bar("Горячее водоснабжение", Field::MainEdit18, places, false)}};
}

void ReportText::Charts() {
    Heading("Диаграммы", true);
    for (const BarChart& chart : {LoadChart(), GasChart()}) {
        html_ += QStringLiteral("<p align=\"center\">") + kChartMark + QStringLiteral("</p>");
        charts_.append(chart);
    }
}

void ReportText::ExactFigures() {
    Heading("Приложение. Точные значения", true);
    Paragraph(QStringLiteral("Значения в том виде, в каком их показывает программа; по ним можно "
                             "сверить отчет с окном программы."));
    TableStart({QStringLiteral("Показатель"), QStringLiteral("Значение"),
                QStringLiteral("В Гкал/ч или Гкал")},
               {56, 22, 22});
    std::size_t group = 0;
    for (const ResultGroup& results : ResultGroups()) {
        const bool loads = kResultColumns[group++].gcalUnit != nullptr;
        for (Field field : results.fields) {
            const std::string_view text = f_.FieldText(field);
            html_ += QStringLiteral("<tr>") + Cell(ReportCaption(field)) + Figure(DocumentNumber(text)) +
                     Figure(loads ? DocumentNumber(InGcal(text)) : QStringLiteral("—")) + QStringLiteral("</tr>");
        }
    }
    html_ += QStringLiteral("</table>");
}

}  // namespace

QString HtmlCell(const QString& text) {
    return QStringLiteral("<td>") + Escaped(text) + QStringLiteral("</td>");
}

QString HtmlFigure(const QString& text) {
    return QStringLiteral("<td style=\"white-space:nowrap\">") + Escaped(text) + QStringLiteral("</td>");
}

QString HtmlTableStart(std::initializer_list<QString> headings, std::initializer_list<int> widths) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    auto width = widths.begin();
    for (const QString& heading : headings) {
        html += QStringLiteral("<th width=\"") + QString::number(*width++) + QStringLiteral("%\">") +
                Escaped(heading) + QStringLiteral("</th>");
    }
    return html + QStringLiteral("</tr>");
}

QString RoundedFigure(std::string_view text, int places) {
    return DocumentNumber(RoundedText(text, places));
}

void AppendReport(ReportHtml& report, const FieldAccess& fields, const CoefficientValues& coefficients,
                  const ReportTitle& title, const ReportPrecision& precision, const QString& failure) {
    ReportText(fields, coefficients, precision, report).Build(title, failure);
}

namespace {

// Puts each chart object where its mark stands, the first mark after the cursor.
void PlaceCharts(QTextDocument& document, const QList<BarChart>& charts, QTextCursor cursor) {
    for (const BarChart& chart : charts) {
        cursor = document.find(QString(kChartMark), cursor);
        if (cursor.isNull()) return;
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), ChartFormat(chart));
    }
}

}  // namespace

// Writes the bytes into the file the path names as the batch writes its result: a device,
// FIFO or socket directly, since replacing it would destroy the node; any other file, after
// its symbolic links, through a new file that replaces it only when complete. A failure names
// the file and gives the system's cause ("нет места на диске").
void SaveReportFile(const QString& path, const QByteArray& bytes) {
    try {
        InterruptCleanup cleanup;
        ResultFile file(path.toStdString(), cleanup);
        file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file.Commit();
    } catch (const FileProblem& problem) {
        throw Failure("Не удалось сохранить отчет в файл «" + EchoedPath(path.toStdString()) + "»: " +
                      problem.cause);
    }
}

QString ProgramNameAndVersion() {
    return QStringLiteral("heatload ") + QStringLiteral(HEATLOAD_VERSION);
}

std::unique_ptr<QTextDocument> ReportDocument(const ReportHtml& report, const QString& heading) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QString::fromLatin1(kDocumentFont), static_cast<int>(kDocumentPoints)));
    document->setHtml(QStringLiteral("<html><body>") + report.html + QStringLiteral("</body></html>"));
    PlaceCharts(*document, report.charts, QTextCursor(document.get()));
    document->setMetaInformation(QTextDocument::DocumentTitle, heading);
    return document;
}

namespace {

// Sections gathered in frames of this many, so that no frame holds more than a few dozen
// frames: the layout and the printer walk a frame's content for each page they lay out or
// draw, and the document looks a new frame's place up among its parent's frames one by one.
constexpr int kSectionsPerGroup = 32;

QTextFrameFormat PlainFrame() {
    QTextFrameFormat plain;
    plain.setBorder(0);
    plain.setMargin(0);
    plain.setPadding(0);
    return plain;
}

}  // namespace

std::unique_ptr<QTextDocument> LongReportDocument(const ReportHtml& report, const QString& heading) {
    std::unique_ptr<QTextDocument> document = ReportDocument(report, heading);
    // Russian and Latin text needs no shaping rules; looking the glyphs up directly takes a
    // fifth off the time a long document takes to lay out and print.
    QFont font = document->defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    document->setDefaultFont(font);
    return document;
}

std::unique_ptr<QTextDocument> ReportDocument(const ReportHtml& report, const QList<ReportHtml>& sections,
                                              const QString& heading) {
    std::unique_ptr<QTextDocument> document = LongReportDocument(report, heading);
    const QTextFrameFormat group = PlainFrame();
    QTextFrameFormat page = PlainFrame();
    page.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // A section begins a page with a heading like the document's own; the HTML put into the
    // frame's first paragraph keeps that paragraph's format, so the heading's is set on it
    // again, and the frame, not the heading, breaks the page, since the layout would break it
    // once for each.
    const QTextBlockFormat sectionHeading = document->firstBlock().blockFormat();
    // One edit without undo: the document scans its frames anew after every edit, which a
    // section at a time would make a thousand scans of the whole.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    QTextFrame* sectionsGroup = nullptr;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (i % kSectionsPerGroup == 0) {
            cursor.movePosition(QTextCursor::End);
            sectionsGroup = cursor.insertFrame(group);
        }
        cursor = sectionsGroup->lastCursorPosition();
        const int start = cursor.insertFrame(page)->firstPosition();
        cursor.insertHtml(sections[i].html);
        QTextCursor first(document.get());
        first.setPosition(start);
        first.setBlockFormat(sectionHeading);
        PlaceCharts(*document, sections[i].charts, first);
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    return document;
}

std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const ReportTitle& title,
                                           const ReportPrecision& precision, const QString& failure) {
    ReportHtml report;
    AppendReport(report, fields, coefficients, title, precision, failure);
    std::unique_ptr<QTextDocument> document = ReportDocument(report, title.heading);
    // The printer lays out a copy of the document, which takes this one's chart handler.
    ChartObjectHandler::InstallOn(*document);
    return document;
}

std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const QString& heading, const QDateTime& when) {
    ReportTitle title;
    title.heading = heading;
    title.calculated = when;
    return BuildReport(fields, coefficients, title);
}

QString ResultsAsText(const FieldAccess& fields) {
    QString text;
    for (const ResultGroup& group : ResultGroups()) {
        for (Field field : group.fields) {
            text += NameOf(field) + QLatin1Char('\t') + Text(fields, field) + QLatin1Char('\t') +
                    UnitOf(field) + QLatin1Char('\n');
        }
    }
    return text;
}

QString ResultsAsHtml(const FieldAccess& fields) {
    QString html = QStringLiteral("<table>");
    for (const ResultGroup& group : ResultGroups()) {
        for (Field field : group.fields) {
            html += QStringLiteral("<tr>") + Cell(NameOf(field)) + Cell(Text(fields, field)) +
                    Cell(UnitOf(field)) + QStringLiteral("</tr>");
        }
    }
    return html + QStringLiteral("</table>");
}

namespace {

constexpr std::size_t kBytesPerPart = 32 * 1024;  // a building's report takes some 30 kB
constexpr qsizetype kRoomAhead = 4 * 1024 * 1024;

// Draws every page of a document laid out on the writer's page, as QTextDocument::print does
// for a paginated document (whose page is the writer's, so no scale is needed), after the
// pages drawn before it.
void PrintPages(QTextDocument& document, QPainter& painter, QPdfWriter& pdf, bool& firstPage) {
    const QSizeF page = document.pageSize();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (int p = 0; p < document.pageCount(); ++p) {
        if (!firstPage && !pdf.newPage()) throw Failure("Не удалось начать страницу отчета");
        firstPage = false;
        const QRectF view(0, p * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
    }
}

}  // namespace

void WritePdfParts(std::size_t count, const ReportPart& part, const QString& path) {
    SaveReportFile(path, PdfParts(count, part));
}

// Lays the parts out on A4 with the report's margins and prints them as PDF, their charts as
// vector graphics.
QByteArray PdfParts(std::size_t count, const ReportPart& part) {
    // The buffer grows by a size exactly as large as each write, copying the file so far every
    // time; room made ahead, doubling, keeps a long file from being copied over and over.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::max<std::size_t>(count, 1) * kBytesPerPart));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);  // lays the text out as on screen, in points
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(kPageMarginsMm, QPageLayout::Millimeter);
        pdf.setCreator(ProgramNameAndVersion());
        std::unique_ptr<QTextDocument> document = count > 0 ? part(0) : nullptr;
        if (document) pdf.setTitle(document->metaInformation(QTextDocument::DocumentTitle));
        QPainter painter(&pdf);
        if (!painter.isActive()) throw Failure("Не удалось начать запись отчета в PDF");
        bool firstPage = true;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) document = part(i);
            if (bytes.capacity() - bytes.size() < kRoomAhead) bytes.reserve(2 * bytes.capacity());
            ChartObjectHandler::InstallOn(*document);
            document->setPageSize(QSizeF(pdf.width(), pdf.height()));
            PrintPages(*document, painter, pdf, firstPage);
            document.reset();
        }
    }
    return bytes;
}

void WritePdf(const QTextDocument& document, const QString& path) {
    // The copy is laid out on the writer's printable area, so the caller's document keeps
    // its own layout.
    WritePdf(std::unique_ptr<QTextDocument>(document.clone()), path);
}

void WritePdf(std::unique_ptr<QTextDocument> document, const QString& path) {
    WritePdfParts(1, [&](std::size_t) { return std::move(document); }, path);
}

void WriteOdt(const QTextDocument& document, const QString& path) {
    SaveReportFile(path, OdtPackage(document));
}

}  // namespace heatload

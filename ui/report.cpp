// The report of a calculation: its HTML document, the clipboard tables, the PDF and ODT files.
#include "ui/report.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/steps.h"
#include "engine/units.h"
#include "ui/controls.h"

namespace heatload {
namespace {

QString UnitOf(Field field) { return FromUtf8(InfoOf(field).unit); }

// The label without the unit it ends in, since the unit has a column of its own.
QString NameOf(Field field) {
    QString label = FromUtf8(LabelOf(field)).trimmed();
    if (label.endsWith(QLatin1Char(';'))) label.chop(1);
    const QString unit = UnitOf(field);
    if (!unit.isEmpty() && label.endsWith(QStringLiteral(", ") + unit)) {
        label.chop(unit.size() + 2);
    }
    return label;
}

QString Text(const FieldAccess& fields, Field field) { return FromUtf8(fields.FieldText(field)); }

// A number put into a formula: negative ones in brackets.
QString Bracketed(const QString& text) {
    return text.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}
QString Put(const FieldAccess& fields, Field field) { return Bracketed(Text(fields, field)); }

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

QString Cell(const QString& text) { return QStringLiteral("<td>") + Escaped(text) + QStringLiteral("</td>"); }

// A figure's cell: kept on one line, since a break after its decimal comma would misread.
QString Figure(const QString& text) {
    return QStringLiteral("<td style=\"white-space:nowrap\">") + Escaped(text) + QStringLiteral("</td>");
}

// A figure in Гкал/ч or Гкал beside its МВт or МВт·ч, as the program converts.
QString InGcal(const FieldAccess& fields, Field field) {
    const std::string_view text = fields.FieldText(field);
    if (text == kNoVentilationText) return FromUtf8(text);
    try {
        return FromUtf8(WriteNumber(MegawattsToGcal(ReadNumber(text))));
    } catch (const Failure&) {
        return FromUtf8(text);
    }
}

class ReportText {
public:
    explicit ReportText(const FieldAccess& fields, const CoefficientValues& coefficients)
        : f_(fields), c_(coefficients) {}

    QString Build(const QString& title, const QDateTime& when) {
        html_ += QStringLiteral("<html><body style=\"font-size:9pt\">");
        html_ += QStringLiteral("<h2>") + Escaped(title) + QStringLiteral("</h2>");
        html_ += QStringLiteral("<p>Дата и время расчета: ") +
                 Escaped(when.toString(QStringLiteral("dd.MM.yyyy HH:mm"))) + QStringLiteral("</p>");
        html_ += QStringLiteral("<p>Метод: расчет по удельным показателям согласно приложению №3 "
                                "МДК 4-05.2004. Климатические данные: СНиП 23-01-99.</p>");
        Inputs();
        Steps();
        Results();
        html_ += QStringLiteral("</body></html>");
        return html_;
    }

private:
    QString K(Coefficient coefficient) const { return FromUtf8(c_.Value(coefficient)); }

    // A section heading; the calculation and the results each begin a page of their own.
    void Heading(const char* text, bool newPage = false) {
        html_ += newPage ? QStringLiteral("<h3 style=\"page-break-before:always\">") : QStringLiteral("<h3>");
        html_ += QString::fromUtf8(text) + QStringLiteral("</h3>");
    }

    // A table whose first column, the names, takes what the figures leave.
    void TableStart(std::initializer_list<const char*> headings) {
        html_ += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
        const int widths[] = {52, 26, 22};
        int column = 0;
        for (const char* heading : headings) {
            html_ += QStringLiteral("<th width=\"") + QString::number(widths[column++]) +
                     QStringLiteral("%\">") + QString::fromUtf8(heading) + QStringLiteral("</th>");
        }
        html_ += QStringLiteral("</tr>");
    }

    void Inputs() {
        Heading("Исходные данные");
        TableStart({"Показатель", "Значение", "Ед. изм."});
        for (const FieldInfo& info : AllFields()) {
            if (IsWrittenByTheRun(info.field)) continue;
            const QString value = Text(f_, info.field);  // a choice field shows its entry's text
            html_ += QStringLiteral("<tr>") + Cell(NameOf(info.field)) +
                     (IsChoice(info.field) ? Cell(value) : Figure(value)) + Cell(UnitOf(info.field)) +
                     QStringLiteral("</tr>");
        }
        html_ += QStringLiteral("</table>");
    }

    QString Value(std::string_view key) const;
    QString Render(std::string_view notation) const;
    QString Result(const CalculationStep& step) const;
    void Steps();
    void Results();

    const FieldAccess& f_;
    const CoefficientValues& c_;
    QString html_;
};

// The text of a field or coefficient named in a step, as it is put into a formula.
QString ReportText::Value(std::string_view key) const {
    if (const std::optional<Field> field = FieldFromKey(key)) {
        return Escaped(IsChoice(*field) ? Text(f_, *field) : Put(f_, *field));
    }
    for (const CoefficientInfo& info : AllCoefficients()) {
        if (info.key == key) return Escaped(Bracketed(K(info.coefficient)));
    }
    throw std::logic_error("a calculation step names no field or coefficient '" + std::string(key) + "'");
}

// Turns the steps' notation into HTML: sub- and superscripts, values put in, line breaks.
QString ReportText::Render(std::string_view notation) const {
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
                html += Value(inner);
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

QString ReportText::Result(const CalculationStep& step) const {
    if (const auto* coefficient = std::get_if<Coefficient>(&step.result)) return K(*coefficient);
    const Field field = std::get<Field>(step.result);
    QString result = Text(f_, field);
    if (step.withUnit) result += QLatin1Char(' ') + UnitOf(field);
    return result;
}

void ReportText::Steps() {
    const bool residential = IsResidential(f_.SelectedIndex(Field::MainComboBox1));
    Heading("Расчет", true);
    for (const CalculationStep& step : CalculationSteps()) {
        if (step.applies == CalculationStep::Applies::Residential && !residential) continue;
        if (step.applies == CalculationStep::Applies::Public && residential) continue;
        html_ += QStringLiteral("<p><b>") + Render(step.title) + QStringLiteral("</b><br/>") +
                 Render(step.formula);
        if (step.kind == CalculationStep::Kind::Statement) {
            html_ += QStringLiteral(": ") + Escaped(Result(step)) + QStringLiteral("</p>");
            continue;
        }
        if (!step.numbers.empty()) html_ += QStringLiteral(" = ") + Render(step.numbers);
        html_ += QStringLiteral(" = <b>") + Escaped(Result(step)) + QStringLiteral("</b></p>");
    }
}

void ReportText::Results() {
    Heading("Результаты", true);
    // The loads beside their Гкал/ч and Гкал figures; the gas figures with their units.
    const char* const gcalHeadings[][2] = {{"Значение, МВт", "Значение, Гкал/ч"},
                                           {"Значение, МВт·ч", "Значение, Гкал"}};
    std::size_t group = 0;
    for (const ResultGroup& results : ResultGroups()) {
        const bool loads = group < std::size(gcalHeadings);
        html_ += QStringLiteral("<p><b>") + FromUtf8(results.caption) + QStringLiteral("</b></p>");
        if (loads) {
            TableStart({"Показатель", gcalHeadings[group][0], gcalHeadings[group][1]});
        } else {
            TableStart({"Показатель", "Значение", "Ед. изм."});
        }
        for (Field field : results.fields) {
            html_ += QStringLiteral("<tr>") + Cell(NameOf(field)) + Figure(Text(f_, field)) +
                     (loads ? Figure(InGcal(f_, field)) : Cell(UnitOf(field))) +
                     QStringLiteral("</tr>");
        }
        html_ += QStringLiteral("</table>");
        ++group;
    }
}

// Writes every byte to the descriptor; the system's cause when a write fails. Written here
// rather than through Qt, whose write error loses the cause ("Unknown error").
std::optional<std::string> WriteAll(int descriptor, const QByteArray& bytes) {
    const char* data = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return std::string(std::strerror(written < 0 ? errno : EIO));
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

// Writes the bytes into the file the path names. A device, FIFO or socket is written
// directly, since replacing it would destroy the node; any other file, after its symbolic
// links, through a temporary file that replaces it only when complete. A failure names the
// file and gives the system's cause ("No space left on device").
void SaveWhole(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    const bool direct = target.exists() && !target.isFile() && !target.isDir();
    QFile directFile(path);
    QSaveFile wholeFile(path);  // discards its temporary file unless committed
    QFileDevice& file = direct ? static_cast<QFileDevice&>(directFile) : wholeFile;
    std::optional<std::string> cause;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        cause = file.errorString().toStdString();
    } else if (!(cause = WriteAll(file.handle(), bytes))) {
        if (direct) directFile.close();
        const bool done = direct ? directFile.error() == QFileDevice::NoError : wholeFile.commit();
        if (!done) cause = file.errorString().toStdString();
    }
    if (cause) throw Failure("Не удалось сохранить отчет в файл " + path.toStdString() + ": " + *cause);
}

}  // namespace

std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const QString& title, const QDateTime& when) {
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(ReportText(fields, coefficients).Build(title, when));
    document->setMetaInformation(QTextDocument::DocumentTitle, title);
    return document;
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

void WritePdf(const QTextDocument& document, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);  // lays the text out as on screen, in points
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("heatload"));
        // The copy is laid out on the writer's printable area, margins as set above.
        std::unique_ptr<QTextDocument> copy(document.clone());
        copy->setPageSize(QSizeF(pdf.width(), pdf.height()));
        copy->print(&pdf);
    }
    SaveWhole(path, buffer.data());
}

void WriteOdt(const QTextDocument& document, const QString& path) {
    QBuffer buffer;
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("ODF"));
    if (!writer.write(&document)) {
        throw Failure("Не удалось составить отчет в формате ODT для файла " + path.toStdString());
    }
    SaveWhole(path, buffer.data());
}

}  // namespace heatload

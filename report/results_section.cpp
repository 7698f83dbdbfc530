// The report's results: the four tables rounded for the document, and the appendix of the
// exact figures the window shows.
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/technical_sheet.h"
#include "report/figures.h"
#include "report/sections.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// The coefficients of the technical sheet as the appendix names them, with the steps' symbols.
struct CoefficientWording {
    Coefficient coefficient;
    const char* html;
};
constexpr CoefficientWording kCoefficientWordings[] = {
    {Coefficient::Alpha, "Поправочный коэффициент α"},
    {Coefficient::Qo, "Удельная отопительная характеристика здания q<sub>o</sub>, ккал/(м³·ч·°С)"},
    {Coefficient::Qv,
     "Удельная вентиляционная характеристика здания q<sub>v</sub>, ккал/(м³·ч·°С)"},
    {Coefficient::Kir, "Расчетный коэффициент инфильтрации K<sub>и.р</sub>"},
    {Coefficient::Ktp,
     "Коэффициент тепловых потерь трубопроводами систем горячего водоснабжения K<sub>тп</sub>"},
    {Coefficient::Beta,
     "Коэффициент снижения нагрузки горячего водоснабжения в неотопительный период β"},
};

// Which places each unit is rounded to, as the results page states it, and where the exact
// figures stand: the report's appendix, or the end of a summary's building section.
QString RoundingNote(const ReportPrecision& precision, bool inAppendix) {
    return QStringLiteral("Значения округлены: ") + QString::number(precision.megawatts) +
           QStringLiteral(" — МВт, ") + QString::number(precision.gcalPerHour) +
           QStringLiteral(" — Гкал/ч, ") + QString::number(precision.megawattHours) +
           QStringLiteral(" — МВт·ч, ") + QString::number(precision.gcal) +
           QStringLiteral(" — Гкал, ") + QString::number(precision.gasPerHour) +
           QStringLiteral(" — нм³/ч, ") + QString::number(precision.gasPerYear) +
           QStringLiteral(" — нм³ (знаков после запятой). Точные значения приведены ") +
           (inAppendix ? QStringLiteral("в приложении.") : QStringLiteral("в конце раздела."));
}

// Whether a residential building's ventilation, which the method does not calculate, is in the
// group.
bool NotCalculatedIn(const ResultGroup& results, const ReportSource& source) {
    for (Field field : results.fields) {
        if (source.fields.FieldText(field) == kNoVentilationText) return true;
    }
    return false;
}

// One result group's table: each figure rounded, a load also in Гкал/ч or Гкал.
QString ResultsTable(const ResultGroup& results, const ResultColumns& columns,
                     const ReportSource& source) {
    const ReportPrecision& precision = source.precision;
    QString html = HtmlCaption(source.numbering.Table(FromUtf8(results.caption)));
    const QString unit = FromUtf8(columns.unit);
    if (columns.gcalUnit != nullptr) {
        html += HtmlTableStart({QStringLiteral("Показатель"), unit, FromUtf8(columns.gcalUnit)},
                               {64, 18, 18});
    } else {
        html += HtmlTableStart({QStringLiteral("Показатель"), unit}, {76, 24});
    }
    for (Field field : results.fields) {
        const std::string_view text = source.fields.FieldText(field);
        html += QStringLiteral("<tr>") + HtmlCell(ReportName(field)) +
                HtmlFigure(TableFigure(text, precision.*columns.places));
        if (columns.gcalUnit != nullptr) {
            html += HtmlFigure(TableFigure(InGcal(text), precision.*columns.gcalPlaces));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (NotCalculatedIn(results, source)) html += HtmlNote(NotCalculatedNote());
    return html;
}

}  // namespace

void AppendResults(QString& html, const ReportSource& source) {
    html += HtmlHeading(source.numbering.Section("Результаты расчета"));
    html += HtmlParagraph(RoundingNote(source.precision, source.partsBeginSheets));
    std::size_t group = 0;
    for (const ResultGroup& results : ResultGroups()) {
        html += ResultsTable(results, AllResultColumns()[group++], source);
    }
    // The conversion the Гкал/ч and Гкал columns are made with, once for all the tables.
    html += HtmlParagraph(
        QStringLiteral("Пересчет в Гкал/ч и Гкал: 1 Гкал/ч = 4190/3600 МВт (по методике)."));
}

namespace {

// The exact figures' heading and their table's caption. A report of one building gives them
// as its appendix of reference, lettered as a text document letters one; in a summary, where
// every building's section has them, they are the section's last subsection and its table is
// numbered in it, so that no two appendices or tables of the document bear the same
// designation.
QString ExactFiguresHeading(const ReportSource& source, QString& caption) {
    const QString title = QStringLiteral("Точные значения результатов и коэффициенты");
    if (!source.partsBeginSheets) {
        const QString heading = HtmlHeading(source.numbering.Section("Точные значения"));
        caption = source.numbering.Table(title);
        return heading;
    }
    caption = Numbering(QStringLiteral("А.")).Table(title);
    return QStringLiteral(
        "<h3 align=\"center\" style=\"page-break-before:always\">"
        "Приложение А<br/>(справочное)<br/>Точные значения</h3>");
}

}  // namespace

void AppendExactFigures(QString& html, const ReportSource& source) {
    QString caption;
    html += ExactFiguresHeading(source, caption);
    html += HtmlParagraph(
        QStringLiteral("Значения в том виде, в каком их показывает программа, и "
                       "коэффициенты технического листа; по ним можно сверить отчет с "
                       "окнами программы."));
    html += HtmlCaption(caption);
    html += HtmlTableStart({QStringLiteral("Показатель"), QStringLiteral("Значение"),
                            QStringLiteral("В Гкал/ч или Гкал")},
                           {56, 22, 22});
    std::size_t group = 0;
    for (const ResultGroup& results : ResultGroups()) {
        const bool loads = AllResultColumns()[group++].gcalUnit != nullptr;
        for (Field field : results.fields) {
            const std::string_view text = source.fields.FieldText(field);
            const bool calculated = text != kNoVentilationText;
            html += QStringLiteral("<tr>") + HtmlCell(ReportCaption(field)) +
                    HtmlFigure(calculated ? DocumentNumber(text) : QStringLiteral("—")) +
                    HtmlFigure(loads && calculated ? DocumentNumber(InGcal(text))
                                                   : QStringLiteral("—")) +
                    QStringLiteral("</tr>");
        }
    }
    for (const CoefficientWording& coefficient : kCoefficientWordings) {
        html += QStringLiteral("<tr><td>") + FromUtf8(coefficient.html) + QStringLiteral("</td>") +
                HtmlFigure(DocumentNumber(source.coefficients.Value(coefficient.coefficient))) +
                HtmlFigure(QStringLiteral("—")) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    const QString converted =
        QStringLiteral("«—» в графе «В Гкал/ч или Гкал»: величина не пересчитывается.");
    html += HtmlNote(source.residential ? NotCalculatedNote() + QLatin1Char(' ') + converted
                                        : converted);
}

}  // namespace heatload

#include "report.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <utility>

#include "engine.h"
#include "failure.h"
#include "form_parts.h"
#include "loads.h"
#include "number_text.h"

namespace heatload {
namespace {

// The unit of each field as the report shows it apart from the label.
QString UnitOf(Field field) {
    static const std::pair<Field, const char*> kUnits[] = {
        {Field::MainEdit2, "°С"},       {Field::MainEdit6, "м/с"},      {Field::MainEdit11, "сут."},
        {Field::MainEdit12, "°С"},      {Field::MainEdit3, "м3"},       {Field::MainEdit5, "м"},
        {Field::MainEdit1, "°С"},       {Field::MainEdit8, "МВт"},      {Field::MainEdit9, "МВт"},
        {Field::MainEdit10, "МВт"},     {Field::MainEdit19, "МВт"},     {Field::MainEdit13, "МВт·ч"},
        {Field::MainEdit14, "МВт·ч"},   {Field::MainEdit15, "МВт·ч"},   {Field::MainEdit21, "МВт·ч"},
        {Field::MainEdit16, "нм3"},     {Field::MainEdit17, "нм3"},     {Field::MainEdit18, "нм3"},
        {Field::MainEdit20, "нм3"},     {Field::MainEdit22, "нм3/ч"},   {Field::MainEdit23, "нм3/ч"},
        {Field::MainEdit24, "нм3/ч"},   {Field::MainEdit25, "нм3/ч"},   {Field::SettingsEdit9, "сут."},
        {Field::SettingsEdit8, "сут"},  {Field::SettingsEdit3, "ч"},    {Field::SettingsEdit5, "°С"},
        {Field::SettingsEdit6, "°С"},   {Field::SettingsEdit1, "л/ед"}, {Field::SettingsEdit2, "°C"},
        {Field::SettingsEdit7, "°C"},   {Field::SettingsEdit4, "сут."}, {Field::SettingsEdit10, "МДж/нм3"},
        {Field::SettingsEdit11, "%"},
    };
    for (const auto& [unitField, unit] : kUnits) {
        if (unitField == field) return QString::fromUtf8(unit);
    }
    return {};
}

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
QString Put(const FieldAccess& fields, Field field) {
    const QString text = Text(fields, field);
    return text.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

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
    QString V(Field field) const { return Put(f_, field); }
    QString K(std::size_t i) const { return FromUtf8(c_.Value(i)); }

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

    void Step(const QString& what, const QString& formula, const QString& numbers,
              const QString& result) {
        html_ += QStringLiteral("<p><b>") + what + QStringLiteral("</b><br/>") + formula;
        if (!numbers.isEmpty()) html_ += QStringLiteral(" = ") + numbers;
        html_ += QStringLiteral(" = <b>") + Escaped(result) + QStringLiteral("</b></p>");
    }

    void Steps();
    void Results();

    const FieldAccess& f_;
    const CoefficientValues& c_;
    QString html_;
};

void ReportText::Steps() {
    using F = Field;
    const bool residential = f_.SelectedIndex(F::MainComboBox1) == 0;
    const QString purpose = Escaped(Text(f_, F::MainComboBox1));
    const QString mw = QStringLiteral(" МВт"), mwh = QStringLiteral(" МВт·ч");
    const QString nm3 = QStringLiteral(" нм3"), nm3h = QStringLiteral(" нм3/ч");
    const QString to = QStringLiteral("t<sub>o</sub>"), tj = QStringLiteral("t<sub>j</sub>");
    const QString gas = QStringLiteral("/(Q<sub>н</sub>·η/100)·3600");
    const QString gasNumbers = QStringLiteral("/(") + V(F::SettingsEdit10) + QStringLiteral("·") +
                               V(F::SettingsEdit11) + QStringLiteral("/100)·3600");
    const QString toMW = QStringLiteral("·10<sup>−6</sup>·4190/3600");
    Heading("Расчет", true);
    Step(QStringLiteral("Поправочный коэффициент α (таблица, ") + to + QStringLiteral(" = ") +
             V(F::MainEdit2) + QStringLiteral(" °С)"),
         QStringLiteral("α"), {}, K(0));
    Step(QStringLiteral("Удельная отопительная характеристика (таблица, V = ") + V(F::MainEdit3) +
             QStringLiteral(" м3, год постройки ") + V(F::MainEdit4) + QStringLiteral(", «") +
             purpose + QStringLiteral("»), ккал/(м3·ч·°С)"),
         QStringLiteral("q<sub>o</sub>"), {}, K(1));
    Step(QStringLiteral("Удельная вентиляционная характеристика (таблица), ккал/(м3·ч·°С)"),
         QStringLiteral("q<sub>v</sub>"), {}, K(2));
    Step(QStringLiteral("Расчетная температура воздуха в здании («") + purpose +
             QStringLiteral("», ") + to + QStringLiteral(" = ") + V(F::MainEdit2) +
             QStringLiteral(" °С), °С"),
         tj, {}, Text(f_, F::MainEdit1));
    Step(QStringLiteral("Расчетный коэффициент инфильтрации"),
         QStringLiteral("K<sub>и.р</sub> = 10<sup>−2</sup>·[2·g·L·(1 − (273 + ") + to +
             QStringLiteral(")/(273 + ") + tj + QStringLiteral(")) + w<sup>2</sup>]<sup>1/2</sup>"),
         QStringLiteral("10<sup>−2</sup>·[19,62·") + V(F::MainEdit5) + QStringLiteral("·(1 − (273 + ") +
             V(F::MainEdit2) + QStringLiteral(")/(273 + ") + V(F::MainEdit1) + QStringLiteral(")) + ") +
             V(F::MainEdit6) + QStringLiteral("<sup>2</sup>]<sup>1/2</sup>"),
         K(3));
    Step(QStringLiteral("Расчетная часовая тепловая нагрузка отопления"),
         QStringLiteral("Q<sub>o</sub> = (") + tj + QStringLiteral(" − ") + to +
             QStringLiteral(")·(1 + K<sub>и.р</sub>)·q<sub>o</sub>·V·α") + toMW,
         QStringLiteral("(") + V(F::MainEdit1) + QStringLiteral(" − ") + V(F::MainEdit2) +
             QStringLiteral(")·(1 + ") + K(3) + QStringLiteral(")·") + K(1) + QStringLiteral("·") +
             V(F::MainEdit3) + QStringLiteral("·") + K(0) + toMW,
         Text(f_, F::MainEdit8) + mw);
    if (residential) {
        html_ += QStringLiteral("<p><b>Расчетная часовая тепловая нагрузка приточной вентиляции</b>"
                                "<br/>Q<sub>v</sub>: ") + Escaped(Text(f_, F::MainEdit9)) + QStringLiteral("</p>");
    } else {
        Step(QStringLiteral("Расчетная часовая тепловая нагрузка приточной вентиляции"),
             QStringLiteral("Q<sub>v</sub> = α·V·q<sub>v</sub>·(") + tj + QStringLiteral(" − ") + to +
                 QStringLiteral(")") + toMW,
             K(0) + QStringLiteral("·") + V(F::MainEdit3) + QStringLiteral("·") + K(2) +
                 QStringLiteral("·(") + V(F::MainEdit1) + QStringLiteral(" − ") + V(F::MainEdit2) +
                 QStringLiteral(")") + toMW,
             Text(f_, F::MainEdit9) + mw);
    }
    const QString hm = QStringLiteral("Q<sub>hm</sub> = N·a·(55 − t<sub>c</sub>)/T·10<sup>−6</sup> = ") +
                       V(F::MainEdit7) + QStringLiteral("·") + V(F::SettingsEdit1) +
                       QStringLiteral("·(55 − ") + V(F::SettingsEdit2) + QStringLiteral(")/") +
                       V(F::SettingsEdit3) + QStringLiteral("·10<sup>−6</sup> Гкал/ч;<br/>");
    Step(QStringLiteral("Расчетная часовая нагрузка горячего водоснабжения в отопительный период"),
         hm + QStringLiteral("Q<sub>hw</sub> = (1 + K<sub>тп</sub>)·Q<sub>hm</sub>·4190/3600"),
         QStringLiteral("(1 + ") + K(4) + QStringLiteral(")·Q<sub>hm</sub>·4190/3600"),
         Text(f_, F::MainEdit10) + mw);
    Step(QStringLiteral("Часовая нагрузка горячего водоснабжения в неотопительный период"),
         QStringLiteral("Q<sub>hws</sub> = Q<sub>hm</sub>·β·(t<sub>hs</sub> − t<sub>cs</sub>)/"
                        "(t<sub>h</sub> − t<sub>c</sub>)·4190/3600"),
         QStringLiteral("Q<sub>hm</sub>·") + K(5) + QStringLiteral("·(") + V(F::SettingsEdit5) +
             QStringLiteral(" − ") + V(F::SettingsEdit7) + QStringLiteral(")/(") +
             V(F::SettingsEdit6) + QStringLiteral(" − ") + V(F::SettingsEdit2) +
             QStringLiteral(")·4190/3600"),
         Text(f_, F::MainEdit19) + mw);
    const auto degreeDays = [&](Field load) {
        return V(load) + QStringLiteral("·24·") + V(F::MainEdit11) + QStringLiteral("·(") +
               V(F::MainEdit1) + QStringLiteral(" − ") + V(F::MainEdit12) + QStringLiteral(")/(") +
               V(F::MainEdit1) + QStringLiteral(" − ") + V(F::MainEdit2) + QStringLiteral(")");
    };
    const QString degreeDayFormula = QStringLiteral("·24·z·(") + tj + QStringLiteral(" − t<sub>m</sub>)/(") +
                                     tj + QStringLiteral(" − ") + to + QStringLiteral(")");
    Step(QStringLiteral("Годовая тепловая нагрузка отопления"),
         QStringLiteral("Q<sub>o</sub><sup>год</sup> = Q<sub>o</sub>") + degreeDayFormula,
         degreeDays(F::MainEdit8), Text(f_, F::MainEdit13) + mwh);
    if (residential) {
        Step(QStringLiteral("Годовая тепловая нагрузка приточной вентиляции (для ж/д не считается)"),
             QStringLiteral("Q<sub>v</sub><sup>год</sup>"), {}, Text(f_, F::MainEdit14) + mwh);
    } else {
        Step(QStringLiteral("Годовая тепловая нагрузка приточной вентиляции"),
             QStringLiteral("Q<sub>v</sub><sup>год</sup> = Q<sub>v</sub>") + degreeDayFormula,
             degreeDays(F::MainEdit9), Text(f_, F::MainEdit14) + mwh);
    }
    Step(QStringLiteral("Годовая тепловая нагрузка горячего водоснабжения"),
         QStringLiteral("Q<sub>hw</sub><sup>год</sup> = Q<sub>hw</sub>·24·z<sub>h</sub> + "
                        "Q<sub>hws</sub>·24·z<sub>s</sub>"),
         V(F::MainEdit10) + QStringLiteral("·24·") + V(F::SettingsEdit8) + QStringLiteral(" + ") +
             V(F::MainEdit19) + QStringLiteral("·24·") + V(F::SettingsEdit9),
         Text(f_, F::MainEdit15) + mwh);
    Step(QStringLiteral("Общая годовая тепловая нагрузка"),
         QStringLiteral("Q<sup>год</sup> = Q<sub>hw</sub><sup>год</sup> + Q<sub>v</sub><sup>год</sup> + "
                        "Q<sub>o</sub><sup>год</sup>"),
         V(F::MainEdit15) + QStringLiteral(" + ") + V(F::MainEdit14) + QStringLiteral(" + ") +
             V(F::MainEdit13),
         Text(f_, F::MainEdit21) + mwh);
    const auto gasStep = [&](const char* what, const QString& symbol, const QString& load,
                             const QString& loadNumbers, Field result, const QString& unit) {
        Step(QString::fromUtf8(what), symbol + QStringLiteral(" = ") + load + gas, loadNumbers + gasNumbers,
             Text(f_, result) + unit);
    };
    gasStep("Годовой расход газа на отопление", QStringLiteral("B<sub>o</sub><sup>год</sup>"),
            QStringLiteral("Q<sub>o</sub><sup>год</sup>"), V(F::MainEdit13), F::MainEdit16, nm3);
    gasStep("Годовой расход газа на вентиляцию", QStringLiteral("B<sub>v</sub><sup>год</sup>"),
            QStringLiteral("Q<sub>v</sub><sup>год</sup>"), V(F::MainEdit14), F::MainEdit17, nm3);
    gasStep("Годовой расход газа на горячее водоснабжение", QStringLiteral("B<sub>hw</sub><sup>год</sup>"),
            QStringLiteral("Q<sub>hw</sub><sup>год</sup>"), V(F::MainEdit15), F::MainEdit18, nm3);
    Step(QStringLiteral("Общий годовой расход газа"),
         QStringLiteral("B<sup>год</sup> = B<sub>o</sub><sup>год</sup> + B<sub>v</sub><sup>год</sup> + "
                        "B<sub>hw</sub><sup>год</sup>"),
         V(F::MainEdit16) + QStringLiteral(" + ") + V(F::MainEdit17) + QStringLiteral(" + ") +
             V(F::MainEdit18),
         Text(f_, F::MainEdit20) + nm3);
    gasStep("Часовой расход газа на отопление", QStringLiteral("B<sub>o</sub>"),
            QStringLiteral("Q<sub>o</sub>"), V(F::MainEdit8), F::MainEdit22, nm3h);
    if (residential) {
        Step(QStringLiteral("Часовой расход газа на вентиляцию (для ж/д не считается)"),
             QStringLiteral("B<sub>v</sub>"), {}, Text(f_, F::MainEdit23) + nm3h);
    } else {
        gasStep("Часовой расход газа на вентиляцию", QStringLiteral("B<sub>v</sub>"),
                QStringLiteral("Q<sub>v</sub>"), V(F::MainEdit9), F::MainEdit23, nm3h);
    }
    gasStep("Часовой расход газа на горячее водоснабжение", QStringLiteral("B<sub>hw</sub>"),
            QStringLiteral("(Q<sub>hw</sub> + Q<sub>hws</sub>)"),
            QStringLiteral("(") + V(F::MainEdit10) + QStringLiteral(" + ") + V(F::MainEdit19) +
                QStringLiteral(")"),
            F::MainEdit24, nm3h);
    Step(QStringLiteral("Общий часовой расход газа"),
         QStringLiteral("B = B<sub>o</sub> + B<sub>v</sub> + B<sub>hw</sub>"),
         V(F::MainEdit22) + QStringLiteral(" + ") + V(F::MainEdit23) + QStringLiteral(" + ") +
             V(F::MainEdit24),
         Text(f_, F::MainEdit25) + nm3h);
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

// Writes the bytes through a temporary file that replaces the target only when complete.
void SaveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                       file.commit();
    if (!saved) {
        throw Failure("Не удалось сохранить отчет в файл " + path.toStdString() + ": " +
                      file.errorString().toStdString());
    }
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

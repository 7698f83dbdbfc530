// The title block, the method and the sources, as the report's first lines.
#include "report/title.h"

#include <utility>

#include "engine/steps.h"
#include "report/utf8.h"
#include "storage/text_checks.h"

#ifndef HEATLOAD_VERSION
#error "the build passes the project's version as HEATLOAD_VERSION"
#endif

namespace heatload {

// Each entry is read from the building's UTF-8 detail text and converted to a QString. The climate
// fields are filled only when a locality was entered; otherwise climate stays empty and climateRow
// stays null.
ReportTitle BuildingTitle(const QString& heading, const Building& building,
                          const QDateTime& calculated) {
    // Captures the building by reference, so each call reads the detail's current text.
    const auto detail = [&building](Detail d) { return FromUtf8(building.DetailText(d)); };
    ReportTitle title;
    title.heading = heading;
    title.object = detail(Detail::Name);
    title.address = detail(Detail::Address);
    title.customer = detail(Detail::Customer);
    title.organisation = detail(Detail::Organisation);
    title.author = detail(Detail::Author);
    title.calculated = calculated;
    title.designation = detail(Detail::Designation);
    title.stage = detail(Detail::Stage);
    title.checker = detail(Detail::Checker);
    title.normController = detail(Detail::NormController);
    title.approver = detail(Detail::Approver);
    const QString locality = detail(Detail::ClimateLocality),
                  region = detail(Detail::ClimateRegion);
    // With no locality, climate stays empty, so ClimateSourceText falls back to kClimateSource.
    if (!locality.isEmpty()) {
        // Find is given the raw UTF-8 locality and region. Every candidate row whose source equals
        // the building's climate source sets climateRow, so with several matches the last one
        // found is kept. With no match, climateRow stays null while climate is still filled.
        for (std::size_t r : BuiltInClimate().Find(building.DetailText(Detail::ClimateLocality),
                                                   building.DetailText(Detail::ClimateRegion))) {
            const ClimateRow& row = BuiltInClimate().Rows()[r];
            if (row.source == building.DetailText(Detail::ClimateSource)) title.climateRow = &row;
        }
        // Example: source "S", locality "L" and no region give "S, «L»"; the same with region "R"
        // gives "S, «L» (R)".
        title.climate =
            detail(Detail::ClimateSource) + QStringLiteral(", «") + locality + QStringLiteral("»") +
            (region.isEmpty() ? QString() : QStringLiteral(" (") + region + QLatin1Char(')'));
    }
    return title;
}

// Returns a pointer into the given title, valid only as long as that title lives. The three
// climate details share the single combined climate text, so none of them has an entry of its own.
QString* TitleEntry(ReportTitle& title, Detail detail) {
    switch (detail) {
        case Detail::Name:
            return &title.object;
        case Detail::Address:
            return &title.address;
        case Detail::Customer:
            return &title.customer;
        case Detail::Organisation:
            return &title.organisation;
        case Detail::Author:
            return &title.author;
        case Detail::Designation:
            return &title.designation;
        case Detail::Stage:
            return &title.stage;
        case Detail::Checker:
            return &title.checker;
        case Detail::NormController:
            return &title.normController;
        case Detail::Approver:
            return &title.approver;
        case Detail::ClimateLocality:
        case Detail::ClimateRegion:
        case Detail::ClimateSource:
            return nullptr;
    }
    // Reached only for a value that none of the cases names.
    return nullptr;
}

// The climate text goes through UTF-8 so that EscapedControls can render its control characters.
// HTML escaping is left to the caller.
QString ClimateSourceText(const ReportTitle& title) {
    if (title.climate.isEmpty()) return FromUtf8(kClimateSource);
    return QStringLiteral("климатические данные — ") +
           FromUtf8(EscapedControls(ToUtf8(title.climate)));
}

QString ProgramNameAndVersion() {
    // HEATLOAD_VERSION must expand to a string literal so that it can be used inside
    // QStringLiteral; the #error above stops a build that does not define it.
    return QStringLiteral("heatload ") + QStringLiteral(HEATLOAD_VERSION);
}

// Appends, in order: the centred heading, a two-column table of the non-empty entries, the method
// paragraph and the sources paragraph. Every user-given text is HTML-escaped.
void AppendTitleBlock(QString& html, const ReportTitle& title) {
    html += QStringLiteral("<h2 align=\"center\">") + title.heading.toHtmlEscaped() +
            QStringLiteral("</h2>");
    // Rows appear in this order. The program row is never empty, so it always prints. An invalid
    // date formats to an empty string, so its row is dropped.
    const std::pair<const char*, QString> entries[] = {
        {"Объект", title.object},
        {"Адрес", title.address},
        {"Заказчик", title.customer},
        {"Проектная организация", title.organisation},
        {"Обозначение", title.designation},
        {"Стадия", title.stage},
        {"Расчет выполнил", title.author},
        // The signatories of the sheets' title block, given whole here where the block has to
        // shorten a name.
        {"Проверил", title.checker},
        {"Нормоконтроль", title.normController},
        {"Утвердил", title.approver},
        {"Дата расчета", title.calculated.date().toString(QStringLiteral("dd.MM.yyyy"))},
        {"Программа", ProgramNameAndVersion()},
        {"Климатические данные", title.climate},
    };
    html +=
        QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
    for (const auto& [caption, value] : entries) {
        // Whitespace-only entries are dropped like empty ones.
        if (value.trimmed().isEmpty()) continue;
        // Control characters typed into the details are shown, not passed into the file.
        const QString shown = FromUtf8(EscapedControls(ToUtf8(value.trimmed())));
        // Captions are UTF-8 literals and are converted to QString. The widths of the caption and
        // value cells add up to the table's full width, 30 + 70 = 100 per cent.
        html += QStringLiteral("<tr><td width=\"30%\">") + FromUtf8(caption) +
                QStringLiteral("</td><td width=\"70%\"><b>") + shown.toHtmlEscaped() +
                QStringLiteral("</b></td></tr>");
    }
    html += QStringLiteral("</table>");
    // Escapes the whole text. This also covers the climate text that ClimateSourceText returns
    // unescaped.
    const auto paragraph = [&html](const QString& text) {
        html += QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
    };
    // Set off from the entries above as the paragraphs are from one another.
    html += QStringLiteral("<p style=\"margin-top:6px\">") +
            QStringLiteral("Метод расчета: по удельным показателям, МДК 4-05.2004, приложение 3.")
                .toHtmlEscaped() +
            QStringLiteral("</p>");
    paragraph(QStringLiteral("Источники исходных данных: ") + ClimateSourceText(title) +
              QStringLiteral("; норма расхода воды на горячее водоснабжение — по СНиП 2.04.01-85* "
                             "«Внутренний водопровод и "
                             "канализация зданий», "
                             "приложение 3, или по норме органа местного самоуправления, введена "
                             "пользователем."));
}

// Appends a borderless table with one row each for the author and the checker. The four cells'
// widths add up to 100 per cent: 24 + 28 + 30 + 18.
void AppendSignatures(QString& html, const ReportTitle& title) {
    const QString line = QStringLiteral("______________________");
    // Formatted once and shared by both rows.
    const QString date = title.calculated.date().toString(QStringLiteral("dd.MM.yyyy"));
    const std::pair<const char*, QString> signatories[] = {
        {"Расчет выполнил", title.author.trimmed()}, {"Проверил", title.checker.trimmed()}};
    html += QStringLiteral(
        "<p style=\"margin-top:18px\"></p><table border=\"0\" cellspacing=\"0\" "
        "cellpadding=\"4\" width=\"100%\">");
    for (const auto& [role, name] : signatories) {
        // The names were trimmed above, so a name made only of spaces counts as empty. An empty
        // name gets the signature line in place of the name and a shorter blank in place of the
        // date.
        const bool named = !name.isEmpty();
        html += QStringLiteral("<tr><td width=\"24%\">") + FromUtf8(role) +
                QStringLiteral("</td><td width=\"28%\">") + line +
                QStringLiteral("</td><td width=\"30%\">") + (named ? name.toHtmlEscaped() : line) +
                QStringLiteral("</td><td width=\"18%\">") +
                (named ? date : QStringLiteral("____________")) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
}

}  // namespace heatload

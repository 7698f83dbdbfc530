// The title block, the method and the sources, as the report's first lines.
#include "report/title.h"

#include <utility>

#include "batch/text_checks.h"
#include "engine/steps.h"
#include "report/utf8.h"

#ifndef HEATLOAD_VERSION
#error "the build passes the project's version as HEATLOAD_VERSION"
#endif

namespace heatload {

QString ProgramNameAndVersion() {
    return QStringLiteral("heatload ") + QStringLiteral(HEATLOAD_VERSION);
}

void AppendTitleBlock(QString& html, const ReportTitle& title) {
    html += QStringLiteral("<h2 align=\"center\">") + title.heading.toHtmlEscaped() + QStringLiteral("</h2>");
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
                 QStringLiteral("</td><td width=\"70%\"><b>") + shown.toHtmlEscaped() +
                 QStringLiteral("</b></td></tr>");
    }
    html += QStringLiteral("</table>");
    const auto paragraph = [&html](const QString& text) {
        html += QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
    };
    paragraph(QStringLiteral("Метод расчета: по удельным показателям, МДК 4-05.2004, приложение 3."));
    paragraph(QStringLiteral("Источники исходных данных: ") + FromUtf8(kClimateSource) +
              QStringLiteral("; норма расхода воды на горячее водоснабжение — по СНиП 2.04.01-85, "
                             "приложение 3, или по норме органа местного самоуправления, введена "
                             "пользователем."));
}

}  // namespace heatload

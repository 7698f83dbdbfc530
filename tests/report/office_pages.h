#pragma once

// An ODT report as a word processor pages it: converted to PDF by LibreOffice without a window,
// with a profile of its own so that tests running at once do not share one, and read back page
// by page as a reader sees it.

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/common/tool_output.h"

namespace heatload::test {

// The pages of the ODT as LibreOffice prints them (pdftotext -layout, one text a page), with
// no-break spaces read as spaces; no page, with a warning, when the conversion fails.
inline QStringList OfficePages(const QString& odt) {
    QTemporaryDir folder;
    const QString profile = QStringLiteral("-env:UserInstallation=file://") +
                            folder.filePath(QStringLiteral("profile"));
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {profile, QStringLiteral("--headless"), QStringLiteral("--norestore"),
                  QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                  folder.path(), odt});
    // A first start with a new profile takes LibreOffice some seconds on a loaded machine.
    if (!office.waitForFinished(240000) || office.exitCode() != 0) {
        qWarning() << "soffice" << office.readAllStandardError();
        return {};
    }
    const QString pdf = folder.filePath(QFileInfo(odt).completeBaseName() + QStringLiteral(".pdf"));
    QString text =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.replace(QChar(0x00a0), QLatin1Char(' '));
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace heatload::test

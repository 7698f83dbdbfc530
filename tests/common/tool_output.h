#pragma once

// What a command-line tool prints for a written file, for the tests that read it back.

#include <QDebug>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace heatload {

// What a command-line tool (pdftotext, pdfimages, unzip) prints for a written report; the
// empty text, with a warning, when it fails.
inline QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace heatload

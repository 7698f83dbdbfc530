// The reports of the command line, written through the windows' report writer.
#include "app/cli_report.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTextDocument>

#include <memory>
#include <optional>

#include "batch/file_problem.h"
#include "engine/failure.h"
#include "report/building_report.h"
#include "report/odt.h"
#include "report/pdf.h"
#include "report/summary.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// The heading of the report, as the main window's title names the calculation.
const char kRunHeading[] =
    "Определение расчетных часовых нагрузок отопления, вентиляции и горячего водоснабжения";

// Qt's own warnings (a missing runtime folder, fonts) are not the front end's messages, whose
// standard error holds one line per problem; they are dropped while a report is written.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// A QGuiApplication on the offscreen platform for the time of one report, unless the process
// has an application already (a test, or a caller with windows).
class OffscreenApplication {
public:
    OffscreenApplication() : previousHandler_(qInstallMessageHandler(DropQtMessage)) {
        if (QCoreApplication::instance() == nullptr) application_.emplace(argc_, argv_);
    }
    ~OffscreenApplication() {
        application_.reset();
        qInstallMessageHandler(previousHandler_);
    }
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    char program_[13] = "heatload-cli";
    char option_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {program_, option_, platform_, nullptr};
    int argc_ = 3;
    QtMessageHandler previousHandler_;
    std::optional<QGuiApplication> application_;
};

// Writes a report with the front end's message for a file that cannot be written.
template <typename Writing>
void Write(Writing&& writing) {
    try {
        writing();
    } catch (const Failure& failure) {
        throw FileProblem{"cannot write the report: " + std::string(failure.what())};
    }
}

// Writes the document, which is not needed afterwards.
void Write(std::unique_ptr<QTextDocument> document, ReportFormat format, const std::string& path) {
    Write([&] {
        if (format == ReportFormat::Odt) {
            WriteOdt(*document, QString::fromStdString(path));
        } else {
            WritePdf(std::move(document), QString::fromStdString(path));
        }
    });
}

}  // namespace

void QtReportWriter::WriteRunReport(const FieldAccess& fields, const CoefficientValues& coefficients,
                                    const Building& details, ReportFormat format,
                                    const std::string& path) const {
    const OffscreenApplication application;
    const ReportTitle title = BuildingTitle(QString::fromUtf8(kRunHeading), details, QDateTime::currentDateTime());
    Write(BuildReport(fields, coefficients, title), format, path);
}

void QtReportWriter::WriteSummary(std::span<const Building> buildings, const std::string& documentName,
                                  ReportFormat format, const std::string& path) const {
    const OffscreenApplication application;
    const ReportTitle title = SummaryTitle(buildings, FromUtf8(documentName));
    if (format == ReportFormat::Odt) {
        Write(BuildSummaryReport(buildings, title), format, path);
    } else {
        Write([&] { WriteSummaryPdf(buildings, title, {}, QString::fromStdString(path)); });
    }
}

}  // namespace heatload

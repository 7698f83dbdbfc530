// The reports of the command line, written through the windows' report writer.
#include "app/cli_report.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTextDocument>
#include <memory>
#include <optional>

#include "engine/failure.h"
#include "report/building_report.h"
#include "report/odt.h"
#include "report/pdf.h"
#include "report/sink_stream.h"
#include "report/summary.h"
#include "report/utf8.h"
#include "storage/file_problem.h"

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

// Makes a report, with the front end's message for a report that cannot be made; a file that
// cannot take it raises its own FileProblem.
template <typename Making>
auto Made(Making&& making) {
    try {
        return making();
    } catch (const Failure& failure) {
        throw FileProblem{"не удалось составить отчет: " + std::string(failure.what()),
                          failure.what()};
    }
}

// The file of the document, which is not needed afterwards.
QByteArray FileOf(std::unique_ptr<QTextDocument> document, ReportFormat format) {
    if (format == ReportFormat::Odt) return OdtPackage(*document);
    return PdfParts(1, [&](std::size_t) { return std::move(document); });
}

// The report's options the command line gives: the frame, the places and the steps' figures.
ReportOptions OptionsOf(const ReportRequest& request) {
    ReportOptions options;
    options.frame = request.frame;
    options.precision = request.precision;
    options.substitution = request.substitution;
    return options;
}

}  // namespace

std::string QtReportWriter::RunReport(const FieldAccess& fields,
                                      const CoefficientValues& coefficients,
                                      const Building& details, const ReportRequest& request) const {
    const OffscreenApplication application;
    const ReportTitle title =
        BuildingTitle(FromUtf8(kRunHeading), details, QDateTime::currentDateTime());
    return Made([&] {
        const QByteArray bytes =
            FileOf(BuildReport(fields, coefficients, title, OptionsOf(request)), request.format);
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    });
}

void QtReportWriter::Summary(std::span<const Building> buildings, const std::string& documentName,
                             const ReportRequest& request, const ReportSink& into) const {
    const OffscreenApplication application;
    const ReportTitle title =
        SummaryTitle(buildings, FromUtf8(documentName), request.summaryDetails);
    Made([&] {
        // The report goes into its file as it is made; a write that fails raises its
        // FileProblem here.
        SinkStream stream(into);
        if (request.format == ReportFormat::Odt) {
            PrintSummaryOdt(buildings, title, OptionsOf(request), stream);
        } else {
            PrintSummaryPdf(buildings, title, OptionsOf(request), stream);
        }
        stream.Finish();
    });
}

std::size_t QtReportWriter::SummaryCapacity(ReportFormat format) const {
    return heatload::SummaryCapacity(format == ReportFormat::Odt);
}

}  // namespace heatload

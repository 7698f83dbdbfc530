#pragma once

// The reports of heatload-cli --report, made with the report's own library.

#include "app/report_writer.h"

namespace heatload {

// The reports of `heatload-cli --report`, made with the report's own library: the same
// document as "Отчет → Сохранить отчет…", or the summary of a batch's buildings. Qt's text
// layout and PDF writer need a QGuiApplication; unless the process has one, each report makes
// one on the offscreen platform for the time it takes, so that the front end needs no display.
class QtReportWriter final : public ReportWriter {
  public:
    std::string RunReport(const FieldAccess& fields, const CoefficientValues& coefficients,
                          const Building& details, const ReportRequest& request) const override;
    void Summary(std::span<const Building> buildings, const std::string& documentName,
                 const ReportRequest& request, const ReportSink& into) const override;
    std::size_t SummaryCapacity(ReportFormat format) const override;
};

}  // namespace heatload

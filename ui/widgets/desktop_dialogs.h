#pragma once

// The desktop's message boxes, file and print dialogs and browser, behind the Dialogs seam.

#include <QString>
#include <optional>

#include "ui/widgets/dialogs.h"

namespace heatload {

// The type of report a saved path asks for: the extension it ends in decides (".odt" or
// ".pdf", in any case); a path with neither takes the type of the filter chosen in the dialog.
ReportType ReportTypeFor(const QString& path, bool odtFilterChosen);

// The folder the save dialog starts in: the one last used while it still exists, else the
// user's documents folder.
QString ReportFolder(const QString& lastUsed);

// The name the save dialog proposes for a report: "<name> — <what>.pdf", each character a file
// name cannot hold on the usual systems (/ \ : * ? " < > | and control characters) replaced by
// "_", and no dot or space left at the end of the name; `fallback` for an empty name.
QString ReportFileName(const QString& name, const QString& what, const QString& fallback);

class DesktopDialogs final : public Dialogs {
  public:
    void ShowError(QWidget* parent, const QString& message, const QString& context) override;
    void ShowHelp(QWidget* parent, const QString& text) override;
    bool OpenInBrowser(const QUrl& address) override;
    std::optional<ReportFile> AskReportFile(QWidget* parent, const QString& folder,
                                            const QString& name) override;
    std::optional<ReportOptions> AskReportOptions(QWidget* parent,
                                                  const ReportOptions& current) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> AskOpenDocument(QWidget* parent, const QString& folder) override;
    std::optional<QString> AskCsvFile(QWidget* parent, const QString& suggested) override;
    std::optional<ResultsFile> AskResultsFile(QWidget* parent, const QString& suggested,
                                              bool labels) override;
    Leave AskSaveChanges(QWidget* parent, const QString& documentName) override;
    bool Confirm(QWidget* parent, const QString& question) override;
    std::optional<Details> AskDetails(QWidget* parent, const Details& current) override;
    std::optional<Details> AskDocumentDetails(QWidget* parent, const Details& current,
                                              const Details& defaults) override;
    std::optional<FieldValue> AskFieldValue(QWidget* parent,
                                            const SelectedBuildings& selected) override;
    std::optional<ChosenClimate> AskClimate(QWidget* parent, const ClimateDirectories& directories,
                                            WindColumn wind) override;
    std::optional<QString> AskClimateFile(QWidget* parent) override;
    std::optional<QString> AskClimateEdition(QWidget* parent, const QString& file) override;
    Recovery AskRecovery(QWidget* parent, const QString& question) override;

  private:
    FieldValue lastSet_{Field::MainEdit2, {}};  // the field "Задать для выбранных…" chose last
};

// The filter of the file dialogs for files of buildings.
QString CsvFileFilter();

}  // namespace heatload

#pragma once

// Message boxes, file and print dialogs and the browser, behind a seam that tests replace.

#include <QString>
#include <QUrl>
#include <array>
#include <optional>

#include "ui/building_details_dialog.h"

#include "report/options.h"

class QPrinter;
class QWidget;

namespace heatload {

enum class ReportType { Pdf, Odt };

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

// What the windows show outside themselves: message boxes, file and print dialogs, and the
// desktop's browser. The program uses DesktopDialogs; tests put a recorder in its place.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // The error box: stop icon, one OK button; the message as its text and, if given, where
    // the failure happened as its informative line.
    virtual void ShowError(QWidget* parent, const QString& message,
                           const QString& context = {}) = 0;
    // A help text: modal, no icon, one OK button, centred on the screen.
    virtual void ShowHelp(QWidget* parent, const QString& text) = 0;
    // Opens the address in the desktop's default browser; false when that failed.
    virtual bool OpenInBrowser(const QUrl& address) = 0;

    // Where to save the report, chosen in the save dialog (which asks before replacing a
    // file), proposed as `name` in `folder`, or in the folder last used when `folder` is
    // empty; nothing when cancelled.
    struct ReportFile {
        QString path;
        ReportType type;
    };
    virtual std::optional<ReportFile> AskReportFile(QWidget* parent, const QString& folder,
                                                     const QString& name) = 0;
    // The report options dialog: the rounding of the document's figures and the steps'
    // figures, starting from `current`; nothing when cancelled.
    virtual std::optional<ReportOptions> AskReportOptions(QWidget* parent, const ReportOptions& current) = 0;
    // The print dialog for the printer; false when cancelled.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;

    // The file of buildings to open, chosen in the open dialog starting in `folder`; nothing
    // when cancelled.
    virtual std::optional<QString> AskOpenDocument(QWidget* parent, const QString& folder) = 0;
    // Where to save a file of buildings ("Сохранить как…" for the document, or the results of
    // every building), starting from `suggested`; ".csv" is added to a name without an
    // extension, and the dialog asks before replacing a file. Nothing when cancelled.
    enum class CsvPurpose { Document, Results };
    virtual std::optional<QString> AskCsvFile(QWidget* parent, CsvPurpose purpose,
                                              const QString& suggested) = 0;
    // "Сохранить изменения в «NAME»?" before a modified document is left.
    enum class Leave { Save, Discard, Cancel };
    virtual Leave AskSaveChanges(QWidget* parent, const QString& documentName) = 0;
    // A yes/no question, such as before deleting; true for yes.
    virtual bool Confirm(QWidget* parent, const QString& question) = 0;
    // The descriptive entries of a building, edited in a small dialog; nothing when cancelled.
    using Details = DetailTexts;
    virtual std::optional<Details> AskDetails(QWidget* parent, const Details& current) = 0;
};

class DesktopDialogs final : public Dialogs {
  public:
    void ShowError(QWidget* parent, const QString& message, const QString& context) override;
    void ShowHelp(QWidget* parent, const QString& text) override;
    bool OpenInBrowser(const QUrl& address) override;
    std::optional<ReportFile> AskReportFile(QWidget* parent, const QString& folder, const QString& name) override;
    std::optional<ReportOptions> AskReportOptions(QWidget* parent, const ReportOptions& current) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> AskOpenDocument(QWidget* parent, const QString& folder) override;
    std::optional<QString> AskCsvFile(QWidget* parent, CsvPurpose purpose,
                                      const QString& suggested) override;
    Leave AskSaveChanges(QWidget* parent, const QString& documentName) override;
    bool Confirm(QWidget* parent, const QString& question) override;
    std::optional<Details> AskDetails(QWidget* parent, const Details& current) override;
};

// The filter of the file dialogs for files of buildings.
QString CsvFileFilter();

}  // namespace heatload

#pragma once

// The seam of message boxes, file and print dialogs and the browser, which tests replace.

#include <QString>
#include <QUrl>
#include <optional>

#include "report/options.h"
#include "ui/widgets/building_details_dialog.h"
#include "ui/widgets/climate_dialog.h"
#include "ui/widgets/field_value.h"

class QPrinter;
class QWidget;

namespace heatload {

enum class ReportType { Pdf, Odt };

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
    // The report options dialog: the rounding of the document's figures, the steps' figures
    // and the sheets' frame, starting from `current`; nothing when cancelled.
    virtual std::optional<ReportOptions> AskReportOptions(QWidget* parent,
                                                          const ReportOptions& current) = 0;
    // The print dialog for the printer; false when cancelled.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;

    // The file of buildings to open, chosen in the open dialog starting in `folder`; nothing
    // when cancelled.
    virtual std::optional<QString> AskOpenDocument(QWidget* parent, const QString& folder) = 0;
    // Where to save the document's file of buildings ("Сохранить как…"), starting from
    // `suggested`; ".csv" is added to a name without an extension, and the dialog asks before
    // replacing a file. Nothing when cancelled.
    virtual std::optional<QString> AskCsvFile(QWidget* parent, const QString& suggested) = 0;
    // Where to export the results of every building, the same way, and whether the header
    // names the columns by the windows' Russian labels or by their keys; `labels` is the choice
    // offered first.
    struct ResultsFile {
        QString path;
        bool labels;
    };
    virtual std::optional<ResultsFile> AskResultsFile(QWidget* parent, const QString& suggested,
                                                      bool labels) = 0;
    // "Сохранить изменения в «NAME»?" before a modified document is left.
    enum class Leave { Save, Discard, Cancel };
    virtual Leave AskSaveChanges(QWidget* parent, const QString& documentName) = 0;
    // A yes/no question, such as before deleting; true for yes.
    virtual bool Confirm(QWidget* parent, const QString& question) = 0;
    // The descriptive entries of a building, edited in a small dialog; nothing when cancelled.
    using Details = DetailTexts;
    virtual std::optional<Details> AskDetails(QWidget* parent, const Details& current) = 0;
    // "Сведения о документе": the document's own entries for its summary's title block, each
    // left empty showing the summary's `defaults` in its place; nothing when cancelled.
    virtual std::optional<Details> AskDocumentDetails(QWidget* parent, const Details& current,
                                                      const Details& defaults) = 0;
    // "Задать для выбранных…": an input field or a descriptive entry and its value for the
    // selected buildings, starting from the value they share; nothing when cancelled.
    virtual std::optional<FieldValue> AskFieldValue(QWidget* parent,
                                                    const SelectedBuildings& selected) = 0;
    // "Климат по населенному пункту…": a locality of `directories` and the wind column,
    // starting from `wind`; nothing when cancelled.
    virtual std::optional<ChosenClimate> AskClimate(QWidget* parent,
                                                    const ClimateDirectories& directories,
                                                    WindColumn wind) = 0;
    // "Справочник климатических данных…": the directory file to load, chosen in the open
    // dialog; and the edition its values are from, asked once for a file that names none.
    virtual std::optional<QString> AskClimateFile(QWidget* parent) = 0;
    virtual std::optional<QString> AskClimateEdition(QWidget* parent, const QString& file) = 0;
    // The question about a recovery copy left by a program that ended without saving, with
    // Восстановить / Удалить / Позже.
    enum class Recovery { Restore, Delete, Later };
    virtual Recovery AskRecovery(QWidget* parent, const QString& question) = 0;
};

}  // namespace heatload

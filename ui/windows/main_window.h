#pragma once

// The main window and how the data flows through the program:
//
//   typed text ──> fields of the main and settings windows (the values of the building
//                  shown; the document keeps every building's), each window's WindowFields
//                  holding its controls
//   "Выполнить расчет" ──> Engine::Button1Click
//        reads fields through FieldAccess (this window, delegating settings fields to the
//        settings window's WindowFields), writes the indoor temperature and the result fields
//        back as text, clears and appends the technical sheet (TFormZimbroTEMP), whose logged
//        numbers CoefficientValues keeps for the report
//   a Failure anywhere ──> RunGuarded ──> Dialogs::ShowError; earlier writes stay.
//   an input changed after a run, or a stopped run ──> the results are shown stale (dimmed,
//        with the status bar saying why, a stop's reason in Russian first) until the next
//        completed run; before the first run of a building they are shown as not computed.
//   every input change ──> InputWarnings (engine/input_checks) ──> a mark beside each flagged
//        field (WarningMarks) and the first warning in the status bar (MainStatus).
//
//   a document (DocumentSession) ──> the buildings of one file; the building shown is loaded
//        into the fields of both windows (this window as its BuildingView), and every typed
//        change is stored back into it, so that saving (DocumentFiles, the "Файл" menu), the
//        buildings window and its totals always see the fields' texts.
//   every change of the document ──> a step of its history (QUndoStack, the "Правка" menu);
//        an undone step puts the texts back into the document, then into the fields.
//   unsaved changes ──> DocumentRecovery writes a recovery copy from the document's texts on
//        a worker thread, and offers the copies of a program that ended without saving.
//   the "Отчет" menu (ReportCommands) ──> the run, then the report of the fields it left.
//
// The reference tables are loaded into hidden grids when this window is created.

#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/input_checks.h"
#include "engine/tables.h"
#include "engine/technical_sheet.h"
#include "ui/document/document_session.h"
#include "ui/document/history_actions.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/window_fields.h"

namespace heatload {

class BuildingsWindow;
class Dialogs;
class DocumentFiles;
class HistoryKeys;
class MainStatus;
class ReportCommands;
class TFormOVKNastroiki;
class TFormZimbroTEMP;
class WarningMarks;

class TFormZimbro final : public QMainWindow, public FieldAccess, public BuildingView {
    Q_OBJECT

  public:
    TFormZimbro(Dialogs& dialogs, const QUrl& feedbackAddress, QWidget* parent = nullptr);
    ~TFormZimbro() override;

    // Joins the technical sheet and the settings window created after this one; the run
    // reaches them through these instances.
    void AttachWindows(TFormZimbroTEMP& sheet, TFormOVKNastroiki& settings);

    std::string_view FieldText(Field field) const override;
    void SetFieldText(Field field, std::string_view text) override;
    int SelectedIndex(Field field) const override;

    DocumentSession& Document() { return *document_; }
    DocumentFiles& Files() { return *files_; }
    BuildingsWindow* Buildings() { return buildings_.get(); }
    // The caption the program gives this window, without a document's name.
    static QString Caption();

    // Fills both windows with the building's texts exactly as they stand (an empty text is
    // the field's default; the field rules do not rewrite them) and puts the results, the
    // technical sheet and the indoor temperature back to their start state.
    void ShowBuilding(const Building& building) override;
    // The same texts after an undone or redone change; the results stay, shown as not current
    // when a run made them.
    void RestoreBuilding(const Building& building) override;
    // Stores the texts of both windows' input fields into the building.
    void StoreInputs(Building& building) const override;
    void ShowComputed() override;
    QWidget& DocumentWindow() override { return *this; }
    QString OwnCaption() const override { return Caption(); }

    void Button1Click();
    // The purpose change rule: the indoor temperature follows the selected purpose.
    void ComboBox1Change(int index);

    // A notice about the document in the status bar, such as a recovery copy that cannot be
    // written; empty to take it away.
    void ShowNotice(const QString& text);

  signals:
    // The user changed an input field of either window.
    void InputsEdited(Field field);

  protected:
    void showEvent(QShowEvent* event) override;
    // A modified document is offered for saving first; "Отмена" keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // A file of buildings dropped on the window opens as the document.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void FormCreate();
    QWidget* BuildRunButton(QWidget* parent);
    void RunOnEnter();
    void WatchInputs(const WindowFields& fields, Window window);
    void InputChanged(Field field);
    void ShowTexts(const Building& building);
    void WatchClimateSource();
    void BuildStatusBar();
    void ShowResults(ResultState state, const QString& why = {});
    void CheckInputs();
    void ShowBuildingShown();
    void FitToScreen();
    void BuildMenu();
    void ShowIndoorTemperatureQuietly();
    void ShowWindow(QWidget* window);
    bool Calculate();
    std::optional<FailureText> RunQuietly();
    bool Guard(const std::function<void()>& action);
    // The fields of the window that shows the field.
    const WindowFields& FieldsOf(Field field) const;
    WindowFields& FieldsOf(Field field);

    Dialogs& dialogs_;
    QUrl feedbackAddress_;
    ReferenceGrids grids_;
    WindowFields fields_;
    // The settings window's fields once attached; until then this window's own, which have
    // no settings field, so that reaching one fails with the field's name.
    WindowFields* settingsFields_ = &fields_;
    TFormZimbroTEMP* sheet_ = nullptr;
    TFormOVKNastroiki* settings_ = nullptr;
    CoefficientValues coefficients_;  // the last run's, for the report
    bool ranOnce_ = false;            // results exist that inputs can make stale
    MainStatus* status_ = nullptr;    // the results' state, the warnings, the building shown
    InputWarnings warnings_;          // of the inputs as they stand
    WarningMarks* mainMarks_ = nullptr;
    WarningMarks* settingsMarks_ = nullptr;
    Engine engine_{grids_, *this, coefficients_};
    std::unique_ptr<DocumentSession> document_;
    HistoryKeys* historyKeys_ = nullptr;  // owned by this window
    HistoryActions history_{};
    DocumentFiles* files_ = nullptr;     // owned by the document
    ReportCommands* reports_ = nullptr;  // owned by this window
    std::unique_ptr<BuildingsWindow> buildings_;
};

}  // namespace heatload

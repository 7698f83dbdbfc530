#pragma once

// The main window and how the data flows through the program:
//
//   typed text ──> fields of the main and settings windows (the only copy of every value)
//   "Выполнить расчет" ──> Engine::Button1Click
//        reads fields through FieldAccess (this window, delegating settings fields to
//        TFormOVKNastroiki), writes the indoor temperature and the result fields back as
//        text, clears and appends the technical sheet (TFormZimbroTEMP)
//   a Failure anywhere ──> RunGuarded ──> Presenter::ShowError; earlier writes stay.
//
// The reference tables are loaded into hidden grids when this window is created.

#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

#include "engine.h"
#include "fields.h"
#include "tables.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextDocument;

namespace heatload {

class NumberKeyFilter;
class Presenter;
class TFormOVKNastroiki;
class TFormZimbroTEMP;

class TFormZimbro final : public QMainWindow, public FieldAccess {
    Q_OBJECT

public:
    TFormZimbro(Presenter& presenter, const QUrl& feedbackAddress, QWidget* parent = nullptr);
    ~TFormZimbro() override;

    // Joins the technical sheet and the settings window created after this one; the run
    // reaches them through these instances.
    void AttachWindows(TFormZimbroTEMP& sheet, TFormOVKNastroiki& settings);

    std::string_view FieldText(Field field) const override;
    void SetFieldText(Field field, std::string_view text) override;
    int SelectedIndex(Field field) const override;

    const ReferenceGrids& Grids() const { return grids_; }

    void Button1Click();
    // The "Отчет" items: each first performs the run as the button does; a failed run
    // shows its error box and produces nothing.
    void SaveReport();
    void PrintReport();
    void CopyResults();
    // The purpose change rule: the indoor temperature follows the selected purpose.
    void ComboBox1Change(int index);

private:
    void FormCreate();
    QWidget* BuildClimateGroup(QWidget* parent);
    QWidget* BuildBuildingGroup(QWidget* parent);
    QWidget* BuildResultsGroup(QWidget* parent);
    QWidget* BuildResultsPage(const QString& name, const std::array<Field, 4>& fields);
    void BuildMenu();
    void InstallFieldRules();
    QPushButton* HelpButton(QWidget* parent, const char* name, const QString& label,
                            const char* text);
    void OpenFeedbackPage();
    void BuildReportMenu();
    bool Calculate();
    std::unique_ptr<QTextDocument> Report() const;
    bool Guard(const std::function<void()>& action);
    QWidget* Control(Field field) const;

    Presenter& presenter_;
    QUrl feedbackAddress_;
    ReferenceGrids grids_;
    TFormZimbroTEMP* sheet_ = nullptr;
    TFormOVKNastroiki* settings_ = nullptr;
    std::unique_ptr<CoefficientValues> coefficients_;  // the last run's, for the report
    std::unique_ptr<Engine> engine_;
    std::array<QWidget*, kFieldCount> controls_{};
    mutable std::array<std::string, kFieldCount> texts_;  // UTF-8 copies FieldText hands out
};

}  // namespace heatload

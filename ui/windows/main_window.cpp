// The main window: climate and building data, the run, the results, the menus.
#include "ui/windows/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "batch/climate_fill.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "storage/buildings_document.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/document/history_keys.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/field_rules.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/warning_marks.h"
#include "ui/windows/buildings_window.h"
#include "ui/windows/climate_tips.h"
#include "ui/windows/main_groups.h"
#include "ui/windows/main_menu.h"
#include "ui/windows/main_status.h"
#include "ui/windows/report_commands.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/technical_sheet_window.h"

namespace heatload {
namespace {

constexpr int kClientWidth = 648;
constexpr int kClientHeight = 589;
const QString kInputsChanged = QStringLiteral("Исходные данные изменены — выполните расчет");

}  // namespace

TFormZimbro::TFormZimbro(Dialogs& dialogs, const QUrl& feedbackAddress, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), feedbackAddress_(feedbackAddress) {
    setObjectName(QStringLiteral("FormZimbro"));
    setWindowTitle(Caption());
    setAcceptDrops(true);
    FormCreate();
    document_ = std::make_unique<DocumentSession>(*this, dialogs_);
    historyKeys_ = new HistoryKeys(document_->History(), this);
    history_ = MakeHistoryActions(*this, document_->History());
    files_ = new DocumentFiles(*document_, dialogs_);
    reports_ = new ReportCommands(*this, Caption(), dialogs_, *this, coefficients_, *document_,
                                  [this] { return Calculate(); });

    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    PaintWindow(client);
    client->setFixedSize(kClientWidth, kClientHeight);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);
    column->addWidget(BuildClimateGroup(client, fields_, dialogs_));
    column->addWidget(BuildBuildingGroup(client, fields_, dialogs_));
    column->addWidget(BuildRunButton(client));
    column->addWidget(BuildResultsGroup(client, fields_, dialogs_), 1);
    QScrollArea* scroll = ScrollingContent(client, this);
    scroll->setObjectName(QStringLiteral("ClientScroll"));
    setCentralWidget(scroll);
    BuildMenu();
    BuildStatusBar();
    FitToScreen();

    InstallFieldRules(this, fields_, Window::Main);
    mainMarks_ = new WarningMarks(fields_, Window::Main, this);
    ShowResults(ResultState::NotComputed);
    connect(static_cast<QComboBox*>(fields_.Control(Field::MainComboBox1)),
            &QComboBox::currentIndexChanged, this, &TFormZimbro::ComboBox1Change);
    WatchInputs(fields_, Window::Main);
    RunOnEnter();
}

QWidget* TFormZimbro::BuildRunButton(QWidget* parent) {
    auto* run = new QPushButton(QStringLiteral("Выполнить расчет"), parent);
    run->setObjectName(QStringLiteral("Button1"));
    run->setToolTip(QStringLiteral("Выполнить расчет (F9)"));
    connect(run, &QPushButton::clicked, this, &TFormZimbro::Button1Click);
    auto* key = new QAction(run->text(), this);
    key->setObjectName(QStringLiteral("ActionRun"));
    key->setShortcut(QKeySequence(Qt::Key_F9));
    addAction(key);
    connect(key, &QAction::triggered, this, &TFormZimbro::Button1Click);
    return run;
}

// Enter or keypad Enter in any field of the window runs the calculation, as the button does.
void TFormZimbro::RunOnEnter() {
    for (QLineEdit* field : centralWidget()->findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::returnPressed, this, &TFormZimbro::Button1Click);
    }
}

// Every typed field of the window marks the results stale when it changes after a run, and
// its undo and redo keys step the document's history.
void TFormZimbro::WatchInputs(const WindowFields& fields, Window window) {
    for (const FieldInfo& info : AllFields()) {
        if (info.window != window || info.source != Source::Typed) continue;
        QWidget* control = fields.Control(info.field);
        const auto changed = [this, field = info.field] { InputChanged(field); };
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            connect(list, &QComboBox::currentTextChanged, this, changed);
            historyKeys_->Watch(list);
        } else {
            connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, this, changed);
            historyKeys_->Watch(control);
        }
    }
}

void TFormZimbro::InputChanged(Field field) {
    status_->NextAction();
    if (ranOnce_) ShowResults(ResultState::Stale, kInputsChanged);
    CheckInputs();
    emit InputsEdited(field);
}

// The checks flag what is implausible as it is typed; they never stop a run.
void TFormZimbro::CheckInputs() {
    warnings_.Check(*this, QDate::currentDate().year());
    // A climate from the directory: the fields that no longer agree with its row, and its note.
    const DocumentSession& document = *document_;
    if (!document.Buildings().empty()) {
        const Building& shown = document.Buildings()[document.Current()];
        if (const ClimateRow* row = document_->Climate().RowOf(shown))
            CheckClimate(*this, *row, warnings_);
    }
    mainMarks_->Show(warnings_);
    if (settingsMarks_ != nullptr) settingsMarks_->Show(warnings_);
    status_->ShowWarnings(warnings_);
}

void TFormZimbro::ShowBuildingShown() {
    const DocumentSession& document = *document_;
    const int current = document.Current();
    status_->ShowBuilding(current, static_cast<int>(document.Buildings().size()),
                          FromUtf8(document.Buildings()[current].DetailText(Detail::Name)),
                          !document.Path().isEmpty());
}

QString TFormZimbro::Caption() {
    return QStringLiteral(
        "Определение расчетных часовых нагрузок отопления, вентиляции и горячего водоснабжения");
}

void TFormZimbro::ShowBuilding(const Building& building) {
    status_->NextAction();
    ShowTexts(building);
    for (const FieldInfo& info : AllFields()) {
        if (info.source == Source::Run) SetFieldText(info.field, info.defaultText);
    }
    coefficients_.Clear();
    ShowIndoorTemperatureQuietly();
    ranOnce_ = false;
    ShowResults(ResultState::NotComputed);
    CheckInputs();
}

void TFormZimbro::RestoreBuilding(const Building& building) {
    status_->NextAction();
    ShowTexts(building);
    ShowIndoorTemperatureQuietly();
    if (ranOnce_) ShowResults(ResultState::Stale, kInputsChanged);
    CheckInputs();
}

void TFormZimbro::ShowTexts(const Building& building) {
    for (Field field : InputFields()) {
        if (field == kMirroredTo) continue;
        QWidget* control = FieldsOf(field).Control(field);
        const QSignalBlocker quiet(control);  // no field rule rewrites the loaded text
        const std::string_view cell = building.InputText(field);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            list->setCurrentIndex(cell.empty() ? 0 : EntryIndexFromText(field, cell).value_or(0));
        } else {
            static_cast<QLineEdit*>(control)->setText(
                FromUtf8(cell.empty() ? InfoOf(field).defaultText : cell));
        }
    }
    SetFieldText(kMirroredTo, FieldText(kMirroredFrom));
}

// The indoor temperature follows the purpose, as when it is chosen; a design outdoor
// temperature that does not read as a number leaves it at its start value, for the run to
// report.
void TFormZimbro::ShowIndoorTemperatureQuietly() {
    const int purpose = SelectedIndex(Field::MainComboBox1);
    FailureOf([&] {
        const auto indoor = IndoorTemperatureFor(purpose, FieldText(Field::MainEdit2));
        if (indoor) SetFieldText(Field::MainEdit1, *indoor);
    });
}

void TFormZimbro::StoreInputs(Building& building) const {
    for (Field field : InputFields()) {
        // The copy may lag its source within the same change, so the source is stored.
        const Field shown = field == kMirroredTo ? kMirroredFrom : field;
        if (IsChoice(field)) {
            building.SetInputText(field, std::to_string(SelectedIndex(field)));
        } else {
            building.SetInputText(field, FieldText(shown));
        }
    }
}

void TFormZimbro::closeEvent(QCloseEvent* event) {
    if (!files_->MaybeSave()) {
        event->ignore();
        return;
    }
    if (buildings_) buildings_->close();
    event->accept();
}

void TFormZimbro::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedDocument(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFormZimbro::dropEvent(QDropEvent* event) {
    const QString path = DroppedDocument(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended, so that no question or error box holds up the drag.
    QTimer::singleShot(0, this, [this, path] { files_->OpenFile(path); });
}

void TFormZimbro::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    status_ = new MainStatus(*statusBar());
}

void TFormZimbro::ShowNotice(const QString& text) { status_->ShowNotice(text); }

void TFormZimbro::ShowResults(ResultState state, const QString& why) {
    for (Field result : ResultFields()) {
        ShowResultState(static_cast<QLineEdit*>(fields_.Control(result)), state);
    }
    status_->ShowResultsState(why);
}

// The window keeps its client size where the screen allows; on a smaller or scaled screen it
// takes the free area and its content scrolls. The menu bar is laid out at the height it takes
// for the window's width, which a style may make taller than the height it asks for (Windows'
// by a pixel), which would leave the content short and give it scroll bars.
void TFormZimbro::FitToScreen() {
    const QSize client = static_cast<QScrollArea*>(centralWidget())->widget()->size();
    const int menu =
        std::max(menuBar()->sizeHint().height(), menuBar()->heightForWidth(client.width()));
    const QSize wanted(client.width(), client.height() + menu + statusBar()->sizeHint().height());
    setFixedSize(FittedWindowSize(*this, wanted));
}

void TFormZimbro::showEvent(QShowEvent* event) {
    FitToScreen();  // the screen is known for certain once the window is shown
    QMainWindow::showEvent(event);
}

void TFormZimbro::ComboBox1Change(int index) {
    Guard([this, index] {
        // Free text in the list selects no purpose: the indoor temperature stays as it is.
        const std::optional<std::string> indoor =
            IndoorTemperatureFor(index, FieldText(Field::MainEdit2));
        if (!indoor) return;
        SetFieldText(Field::MainEdit1, *indoor);
        const QString purpose =
            static_cast<QComboBox*>(fields_.Control(Field::MainComboBox1))->itemText(index);
        ShowStatusMessage(this,
                          QStringLiteral("Температура воздуха в здании принята %1 °С для «%2»")
                              .arg(FromUtf8(*indoor), purpose.trimmed()));
    });
}

TFormZimbro::~TFormZimbro() = default;

void TFormZimbro::FormCreate() {
    Isdanie0(Memo1Lines(), grids_.StringGrid1);
    Isdanie1(Memo2Lines(), grids_.StringGrid2);
    Isdanie2(Memo3Lines(), grids_.StringGrid3);
}

void TFormZimbro::AttachWindows(TFormZimbroTEMP& sheet, TFormOVKNastroiki& settings) {
    sheet_ = &sheet;
    settings_ = &settings;
    settingsFields_ = &settings.Fields();
    coefficients_.Forward(&sheet);
    WatchInputs(*settingsFields_, Window::Settings);
    settingsMarks_ = new WarningMarks(*settingsFields_, Window::Settings, this);
    CheckInputs();
    settings.addActions({history_.undo, history_.redo});  // the same keys in the settings window
    document_->Start();
    connect(this, &TFormZimbro::InputsEdited, document_.get(), &DocumentSession::InputsEdited);
    for (auto changed : {&DocumentSession::CurrentChanged, &DocumentSession::BuildingAdded,
                         &DocumentSession::BuildingRemoved, &DocumentSession::BuildingEdited}) {
        connect(document_.get(), changed, this, &TFormZimbro::ShowBuildingShown);
    }
    connect(document_.get(), &DocumentSession::PathChanged, this, &TFormZimbro::ShowBuildingShown);
    WatchClimateSource();
    buildings_ = std::make_unique<BuildingsWindow>(*document_, *files_);
    // Connected after the empty-field rule, so that a refilled "0" is what gets copied.
    InstallMirror(static_cast<QLineEdit*>(fields_.Control(kMirroredFrom)),
                  static_cast<QLineEdit*>(settingsFields_->Control(kMirroredTo)));
}

// The climate button is the menu's command; the fields' tooltips follow the climate's source.
void TFormZimbro::WatchClimateSource() {
    DocumentSession& document = *document_;
    connect(findChild<QPushButton*>(QStringLiteral("ClimateButton")), &QPushButton::clicked,
            findChild<QAction*>(QStringLiteral("MenuClimateFill")), &QAction::trigger);
    const auto showTips = [this, &document] {
        ShowClimateTips(fields_, document.Buildings()[document.Current()], document.Climate());
        CheckInputs();  // the source may have changed after the fields' own check
    };
    for (auto changed : {&DocumentSession::CurrentChanged, &DocumentSession::BuildingEdited}) {
        connect(&document, changed, this, showTips);
    }
    connect(&document, &DocumentSession::BuildingsEdited, this, showTips);
    connect(&document, &DocumentSession::BuildingsReset, this, showTips);
}

const WindowFields& TFormZimbro::FieldsOf(Field field) const {
    return InfoOf(field).window == Window::Main ? fields_ : *settingsFields_;
}

WindowFields& TFormZimbro::FieldsOf(Field field) {
    return InfoOf(field).window == Window::Main ? fields_ : *settingsFields_;
}

std::string_view TFormZimbro::FieldText(Field field) const {
    return FieldsOf(field).FieldText(field);
}

void TFormZimbro::SetFieldText(Field field, std::string_view text) {
    FieldsOf(field).SetFieldText(field, text);
}

int TFormZimbro::SelectedIndex(Field field) const { return FieldsOf(field).SelectedIndex(field); }

bool TFormZimbro::Guard(const std::function<void()>& action) {
    return RunGuarded(dialogs_, this, action);
}

bool TFormZimbro::Calculate() {
    status_->NextAction();
    const std::optional<FailureText> failure = RunQuietly();
    if (failure) dialogs_.ShowError(this, failure->message, failure->context);
    return !failure;
}

// The run and the state of its results: current, or shown as not current with the reason it
// stopped, since a stopped run leaves what it wrote and none of it can be taken for the inputs'
// results.
std::optional<FailureText> TFormZimbro::RunQuietly() {
    std::optional<FailureText> failure = FailureOf([this] { engine_.Button1Click(); });
    ranOnce_ = true;
    if (!failure) {
        ShowResults(ResultState::Current);
        return failure;
    }
    ShowResults(ResultState::Stale, failure->reason.isEmpty()
                                        ? QStringLiteral("Расчет остановлен: ") + failure->message
                                        : failure->reason);
    return failure;
}

// A building chosen in the buildings window shows the figures the table shows for it: the
// same run, computed again here for its technical sheet and report.
void TFormZimbro::ShowComputed() { RunQuietly(); }

void TFormZimbro::Button1Click() { Calculate(); }

}  // namespace heatload

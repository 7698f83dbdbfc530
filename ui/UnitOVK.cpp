/*
 * Builds the main calculation window and links it to the engine that performs the run. The
 * constructor loads the reference tables into hidden grids, lays out the climate, building and
 * results groups and the menu, records each main-window field's widget in controls_, and installs
 * the input rules. AttachWindows later adds the settings window's widgets to the same table and
 * creates the coefficient values and the engine. The engine reads and writes every value as text
 * through FieldText, SetFieldText and SelectedIndex, which reach widgets only through Control.
 * Each user action runs inside Guard, and the report commands first repeat the run and stop if it
 * fails.
 */
#include "UnitOVK.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QTextDocument>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "UnitOVKNastr.h"
#include "UnitTemp.h"
#include "failure.h"
#include "field_rules.h"
#include "number_text.h"
#include "form_parts.h"
#include "guarded.h"
#include "help_texts.h"
#include "presenter.h"
#include "report.h"

namespace heatload {
namespace {

// Fixed size of the client area. The size constraint set at the end of the constructor then holds
// the whole window to it.
constexpr int kClientWidth = 648;
constexpr int kClientHeight = 589;
// Fixed width of each read-only result line on the tabbed result pages.
constexpr int kResultWidth = 170;

// Turns a Field into the slot that controls_ and texts_ use for it.
std::size_t IndexOf(Field field) { return static_cast<std::size_t>(field); }

// Grid setup shared by the input groups. Column 0, the labels, takes all the spare width, so edits
// and help buttons keep their own size at the right.
QGridLayout* MakeGrid(QGroupBox* group) {
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 2, 6, 4);
    return grid;
}

}  // namespace

TFormZimbro::TFormZimbro(Presenter& presenter, const QUrl& feedbackAddress, QWidget* parent)
    : QMainWindow(parent), presenter_(presenter), feedbackAddress_(feedbackAddress) {
    setObjectName(QStringLiteral("FormZimbro"));
    setWindowTitle(QStringLiteral("Определение расчетных часовых нагрузок отопления, вентиляции и "
                                  "горячего водоснабжения"));
    // The reference tables are filled before any widget exists, so they are ready before any run
    // can start.
    FormCreate();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    PaintWindow(client);
    client->setFixedSize(kClientWidth, kClientHeight);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);
    column->addWidget(BuildClimateGroup(client));
    column->addWidget(BuildBuildingGroup(client));
    auto* run = new QPushButton(QStringLiteral("Выполнить расчет"), client);
    run->setObjectName(QStringLiteral("Button1"));
    connect(run, &QPushButton::clicked, this, &TFormZimbro::Button1Click);
    column->addWidget(run);
    column->addWidget(BuildResultsGroup(client), 1);
    setCentralWidget(client);
    BuildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // single fixed border

    // Widgets are found by the control name each FieldInfo lists. A main-window field whose name
    // matches no child stays null here, and Control throws for it later. Settings-window fields
    // are filled in by AttachWindows instead.
    for (const FieldInfo& info : AllFields()) {
        if (info.window == Window::Main) {
            controls_[IndexOf(info.field)] = client->findChild<QWidget*>(FromUtf8(info.control));
        }
    }
    // Must come after controls_ is filled, because InstallFieldRules reaches every widget through
    // Control.
    InstallFieldRules();
}

// Eight numeric edits get the digit key filter. Seven of them also get the empty-field rule, while
// the wind field MainEdit6 gets its minimum rule instead. The disabled indoor temperature
// MainEdit1 gets neither.
void TFormZimbro::InstallFieldRules() {
    auto* keys = new NumberKeyFilter(this);
    for (Field field : {Field::MainEdit2, Field::MainEdit3, Field::MainEdit4, Field::MainEdit5,
                        Field::MainEdit6, Field::MainEdit7, Field::MainEdit11, Field::MainEdit12}) {
        keys->Watch(static_cast<QLineEdit*>(Control(field)));
    }
    for (Field field : {Field::MainEdit2, Field::MainEdit3, Field::MainEdit4, Field::MainEdit5,
                        Field::MainEdit7, Field::MainEdit11, Field::MainEdit12}) {
        InstallEmptyFieldRule(static_cast<QLineEdit*>(Control(field)));
    }
    InstallWindMinimum(static_cast<QLineEdit*>(Control(Field::MainEdit6)));
    // Changing the purpose list recomputes the indoor temperature at once, without a run.
    auto* purpose = static_cast<QComboBox*>(Control(Field::MainComboBox1));
    InstallEntryCompletion(purpose);
    connect(purpose, &QComboBox::currentIndexChanged, this, &TFormZimbro::ComboBox1Change);
}

// Calls Engine::TemperVnut twice. The first call, with an outdoor value of 0, only tests whether
// the index names a purpose. The second uses the outdoor temperature read from MainEdit2, and its
// result is written as text into MainEdit1.
void TFormZimbro::ComboBox1Change(int index) {
    Guard([this, index] {
        // Free text in the list selects no purpose: the indoor temperature stays as it is.
        if (!Engine::TemperVnut(index, 0)) return;
        const double outdoor = ReadDouble(FieldText(Field::MainEdit2));
        SetFieldText(Field::MainEdit1, WriteNumber(*Engine::TemperVnut(index, outdoor)));
    });
}

TFormZimbro::~TFormZimbro() = default;

void TFormZimbro::FormCreate() {
    // Each memo's lines fill their own reference grid; AttachWindows later hands grids_ to the
    // engine.
    Isdanie0(Memo1Lines(), grids_.StringGrid1);
    Isdanie1(Memo2Lines(), grids_.StringGrid2);
    Isdanie2(Memo3Lines(), grids_.StringGrid3);
}

// Must be called before the first run. Until then the settings fields are null in controls_, and
// Calculate refuses to run because engine_ is null.
void TFormZimbro::AttachWindows(TFormZimbroTEMP& sheet, TFormOVKNastroiki& settings) {
    sheet_ = &sheet;
    settings_ = &settings;
    for (const FieldInfo& info : AllFields()) {
        if (info.window == Window::Settings) {
            controls_[IndexOf(info.field)] = settings.findChild<QWidget*>(FromUtf8(info.control));
        }
    }
    // Connected after the empty-field rule, so that a refilled "0" is what gets copied.
    InstallMirror(static_cast<QLineEdit*>(Control(Field::MainEdit11)),
                  static_cast<QLineEdit*>(Control(Field::SettingsEdit4)));
    // coefficients_ is created before engine_, which is given a reference to it. Report later
    // reads the same object after a run.
    coefficients_ = std::make_unique<CoefficientValues>(&sheet);
    engine_ = std::make_unique<Engine>(grids_, *this, *coefficients_);
}

// Every field access passes through here, so a field not yet attached or not found at build time
// surfaces as a Failure naming its key.
QWidget* TFormZimbro::Control(Field field) const {
    QWidget* control = controls_[IndexOf(field)];
    if (control == nullptr) throw Failure("Поле " + FieldKey(field) + " недоступно");
    return control;
}

// Any widget that is not a combo box is taken to be a line edit. The returned view points into
// texts_, so it stays valid only until the next FieldText call for the same field replaces that
// slot.
std::string_view TFormZimbro::FieldText(Field field) const {
    QWidget* control = Control(field);
    auto* combo = qobject_cast<QComboBox*>(control);
    const QString text = combo ? combo->currentText() : static_cast<QLineEdit*>(control)->text();
    return texts_[IndexOf(field)] = text.toStdString();
}

// A combo box gets the text through setCurrentText, which selects a matching item or, in an
// editable list, sets the typed text.
void TFormZimbro::SetFieldText(Field field, std::string_view text) {
    QWidget* control = Control(field);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentText(FromUtf8(text));
    } else {
        static_cast<QLineEdit*>(control)->setText(FromUtf8(text));
    }
}

// Only combo boxes have an index; asking it of a line edit is reported as a Failure. Qt gives -1
// when nothing is selected.
int TFormZimbro::SelectedIndex(Field field) const {
    auto* combo = qobject_cast<QComboBox*>(Control(field));
    if (combo == nullptr) throw Failure("Поле " + FieldKey(field) + " не является списком");
    return combo->currentIndex();
}

// Runs the action through RunGuarded. The returned flag is what Calculate passes back and what the
// report commands test before going on.
bool TFormZimbro::Guard(const std::function<void()>& action) {
    return RunGuarded(presenter_, this, action);
}

// A run before AttachWindows becomes a Failure message instead of touching an engine that does not
// exist yet.
bool TFormZimbro::Calculate() {
    return Guard([this] {
        if (!engine_) throw Failure("Окна программы не готовы к расчету");
        engine_->Button1Click();
    });
}

void TFormZimbro::Button1Click() { Calculate(); }

// Called only after a successful Calculate, so coefficients_ exists and holds that run's values.
// The report is stamped with the current date and time.
std::unique_ptr<QTextDocument> TFormZimbro::Report() const {
    return BuildReport(*this, *coefficients_, windowTitle(), QDateTime::currentDateTime());
}

// The run comes first so the report shows fresh results. If the file choice is cancelled, nothing
// happens. Otherwise the file is written as ODT or PDF, as the presenter's answer says.
void TFormZimbro::SaveReport() {
    if (!Calculate()) return;
    Guard([this] {
        const std::optional<Presenter::ReportFile> file = presenter_.AskReportFile(this);
        if (!file) return;
        const std::unique_ptr<QTextDocument> report = Report();
        if (file->odt) {
            WriteOdt(*report, file->path);
        } else {
            WritePdf(*report, file->path);
        }
    });
}

void TFormZimbro::PrintReport() {
    if (!Calculate()) return;
    Guard([this] {
        // High resolution and A4 are set before the presenter's printer setup, which receives the
        // printer and may change it. A declined setup prints nothing.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(windowTitle());
        if (!presenter_.SetUpPrinter(this, printer)) return;
        Report()->print(&printer);
    });
}

void TFormZimbro::CopyResults() {
    if (!Calculate()) return;
    Guard([this] {
        // The same results go out as plain text and as HTML, so the receiving program can take
        // whichever form it accepts. The clipboard takes ownership of the mime data.
        auto* data = new QMimeData;
        data->setText(ResultsAsText(*this));
        data->setHtml(ResultsAsHtml(*this));
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

// Makes a help button for a row. On click it shows the given UTF-8 help text through the
// presenter, inside Guard, so a failure there becomes an error box.
QPushButton* TFormZimbro::HelpButton(QWidget* parent, const char* name, const QString& label,
                                     const char* text) {
    QPushButton* button = MakeHelpButton(parent, QString::fromLatin1(name), label);
    const QString help = QString::fromUtf8(text);
    connect(button, &QPushButton::clicked, this,
            [this, help] { Guard([&] { presenter_.ShowHelp(this, help); }); });
    return button;
}

QWidget* TFormZimbro::BuildClimateGroup(QWidget* parent) {
    auto* group =
        new QGroupBox(QStringLiteral("Климатичесские данные по району расположения здания"), parent);
    group->setObjectName(QStringLiteral("GroupBoxClimate"));
    QGridLayout* grid = MakeGrid(group);
    struct Row {
        Field field;
        const char* help;
        const char* text;
    };
    // Each climate row pairs an edit with its help button name and help text. Rows are laid out in
    // this order from row 0.
    const Row rows[] = {{Field::MainEdit2, "H1", help::kH1},
                        {Field::MainEdit6, "H2", help::kH2},
                        {Field::MainEdit11, "H3", help::kH3},
                        {Field::MainEdit12, "H4", help::kH4}};
    int row = 0;
    for (const Row& r : rows) {
        const QString label = FromUtf8(LabelOf(r.field));
        AddRow(grid, row++, label, MakeEdit(group, r.field), HelpButton(group, r.help, label, r.text));
    }
    return group;
}

QWidget* TFormZimbro::BuildBuildingGroup(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Данные по зданию"), parent);
    group->setObjectName(QStringLiteral("GroupBoxBuilding"));
    QGridLayout* grid = MakeGrid(group);
    // Only the building volume has a help button. The rows show MainEdit3, MainEdit5 and MainEdit4
    // in that order, not in field-number order.
    const QString volume = FromUtf8(LabelOf(Field::MainEdit3));
    AddRow(grid, 0, volume, MakeEdit(group, Field::MainEdit3),
           HelpButton(group, "H5", volume, help::kH5));
    AddRow(grid, 1, FromUtf8(LabelOf(Field::MainEdit5)), MakeEdit(group, Field::MainEdit5));
    AddRow(grid, 2, FromUtf8(LabelOf(Field::MainEdit4)), MakeEdit(group, Field::MainEdit4));
    QComboBox* purpose = MakeCombo(group, Field::MainComboBox1);
    purpose->setFixedWidth(330);
    QLabel* purposeLabel = AddRow(grid, 3, FromUtf8(LabelOf(Field::MainComboBox1)), purpose);
    // AddRow placed the list in one column. It is moved to span columns 1 and 2, aligned right,
    // because its fixed 330-pixel width is wider than an edit and this row has no help button.
    grid->removeWidget(purpose);
    grid->addWidget(purpose, 3, 1, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    purposeLabel->setWordWrap(false);
    QLineEdit* indoor = MakeEdit(group, Field::MainEdit1);
    indoor->setEnabled(false);  // written by the run and by the purpose change only
    AddRow(grid, 4, FromUtf8(LabelOf(Field::MainEdit1)), indoor);
    AddRow(grid, 5, FromUtf8(LabelOf(Field::MainEdit7)), MakeEdit(group, Field::MainEdit7));
    return group;
}

// Builds one result tab with four disabled, fixed-width edits, one per field of the group. The
// page has no parent until addTab takes it.
QWidget* TFormZimbro::BuildResultsPage(const QString& name, const std::array<Field, 4>& fields) {
    auto* page = new QWidget;
    page->setObjectName(name);
    PaintWindow(page);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* result = MakeEdit(page, fields[i]);
        result->setEnabled(false);
        result->setFixedWidth(kResultWidth);
        AddRow(grid, i, FromUtf8(LabelOf(fields[i])), result);
    }
    // The stretch row below the four results keeps them at the top of the page.
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* TFormZimbro::BuildResultsGroup(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Результаты расчета"), parent);
    group->setObjectName(QStringLiteral("GroupBoxResults"));
    auto* box = new QVBoxLayout(group);
    box->setContentsMargins(4, 2, 4, 4);
    auto* tabs = new QTabWidget(group);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // Narrower tab padding keeps all four page names in view within the fixed width.
    QFont tabFont = tabs->tabBar()->font();
    // For example, a 9-point tab font becomes 8.1 points.
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.9);
    tabs->tabBar()->setFont(tabFont);
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 3px; }"));
    tabs->tabBar()->setUsesScrollButtons(false);
    tabs->tabBar()->setElideMode(Qt::ElideNone);
    box->addWidget(tabs);

    int page = 0;
    for (const ResultGroup& results : ResultGroups()) {
        // Pages are named TabSheet1, TabSheet2 and so on, because the counter is increased before
        // use.
        const QString name = QStringLiteral("TabSheet") + QString::number(++page);
        tabs->addTab(BuildResultsPage(name, results.fields), FromUtf8(results.caption));
    }
    return group;
}

void TFormZimbro::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Each menu action is owned by the window and gets an object name, so it can be found by name.
    auto addAction = [this](QWidget* menu, const char* name, const QString& text) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        menu->addAction(action);
        return action;
    };
    connect(addAction(bar, "MenuExit", QStringLiteral("Выход")), &QAction::triggered, this,
            &QWidget::close);
    // The settings window and technical sheet are the ones given to AttachWindows. raise brings an
    // already open one to the front.
    connect(addAction(bar, "MenuSettings", QStringLiteral("Настройки")), &QAction::triggered, this,
            [this] { Guard([this] { settings_->show(); settings_->raise(); }); });
    connect(addAction(bar, "MenuTechnicalSheet", QStringLiteral("Технический лист")),
            &QAction::triggered, this,
            [this] { Guard([this] { sheet_->show(); sheet_->raise(); }); });
    BuildReportMenu();
    QMenu* help = bar->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    help->menuAction()->setObjectName(QStringLiteral("MenuHelpAction"));
    connect(addAction(help, "MenuLiterature", QStringLiteral("Литература")), &QAction::triggered,
            this, [this] {
                Guard([this] { presenter_.ShowHelp(this, QString::fromUtf8(help::kLiterature)); });
            });
    connect(addAction(help, "MenuFeedback",
                      QStringLiteral("Замечания и предложения (переход на сайт разработчика)")),
            &QAction::triggered, this, &TFormZimbro::OpenFeedbackPage);
}

void TFormZimbro::BuildReportMenu() {
    QMenu* report = menuBar()->addMenu(QStringLiteral("Отчет"));
    report->setObjectName(QStringLiteral("MenuReport"));
    report->menuAction()->setObjectName(QStringLiteral("MenuReportAction"));
    // A table of report items, each bound to the member function its action triggers.
    const struct {
        const char* name;
        const char* text;
        void (TFormZimbro::*action)();
    } items[] = {{"MenuSaveReport", "Сохранить отчет…", &TFormZimbro::SaveReport},
                 {"MenuPrint", "Печать…", &TFormZimbro::PrintReport},
                 {"MenuCopyResults", "Копировать результаты", &TFormZimbro::CopyResults}};
    for (const auto& item : items) {
        auto* action = new QAction(QString::fromUtf8(item.text), this);
        action->setObjectName(QString::fromLatin1(item.name));
        report->addAction(action);
        connect(action, &QAction::triggered, this, item.action);
    }
}

// Opens the feedback address only when it is a valid http or https URL with a host. Otherwise, or
// when the browser cannot be opened, a Failure names the address.
void TFormZimbro::OpenFeedbackPage() {
    Guard([this] {
        const QString scheme = feedbackAddress_.scheme();
        // Only a web page is opened; any other kind of address could start a program.
        if (!feedbackAddress_.isValid() || feedbackAddress_.host().isEmpty() ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            throw Failure("Адрес сайта разработчика не является веб-адресом: " +
                          feedbackAddress_.toString().toStdString());
        }
        if (!presenter_.OpenInBrowser(feedbackAddress_)) {
            throw Failure("Не удалось открыть в браузере " + feedbackAddress_.toString().toStdString());
        }
    });
}

}  // namespace heatload

// The report options dialog: the rounding of the figures for the document, unit by unit, and
// the figures of the steps.
#include "ui/widgets/report_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "report/utf8.h"

namespace heatload {
namespace {

// The units in the dialog's order, with the member of ReportPrecision each one sets and its
// key in the settings.
struct UnitRow {
    // Object name given to the row's spin box.
    const char* objectName;
    const char* label;
    // Pointer to the ReportPrecision member this row sets. Options, Show and both settings
    // functions read and write through it, so a row's spin box, its settings key and its member
    // stay paired.
    int ReportPrecision::*places;
    const char* key;
};
// The order of the rows is the index into places_. The static_assert in the constructor fails the
// build if the number of rows and kUnits differ.
constexpr UnitRow kRows[] = {
    {"SpinBoxMegawatts", "Часовые нагрузки, МВт", &ReportPrecision::megawatts, "megawatts"},
    {"SpinBoxGcalPerHour", "Часовые нагрузки, Гкал/ч", &ReportPrecision::gcalPerHour,
     "gcalPerHour"},
    {"SpinBoxMegawattHours", "Годовые нагрузки, МВт·ч", &ReportPrecision::megawattHours,
     "megawattHours"},
    {"SpinBoxGcal", "Годовые нагрузки, Гкал", &ReportPrecision::gcal, "gcal"},
    {"SpinBoxGasPerHour", "Часовой расход газа, нм³/ч", &ReportPrecision::gasPerHour, "gasPerHour"},
    {"SpinBoxGasPerYear", "Годовой расход газа, нм³", &ReportPrecision::gasPerYear, "gasPerYear"},
};

// The entries of the substitution list, in the order of Substitution, and their texts in the
// settings.
constexpr const char* kSubstitutions[] = {"округленные значения", "точные значения"};
// Index i of this table is the Substitution value i, both when reading and when writing. It must
// keep the order of kSubstitutions, whose combo index is cast to Substitution in the same way.
constexpr const char* kSubstitutionKeys[] = {"rounded", "exact"};

// The settings' group of the report options, one key each.
const QString kPlacesGroup = QStringLiteral("report/places/");
const QString kSubstitutionKey = QStringLiteral("report/substitution");
const QString kFrameKey = QStringLiteral("report/frame");

// A number of places the dialog offers, else nothing (a key never written, or a file edited
// by hand: "abc", "-1", "99").
std::optional<int> PlacesIn(const QVariant& value) {
    // The text is trimmed before it is read, so " 2 " gives 2. "abc" fails toInt, and "-1" falls
    // below 0.
    bool whole = false;
    const int places = value.toString().trimmed().toInt(&whole);
    // This is the same 0..kMostDecimals range the spin boxes offer, so a value accepted here is
    // never clamped by Show.
    if (!whole || places < 0 || places > kMostDecimals) return std::nullopt;
    return places;
}

// Only an exact, case-sensitive match with a key is accepted. "Rounded" or a number such as "1"
// gives nothing, and the default is kept.
std::optional<Substitution> SubstitutionIn(const QVariant& value) {
    for (std::size_t i = 0; i < std::size(kSubstitutionKeys); ++i) {
        if (value.toString() == QLatin1String(kSubstitutionKeys[i]))
            return static_cast<Substitution>(i);
    }
    return std::nullopt;
}

// Only the texts the settings write a yes or no as; QVariant takes any other text for yes.
std::optional<bool> YesOrNoIn(const QVariant& value) {
    // A key that was never written reads as an empty text and gives nothing.
    const QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

}  // namespace

// Every control is created before Show runs at the end, because Show dereferences places_,
// substitution_ and frame_.
ReportOptionsDialog::ReportOptionsDialog(const ReportOptions& options, QWidget* parent)
    : QDialog(parent) {
    static_assert(std::size(kRows) == kUnits);
    setObjectName(QStringLiteral("ReportOptionsDialog"));
    setWindowTitle(QStringLiteral("Параметры отчета"));
    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("Знаков после запятой в таблицах результатов и на "
                                  "диаграммах (точные значения приводятся в приложении):"),
                   this);
    intro->setObjectName(QStringLiteral("LabelReportOptions"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    // The form rows follow kRows, and places_[i] keeps the spin box of kRows[i].
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        auto* places = new QSpinBox(this);
        places->setObjectName(QString::fromLatin1(kRows[i].objectName));
        places->setRange(0, kMostDecimals);
        places->setAccessibleName(FromUtf8(kRows[i].label));
        form->addRow(FromUtf8(kRows[i].label), places);
        places_[i] = places;
    }
    substitution_ = new QComboBox(this);
    substitution_->setObjectName(QStringLiteral("ComboBoxSubstitution"));
    // Entries are added in kSubstitutions order, so the combo's current index equals the
    // Substitution value that Options and Show convert.
    for (const char* entry : kSubstitutions) substitution_->addItem(FromUtf8(entry));
    const QString substitutionLabel = QStringLiteral("Подстановка в формулы");
    substitution_->setAccessibleName(substitutionLabel);
    form->addRow(substitutionLabel, substitution_);
    layout->addLayout(form);
    frame_ = new QCheckBox(QStringLiteral("Оформление по ГОСТ Р 21.101 (рамка и основная надпись)"),
                           this);
    frame_->setObjectName(QStringLiteral("CheckBoxFrame"));
    layout->addWidget(frame_);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->setObjectName(QStringLiteral("ReportOptionsButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ReportOptionsOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ReportOptionsCancel"));
    QPushButton* defaults = buttons->button(QDialogButtonBox::RestoreDefaults);
    defaults->setObjectName(QStringLiteral("ReportOptionsDefaults"));
    defaults->setText(QStringLiteral("По умолчанию"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The defaults button only refills the controls and leaves the dialog open. Nothing is stored
    // until the caller takes Options after accept.
    connect(defaults, &QPushButton::clicked, this, &ReportOptionsDialog::RestoreDefaults);
    layout->addWidget(buttons);
    Show(options);
}

// Starts from a default ReportOptions and overwrites each precision member, the substitution and
// the frame from the controls. Any other member keeps its default.
ReportOptions ReportOptionsDialog::Options() const {
    ReportOptions options;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        options.precision.*kRows[i].places = places_[i]->value();
    }
    options.substitution = static_cast<Substitution>(substitution_->currentIndex());
    options.frame = frame_->isChecked();
    return options;
}

// The defaults are whatever ReportOptions{} holds; Show puts them in the controls.
void ReportOptionsDialog::RestoreDefaults() { Show(ReportOptions{}); }

void ReportOptionsDialog::Show(const ReportOptions& options) {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        places_[i]->setValue(options.precision.*kRows[i].places);
    }
    substitution_->setCurrentIndex(static_cast<int>(options.substitution));
    frame_->setChecked(options.frame);
}

// Starts from the defaults and replaces a value only when its key holds something the dialog could
// show. A missing or malformed key, such as "abc" for gcal, leaves just that one value at its
// default.
ReportOptions RememberedReportOptions() {
    const QSettings settings;
    ReportOptions options;
    for (const UnitRow& row : kRows) {
        // For the first row this gives "report/places/megawatts".
        const QString key = kPlacesGroup + QLatin1String(row.key);
        if (const std::optional<int> places = PlacesIn(settings.value(key))) {
            options.precision.*row.places = *places;
        }
    }
    if (const std::optional<Substitution> substitution =
            SubstitutionIn(settings.value(kSubstitutionKey))) {
        options.substitution = *substitution;
    }
    if (const std::optional<bool> frame = YesOrNoIn(settings.value(kFrameKey))) {
        options.frame = *frame;
    }
    return options;
}

// Writes every key on each call. The substitution is stored as its text key, not as its number, so
// SubstitutionIn can match it on the next start.
void RememberReportOptions(const ReportOptions& options) {
    QSettings settings;
    for (const UnitRow& row : kRows) {
        settings.setValue(kPlacesGroup + QLatin1String(row.key), options.precision.*row.places);
    }
    settings.setValue(
        kSubstitutionKey,
        QLatin1String(kSubstitutionKeys[static_cast<std::size_t>(options.substitution)]));
    settings.setValue(kFrameKey, options.frame);
}

}  // namespace heatload

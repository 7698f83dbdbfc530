// The report options dialog: the rounding of the figures for the document, unit by unit, and
// the figures of the steps.
#include "ui/report_options.h"
#include "report/utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace heatload {
namespace {

// The units in the dialog's order, with the member of ReportPrecision each one sets.
struct UnitRow {
    const char* objectName;
    const char* label;
    // The row's member of ReportPrecision, so Options and Show can walk this table with `.*`
    // instead of naming each of the six members in turn.
    int ReportPrecision::*places;
};
// A row's index is also its spin box's slot in places_, and the rows appear in the form in this
// order.
constexpr UnitRow kRows[] = {
    {"SpinBoxMegawatts", "Часовые нагрузки, МВт", &ReportPrecision::megawatts},
    {"SpinBoxGcalPerHour", "Часовые нагрузки, Гкал/ч", &ReportPrecision::gcalPerHour},
    {"SpinBoxMegawattHours", "Годовые нагрузки, МВт·ч", &ReportPrecision::megawattHours},
    {"SpinBoxGcal", "Годовые нагрузки, Гкал", &ReportPrecision::gcal},
    {"SpinBoxGasPerHour", "Часовой расход газа, нм³/ч", &ReportPrecision::gasPerHour},
    {"SpinBoxGasPerYear", "Годовой расход газа, нм³", &ReportPrecision::gasPerYear},
};

// The entries of the substitution list, in the order of Substitution.
constexpr const char* kSubstitutions[] = {"округленные значения", "точные значения"};

}  // namespace

ReportOptionsDialog::ReportOptionsDialog(const ReportOptions& options, QWidget* parent)
    : QDialog(parent) {
    // The table must have exactly one row per slot of places_, or the loops below would index past
    // the array. Adding a unit means changing both.
    static_assert(std::size(kRows) == kUnits);
    setObjectName(QStringLiteral("ReportOptionsDialog"));
    setWindowTitle(QStringLiteral("Параметры отчета"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Знаков после запятой в таблицах результатов и на "
                                            "диаграммах (точные значения приводятся в приложении):"),
                             this);
    intro->setObjectName(QStringLiteral("LabelReportOptions"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        auto* places = new QSpinBox(this);
        places->setObjectName(QString::fromLatin1(kRows[i].objectName));
        // QSpinBox::setValue clamps into this range. A stored value above kMostDecimals shows as
        // kMostDecimals, and Options then returns the clamped figure.
        places->setRange(0, kMostDecimals);
        // The same label serves as the accessible name and as the form's row label.
        places->setAccessibleName(FromUtf8(kRows[i].label));
        form->addRow(FromUtf8(kRows[i].label), places);
        places_[i] = places;
    }
    substitution_ = new QComboBox(this);
    substitution_->setObjectName(QStringLiteral("ComboBoxSubstitution"));
    // An item's index is taken as the Substitution value: Options casts currentIndex to it and
    // Show casts it back. So kSubstitutions must keep the enumeration's order.
    for (const char* entry : kSubstitutions) substitution_->addItem(FromUtf8(entry));
    const QString substitutionLabel = QStringLiteral("Подстановка в формулы");
    substitution_->setAccessibleName(substitutionLabel);
    form->addRow(substitutionLabel, substitution_);
    layout->addLayout(form);
    frame_ = new QCheckBox(QStringLiteral("Оформление по ГОСТ Р 21.101 (рамка и основная надпись)"), this);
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
    // Restoring defaults only refills the widgets. The dialog stays open, and nothing reaches the
    // caller until it is accepted and Options is read.
    connect(defaults, &QPushButton::clicked, this, &ReportOptionsDialog::RestoreDefaults);
    layout->addWidget(buttons);
    // This runs last because Show writes through places_, substitution_ and frame_, which must all
    // exist by then.
    Show(options);
}

ReportOptions ReportOptionsDialog::Options() const {
    ReportOptions options;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        // For the third row this stores the spin box's value in precision.megawattHours.
        options.precision.*kRows[i].places = places_[i]->value();
    }
    options.substitution = static_cast<Substitution>(substitution_->currentIndex());
    options.frame = frame_->isChecked();
    return options;
}

// Fills every field with what a default-constructed ReportOptions holds.
void ReportOptionsDialog::RestoreDefaults() { Show(ReportOptions{}); }

void ReportOptionsDialog::Show(const ReportOptions& options) {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        places_[i]->setValue(options.precision.*kRows[i].places);
    }
    substitution_->setCurrentIndex(static_cast<int>(options.substitution));
    frame_->setChecked(options.frame);
}

}  // namespace heatload

// The dialog of a building's descriptive entries.
#include "ui/building_details_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace heatload {
namespace {

constexpr int kEditWidth = 360;

// "address" → "DetailAddress"
QString ObjectNameOf(const DetailInfo& detail) {
    QString key = QString::fromLatin1(detail.key.data(), static_cast<qsizetype>(detail.key.size()));
    key[0] = key[0].toUpper();
    return QStringLiteral("Detail") + key;
}

}  // namespace

BuildingDetailsDialog::BuildingDetailsDialog(const DetailTexts& details, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("BuildingDetailsDialog"));
    setWindowTitle(QStringLiteral("Сведения об объекте"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const DetailInfo& detail : AllDetails()) {
        auto* edit = new QLineEdit(details[IndexOf(detail.detail)], this);
        edit->setObjectName(ObjectNameOf(detail));
        edit->setMinimumWidth(kEditWidth);
        const QString label = QString::fromUtf8(detail.label.data(),
                                                static_cast<qsizetype>(detail.label.size()));
        edit->setAccessibleName(label);
        form->addRow(label + QLatin1Char(':'), edit);
        edits_[IndexOf(detail.detail)] = edit;
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("BuildingDetailsButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BuildingDetailsOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BuildingDetailsCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

DetailTexts BuildingDetailsDialog::Details() const {
    DetailTexts details;
    for (std::size_t i = 0; i < details.size(); ++i) details[i] = edits_[i]->text();
    return details;
}

}  // namespace heatload

// The dialog of a building's descriptive entries.
#include "ui/building_details_dialog.h"
#include "report/utf8.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace heatload {
namespace {

// Minimum width of each free-text line in the form.
constexpr int kEditWidth = 360;

// "address" → "DetailAddress", "norm_controller" → "DetailNormController"
QString ObjectNameOf(const DetailInfo& detail) {
    QString name = QStringLiteral("Detail");
    for (const QString& word : QString::fromLatin1(detail.key.data(), static_cast<qsizetype>(detail.key.size()))
                                   .split(QLatin1Char('_'))) {
        // A word left empty by two underscores in a row adds nothing to the name.
        name += word.left(1).toUpper() + word.mid(1);
    }
    return name;
}

}  // namespace

// A line for free text, or a list of the entry's choices that keeps a text the file held
// beside them.
QWidget* BuildingDetailsDialog::MakeField(const DetailInfo& detail, const QString& text) {
    // An entry without choices becomes a line edit recorded in edits_. One with choices becomes a
    // list recorded in choices_. Details reads back from whichever was made.
    if (detail.choices.empty()) {
        auto* edit = new QLineEdit(text, this);
        edit->setMinimumWidth(kEditWidth);
        edits_[IndexOf(detail.detail)] = edit;
        return edit;
    }
    auto* list = new QComboBox(this);
    for (std::string_view choice : detail.choices) list->addItem(FromUtf8(choice));
    // A text from the file that matches no choice is appended as one more item, so opening and
    // accepting the dialog keeps it unchanged.
    if (list->findText(text) < 0) list->addItem(text);
    // After the append above, findText finds the text in every case, so the list starts on it.
    list->setCurrentIndex(list->findText(text));
    choices_[IndexOf(detail.detail)] = list;
    return list;
}

BuildingDetailsDialog::BuildingDetailsDialog(const DetailTexts& details, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("BuildingDetailsDialog"));
    setWindowTitle(QStringLiteral("Сведения об объекте"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // One form row per entered detail, in EnteredDetails order. Each starts with that detail's
    // text from details and is labelled with a trailing colon.
    for (const DetailInfo& detail : EnteredDetails()) {
        QWidget* field = MakeField(detail, details[IndexOf(detail.detail)]);
        field->setObjectName(ObjectNameOf(detail));
        const QString label = FromUtf8(detail.label);
        field->setAccessibleName(label);
        form->addRow(label + QLatin1Char(':'), field);
    }
    layout->addLayout(form);
    // Ok accepts and Cancel rejects. The edited texts are read afterwards through Details; the
    // dialog writes nothing back itself.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("BuildingDetailsButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BuildingDetailsOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BuildingDetailsCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Collects the current text of each entry by slot, from its line edit or else from its list.
DetailTexts BuildingDetailsDialog::Details() const {
    DetailTexts details;
    for (std::size_t i = 0; i < details.size(); ++i) {
        details[i] = edits_[i] != nullptr ? edits_[i]->text() : choices_[i]->currentText();
    }
    return details;
}

}  // namespace heatload

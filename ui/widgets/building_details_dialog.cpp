// The dialog of a building's descriptive entries.
#include "ui/widgets/building_details_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "report/utf8.h"

namespace heatload {
namespace {

constexpr int kEditWidth = 360;

// "address" → "DetailAddress", "norm_controller" → "DetailNormController"; the document's
// entries begin with "DocumentDetail".
QString ObjectNameOf(const DetailInfo& detail, bool document) {
    // Document entries get their own prefix, so a field's object name differs between the two
    // dialogs.
    QString name = document ? QStringLiteral("DocumentDetail") : QStringLiteral("Detail");
    for (const QString& word :
         QString::fromLatin1(detail.key.data(), static_cast<qsizetype>(detail.key.size()))
             .split(QLatin1Char('_'))) {
        // Upper-cases only the first letter of each word. An empty word, as from "a__b",
        // contributes nothing.
        name += word.left(1).toUpper() + word.mid(1);
    }
    return name;
}

}  // namespace

// A line for free text, or a list of the entry's choices that keeps a text the file held
// beside them.
QWidget* BuildingDetailsDialog::MakeField(const DetailInfo& detail, const QString& text) {
    // Every entry gets either a line edit or a list, stored under its index. Details reads
    // choices_ whenever edits_ is null, so every index needs one of the two.
    if (detail.choices.empty()) {
        auto* edit = new QLineEdit(text, this);
        edit->setMinimumWidth(kEditWidth);
        edits_[IndexOf(detail.detail)] = edit;
        return edit;
    }
    auto* list = new QComboBox(this);
    for (std::string_view choice : detail.choices) list->addItem(FromUtf8(choice));
    // A text that matches none of the choices is added as a last item so it is kept. An empty text
    // is added this way too, when no choice is empty, and that is how "not selected" shows.
    if (list->findText(text) < 0) list->addItem(text);
    // After the append above, findText is sure to find the text, so an item is always selected.
    list->setCurrentIndex(list->findText(text));
    choices_[IndexOf(detail.detail)] = list;
    return list;
}

// Passing a null pointer for the defaults opens the building's dialog.
BuildingDetailsDialog::BuildingDetailsDialog(const DetailTexts& details, QWidget* parent)
    : BuildingDetailsDialog(details, nullptr, parent) {}

// Passing the address of the defaults switches to the document's dialog.
BuildingDetailsDialog::BuildingDetailsDialog(const DetailTexts& details,
                                             const DetailTexts& defaults, QWidget* parent)
    : BuildingDetailsDialog(details, &defaults, parent) {}

BuildingDetailsDialog::BuildingDetailsDialog(const DetailTexts& details,
                                             const DetailTexts* defaults, QWidget* parent)
    : QDialog(parent) {
    // Document mode is decided only by whether defaults were given; every document-only label,
    // tooltip and object name below follows from it.
    const bool document = defaults != nullptr;
    const QString prefix = document ? QStringLiteral("Document") : QStringLiteral("Building");
    setObjectName(prefix + QStringLiteral("DetailsDialog"));
    setWindowTitle(document ? QStringLiteral("Сведения о документе")
                            : QStringLiteral("Сведения об объекте"));
    auto* layout = new QVBoxLayout(this);
    if (document) {
        auto* note = new QLabel(QStringLiteral("Для титульного листа и основной надписи сводного "
                                               "отчета. Незаполненное поле заменяется значением, "
                                               "показанным серым."),
                                this);
        note->setObjectName(QStringLiteral("DocumentDetailsNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* form = new QFormLayout;
    for (const DetailInfo& detail : EnteredDetails()) {
        const std::size_t i = IndexOf(detail.detail);
        QWidget* field = MakeField(detail, details[i]);
        field->setObjectName(ObjectNameOf(detail, document));
        // Only line edits can show the default in grey. Lists get the tooltip below instead.
        if (document && edits_[i] != nullptr) edits_[i]->setPlaceholderText((*defaults)[i]);
        // A list has no grey text: what the summary takes for its empty entry is its tooltip.
        if (document && choices_[i] != nullptr && !(*defaults)[i].isEmpty()) {
            // The tooltip is only set when a default exists, so an empty default leaves the list
            // without one.
            choices_[i]->setToolTip(
                QStringLiteral("Не выбрано — в сводном отчете «%1»").arg((*defaults)[i]));
        }
        // Only the Name entry is relabelled, and only in the document's dialog.
        const QString label = document && detail.detail == Detail::Name
                                  ? QStringLiteral("Наименование объекта")
                                  : FromUtf8(detail.label);
        field->setAccessibleName(label);
        // The colon is added to the form label but not to the accessible name.
        form->addRow(label + QLatin1Char(':'), field);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(prefix + QStringLiteral("DetailsButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(prefix + QStringLiteral("DetailsOk"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setObjectName(prefix + QStringLiteral("DetailsCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

DetailTexts BuildingDetailsDialog::Details() const {
    DetailTexts details;
    for (std::size_t i = 0; i < details.size(); ++i) {
        // Each entry is returned as the text currently shown. For a list this is the chosen item,
        // including a kept text that none of the choices match.
        details[i] = edits_[i] != nullptr ? edits_[i]->text() : choices_[i]->currentText();
    }
    return details;
}

}  // namespace heatload

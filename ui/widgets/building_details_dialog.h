#pragma once

// The dialog "Сведения об объекте" of the building shown.

#include <QDialog>
#include <QString>
#include <array>

#include "storage/building_details.h"

class QComboBox;
class QLineEdit;

namespace heatload {

// The texts of a building's descriptive entries, in the order of EnteredDetails().
using DetailTexts = std::array<QString, kEnteredDetailCount>;

// "Сведения об объекте": the name, address, customer, design organisation and author of the
// building shown, the designation, stage and signatories of its sheets, which the document
// keeps and the report's title block, frame and signatures print. An entry of a few choices
// (the stage) is a list.
//
// "Сведения о документе": the same entries of the document itself, for the title block of its
// summary; an entry left empty shows in grey what the summary takes in its place (the
// document's file name, the first building's entries).
class BuildingDetailsDialog final : public QDialog {
    Q_OBJECT

  public:
    // A building's entries.
    explicit BuildingDetailsDialog(const DetailTexts& details, QWidget* parent = nullptr);
    // The document's, with the summary's own in place of those left empty.
    BuildingDetailsDialog(const DetailTexts& details, const DetailTexts& defaults,
                          QWidget* parent = nullptr);

    DetailTexts Details() const;

  private:
    BuildingDetailsDialog(const DetailTexts& details, const DetailTexts* defaults, QWidget* parent);
    QWidget* MakeField(const DetailInfo& detail, const QString& text);

    std::array<QLineEdit*, kEnteredDetailCount> edits_{};    // free text
    std::array<QComboBox*, kEnteredDetailCount> choices_{};  // an entry of a few choices
};

}  // namespace heatload

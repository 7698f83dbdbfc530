#pragma once

// The title block of a report's first page: what the calculation is for and who made it,
// then the method and the sources of the inputs; and the signatures under its results.

#include <QDateTime>
#include <QString>

#include "storage/buildings_document.h"
#include "storage/climate_table.h"

namespace heatload {

// Entries left empty are left out of the block, not printed as blanks.
struct ReportTitle {
    QString heading;  // the document's title
    QString object;   // the object's name
    QString address;  // the object's address
    QString customer;
    QString organisation;  // the design organisation
    QString author;
    QDateTime calculated;  // when the calculation was made; its date is printed
    // The entries of the sheets' title block, after the date so that a title given by its first
    // entries leaves them empty.
    QString designation{};     // "Обозначение (шифр)" of the documentation
    QString stage{};           // the stage of design: "П", "Р" or none
    QString checker{};         // "Проверил"
    QString normController{};  // "Нормоконтроль"
    QString approver{};        // "Утвердил"
    // Where the climate came from: "СП 131.13330.2012, табл. 3.1, «Тверь» (Тверская область)";
    // empty when it was typed.
    QString climate{};
    // Its row in the built-in directory, for the checks of the inputs; null when typed or from
    // another directory.
    const ClimateRow* climateRow = nullptr;
};

// The title of a building's report: the heading and date given, the rest the building's entries.
ReportTitle BuildingTitle(const QString& heading, const Building& building,
                          const QDateTime& calculated);

// The entry of the title a building's entered detail fills (its name the object); null for
// the climate's source, which the title gives as one text.
QString* TitleEntry(ReportTitle& title, Detail detail);
inline const QString* TitleEntry(const ReportTitle& title, Detail detail) {
    return TitleEntry(const_cast<ReportTitle&>(title), detail);
}

// The source of the climate data as the sources, the inputs and the steps cite it: the
// directory's row, or "введены пользователем".
QString ClimateSourceText(const ReportTitle& title);

// The program as the title block names it: "heatload 1.0.0".
QString ProgramNameAndVersion();

// The heading, the title block (empty entries left out), the method and the sources.
void AppendTitleBlock(QString& html, const ReportTitle& title);

// "Расчет выполнил" and "Проверил", each with a line for the signature, the name and the date
// of the calculation; a name left empty leaves its line and its date blank, to be written by hand.
void AppendSignatures(QString& html, const ReportTitle& title);

}  // namespace heatload

#pragma once

// How a building's report names and shows the fields of its run: the report's own wording and
// units, a choice in words, a figure with the minus sign, a load also in Гкал.

#include <QString>
#include <span>
#include <string>
#include <string_view>

#include "engine/fields.h"
#include "engine/technical_sheet.h"
#include "report/html.h"
#include "report/options.h"

namespace heatload {

// The report's own wording of a field, its unit, and both as one caption.
QString ReportName(Field field);
QString ReportUnit(Field field);
QString ReportCaption(Field field);

// A choice field in the report's wording of its entry; free text as it was typed.
QString ChoiceText(const FieldAccess& fields, Field field);
// A field as the document prints it: a choice in words, a figure with the minus sign.
QString Shown(const FieldAccess& fields, Field field);
// A figure in Гкал/ч or Гкал beside its МВт or МВт·ч, as the program converts.
std::string InGcal(std::string_view text);

// What a building's sections are written from: the fields and the coefficients a run left,
// the places the document rounds to and the figures its steps put in.
struct ReportSource {
    const FieldAccess& fields;
    const CoefficientValues& coefficients;
    const ReportPrecision& precision;
    bool residential;
    Substitution substitution = Substitution::Rounded;
    // The appendix begins a sheet, as in a report of its own; in a section of the summary the
    // exact figures follow the rest. The inputs, the calculation, the results and the charts
    // flow.
    bool partsBeginSheets = true;
    // The numbers of the sections, tables and figures, taken in the order they are written.
    Numbering& numbering;
    // The source of the climate data, as the inputs and the steps that use them cite it.
    QString climateSource = {};
};

// A result figure of a table rounded for the document; "—" where the method does not calculate it
// (a residential building's ventilation), which NotCalculatedNote explains under the table.
QString TableFigure(std::string_view text, int places);
QString NotCalculatedNote();

// The result groups of the document, in the order of ResultGroups(): the headings of the
// figure columns and the places each is rounded to.
struct ResultColumns {
    const char* unit;
    int ReportPrecision::*places;
    const char* gcalUnit;  // the column in Гкал/ч or Гкал, if the group has one
    int ReportPrecision::*gcalPlaces;
};
std::span<const ResultColumns> AllResultColumns();
// The places the tables round a unit to ("МВт", "нм³/ч" …); none for any other unit.
int PlacesOf(const ReportPrecision& precision, std::string_view unit);

}  // namespace heatload

#pragma once

// The results as a table for the clipboard, one line per result with the report's name of it,
// the value as the window shows it and the unit.

#include <QString>

#include "engine/fields.h"

namespace heatload {

QString ResultsAsText(const FieldAccess& fields);  // tab-separated, for a spreadsheet
QString ResultsAsHtml(const FieldAccess& fields);  // a table, for a word processor

}  // namespace heatload

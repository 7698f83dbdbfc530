#pragma once

// The title block of a report's first page: what the calculation is for and who made it,
// then the method and the sources of the inputs.

#include <QDateTime>
#include <QString>

namespace heatload {

// Entries left empty are left out of the block, not printed as blanks.
struct ReportTitle {
    QString heading;        // the document's title
    QString object;         // the object's name
    QString address;        // the object's address
    QString customer;
    QString organisation;   // the design organisation
    QString author;
    QDateTime calculated;   // when the calculation was made; its date is printed
};

// The program as the title block names it: "heatload 1.0.0".
QString ProgramNameAndVersion();

// The heading, the title block (empty entries left out), the method and the sources.
void AppendTitleBlock(QString& html, const ReportTitle& title);

}  // namespace heatload

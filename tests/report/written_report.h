#pragma once

// A report of a headless run of the worked buildings, written as PDF and ODT and read back as a
// reader sees them, for the tests of the report as a document.

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <fstream>
#include <vector>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/quantities.h"
#include "report/building_report.h"
#include "report/odt.h"
#include "report/pdf.h"
#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "tests/common/tool_output.h"

namespace heatload::test {

// A building of the worked runs: its purpose, volume and number of consumers.
struct Building {
    int purpose = 0;
    const char* volume = "2000";
    const char* consumers = "100";
};

// A report of a headless run, written as both files and read back as a reader sees them.
struct WrittenReport {
    QString pdfText;    // pdftotext -layout
    QString pdfImages;  // pdfimages -list
    QString content;    // the ODT's content.xml
    QString styles;     // the ODT's styles.xml
    QString odtFiles;   // unzip -l
};

inline const QDateTime kCalculated(QDate(2026, 3, 5), QTime(10, 30));

inline ReportTitle Title(const QString& object = {}, const QString& address = {},
                         const QString& customer = {}, const QString& organisation = {},
                         const QString& author = {}) {
    return {QStringLiteral("Расчет тепловых нагрузок"),
            object,
            address,
            customer,
            organisation,
            author,
            kCalculated};
}

inline WrittenReport Write(const Building& building, const ReportTitle& title,
                           const ReportOptions& options = {}) {
    FieldSet fields;
    fields.Select(qty::purpose, building.purpose);
    fields.SetFieldText(qty::V, building.volume);
    fields.SetFieldText(qty::N, building.consumers);
    CoefficientValues coefficients;
    const ReferenceGrids grids = LoadReferenceGrids();
    Engine engine(grids, fields, coefficients);
    QString failure;
    try {
        engine.Button1Click();
    } catch (const Failure& stopped) {
        failure = FromUtf8(ErrorBoxText(stopped));
    }
    const auto document = BuildReport(fields, coefficients, title, options, failure);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("отчет.pdf"));
    const QString odt = folder.filePath(QStringLiteral("отчет.odt"));
    WritePdf(*document, pdf);
    WriteOdt(*document, odt);
    const QString unzip = QStringLiteral("unzip");
    return {Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}),
            Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}),
            Run(unzip, {QStringLiteral("-p"), odt, QStringLiteral("content.xml")}),
            Run(unzip, {QStringLiteral("-p"), odt, QStringLiteral("styles.xml")}),
            Run(unzip, {QStringLiteral("-l"), odt})};
}

// The text of a table cell of the ODT, exactly: words, or a figure in its right-aligned style.
inline QRegularExpression OdtCell(const QString& text) {
    return QRegularExpression(QStringLiteral("\"Table_20_(Contents|Figures)\">") +
                              QRegularExpression::escape(text) + QStringLiteral("</text:p>"));
}

// Every fifth of the varied buildings, from the first: purposes, climates and stopped runs of
// every kind, up to `count` of them.
inline std::vector<heatload::Building> VariedBuildings(std::size_t count) {
    std::ifstream in(HEATLOAD_GOLDEN_DIR "/varied-buildings.csv");
    const std::vector<heatload::Building> all = ReadBuildings(in);
    std::vector<heatload::Building> chosen;
    for (std::size_t i = 0; i < all.size() && chosen.size() < count; i += 5)
        chosen.push_back(all[i]);
    return chosen;
}

// The five buildings of the summary's expected files: a residential one, an office, a stopped
// bath-house, one without a name in the coldest climate, a garage.
inline std::vector<heatload::Building> FiveBuildings() {
    using Inputs = std::vector<std::pair<Field, std::string>>;
    const auto make = [](const char* name, const Inputs& inputs) {
        heatload::Building building;
        building.SetDetailText(Detail::Name, name);
        for (const auto& [field, text] : inputs) building.SetInputText(field, text);
        return building;
    };
    return {make("Жилой дом №1", {}),
            make("Контора", {{Field::MainComboBox1, "1"}, {Field::MainEdit3, "12000"}}),
            make("Баня", {{Field::MainComboBox1, "9"},
                          {Field::MainEdit3, "7000"},
                          {Field::SettingsEdit10, "abc"}}),
            make("", {{Field::MainComboBox1, "7"}, {Field::MainEdit2, "-40"}}),
            make("Гараж", {{Field::MainComboBox1, "14"}, {Field::MainEdit3, "2500,5"}})};
}

}  // namespace heatload::test

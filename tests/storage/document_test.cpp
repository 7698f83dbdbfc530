// Documents read and written in the batch's format.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/quantities.h"
#include "storage/buildings_document.h"

using namespace std::string_literals;

namespace heatload {
namespace {

// Reads the bytes as a buildings file. A DocumentProblem from ReadBuildings reaches the caller.
std::vector<Building> Read(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadBuildings(in);
}

TEST(Document, WrittenFileReadsBackEqual) {
    Building school;
    // The name holds both a quote and a separator, so the writer has to quote it and double the
    // inner quotes.
    school.SetDetailText(Detail::Name, "Школа \"№5\"; корпус 2");
    school.SetDetailText(Detail::Author, "Иванов И. И.");
    school.SetDetailText(Detail::Designation, "ТС-01.2026-ОВ");
    school.SetDetailText(Detail::Stage, "П");
    school.SetDetailText(Detail::NormController, "Сидоров С. С.");
    school.SetInputText(qty::V, "12000");
    school.SetInputText(qty::purpose, "1");
    school.SetInputText(qty::Q_n, "строка 1\nстрока 2");
    Building house;
    house.SetDetailText(Detail::Name, "Дом");
    const std::vector<Building> buildings = {school, house};
    const std::string file = BuildingsFile(buildings);
    // The header carries the detail columns in Detail order, then the input fields. Writing
    // without document details adds no further columns.
    EXPECT_TRUE(
        file.starts_with("\xEF\xBB\xBFname;address;customer;organisation;author;designation;stage;"
                         "checker;norm_controller;approver;main.Edit2;"));
    // The multi-line input is quoted with its LF kept as written, while rows themselves end in
    // CRLF.
    EXPECT_NE(file.find(";\"строка 1\nстрока 2\";"), std::string::npos);
    // The house sets only its name. Its row is the name followed by kEnteredDetailCount - 1
    // separators for the empty details and one more per input field. A row therefore has
    // kEnteredDetailCount + InputFields().size() columns.
    EXPECT_TRUE(file.ends_with(
        "\r\nДом"s + std::string(kEnteredDetailCount - 1 + InputFields().size(), ';') + "\r\n"));
    EXPECT_EQ(Read(file), buildings);
}

TEST(Document, SpreadsheetFileWithSomeColumnsOpens) {
    // No byte-order mark, LF line ends, columns in another order, most fields missing.
    // A result column, which the batch reads and the run overwrites, is not kept.
    const auto buildings =
        Read("main.Edit3;name;main.Edit8;main.ComboBox1\n2000;Дом;1;0\n7000;Баня;2;9\n");
    // Two data rows give two buildings. The header is not one of them.
    ASSERT_EQ(buildings.size(), 2u);
    EXPECT_EQ(buildings[1].DetailText(Detail::Name), "Баня");
    EXPECT_EQ(buildings[1].InputText(qty::V), "7000");
    EXPECT_EQ(buildings[1].InputText(qty::purpose), "9");
    // A column absent from the file leaves the input's text empty.
    EXPECT_EQ(buildings[1].InputText(qty::t_o), "");  // keeps the default
    // Writing with every column and reading again must give the same building, so columns missing
    // from the source lose nothing on a round trip.
    EXPECT_EQ(buildings[1], Read(BuildingsFile(buildings))[1]);
}

// Both setters drop a NUL byte, and the text on each side of it is joined. A detail never set
// reads as empty.
TEST(Document, NulInATextIsDropped) {
    Building building;
    building.SetDetailText(Detail::Name, "До"s + '\0' + "м");
    EXPECT_EQ(building.DetailText(Detail::Name), "Дом");
    EXPECT_EQ(building.DetailText(Detail::Address), "");
    DocumentDetails details;
    details.SetText(Detail::Name, "Квар"s + '\0' + "тал");
    EXPECT_EQ(details.Text(Detail::Name), "Квартал");
}

// Unlike Read, this keeps the document's own details beside the buildings.
DocumentFile ReadWhole(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadDocument(in);
}

// The document's own entries go in the last columns of the first row, and come back; a
// document without them is written as before they existed.
TEST(Document, OwnEntriesAreTheLastColumnsOfTheFirstRow) {
    Building house, school;
    house.SetDetailText(Detail::Name, "Дом");
    school.SetDetailText(Detail::Name, "Школа");
    const std::vector<Building> buildings = {house, school};
    // Empty details must produce byte for byte the file written by the overload without them, so
    // no document_ columns appear.
    EXPECT_EQ(BuildingsFile(buildings, DocumentDetails{}), BuildingsFile(buildings));
    DocumentDetails details;
    details.SetText(Detail::Name, "Квартал «Садовый»; 1-я очередь");
    details.SetText(Detail::Stage, "П");
    details.SetText(Detail::Approver, "Сидоров С. С.");
    const std::string file = BuildingsFile(buildings, details);
    // The header is the text before the first CRLF.
    const std::string header = file.substr(0, file.find("\r\n"));
    EXPECT_TRUE(
        header.ends_with(";settings.ComboBox1;document_name;document_address;document_customer;"
                         "document_organisation;document_author;document_designation;"
                         "document_stage;document_checker;document_norm_controller;"
                         "document_approver"))
        << header;
    const std::string fields(InputFields().size(), ';');
    // The first row carries the document entries after its last input field. "Квартал…" is quoted
    // for its separator. Six separators lie between it and "П": name, five empty entries, then the
    // stage. Three more lead to the approver, making ten entries.
    EXPECT_NE(file.find("\r\nДом" + std::string(kEnteredDetailCount - 1, ';') + fields +
                        ";\"Квартал «Садовый»; 1-я очередь\";;;;;;П;;;Сидоров С. С.\r\n"),
              std::string::npos);
    // Later rows leave those columns empty, which is kEnteredDetailCount more separators.
    EXPECT_TRUE(file.ends_with("\r\nШкола" + std::string(kEnteredDetailCount - 1, ';') + fields +
                               std::string(kEnteredDetailCount, ';') + "\r\n"));
    const DocumentFile read = ReadWhole(file);
    EXPECT_EQ(read.buildings, buildings);
    EXPECT_EQ(read.details, details);
}

// A spreadsheet's own way of giving them: anywhere among the columns, the first text of each
// column taken, a row of them alone no building.
TEST(Document, OwnEntriesFromASpreadsheet) {
    // Row 2 has nothing but document entries, so it is no building and buildings[0] is "Дом". The
    // blank "  " in row 3 is not taken as text, so the name comes from row 4, while row 2's
    // "ТС-01" beats row 3's "ТС-02".
    const DocumentFile read = ReadWhole(
        "document_name;name;main.Edit3;document_designation\n"
        ";;;ТС-01\n"
        "  ;Дом;2000;ТС-02\n"
        "Квартал;Баня;7000;\n");
    ASSERT_EQ(read.buildings.size(), 2u);
    EXPECT_EQ(read.buildings[0].DetailText(Detail::Name), "Дом");
    EXPECT_EQ(read.buildings[1].InputText(Field::MainEdit3), "7000");
    EXPECT_EQ(read.details.Text(Detail::Name), "Квартал");
    EXPECT_EQ(read.details.Text(Detail::Designation), "ТС-01");
    EXPECT_EQ(read.details.Text(Detail::Address), "");
    // A file without document_ columns reads back with default details.
    EXPECT_EQ(ReadWhole("name\nДом\n").details, DocumentDetails{});
}

struct Malformed {
    const char* name;
    std::string bytes;
    std::size_t line;
    std::string column;
    std::string problem;
};

class MalformedDocument : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedDocument, NamesLineAndColumn) {
    const Malformed& c = GetParam();
    try {
        Read(c.bytes);
        FAIL() << "read";
    } catch (const DocumentProblem& problem) {
        EXPECT_EQ(problem.line, c.line);
        EXPECT_EQ(problem.column, c.column);
        EXPECT_EQ(problem.problem, c.problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedDocument,
    testing::Values(
        Malformed{"Empty", "", 0, "", "в файле нет строки заголовка"},
        Malformed{"UnknownColumn", "name;main.Edit99\n", 1, "main.Edit99", "неизвестный столбец"},
        Malformed{"RepeatedColumn", "name;main.Edit3;main.Edit3\n", 1, "main.Edit3",
                  "столбец повторяется"},
        Malformed{"QuoteInsideField", "name;main.Edit3\nа;20\"00\n", 2, "main.Edit3",
                  "неверные кавычки (кавычка внутри поля без кавычек или текст после "
                  "закрывающей кавычки)"},
        Malformed{"QuoteNotClosed", "name;main.Edit3\nа;1\n\"б;2\n", 3, "name",
                  "поле в кавычках не закрыто"},
        Malformed{"NotUtf8", "name;main.Edit3;main.Edit6\nа;2000;\xC0\xAF\n", 2, "main.Edit6",
                  "текст не в кодировке UTF-8"},
        Malformed{"ShortRow", "name;main.Edit3\nа;1\nб\n", 3, "",
                  "число полей (1) не совпадает с числом столбцов заголовка (2)"},
        Malformed{"ChoiceNotAnIndex", "name;main.ComboBox1\nа;0\nб;Жилое\n", 3, "main.ComboBox1",
                  "«Жилое» — не номер пункта списка (от -1 до 14)"},
        Malformed{"CellOverOneMebibyte",
                  "name;main.Edit3\nа;" + std::string(kMaxCellBytes + 1, '7') + "\n", 2,
                  "main.Edit3", "поле длиннее 1 МиБ"},
        Malformed{"UnknownEntryOfTheDocument", "name;document_climate_source\n", 1,
                  "document_climate_source", "неизвестный столбец"},
        Malformed{"RepeatedEntryOfTheDocument", "document_name;name;document_name\n", 1,
                  "document_name", "столбец повторяется"},
        Malformed{"DocumentsEntryNotUtf8", "name;document_name\nа;\xC0\xAF\n", 2, "document_name",
                  "текст не в кодировке UTF-8"},
        Malformed{"ChoiceAfterTheDocumentsEntry", "name;document_name;main.ComboBox1\nа;б;Жилое\n",
                  2, "main.ComboBox1", "«Жилое» — не номер пункта списка (от -1 до 14)"},
        Malformed{"ChoiceOutOfRange", "name;settings.ComboBox1\nа;-1\n", 2, "settings.ComboBox1",
                  "«-1» — не номер пункта списка (от 0 до 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload

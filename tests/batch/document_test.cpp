// Documents read and written in the batch's format.
#include "batch/document.h"
#include "engine/quantities.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace std::string_literals;

namespace heatload {
namespace {

// Reads from the given bytes as from a file, so each test can give its document as a string.
std::vector<Building> Read(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadBuildings(in);
}

TEST(Document, WrittenFileReadsBackEqual) {
    Building school;
    // The double quote and the ';' inside the name force the writer to quote the field, or it
    // would not read back as one name.
    school.SetDetailText(Detail::Name, "Школа \"№5\"; корпус 2");
    school.SetDetailText(Detail::Author, "Иванов И. И.");
    school.SetDetailText(Detail::Designation, "ТС-01.2026-ОВ");
    school.SetDetailText(Detail::Stage, "П");
    school.SetDetailText(Detail::NormController, "Сидоров С. С.");
    school.SetInputText(qty::V, "12000");
    school.SetInputText(qty::purpose, "1");
    // A line break inside a value must stay within one quoted field, as the find below checks.
    school.SetInputText(qty::Q_n, "строка 1\nстрока 2");
    Building house;
    house.SetDetailText(Detail::Name, "Дом");
    const std::vector<Building> buildings = {school, house};
    const std::string file = BuildingsFile(buildings);
    EXPECT_TRUE(file.starts_with("\xEF\xBB\xBFname;address;customer;organisation;author;designation;stage;"
                                 "checker;norm_controller;approver;main.Edit2;"));
    EXPECT_NE(file.find(";\"строка 1\nстрока 2\";"), std::string::npos);
    // The last row is the name followed by one ';' for each other column: kEnteredDetailCount - 1
    // details plus one per input field, all empty, then CRLF.
    EXPECT_TRUE(file.ends_with("\r\nДом"s + std::string(kEnteredDetailCount - 1 + InputFields().size(), ';') + "\r\n"));
    // Reading the written file gives both buildings back, empty fields included.
    EXPECT_EQ(Read(file), buildings);
}

TEST(Document, SpreadsheetFileWithSomeColumnsOpens) {
    // No byte-order mark, LF line ends, columns in another order, most fields missing.
    // A result column, which the batch reads and the run overwrites, is not kept.
    const auto buildings =
        Read("main.Edit3;name;main.Edit8;main.ComboBox1\n2000;Дом;1;0\n7000;Баня;2;9\n");
    ASSERT_EQ(buildings.size(), 2u);
    EXPECT_EQ(buildings[1].DetailText(Detail::Name), "Баня");
    EXPECT_EQ(buildings[1].InputText(qty::V), "7000");
    EXPECT_EQ(buildings[1].InputText(qty::purpose), "9");
    EXPECT_EQ(buildings[1].InputText(qty::t_o), "");  // keeps the default
    // Writing and reading again gives the same building, so dropping the result column loses
    // nothing that was entered.
    EXPECT_EQ(buildings[1], Read(BuildingsFile(buildings))[1]);
}

TEST(Document, NulInATextIsDropped) {
    Building building;
    // The s suffix makes a std::string that holds the NUL; as a plain literal, the NUL would end
    // the text before "м".
    building.SetDetailText(Detail::Name, "До"s + '\0' + "м");
    EXPECT_EQ(building.DetailText(Detail::Name), "Дом");
    EXPECT_EQ(building.DetailText(Detail::Address), "");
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
        // Reaching this line means Read accepted a document it should have refused.
        FAIL() << "read";
    } catch (const DocumentProblem& problem) {
        EXPECT_EQ(problem.line, c.line);
        EXPECT_EQ(problem.column, c.column);
        EXPECT_EQ(problem.problem, c.problem);
    }
}

// Each choice column has its own range: main.ComboBox1 allows -1 to 14, settings.ComboBox1 allows
// 0 to 2. ShortRow names no column because the whole row is at fault. QuoteNotClosed is blamed on
// the line and the column where the quote opens.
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
        Malformed{"CellOverOneMebibyte", "name;main.Edit3\nа;" + std::string(kMaxCellBytes + 1, '7') + "\n", 2,
                  "main.Edit3", "поле длиннее 1 МиБ"},
        Malformed{"ChoiceOutOfRange", "name;settings.ComboBox1\nа;-1\n", 2, "settings.ComboBox1",
                  "«-1» — не номер пункта списка (от 0 до 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload

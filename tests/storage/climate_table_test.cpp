// The climate directory: the shipped table as the program carries it, its search, and the
// user's own files refused whole with the line and the column named.
#include "storage/climate_table.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/file_test.h"

namespace heatload {
namespace {

using namespace std::string_literals;

// Turns row indices, as Search, Find and Nearest return them, into locality names in the same
// order, so results compare as names.
std::vector<std::string> Localities(const ClimateDirectory& directory,
                                    const std::vector<std::size_t>& rows) {
    std::vector<std::string> names;
    for (std::size_t r : rows) names.push_back(directory.Rows()[r].locality);
    return names;
}

// Expects exactly one row. When none is found, at(0) throws, so the test stops instead of reading
// past the vector; when several are found, the failure is recorded and the first is returned.
const ClimateRow& RowOf(std::string_view locality, std::string_view region = {}) {
    const std::vector<std::size_t> found = BuiltInClimate().Find(locality, region);
    EXPECT_EQ(found.size(), 1u) << locality;
    return BuiltInClimate().Rows()[found.at(0)];
}

// The compiled-in copy must equal the shipped file byte for byte, and every row must carry the
// built-in source and a locality.
TEST(BuiltInClimate, CarriesTheShippedFileByteForByteAndEveryRowReads) {
    EXPECT_EQ(BuiltInClimateFile(), testing_files::ReadFile(HEATLOAD_CLIMATE_FILE));
    const ClimateDirectory& directory = BuiltInClimate();
    ASSERT_EQ(directory.Rows().size(), 467u);
    std::set<std::string> regions;
    for (const ClimateRow& row : directory.Rows()) {
        regions.insert(row.region);
        EXPECT_EQ(row.source, kBuiltInClimateSource);
        EXPECT_FALSE(row.locality.empty());
    }
    EXPECT_EQ(regions.size(), 80u);
}

TEST(BuiltInClimate, GivesTverAsTheTableWritesIt) {
    const ClimateRow& tver = RowOf("Тверь");
    EXPECT_EQ(tver.region, "Тверская область");
    // Values are kept as the strings the table writes, decimal comma included, not as parsed
    // numbers.
    EXPECT_EQ(tver.values,
              (std::array<std::string, kClimateValueCount>{"-29", "218", "-3,0", "6,2", "4,1"}));
    EXPECT_EQ(tver.Citation(), "СП 131.13330.2012, табл. 3.1, «Тверь» (Тверская область)");
    EXPECT_EQ(tver.line, 335u);
}

TEST(BuiltInClimate, LeavesOutOnlyTheValuesANoteTellsNotToUse) {
    // A note leaves out only the values it names: Онгудай loses the period wind but keeps the
    // others, Котлас's note removes nothing, and Ржев lacks a January wind because the table gives
    // none.
    const ClimateRow& ongudai = RowOf("Онгудай");
    EXPECT_FALSE(ongudai.Usable(ClimateValue::PeriodWind));
    EXPECT_TRUE(ongudai.Usable(ClimateValue::JanuaryWind));
    EXPECT_TRUE(ongudai.Usable(ClimateValue::DesignTemperature));
    const ClimateRow& kotlas = RowOf("Котлас");  // a note to check, not to leave out
    EXPECT_FALSE(kotlas.note.empty());
    EXPECT_TRUE(kotlas.Usable(ClimateValue::DesignTemperature));
    EXPECT_FALSE(RowOf("Ржев").Usable(ClimateValue::JanuaryWind));  // the table gives none
}

TEST(ClimateSearch, FindsByLocalityOrRegionCaseInsensitiveWithYoAsYe) {
    const ClimateDirectory& directory = BuiltInClimate();
    // 'твер' matches three rows by locality or region, with the locality beginning with it first.
    // 'бёрезово' finds rows because ё folds to е, an empty query returns all 467 rows, and Find
    // narrows two Троицкое to one by region, ignoring case.
    const std::vector<std::string> tver = Localities(directory, directory.Search("твер"));
    ASSERT_EQ(tver.size(), 3u);
    EXPECT_EQ(tver.front(), "Тверь");  // the locality that begins with it first
    EXPECT_EQ(Localities(directory, directory.Search("ТВЕРЬ")), std::vector<std::string>{"Тверь"});
    EXPECT_EQ(Localities(directory, directory.Search("бёрезово")).size(), 2u);
    EXPECT_EQ(directory.Search("").size(), 467u);
    EXPECT_TRUE(directory.Search("нет такого").empty());
    EXPECT_EQ(directory.Find("Троицкое").size(), 2u);
    EXPECT_EQ(directory.Find("троицкое", "хабаровский край").size(), 1u);
    EXPECT_EQ(Localities(directory, directory.Nearest("Тверъ", 5)).front(), "Тверь");
    EXPECT_EQ(directory.Nearest("Тверъ", 5).size(), 5u);
}

TEST(ClimateSearch, FoldsRussianAndLatinLettersAndSurvivesBrokenText) {
    EXPECT_EQ(FoldedForSearch("ЁЖИК Ёлка Abc"), U"ежик елка abc");
    // Bytes that are not valid UTF-8 each become U+FFFD, so broken text is searchable instead of
    // throwing.
    EXPECT_EQ(FoldedForSearch("\xFF\xD0"), U"\uFFFD\uFFFD");
}

constexpr std::string_view kHeader =
    "region;locality;t5_092;duration_8;mean_8;wind_jan_max;wind_mean_8;note;source\r\n";

ClimateDirectory ReadText(const std::string& text, std::string_view edition = {}) {
    std::istringstream in(text);
    return ClimateDirectory::Read(in, edition);
}

TEST(ClimateFile, ReadsAUsersDirectoryWithItsEdition) {
    const ClimateDirectory own =
        ReadText(std::string(kHeader) + "Область;Город;-30;220;-3,5;;4;;СП 131.13330.2020\r\n");
    ASSERT_EQ(own.Rows().size(), 1u);
    EXPECT_EQ(own.Rows()[0].Citation(), "СП 131.13330.2020, «Город» (Область)");
    const std::string noSource =
        "region;locality;t5_092;duration_8;mean_8;wind_jan_max;wind_mean_8\nО;Г;-30;220;-3,5;;4\n";
    // Without a source column the file is refused, unless an edition is passed, which then becomes
    // the row's source.
    EXPECT_THROW(ReadText(noSource), ClimateSourceMissing);
    EXPECT_EQ(ReadText(noSource, "СП 131.13330.2025").Rows()[0].source, "СП 131.13330.2025");
}

TEST(ClimateFile, IsRefusedWholeNamingTheLineAndTheColumn) {
    const std::string h(kHeader), row = "О;Г;-30;220;-3,5;;4;;С\r\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {h + row + "О;Д;-30;220\r\n",
         "строка 3, столбец «mean_8»: в строке 4 полей, в заголовке 9"},
        {h + "О;Г;-30;двести;-3,5;;4;;С\r\n",
         "строка 2, столбец «duration_8»: «двести» — не число"},
        {h + row + "о;г;-31;221;-3,4;;4;;С\r\n",
         "строка 3, столбец «locality»: населенный пункт «г» уже есть в строке 2"},
        {"region;locality;t5_092;duration_8;mean_8;wind_mean_8\r\n" + row,
         "строка 1, столбец «wind_jan_max»: в заголовке нет этого столбца"},
        {"region;locality;город;t5_092\r\n", "строка 1, столбец «город»: неизвестный столбец"},
        {h, "в файле нет ни одного населенного пункта"},
        {h + "О;Г;-30;220;-3,5;;4;\"x;;С\r\n", "строка 2: поле в кавычках не закрыто"},
    };
    for (const auto& c : cases) {
        try {
            ReadText(c.text);
            ADD_FAILURE() << c.text;
        } catch (const DocumentProblem& problem) {
            EXPECT_EQ(DescribeProblem(problem), c.message) << c.text;
        }
    }
}

}  // namespace
}  // namespace heatload

// Tests of the words a stopped run gives for where it stopped.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/quantities.h"

namespace heatload {
namespace {

// One stopped run: the field texts that differ from the defaults, and the two lines the thrown
// Failure must give.
struct StopPlace {
    const char* name;
    // Each pair replaces one field's default text in a fresh FieldSet, so every other input keeps
    // its default value.
    std::vector<std::pair<Field, std::string>> texts;
    std::string context;  // the error box's informative line
    std::string reason;   // the status bar's line
};

class WhereTheRunStopped : public testing::TestWithParam<StopPlace> {};

// A run that returns from Button1Click without throwing fails the test. Only a Failure is caught
// here, and both of its lines are compared exactly.
TEST_P(WhereTheRunStopped, IsNamedWithItsFields) {
    const ReferenceGrids grids = LoadReferenceGrids();
    FieldSet fields;
    SheetLines sheet;
    Engine engine(grids, fields, sheet);
    // The texts are typed after the engine is built; the run reads them only at the click, as the
    // echoed «…» values in the messages show.
    for (const auto& [field, text] : GetParam().texts) fields.SetFieldText(field, text);
    try {
        engine.Button1Click();
        FAIL() << "the run completed";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Context(), GetParam().context);
        EXPECT_EQ(failure.Reason(), GetParam().reason);
    }
}

// Each case stops a different step. The context always ends with a period and the reason never
// does. Errors from reading or looking up a value drop the step name from the reason, while
// arithmetic stops repeat every operand. With Q_n at 0, the annual gas step divides the default
// annual load 131,210255159214 by zero. With t_o at 18, the hourly load becomes 0 and the annual
// step stops. "1O" holds a letter O, and "5," reads as 5, below the table's 100 m³ minimum.
INSTANTIATE_TEST_SUITE_P(
    Steps, WhereTheRunStopped,
    testing::Values(
        StopPlace{
            "OutdoorBelowTableA",
            {{qty::t_o, "-60"}},
            "Расчет остановлен при поиске поправочного коэффициента α: расчетная "
            "температура наружного воздуха «-60» вне таблицы (от -55 до 0 °С).",
            "Расчет остановлен: расчетная температура наружного воздуха «-60» вне таблицы (от "
            "-55 до 0 °С)"},
        StopPlace{"NoCalorificValue",
                  {{qty::Q_n, "0"}},
                  "Расчет остановлен при расчете годового расхода газа на отопление: «Расчетная "
                  "тепловая нагрузка отопления здания (годовая)» = «131,210255159214», "
                  "«Теплотворная способность газа (низшая)» = «0», «КПД теплогенерирующей "
                  "установки» = «90».",
                  "Расчет остановлен при расчете годового расхода газа на отопление: «Расчетная "
                  "тепловая нагрузка отопления здания (годовая)» = «131,210255159214», "
                  "«Теплотворная способность газа (низшая)» = «0», «КПД теплогенерирующей "
                  "установки» = «90»"},
        StopPlace{"HeightNotANumber",
                  {{qty::L, "1O"}},
                  "Расчет остановлен при расчете коэффициента инфильтрации: поле «Свободная "
                  "высота здания» = «1O» не читается как число.",
                  "Расчет остановлен: поле «Свободная высота здания» = «1O» не читается как число"},
        StopPlace{
            "ConsumersNotAnInteger",
            {{qty::N, "100,5"}},
            "Расчет остановлен при расчете часовой нагрузки горячего водоснабжения: поле "
            "«Количество потребителей (количество жильцов, учащихся и т.д.)» = «100,5» не "
            "является целым числом.",
            "Расчет остановлен: поле «Количество потребителей (количество жильцов, учащихся и "
            "т.д.)» = «100,5» не является целым числом"},
        StopPlace{"IndoorEqualsOutdoor",
                  {{qty::t_o, "18"}},
                  "Расчет остановлен при расчете годовой нагрузки отопления: «Расчетная тепловая "
                  "нагрузка отопления здания (часовая)» = «0», «Расчетная температура воздуха в "
                  "отапливаемом здании» = «18», «Расчетная температура наружного воздуха для "
                  "проектирования отопления в местности, где расположено здание» = «18», «Среднее "
                  "значение температуры наружного воздуха в отопительный период» = «-10», "
                  "«Продолжительность функционирования систем отопления в планируемый период» = "
                  "«150».",
                  "Расчет остановлен при расчете годовой нагрузки отопления: «Расчетная тепловая "
                  "нагрузка отопления здания (часовая)» = «0», «Расчетная температура воздуха в "
                  "отапливаемом здании» = «18», «Расчетная температура наружного воздуха для "
                  "проектирования отопления в местности, где расположено здание» = «18», «Среднее "
                  "значение температуры наружного воздуха в отопительный период» = «-10», "
                  "«Продолжительность функционирования систем отопления в планируемый период» = "
                  "«150»"},
        StopPlace{
            "VolumeWithALoneCommaOutsideTableB",
            {{qty::V, "5,"}},
            "Расчет остановлен при поиске удельных характеристик здания q_o и q_v: «Объем "
            "здания по наружному обмеру» = «5,», «Назначение здания» = «Жилое здание», "
            "«Год постройки здания (в формате XXXX год)» = «2000».",
            "Расчет остановлен: объем жилого здания вне диапазона таблицы (от 100 до 50000 м3)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload

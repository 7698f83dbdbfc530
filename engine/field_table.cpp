// The field table: every field's window, control, label, unit, default, entries, rules and
// help, one record per field in the order of the program's field table.
#include <iterator>

#include "engine/fields.h"

namespace heatload {
namespace {

using namespace std::string_view_literals;

// Entries of the main window's purpose list; the selected index stands for the purpose k in the
// record's meaning, and the list is editable, so -1 marks typed text. FieldSet::Select copies
// entry i into the field's text exactly as written here, spaces included, so rewording a string
// changes what the field holds. Index i here and index i in kReportPurposes name the same purpose,
// and only their counts are checked at compile time.
constexpr std::string_view kPurposes[] = {
    "Жилое здание"sv,
    "Административное здание, контора"sv,
    "Клуб"sv,
    "Кинотеатр"sv,
    "Театры"sv,
    "Магазин"sv,
    "Детский сад и ясли "sv,
    "Школа и высшее учебное заведение"sv,
    "Больница"sv,
    "Баня"sv,
    "Прачечная"sv,
    "Предприятие общественного питания, столовая, фабрика-кухня "sv,
    "Лаборатория"sv,
    "Пожарнй  депо"sv,
    "Гараж"sv,
};
// The two hot-water sources of the settings window: index 0 is with the external network and 1 is
// without, as the record's meaning states. The list is editable, so -1 is typed text. The report
// keeps its own copy in kReportHotWaterSources, so either wording can change alone as long as both
// keep two entries.
constexpr std::string_view kHotWaterSources[] = {
    "с наружной сетью горячего водоснабжения"sv,
    "без наружной сети горячего водоснабжения"sv,
};
// Towel-dryer choices: 0 is with and 1 is without. This same array also serves as the report's
// entries for ComboBox3, so a rewording here shows in both the window and the report.
constexpr std::string_view kTowelDryers[] = {
    "с полотенцесушителями"sv,
    "без полотенцесушителей"sv,
};
// Riser insulation choices: 0 is insulated and 1 is not. Like kTowelDryers, it is shared by the
// window and the report, so the report entries of ComboBox4 match its entries by construction.
constexpr std::string_view kRisers[] = {
    "с изолированными стояками"sv,
    "с неизолированными стояками"sv,
};
// The three building zones. This record has no editableChoice, unlike the other lists, so Select
// and EntryIndexFromText reject -1 here and accept only indices 0 to 2. The report words entry 1
// differently, in kReportZones.
constexpr std::string_view kZones[] = {
    "жилищно-коммунальный сектор городов средней полосы России"sv,
    "курортные, южные города и населенных пунктов"sv,
    "предприятие"sv,
};

// The entries as the report words them, where the window's wording is not a document's.
constexpr std::string_view kReportPurposes[] = {
    "Жилое здание"sv,
    "Административное здание, контора"sv,
    "Клуб"sv,
    "Кинотеатр"sv,
    "Театр"sv,
    "Магазин"sv,
    "Детский сад, ясли"sv,
    "Школа, высшее учебное заведение"sv,
    "Больница"sv,
    "Баня"sv,
    "Прачечная"sv,
    "Предприятие общественного питания, столовая, фабрика-кухня"sv,
    "Лаборатория"sv,
    "Пожарное депо"sv,
    "Гараж"sv,
};
// Worded like kHotWaterSources but kept as a separate array, so the report's phrasing can change
// without touching the window's list. It must keep the same two entries in the same order.
constexpr std::string_view kReportHotWaterSources[] = {
    "с наружной сетью горячего водоснабжения"sv,
    "без наружной сети горячего водоснабжения"sv,
};
// Report wording of the zones, index for index with kZones. Entries 0 and 2 read the same, and
// entry 1 is rephrased for the report.
constexpr std::string_view kReportZones[] = {
    "жилищно-коммунальный сектор городов средней полосы России"sv,
    "курортные и южные города и населенные пункты"sv,
    "предприятие"sv,
};

// One-letter window aliases keep each record of kFields on as few lines as possible. WindowKey
// turns M into the "main" key prefix and S into "settings", so a record's window decides its
// FieldKey and its lookup in FieldFromKey.
constexpr Window M = Window::Main;
// Settings records reuse control names of the main window (Edit1 to Edit11, ComboBox1), so only
// the window tells them apart.
constexpr Window S = Window::Settings;
// The text rule shared by every number-key input except MainEdit6, which takes WindMinimum. The
// mirrored SettingsEdit4 also uses it, while result and choice records leave the rule at its
// default.
constexpr TextRule kRefill = TextRule::RefillZero;

// The help texts of the "?" buttons.
constexpr std::string_view kSelfGovernmentNorm =
    "Должна быть утверждена местным органом самоуправления"sv;

// The annual loads are energies (МВт·ч), the hourly gas figures flows (нм3/ч). The table is
// laid out by hand, a field's record together, its labels on one line each for the search.
// clang-format off
constexpr FieldInfo kFields[] = {
    {.field = Field::MainEdit2, .window = M, .control = "Edit2",
     .meaning = "design outdoor temperature t_o, °C",
     .label = "Расчетная температура наружного воздуха для проектирования отопления в местности, где расположено здание, °С",
     .unit = "°С", .defaultText = "-32", .numberKeys = true, .rule = kRefill, .helpButton = "H1",
     .help = "Расчетная температура наружного воздуха для проектирования отопления в местности, где "
             "расположено здание, согласно СНиП 23-01-99 (параметры Б, таблица №1, столбец №5), °С",
     .reportLabel = {.text = "Расчетная температура наружного воздуха для проектирования отопления", .unit = "°С"}},
    {.field = Field::MainEdit6, .window = M, .control = "Edit6", .meaning = "wind speed w, m/s",
     .label = "Расчетная для данной местности скорость ветра в отопительный период, м/с",
     .unit = "м/с", .defaultText = "5", .numberKeys = true, .rule = TextRule::WindMinimum,
     .helpButton = "H2",
     .help = "Расчетная для данной местности скорость ветра в отопительный период, м/с, согласно СНиП "
             "23-01-99 (параметры Б, таблица №1, столбец №19), но не менее 1,0 м/с",
     .reportLabel = {.text = "Расчетная скорость ветра в отопительный период", .unit = "м/с"}},
    {.field = Field::MainEdit11, .window = M, .control = "Edit11",
     .meaning = "duration of heating in the planned period z, days",
     .label = "Продолжительность функционирования систем отопления в планируемый период, сут.",
     .unit = "сут.", .defaultText = "150", .numberKeys = true, .rule = kRefill, .helpButton = "H3",
     .help = "Продолжительность функционирования систем отопления в планируемый период, сут., согласно "
             "СНиП 23-01-99 (параметры Б, таблица №1, столбец №11)",
     .reportLabel = {.text = "Продолжительность функционирования системы отопления в планируемый период", .unit = "сут"}},
    {.field = Field::MainEdit12, .window = M, .control = "Edit12",
     .meaning = "mean outdoor temperature of the heating period t_m, °C",
     .label = "Среднее значение температуры наружного воздуха в отопительный период, °С",
     .unit = "°С", .defaultText = "-10", .numberKeys = true, .rule = kRefill, .helpButton = "H4",
     // Table 1 of the climate code gives the period's mean temperature in column 12 (column
     // 11 is its duration).
     .help = "Среднее значение температуры наружного воздуха за отопительный период, °С, согласно СНиП "
             "23-01-99 (параметры Б, таблица №1, столбец №12)",
     .reportLabel = {.text = "Средняя температура наружного воздуха за отопительный период", .unit = "°С"}},
    {.field = Field::MainEdit3, .window = M, .control = "Edit3", .meaning = "building volume V, m³",
     .label = "Объем здания по наружному обмеру, м3", .unit = "м3", .defaultText = "2000",
     .numberKeys = true, .rule = kRefill, .helpButton = "H5",
     .help = "Правила определения объема здания преведены в п.1.2. приложения №3,МДК 4-05.2004",
     .reportLabel = {.text = "Объем здания по наружному обмеру", .unit = "м³"}},
    {.field = Field::MainEdit5, .window = M, .control = "Edit5", .meaning = "free height L, m",
     .label = "Свободная высота здания, м", .unit = "м", .defaultText = "10", .numberKeys = true,
     .rule = kRefill,
     .reportLabel = {.text = "Свободная высота здания", .unit = "м"}},
    {.field = Field::MainEdit4, .window = M, .control = "Edit4", .meaning = "year of construction Y",
     .label = "Год постройки здания (в формате XXXX год)", .defaultText = "2000", .numberKeys = true,
     .rule = kRefill,
     .reportLabel = {.text = "Год постройки здания"}},
    {.field = Field::MainComboBox1, .window = M, .control = "ComboBox1",
     .meaning = "building purpose k (index 0-14, -1 free text)", .label = "Назначение здания",
     .defaultText = kPurposes[0], .entries = kPurposes, .editableChoice = true,
     .reportLabel = {.text = "Назначение здания", .entries = kReportPurposes}},
    {.field = Field::MainEdit1, .window = M, .control = "Edit1",
     .meaning = "indoor design temperature t_j, °C (result)",
     .label = "Расчетная температура воздуха в отапливаемом здании, °С", .unit = "°С",
     .defaultText = "18", .source = Source::Run,
     .reportLabel = {.text = "Расчетная температура воздуха в отапливаемом здании", .unit = "°С"}},
    {.field = Field::MainEdit7, .window = M, .control = "Edit7", .meaning = "number of consumers N",
     .label = "Количество потребителей (количество жильцов, учащихся и т.д.)", .defaultText = "100",
     .numberKeys = true, .rule = kRefill,
     .reportLabel = {.text = "Количество потребителей (жителей, учащихся и т. п.)", .unit = "чел."}},
    {.field = Field::MainEdit8, .window = M, .control = "Edit8",
     .meaning = "hourly heating load Q_o, MW (result)",
     .label = "Расчетная тепловая нагрузка отопления здания (часовая), МВт;", .unit = "МВт",
     .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Расчетная часовая тепловая нагрузка отопления", .unit = "МВт"},
     .shortNames = {.column = "Отопление,\nМВт", .summary = "Отопление", .chart = "Отопление"}},
    {.field = Field::MainEdit9, .window = M, .control = "Edit9",
     .meaning = "hourly ventilation load Q_v, MW (result)",
     .label = "Расчетная тепловая нагрузка приточной вентиляции (часовая), МВт", .unit = "МВт",
     .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Расчетная часовая тепловая нагрузка приточной вентиляции", .unit = "МВт"},
     .shortNames = {.column = "Вентиляция,\nМВт", .summary = "Вентиляция", .chart = "Приточная вентиляция"}},
    {.field = Field::MainEdit10, .window = M, .control = "Edit10",
     .meaning = "hourly hot-water load, heating period Q_hw, MW (result)",
     .label = "Расчетная тепловая нагрузка горячего водоснабжения (часовая  в отоп. период), МВт ",
     .unit = "МВт", .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Расчетная часовая тепловая нагрузка горячего водоснабжения в отопительный период", .unit = "МВт"},
     .shortNames = {.column = "ГВС в отопительный\nпериод, МВт", .summary = "ГВС, отопит. период", .chart = "Горячее водоснабжение, отопительный период"}},
    {.field = Field::MainEdit19, .window = M, .control = "Edit19",
     .meaning = "hourly hot-water load, non-heating period Q_hws, MW (result)",
     .label = "Расчетная тепловая нагрузка горячего водоснабжения (часовая, в неотоп. период ), МВт ",
     .unit = "МВт", .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Расчетная часовая тепловая нагрузка горячего водоснабжения в неотопительный период", .unit = "МВт"},
     .shortNames = {.column = "ГВС в неотопительный\nпериод, МВт", .summary = "ГВС, неотопит. период", .chart = "Горячее водоснабжение, неотопительный период"}},
    {.field = Field::MainEdit13, .window = M, .control = "Edit13",
     .meaning = "annual heating load, MW·h (result)",
     .label = "Расчетная тепловая нагрузка отопления здания (годовая), МВт·ч", .unit = "МВт·ч",
     .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Годовая тепловая нагрузка отопления", .unit = "МВт·ч"}},
    {.field = Field::MainEdit14, .window = M, .control = "Edit14",
     .meaning = "annual ventilation load, MW·h (result)",
     .label = "Расчетная тепловая нагрузка приточной вентиляции (годовая), МВт·ч", .unit = "МВт·ч",
     .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Годовая тепловая нагрузка приточной вентиляции", .unit = "МВт·ч"}},
    {.field = Field::MainEdit15, .window = M, .control = "Edit15",
     .meaning = "annual hot-water load, MW·h (result)",
     .label = "Расчетная тепловая нагрузка горячего водоснабжения (годовая), МВт·ч ",
     .unit = "МВт·ч", .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Годовая тепловая нагрузка горячего водоснабжения", .unit = "МВт·ч"}},
    {.field = Field::MainEdit21, .window = M, .control = "Edit21",
     .meaning = "total annual load, MW·h (result)",
     .label = "Общая расчетная тепловая нагрузка на теплоснабжение здания (годовая), МВт·ч ",
     .unit = "МВт·ч", .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Общая годовая тепловая нагрузка на теплоснабжение здания", .unit = "МВт·ч"},
     .shortNames = {.column = "Годовая нагрузка,\nМВт·ч", .summary = "Годовая нагрузка, МВт·ч"}},
    {.field = Field::MainEdit16, .window = M, .control = "Edit16",
     .meaning = "annual gas for heating, nm³ (result)",
     .label = "Расчетный расход газа на отопления здания, нм3", .unit = "нм3", .defaultText = "0",
     .source = Source::Run,
     .reportLabel = {.text = "Расчетный годовой расход газа на отопление здания", .unit = "нм³"},
     .shortNames = {.chart = "Отопление"}},
    {.field = Field::MainEdit17, .window = M, .control = "Edit17",
     .meaning = "annual gas for ventilation, nm³ (result)",
     .label = "Расчетный расход газа на вентиляцию, нм3 ", .unit = "нм3", .defaultText = "0",
     .source = Source::Run,
     .reportLabel = {.text = "Расчетный годовой расход газа на приточную вентиляцию", .unit = "нм³"},
     .shortNames = {.chart = "Приточная вентиляция"}},
    {.field = Field::MainEdit18, .window = M, .control = "Edit18",
     .meaning = "annual gas for hot water, nm³ (result)",
     .label = "Расченый годовой расход газа на горячее водоснабжение, нм3 ", .unit = "нм3",
     .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Расчетный годовой расход газа на горячее водоснабжение", .unit = "нм³"},
     .shortNames = {.chart = "Горячее водоснабжение"}},
    {.field = Field::MainEdit20, .window = M, .control = "Edit20",
     .meaning = "total annual gas, nm³ (result)",
     .label = "Общий расченый годовой расход газа на нуждны теплоснабжения здание, нм3 ",
     .unit = "нм3", .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Расчетный годовой расход газа на нужды теплоснабжения здания", .unit = "нм³"},
     .shortNames = {.column = "Годовой расход\nгаза, нм³", .summary = "Газ, нм³/год"}},
    {.field = Field::MainEdit22, .window = M, .control = "Edit22",
     .meaning = "hourly gas for heating, nm³/h (result)",
     .label = "Расчетный расход газа на отопления здания, нм3/ч", .unit = "нм3/ч", .defaultText = "0",
     .source = Source::Run,
     .reportLabel = {.text = "Расчетный часовой расход газа на отопление здания", .unit = "нм³/ч"}},
    {.field = Field::MainEdit23, .window = M, .control = "Edit23",
     .meaning = "hourly gas for ventilation, nm³/h (result)",
     .label = "Расчетный расход газа на вентиляцию, нм3/ч ", .unit = "нм3/ч", .defaultText = "0",
     .source = Source::Run,
     .reportLabel = {.text = "Расчетный часовой расход газа на приточную вентиляцию", .unit = "нм³/ч"}},
    {.field = Field::MainEdit24, .window = M, .control = "Edit24",
     .meaning = "hourly gas for hot water, nm³/h (result)",
     .label = "Расчетный расход газа на горячее водоснабжение, нм3/ч", .unit = "нм3/ч",
     .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Расчетный часовой расход газа на горячее водоснабжение", .unit = "нм³/ч"}},
    {.field = Field::MainEdit25, .window = M, .control = "Edit25",
     .meaning = "total hourly gas, nm³/h (result)",
     .label = "Общий расчетный часовой расход газа на нужды теплоснабжения здания, нм3/ч",
     .unit = "нм3/ч", .defaultText = "0", .source = Source::Run,
     .reportLabel = {.text = "Расчетный часовой расход газа на нужды теплоснабжения здания", .unit = "нм³/ч"},
     .shortNames = {.column = "Часовой расход\nгаза, нм³/ч", .summary = "Газ, нм³/ч"}},
    {.field = Field::SettingsEdit1, .window = S, .control = "Edit1",
     .meaning = "water norm a, l per unit",
     .label = "Норма затрат воды на горячее водоснабжение абонента, л/ед", .unit = "л/ед",
     .defaultText = "120", .numberKeys = true, .rule = kRefill, .helpButton = "S1",
     .help = "Должна быть утверждена местным органом самоуправления; при отсутствии утвержденных норм "
             "принимается по таблице Приложения 3 (обязательного) СНиП 2.04.01-85",
     .reportLabel = {.text = "Норма расхода воды на горячее водоснабжение абонента", .unit = "л/(сут·чел.)"}},
    {.field = Field::SettingsEdit2, .window = S, .control = "Edit2",
     .meaning = "cold water temperature, heating period t_c, °C",
     .label = "Температура водопроводной воды в отопительный период, °C", .unit = "°C",
     .defaultText = "5", .numberKeys = true, .rule = kRefill,
     .reportLabel = {.text = "Температура водопроводной воды в отопительный период", .unit = "°С"}},
    {.field = Field::SettingsEdit3, .window = S, .control = "Edit3",
     .meaning = "hours of hot-water supply per day T",
     .label = "Продолжительность функционирования системы горячего водоснабжения абонента в сутки, ч",
     .unit = "ч", .defaultText = "24", .numberKeys = true, .rule = kRefill,
     .reportLabel = {.text = "Продолжительность функционирования системы горячего водоснабжения абонента в сутки", .unit = "ч"}},
    {.field = Field::SettingsEdit5, .window = S, .control = "Edit5",
     .meaning = "hot water temperature, non-heating period t_hs, °C",
     .label = "Температура горячей воды в неотопительный период, °С", .unit = "°С",
     .defaultText = "65", .numberKeys = true, .rule = kRefill,
     .reportLabel = {.text = "Температура горячей воды в неотопительный период", .unit = "°С"}},
    {.field = Field::SettingsEdit6, .window = S, .control = "Edit6",
     .meaning = "hot water temperature, heating period t_h, °C",
     .label = "Температура горячей воды в отопительный период, °С", .unit = "°С",
     .defaultText = "60", .numberKeys = true, .rule = kRefill,
     .reportLabel = {.text = "Температура горячей воды в отопительный период", .unit = "°С"}},
    {.field = Field::SettingsEdit7, .window = S, .control = "Edit7",
     .meaning = "cold water temperature, non-heating period t_cs, °C",
     .label = "Температура водопроводной воды в неотопительный период, °C", .unit = "°C",
     .defaultText = "15", .numberKeys = true, .rule = kRefill,
     .reportLabel = {.text = "Температура водопроводной воды в неотопительный период", .unit = "°С"}},
    {.field = Field::SettingsEdit8, .window = S, .control = "Edit8",
     .meaning = "hot-water days in the heating period z_h",
     .label = "Продолжительность функционирования систем горячего водоснабжения в отопительном периоде, сут",
     .unit = "сут", .defaultText = "150", .numberKeys = true, .rule = kRefill, .helpButton = "S3",
     .help = kSelfGovernmentNorm,
     .reportLabel = {.text = "Продолжительность функционирования системы горячего водоснабжения в отопительный период", .unit = "сут"}},
    {.field = Field::SettingsEdit9, .window = S, .control = "Edit9",
     .meaning = "hot-water days in the non-heating period z_s",
     .label = "Продолжительность функционирования систем горячего водоснабжения в неотопительном периоде, сут.",
     .unit = "сут.", .defaultText = "200", .numberKeys = true, .rule = kRefill, .helpButton = "S2",
     .help = kSelfGovernmentNorm,
     .reportLabel = {.text = "Продолжительность функционирования системы горячего водоснабжения в неотопительный период", .unit = "сут"}},
    {.field = Field::SettingsEdit4, .window = S, .control = "Edit4",
     .meaning = "ventilation days in the planned period (mirror of main.Edit11)",
     .label = "Продолжительность функционирования систем приточной вентиляции в планируемый период, сут.",
     .unit = "сут.", .defaultText = "150", .source = Source::Mirror, .rule = kRefill,
     .reportLabel = {.text = "Продолжительность функционирования системы приточной вентиляции в планируемый период", .unit = "сут"}},
    {.field = Field::SettingsEdit10, .window = S, .control = "Edit10",
     .meaning = "lower calorific value of the gas Q_n, MJ/nm³",
     .label = "Теплотворная способность газа (низшая), МДж/нм3", .unit = "МДж/нм3",
     .defaultText = "33,520", .numberKeys = true, .rule = kRefill,
     .reportLabel = {.text = "Низшая теплота сгорания газа", .unit = "МДж/нм³"}},
    {.field = Field::SettingsEdit11, .window = S, .control = "Edit11",
     .meaning = "efficiency of the heat-generating plant η, %",
     .label = "КПД теплогенерирующей установки, %", .unit = "%", .defaultText = "90",
     .numberKeys = true, .rule = kRefill,
     .reportLabel = {.text = "КПД теплогенерирующей установки", .unit = "%"}},
    {.field = Field::SettingsComboBox2, .window = S, .control = "ComboBox2",
     .meaning = "hot-water source (0 with external network, 1 without, -1 free text)",
     .label = "Источник  горячего водоснабжения", .defaultText = kHotWaterSources[0],
     .entries = kHotWaterSources, .editableChoice = true,
     .reportLabel = {.text = "Источник горячего водоснабжения", .entries = kReportHotWaterSources}},
    {.field = Field::SettingsComboBox3, .window = S, .control = "ComboBox3",
     .meaning = "towel dryers (0 with, 1 without, -1 free text)", .label = "Тип конструкции стояков",
     .defaultText = kTowelDryers[0], .entries = kTowelDryers, .editableChoice = true,
     .reportLabel = {.text = "Полотенцесушители", .entries = kTowelDryers}},
    // The risers list has no label of its own in the window; this names it for screen readers.
    {.field = Field::SettingsComboBox4, .window = S, .control = "ComboBox4",
     .meaning = "risers (0 insulated, 1 non-insulated, -1 free text)",
     .label = "Тип конструкции стояков: изоляция стояков", .defaultText = kRisers[0],
     .entries = kRisers, .editableChoice = true,
     .reportLabel = {.text = "Изоляция стояков", .entries = kRisers}},
    {.field = Field::SettingsComboBox1, .window = S, .control = "ComboBox1",
     .meaning = "building zone (0 central Russia, 1 resorts and south, 2 enterprise)",
     .label = "Зона распложения здания", .defaultText = kZones[0], .entries = kZones,
     .reportLabel = {.text = "Зона расположения здания", .entries = kReportZones}},
};
// clang-format on

constexpr bool FieldsInEnumOrder() {
    // Walks kFields and fails on the first record whose field's enum value differs from its
    // position. With this check, InfoOf can reach a record by plain indexing. Field::MainEdit2
    // heads the table, so its value must be 0, and SettingsComboBox1, which is last, must be
    // kFieldCount - 1. Moving a record or reordering the enum stops the build instead of silently
    // handing out a neighbour's label or default.
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        // Compares the enum's integer value with the position; a gap, duplicate or swap anywhere
        // makes it differ at the first misplaced record.
        if (static_cast<std::size_t>(kFields[i].field) != i) return false;
    }
    // Reached only when every record sits at its enum's place, which together with the size check
    // means each Field value has exactly one record.
    return true;
}

// Checks that the result fields form one contiguous stretch of the enum. ResultFields relies on
// this when it builds its list by counting up from kFirstResult instead of filtering the table.
// The check runs one way: each record inside the range must be Source::Run, but a Source::Run
// record outside the range is not looked at.
constexpr bool ResultsStandTogether() {
    // Number of records found inside the range; compared with kResultCount at the end.
    std::size_t written = 0;
    for (const FieldInfo& info : kFields) {
        // Field compares by enum value, which FieldsInEnumOrder ties to table position, so this
        // range is a run of consecutive records in kFields.
        const bool inRange = info.field >= kFirstResult && info.field <= kLastResult;
        // An input, mirror or choice record inside the range would appear in ResultFields as if
        // the run wrote it, so it fails the build here.
        if (inRange && info.source != Source::Run) return false;
        // Counted even when the records pass, so a range whose ends disagree with kResultCount is
        // caught below.
        written += inRange ? 1 : 0;
    }
    // Checking the records alone is not enough: the count must also equal kResultCount, so the
    // constant cannot drift from kFirstResult and kLastResult. For example, moving kLastResult one
    // record further without raising kResultCount makes the count one larger and fails.
    return written == kResultCount;
}

// Every field has its report wording, and a choice field's report entries match its entries.
constexpr bool EveryFieldHasItsReportLabel() {
    // Runs over every record at compile time. The comment above states the rule this enforces; the
    // loop compares only lengths, so two report lists of equal size in a different order would
    // still pass.
    for (const FieldInfo& info : kFields) {
        const ReportLabel& report = info.reportLabel;
        // A record with an empty report text fails, even for a field with no unit or entries, such
        // as MainEdit4.
        if (report.text.empty()) return false;
        // An empty report entry list is allowed and skips the comparison. A non-empty one must
        // match the window list's size, e.g. fifteen kReportPurposes for fifteen kPurposes, or
        // three kReportZones for three kZones.
        if (!report.entries.empty() && report.entries.size() != info.entries.size()) return false;
    }
    return true;
}

// Adding a Field enumerator without a record, or a record without an enumerator, changes one side
// of this equality and stops the build. This is what keeps every index InfoOf computes inside the
// array.
static_assert(std::size(kFields) == kFieldCount);
// Each assertion carries its own message, so a failing build names which rule of the table broke.
static_assert(EveryFieldHasItsReportLabel(), "the report names every field, entry for entry");
// Together with the size check above, this makes kFields[i].field == i for every i below
// kFieldCount.
static_assert(FieldsInEnumOrder(), "a field's record stands at its enum's place");
// Placed after FieldsInEnumOrder, whose ordering it needs for the range comparison to pick
// consecutive records.
static_assert(ResultsStandTogether(),
              "the results are the fields from kFirstResult to kLastResult");

}  // namespace

// Hands out the static table itself, in enum order, as a read-only span that is valid for the
// whole program. fields.cpp walks it to build InputFields, to match keys in FieldFromKey and to
// seed FieldSet's default texts.
std::span<const FieldInfo> AllFields() { return kFields; }

// Indexes the table by the field's integer value, with no search and no bounds check. This is
// correct for every enumerator because the static_asserts above fix each record at its enum's
// place, so the argument must be one of the Field enumerators.
const FieldInfo& InfoOf(Field field) { return kFields[static_cast<std::size_t>(field)]; }

}  // namespace heatload

#include "fields.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace heatload {
namespace {

using namespace std::string_view_literals;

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
constexpr std::string_view kHotWaterSources[] = {
    "с наружной сетью горячего водоснабжения"sv,
    "без наружной сети горячего водоснабжения"sv,
};
constexpr std::string_view kTowelDryers[] = {
    "с полотенцесушителями"sv,
    "без полотенцесушителей"sv,
};
constexpr std::string_view kRisers[] = {
    "с изолированными стояками"sv,
    "с неизолированными стояками"sv,
};
constexpr std::string_view kZones[] = {
    "жилищно-коммунальный сектор городов средней полосы России"sv,
    "курортные, южные города и населенных пунктов"sv,
    "предприятие"sv,
};

constexpr std::span<const std::string_view> kNone{};

constexpr FieldInfo Text(Field f, Window w, std::string_view control, std::string_view meaning,
                         std::string_view text) {
    return {f, w, control, meaning, text, kNone, false};
}
constexpr FieldInfo Choice(Field f, Window w, std::string_view control, std::string_view meaning,
                           std::span<const std::string_view> entries, bool editable) {
    return {f, w, control, meaning, entries[0], entries, editable};
}

// The windows' label of each field (UTF-8): the annual loads are energies (МВт·ч), the
// hourly gas figures flows (нм3/ч).
constexpr std::pair<Field, std::string_view> kLabels[] = {
    {Field::MainEdit2, "Расчетная температура наружного воздуха для проектирования отопления в местности, где расположено здание, °С"sv},
    {Field::MainEdit6, "Расчетная для данной местности скорость ветра в отопительный период, м/с"sv},
    {Field::MainEdit11, "Продолжительность функционирования систем отопления в планируемый период, сут."sv},
    {Field::MainEdit12, "Среднее значение температуры наружного воздуха в отопительный период, °С"sv},
    {Field::MainEdit3, "Объем здания по наружному обмеру, м3"sv},
    {Field::MainEdit5, "Свободная высота здания, м"sv},
    {Field::MainEdit4, "Год постройки здания (в формате XXXX год)"sv},
    {Field::MainComboBox1, "Назначение здания"sv},
    {Field::MainEdit1, "Расчетная температура воздуха в отапливаемом здании, °С"sv},
    {Field::MainEdit7, "Количество потребителей (количество жильцов, учащихся и т.д.)"sv},
    {Field::MainEdit8, "Расчетная тепловая нагрузка отопления здания (часовая), МВт;"sv},
    {Field::MainEdit9, "Расчетная тепловая нагрузка приточной вентиляции (часовая), МВт"sv},
    {Field::MainEdit10, "Расчетная тепловая нагрузка горячего водоснабжения (часовая  в отоп. период), МВт "sv},
    {Field::MainEdit19, "Расчетная тепловая нагрузка горячего водоснабжения (часовая, в неотоп. период ), МВт "sv},
    {Field::MainEdit13, "Расчетная тепловая нагрузка отопления здания (годовая), МВт·ч"sv},
    {Field::MainEdit14, "Расчетная тепловая нагрузка приточной вентиляции (годовая), МВт·ч"sv},
    {Field::MainEdit15, "Расчетная тепловая нагрузка горячего водоснабжения (годовая), МВт·ч "sv},
    {Field::MainEdit21, "Общая расчетная тепловая нагрузка на теплоснабжение здания (годовая), МВт·ч "sv},
    {Field::MainEdit16, "Расчетный расход газа на отопления здания, нм3"sv},
    {Field::MainEdit17, "Расчетный расход газа на вентиляцию, нм3 "sv},
    {Field::MainEdit18, "Расченый годовой расход газа на горячее водоснабжение, нм3 "sv},
    {Field::MainEdit20, "Общий расченый годовой расход газа на нуждны теплоснабжения здание, нм3 "sv},
    {Field::MainEdit22, "Расчетный расход газа на отопления здания, нм3/ч"sv},
    {Field::MainEdit23, "Расчетный расход газа на вентиляцию, нм3/ч "sv},
    {Field::MainEdit24, "Расчетный расход газа на горячее водоснабжение, нм3/ч"sv},
    {Field::MainEdit25, "Общий расчетный часовой расход газа на нужды теплоснабжения здания, нм3/ч"sv},
    {Field::SettingsEdit9, "Продолжительность функционирования систем горячего водоснабжения в неотопительном периоде, сут."sv},
    {Field::SettingsEdit8, "Продолжительность функционирования систем горячего водоснабжения в отопительном периоде, сут"sv},
    {Field::SettingsEdit3, "Продолжительность функционирования системы горячего водоснабжения абонента в сутки, ч"sv},
    {Field::SettingsEdit5, "Температура горячей воды в неотопительный период, °С"sv},
    {Field::SettingsEdit6, "Температура горячей воды в отопительный период, °С"sv},
    {Field::SettingsEdit1, "Норма затрат воды на горячее водоснабжение абонента, л/ед"sv},
    {Field::SettingsEdit2, "Температура водопроводной воды в отопительный период, °C"sv},
    {Field::SettingsEdit7, "Температура водопроводной воды в неотопительный период, °C"sv},
    {Field::SettingsEdit4, "Продолжительность функционирования систем приточной вентиляции в планируемый период, сут."sv},
    {Field::SettingsEdit10, "Теплотворная способность газа (низшая), МДж/нм3"sv},
    {Field::SettingsEdit11, "КПД теплогенерирующей установки, %"sv},
    {Field::SettingsComboBox2, "Источник  горячего водоснабжения"sv},
    {Field::SettingsComboBox3, "Тип конструкции стояков"sv},
    {Field::SettingsComboBox4, "Тип конструкции стояков: изоляция стояков"sv},
    {Field::SettingsComboBox1, "Зона распложения здания"sv},
};

constexpr Window M = Window::Main;
constexpr Window S = Window::Settings;

const FieldInfo kFields[] = {
    Text(Field::MainEdit2, M, "Edit2", "design outdoor temperature t_o, °C", "-32"),
    Text(Field::MainEdit6, M, "Edit6", "wind speed w, m/s", "5"),
    Text(Field::MainEdit11, M, "Edit11", "duration of heating in the planned period z, days", "150"),
    Text(Field::MainEdit12, M, "Edit12", "mean outdoor temperature of the heating period t_m, °C",
         "-10"),
    Text(Field::MainEdit3, M, "Edit3", "building volume V, m³", "2000"),
    Text(Field::MainEdit5, M, "Edit5", "free height L, m", "10"),
    Text(Field::MainEdit4, M, "Edit4", "year of construction Y", "2000"),
    Choice(Field::MainComboBox1, M, "ComboBox1", "building purpose k (index 0-14, -1 free text)",
           kPurposes, true),
    Text(Field::MainEdit1, M, "Edit1", "indoor design temperature t_j, °C (result)", "18"),
    Text(Field::MainEdit7, M, "Edit7", "number of consumers N", "100"),
    Text(Field::MainEdit8, M, "Edit8", "hourly heating load Q_o, MW (result)", "0"),
    Text(Field::MainEdit9, M, "Edit9", "hourly ventilation load Q_v, MW (result)", "0"),
    Text(Field::MainEdit10, M, "Edit10", "hourly hot-water load, heating period Q_hw, MW (result)",
         "0"),
    Text(Field::MainEdit19, M, "Edit19",
         "hourly hot-water load, non-heating period Q_hws, MW (result)", "0"),
    Text(Field::MainEdit13, M, "Edit13", "annual heating load, MW·h (result)", "0"),
    Text(Field::MainEdit14, M, "Edit14", "annual ventilation load, MW·h (result)", "0"),
    Text(Field::MainEdit15, M, "Edit15", "annual hot-water load, MW·h (result)", "0"),
    Text(Field::MainEdit21, M, "Edit21", "total annual load, MW·h (result)", "0"),
    Text(Field::MainEdit16, M, "Edit16", "annual gas for heating, nm³ (result)", "0"),
    Text(Field::MainEdit17, M, "Edit17", "annual gas for ventilation, nm³ (result)", "0"),
    Text(Field::MainEdit18, M, "Edit18", "annual gas for hot water, nm³ (result)", "0"),
    Text(Field::MainEdit20, M, "Edit20", "total annual gas, nm³ (result)", "0"),
    Text(Field::MainEdit22, M, "Edit22", "hourly gas for heating, nm³/h (result)", "0"),
    Text(Field::MainEdit23, M, "Edit23", "hourly gas for ventilation, nm³/h (result)", "0"),
    Text(Field::MainEdit24, M, "Edit24", "hourly gas for hot water, nm³/h (result)", "0"),
    Text(Field::MainEdit25, M, "Edit25", "total hourly gas, nm³/h (result)", "0"),
    Text(Field::SettingsEdit1, S, "Edit1", "water norm a, l per unit", "120"),
    Text(Field::SettingsEdit2, S, "Edit2", "cold water temperature, heating period t_c, °C", "5"),
    Text(Field::SettingsEdit3, S, "Edit3", "hours of hot-water supply per day T", "24"),
    Text(Field::SettingsEdit5, S, "Edit5", "hot water temperature, non-heating period t_hs, °C",
         "65"),
    Text(Field::SettingsEdit6, S, "Edit6", "hot water temperature, heating period t_h, °C", "60"),
    Text(Field::SettingsEdit7, S, "Edit7", "cold water temperature, non-heating period t_cs, °C",
         "15"),
    Text(Field::SettingsEdit8, S, "Edit8", "hot-water days in the heating period z_h", "150"),
    Text(Field::SettingsEdit9, S, "Edit9", "hot-water days in the non-heating period z_s", "200"),
    Text(Field::SettingsEdit4, S, "Edit4",
         "ventilation days in the planned period (mirror of main.Edit11)", "150"),
    Text(Field::SettingsEdit10, S, "Edit10", "lower calorific value of the gas Q_n, MJ/nm³",
         "33,520"),
    Text(Field::SettingsEdit11, S, "Edit11", "efficiency of the heat-generating plant η, %", "90"),
    Choice(Field::SettingsComboBox2, S, "ComboBox2",
           "hot-water source (0 with external network, 1 without, -1 free text)", kHotWaterSources,
           true),
    Choice(Field::SettingsComboBox3, S, "ComboBox3",
           "towel dryers (0 with, 1 without, -1 free text)", kTowelDryers, true),
    Choice(Field::SettingsComboBox4, S, "ComboBox4",
           "risers (0 insulated, 1 non-insulated, -1 free text)", kRisers, true),
    Choice(Field::SettingsComboBox1, S, "ComboBox1",
           "building zone (0 central Russia, 1 resorts and south, 2 enterprise)", kZones, false),
};

static_assert(std::size(kFields) == kFieldCount);
static_assert(std::size(kLabels) == kFieldCount);

constexpr std::string_view WindowKey(Window window) {
    return window == Window::Main ? "main" : "settings";
}

std::size_t IndexOf(Field field) { return static_cast<std::size_t>(field); }

}  // namespace

std::span<const FieldInfo> AllFields() { return kFields; }

std::span<const ResultGroup> ResultGroups() {
    static constexpr ResultGroup kGroups[] = {
        {"Часовые тепловые нагрузки"sv,
         {Field::MainEdit8, Field::MainEdit9, Field::MainEdit10, Field::MainEdit19}},
        {"Годовые тепловые нагрузки"sv,
         {Field::MainEdit13, Field::MainEdit14, Field::MainEdit15, Field::MainEdit21}},
        {"Расход газа (годовой)"sv,
         {Field::MainEdit16, Field::MainEdit17, Field::MainEdit18, Field::MainEdit20}},
        {"Расход газа (часовой)"sv,
         {Field::MainEdit22, Field::MainEdit23, Field::MainEdit24, Field::MainEdit25}},
    };
    return kGroups;
}

const FieldInfo& InfoOf(Field field) { return kFields[IndexOf(field)]; }

std::string_view LabelOf(Field field) {
    for (const auto& [labelled, label] : kLabels) {
        if (labelled == field) return label;
    }
    return {};
}

bool IsWrittenByTheRun(Field field) {
    return field == Field::MainEdit1 || (field >= Field::MainEdit8 && field <= Field::MainEdit25);
}

std::optional<int> EntryIndexFromText(Field field, std::string_view text) {
    const FieldInfo& info = InfoOf(field);
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    const int lowest = info.editableChoice ? -1 : 0;
    if (error != std::errc() || end != text.data() + text.size() || index < lowest ||
        index >= static_cast<int>(info.entries.size())) {
        return std::nullopt;
    }
    return index;
}

std::string FieldKey(Field field) {
    const FieldInfo& info = InfoOf(field);
    return std::string(WindowKey(info.window)) + "." + std::string(info.control);
}

std::optional<Field> FieldFromKey(std::string_view key) {
    for (const FieldInfo& info : kFields) {
        const std::string_view window = WindowKey(info.window);
        if (key.size() == window.size() + 1 + info.control.size() && key.starts_with(window) &&
            key[window.size()] == '.' && key.substr(window.size() + 1) == info.control) {
            return info.field;
        }
    }
    return std::nullopt;
}

FieldSet::FieldSet() { Reset(); }

void FieldSet::Reset() {
    for (const FieldInfo& info : kFields) texts_[IndexOf(info.field)].assign(info.defaultText);
    selected_.fill(0);
}

std::string_view FieldSet::FieldText(Field field) const { return texts_[IndexOf(field)]; }

void FieldSet::SetFieldText(Field field, std::string_view text) {
    texts_[IndexOf(field)].assign(text);
}

int FieldSet::SelectedIndex(Field field) const { return selected_[IndexOf(field)]; }

void FieldSet::Select(Field field, int index) {
    const FieldInfo& info = InfoOf(field);
    const int count = static_cast<int>(info.entries.size());
    if (index < -1 || index >= count || (index == -1 && !info.editableChoice)) {
        throw std::out_of_range("no such entry in " + FieldKey(field));
    }
    selected_[IndexOf(field)] = index;
    texts_[IndexOf(field)] = index >= 0 ? std::string(info.entries[index]) : std::string();
}

}  // namespace heatload

// The checks of the inputs, one record per check: the fields it reads, the condition that
// flags them, and its message.
#include "engine/input_checks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/quantities.h"

namespace heatload {
namespace {

constexpr std::size_t kMostReads = 2;

struct InputCheck {
    // The fields the check reads, in the order its condition and message take them; a choice
    // field by its entry's index. None: the check reads every typed number in turn, by its text.
    std::initializer_list<Field> reads;
    // How many of them, from the first, the warning flags (a check of every typed number flags
    // the one it finds).
    std::size_t flagged;
    // Whether the values are implausible; the current year is the latest plausible one.
    bool (*implausible)(const Extended* values, int currentYear);
    // "{0}", "{1}": the texts of the fields read, as they stand (a choice in the report's
    // wording of its entry); "{year}": the current year; "{value}": the number the text of
    // "{0}" was read as, written as the program writes numbers.
    std::string_view message;
    // The condition of a check of every typed number, on its text.
    bool (*implausibleText)(std::string_view text) = nullptr;
};

bool Whole(Extended value) { return std::floor(value) == value; }

constexpr InputCheck kChecks[] = {
    // A text the number format takes only by its lenient rules: the figures are computed from
    // the number it was read as, which the text does not show whole.
    {{}, 1, nullptr, "Значение «{0}» прочитано как {value}", ReadsLeniently},
    {{qty::Y},
     1,
     [](const Extended* v, int year) { return !Whole(v[0]) || v[0] < 1800 || v[0] > year; },
     "Год постройки здания «{0}» не является годом от 1800 до {year}"},
    {{qty::N},
     1,
     [](const Extended* v, int) { return !Whole(v[0]); },
     "Количество потребителей «{0}» не является целым числом"},
    {{qty::N},
     1,
     [](const Extended* v, int) { return Whole(v[0]) && v[0] < 1; },
     "Количество потребителей «{0}» меньше 1"},
    {{qty::V},
     1,
     [](const Extended* v, int) { return v[0] <= 0; },
     "Объем здания по наружному обмеру «{0}» не больше нуля"},
    {{qty::L},
     1,
     [](const Extended* v, int) { return v[0] <= 0; },
     "Свободная высота здания «{0}» не больше нуля"},
    {{qty::L},
     1,
     [](const Extended* v, int) { return v[0] > 500; },
     "Свободная высота здания «{0}» больше 500 м"},
    {{qty::z},
     1,
     [](const Extended* v, int) { return v[0] > 365; },
     "Продолжительность отопительного периода «{0}» больше 365 сут"},
    {{qty::z_h},
     1,
     [](const Extended* v, int) { return v[0] > 365; },
     "Продолжительность горячего водоснабжения в отопительный период «{0}» больше 365 сут"},
    {{qty::z_s},
     1,
     [](const Extended* v, int) { return v[0] > 365; },
     "Продолжительность горячего водоснабжения в неотопительный период «{0}» больше 365 сут"},
    {{qty::z_h, qty::z_s},
     2,
     [](const Extended* v, int) { return v[0] + v[1] > 365; },
     "Продолжительности горячего водоснабжения в отопительный («{0}») и неотопительный («{1}») "
     "периоды в сумме больше 365 сут"},
    // A hint: hot water usually runs the whole heating period.
    {{qty::z_h, qty::z},
     1,
     [](const Extended* v, int) { return v[0] != v[1]; },
     "Продолжительность горячего водоснабжения в отопительный период «{0}» отличается от "
     "продолжительности отопительного периода «{1}»: обычно горячее водоснабжение работает весь "
     "отопительный период"},
    {{qty::t_m, qty::t_o},
     1,
     [](const Extended* v, int) { return v[0] <= v[1]; },
     "Средняя температура наружного воздуха за отопительный период «{0}» не выше расчетной "
     "температуры наружного воздуха «{1}»"},
    {{qty::t_m},
     1,
     [](const Extended* v, int) { return v[0] >= 8; },
     "Средняя температура наружного воздуха за отопительный период «{0}» не ниже 8 °С, а "
     "отопительный период определяется среднесуточной температурой наружного воздуха не выше 8 °С"},
    {{qty::t_o},
     1,
     [](const Extended* v, int) { return v[0] > 0; },
     "Расчетная температура наружного воздуха «{0}» выше 0 °С"},
    {{qty::t_c, qty::t_h},
     1,
     [](const Extended* v, int) { return v[0] >= v[1]; },
     "Температура водопроводной воды в отопительный период «{0}» не ниже температуры горячей "
     "воды «{1}»"},
    {{qty::t_cs, qty::t_hs},
     1,
     [](const Extended* v, int) { return v[0] >= v[1]; },
     "Температура водопроводной воды в неотопительный период «{0}» не ниже температуры горячей "
     "воды «{1}»"},
    {{qty::Q_n},
     1,
     [](const Extended* v, int) { return v[0] < 25 || v[0] > 45; },
     "Низшая теплота сгорания газа «{0}» вне диапазона от 25 до 45 МДж/нм³"},
    {{qty::eta},
     1,
     [](const Extended* v, int) { return v[0] < 50 || v[0] > 100; },
     "КПД теплогенерирующей установки «{0}» вне диапазона от 50 до 100 %"},
    // A hint: the residential norm is the default, and seldom the norm of another purpose.
    {{qty::a, qty::purpose},
     1,
     [](const Extended* v, int) { return v[0] == 120 && v[1] >= 1; },
     "Норма расхода воды на горячее водоснабжение «{0}» — норма для жилого здания: проверьте "
     "норму расхода горячей воды для назначения «{1}»"},
};

constexpr bool ChecksReadFewFields() {
    for (const InputCheck& check : kChecks) {
        if (check.implausibleText != nullptr) {
            if (check.reads.size() != 0 || check.flagged != 1 || check.implausible != nullptr)
                return false;
            continue;
        }
        if (check.reads.size() > kMostReads || check.flagged == 0 ||
            check.flagged > check.reads.size()) {
            return false;
        }
    }
    return true;
}
static_assert(
    ChecksReadFewFields(),
    "a check reads one or two fields and flags one of them at least, or reads every typed "
    "number by its text alone and flags it");

// The number a check takes of a field; nothing when its text does not read as one.
std::optional<Extended> NumberOf(const FieldAccess& fields, Field field, const Engine* engine) {
    if (IsChoice(field)) return fields.SelectedIndex(field);
    if (engine != nullptr) {
        if (const std::optional<Extended> known = engine->KnownNumber(field)) return known;
    }
    try {
        return ReadNumber(fields.FieldText(field));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// A field as a message names its value: its text, or a choice in the report's wording.
std::string_view ValueText(const FieldAccess& fields, Field field) {
    const auto& entries = InfoOf(field).reportLabel.entries;
    const int index = IsChoice(field) ? fields.SelectedIndex(field) : -1;
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) return entries[index];
    return fields.FieldText(field);
}

// The fields a check of every typed number reads: those the user types a number into, in the
// order of the field table.
struct TypedNumbers {
    std::array<Field, kFieldCount> fields{};
    std::size_t count = 0;
};

const TypedNumbers& TypedNumberFields() {
    static const TypedNumbers typed = [] {
        TypedNumbers list;
        for (const FieldInfo& info : AllFields()) {
            if (info.source == Source::Typed && info.entries.empty())
                list.fields[list.count++] = info.field;
        }
        return list;
    }();
    return typed;
}

// `reads`: the fields "{0}" and "{1}" name; `value`: the number "{0}" was read as, if known.
void Compose(std::string& out, const InputCheck& check, std::span<const Field> reads,
             const FieldAccess& fields, int currentYear, std::optional<Extended> value) {
    const std::string_view text = check.message;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        out.append(text.substr(at, open - at));
        if (open == std::string_view::npos) return;
        const std::size_t close = text.find('}', open);
        const std::string_view key = text.substr(open + 1, close - open - 1);
        if (key == "year") {
            char digits[16];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, currentYear).ptr);
        } else if (key == "value") {
            char number[kMaxNumberTextLength];
            if (value) out.append(number, WriteNumberTo(*value, number));
        } else {
            out.append(ValueText(fields, reads[static_cast<std::size_t>(key.front() - '0')]));
        }
        at = close + 1;
    }
}

}  // namespace

std::string& InputWarnings::Next(std::span<const Field> fields) {
    if (count_ == warnings_.size()) warnings_.emplace_back();
    InputWarning& warning = warnings_[count_++];
    warning.fields = fields;
    warning.message.clear();
    return warning.message;
}

void InputWarnings::Check(const FieldAccess& fields, int currentYear) {
    Check(fields, currentYear, nullptr);
}

void InputWarnings::Check(const FieldAccess& fields, int currentYear, const Engine& engine) {
    Check(fields, currentYear, &engine);
}

void InputWarnings::Check(const FieldAccess& fields, int currentYear, const Engine* engine) {
    count_ = 0;
    for (const InputCheck& check : kChecks) {
        if (check.implausibleText != nullptr) {
            const TypedNumbers& typed = TypedNumberFields();
            for (std::size_t t = 0; t < typed.count; ++t) {
                const Field field = typed.fields[t];
                if (!check.implausibleText(fields.FieldText(field))) continue;
                const std::span<const Field> flagged(&typed.fields[t], 1);
                Compose(Next(flagged), check, flagged, fields, currentYear,
                        NumberOf(fields, field, engine));
            }
            continue;
        }
        Extended values[kMostReads] = {};
        std::size_t read = 0;
        for (Field field : check.reads) {
            const std::optional<Extended> value = NumberOf(fields, field, engine);
            if (!value) break;
            values[read++] = *value;
        }
        if (read < check.reads.size() || !check.implausible(values, currentYear)) continue;
        Compose(Next({check.reads.begin(), check.flagged}), check,
                {check.reads.begin(), check.reads.size()}, fields, currentYear, std::nullopt);
    }
}

bool InputWarnings::Flags(Field field) const {
    for (const InputWarning& warning : All()) {
        for (Field flagged : warning.fields) {
            if (flagged == field) return true;
        }
    }
    return false;
}

std::string InputWarnings::MessagesFor(Field field) const {
    std::string messages;
    for (const InputWarning& warning : All()) {
        for (Field flagged : warning.fields) {
            if (flagged != field) continue;
            if (!messages.empty()) messages += "; ";
            messages += warning.message;
        }
    }
    return messages;
}

void InputWarnings::AppendJoined(std::string& out) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (i > 0) out += "; ";
        out += warnings_[i].message;
    }
}

int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local.tm_year + 1900;
}

}  // namespace heatload

// The steps of the calculation run as the report shows them, formula by formula.
#include "engine/steps.h"

namespace heatload {
namespace {

using Applies = CalculationStep::Applies;
using Kind = CalculationStep::Kind;
using F = Field;
using C = Coefficient;

// Parts that several formulas share.
#define HEATLOAD_TO_MW "·10^{−6}·4190/3600"
#define HEATLOAD_GAS "/(Q_{н}·η/100)·3600"
#define HEATLOAD_GAS_NUMBERS "/({settings.Edit10}·{settings.Edit11}/100)·3600"
#define HEATLOAD_DEGREE_DAYS "·24·z·(t_{j} − t_{m})/(t_{j} − t_{o})"
#define HEATLOAD_DEGREE_DAY_NUMBERS \
    "·24·{main.Edit11}·({main.Edit1} − {main.Edit12})/({main.Edit1} − {main.Edit2})"

constexpr CalculationStep kSteps[] = {
    {Applies::Always, Kind::Formula,
     "Поправочный коэффициент α (таблица, t_{o} = {main.Edit2} °С)", "α", "", C::Alpha, false},
    {Applies::Always, Kind::Formula,
     "Удельная отопительная характеристика (таблица, V = {main.Edit3} м3, год постройки "
     "{main.Edit4}, «{main.ComboBox1}»), ккал/(м3·ч·°С)",
     "q_{o}", "", C::Qo, false},
    {Applies::Always, Kind::Formula,
     "Удельная вентиляционная характеристика (таблица), ккал/(м3·ч·°С)", "q_{v}", "", C::Qv, false},
    {Applies::Always, Kind::Formula,
     "Расчетная температура воздуха в здании («{main.ComboBox1}», t_{o} = {main.Edit2} °С), °С",
     "t_{j}", "", F::MainEdit1, false},
    {Applies::Always, Kind::Formula, "Расчетный коэффициент инфильтрации",
     "K_{и.р} = 10^{−2}·[2·g·L·(1 − (273 + t_{o})/(273 + t_{j})) + w^{2}]^{1/2}",
     "10^{−2}·[19,62·{main.Edit5}·(1 − (273 + {main.Edit2})/(273 + {main.Edit1})) + "
     "{main.Edit6}^{2}]^{1/2}",
     C::Kir, false},
    {Applies::Always, Kind::Formula, "Расчетная часовая тепловая нагрузка отопления",
     "Q_{o} = (t_{j} − t_{o})·(1 + K_{и.р})·q_{o}·V·α" HEATLOAD_TO_MW,
     "({main.Edit1} − {main.Edit2})·(1 + {K_ir})·{q_o}·{main.Edit3}·{alpha}" HEATLOAD_TO_MW,
     F::MainEdit8, true},
    {Applies::Residential, Kind::Statement,
     "Расчетная часовая тепловая нагрузка приточной вентиляции", "Q_{v}", "", F::MainEdit9, false},
    {Applies::Public, Kind::Formula, "Расчетная часовая тепловая нагрузка приточной вентиляции",
     "Q_{v} = α·V·q_{v}·(t_{j} − t_{o})" HEATLOAD_TO_MW,
     "{alpha}·{main.Edit3}·{q_v}·({main.Edit1} − {main.Edit2})" HEATLOAD_TO_MW, F::MainEdit9, true},
    {Applies::Always, Kind::Formula,
     "Расчетная часовая нагрузка горячего водоснабжения в отопительный период",
     "Q_{hm} = N·a·(55 − t_{c})/T·10^{−6} = {main.Edit7}·{settings.Edit1}·(55 − {settings.Edit2})/"
     "{settings.Edit3}·10^{−6} Гкал/ч;\nQ_{hw} = (1 + K_{тп})·Q_{hm}·4190/3600",
     "(1 + {K_tp})·Q_{hm}·4190/3600", F::MainEdit10, true},
    {Applies::Always, Kind::Formula,
     "Часовая нагрузка горячего водоснабжения в неотопительный период",
     "Q_{hws} = Q_{hm}·β·(t_{hs} − t_{cs})/(t_{h} − t_{c})·4190/3600",
     "Q_{hm}·{beta}·({settings.Edit5} − {settings.Edit7})/({settings.Edit6} − {settings.Edit2})"
     "·4190/3600",
     F::MainEdit19, true},
    {Applies::Always, Kind::Formula, "Годовая тепловая нагрузка отопления",
     "Q_{o}^{год} = Q_{o}" HEATLOAD_DEGREE_DAYS, "{main.Edit8}" HEATLOAD_DEGREE_DAY_NUMBERS,
     F::MainEdit13, true},
    {Applies::Residential, Kind::Formula,
     "Годовая тепловая нагрузка приточной вентиляции (для ж/д не считается)", "Q_{v}^{год}", "",
     F::MainEdit14, true},
    {Applies::Public, Kind::Formula, "Годовая тепловая нагрузка приточной вентиляции",
     "Q_{v}^{год} = Q_{v}" HEATLOAD_DEGREE_DAYS, "{main.Edit9}" HEATLOAD_DEGREE_DAY_NUMBERS,
     F::MainEdit14, true},
    {Applies::Always, Kind::Formula, "Годовая тепловая нагрузка горячего водоснабжения",
     "Q_{hw}^{год} = Q_{hw}·24·z_{h} + Q_{hws}·24·z_{s}",
     "{main.Edit10}·24·{settings.Edit8} + {main.Edit19}·24·{settings.Edit9}", F::MainEdit15, true},
    {Applies::Always, Kind::Formula, "Общая годовая тепловая нагрузка",
     "Q^{год} = Q_{hw}^{год} + Q_{v}^{год} + Q_{o}^{год}",
     "{main.Edit15} + {main.Edit14} + {main.Edit13}", F::MainEdit21, true},
    {Applies::Always, Kind::Formula, "Годовой расход газа на отопление",
     "B_{o}^{год} = Q_{o}^{год}" HEATLOAD_GAS, "{main.Edit13}" HEATLOAD_GAS_NUMBERS, F::MainEdit16,
     true},
    {Applies::Always, Kind::Formula, "Годовой расход газа на вентиляцию",
     "B_{v}^{год} = Q_{v}^{год}" HEATLOAD_GAS, "{main.Edit14}" HEATLOAD_GAS_NUMBERS, F::MainEdit17,
     true},
    {Applies::Always, Kind::Formula, "Годовой расход газа на горячее водоснабжение",
     "B_{hw}^{год} = Q_{hw}^{год}" HEATLOAD_GAS, "{main.Edit15}" HEATLOAD_GAS_NUMBERS,
     F::MainEdit18, true},
    {Applies::Always, Kind::Formula, "Общий годовой расход газа",
     "B^{год} = B_{o}^{год} + B_{v}^{год} + B_{hw}^{год}",
     "{main.Edit16} + {main.Edit17} + {main.Edit18}", F::MainEdit20, true},
    {Applies::Always, Kind::Formula, "Часовой расход газа на отопление",
     "B_{o} = Q_{o}" HEATLOAD_GAS, "{main.Edit8}" HEATLOAD_GAS_NUMBERS, F::MainEdit22, true},
    {Applies::Residential, Kind::Formula, "Часовой расход газа на вентиляцию (для ж/д не считается)",
     "B_{v}", "", F::MainEdit23, true},
    {Applies::Public, Kind::Formula, "Часовой расход газа на вентиляцию",
     "B_{v} = Q_{v}" HEATLOAD_GAS, "{main.Edit9}" HEATLOAD_GAS_NUMBERS, F::MainEdit23, true},
    {Applies::Always, Kind::Formula, "Часовой расход газа на горячее водоснабжение",
     "B_{hw} = (Q_{hw} + Q_{hws})" HEATLOAD_GAS,
     "({main.Edit10} + {main.Edit19})" HEATLOAD_GAS_NUMBERS, F::MainEdit24, true},
    {Applies::Always, Kind::Formula, "Общий часовой расход газа", "B = B_{o} + B_{v} + B_{hw}",
     "{main.Edit22} + {main.Edit23} + {main.Edit24}", F::MainEdit25, true},
};

#undef HEATLOAD_TO_MW
#undef HEATLOAD_GAS
#undef HEATLOAD_GAS_NUMBERS
#undef HEATLOAD_DEGREE_DAYS
#undef HEATLOAD_DEGREE_DAY_NUMBERS

}  // namespace

std::span<const CalculationStep> CalculationSteps() { return kSteps; }

}  // namespace heatload

// Tests of the coefficient lookups α, q_o and q_v, the indoor temperature and K_ir, and the
// hot-water load.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/quantities.h"

namespace heatload {
namespace {

// An engine over the built-in tables and a headless field set.
class Lookups : public testing::Test {
  protected:
    ReferenceGrids grids = LoadReferenceGrids();
    FieldSet fields;
    SheetLines sheet;
    // Members are initialised in declaration order, so grids, fields and sheet exist before the
    // engine built over them. The tests change fields after construction and expect the engine's
    // results to follow, so the engine reads these objects rather than values fixed when it was
    // made.
    Engine engine{grids, fields, sheet};
};

// One α case: a test-name suffix, the outdoor temperature passed to PoiskAlva, and the α expected
// as WriteNumber writes it, with a decimal comma.
struct AlphaCase {
    const char* name;
    double to;
    const char* alpha;
};

class PoiskAlvaCases : public Lookups, public testing::WithParamInterface<AlphaCase> {};

// PoiskAlva both returns α and logs it: exactly two sheet lines, the α label directly followed by
// the written value, then an empty line.
TEST_P(PoiskAlvaCases, ValueAndLogLine) {
    const double alpha = engine.PoiskAlva(GetParam().to);
    EXPECT_EQ(WriteNumber(alpha), GetParam().alpha);
    ASSERT_EQ(sheet.Lines().size(), 2u);
    EXPECT_EQ(sheet.Lines()[0], std::string(InfoOf(Coefficient::Alpha).label) + GetParam().alpha);
    EXPECT_EQ(sheet.Lines()[1], "");
}

// Expected values are compared as text, so a change in the table, in the lookup or in
// WriteNumber's 15-digit output shows up here. Above zero (3) gives 0 rather than a failure, and
// -55 is still inside the table.
INSTANTIATE_TEST_SUITE_P(
    Temperatures, PoiskAlvaCases,
    testing::Values(AlphaCase{"Minus30", -30, "1"}, AlphaCase{"Minus32", -32, "0,98"},
                    AlphaCase{"Zero", 0, "2,05"}, AlphaCase{"AboveZero", 3, "0"},
                    AlphaCase{"Minus55", -55, "0,8"}, AlphaCase{"Minus2_5", -2.5, "1,86"},
                    AlphaCase{"Minus52", -52, "0,812"}),
    [](const auto& info) { return std::string(info.param.name); });

// One degree below -55 the lookup throws a Failure whose message is the one for reading an empty
// text. The sheet stays empty, so nothing is logged before the failure. Only Failure is caught, so
// any other exception type ends the test as an error.
TEST_F(Lookups, PoiskAlvaBelowTheTableFailsWithoutLogging) {
    try {
        engine.PoiskAlva(-56);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "'' is not a valid floating point value");
    }
    EXPECT_TRUE(sheet.Lines().empty());
}

// One building for PoiskQ0: volume, purpose index (-1 stands for a free-text purpose not picked
// from the list), construction year, and the expected q_o and q_v texts.
struct QoCase {
    const char* name;
    double volume;
    double purpose;
    double year;
    const char* qo;
    const char* qv;
};

class PoiskQ0Cases : public Lookups, public testing::WithParamInterface<QoCase> {};

TEST_P(PoiskQ0Cases, BothCharacteristicsLogged) {
    const QoCase& c = GetParam();
    engine.PoiskQ0(c.volume, c.purpose, c.year);
    EXPECT_EQ(WriteNumber(engine.Qo()), c.qo);
    EXPECT_EQ(WriteNumber(engine.Qv()), c.qv);
    ASSERT_EQ(sheet.Lines().size(), 4u);
    EXPECT_EQ(sheet.Lines()[0], std::string(InfoOf(Coefficient::Qo).label) + c.qo);
    EXPECT_EQ(sheet.Lines()[2], std::string(InfoOf(Coefficient::Qv).label) + c.qv);
}

// The residential q_o depends on the year: 1958 gives 0,45 and 1959 gives 0,53 at the same volume.
// Residential q_v is always 0 in these cases. Volumes outside 100…50000 give 0 without throwing;
// the run test shows the run rejecting them later. An office above the last tabulated volume
// reuses it: 20000 reads the same as 15000.
INSTANTIATE_TEST_SUITE_P(
    Buildings, PoiskQ0Cases,
    testing::Values(QoCase{"Residential1958", 2000, 0, 1958, "0,45", "0"},
                    QoCase{"Residential1959", 2000, 0, 1959, "0,53", "0"},
                    QoCase{"ResidentialInterpolated", 2250, 0, 2000, "0,525", "0"},
                    QoCase{"ResidentialLargest", 50000, 0, 2000, "0,34", "0"},
                    QoCase{"ResidentialSmallest", 100, 0, 1900, "0,74", "0"},
                    QoCase{"ResidentialBeyond", 60000, 0, 2000, "0", "0"},
                    QoCase{"ResidentialBelow", 99, 0, 2000, "0", "0"},
                    QoCase{"OfficeBelowFirst", 4000, 1, 2000, "0,43", "0,09"},
                    QoCase{"OfficeInterpolated", 7500, 1, 2000, "0,405", "0,085"},
                    QoCase{"OfficeInner", 10000, 1, 2000, "0,38", "0,08"},
                    QoCase{"OfficeLastTabulated", 15000, 1, 2000, "0,32", "0,18"},
                    QoCase{"OfficeOver", 20000, 1, 2000, "0,32", "0,18"},
                    QoCase{"OfficeSecondRun", 12000, 1, 2000, "0,368", "0,076"},
                    QoCase{"KindergartenBelow", 4000, 6, 2000, "0,38", "0,11"},
                    QoCase{"KindergartenSingleColumn", 5000, 6, 2000, "0,34", "0,1"},
                    QoCase{"TheatreInner", 20000, 4, 2000, "0,22", "0,38"},
                    QoCase{"GarageFirst", 2000, 14, 2000, "0,7", "0,7"},
                    QoCase{"FreeTextPurpose", 2000, -1, 2000, "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// TemperVnut is static and returns an optional. Purposes outside 0…14 give no value. For purpose 0
// the outdoor temperature decides the result: -32 gives 18 and -32,5 gives 20. Purpose 9 gives 25
// at both -10 and -50.
TEST(TemperVnut, ByPurpose) {
    EXPECT_EQ(Engine::TemperVnut(0, -32), 18);
    EXPECT_EQ(Engine::TemperVnut(0, -32.5), 20);
    EXPECT_EQ(Engine::TemperVnut(9, -10), 25);
    EXPECT_EQ(Engine::TemperVnut(9, -50), 25);
    EXPECT_EQ(Engine::TemperVnut(14, 0), 10);
    EXPECT_EQ(Engine::TemperVnut(3, 0), 14);
    EXPECT_FALSE(Engine::TemperVnut(-1, -32).has_value());
    EXPECT_FALSE(Engine::TemperVnut(15, -32).has_value());
}

// Arguments are wind, height, indoor and outdoor temperature. The K_ir line repeats the returned
// value to 15 significant digits.
TEST_F(Lookups, KoeffInfWithDefaults) {
    EXPECT_EQ(WriteNumber(engine.KoeffInf(5, 10, 18, -32)), "0,0766233255648602");
    ASSERT_EQ(sheet.Lines().size(), 2u);
    EXPECT_EQ(sheet.Lines()[0], std::string(InfoOf(Coefficient::Kir).label) + "0,0766233255648602");
}

// Inputs that make KoeffInf fail, with the Failure message each one produces.
struct KoeffInfFailure {
    const char* name;
    double wind, height, tj, to;
    const char* message;
};

class KoeffInfFailures : public Lookups, public testing::WithParamInterface<KoeffInfFailure> {};

// Every failure is thrown before anything is logged, so the sheet must remain empty.
TEST_P(KoeffInfFailures, MessageAndNoLine) {
    const KoeffInfFailure& c = GetParam();
    try {
        engine.KoeffInf(c.wind, c.height, c.tj, c.to);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), c.message);
    }
    EXPECT_TRUE(sheet.Lines().empty());
}

// Indoor -40 below outdoor 10 with wind 1 at height 100 is an invalid operation. An indoor
// temperature of -273 divides by zero, and with the outdoor also at -273 the result is invalid
// instead.
INSTANTIATE_TEST_SUITE_P(Inputs, KoeffInfFailures,
                         testing::Values(KoeffInfFailure{"NegativeRoot", 1, 100, -40, 10,
                                                         "Invalid floating point operation"},
                                         KoeffInfFailure{"AbsoluteZeroIndoors", 5, 10, -273, -32,
                                                         "Floating point division by zero"},
                                         KoeffInfFailure{"BothAtAbsoluteZero", 5, 10, -273, -273,
                                                         "Invalid floating point operation"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero wind with indoor equal to outdoor yields 0, not a failure.
TEST_F(Lookups, KoeffInfOfZeroIsZero) {
    EXPECT_EQ(WriteNumber(engine.KoeffInf(0, 10, 18, 18)), "0");
}

}  // namespace
}  // namespace heatload

namespace heatload {
namespace {

// Selection indices for the four hot-water drop-downs, plus the expected K_tp and β texts.
struct HotWaterCase {
    const char* name;
    int source, risers, towelDryers, zone;
    const char* ktp;
    const char* beta;
};

class QGVSCoefficients : public Lookups, public testing::WithParamInterface<HotWaterCase> {};

TEST_P(QGVSCoefficients, PipeLossAndSeasonalCoefficients) {
    const HotWaterCase& c = GetParam();
    fields.Select(qty::hot_water_source, c.source);
    fields.Select(qty::risers, c.risers);
    fields.Select(qty::towel_dryers, c.towelDryers);
    fields.Select(qty::zone, c.zone);
    engine.QGVS(100);
    ASSERT_EQ(sheet.Lines().size(), 4u);
    EXPECT_EQ(sheet.Lines()[0], std::string(InfoOf(Coefficient::Ktp).label) + c.ktp);
    EXPECT_EQ(sheet.Lines()[2], std::string(InfoOf(Coefficient::Beta).label) + c.beta);
}

// K_tp is built from three choices. Source 0 adds 0,05 over source 1 (0,25 against 0,2). Bare
// risers add 0,1 (0,35 against 0,25). Towel dryers (index 0) add 0,1 over index 1 (0,25 against
// 0,15). β follows the zone alone: 0 gives 0,8, 1 gives 1,5, 2 gives 1. In the last case,
// free-text indices -1 give 0,2, the same as source 1 with no dryers.
INSTANTIATE_TEST_SUITE_P(
    Choices, QGVSCoefficients,
    testing::Values(HotWaterCase{"NetworkInsulatedDryers", 0, 0, 0, 0, "0,25", "0,8"},
                    HotWaterCase{"NetworkInsulatedNoDryers", 0, 0, 1, 0, "0,15", "0,8"},
                    HotWaterCase{"NetworkBareDryers", 0, 1, 0, 1, "0,35", "1,5"},
                    HotWaterCase{"NetworkBareNoDryers", 0, 1, 1, 2, "0,25", "1"},
                    HotWaterCase{"NoNetworkInsulatedDryers", 1, 0, 0, 0, "0,2", "0,8"},
                    HotWaterCase{"NoNetworkInsulatedNoDryers", 1, 0, 1, 0, "0,1", "0,8"},
                    HotWaterCase{"NoNetworkBareDryers", 1, 1, 0, 0, "0,3", "0,8"},
                    HotWaterCase{"NoNetworkBareNoDryers", 1, 1, 1, 2, "0,2", "1"},
                    HotWaterCase{"FreeTextSourceCountsAsNoNetwork", -1, 1, -1, 0, "0,2", "0,8"}),
    [](const auto& info) { return std::string(info.param.name); });

// With the default fields QGVS(100) equals 0,03125·4190/3600 (the HotWaterLoad case in the number
// tests), and it sets Qhws as a side effect. With 0 consumers both values are 0 and nothing fails.
TEST_F(Lookups, QGVSOfTheDefaultsAndOfNobody) {
    EXPECT_EQ(WriteNumber(engine.QGVS(100)), "0,0363715277777778");
    EXPECT_EQ(WriteNumber(engine.Qhws()), "0,0211616161616162");
    EXPECT_EQ(WriteNumber(engine.QGVS(0)), "0");
    EXPECT_EQ(WriteNumber(engine.Qhws()), "0");
}

}  // namespace
}  // namespace heatload

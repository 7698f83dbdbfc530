// The run's reads against its steps' records: the error box of a stopped run names the
// fields its step reads, so every step must read exactly the fields its record lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/quantities.h"
#include "engine/steps.h"

namespace heatload {
namespace {

// The fields with every read of them noted under the step the run was at.
class ReadsByStep final : public FieldAccess {
  public:
    std::string_view FieldText(Field field) const override {
        Note(field);
        return fields.FieldText(field);
    }
    void SetFieldText(Field field, std::string_view text) override {
        fields.SetFieldText(field, text);
    }
    int SelectedIndex(Field field) const override {
        Note(field);
        return fields.SelectedIndex(field);
    }

    FieldSet fields;
    const Engine* engine = nullptr;
    mutable std::map<RunStep, std::vector<Field>> reads;

  private:
    void Note(Field field) const {
        std::vector<Field>& step = reads[engine->Step()];
        if (std::find(step.begin(), step.end(), field) == step.end()) step.push_back(field);
    }
};

std::set<std::string> Keys(auto fields) {
    std::set<std::string> keys;
    for (Field field : fields) keys.insert(FieldKey(field));
    return keys;
}

// Where a step's reads and its record differ, and why. The indoor temperature takes the
// purpose the characteristics' step read; the pipe-loss coefficient K_тп takes the hot-water
// source and the towel dryers, whose texts cannot stop the run (any entry, free text too,
// selects a coefficient), and which the error box has never listed.
struct Difference {
    RunStep step;
    std::set<std::string> notRead;
    std::set<std::string> notListed;
};
const Difference kDifferences[] = {
    {RunStep::IndoorTemperature, {"main.ComboBox1"}, {}},
    {RunStep::HotWaterLoad, {}, {"settings.ComboBox2", "settings.ComboBox3"}},
};

// The record's fields as the run reads them at the step.
std::set<std::string> ExpectedReads(const RunStepRecord& record) {
    std::set<std::string> keys = Keys(record.reads);
    for (const Difference& difference : kDifferences) {
        if (difference.step != record.step) continue;
        for (const std::string& key : difference.notRead) keys.erase(key);
        keys.insert(difference.notListed.begin(), difference.notListed.end());
    }
    return keys;
}

// A residential and a public building together take every branch of the run.
TEST(StepReads, EveryStepReadsTheFieldsItsRecordNames) {
    for (const int purpose : {0, 1}) {
        ReadsByStep fields;
        fields.fields.Select(qty::purpose, purpose);
        fields.fields.SetFieldText(qty::V, "12000");
        const ReferenceGrids grids = LoadReferenceGrids();
        SheetLines sheet;
        Engine engine{grids, fields, sheet};
        fields.engine = &engine;
        engine.Button1Click();
        for (const RunStepRecord& record : RunSteps()) {
            const std::vector<Field>& read = fields.reads[record.step];
            // The ventilation of a residential building reads nothing: it is not calculated.
            if (read.empty() && purpose == 0) continue;
            EXPECT_EQ(Keys(read), ExpectedReads(record))
                << record.during << ", purpose " << purpose;
        }
    }
}

}  // namespace
}  // namespace heatload

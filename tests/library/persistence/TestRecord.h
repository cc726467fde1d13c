/*
 * Supplies a record whose three public fields are saved through SavedFields, while its counters
 * and switches stay out of the file. Tests set a switch before a load and read the counters
 * afterwards.
 */
#pragma once

#include "library/persistence/PreferencesRecord.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace TestSupport {

// A preferences record that counts its hooks and can misbehave on demand.
class TestRecord : public Orvalis::Persistence::PreferencesRecord<TestRecord> {
public:
    explicit TestRecord(std::string fileName = "TEST.DAT") : fileName(std::move(fileName)) {}

    std::string name = "Quib";
    int score = 0;
    std::vector<std::string> tags;

    int preSaveCalls = 0;
    int loadHookCalls = 0;
    bool markModifiedInLoadHook = false;
    bool throwInLoadHook = false;

    std::string GetFileName() const override { return fileName; }
    void OnPreSaveDataPreparation() override { ++preSaveCalls; }
    // Counts first, so a call that throws is counted too, and a flag set here stays set when the
    // exception leaves.
    void OnLoadDataFromJSON() override {
        ++loadHookCalls;
        if (markModifiedInLoadHook) {
            IsModified = true;
        }
        if (throwInLoadHook) {
            throw std::runtime_error("hook failed");
        }
    }
    // Opens the inherited caching flag to the tests.
    void SetUseCache(bool use) { useCacheForSaveData = use; }

    // The order of this tuple is the order of the keys in the JSON.
    static constexpr auto SavedFields() {
        using Orvalis::Serialization::Field;
        return std::tuple{Field("name", &TestRecord::name), Field("score", &TestRecord::score),
                          Field("tags", &TestRecord::tags)};
    }

private:
    std::string fileName;
};

} // namespace TestSupport

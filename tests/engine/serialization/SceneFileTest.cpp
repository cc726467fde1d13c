/*
 * Tests that scenes load from JSON text or files and can be dumped back. The fixture registers two
 * component types by name, and its Load reads text into a Scene that belongs to the test. The
 * shared WORLD text is first checked value by value, then dumped, reloaded and dumped again to
 * show that nothing is lost. A table of broken texts checks that each error tells the file, the
 * object and the field, and that the scene keeps only what it had.
 */
#include "engine/serialization/SceneFile.h"

#include "engine/scene/Scene.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/SceneFileError.h"
#include "tests/common/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {
enum class Facing { Left, Right };
// Listed in the order of the Facing values, so "Right" at index 1 belongs to Facing::Right. A new
// value needs its name at the same position.
constexpr std::array<std::string_view, 2> FACING_NAMES{"Left", "Right"};

// Carries a field for each kind of value the tests load: plain values, an enum, a list of text,
// and single and listed references.
class FileMover : public Component {
public:
    bool loop = false;
    int laps = 0;
    float speed = 1.0f;
    std::string label;
    Vector2 offset;
    Color tint;
    Facing facing = Facing::Left;
    std::vector<std::string> tags;
    SceneObject* target = nullptr;
    FileMover* partner = nullptr;
    std::vector<SceneObject*> stops;
    // What the references were when Awake ran.
    SceneObject* targetAtAwake = nullptr;

    // The names are the JSON keys, and the dump writes the fields in this order. The dump test
    // compares exact text, so reordering or renaming a field here changes its expected string.
    void DescribeFields(FieldVisitor& fields) override {
        fields.Field("loop", loop);
        fields.Field("laps", laps);
        fields.Field("speed", speed);
        fields.Field("label", label);
        fields.Field("offset", offset);
        fields.Field("tint", tint);
        fields.Field("facing", facing, FACING_NAMES);
        fields.Field("tags", tags);
        fields.Reference("target", target);
        fields.Reference("partner", partner);
        fields.Reference("stops", stops);
    }

protected:
    void Awake() override { targetAtAwake = target; }
};

// Has no fields; it stands in for a component of another kind when references by type are tested.
class FileMarker : public Component {};

class SceneFiles : public testing::Test {
protected:
    // Runs once before the first test of the suite. The names given here are the ones the JSON
    // uses in "type" and after the # of a reference.
    static void SetUpTestSuite() {
        ComponentRegistry::Register<FileMover>("FileMover");
        ComponentRegistry::Register<FileMarker>("FileMarker");
    }

    // "test.json" is only the name that errors report; no such file is read.
    std::vector<SceneObject*> Load(const std::string& text) {
        return SceneFile::LoadText(scene, text, "test.json");
    }

    // The framework makes a new fixture for each test, so each one starts with an empty scene.
    Scene scene;
};

// Runner refers to Other and to Templates/Flag, which appear later in the text, so references can
// only be resolved once all the objects exist. Other lists a FileMarker before its FileMover, so
// the #FileMover in the reference has to pick by type.
constexpr const char* WORLD = R"({"objects": [
  {"name": "World", "position": [1, 2], "rotation": 45, "scale": [2, 2, 1], "children": [
    {"name": "Runner", "components": [
      {"type": "FileMover", "loop": true, "laps": 3, "speed": 2.5, "label": "run", "offset": [0.5, -1],
       "tint": "#FF000080", "facing": "Right", "tags": ["a", "b"], "target": "Templates/Flag",
       "partner": "World/Other#FileMover", "stops": ["World", null]}]},
    {"name": "Other", "components": [{"type": "FileMarker"}, {"type": "FileMover", "enabled": false}]}]},
  {"name": "Templates", "active": false, "children": [{"name": "Flag"}]}
]})";
} // namespace

TEST_F(SceneFiles, ObjectsComponentsFieldsAndForwardReferencesLoad) {
    const auto roots = Load(WORLD);
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& world = *roots[0];
    // The file gives only x and y for the position, and z stays 0.
    EXPECT_EQ(world.LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(world.LocalRotation(), 45.0f);
    EXPECT_EQ(world.LocalScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_FALSE(scene.Find("Templates")->ActiveSelf());

    const auto& mover = *scene.Find("World/Runner")->GetComponent<FileMover>();
    EXPECT_TRUE(mover.loop);
    EXPECT_EQ(mover.laps, 3);
    EXPECT_EQ(mover.speed, 2.5f);
    EXPECT_EQ(mover.label, "run");
    EXPECT_EQ(mover.offset, (Vector2{0.5f, -1.0f}));
    // The last pair of #FF000080 is the alpha: hexadecimal 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_EQ(mover.tint, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(mover.facing, Facing::Right);
    EXPECT_THAT(mover.tags, ElementsAre("a", "b"));
    EXPECT_EQ(mover.target, scene.Find("Templates/Flag"));
    EXPECT_EQ(mover.partner, scene.Find("World/Other")->GetComponent<FileMover>());
    // A null in the list is kept as an entry, so the positions of the other stops do not shift.
    EXPECT_THAT(mover.stops, ElementsAre(&world, nullptr));
    EXPECT_EQ(mover.targetAtAwake, mover.target) << "Awake comes after every reference is set";
    EXPECT_FALSE(mover.partner->Enabled());
}

TEST_F(SceneFiles, AComponentReferenceWithoutATypeNameMeansTheFirstOfTheFieldsKind) {
    Load(
        R"({"objects": [{"name": "A", "components": [{"type": "FileMarker"}, {"type": "FileMover", "partner": "A"}]}]})");
    const auto* mover = scene.Find("A")->GetComponent<FileMover>();
    // A's first component is a FileMarker, which does not fit the field, so the reference goes on
    // to the first FileMover, and that is the component holding it.
    EXPECT_EQ(mover->partner, mover);
}

TEST_F(SceneFiles, AFileLoadsUnderAParentAndReferencesTheSceneAroundIt) {
    SceneObject& holder = scene.CreateObject("Holder");
    // Calls LoadText directly because the fixture's Load passes no parent. "Holder" is not in the
    // text, so the path has to be looked up in the scene that was there before.
    const auto roots = SceneFile::LoadText(
        scene,
        R"({"objects": [{"name": "Part", "components": [{"type": "FileMover", "target": "Holder"}]}]})",
        "part.json", &holder);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Parent(), &holder);
    EXPECT_EQ(roots[0]->GetComponent<FileMover>()->target, &holder);
}

TEST_F(SceneFiles, ABrokenFileNamesTheFileTheObjectAndTheFieldAndLeavesTheSceneAlone) {
    // objectPath and field are compared exactly and stay empty when the error belongs to no object
    // or field; problem only has to occur somewhere in the message.
    struct Case {
        const char* text;
        const char* objectPath;
        const char* field;
        const char* problem;
    };
    // Goes from errors in the whole text to object fields, component fields and references.
    // 3000000000 is above the largest 32-bit int, 2147483647. "A#FileMarker" appears twice:
    // without a FileMarker on A nothing matches, and with one the component is found but is not a
    // FileMover.
    const Case cases[] = {
        {R"({"objects": [{"name": "A",)", "", "", "does not parse"},
        {R"([1, 2])", "", "", "expected a JSON object"},
        {R"({"objects": [], "extra": 1})", "", "extra", "unknown field"},
        {R"({"objects": [{"active": true}]})", "(top level)", "name", "needs a name"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})", "A/B", "colour",
         "unknown field"},
        {R"({"objects": [{"name": "A", "position": "left"}]})", "A", "position",
         "expected [x, y] or [x, y, z]"},
        {R"({"objects": [{"name": "A", "active": 1}]})", "A", "active", "expected true or false"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A", "type",
         "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "sped": 1}]}]})", "A",
         "FileMover.sped", "unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "speed": "fast"}]}]})", "A",
         "FileMover.speed", "expected a number, found \"fast\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "laps": 1.5}]}]})", "A",
         "FileMover.laps", "expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "laps": 3000000000}]}]})", "A",
         "FileMover.laps", "fits 32 bits"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "tint": "red"}]}]})", "A",
         "FileMover.tint", "#RRGGBB"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "facing": "Up"}]}]})", "A",
         "FileMover.facing", "one of \"Left\" \"Right\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "tags": ["a", 2]}]}]})", "A",
         "FileMover.tags", "expected text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "target": "A/Missing"}]}]})", "A",
         "FileMover.target", "no object at \"A/Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "partner": "B"}]}, {"name": "B"}]})",
         "A", "FileMover.partner", "no matching component at \"B\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "partner": "A#FileMarker"}]}]})",
         "A", "FileMover.partner", "no matching component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMarker"}, {"type": "FileMover",
             "partner": "A#FileMarker"}]}]})",
         "A", "FileMover.partner", "wrong kind"},
        {R"({"objects": [{"name": "A", "components": [{"type": "FileMover", "stops": "A"}]}]})", "A",
         "FileMover.stops", "expected a list"},
    };
    // Gives the scene exactly one root. All cases share this scene, so an object left behind by
    // one of them would raise the count checked at the end of each pass.
    scene.CreateObject("Existing");
    for (const Case& c : cases) {
        try {
            Load(c.text);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.File(), "test.json");
            EXPECT_EQ(error.ObjectPath(), c.objectPath) << c.text;
            EXPECT_EQ(error.Field(), c.field) << c.text;
            EXPECT_THAT(error.what(), HasSubstr(c.problem)) << c.text;
            EXPECT_THAT(error.what(), HasSubstr("test.json"));
        }
        EXPECT_EQ(scene.Roots().size(), 1u) << "nothing of a broken file stays: " << c.text;
    }
}

TEST_F(SceneFiles, TheErrorMessageReadsAsOneSentence) {
    try {
        Load(R"({"objects": [{"name": "Canvas", "children": [{"name": "Play", "components": [
                  {"type": "FileMover", "label": 3}]}]}]})");
        // Reached only if nothing was thrown; without it the test would pass when the text loads.
        FAIL();
    } catch (const SceneFileError& error) {
        // Compares the whole message: file, object path, component and field, then the problem
        // with the value that was found.
        EXPECT_STREQ(error.what(),
                     "test.json: object \"Canvas/Play\": field \"FileMover.label\": expected text, found 3");
    }
}

TEST_F(SceneFiles, AMissingFileIsAnError) {
    TestSupport::TempDirectory folder;
    EXPECT_THROW(SceneFile::Load(scene, folder.Path() / "missing.json"), SceneFileError);
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(folder.Path() / "small.json") << R"({"objects": [{"name": "Small"}]})";
    EXPECT_EQ(SceneFile::Load(scene, folder.Path() / "small.json")[0]->Name(), "Small");
}

TEST_F(SceneFiles, DumpWritesEverySavedFieldAndLoadsBackToTheSameDump) {
    Load(WORLD);
    const auto dump = SceneFile::Dump(*scene.Find("World/Runner"));
    // Position, rotation, scale and the enabled flag are not given for Runner in WORLD, yet the
    // dump writes them with their defaults. The tint comes out as four numbers instead of hex
    // text, and references become paths from a root, with #FileMover added for the component.
    EXPECT_EQ(
        dump.dump(),
        R"({"name":"Runner","active":true,"position":[0.0,0.0,0.0],"rotation":0.0,"scale":[1.0,1.0,1.0],)"
        R"("components":[{"type":"FileMover","enabled":true,"loop":true,"laps":3,"speed":2.5,"label":"run",)"
        R"("offset":[0.5,-1.0],"tint":[1.0,0.0,0.0,0.5019608],"facing":"Right","tags":["a","b"],)"
        R"("target":"Templates/Flag","partner":"World/Other#FileMover","stops":["World",null]}],)"
        R"("children":[]})");

    const auto whole = SceneFile::Dump(scene);
    // Loads into a second scene, because in the first one the same paths would already exist and
    // references could lead to the old objects.
    Scene copy;
    SceneFile::LoadText(copy, whole.dump(), "dump.json");
    // Comparing the two dumps covers the hierarchy, the field values and the references at once,
    // since references are written as paths and not as addresses.
    EXPECT_EQ(SceneFile::Dump(copy), whole);
}

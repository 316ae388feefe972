/*
 * Tests the way from JSON content to live objects. Each test writes scene and template files into
 * its own temporary folder, lets a SceneLoader read them for an Engine, and then inspects the
 * objects, the loader's error list and the journal of hooks that Probe components keep. Holder
 * supplies fields of many kinds, so one scene can exercise the parsing of each. Further tests
 * cover the content check, which needs no scene source on the engine, the schema dump, and
 * templates instantiated repeatedly. Error texts are compared down to line and column, so the
 * spacing inside the JSON strings matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include "../core/Probe.h"

#include "platform/content/SceneLoader.h"
#include "platform/content/SchemaDump.h"
#include "platform/core/Log.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;

// A content folder written by the test, with one scene file per case.
class ContentDir {
  public:
    ContentDir() {
        // The process id keeps parallel test runs apart and the counter keeps fixtures within one
        // process apart, so no test sees files left by another.
        root_ = fs::temp_directory_path() /
                ("velmora-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        fs::create_directories(root_ / "text");
        Write("text/names.txt", "Ann\nBea\n");
    }
    ~ContentDir() { fs::remove_all(root_); }
    // Opening a stream does not create folders, and a failed open is silent here, so rel must lie
    // in a folder the constructor made. The stream closes at the semicolon, which makes the text
    // readable as soon as Write returns.
    void Write(const std::string& rel, const std::string& text) const {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
    static inline int counter_ = 0;
};

// Test component with object, component, asset, colour, vector, list, event and enum fields. It
// overrides no hooks, so it adds nothing to the journal and the expected hook lists hold Probe
// lines only.
class Holder : public Component {
  public:
    // The order of the fields is part of what is tested, as the schema dump must list them the
    // same way. Required applies to the field named just before it, here probe. A field added here
    // also changes the count of 9 that the SchemaDump test expects.
    static void Describe(Schema<Holder>& s) {
        s.Field("items", &Holder::items)
            .Field("probe", &Holder::probe)
            .Required()
            .Field("names", &Holder::names)
            .Field("tint", &Holder::tint)
            .Field("offset", &Holder::offset)
            .Field("flags", &Holder::flags)
            .Field("thing", &Holder::thing)
            .Field("onTap", &Holder::onTap)
            .Enum("mode", &Holder::mode, {{"Dress", Mode::Dress}, {"MakeUp", Mode::MakeUp}})
            .Check([](const Holder& h, ContentCheck& r) {
                // One item fails and two pass; kGoodScene lists two, the content check test only
                // one.
                if (h.items.size() < 2) r.Fail("needs at least 2 items");
            });
    }
    enum class Mode { Dress, MakeUp };
    std::vector<Ref<SceneObject>> items;
    Ref<Probe> probe;
    std::shared_ptr<TextAsset> names;
    Color tint;
    Vec3 offset;
    std::vector<bool> flags;
    std::shared_ptr<TemplateAsset> thing;
    Event onTap;
    // Starts as Dress, so finding MakeUp after a load proves that the value came from the file.
    Mode mode = Mode::Dress;
};
VEL_REGISTER(Holder);

// Root's Holder names Root/A and Root/B, which appear later in the text, so references can only be
// resolved once the whole tree exists. Paths in a scene start from its root objects.
constexpr const char* kGoodScene = R"({
  // comments are allowed
  "objects": [
    { "name": "Root", "position": [1, 2],
      "components": [ { "type": "Holder", "items": ["Root/A", "Root/B"], "probe": "Root/B",
                        "names": "text/names.txt", "tint": "#FF000080", "offset": [1, 2, 3],
                        "flags": [true, false, true], "mode": "MakeUp", "thing": "Thing",
                        "onTap": [ { "target": "Root/B", "component": "Probe", "op": "Add", "arg": 5 } ] } ],
      "children": [
        { "name": "A", "active": false },
        { "name": "B", "components": [ { "type": "Probe", "label": "b", "other": "Root/A" } ] },
        { "template": "Thing", "name": "PlacedThing", "position": [4, 0] }
      ] }
  ] })";

// Paths in a template start below its own root, so "Face" means this Thing's child, wherever the
// template is placed and whatever name it is given there.
constexpr const char* kThing = R"({ "root": { "name": "Thing", "tag": "Item",
  "components": [ { "type": "Probe", "label": "thing", "other": "Face" } ],
  "children": [ { "name": "Face" } ] } })";

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Journal().clear();
        dir.Write("templates/Thing.json", kThing);
    }
    // Needs SetUpSource first, because the engine builds scenes through its scene source. The
    // build list is read and handed over before the scene is requested by name. The result is true
    // only if the scene loaded and the loader has no errors, so a scene that loads with a
    // complaint counts as a failure.
    bool Load(const std::string& scene) {
        dir.Write("scenes/S.json", scene);
        dir.Write("build.json", R"({ "scenes": ["S"] })");
        std::vector<std::string> build;
        EXPECT_TRUE(loader.LoadBuild(build));
        engine.SetBuild(build);
        return engine.LoadSceneNow("S") && loader.Errors().empty();
    }
    ContentDir dir;
    Engine engine;
    AssetStore assets{dir.root()};
    // The order of these members matters: dir creates the folder, assets takes its root, and
    // loader takes both. Destruction runs backwards, so the folder is deleted last.
    SceneLoader loader{dir.root(), assets};
    void SetUpSource() { engine.SetSceneSource(&loader); }
};

TEST_F(SceneLoaderTest, BuildsTheTreeWithEveryFieldKind) {
    SetUpSource();
    ASSERT_TRUE(Load(kGoodScene)) << (loader.Errors().empty() ? "" : loader.Errors()[0].Format());
    SceneObject* root = engine.Find("Root");
    ASSERT_NE(root, nullptr);
    auto* h = root->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->items.size(), 2u);
    EXPECT_EQ(h->items[0].get(), engine.Find("Root/A"));
    // Find has to reach inactive objects too, or this would dereference null.
    EXPECT_FALSE(engine.Find("Root/A")->activeSelf());
    EXPECT_EQ(h->probe.get(), engine.Find("Root/B")->GetComponent<Probe>());
    EXPECT_EQ(h->names->text, "Ann\nBea\n");
    // The last two hex digits of #FF000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(h->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(h->mode, Holder::Mode::MakeUp);
    ASSERT_NE(h->thing, nullptr);

    // Runs the binding from the file, which calls Add with 5 on Root/B, the same Probe that
    // h->probe refers to.
    h->onTap.Invoke();
    EXPECT_EQ(h->probe->count, 5);

    // The placed template: renamed, moved, its own references resolved inside it.
    SceneObject* placed = engine.Find("Root/PlacedThing");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->tag, "Item");
    // World position: Root at (1, 2) plus the placement at (4, 0) gives (5, 2), and z stays 0 when
    // only two numbers are given.
    EXPECT_EQ(placed->position(), (Vec3{5, 2, 0}));
    EXPECT_EQ(placed->GetComponent<Probe>()->other.get(), placed->Find("Face"));

    // Run-time instantiation of the same template.
    SceneObject* made = engine.Instantiate(*h->thing, root);
    // Face is looked up below the new object, so a reference left pointing into the placed copy
    // would fail here.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Probe>()->other.get(), made->Find("Face"));
    EXPECT_EQ(made->GetComponent<Probe>()->label, "thing");
}

TEST_F(SceneLoaderTest, HooksRunAfterEveryFieldIsSet) {
    SetUpSource();
    ASSERT_TRUE(Load(kGoodScene));
    // OnCreate saw the label from the file (not the default), and the hidden A has no hooks yet.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"b:create", "b:enable", "thing:create", "thing:enable"}));
}

struct ErrorCase {
    const char* name;
    const char* scene;
    const char* expected;  // a fragment of the formatted error
};

// Every row of the table runs as a separate test with a fresh folder, engine and loader.
class SceneErrors : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneErrors, AreReportedWithFileObjectAndField) {
    SetUpSource();
    EXPECT_FALSE(Load(GetParam().scene));
    ASSERT_FALSE(loader.Errors().empty());
    std::string all;
    // One mistake may bring several errors and the expected one need not come first, so all are
    // joined and searched together.
    for (const auto& e : loader.Errors()) all += e.Format() + "\n";
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

// Columns count from 1 and point at the offending key. In unknownType the component's brace is
// column 39 and its "type" key column 40; in unknownField the "colour" key begins at column 55.
// The syntax case has its stray comma on the second line, hence "S.json:2:".
INSTANTIATE_TEST_SUITE_P(
    Table, SceneErrors,
    ::testing::Values(
        ErrorCase{"syntax", "{ \"objects\": [\n  { \"name\": \"A\", }\n] }", "scenes/S.json:2:"},
        ErrorCase{"truncated", "{ \"objects\": [", "scenes/S.json:1:"},
        ErrorCase{"noObjects", "{ }", "a scene needs an \"objects\" array"},
        ErrorCase{"unknownType", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                  "scenes/S.json:1:40: A: components: no component class \"Nope\""},
        ErrorCase{"unknownField", R"({"objects":[{"name":"A","components":[{"type":"Probe","colour":1}]}]})",
                  "scenes/S.json:1:55: A: Probe.colour: no such field"},
        ErrorCase{"wrongKind", R"({"objects":[{"name":"A","components":[{"type":"Probe","count":"x"}]}]})",
                  "A: Probe.count: expected a whole number"},
        ErrorCase{"badPath", R"({"objects":[{"name":"A","components":[{"type":"Probe","other":"A/Zed"}]}]})",
                  "A: Probe.other: no object at path \"A/Zed\""},
        ErrorCase{"wrongComponent",
                  R"({"objects":[{"name":"A","components":[{"type":"Holder","probe":"A","items":[]}]}]})",
                  "Holder.probe: object \"A\" has no Probe"},
        ErrorCase{"missingAsset",
                  R"({"objects":[{"name":"A","components":[{"type":"Holder","names":"text/none.txt"}]}]})",
                  "Holder.names: text/none.txt: no such file"},
        ErrorCase{"escapingAsset",
                  R"({"objects":[{"name":"A","components":[{"type":"Holder","names":"../secret.txt"}]}]})",
                  "is not a path inside the content folder"},
        ErrorCase{"badEnum", R"({"objects":[{"name":"A","components":[{"type":"Holder","mode":"Swim"}]}]})",
                  "Holder.mode: unknown value \"Swim\" (expected one of Dress, MakeUp)"},
        ErrorCase{"unknownOp",
                  R"({"objects":[{"name":"A","components":[{"type":"Probe"},{"type":"Holder",
                    "onTap":[{"target":"A","component":"Probe","op":"Ply"}]}]}]})",
                  "Holder.onTap[0]: no operation \"Ply\" on Probe"},
        ErrorCase{"opArgument",
                  R"({"objects":[{"name":"A","components":[{"type":"Probe"},{"type":"Holder",
                    "onTap":[{"target":"A","component":"Probe","op":"Add","arg":"five"}]}]}]})",
                  "operation \"Add\" takes an integer"},
        ErrorCase{"bindingTargetLacksComponent",
                  R"({"objects":[{"name":"A","components":[{"type":"Holder",
                    "onTap":[{"target":"A","component":"Probe","op":"Bump"}]}]}]})",
                  "target \"A\" has no Probe"},
        ErrorCase{"missingTemplate", R"({"objects":[{"template":"Gone"}]})",
                  "templates/Gone.json: cannot read"},
        ErrorCase{"noName", R"({"objects":[{"components":[]}]})", "every object needs a non-empty \"name\""},
        ErrorCase{"unknownKey", R"({"objects":[{"name":"A","colour":"red"}]})",
                  "A: colour: unknown object key"},
        ErrorCase{"badVector", R"({"objects":[{"name":"A","position":[1]}]})",
                  "A: position: expected [x, y]"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SceneLoaderTest, SelfPlacingTemplateIsAnErrorNotACrash) {
    SetUpSource();
    // The template places itself, so expanding it would never end by itself; the loader has to
    // stop at a nesting limit and report it.
    dir.Write("templates/Loop.json", R"({"root":{"name":"L","children":[{"template":"Loop"}]}})");
    EXPECT_FALSE(Load(R"({"objects":[{"template":"Loop"}]})"));
    EXPECT_TRUE(Log::Contains("objects nest too deep"));
}

TEST_F(SceneLoaderTest, ContentCheckRunsComponentExpectations) {
    // Writes the files directly instead of calling Load, which would also load the scene into the
    // engine.
    dir.Write("scenes/S.json",
              R"({"objects":[{"name":"A","components":[{"type":"Holder","items":["A"]}]}]})");
    dir.Write("build.json", R"({ "scenes": ["S"] })");
    auto errors = loader.CheckAll(engine);
    // Two separate rules fail: the required probe is missing, and Holder's own check finds one
    // item where it wants two. The required field is reported first, and both errors point at
    // column 13, the opening brace of object A.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Format(), "scenes/S.json:1:13: A: Holder: probe is not set");
    EXPECT_EQ(errors[1].Format(), "scenes/S.json:1:13: A: Holder: needs at least 2 items");
    EXPECT_TRUE(Journal().empty());  // the check never runs a hook
}

TEST(SchemaDump, ListsFieldsWithTheirKindsAndOperationsWithTheirArguments) {
    // The plain auto copies the components out of the parsed document, which is a temporary and
    // gone after this statement.
    auto all = nlohmann::json::parse(SchemaJson())["components"];
    const auto& holder = all["Holder"]["fields"];
    auto field = [&](const std::string& name) {
        for (const auto& f : holder)
            if (f["name"] == name) return f;
        // An unknown name gives a JSON null, which equals none of the expected values, so the
        // comparison fails without a crash.
        return nlohmann::json();
    };
    EXPECT_EQ(
        field("probe"),
        nlohmann::json::parse(R"({"name":"probe","type":"component","component":"Probe","required":true})"));
    // The comparison covers the whole object, so it also shows that an optional field carries no
    // "required" key.
    EXPECT_EQ(field("items"), nlohmann::json::parse(R"({"name":"items","type":"object[]"})"));
    EXPECT_EQ(field("mode")["enum"], nlohmann::json::parse(R"(["Dress","MakeUp"])"));
    EXPECT_EQ(field("names")["type"], "text");
    EXPECT_EQ(holder.size(), 9u);  // every field, in the order Describe names them
    EXPECT_EQ(holder[0]["name"], "items");
    const auto& ops = all["Probe"]["ops"];
    // Operations are searched for, not indexed, so their order is left open, unlike that of the
    // fields.
    EXPECT_NE(std::find(ops.begin(), ops.end(), nlohmann::json::parse(R"({"name":"Add","arg":"int"})")),
              ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), nlohmann::json::parse(R"({"name":"Bump","arg":"none"})")),
              ops.end());
}

// A template using every kind of step and field: instantiations after the first are copied from what
// the first build did, and each copy's references point into the copy itself.
TEST_F(SceneLoaderTest, RepeatedInstantiationsMatchTheFirstBuild) {
    SetUpSource();
    // Beyond the field kinds, this covers a path into a nested template (Inner/Face), a reference
    // to the template's own root ("."), a binding without a target, a disabled component, and a
    // placement that overrides the name, position and tag of Thing.
    dir.Write("templates/Card.json", R"({ "root": { "name": "Card", "tag": "Item", "position": [1, 2],
      "components": [ { "type": "Holder", "items": ["A", "Inner/Face"], "probe": "B",
                        "names": "text/names.txt", "tint": "#FF000080", "offset": [1, 2, 3],
                        "flags": [true, false], "mode": "MakeUp", "thing": "Thing",
                        "onTap": [ { "target": "B", "component": "Probe", "op": "Add", "arg": 5 },
                                   { "target": null, "component": "Probe", "op": "Bump" } ] } ],
      "children": [
        { "name": "A", "active": false },
        { "name": "B", "scale": [2, 3],
          "components": [ { "type": "Probe", "label": "b", "other": ".", "enabled": false } ] },
        { "template": "Thing", "name": "Inner", "position": [4, 0], "tag": "Placed" } ] } })");
    SceneObject* holder = engine.CreateRoot("Holder");
    TemplateAsset card;
    // The bare name works here, while the test for the faulty template uses the full
    // templates/Bad.json form; the loader has to accept both.
    card.name = "Card";
    std::vector<std::string> firstHooks;
    // Round 0 builds from the file, rounds 1 and 2 take the copying path, and all three must pass
    // the same checks.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Journal().clear();
        SceneObject* made = engine.Instantiate(card, holder);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(loader.Errors().empty());
        // Round 0 only records the hooks; the comparison below gains its meaning in the later
        // rounds.
        if (i == 0) firstHooks = Journal();
        EXPECT_EQ(Journal(), firstHooks);
        // Earlier copies stay under holder, so a reference that leaked into one of them would find
        // a live but wrong object and fail the pointer checks below.
        EXPECT_EQ(holder->childCount(), static_cast<size_t>(i + 1));
        EXPECT_EQ(made->name, "Card");
        EXPECT_EQ(made->tag, "Item");
        EXPECT_EQ(made->localPosition(), (Vec3{1, 2, 0}));
        SceneObject* a = made->Find("A");
        SceneObject* b = made->Find("B");
        SceneObject* inner = made->Find("Inner");
        ASSERT_TRUE(a && b && inner);
        EXPECT_FALSE(a->activeSelf());
        // A scale with two numbers leaves z at 1, whereas a position leaves it at 0.
        EXPECT_EQ(b->localScale(), (Vec3{2, 3, 1}));
        EXPECT_EQ(inner->tag, "Placed");
        EXPECT_EQ(inner->localPosition(), (Vec3{4, 0, 0}));
        auto* h = made->GetComponent<Holder>();
        auto* bp = b->GetComponent<Probe>();
        ASSERT_TRUE(h && bp);
        EXPECT_FALSE(bp->enabled());
        EXPECT_EQ(bp->label, "b");
        EXPECT_EQ(bp->other.get(), made);  // "." is the template's root
        ASSERT_EQ(h->items.size(), 2u);
        EXPECT_EQ(h->items[0].get(), a);
        // Card reaches Face by way of the placement name Inner, while Thing's own Probe reaches
        // the same object by the plain path "Face".
        EXPECT_EQ(h->items[1].get(), inner->Find("Face"));
        EXPECT_EQ(inner->GetComponent<Probe>()->other.get(), inner->Find("Face"));
        EXPECT_EQ(h->probe.get(), bp);
        ASSERT_NE(h->names, nullptr);
        EXPECT_EQ(h->names->text, "Ann\nBea\n");
        EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
        EXPECT_EQ(h->offset, (Vec3{1, 2, 3}));
        EXPECT_EQ(h->flags, (std::vector<bool>{true, false}));
        EXPECT_EQ(h->mode, Holder::Mode::MakeUp);
        ASSERT_NE(h->thing, nullptr);
        EXPECT_EQ(h->thing->name, "templates/Thing.json");
        ASSERT_EQ(h->onTap.bindings.size(), 2u);
        // The description carries the target's full path, here Holder/Card/B:Probe.Add. A binding
        // with a null target is kept in the list and shows "?" in place of the path.
        EXPECT_EQ(h->onTap.bindings[0].description, b->Path() + ":Probe.Add");
        EXPECT_EQ(h->onTap.bindings[1].description, "?:Probe.Bump");
        h->onTap.Invoke();
        // Add reaches this copy's B. Had the binding kept the first copy's target, this count
        // would miss the 5. The binding without a target must be passed over by Invoke.
        EXPECT_EQ(bp->count, 5);
    }
}

// A template with a problem is built from its file every time, and says so every time, in place.
TEST_F(SceneLoaderTest, ATemplateWithAProblemReportsItAtEveryInstantiation) {
    SetUpSource();
    dir.Write("templates/Bad.json",
              "{ \"root\": { \"name\": \"Bad\",\n  \"components\": [\n"
              "    { \"type\": \"Probe\", \"lable\": \"x\" } ] } }");
    TemplateAsset bad;
    bad.name = "templates/Bad.json";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The misspelt field does not stop the build: the object is still returned and the problem
        // goes into the error list.
        ASSERT_NE(engine.Instantiate(bad), nullptr);
        // Stays at one in all three rounds, so the list describes the latest instantiation and
        // does not pile up.
        ASSERT_EQ(loader.Errors().size(), 1u);
        EXPECT_EQ(loader.Errors()[0].Format(), "templates/Bad.json:3:24: Bad: Probe.lable: no such field");
    }
}

}  // namespace
}  // namespace vel::test

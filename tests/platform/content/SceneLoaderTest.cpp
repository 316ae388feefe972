/*
 * Writes small JSON scenes and templates to a temporary folder, loads them through the engine and
 * a SceneLoader, and checks the objects, references, hooks and error texts that come out. Holder
 * is a component with one field of nearly every kind, and Probe is the usual target of references
 * and event bindings. Most tests connect the loader to the engine first, then call Load for a
 * scene or Instantiate for a template. Failures are read from the loader's error list, whose
 * entries give the file, line, column, object and field.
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
    // The process id keeps parallel test processes apart and the counter keeps folders within one
    // process apart. The subfolders are made first because an ofstream does not create missing
    // directories.
    ContentDir() {
        root_ = fs::temp_directory_path() /
                ("velmora-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        fs::create_directories(root_ / "text");
        Write("text/names.txt", "Ann\nBea\n");
    }
    ~ContentDir() { fs::remove_all(root_); }
    // An existing file is replaced, so a test can rewrite a scene under the same name. Binary mode
    // keeps the bytes as given, which the comparison with "Ann\nBea\n" relies on.
    void Write(const std::string& rel, const std::string& text) const {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
    static inline int counter_ = 0;
};

// A component made for these tests, whose fields cover single and list references, assets, plain
// values, an enum, an event and a nested struct. Scenes name it by its class name in "type".
class Holder : public Component {
  public:
    // Required applies to the field named just before it, so only "probe" is required. The caption
    // entries take two member pointers, the struct and then its member, which lets a scene write
    // captionText directly on the component. The SchemaDump test depends on this list: it expects
    // 11 fields with "items" first, so adding or moving a field means changing that test too.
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
            .Field("captionText", &Holder::caption, &Caption::text)
            .Field("captionAnchor", &Holder::caption, &Caption::anchor)
            .Check([](const Holder& h, ContentCheck& r) {
                // This adds a rule that field kinds cannot express. Its message comes after the
                // one for a missing required field, as ContentCheckRunsComponentExpectations
                // expects.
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
    Mode mode = Mode::Dress;
    // A piece of the component with fields of its own, which the scene names on the component.
    struct Caption {
        std::string text;
        Ref<SceneObject> anchor;
    } caption;
};
VEL_REGISTER(Holder);

// A scene without errors that several tests share, so its numbers are tied to their checks. Paths
// such as "Root/A" start at the scene's roots, and Root may point at its own children although
// they are written after its components.
constexpr const char* kGoodScene = R"({
  // comments are allowed
  "objects": [
    { "name": "Root", "position": [1, 2],
      "components": [ { "type": "Holder", "items": ["Root/A", "Root/B"], "probe": "Root/B",
                        "names": "text/names.txt", "tint": "#FF000080", "offset": [1, 2, 3],
                        "flags": [true, false, true], "mode": "MakeUp", "thing": "Thing",
                        "captionText": "hello", "captionAnchor": "Root/A",
                        "onTap": [ { "target": "Root/B", "component": "Probe", "op": "Add", "arg": 5 } ] } ],
      "children": [
        { "name": "A", "active": false },
        { "name": "B", "components": [ { "type": "Probe", "label": "b", "other": "Root/A" } ] },
        { "template": "Thing", "name": "PlacedThing", "position": [4, 0] }
      ] }
  ] })";

// Inside a template a plain path starts at the template's root and leaves out its name: "Face" is
// the child of Thing. That is why it still resolves when the template is placed under another
// name.
constexpr const char* kThing = R"({ "root": { "name": "Thing", "tag": "Item",
  "components": [ { "type": "Probe", "label": "thing", "other": "Face" } ],
  "children": [ { "name": "Face" } ] } })";

class SceneLoaderTest : public ::testing::Test {
  protected:
    // The log and the journal are shared between tests, and some tests compare the whole journal,
    // so both must start empty.
    void SetUp() override {
        Log::Clear();
        Journal().clear();
        dir.Write("templates/Thing.json", kThing);
    }
    // Writes the scene as "S", lists it as the only scene of the build and loads it at once.
    // SetUpSource must have been called, since the engine gets its scenes through that source. The
    // result is true only if the engine loaded the scene and the loader noted no error, so a scene
    // that was built with a faulty field still counts as failed.
    bool Load(const std::string& scene) {
        dir.Write("scenes/S.json", scene);
        dir.Write("build.json", R"({ "scenes": ["S"] })");
        std::vector<std::string> build;
        EXPECT_TRUE(loader.LoadBuild(build));
        engine.SetBuild(build);
        return engine.LoadSceneNow("S") && loader.Errors().empty();
    }
    // The folder comes first because the asset store and the loader take its path when they are
    // built, and the loader also takes the store. Destruction runs the other way, so the files are
    // removed last.
    ContentDir dir;
    Engine engine;
    AssetStore assets{dir.root()};
    SceneLoader loader{dir.root(), assets};
    // Kept out of SetUp so that a test can also use the loader by itself, as the CheckAll test
    // does. The engine receives only a pointer to the loader.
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
    // An inactive object can still be found by path; only its own active flag is off.
    EXPECT_FALSE(engine.Find("Root/A")->activeSelf());
    EXPECT_EQ(h->probe.get(), engine.Find("Root/B")->GetComponent<Probe>());
    EXPECT_EQ(h->names->text, "Ann\nBea\n");
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, so about 0.502 once divided
    // by 255.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(h->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(h->mode, Holder::Mode::MakeUp);
    ASSERT_NE(h->thing, nullptr);
    EXPECT_EQ(h->caption.text, "hello");
    EXPECT_EQ(h->caption.anchor.get(), engine.Find("Root/A"));

    h->onTap.Invoke();
    // The binding in the scene calls Add with 5 on Root/B, and the holder's probe field refers to
    // that same component, so its count shows that both references agree.
    EXPECT_EQ(h->probe->count, 5);

    // The placed template: renamed, moved, its own references resolved inside it.
    SceneObject* placed = engine.Find("Root/PlacedThing");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->tag, "Item");
    // This is the position in the scene: the root's [1, 2] plus the placement's [4, 0] gives [5,
    // 2], and the z that was left out is 0.
    EXPECT_EQ(placed->position(), (Vec3{5, 2, 0}));
    EXPECT_EQ(placed->GetComponent<Probe>()->other.get(), placed->Find("Face"));

    // Run-time instantiation of the same template.
    SceneObject* made = engine.Instantiate(*h->thing, root);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Probe>()->other.get(), made->Find("Face"));
    EXPECT_EQ(made->GetComponent<Probe>()->label, "thing");
}

TEST_F(SceneLoaderTest, HooksRunAfterEveryFieldIsSet) {
    SetUpSource();
    // The expected order also shows that one object is created and enabled before the next one's
    // turn, in the order of the tree. Holder has no hooks that write to the journal.
    ASSERT_TRUE(Load(kGoodScene));
    // OnCreate saw the label from the file (not the default), and the hidden A has no hooks yet.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"b:create", "b:enable", "thing:create", "thing:enable"}));
}

// One faulty scene and the text it must produce. The name becomes part of the test's name, so it
// has to be unique and made only of characters that are valid in an identifier.
struct ErrorCase {
    const char* name;
    const char* scene;
    const char* expected;  // a fragment of the formatted error
};

class SceneErrors : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneErrors, AreReportedWithFileObjectAndField) {
    SetUpSource();
    EXPECT_FALSE(Load(GetParam().scene));
    ASSERT_FALSE(loader.Errors().empty());
    std::string all;
    // One scene may give several errors, so all of them are joined and the expected fragment may
    // stand in any of them. The failure message then shows the whole list.
    for (const auto& e : loader.Errors()) all += e.Format() + "\n";
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

// Places are written as line:column, counted from 1, and for a faulty field they point at the
// opening quote of its key. In unknownField, 12 characters open the array, 12 more give the name
// and 14 the components key, so the component's brace is at column 39 and "colour" starts at 55.
// Changing the spacing of a scene therefore changes its expected text. Cases split over two lines
// expect no position.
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
                  "A: position: expected [x, y]"},
        // A path from its holder that does not resolve names both, at the value's place.
        ErrorCase{
            "badRelativePath",
            R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Probe","other":"../C"}]}]}]})",
            "scenes/S.json:1:79: A/B: Probe.other: no object at path \"../C\" from \"A/B\""},
        ErrorCase{"relativeAboveTheScene",
                  R"({"objects":[{"name":"A","components":[{"type":"Probe","other":"../../A"}]}]})",
                  "A: Probe.other: no object at path \"../../A\" from \"A\""},
        ErrorCase{"relativeBindingTarget",
                  R"({"objects":[{"name":"A","components":[{"type":"Holder",
                    "onTap":[{"target":"./Gone","component":"Probe","op":"Bump"}]}]}]})",
                  "A: Holder.onTap[0].target: no object at path \"./Gone\" from \"A\""},
        ErrorCase{"editOfNoObject", R"({"objects":[{"template":"Thing","edits":{"Nose":{"active":false}}}]})",
                  "scenes/S.json:1:42: Thing: edits: no object \"Nose\" in template \"Thing\""},
        ErrorCase{"editNamesAnObject",
                  R"({"objects":[{"template":"Thing","edits":{"Face":{"name":"Nose"}}}]})",
                  "Thing/Face: name: unknown object key"},
        ErrorCase{"editsWithoutTemplate", R"({"objects":[{"name":"A","edits":{}}]})",
                  "A: edits: unknown object key"}),
    [](const auto& param) { return std::string(param.param.name); });

// Every form of path, from a component deep in a scene: from its holder down and up, from the scene's
// roots, and climbing above a root to its siblings.
TEST_F(SceneLoaderTest, PathsNameObjectsFromTheHolderOrTheScene) {
    SetUpSource();
    // Paths starting with "./" or ".." count from the object holding the component, here
    // R/Card/Button: ".." is Card, "../.." is R, and a third step reaches the scene's roots, where
    // Other is found. "/Other" and plain "R" start at the roots directly. The Probe meant by "./"
    // is listed after the Holder and R's own components come after its children, so references can
    // point at things that appear later in the file.
    ASSERT_TRUE(Load(R"({"objects":[
      {"name":"Other"},
      {"name":"R","children":[{"name":"Card","children":[
        {"name":"Label"},
        {"name":"Button","children":[{"name":"Icon"}],"components":[
          {"type":"Holder","probe":"./","items":["./Icon","..","../Label","../../Card/Label","/Other","../../../Other","R"],
           "onTap":[{"target":"../..","component":"Probe","op":"Add","arg":2}]},
          {"type":"Probe"}]}]}],
       "components":[{"type":"Probe"}]}]})"))
        << loader.Errors()[0].Format();
    SceneObject* button = engine.Find("R/Card/Button");
    auto* h = button->GetComponent<Holder>();
    EXPECT_EQ(h->probe.get(), button->GetComponent<Probe>());
    std::vector<std::string> found;
    for (const auto& o : h->items) found.push_back(o->Path());
    EXPECT_EQ(found, (std::vector<std::string>{"R/Card/Button/Icon", "R/Card", "R/Card/Label", "R/Card/Label",
                                               "Other", "Other", "R"}));
    // The target "../.." climbs from Button to R, so the 2 must arrive at R's Probe and not at the
    // button's.
    h->onTap.Invoke();
    EXPECT_EQ(engine.Find("R")->GetComponent<Probe>()->count, 2);
}

// A placed template edited inside: a component it has takes the edit's fields, one it lacks is added,
// children are added where the template's own end, and the edit's paths start where the placing
// file's do. A run-time instantiation of a template reaching out of itself is built, not replayed.
TEST_F(SceneLoaderTest, PlacedTemplatesAreEditedInside) {
    SetUpSource();
    // Two references test different reaches: Frame's goes up to the template's root and back down,
    // staying inside, while "/Manager" leaves the template and needs an object of that name at the
    // scene's root.
    dir.Write("templates/Panel.json", R"({ "root": { "name": "Panel",
      "components": [ { "type": "Probe", "label": "panel", "count": 1 } ],
      "children": [ { "name": "Frame", "children": [ { "name": "List" } ],
                      "components": [ { "type": "Probe", "label": "frame", "other": "../Frame/List" } ] },
                    { "name": "Close", "components": [ { "type": "Probe", "other": "/Manager" } ] } ] } })");
    // The edit mixes both kinds of path. "Manager" and "Shop/Frame" start at the scene's roots,
    // not at Panel's, while "./Extra" and "../Close" start at Frame itself. "./Extra" names a
    // child that the same edit adds.
    ASSERT_TRUE(Load(R"({"objects":[
      {"name":"Manager","components":[{"type":"Probe"}]},
      {"template":"Panel","name":"Shop","components":[{"type":"Probe","count":3},{"type":"Holder","probe":"./","items":["Shop","Manager"]}],
       "edits":{"Frame":{"position":[1,0],"components":[{"type":"Probe","other":"Manager"},{"type":"Holder","probe":"Shop/Frame","items":["./Extra","../Close"]}],
                         "children":[{"name":"Extra","components":[{"type":"Probe","other":"../List"}]}]},
                "Close":{"active":false}}}]})"))
        << loader.Errors()[0].Format();
    SceneObject* shop = engine.Find("Shop");
    ASSERT_NE(shop, nullptr);
    // Panel already has a Probe, so the placement's Probe changes that one and only the Holder is
    // new: two components, not three. The count goes from 1 to 3 while the label, which is not
    // mentioned, stays.
    ASSERT_EQ(shop->components().size(), 2u);
    EXPECT_EQ(shop->GetComponent<Probe>()->count, 3);
    EXPECT_EQ(shop->GetComponent<Probe>()->label, "panel");
    SceneObject* frame = shop->Find("Frame");
    auto* fp = frame->GetComponent<Probe>();
    EXPECT_EQ(fp->label, "frame");  // kept from the template
    EXPECT_EQ(fp->other.get(), engine.Find("Manager"));
    EXPECT_EQ(frame->position(), (Vec3{1, 0, 0}));
    // List comes from the template and stays at index 0; the added Extra follows at index 1.
    ASSERT_EQ(frame->children().size(), 2u);
    EXPECT_EQ(frame->children()[1]->name, "Extra");
    EXPECT_EQ(frame->children()[1]->GetComponent<Probe>()->other.get(), frame->Find("List"));
    EXPECT_EQ(frame->GetComponent<Holder>()->items[1].get(), shop->Find("Close"));
    EXPECT_FALSE(shop->Find("Close")->activeSelf());
    EXPECT_EQ(shop->Find("Close")->GetComponent<Probe>()->other.get(), engine.Find("Manager"));

    TemplateAsset panel;
    panel.name = "templates/Panel.json";
    // Two rounds, because a later instantiation may take another route than the first. The outward
    // reference must reach the scene's Manager both times, and the inner one must stay within the
    // new object rather than lead to Shop or to the earlier copy.
    for (int i = 0; i < 2; ++i) {
        SceneObject* made = engine.Instantiate(panel, engine.Find("Manager"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Find("Close")->GetComponent<Probe>()->other.get(), engine.Find("Manager"));
        EXPECT_EQ(made->Find("Frame")->GetComponent<Probe>()->other.get(), made->Find("Frame/List"));
    }
}

TEST_F(SceneLoaderTest, SelfPlacingTemplateIsAnErrorNotACrash) {
    SetUpSource();
    // The template contains itself, so building it would never end without a limit on depth.
    // Reaching that limit must make the load fail and leave a message in the log.
    dir.Write("templates/Loop.json", R"({"root":{"name":"L","children":[{"template":"Loop"}]}})");
    EXPECT_FALSE(Load(R"({"objects":[{"template":"Loop"}]})"));
    EXPECT_TRUE(Log::Contains("objects nest too deep"));
}

TEST_F(SceneLoaderTest, ContentCheckRunsComponentExpectations) {
    // The files are written by hand because Load would also load the scene into the engine. The
    // scene breaks two rules at once: probe is missing, and items has one entry where two are
    // needed.
    dir.Write("scenes/S.json",
              R"({"objects":[{"name":"A","components":[{"type":"Holder","items":["A"]}]}]})");
    dir.Write("build.json", R"({ "scenes": ["S"] })");
    auto errors = loader.CheckAll(engine);
    ASSERT_EQ(errors.size(), 2u);
    // Both problems concern the whole component rather than one field, so they carry the place of
    // the object: column 13 is its opening brace.
    EXPECT_EQ(errors[0].Format(), "scenes/S.json:1:13: A: Holder: probe is not set");
    EXPECT_EQ(errors[1].Format(), "scenes/S.json:1:13: A: Holder: needs at least 2 items");
    EXPECT_TRUE(Journal().empty());  // the check never runs a hook
}

TEST(SchemaDump, ListsFieldsWithTheirKindsAndOperationsWithTheirArguments) {
    // The value is copied out of the parsed document, which is a temporary, so the references
    // taken from it below stay valid for the whole test.
    auto all = nlohmann::json::parse(SchemaJson())["components"];
    const auto& holder = all["Holder"]["fields"];
    auto field = [&](const std::string& name) {
        for (const auto& f : holder)
            if (f["name"] == name) return f;
        // A name that is not found gives a null value, so a missing field fails the comparison
        // instead of ending the test early.
        return nlohmann::json();
    };
    EXPECT_EQ(
        field("probe"),
        nlohmann::json::parse(R"({"name":"probe","type":"component","component":"Probe","required":true})"));
    // The whole object is compared, so this also checks that a field that is not required has no
    // "required" key.
    EXPECT_EQ(field("items"), nlohmann::json::parse(R"({"name":"items","type":"object[]"})"));
    EXPECT_EQ(field("mode")["enum"], nlohmann::json::parse(R"(["Dress","MakeUp"])"));
    EXPECT_EQ(field("names")["type"], "text");
    // The nested member is listed like an ordinary field, with no trace of the struct that holds
    // it.
    EXPECT_EQ(field("captionAnchor"), nlohmann::json::parse(R"({"name":"captionAnchor","type":"object"})"));
    EXPECT_EQ(holder.size(), 11u);  // every field, in the order Describe names them
    EXPECT_EQ(holder[0]["name"], "items");
    const auto& ops = all["Probe"]["ops"];
    // Searched for rather than indexed, so Probe may have other operations, in any order.
    EXPECT_NE(std::find(ops.begin(), ops.end(), nlohmann::json::parse(R"({"name":"Add","arg":"int"})")),
              ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), nlohmann::json::parse(R"({"name":"Bump","arg":"none"})")),
              ops.end());
}

// A template using every kind of step and field: instantiations after the first are copied from what
// the first build did, and each copy's references point into the copy itself.
TEST_F(SceneLoaderTest, RepeatedInstantiationsMatchTheFirstBuild) {
    SetUpSource();
    // Each unusual entry here has a check in the loop: a hidden child, a disabled component, a
    // placed template with its own tag and position, a reference to the root and a binding with no
    // target.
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
    card.name = "Card";
    std::vector<std::string> firstHooks;
    // The first round builds from the file and the next two are copies, so the same checks run
    // against both routes.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Journal().clear();
        SceneObject* made = engine.Instantiate(card, holder);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(loader.Errors().empty());
        // The first round's hooks become the standard; the comparison below has meaning from the
        // second round on.
        if (i == 0) firstHooks = Journal();
        EXPECT_EQ(Journal(), firstHooks);
        EXPECT_EQ(holder->childCount(), static_cast<size_t>(i + 1));
        EXPECT_EQ(made->name, "Card");
        EXPECT_EQ(made->tag, "Item");
        // Parts left out of the file get defaults that suit their kind: z is 0 for a position, and
        // 1 for the scale checked below.
        EXPECT_EQ(made->localPosition(), (Vec3{1, 2, 0}));
        SceneObject* a = made->Find("A");
        SceneObject* b = made->Find("B");
        SceneObject* inner = made->Find("Inner");
        ASSERT_TRUE(a && b && inner);
        EXPECT_FALSE(a->activeSelf());
        EXPECT_EQ(b->localScale(), (Vec3{2, 3, 1}));
        EXPECT_EQ(inner->tag, "Placed");
        EXPECT_EQ(inner->localPosition(), (Vec3{4, 0, 0}));
        auto* h = made->GetComponent<Holder>();
        auto* bp = b->GetComponent<Probe>();
        ASSERT_TRUE(h && bp);
        EXPECT_FALSE(bp->enabled());
        EXPECT_EQ(bp->label, "b");
        // A bare "." differs from the "./" used in PathsNameObjectsFromTheHolderOrTheScene, which
        // means the object holding the component.
        EXPECT_EQ(bp->other.get(), made);  // "." is the template's root
        ASSERT_EQ(h->items.size(), 2u);
        // Every copy has the same name and so the same paths, which means a path could not tell
        // one from another. Comparing pointers shows that the reference leads into this copy and
        // not an earlier one.
        EXPECT_EQ(h->items[0].get(), a);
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
        // The scene wrote just "Thing"; the loaded asset carries the full path inside the content
        // folder.
        EXPECT_EQ(h->thing->name, "templates/Thing.json");
        ASSERT_EQ(h->onTap.bindings.size(), 2u);
        EXPECT_EQ(h->onTap.bindings[0].description, b->Path() + ":Probe.Add");
        // A null target is kept as a binding, with "?" in place of the object's path, and is not
        // an error.
        EXPECT_EQ(h->onTap.bindings[1].description, "?:Probe.Bump");
        h->onTap.Invoke();
        // Exactly 5 proves several things: Add reached this copy's own Probe, which started at 0,
        // it ran although that component is disabled, and the Bump without a target changed
        // nothing here.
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
        // An unknown field does not stop the build: the object is still made, and the problem is
        // found in the error list instead.
        ASSERT_NE(engine.Instantiate(bad), nullptr);
        // The count stays at 1 in each round, so the list holds the errors of the latest
        // instantiation and does not grow from one to the next.
        ASSERT_EQ(loader.Errors().size(), 1u);
        EXPECT_EQ(loader.Errors()[0].Format(), "templates/Bad.json:3:24: Bad: Probe.lable: no such field");
    }
}

}  // namespace
}  // namespace vel::test

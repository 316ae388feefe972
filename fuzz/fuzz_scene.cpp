// libFuzzer target: the scene-file loader. Each input is written as a scene and as a template that the
// scene may place ("templates/T.json"), built with every registered component class as the content
// check builds it (no component hook runs), then instantiated as that template.

#include <unistd.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "platform/content/AssetStore.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/headless/FrontEnd.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Content() {
    static const ScratchDir scratch("velmora-fuzz-scene");
    static const fs::path dir = [] {
        const fs::path& d = scratch.path();
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "templates");
        std::ofstream(d / "build.json") << R"({"scenes": ["F"]})";
        vel::FrontEnd::RegisterLoaders();
        return d;
    }();
    return dir;
}
}  // namespace

// SDL keeps its error text in a buffer it makes for each thread on first use; made here, before the
// inputs run, it is not taken for a leak of one of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("warm-up");
    SDL_ClearError();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vel::Log::SetEcho(false);
    vel::Log::Clear();
    const fs::path& root = Content();
    for (const char* file : {"scenes/F.json", "templates/T.json"})
        std::ofstream(root / file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), size);

    vel::Engine engine;
    vel::AssetStore assets(root);
    vel::SceneLoader loader(root, assets);
    engine.SetSceneSource(&loader);
    std::vector<std::string> build;
    if (!loader.LoadBuild(build)) __builtin_trap();
    engine.SetBuild(build);
    engine.BeginBatch();
    loader.BuildScene("F");
    size_t objects = 0;
    for (const auto& r : engine.SceneRoots()) {
        std::vector<vel::SceneObject*> stack{r.get()};
        while (!stack.empty()) {
            vel::SceneObject* o = stack.back();
            stack.pop_back();
            ++objects;
            for (const auto& c : o->children()) stack.push_back(c.get());
        }
    }
    if (objects > static_cast<size_t>(vel::SceneLoader::kMaxObjects)) __builtin_trap();
    for (const auto& e : loader.Errors()) {
        if (e.file.empty() || e.Format().size() > 2000) __builtin_trap();
    }
    engine.DiscardBatch();
    engine.ClearScene();

    // The same input as a template placed at run time.
    engine.BeginBatch();
    vel::TemplateAsset tmpl;
    tmpl.name = "templates/T.json";
    loader.Instantiate(tmpl, engine.CreateRoot("Holder"));
    for (const auto& e : loader.Errors()) {
        if (e.file.empty() || e.Format().size() > 2000) __builtin_trap();
    }
    engine.DiscardBatch();
    engine.ClearScene();
    return 0;
}

/*
 * Connects the UI toolkit to the renderer, the input system and the asset store by handing each
 * one a callback or an object. The drawing and layout callbacks capture nothing and forward to
 * UiSystem's static functions, so they hold no pointer that could dangle. The font loader checks a
 * file from the cheapest test to the dearest, and each failure fills in the error text and returns
 * null.
 */
#include "platform/ui/UiInstall.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/content/AssetStore.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/TextRaster.h"
#include "platform/ui/UiInputLayer.h"
#include "platform/ui/UiSystem.h"

namespace vel {

void InstallUiPass(Renderer& renderer) {
    renderer.SetUiPass([] { UiSystem::DrawPass(); });
    renderer.SetUiLayout([] { UiSystem::Layout(); });
}

void InstallUiInput(InputSystem& input) {
    // The input system takes ownership of the layer, which holds the state of the press in
    // progress.
    input.SetLayer(std::make_unique<UiInputLayer>());
}

void RegisterFontLoader() {
    AssetStore::RegisterLoader(AssetKind::Font,
                               [](const std::filesystem::path& file, const std::string& name,
                                  std::string& error) -> std::shared_ptr<Asset> {
                                   // 64u << 20 is 67,108,864 bytes; a file of exactly that size
                                   // still passes.
                                   constexpr std::uintmax_t kMaxBytes = 64u << 20;
                                   std::string ext = file.extension().string();
                                   // Lowercased so that "Title.TTF" passes as ".ttf". The unsigned
                                   // char parameter matters, because std::tolower is undefined for
                                   // negative char values.
                                   std::transform(ext.begin(), ext.end(), ext.begin(),
                                                  [](unsigned char c) { return std::tolower(c); });
                                   if (ext != ".ttf" && ext != ".otf") {
                                       error = name + ": not a TrueType or OpenType font";
                                       return nullptr;
                                   }
                                   // With an error_code, file_size reports failure through ec
                                   // instead of throwing out of the loader.
                                   std::error_code ec;
                                   auto bytes = std::filesystem::file_size(file, ec);
                                   if (ec) {
                                       error = name + ": no such file";
                                       return nullptr;
                                   }
                                   // Tested before CheckFont, so an oversized file is turned away
                                   // without being tried as a font.
                                   if (bytes > kMaxBytes) {
                                       error = name + ": font file too large";
                                       return nullptr;
                                   }
                                   // Opened and tried now, so that a broken font is an error where
                                   // it is named, not a game whose every text is blank.
                                   std::string why;
                                   if (!TextRaster::CheckFont(file.string(), why)) {
                                       error = name + ": " + why;
                                       return nullptr;
                                   }
                                   // The asset gets only the name and path here, not the font's
                                   // bytes.
                                   auto font = std::make_shared<Font>();
                                   font->name = name;
                                   font->file = file.string();
                                   return font;
                               });
}

}  // namespace vel

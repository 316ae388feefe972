#pragma once

#include <memory>
#include <string>

namespace vel {

enum class AssetKind { Picture, Sound, Font, Text, Template };

const char* AssetKindName(AssetKind kind);

// A resource of the build that scene files name by path under content/ (a picture, a sound, ...).
class Asset {
  public:
    virtual ~Asset() = default;
    virtual AssetKind Kind() const = 0;
    // An asset made lazily (a picture rasterised when first drawn) makes itself now; safe to call from
    // a worker thread. Nothing for the rest.
    virtual void Prepare() {}
    virtual bool Prepared() const { return true; }
    std::string name;  // the content path it was loaded from, e.g. "sprites/dress_1.svg"
};

// A text resource: the whole file as UTF-8.
class TextAsset : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Text;
    AssetKind Kind() const override { return kKind; }
    std::string text;
};

// A template file under content/templates, instantiated into new scene objects.
class TemplateAsset : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Template;
    AssetKind Kind() const override { return kKind; }
};

}  // namespace vel

/*
 * Loads assets of several kinds from a scratch assets folder and checks what Resources hands back.
 * A path without its extension, together with the requested type, picks the file and the reader; a
 * good result is cached and shared, while a missing, refused or damaged one gives null. The tests
 * write their files first, then load, and read the captured log to tell these failures apart.
 * Templates take another route: they are registered from code and build a new object on each
 * Instantiate.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/FontAsset.h"
#include "testkit/EngineFixture.h"
#include "testkit/WavBytes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A 2 x 2 PNG: top row red and green, bottom row blue and white.
std::vector<uint8_t> TwoByTwoPng() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  png_alloc_size_t size = 0;
  // libpng's simplified writer is called twice: with no buffer it only reports the size needed,
  // and the second call fills a buffer of that size.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
  std::vector<uint8_t> out(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr);
  return out;
}

class ResourcesTest : public testkit::EngineTest {
 protected:
  // Points the engine at a new assets folder before any test loads. secret.txt lies one level
  // above it, as the target for paths that try to leave the folder.
  ResourcesTest() {
    assets = dataDir / "assets";
    fs::create_directories(assets / "Sound");
    fs::create_directories(assets / "Data");
    Application::Facts().assetsPath = assets.string();
    Write(assets / "Data" / "SumsObjs.txt", "ABC\n");
    Write(dataDir / "secret.txt", "outside");
  }
  // Runs after the test body's own pointers are gone, so assets still cached from this test can be
  // dropped and do not carry over to the next one.
  ~ResourcesTest() override { Resources::UnloadUnusedAssets(); }

  static void Write(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
  }
  static void Write(const fs::path& p, const std::vector<uint8_t>& content) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                             static_cast<std::streamsize>(content.size()));
  }

  fs::path assets;
};

TEST_F(ResourcesTest, TextLoadsByPathWithoutExtensionAndIsCached) {
  auto t = Resources::Load<TextAsset>("Data/SumsObjs");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "ABC\n");
  EXPECT_EQ(t->name, "SumsObjs");
  EXPECT_EQ(t->bytes.size(), 4u);
  EXPECT_EQ(Resources::Load<TextAsset>("Data/SumsObjs"), t);
  EXPECT_EQ(Resources::Load<TextAsset>("./Data//SumsObjs"), t) << "the same file is the same asset";
}

TEST_F(ResourcesTest, MissingAssetIsNoneWithoutFuss) {
  // Nothing exists at these paths, and asking is not an error: the result is null and the log
  // stays free of warnings, unlike for refused or damaged files.
  EXPECT_EQ(Resources::Load<TextAsset>("Data/nothing"), nullptr);
  EXPECT_EQ(Resources::Load<AudioClip>("Sound/shoot"), nullptr);
  EXPECT_EQ(Resources::Load<Sprite>("Country/Brazil"), nullptr);
  EXPECT_EQ(Resources::Load<GameObjectTemplate>("Prefabs/none"), nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
  // Two links lead out of the assets folder, one through a directory and one straight to a file;
  // the third stays inside. The link's target decides, not the mere fact that it is a link.
  fs::create_directory_symlink(dataDir, assets / "escape");
  fs::create_symlink(dataDir / "secret.txt", assets / "Data" / "linked.txt");
  fs::create_symlink(assets / "Data" / "SumsObjs.txt", assets / "Data" / "alias.txt");
  // The length 10 is given so that the string keeps the zero byte after "Data/Sums"; without it
  // the constructor would stop at that byte and leave an ordinary path.
  for (const std::string& path : std::vector<std::string>{"../secret", "Data/../../secret", "..", "/etc/hostname", (dataDir / "secret").string(),
                           "escape/secret", "Data/linked", std::string("Data/Sums\0x", 10), ""}) {
    // Cleared for each path, so that a refusal logged for an earlier one cannot satisfy the check.
    log.Clear();
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    EXPECT_TRUE(log.Contains("Resources: refused path")) << path;
  }
  auto alias = Resources::Load<TextAsset>("Data/alias");
  ASSERT_NE(alias, nullptr) << "a link that stays inside is fine";
  EXPECT_EQ(alias->text, "ABC\n");
}

TEST_F(ResourcesTest, PngBecomesTextureWithRowsFromTheBottomAndASprite) {
  fs::create_directories(assets / "Country");
  Write(assets / "Country" / "Saudi%20Arabia.png", TwoByTwoPng());
  // The %20 is part of the file name on disk and is not decoded to a space.
  auto tex = Resources::Load<Texture2D>("Country/Saudi%20Arabia");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->height(), 2);
  // Pixel rows count from the bottom while PNG stores the top row first, so red, the first pixel
  // in the file, is found at y 1.
  EXPECT_EQ(tex->GetPixel(0, 1), Color::FromBytes(255, 0, 0, 255));  // top left
  EXPECT_EQ(tex->GetPixel(1, 0), Color::FromBytes(255, 255, 255, 255));  // bottom right
  auto sprite = Resources::Load<Sprite>("Country/Saudi%20Arabia");
  ASSERT_NE(sprite, nullptr);
  // The sprite is made over the cached texture, not over a second copy, and is itself cached.
  EXPECT_EQ(sprite->texture, tex);
  EXPECT_EQ(sprite->rect.width, 2);
  EXPECT_EQ(Resources::Load<Sprite>("Country/Saudi%20Arabia"), sprite);
}

TEST_F(ResourcesTest, DamagedFilesAreNoneWithAWarning) {
  // The eight signature bytes are genuine and only the rest is junk, so checking the signature
  // alone would not be enough to reject the file. The sound below likewise carries the RIFF and
  // WAVE marks.
  Write(assets / "bad.png", std::string("\x89PNG\r\n\x1a\n garbage", 17));
  Write(assets / "Sound" / "bad.wav", std::string("RIFF....WAVEjunk"));
  EXPECT_EQ(Resources::Load<Texture2D>("bad"), nullptr);
  EXPECT_TRUE(log.Contains("\"bad\" is not a usable texture"));
  EXPECT_EQ(Resources::Load<AudioClip>("Sound/bad"), nullptr);
  EXPECT_TRUE(log.Contains("\"Sound/bad\" is not a usable sound"));
}

TEST_F(ResourcesTest, WavBecomesAudioClip) {
  Write(assets / "Sound" / "whistle.wav", testkit::WavBytes(1, 16, 1, 8000, {0, 16384, 0, -16384}));
  auto clip = Resources::Load<AudioClip>("Sound/whistle");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "whistle");
  EXPECT_EQ(clip->samples(), 4);
  // 16-bit samples are scaled to floats: 16384 / 32768 = 0.5.
  EXPECT_FLOAT_EQ(clip->data()[1], 0.5f);
}

TEST_F(ResourcesTest, UnloadDropsOnlyAssetsNobodyHolds) {
  auto held = Resources::Load<TextAsset>("Data/SumsObjs");
  Write(assets / "Data" / "other.txt", "x");
  // The returned pointer is thrown away, so only the cache holds this asset when the unload runs.
  Resources::Load<TextAsset>("Data/other");
  Resources::UnloadUnusedAssets();
  // Both files change on disk after the unload. Old text therefore proves that the cached copy was
  // used, and new text that the file was read again.
  Write(assets / "Data" / "SumsObjs.txt", "changed");
  Write(assets / "Data" / "other.txt", "changed");
  EXPECT_EQ(Resources::Load<TextAsset>("Data/SumsObjs")->text, "ABC\n");
  auto reloaded = Resources::Load<TextAsset>("Data/other");
  EXPECT_EQ(reloaded->text, "changed");
}

struct TestMaterial {
  std::string name, colour;
};
// A type for which no reader is registered, so loading it has to fail with its own message.
struct Unregistered {};

TEST_F(ResourcesTest, FurtherKindsLoadThroughTheirRegisteredReader) {
  Write(assets / "Audience2.mat", "green");
  Write(assets / "empty.mat", "");
  // A reader gets the file's bytes and the asset's name. To refuse a file it returns null and
  // fills in the error, which ends up in the warning after the kind given here, "material".
  Resources::RegisterReader<TestMaterial>(
      "material", {".mat"}, [](const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
        if (bytes.empty()) {
          *error = "empty";
          return std::shared_ptr<TestMaterial>();
        }
        return std::make_shared<TestMaterial>(TestMaterial{std::move(name), std::string(bytes.begin(), bytes.end())});
      });
  auto m = Resources::Load<TestMaterial>("Audience2");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "Audience2");
  EXPECT_EQ(m->colour, "green");
  EXPECT_EQ(Resources::Load<TestMaterial>("Audience2"), m);
  EXPECT_EQ(Resources::Load<TestMaterial>("empty"), nullptr);
  EXPECT_TRUE(log.Contains("\"empty\" is not a usable material: empty"));
  EXPECT_EQ(Resources::Load<TextAsset>("Audience2"), nullptr) << "each kind has its own extensions";
  EXPECT_EQ(Resources::Load<Unregistered>("Audience2"), nullptr);
  EXPECT_TRUE(log.Contains("Resources: no reader for assets of type"));
}

TEST_F(ResourcesTest, MaterialFilesNameTheirShaderValuesAndTexturesByPath) {
  fs::create_directories(assets / "Country");
  fs::create_directories(assets / "CountryMat");
  Write(assets / "Country" / "Costa%20Rica.png", TwoByTwoPng());
  // The texture is named by its resource path, without extension, just as a caller of Load would
  // name it.
  Write(assets / "CountryMat" / "Costa%20Rica.mat",
        R"({"shader": "Transparent/Diffuse", "colors": {"_Color": [1, 0.5, 0], "_TintColor": [0, 0, 1, 0.25]},
            "floats": {"_Glossiness": 0.2}, "textures": {"_MainTex": "Country/Costa%20Rica"}})");
  Write(assets / "Plain.mat", "{}");
  auto m = Resources::Load<Material>("CountryMat/Costa%20Rica");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "Costa%20Rica");
  EXPECT_EQ(m->shader(), "Transparent/Diffuse");
  // The file gives three numbers for this colour, so alpha becomes 1; the four-number colour below
  // keeps its 0.25.
  EXPECT_EQ(m->color(), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(m->GetColor("_TintColor"), (Color{0, 0, 1, 0.25f}));
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
  // Comparing pointers shows that the material shares the cached texture.
  EXPECT_EQ(m->mainTexture(), Resources::Load<Texture2D>("Country/Costa%20Rica"));
  EXPECT_EQ(Resources::Load<Material>("CountryMat/Costa%20Rica"), m) << "shared by every load";
  auto plain = Resources::Load<Material>("Plain");
  ASSERT_NE(plain, nullptr);
  // An empty object is a valid material and falls back to the Diffuse shader.
  EXPECT_EQ(plain->shader(), "Diffuse");
  EXPECT_EQ(Resources::Load<Material>("CountryMat/Atlantis"), nullptr);
}

TEST_F(ResourcesTest, UnusableMaterialFilesAreRefusedWithTheReason) {
  // A file's text and the reason its refusal must give.
  struct Case {
    const char* text;
    const char* reason;
  };
  // The brackets match, so the nesting depth is what gets this text refused. The string has to
  // outlive the table below, which keeps only a pointer into it.
  const std::string deep = "{\"colors\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  const Case cases[] = {
      {"{\"shader\": ", "not a JSON object"},
      {deep.c_str(), "not a JSON object (JSON document nested deeper than 64 levels)"},
      {"[1, 2]", "not a JSON object"},
      {R"({"shader": 3})", "\"shader\" is not a text"},
      {R"({"colors": [1, 1, 1]})", "\"colors\" is not an object"},
      {R"({"colors": {"_Color": [1, 1]}})", "colour \"_Color\" is not 3 or 4 numbers"},
      {R"({"colors": {"_Color": [1, "red", 1]}})", "colour \"_Color\" is not 3 or 4 numbers"},
      {R"({"floats": {"_Glossiness": "high"}})", "float \"_Glossiness\" is not a number"},
      {R"({"textures": {"_MainTex": "Country/Atlantis"}})", "texture \"_MainTex\" is not a shipped texture"},
      {R"({"textures": {"_MainTex": 7}})", "texture \"_MainTex\" is not a shipped texture"},
      {R"({"textures": {"_MainTex": "../secret"}})", "texture \"_MainTex\" is not a shipped texture"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case gets its own file name. The log is not cleared between cases, and the name in the
    // expected message ties it to the right one.
    const std::string name = "Bad" + std::to_string(i++);
    Write(assets / (name + ".mat"), c.text);
    EXPECT_EQ(Resources::Load<Material>(name), nullptr);
    EXPECT_TRUE(log.Contains("\"" + name + "\" is not a usable material: " + c.reason));
  }
}

TEST_F(ResourcesTest, TemplatesBuildFreshObjectsUnderAParent) {
  int built = 0;
  // The builder refers to the local counter, so the template must be unregistered before this test
  // returns.
  Resources::RegisterTemplate("Prefabs/PanelAppRating", [&] {
    ++built;
    GameObject* go = GameObject::Create("PanelAppRating");
    go->transform()->setLocalPosition({1, 2, 3});
    return go;
  });
  auto tpl = Resources::Load<GameObjectTemplate>("Prefabs/PanelAppRating");
  ASSERT_NE(tpl, nullptr);
  GameObject* parent = GameObject::Create("canvas");
  parent->transform()->setPosition({10, 0, 0});
  GameObject* a = tpl->Instantiate(parent->transform());
  GameObject* b = tpl->Instantiate();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // Loading the template built nothing; each of the two Instantiate calls ran the builder once.
  EXPECT_EQ(built, 2);
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  // The builder's position is kept as local to the parent: (10, 0, 0) + (1, 2, 3) = (11, 2, 3).
  EXPECT_EQ(a->transform()->position(), Vector3(11, 2, 3));
  // Template names follow the same path rules as files, so this one is refused at registration and
  // cannot be loaded afterwards.
  Resources::RegisterTemplate("../Prefabs/x", [] { return GameObject::Create(); });
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_EQ(Resources::Load<GameObjectTemplate>("../Prefabs/x"), nullptr);
  Resources::UnregisterTemplate("Prefabs/PanelAppRating");
  EXPECT_EQ(Resources::Load<GameObjectTemplate>("Prefabs/PanelAppRating"), nullptr);
}

TEST_F(ResourcesTest, FailingBuilderGivesNone) {
  Resources::RegisterTemplate("Prefabs/broken", []() -> GameObject* { throw std::runtime_error("no"); });
  // The template itself loads, since the builder runs only in Instantiate. Its exception is caught
  // there, the message is logged and the caller gets null.
  EXPECT_EQ(Resources::Load<GameObjectTemplate>("Prefabs/broken")->Instantiate(), nullptr);
  EXPECT_TRUE(log.Contains("no"));
  Resources::UnregisterTemplate("Prefabs/broken");
}

}  // namespace

TEST_F(ResourcesTest, FontFilesNameOneOfTheEnginesTypefaces) {
  Write(assets / "Devanagari.font", std::string(R"({"font": "NotoSansDevanagari"})"));
  Write(assets / "Other.font", std::string(R"({"font": "ComicSans"})"));
  Write(assets / "Broken.font", std::string("{font"));
  // The file holds only a typeface name, so the result is the engine's own font object and not a
  // new one. The same file serves both Font and FontAsset, depending on the type asked for.
  EXPECT_EQ(Resources::Load<Font>("Devanagari"), Font::Devanagari());
  EXPECT_EQ(Resources::Load<FontAsset>("Devanagari"), FontAsset::ForLanguage(SystemLanguage::Hindi));
  EXPECT_EQ(Resources::Load<Font>("Other"), nullptr);
  EXPECT_TRUE(log.Contains("\"Other\" is not a usable font: no typeface named \"ComicSans\""));
  EXPECT_EQ(Resources::Load<FontAsset>("Broken"), nullptr);
  EXPECT_TRUE(log.Contains("\"Broken\" is not a usable font asset: not a JSON object"));
}

// One frame of the engine plus its picture: 50 lit meshes over a ground, a
// canvas full of images, fills and texts, at 540 x 960 on Mesa's software
// renderer without a display, with a fixed number of rasteriser threads
// (LP_NUM_THREADS, 4 unless set). Goal: median under 8 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "frontend/FrontEnd.h"

namespace {

using namespace engine;

// Gives the object a material of its own, so no two painted objects share one; an object without a
// MeshRenderer is left as it is.
void Paint(GameObject* go, Color color, std::shared_ptr<Texture2D> texture = nullptr) {
  auto material = std::make_shared<Material>("Diffuse");
  material->setColor(color);
  material->setMainTexture(std::move(texture));
  if (auto* r = go->GetComponent<MeshRenderer>()) r->setSharedMaterial(material);
}

std::shared_ptr<Texture2D> Checker(int size) {
  auto t = std::make_shared<Texture2D>(size, size);
  auto& px = t->mutablePixels();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Squares are 8 pixels wide: (8, 0) sums to 1 and is light, (8, 8) sums to 2 and is dark.
      uint8_t v = ((x / 8 + y / 8) % 2) ? 230 : 90;
      size_t i = static_cast<size_t>(y * size + x) * 4;
      px[i] = px[i + 1] = px[i + 2] = v;
      px[i + 3] = 255;
    }
  return t;
}

void BuildScene() {
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform()->setPosition({0, 4, -12});
  cameraObject->transform()->setEulerAngles({15, 0, 0});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->setClearFlags(CameraClearFlags::SolidColor);
  Paint(CreatePrimitive(PrimitiveType::Plane, "Pitch"), {0.2f, 0.6f, 0.25f, 1}, Checker(64));
  const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                 PrimitiveType::Cylinder};
  for (int i = 0; i < 50; ++i) {
    GameObject* go = CreatePrimitive(kinds[i % 4]);
    // Ten columns by five rows, centred on x: object 0 is at x -4.5, z 0 and object 49 at x 4.5, z
    // 6.
    go->transform()->setPosition({static_cast<float>(i % 10) - 4.5f, 1, static_cast<float>(i / 10) * 1.5f});
    go->transform()->setLocalScale({0.6f, 0.6f, 0.6f});
    // The colour runs from red 0.3, blue 0.9 to red 0.986, blue 0.214, so it stays within 0 to 1
    // and every mesh differs. Each third mesh also gets a texture of its own.
    Paint(go, Color(0.3f + 0.014f * static_cast<float>(i), 0.4f, 0.9f - 0.014f * static_cast<float>(i), 1),
          i % 3 == 0 ? Checker(32) : nullptr);
  }

  auto* canvas = Canvas::Create("HUD");
  auto sprite = Sprite::Create(Checker(128));
  uibuild::Stretched("w", canvas->transform())->gameObject()->AddComponent<Image>()->setColor({0, 0, 0, 0.2f});
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 5; ++col) {
      // Lower corner of a cell in a grid of 5 by 6, as fractions of the canvas. The last cell
      // starts at (0.8, 0.833) and its image ends at (0.99, 0.983), still inside.
      float x = static_cast<float>(col) / 5, y = static_cast<float>(row) / 6;
      auto* image = uibuild::Stretched("w", canvas->transform(), {x + 0.01f, y + 0.01f}, {x + 0.19f, y + 0.15f})
                        ->gameObject()
                        ->AddComponent<Image>();
      image->setSprite(sprite);
      // Picks 8 of the 30 images, along diagonals, so plain and radially filled images are drawn
      // in the same frame.
      if ((row + col) % 4 == 0) {
        image->setType(Image::Type::Filled);
        image->setFillMethod(FillMethod::Radial360);
        image->setFillAmount(0.7f);
      }
    }
  for (int i = 0; i < 12; ++i) {
    // Lines are 1/12 (0.083) apart and 0.08 high, so neighbours don't overlap.
    float y = static_cast<float>(i) / 12;
    auto* text = uibuild::Stretched("w", canvas->transform(), {0.05f, y}, {0.95f, y + 0.08f})
                     ->gameObject()
                     ->AddComponent<Text>();
    text->setText("Score <b>" + std::to_string(i * 137) + "</b> <color=#ffcc00>best</color> free kick");
    text->setFontSize(26);
  }
}

// Wall time of every timed frame, over all repetitions.
std::vector<double>& Frames() {
  // Kept outside the benchmark function because the library calls that anew for each repetition,
  // and for the trial runs that settle the iteration count; their frames are collected too.
  static std::vector<double> frames;
  return frames;
}

void BM_FrontEndFrame(benchmark::State& state) {
  // The last argument 0 keeps a value already set by the caller. Both variables must be in place
  // before the front end is created, since the GL driver reads them when it starts.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("LP_NUM_THREADS", "4", 0);
  Application::Facts() = DefaultAppFacts();
  auto clock = std::make_shared<FakeClock>();
  frontend::FrontEnd frontEnd(frontend::FrontEndOptions{.window = false});
  if (frontEnd.mode() != frontend::FrontEndMode::Offscreen) {
    state.SkipWithError(("no offscreen GL: " + frontEnd.whyNotWindow()).c_str());
    return;
  }
  Engine eng(Engine::Config{clock});
  BuildScene();
  // Three untimed frames let first-use work, such as creating GPU resources, finish before timing
  // starts.
  for (int warm = 0; warm < 3; ++warm) {
    eng.Frame(1.0f / 60);
    frontEnd.Render();
  }
  for (auto _ : state) {
    // Timed by hand as well, because the library reports totals per run and the figure needs the
    // median of single frames.
    auto started = std::chrono::steady_clock::now();
    clock->Advance(1.0f / 60);
    eng.Frame(1.0f / 60);
    frontEnd.Render();
    Frames().push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
}
BENCHMARK(BM_FrontEndFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void Figures() {
  // Empty when the benchmark was skipped or filtered out; no figure is printed then. Past this
  // point LP_NUM_THREADS is set, since the benchmark sets it before it records a frame, so the
  // getenv below can't return null.
  if (Frames().empty()) return;
  double median = bench::Median(Frames());
  bench::Figure("a synthetic frame, 50 lit meshes and a full canvas at 540 x 960, llvmpipe (median of " +
                    std::to_string(Frames().size()) + " frames)",
                median, "ms", "< 8 ms", median < 8,
                "LP_NUM_THREADS=" + std::string(std::getenv("LP_NUM_THREADS")));
}
// Initialising this constant registers `Figures` before main runs; the comma expression only
// supplies a value to store.
const bool kFiguresAtEnd = (bench::AtEnd(Figures), true);

}  // namespace

BENCH_MAIN_WITH_FIGURES();

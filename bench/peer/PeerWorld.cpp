/*
 * Builds the object tree for a loaded layout: a camera, the props and the hero, walls and trigger
 * zones, and a text label, all under one detached root. A small builder holds the engine and the
 * layout while the parts are added, and turns the layout's y-down pixels into y-up world units of
 * the same size. The caller receives the root, which it still has to add to a scene, together with
 * the walker that moves the hero.
 */
#include "bench/peer/PeerWorld.h"

#include <string>

#include "bench/peer/DepthSort.h"
#include "bench/peer/Typewriter.h"
#include "bench/peer/Walker.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace peer {

namespace {

// The peer's background.
constexpr engine::Color BACKGROUND{0.1f, 0.1f, 0.12f, 1.0f};
// The peer's default label font is about this many pixels high.
constexpr float LABEL_FONT_PIXELS = 14.0f;

// Holds references only, so it must not outlive the engine or the layout it was made from.
struct Builder {
  engine::Engine& engine;
  const PeerLayout& layout;

  // Flips y within the window's height: in a window 720 high, a layout y of 100 becomes 620. Use
  // it for points only; sizes and directions have no origin to flip about.
  engine::Vector2 World(engine::Vector2 layoutPoint) const { return {layoutPoint.x, layout.window.y - layoutPoint.y}; }

  engine::GameObject& Place(const std::string& name, engine::GameObject& parent, engine::Vector2 layoutPoint) const {
    engine::GameObject& object = engine.CreateGameObject(name, &parent);
    const engine::Vector2 position = World(layoutPoint);
    // Sets a local position from a world one, which agree only as long as the parents stay at the
    // origin, unscaled and unrotated. Moving a group object would shift all its children.
    object.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    return object;
  }

  void AddBox(engine::GameObject& object, engine::Vector2 extents, bool trigger) const {
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    // Extents reach from the centre to the edge, so they are doubled into a full size: {32, 32}
    // makes a box of 64 x 64.
    box.SetSize(extents * 2.0f);
    box.SetTrigger(trigger);
  }

  void AddCamera(engine::GameObject& root) const {
    engine::GameObject& object = Place("Camera", root, layout.window * 0.5f);
    auto& camera = object.AddComponent<engine::Camera>();
    // The orthographic size is half the height in view. With the camera at the window's centre, a
    // 720 pixel window gets 360 and shows exactly the layout's area, one unit to a pixel.
    camera.SetOrthographicSize(layout.window.y * 0.5f);
    camera.SetBackgroundColor(BACKGROUND);
  }

  Walker* AddWorld(engine::GameObject& root) const {
    engine::GameObject& world = engine.CreateGameObject("World", &root);
    for (std::size_t i = 0; i < layout.sprites.size(); ++i) {
      const PeerLayout::Sprite& prop = layout.sprites[i];
      engine::GameObject& object = Place("P" + std::to_string(i), world, prop.position);
      auto& sprite = object.AddComponent<engine::SpriteRenderer>();
      sprite.SetSprite(PropSprite(prop.texture));
      // Props get their order once, from the flipped height, because they carry no DepthSort; the
      // hero has one, as he moves. Both must use the same formula to cover each other correctly.
      sprite.SetSortingOrder(DepthSort::OrderAt(World(prop.position).y));
    }
    engine::GameObject& hero = Place("Hero", world, layout.heroPosition);
    auto& body = hero.AddComponent<engine::Rigidbody2D>();
    // Without gravity the hero isn't pulled down the y-up world, and with rotation fixed a contact
    // can't tilt his box.
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    AddBox(hero, layout.heroFeetExtents, false);
    hero.AddComponent<engine::SpriteRenderer>().SetSprite(HERO_SPRITE);
    hero.AddComponent<DepthSort>();
    auto& walker = hero.AddComponent<Walker>();
    // A direction only changes the sign of y. For example, {3, 4} becomes {3, -4}, normalizes to
    // {0.6, -0.8}, and at speed 100 gives a velocity of {60, -80}.
    const engine::Vector2 direction{layout.heroDirection.x, -layout.heroDirection.y};
    walker.Configure(direction.Normalized() * layout.heroSpeed, layout.heroRayLength);
    return &walker;
  }

  void AddColliders(engine::GameObject& root) const {
    engine::GameObject& walls = engine.CreateGameObject("Walls", &root);
    for (std::size_t i = 0; i < layout.walls.size(); ++i) {
      AddBox(Place("W" + std::to_string(i), walls, layout.walls[i].position), layout.walls[i].extents, false);
    }
    engine::GameObject& triggers = engine.CreateGameObject("Triggers", &root);
    for (std::size_t i = 0; i < layout.triggers.size(); ++i) {
      AddBox(Place("T" + std::to_string(i), triggers, layout.triggers[i]), layout.triggerExtents, true);
    }
  }

  // The canvas is `DEFAULT_REFERENCE_HEIGHT` units high over the window's pixels.
  void AddLabel(engine::GameObject& root) const {
    engine::GameObject& canvas = engine.CreateGameObject("UI", &root);
    canvas.AddComponent<engine::Canvas>();
    const float unitsPerPixel = engine::Canvas::DEFAULT_REFERENCE_HEIGHT / layout.window.y;
    const float left = layout.labelRect[0];
    const float top = layout.labelRect[1];
    const float right = layout.labelRect[2];
    const float bottom = layout.labelRect[3];

    engine::GameObject& label = engine.CreateGameObject("Text", &canvas);
    auto& rect = label.AddComponent<engine::RectTransform>();
    // Anchors and pivot all sit at the parent's top-left corner, so the offset below is measured
    // from there; top is negated because y points up.
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta(engine::Vector2{right - left, bottom - top} * unitsPerPixel);
    rect.SetAnchoredPosition(engine::Vector2{left, -top} * unitsPerPixel);
    auto& text = label.AddComponent<engine::Text>();
    text.SetSupportsRichText(false);
    // The cast drops any fraction of a unit: at 1.5 units per pixel the size is 21, at 1.25 it is
    // 17 rather than 17.5.
    text.SetFontSize(static_cast<int>(LABEL_FONT_PIXELS * unitsPerPixel));
    text.SetText(layout.text);
    label.AddComponent<Typewriter>();
  }
};

}  // namespace

std::string PropSprite(int texture) { return "prop" + std::to_string(texture); }

PeerWorld BuildPeerWorld(engine::Engine& engine, const PeerLayout& layout) {
  const Builder build{engine, layout};
  PeerWorld world;
  world.root = engine.CreateDetachedObject("Main");
  build.AddCamera(*world.root);
  world.walker = build.AddWorld(*world.root);
  build.AddColliders(*world.root);
  build.AddLabel(*world.root);
  return world;
}

}  // namespace peer

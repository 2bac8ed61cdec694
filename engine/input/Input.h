#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputCodes.h"
#include "engine/input/InputMap.h"
#include "engine/math/Vector2.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {

class Resources;

/// One finger on the screen this frame. `fingerId` is the smallest number not taken by
/// another finger when it touched down, and stays its own until it is lifted.
struct Touch {
  int fingerId = 0;
  /// Pixels from the bottom-left corner of the surface, vertical axis up.
  Vector2 position;
  /// Movement since the previous frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// The state of keyboard, mouse, touches and game pads for the current frame, made from
/// the platform's events in the first phase of the frame (`BeginFrame`, then `Apply` for
/// each event). "Down" and "up" hold for the one frame in which the change arrived;
/// "held" from the down to the up.
class Input {
 public:
  /// Stick deflection below which a stick reads 0; above it the rest of the travel is
  /// stretched back to 0..1, so a value never jumps.
  static constexpr float DEFAULT_STICK_DEAD_ZONE = 0.2f;
  static constexpr float TRIGGER_DEAD_ZONE = 0.05f;
  /// The name of the configuration asset with the players, actions and bindings.
  static constexpr const char* INPUT_MAP_ASSET = "InputMap";

  explicit Input(const Resources& resources);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// Ends the previous frame: forgets downs, ups and wheel steps, drops lifted fingers,
  /// and marks the others Stationary until they move.
  void BeginFrame();
  /// Takes in one event; events that are not input are ignored.
  void Apply(const PlatformEvent& event);

  bool GetKey(Key key) const { return _keys.held.test(Index(key)); }
  bool GetKeyDown(Key key) const { return _keys.down.test(Index(key)); }
  bool GetKeyUp(Key key) const { return _keys.up.test(Index(key)); }

  bool GetMouseButton(MouseButton button) const { return _mouse.held.test(static_cast<std::size_t>(button)); }
  bool GetMouseButtonDown(MouseButton button) const { return _mouse.down.test(static_cast<std::size_t>(button)); }
  bool GetMouseButtonUp(MouseButton button) const { return _mouse.up.test(static_cast<std::size_t>(button)); }
  /// Pixels from the bottom-left corner, vertical axis up.
  Vector2 MousePosition() const { return _mousePosition; }
  /// Wheel steps of this frame.
  Vector2 MouseWheelDelta() const { return _wheel; }

  /// The fingers on the screen this frame, in the order they touched down; a finger
  /// lifted in this frame is still listed, as Ended or Canceled.
  std::size_t TouchCount() const { return _touches.size(); }
  const Touch& GetTouch(std::size_t index) const { return _touches[index].touch; }
  /// The left mouse button acts as a finger as well (the phone build on a desktop).
  void SetMouseAsTouch(bool enabled);
  bool IsMouseAsTouch() const { return _mouseAsTouch; }

  /// Game pads that are connected; a pad counts from its first event on.
  std::size_t PadCount() const { return _pads.size(); }
  /// Whether any pad holds, pressed or released the button in this frame.
  bool GetPadButton(PadButton button) const;
  bool GetPadButtonDown(PadButton button) const;
  bool GetPadButtonUp(PadButton button) const;
  /// The axis of the pad that deflects it most, after the dead zone. Sticks -1..1 with
  /// the vertical axes up, triggers 0..1.
  float GetPadAxis(PadAxis axis) const;
  void SetStickDeadZone(float deadZone);
  float StickDeadZone() const { return _stickDeadZone; }

  /// Shows or hides the system's mouse pointer over the window (nothing headless).
  void SetCursorVisible(bool visible);
  bool IsCursorVisible() const { return _cursorVisible; }
  /// Whether the window has the keyboard focus. Losing it releases every held key and
  /// mouse button, as a key let go meanwhile would never report its up.
  bool HasFocus() const { return _focused; }

  /// Maps a point of the UI's reference resolution (1920 x 1080, origin bottom-left)
  /// to surface pixels. The renderer supplies the mapping; until then points are taken
  /// as pixels of a surface of the reference size.
  using ReferenceToScreen = std::function<Vector2(Vector2 referencePoint)>;
  void SetReferenceToScreen(ReferenceToScreen mapping) { _referenceToScreen = std::move(mapping); }
  Vector2 ReferencePointToScreen(Vector2 referencePoint) const;

  /// The players of the input map, read from the configuration asset on first use.
  /// Null, with a warning, for a player the map does not have.
  InputPlayer* FindPlayer(std::string_view name);
  InputMap& Map();

 private:
  template <std::size_t N>
  struct Transitions {
    std::bitset<N> held, down, up;
    void Set(std::size_t index, bool isDown);
    void ClearFrame() {
      down.reset();
      up.reset();
    }
    void ReleaseAll() {
      up |= held;
      held.reset();
    }
  };
  struct TouchSlot {
    std::int64_t platformId = 0;
    Touch touch;
    // A finger lifted in the frame it touched down stays Began for that frame and ends
    // in the next, so every reader sees it begin.
    bool endPending = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
  };
  struct Pad {
    int id = 0;
    Transitions<PAD_BUTTON_COUNT> buttons;
    float axes[PAD_AXIS_COUNT] = {};
  };

  static std::size_t Index(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < KEY_COUNT ? index : 0;
  }
  void ApplyTouch(const TouchChanged& change);
  void ApplyMouseButton(const MouseButtonChanged& change);
  void ApplyFocus(bool focused);
  Pad& PadById(int id);
  float DeadZoned(const Pad& pad, PadAxis axis) const;
  int FreeFingerId() const;

  const Resources& _resources;
  Transitions<KEY_COUNT> _keys;
  Transitions<MOUSE_BUTTON_COUNT> _mouse;
  Vector2 _mousePosition;
  Vector2 _wheel;
  std::vector<TouchSlot> _touches;
  std::vector<Pad> _pads;
  float _stickDeadZone = DEFAULT_STICK_DEAD_ZONE;
  bool _mouseAsTouch = false;
  bool _cursorVisible = true;
  bool _focused = true;
  ReferenceToScreen _referenceToScreen;
  std::unique_ptr<InputMap> _map;
};

}  // namespace engine

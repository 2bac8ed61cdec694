#pragma once

#include <optional>
#include <vector>

namespace engine {

/// Finds room for small pictures on shared square pages, so that a frame of many small
/// sprites draws from few textures and so in few draw calls. Pictures sit on shelves,
/// each inside a border of `BORDER` pixels (which the device fills with the picture's
/// edge, so scaled pictures do not take colour from their neighbours). The room of a
/// freed picture is taken again by the next picture that fits in it.
class AtlasPacker {
 public:
  static constexpr int BORDER = 1;

  /// Where a picture's own pixels start on its page.
  struct Place {
    int page = 0;
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Place&) const = default;
  };

  AtlasPacker(int pageSide, int maximumPages) : _pageSide(pageSide), _maximumPages(maximumPages) {}

  /// Absent when the picture with its border is larger than a page, or every page is
  /// full. A place on a page numbered `PageCount()` before the call opens that page.
  std::optional<Place> Allocate(int width, int height);
  /// Gives back the room of a picture placed at `place` with that size.
  void Free(const Place& place, int width, int height);

  int PageCount() const { return static_cast<int>(_pageFilled.size()); }
  int PageSide() const { return _pageSide; }

 private:
  struct Shelf {
    int page;
    int y;
    int height;
    int usedWidth;
  };
  // A freed room, border included.
  struct Room {
    int page;
    int x;
    int y;
    int width;
    int height;
  };

  std::optional<Place> OnShelf(int outerWidth, int outerHeight);

  int _pageSide;
  int _maximumPages;
  std::vector<Shelf> _shelves;
  std::vector<Room> _freeRooms;
  // Per page, the height taken by its shelves.
  std::vector<int> _pageFilled;
};

}  // namespace engine

/*
 * Does the bookkeeping of picture places on square pages; no pixels are touched here. Allocate
 * looks first through the rooms given back by Free, then along shelves that fill from left to
 * right. Failing both, it starts a new shelf on the first page with enough height left, opening a
 * page when none has.
 */
#include "engine/render/AtlasPacker.h"

namespace engine {

std::optional<AtlasPacker::Place> AtlasPacker::Allocate(int width, int height) {
  const int outerWidth = width + 2 * BORDER;
  const int outerHeight = height + 2 * BORDER;
  if (width <= 0 || height <= 0 || outerWidth > _pageSide || outerHeight > _pageSide) return std::nullopt;
  for (auto room = _freeRooms.begin(); room != _freeRooms.end(); ++room) {
    if (room->width >= outerWidth && room->height >= outerHeight) {
      const Place place{room->page, room->x + BORDER, room->y + BORDER};
      _freeRooms.erase(room);
      return place;
    }
  }
  return OnShelf(outerWidth, outerHeight);
}

std::optional<AtlasPacker::Place> AtlasPacker::OnShelf(int outerWidth, int outerHeight) {
  // A shelf much taller than the picture would waste its height on it.
  const int tallest = outerHeight + outerHeight / 2;
  for (Shelf& shelf : _shelves) {
    // An outer height of 20 accepts shelves 20 to 30 pixels high.
    if (shelf.height >= outerHeight && shelf.height <= tallest && _pageSide - shelf.usedWidth >= outerWidth) {
      const Place place{shelf.page, shelf.usedWidth + BORDER, shelf.y + BORDER};
      shelf.usedWidth += outerWidth;
      return place;
    }
  }
  int page = 0;
  while (page < PageCount() && _pageFilled[static_cast<std::size_t>(page)] + outerHeight > _pageSide) ++page;
  if (page == PageCount()) {
    if (PageCount() == _maximumPages) return std::nullopt;
    _pageFilled.push_back(0);
  }
  int& filled = _pageFilled[static_cast<std::size_t>(page)];
  _shelves.push_back({page, filled, outerHeight, outerWidth});
  const Place place{page, BORDER, filled + BORDER};
  // Shelves stack downwards, so the height used is also the next shelf's top. It grows only after
  // the new shelf and place have read it.
  filled += outerHeight;
  return place;
}

void AtlasPacker::Free(const Place& place, int width, int height) {
  // Width and height must be those given to Allocate, since the border is added again here.
  _freeRooms.push_back({place.page, place.x - BORDER, place.y - BORDER, width + 2 * BORDER, height + 2 * BORDER});
}

}  // namespace engine

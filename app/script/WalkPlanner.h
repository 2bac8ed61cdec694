#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/Bounds2D.h"

namespace app {

/// A round solid shape, world units.
struct WalkCircle {
  engine::Vector2 center;
  float radius = 0.0f;
};

/// Finds a way for a round walker around solid shapes. The area is cut into square
/// cells; a cell is free when a walker whose edge keeps `clearance` from its middle
/// touches no shape there. Ways run from free cell to free cell (eight neighbours, never
/// across the corner of a cell that is not free), found by A*, and are then cut to the
/// fewest points that see each other over free cells.
///
/// For every point of a free cell to be safe, give a clearance of the walker's radius
/// plus half a cell's diagonal. Plain geometry: it knows no engine objects.
class WalkPlanner {
 public:
  /// Cells of `cellSize` world units over `area`; points outside the area are never free.
  WalkPlanner(engine::Bounds2D area, float cellSize, float clearance);

  void AddBox(const engine::Bounds2D& box);
  void AddCircle(const WalkCircle& circle);

  bool IsFree(engine::Vector2 point) const;
  /// The point itself when its cell is free, else the middle of the nearest free cell;
  /// none when no cell is free.
  std::optional<engine::Vector2> NearestFree(engine::Vector2 point) const;
  /// The points to walk through from `start` to `goal`, `goal` last and `start` left
  /// out. A start whose cell is not free (a walker pressed against a wall) goes to the
  /// nearest free cell first. None when `goal` is not free or no way leads there.
  std::optional<std::vector<engine::Vector2>> FindPath(engine::Vector2 start, engine::Vector2 goal) const;

  float CellSize() const { return _cellSize; }

 private:
  struct Cell {
    int column = 0;
    int row = 0;
  };

  std::optional<Cell> CellAt(engine::Vector2 point) const;
  engine::Vector2 Middle(Cell cell) const;
  int Index(Cell cell) const { return cell.row * _columns + cell.column; }
  bool IsFreeCell(int column, int row) const;
  /// Marks the cells whose middle lies within `reach` of the box (a circle is a box with
  /// no size and a larger reach).
  void Block(const engine::Bounds2D& box, float reach);
  bool Sees(engine::Vector2 from, engine::Vector2 to) const;
  std::vector<engine::Vector2> Shorten(const std::vector<engine::Vector2>& points) const;

  engine::Vector2 _origin;
  float _cellSize;
  float _clearance;
  int _columns;
  int _rows;
  std::vector<std::uint8_t> _blocked;
};

}  // namespace app

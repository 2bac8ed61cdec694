/*
 * Turns an area and the shapes laid in it into a grid of free and blocked cells, then searches
 * that grid for a way between two points. Shapes must be added before a query that should respect
 * them; each only sets marks in the shared `_blocked` array and nothing clears them, so another
 * clearance needs another planner. A path query maps its points to cells, runs A* between them,
 * rebuilds the way backwards through the recorded predecessors and drops points that a straight
 * line can skip.
 */
#include "app/script/WalkPlanner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace app {

namespace {

constexpr float DIAGONAL = 1.41421356f;
// Samples per cell along a line of sight: fine enough that a line cannot pass a cell
// that is not free between two samples.
constexpr float SIGHT_SAMPLES_PER_CELL = 4.0f;

// The cost of crossing an empty grid: 5 columns and -2 rows take 2 slanted and 3 straight steps,
// about 5.83. Blocked cells can only lengthen a way, so this never overestimates, which A* needs
// to find the cheapest one.
float OctileDistance(int columns, int rows) {
  const int straight = std::abs(columns);
  const int slanted = std::abs(rows);
  return static_cast<float>(std::max(straight, slanted) - std::min(straight, slanted)) +
         DIAGONAL * static_cast<float>(std::min(straight, slanted));
}

}  // namespace

// Counts round up, so the grid may reach past the area: a width of 10 with cells of 4 gives 3
// columns covering 12. `cellSize` must be above zero, and `_blocked` needs the counts initialised
// before it.
WalkPlanner::WalkPlanner(engine::Bounds2D area, float cellSize, float clearance)
    : _origin(area.Min()),
      _cellSize(cellSize),
      _clearance(clearance),
      _columns(std::max(1, static_cast<int>(std::ceil(area.Size().x / cellSize)))),
      _rows(std::max(1, static_cast<int>(std::ceil(area.Size().y / cellSize)))),
      _blocked(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0) {}

void WalkPlanner::AddBox(const engine::Bounds2D& box) { Block(box, _clearance); }

void WalkPlanner::AddCircle(const WalkCircle& circle) { Block({circle.center, {}}, circle.radius + _clearance); }

void WalkPlanner::Block(const engine::Bounds2D& box, float reach) {
  const engine::Vector2 low = box.Min() - engine::Vector2{reach, reach} - _origin;
  const engine::Vector2 high = box.Max() + engine::Vector2{reach, reach} - _origin;
  // Clamped to the grid; for a shape wholly outside, the first index ends up above the last and
  // nothing is marked.
  const int firstColumn = std::max(0, static_cast<int>(std::floor(low.x / _cellSize)));
  const int lastColumn = std::min(_columns - 1, static_cast<int>(std::floor(high.x / _cellSize)));
  const int firstRow = std::max(0, static_cast<int>(std::floor(low.y / _cellSize)));
  const int lastRow = std::min(_rows - 1, static_cast<int>(std::floor(high.y / _cellSize)));
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const engine::Vector2 middle = Middle({column, row});
      // The gap between middle and box on this axis, 0 when they overlap. With extents 2 and reach
      // 3, a middle 4 off on both axes gives 4 + 4 < 9 and is blocked; 4.5 off gives 12.5 and
      // stays free, so corners are rounded.
      const float dx = std::max(std::fabs(middle.x - box.center.x) - box.extents.x, 0.0f);
      const float dy = std::max(std::fabs(middle.y - box.center.y) - box.extents.y, 0.0f);
      if (dx * dx + dy * dy < reach * reach) _blocked[static_cast<std::size_t>(Index({column, row}))] = 1;
    }
  }
}

std::optional<WalkPlanner::Cell> WalkPlanner::CellAt(engine::Vector2 point) const {
  // Floor, because a cast alone would pull -0.5 into column 0. The range is tested before the cast
  // to int, in a form that NaN fails too.
  const float column = std::floor((point.x - _origin.x) / _cellSize);
  const float row = std::floor((point.y - _origin.y) / _cellSize);
  if (!(column >= 0.0f && column < static_cast<float>(_columns) && row >= 0.0f && row < static_cast<float>(_rows))) {
    return std::nullopt;
  }
  return Cell{static_cast<int>(column), static_cast<int>(row)};
}

engine::Vector2 WalkPlanner::Middle(Cell cell) const {
  return _origin + engine::Vector2{(static_cast<float>(cell.column) + 0.5f) * _cellSize,
                                   (static_cast<float>(cell.row) + 0.5f) * _cellSize};
}

bool WalkPlanner::IsFreeCell(int column, int row) const {
  return column >= 0 && column < _columns && row >= 0 && row < _rows &&
         _blocked[static_cast<std::size_t>(Index({column, row}))] == 0;
}

bool WalkPlanner::IsFree(engine::Vector2 point) const {
  const auto cell = CellAt(point);
  return cell && IsFreeCell(cell->column, cell->row);
}

std::optional<engine::Vector2> WalkPlanner::NearestFree(engine::Vector2 point) const {
  if (IsFree(point)) return point;
  std::optional<engine::Vector2> nearest;
  float nearestSquared = std::numeric_limits<float>::infinity();
  for (int row = 0; row < _rows; ++row) {
    for (int column = 0; column < _columns; ++column) {
      if (!IsFreeCell(column, row)) continue;
      const float squared = (Middle({column, row}) - point).SquaredLength();
      // Strictly nearer, so among equally near cells the first in row order wins.
      if (squared < nearestSquared) nearestSquared = squared, nearest = Middle({column, row});
    }
  }
  return nearest;
}

std::optional<std::vector<engine::Vector2>> WalkPlanner::FindPath(engine::Vector2 start, engine::Vector2 goal) const {
  const auto goalCell = CellAt(goal);
  if (!goalCell || !IsFreeCell(goalCell->column, goalCell->row)) return std::nullopt;
  const auto entry = NearestFree(start);
  if (!entry) return std::nullopt;
  const Cell first = *CellAt(*entry);

  // A* over the cells, in cell units; ties of the estimate go to the cell found later.
  const std::size_t count = _blocked.size();
  std::vector<float> cost(count, std::numeric_limits<float>::infinity());
  std::vector<int> cameFrom(count, -1);
  using Open = std::pair<float, int>;
  // Smallest estimate on top; equal estimates compare by cell index, the lower first.
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  const int goalIndex = Index(*goalCell);
  cost[static_cast<std::size_t>(Index(first))] = 0.0f;
  open.emplace(OctileDistance(goalCell->column - first.column, goalCell->row - first.row), Index(first));
  bool reached = false;
  while (!open.empty()) {
    const auto [estimate, index] = open.top();
    open.pop();
    // Stops when the goal is taken out, not when it is first reached: a cheaper way to it may
    // still be waiting in the queue.
    if (index == goalIndex) {
      reached = true;
      break;
    }
    const Cell cell{index % _columns, index / _columns};
    const float here = cost[static_cast<std::size_t>(index)];
    // A cell is queued again whenever its cost drops, and the older entries stay behind. One
    // queued at cost 3 and since improved to 2.41 is skipped here; the small margin absorbs float
    // rounding.
    if (estimate - OctileDistance(goalCell->column - cell.column, goalCell->row - cell.row) > here + 1e-3f) continue;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || !IsFreeCell(cell.column + dx, cell.row + dy)) continue;
        if (dx != 0 && dy != 0 && (!IsFreeCell(cell.column + dx, cell.row) || !IsFreeCell(cell.column, cell.row + dy)))
          continue;
        const Cell next{cell.column + dx, cell.row + dy};
        const float through = here + (dx != 0 && dy != 0 ? DIAGONAL : 1.0f);
        const auto nextIndex = static_cast<std::size_t>(Index(next));
        if (through >= cost[nextIndex]) continue;
        cost[nextIndex] = through;
        cameFrom[nextIndex] = index;
        open.emplace(through + OctileDistance(goalCell->column - next.column, goalCell->row - next.row), Index(next));
      }
    }
  }
  if (!reached) return std::nullopt;

  std::vector<engine::Vector2> points;
  // Starts at the goal cell's predecessor, since the exact goal is appended below in place of that
  // cell's middle. The first cell keeps -1 and ends the walk.
  for (int index = cameFrom[static_cast<std::size_t>(goalIndex)]; index != -1;
       index = cameFrom[static_cast<std::size_t>(index)]) {
    points.push_back(Middle({index % _columns, index / _columns}));
  }
  std::reverse(points.begin(), points.end());
  // Start and goal share a cell, so there was no predecessor to collect.
  if (points.empty()) points.push_back(*entry);
  points.front() = *entry;
  points.push_back(goal);
  std::vector<engine::Vector2> way = Shorten(points);
  // A start in a free cell walks straight on; one off the free cells goes to its entry.
  if (IsFree(start)) way.erase(way.begin());
  return way;
}

bool WalkPlanner::Sees(engine::Vector2 from, engine::Vector2 to) const {
  const float length = engine::Vector2::Distance(from, to);
  // At least one sample interval, so that equal points do not divide by zero below.
  const int samples = std::max(1, static_cast<int>(std::ceil(length / _cellSize * SIGHT_SAMPLES_PER_CELL)));
  for (int i = 0; i <= samples; ++i) {
    if (!IsFree(from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples)))) return false;
  }
  return true;
}

std::vector<engine::Vector2> WalkPlanner::Shorten(const std::vector<engine::Vector2>& points) const {
  std::vector<engine::Vector2> kept{points.front()};
  std::size_t at = 0;
  while (at + 1 < points.size()) {
    // The neighbouring point is accepted untested, so the loop always advances; further ones are
    // tried until the first that is out of sight.
    std::size_t next = at + 1;
    while (next + 1 < points.size() && Sees(points[at], points[next + 1])) ++next;
    kept.push_back(points[next]);
    at = next;
  }
  return kept;
}

}  // namespace app

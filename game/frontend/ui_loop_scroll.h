// UILoopScroll: the recycling scroll list. A long vertical list (or grid) of data items in a scroll view
// keeps only a few item views alive: the scroll content holds one empty placeholder (a cell) for every
// slot of the list, in rows and columns, and a pool of initLine x n item views (the view's lines plus
// setMoreNum spare lines) moves from cell to cell as the player scrolls. Whenever a view lands in a cell
// the owner's item callback gets the view's transform and the cell's data index and fills the view. The
// leaderboard panel shows its rows with it.
//
// Layout (W the width of the scroll view's size, H the height of its rect, (cw, ch) the cell size,
// (px, py) the gaps, (lm, rm) the side margins, n the columns, rowStep = ch + py; 5 units above the first
// row and below the last):
//   rows(num) = ceil(num / n); initLine = ceil((H - 10) / rowStep) + setMoreNum;
//   cells = max(initLine, rows(num)) * n; cell i at x = pvx*cw + lm + (cw + px)*(i mod n),
//   y = -(pvy*ch + 5 + rowStep*(i div n)) from the content's top-left corner, (pvx, pvy) the cell's
//   pivot; content height = rowStep*rows + 5 - py + 5; multi = rowStep / (ch + rowStep*(rows - 1) + 10 - H),
//   the normalized scroll distance of one row.
//
// When every row fits in the view (that denominator is 0 or less) nothing recycles: every row has its
// view, multi is 0 and scrolling moves no view. A Refresh that meets a taller view than initScroll did
// grows the pool to initLine x n views, laid out from the top and then stepped to the scroll position.
//
// The owner's callback also gets indices at or beyond the item count (the first fill covers every view,
// and a view may land in the cell just after the last row): it leaves such a view unchanged or hides it.
// Cells must have no children but the item views: the recycling finds the pool's run of cells by
// counting their children. Main thread only, like every component.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace reef {
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace reef

namespace tidekeep {

class LoopScrollIcon;

class UILoopScroll final : public reef::Component {
  public:
    /// The scroll view: a RectTransform and a ScrollRect. Its size's width decides the column count, its
    /// rect's height is the view height H. (Scene.)
    reef::Ref<reef::Transform> trans;
    /// Template of a cell: an empty placeholder; its rect's pivot enters the cell positions. (Scene.)
    reef::Template iconParent;
    /// Template of an item view; its rect's size is the cell size. (Scene.)
    reef::Template icon;
    /// The scroll content: the cells are its children; its height is set to fit every row. (Scene.)
    reef::Ref<reef::Transform> _iconParentparent;
    /// Gap between cells: x between columns, y between rows (units of the content).
    reef::Vec2 ceilPadding{};
    /// Margins: x on the left, y on the right.
    reef::Vec2 ceilLeftRight{};
    /// The cells; entry i is cell i.
    std::vector<reef::Ref<reef::GameObject>> loopParentTable;
    /// The item views, topmost first.
    std::vector<reef::Ref<reef::GameObject>> loopiconTable;
    /// The item views' index components; entry i belongs to entry i of loopiconTable.
    std::vector<reef::Ref<LoopScrollIcon>> scroll_icon_table;
    /// The owner's item callback: (item view, data index).
    std::function<void(reef::Transform&, int32_t)> SetIndexFunc;
    /// The cell size (width, height), from the item view's rect.
    reef::Vec2 ceilVec{};
    /// Spare lines of item views beyond those that fit in the view; half of it (rounded down) is the
    /// number of rows kept above and below the visible ones.
    int32_t setMoreNum = 2;
    /// Laid out: scroll events are handled only while set.
    bool isInitNum = false;
    /// Scratch flag of the recycling step.
    bool isChange = false;
    /// The top visible row, as last handled.
    int32_t nowIndex = 0;
    /// Normalized scroll distance of one row (0 when every row fits).
    float multi = 0.0f;
    /// Lines of item views: visible lines + setMoreNum.
    int32_t initLine = 0;
    /// Columns n, at least 1.
    int32_t constraintCount = 0;
    /// Data rows.
    int32_t allheight = 0;
    /// Item count.
    int32_t allCount = 0;

    /// Checks what the scene must give the list (a set-up error names the field).
    void OnCreate() override;
    /// First call: stores the item callback and the cell size, and listens to the scroll view.
    void Init(std::function<void(reef::Transform&, int32_t)> _SetIndexFunc);
    /// Second call, once: builds the cells and the pool for `num` items and fills every view.
    void initScroll(int32_t num);
    /// Rebuilds the list for `num` items: with `isTop` scrolled to the top, otherwise at the same scroll
    /// position (or the bottom, if it was there) with every view filled again.
    void Refresh(int32_t num, bool isTop);
    /// The recycling step for the normalized scroll position `vec` (y: 1 top, 0 bottom).
    void ChangeScrollRect(reef::Vec2 vec);
    /// Pool entry `index`, or a new instance of `_obj` appended to the pool; shown, made a child of
    /// `_list` at its pivot, scale 1.
    reef::GameObject& PoolObject(int32_t index, std::vector<reef::Ref<reef::GameObject>>& pool_select,
                                 const reef::Template& _obj, reef::Transform& _list);

  private:
    reef::RectTransform& viewRect() const;
    reef::ScrollRect& scrollView() const;
    /// rows(num).
    int32_t Rows(int32_t num) const;
    /// initLine for the view's current height.
    int32_t LinesFor(float viewHeight) const;
    /// Cells 0 .. count - 1 from the pool, shown and anchored as the layout says.
    void LayCells(int32_t count);
    /// The content's height for allheight rows, then multi.
    void FitContent();
    /// Views 0 .. initLine x n - 1 into cells 0 .. initLine x n - 1, each given its cell's index.
    void LayViewsFromTop();
    /// Moves `view` into `cell`, at the cell's pivot.
    void PutInCell(reef::GameObject& view, reef::Transform& cell);
};

}  // namespace tidekeep

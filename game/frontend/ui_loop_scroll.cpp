/*
 * Lays out a grid of cells for all data rows and moves a small pool of item views between them as
 * the list scrolls. Init stores the item callback and measures the first view; initScroll then
 * fixes the column count and makes the views, and Refresh lays everything again for a new entry
 * count. Scroll events reach ChangeScrollRect, which takes views from one end of the run to the
 * other. The tables of views and of their index components share one order, topmost view first, so
 * they must be rotated together.
 */
#include "game/frontend/ui_loop_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/frontend/loop_scroll_icon.h"

namespace tidekeep {
namespace {

// The content's fixed margins above the first row and below the last, together.
constexpr float kTopAndBottom = 10.0f;
constexpr float kTop = 5.0f;

int32_t Floor(float v) {
    return static_cast<int32_t>(std::floor(v));
}

// What a zero local position is for a UI object: its pivot on its parent's pivot, whatever its anchors.
void ToParentPivot(reef::RectTransform& rt) {
    // A parent without a RectTransform counts as having its pivot in the middle.
    reef::Vec2 parentPivot{0.5f, 0.5f};
    if (const reef::Transform* p = rt.transform().parent())
        if (const auto* prt = p->owner().Get<reef::RectTransform>()) parentPivot = prt->pivot;
    const reef::Vec2 parentSize = rt.ParentLayout().local.size();
    // The point the offset is measured from: the spot between the two anchors that the pivot
    // picks. With both anchors at (0, 1) in a 200 by 100 parent with a centred pivot, the offset
    // becomes (100, -50), the parent's middle.
    const reef::Vec2 own{rt.anchorLow.x + (rt.anchorHigh.x - rt.anchorLow.x) * rt.pivot.x,
                         rt.anchorLow.y + (rt.anchorHigh.y - rt.anchorLow.y) * rt.pivot.y};
    rt.anchorOffset = {(parentPivot.x - own.x) * parentSize.x, (parentPivot.y - own.y) * parentSize.y};
}

// A cell that is gone gives -1, so that the searches in ChangeScrollRect take it neither for an
// empty cell (0) nor for one holding a view (1). This also means that the cell template must have
// no children of its own.
int32_t ChildCount(const reef::Ref<reef::GameObject>& cell) {
    const reef::GameObject* g = cell.Get();
    return g ? g->transform().numChildren() : -1;
}

}  // namespace

// OnCreate has checked that trans carries both components, so this and scrollView dereference
// without a test.
reef::RectTransform& UILoopScroll::viewRect() const {
    return *trans->owner().Get<reef::RectTransform>();
}

reef::ScrollRect& UILoopScroll::scrollView() const {
    return *trans->owner().Get<reef::ScrollRect>();
}

int32_t UILoopScroll::Rows(int32_t num) const {
    // Rounds up, so a part-filled last row counts: 7 entries in 3 columns give 3 rows.
    const int32_t n = std::max(constraintCount, 1);
    return num <= 0 ? 0 : (num + n - 1) / n;
}

int32_t UILoopScroll::LinesFor(float viewHeight) const {
    const float rowStep = ceilVec.y + ceilPadding.y;
    // Part of a row counts as a whole one: a view 510 high with a row step of 100 gives 5 rows,
    // plus the setMoreNum spare rows that let views move before they are seen.
    const int32_t visible =
        rowStep > 0.0f ? static_cast<int32_t>(std::ceil((viewHeight - kTopAndBottom) / rowStep)) : 1;
    return std::max(visible, 0) + setMoreNum;
}

// Returns pool entry `index`, active and centred on `_list`, making it if needed. A new entry goes
// to the end of the pool, so indexes must be asked for in ascending order without gaps.
reef::GameObject& UILoopScroll::PoolObject(int32_t index,
                                           std::vector<reef::Ref<reef::GameObject>>& pool_select,
                                           const reef::Template& _obj, reef::Transform& _list) {
    reef::GameObject* obj = nullptr;
    if (index < static_cast<int32_t>(pool_select.size())) obj = pool_select[static_cast<size_t>(index)].Get();
    if (!obj) {
        obj = engine().Instantiate(_obj, _list).Get();
        if (index < static_cast<int32_t>(pool_select.size())) {
            pool_select[static_cast<size_t>(index)] = obj;  // an entry destroyed from outside is made again
        } else {
            pool_select.emplace_back(obj);
        }
    }
    obj->SetActiveFlag(true);
    obj->transform().SetParent(&_list, true);
    obj->transform().SetLocalScale({1, 1, 1});
    obj->transform().SetLocalPosition({0, 0, 0});
    if (auto* rt = obj->Get<reef::RectTransform>()) ToParentPivot(*rt);
    return *obj;
}

// Moves a view without touching its active flag: one that the item callback hid stays hidden until
// the callback shows it again, so SetIndex has to follow.
void UILoopScroll::PutInCell(reef::GameObject& view, reef::Transform& cell) {
    view.transform().SetParent(&cell, true);
    view.transform().SetLocalPosition({0, 0, 0});
    if (auto* rt = view.Get<reef::RectTransform>()) ToParentPivot(*rt);
}

void UILoopScroll::OnCreate() {
    Require(trans, "trans");
    RequireThat(trans->owner().Get<reef::RectTransform>() && trans->owner().Get<reef::ScrollRect>(), "trans",
                "needs a RectTransform and a ScrollRect (the scroll view)");
    Require(iconParent, "iconParent");
    Require(icon, "icon");
    Require(_iconParentparent, "_iconParentparent");
    RequireThat(_iconParentparent->owner().Get<reef::RectTransform>() != nullptr, "_iconParentparent",
                "needs a RectTransform (the scroll content)");
}

void UILoopScroll::Init(std::function<void(reef::Transform&, int32_t)> _SetIndexFunc) {
    SetIndexFunc = std::move(_SetIndexFunc);
    // A template is a builder, so the item view's size is read from the first view, built here; it is
    // pool entry 0 from now on, hidden until the list is laid out.
    reef::GameObject& first = PoolObject(0, loopiconTable, icon, *_iconParentparent);
    first.SetActiveFlag(false);
    const auto* rt = first.Get<reef::RectTransform>();
    ceilVec = rt ? rt->extraSize : reef::Vec2{};
    // The handler holds a Ref, not a bare pointer, so an event arriving after this component is
    // gone does nothing.
    reef::Ref<UILoopScroll> self(this);
    scrollView().onChange.Add([self](reef::Vec2 vec) {
        if (self && self->isInitNum) self->ChangeScrollRect(vec);
    });
}

void UILoopScroll::LayCells(int32_t count) {
    const reef::Vec2 cell = ceilVec;
    const int32_t n = constraintCount;
    const float rowStep = cell.y + ceilPadding.y;
    for (int32_t i = 0; i < count; ++i) {
        reef::GameObject& c = PoolObject(i, loopParentTable, iconParent, *_iconParentparent);
        auto* cellRect = c.Get<reef::RectTransform>();
        if (!cellRect) RequireFailed("iconParent", "builds cells without a RectTransform");
        reef::RectTransform& rt = *cellRect;
        // Anchored at the content's top-left corner, so x grows to the right and y is negative
        // downwards. With cells of 160 by 90, padding 10, a centred pivot, no left margin and 3
        // columns, cell 4 (column 1, row 1) lands at (250, -150).
        rt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rt.anchorOffset = {
            rt.pivot.x * cell.x + ceilLeftRight.x + (cell.x + ceilPadding.x) * static_cast<float>(i % n),
            -(rt.pivot.y * cell.y + kTop + rowStep * static_cast<float>(i / n))};
    }
}

void UILoopScroll::FitContent() {
    const float rowStep = ceilVec.y + ceilPadding.y;
    auto& content = *_iconParentparent->owner().Get<reef::RectTransform>();
    // The last row has no padding below it, hence the subtraction: 50 rows of height 90 with
    // padding 10 make 5000.
    content.extraSize.y = rowStep * static_cast<float>(allheight) + kTop - ceilPadding.y + kTop;
    const float H = viewRect().rectSize().y;
    // Content height less view height. For those 50 rows in a view 510 high it is 4490, and multi,
    // the share of the scroll range that one row takes, is 100 / 4490, about 0.022.
    const float scrollable = ceilVec.y + rowStep * static_cast<float>(allheight - 1) + kTopAndBottom - H;
    // Every row fits in the view: there is nothing to scroll and nothing to recycle.
    multi = scrollable > 0.0f ? rowStep / scrollable : 0.0f;
}

void UILoopScroll::initScroll(int32_t num) {
    const float W = viewRect().extraSize.x;
    const float H = viewRect().rectSize().y;
    const float cw = ceilVec.x;
    const float px = ceilPadding.x;
    const float across = px + cw;
    // One padding is added to the width because n columns have only n - 1 gaps: 500 wide with
    // cells of 160 and padding 10 gives 510 / 170 = 3 columns.
    int32_t n = across > 0.0f ? Floor((W - ceilLeftRight.x - ceilLeftRight.y + px) / across) : 1;
    if (n < 2) n = 1;
    constraintCount = n;
    engine().log().Debug("-----sizeDeltaY = {}", H);
    initLine = LinesFor(H);
    // At least initLine rows of cells, even for a short list, because the loop below puts one view
    // into each of the first initLine * n cells.
    LayCells(std::max(initLine, Rows(num)) * n);
    for (int32_t i = 0; i < initLine * n; ++i) {
        reef::Transform& cell = loopParentTable[static_cast<size_t>(i)]->transform();
        reef::GameObject& item = PoolObject(i, loopiconTable, icon, cell);
        auto& index = item.Add<LoopScrollIcon>();
        index.indexFunc = SetIndexFunc;
        index.SetIndex(i);
        scroll_icon_table.emplace_back(index);
    }
    allCount = num;
    allheight = Rows(num);
    FitContent();
    nowIndex = 0;
    isInitNum = true;
}

void UILoopScroll::LayViewsFromTop() {
    const int32_t views = initLine * constraintCount;
    // A view that has no index component yet was just made by PoolObject; the others keep theirs
    // and only get a new index. Both paths call the item callback.
    for (int32_t i = 0; i < views; ++i) {
        reef::Transform& cell = loopParentTable[static_cast<size_t>(i)]->transform();
        reef::GameObject& item = PoolObject(i, loopiconTable, icon, cell);
        if (!item.Get<LoopScrollIcon>()) {
            auto& index = item.Add<LoopScrollIcon>();
            index.indexFunc = SetIndexFunc;
            index.SetIndex(i);
            scroll_icon_table.emplace_back(index);
        } else {
            scroll_icon_table[static_cast<size_t>(i)]->SetIndex(i);
        }
    }
}

void UILoopScroll::Refresh(int32_t num, bool isTop) {
    // SetScrollPosition below may raise scroll events; they are ignored until the cells, the views
    // and nowIndex agree again.
    isInitNum = false;
    // LayCells switches on again just the cells it needs, so those left over from a longer list
    // stay hidden. The column count is kept from initScroll.
    for (const reef::Ref<reef::GameObject>& cell : loopParentTable)
        if (cell) cell->SetActiveFlag(false);
    const int32_t viewsBefore = static_cast<int32_t>(loopiconTable.size());
    initLine = LinesFor(viewRect().rectSize().y);
    allCount = num;
    allheight = Rows(num);
    LayCells(std::max(initLine, allheight) * constraintCount);
    FitContent();
    reef::ScrollRect& scroll = scrollView();
    if (isTop) {
        scroll.SetScrollPosition({1.0f, 1.0f});
        nowIndex = 0;
        LayViewsFromTop();
    } else {
        const reef::Vec2 p = scroll.scrollPosition();
        const bool atBottom = p.y <= 0.0f;
        // A taller view needs more views than the pool has: they are made and the whole pool is laid
        // from the top, as at the bottom, and then stepped to where the view is. When every row fits,
        // every view goes back to its row, wherever the run had moved to.
        const bool grows = viewsBefore < initLine * constraintCount;
        if (atBottom) scroll.SetScrollPosition({1.0f, 0.0f});
        if (atBottom || grows || multi == 0.0f) {
            nowIndex = 0;
            LayViewsFromTop();
        }
        // Called directly because the event handler is shut off here.
        ChangeScrollRect({p.x, atBottom ? 0.0f : p.y});
        // Views that did not move still need filling again, since the data behind an unchanged
        // index may be new.
        for (const reef::Ref<LoopScrollIcon>& index : scroll_icon_table)
            if (index) index->SetNormalIndex();
    }
    isInitNum = true;
}

void UILoopScroll::ChangeScrollRect(reef::Vec2 vec) {
    isChange = false;
    const float m = multi;
    // Every row has its view: nothing moves.
    if (!(m > 0.0f) || !std::isfinite(m)) return;
    // The scroll position is 1 at the top and 0 at the bottom; y runs the other way, so y / m is
    // the number of rows scrolled past.
    float y = 1.0f - vec.y;
    const int32_t h = setMoreNum / 2;
    const int32_t n = constraintCount;
    if (nowIndex == Floor(y / m)) return;
    y = std::clamp(y, 0.0f, 1.0f);

    // The run starts h rows above the first visible row, so nothing moves during the first h rows.
    // With setMoreNum 2, h is 1: a jump from row 0 to row 4 raises nowIndex to 1, gives d = 3, and
    // the run then starts at row 3.
    if (Floor(y / m) - nowIndex >= 1 && y > m * static_cast<float>(h)) {
        // Scrolling down: views leave the top of the run for the first empty cell below it.
        y = std::min(y, 1.0f - m * static_cast<float>(h));
        nowIndex = std::max(nowIndex, h);
        const int32_t d = Floor(y / m) - nowIndex;
        isChange = true;
        // Each pass moves one view, so d rows of n columns take n * d passes. The target is the
        // first empty cell after an occupied one; empty cells above the run are passed over.
        for (int32_t pass = 0; pass < n * d; ++pass) {
            isChange = false;
            int32_t f = -1;
            bool afterOne = false;
            for (int32_t i = 0; i < static_cast<int32_t>(loopParentTable.size()); ++i) {
                const int32_t children = ChildCount(loopParentTable[static_cast<size_t>(i)]);
                if (children == 1) afterOne = true;
                if (children == 0 && afterOne) {
                    isChange = true;
                    f = i;
                    break;
                }
            }
            if (!isChange || f > n * allheight) continue;
            std::rotate(loopiconTable.begin(), loopiconTable.begin() + 1, loopiconTable.end());
            std::rotate(scroll_icon_table.begin(), scroll_icon_table.begin() + 1, scroll_icon_table.end());
            PutInCell(*loopiconTable.back(), loopParentTable[static_cast<size_t>(f)]->transform());
            // Cell number and data index are the same. In a part-filled last row the index can lie
            // past the last entry, which the item callback has to handle.
            scroll_icon_table.back()->SetIndex(f);
        }
    }
    if (nowIndex - Floor(y / m) >= 1) {
        // Scrolling up: views leave the bottom of the run for the empty cell just above it.
        y = std::min(y, 1.0f - m * static_cast<float>(h));
        y = std::max(y, m * static_cast<float>(h));
        nowIndex = std::min(nowIndex, allheight - h);
        const int32_t d = nowIndex - Floor(y / m);
        isChange = true;
        for (int32_t pass = 0; pass < n * d; ++pass) {
            int32_t j = -1;
            // The first occupied cell is the top of the run. If that is cell 0, there is no room
            // above and the pass does nothing.
            for (int32_t i = 0; i < static_cast<int32_t>(loopParentTable.size()); ++i) {
                if (ChildCount(loopParentTable[static_cast<size_t>(i)]) == 1) {
                    j = i;
                    break;
                }
            }
            if (j <= 0) continue;
            // Rotating backwards brings the bottom view to the front of both tables, which keeps
            // them in cell order.
            std::rotate(loopiconTable.rbegin(), loopiconTable.rbegin() + 1, loopiconTable.rend());
            std::rotate(scroll_icon_table.rbegin(), scroll_icon_table.rbegin() + 1, scroll_icon_table.rend());
            PutInCell(*loopiconTable.front(), loopParentTable[static_cast<size_t>(j - 1)]->transform());
            scroll_icon_table.front()->SetIndex(j - 1);
        }
    }
    // Taken from the clamped y, so near either end nowIndex stays about h rows short of the true
    // position, matching where the run stopped.
    const int32_t k = Floor(y / m);
    if (k >= 0) nowIndex = k;
}

}  // namespace tidekeep

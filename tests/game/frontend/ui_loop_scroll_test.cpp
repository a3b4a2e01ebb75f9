// UILoopScroll: the first fill, columns and rows, cells where the layout puts them, recycling while
// scrolling both ways through the real scroll view, Refresh at the bottom and to the top, a list whose
// rows all fit, a taller view at Refresh, and a list of 10,000 rows scrolled end to end.
#include "game/frontend/ui_loop_scroll.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/frontend/loop_scroll_icon.h"
#include "game/scenes/loop_scroll_assembly.h"
#include "tests/game/units/case_name.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {
namespace {

using reef::GameObject;
using reef::Transform;
using reef::Vec2;

// A one-column list 300 high with rows 50 high and 10 apart: 5 visible lines, 7 views.
constexpr LoopScrollLayout kTall{{400, 300}, {0, 10}, {0, 0}};
constexpr Vec2 kRow{400, 50};

class LoopScrollTest : public ::testing::Test {
  protected:
    reef::testing::Harness h;
    UILoopScroll* list = nullptr;
    int viewsMade = 0;
    std::vector<int32_t> calls;                  // every index the item callback got, in order
    std::map<const GameObject*, int32_t> shown;  // what each view shows now

    UILoopScroll& Make(const LoopScrollLayout& layout, Vec2 cell) {
        reef::Canvas& canvas = reef::CreateCanvas(h.world(), "Canvas");
        reef::Template row = LoopScrollItemTemplate("Row", cell, [this](GameObject&) { ++viewsMade; });
        {
            reef::World::BuildScope scope(h.world());  // assembled as a scene does: OnCreate sees it all
            list = &BuildLoopScroll(canvas.transform(), "List", layout, row);
        }
        list->Init([this](Transform& view, int32_t index) {
            calls.push_back(index);
            shown[&view.owner()] = index;
        });
        return *list;
    }
    reef::ScrollRect& scroll() { return *list->owner().Get<reef::ScrollRect>(); }
    /// Moves the view to vertical position `y` (1 top, 0 bottom) and runs the frame that reports it.
    void ScrollTo(float y) {
        scroll().SetVerticalScroll(y);
        h.Step();
    }
    void Frame(std::initializer_list<reef::InputEvent> events) {
        for (const reef::InputEvent& e : events) h.engine().input().Push(e);
        h.Step();
    }
    /// The vertical position whose top visible row is `row` (for a list of `rows` rows).
    float PositionOfRow(int32_t row) const { return 1.0f - (static_cast<float>(row) + 0.5f) * list->multi; }

    /// The cell that holds `view`, or -1.
    int32_t CellOf(const GameObject& view) const {
        for (size_t i = 0; i < list->loopParentTable.size(); ++i)
            if (view.transform().parent() == &list->loopParentTable[i]->transform())
                return static_cast<int32_t>(i);
        return -1;
    }

    /// Every row of data that the view shows, even partly, has a view that shows its index; the views sit
    /// in one run of consecutive cells, in the order of the pool.
    void ExpectViewShowsItsRows() {
        const reef::UiRect view = list->trans->owner().Get<reef::RectTransform>()->canvasRect();
        const float ch = list->ceilVec.y;
        const int32_t n = list->constraintCount;
        for (int32_t i = 0; i < list->allCount; ++i) {
            const GameObject& cell = *list->loopParentTable[static_cast<size_t>(i)];
            const float y = cell.Get<reef::RectTransform>()->canvasRect().center().y;
            if (y - ch / 2 >= view.max.y || y + ch / 2 <= view.min.y) continue;
            ASSERT_TRUE(cell.activeInTree()) << "cell " << i;
            ASSERT_EQ(cell.transform().numChildren(), 1)
                << "cell " << i << " of row " << i / n << " has no view";
            const GameObject& v = cell.transform().Child(0)->owner();
            EXPECT_EQ(v.Get<LoopScrollIcon>()->_index, i);
            EXPECT_EQ(shown.at(&v), i) << "the view in cell " << i << " was filled with another index";
        }
        int32_t previous = -1;
        for (const auto& v : list->loopiconTable) {
            const int32_t cell = CellOf(*v);
            if (previous >= 0) {
                EXPECT_EQ(cell, previous + 1) << "the views' run has a gap";
            }
            previous = cell;
        }
        for (size_t i = 0; i < list->loopiconTable.size(); ++i)
            EXPECT_EQ(list->scroll_icon_table[i]->owner().HandleSlot(), list->loopiconTable[i]->HandleSlot())
                << "entry " << i << " of the two tables belongs to different views";
    }
};

TEST_F(LoopScrollTest, TheThreeHundredHighListMakesSevenViewsAndFillsZeroToSixEvenWhenEmpty) {
    h.engine().log().SetLevel(reef::LogLevel::Debug);
    Make(kTall, kRow).initScroll(0);
    EXPECT_EQ(list->constraintCount, 1);
    EXPECT_EQ(list->initLine, 7);
    EXPECT_EQ(viewsMade, 7);
    EXPECT_EQ(list->loopParentTable.size(), 7u);
    EXPECT_EQ(calls, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list->allheight, 0);
    EXPECT_TRUE(list->isInitNum);
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Debug, "-----sizeDeltaY = 300"));
}

struct GridCase {
    const char* name;
    float viewWidth;
    float cellWidth;
    float gapX;
    Vec2 margins;
    int32_t items;
    int32_t columns;
    int32_t rows;
    int32_t cells;
};

class Grid : public LoopScrollTest, public ::testing::WithParamInterface<GridCase> {};

// n = floor((W - lm - rm + px) / (px + cw)), 1 below 2; rows = ceil(items / n); cells = max(7, rows) * n.
TEST_P(Grid, ColumnsRowsAndCellsFollowTheLayout) {
    const GridCase& c = GetParam();
    Make({{c.viewWidth, 300}, {c.gapX, 10}, c.margins}, {c.cellWidth, 50}).initScroll(c.items);
    EXPECT_EQ(list->constraintCount, c.columns);
    EXPECT_EQ(list->allheight, c.rows);
    EXPECT_EQ(static_cast<int32_t>(list->loopParentTable.size()), c.cells);
    EXPECT_EQ(viewsMade, 7 * c.columns);
    auto& content = *list->_iconParentparent->owner().Get<reef::RectTransform>();
    EXPECT_FLOAT_EQ(content.extraSize.y, 60.0f * static_cast<float>(c.rows) + 5 - 10 + 5);
    // Every cell at its place: anchored at the content's top-left corner, its pivot (the middle) at
    // x = 0.5 cw + lm + (cw + px) (i mod n), y = -(0.5 ch + 5 + 60 (i div n)).
    for (int32_t i = 0; i < c.cells; ++i) {
        const auto& rt = *list->loopParentTable[static_cast<size_t>(i)]->Get<reef::RectTransform>();
        EXPECT_EQ(rt.anchorLow, (Vec2{0, 1}));
        EXPECT_FLOAT_EQ(rt.anchorOffset.x, 0.5f * c.cellWidth + c.margins.x +
                                               (c.cellWidth + c.gapX) * static_cast<float>(i % c.columns));
        EXPECT_FLOAT_EQ(rt.anchorOffset.y, -(25.0f + 5.0f + 60.0f * static_cast<float>(i / c.columns)));
    }
    ExpectViewShowsItsRows();
}

INSTANTIATE_TEST_SUITE_P(
    LoopScroll, Grid,
    ::testing::Values(GridCase{"ThreeColumnsOfSevenMakeThreeRows", 440, 120, 20, {10, 10}, 7, 3, 3, 21},
                      GridCase{"ThreeColumnsOfSixMakeTwoRows", 440, 120, 20, {10, 10}, 6, 3, 2, 21},
                      GridCase{"RoomForOnePointNineColumnsIsOne", 400, 210, 0, {0, 0}, 5, 1, 5, 7},
                      GridCase{"TwoColumnsOfThirtyMakeFifteenRows", 400, 190, 20, {0, 0}, 30, 2, 15, 30},
                      GridCase{"MarginsTakeAColumnAway", 440, 120, 20, {60, 60}, 7, 2, 4, 14}),
    CaseName());

// Down and up through a list of 100 rows, by jumps of every size, through the scroll view's own event:
// the rows in the view always have their views, the pool never grows, and a jump moves at most one view
// per row passed.
TEST_F(LoopScrollTest, ScrollingDownAndUpKeepsEveryVisibleRowFilledWithTheSamePool) {
    Make(kTall, kRow).initScroll(100);
    h.Step();
    int32_t from = 0;
    for (int32_t row : {1, 2, 5, 17, 40, 39, 93, 94, 95, 60, 3, 0}) {
        const size_t before = calls.size();
        ScrollTo(PositionOfRow(row));
        SCOPED_TRACE("top row " + std::to_string(row));
        ExpectViewShowsItsRows();
        EXPECT_EQ(viewsMade, 7);
        EXPECT_LE(calls.size() - before, static_cast<size_t>(std::abs(row - from)));
        from = row;
    }
    EXPECT_EQ(CellOf(*list->loopiconTable.front()), 0) << "back at the top, the run starts at the first cell";
}

// What the scene must give the list: a missing piece is a set-up error that names it.
TEST_F(LoopScrollTest, AMissingPieceIsASetUpErrorNamingIt) {
    struct Case {
        const char* field;
        std::function<void(UILoopScroll&)> spoil;
    };
    const Case cases[] = {
        {"trans", [](UILoopScroll& l) { l.trans.Reset(); }},
        {"icon", [](UILoopScroll& l) { l.icon.reset(); }},
        {"iconParent", [](UILoopScroll& l) { l.iconParent.reset(); }},
        {"_iconParentparent", [](UILoopScroll& l) { l._iconParentparent.Reset(); }},
    };
    for (const Case& c : cases) {
        reef::Canvas& canvas = reef::CreateCanvas(h.world(), "Canvas");
        try {
            {
                reef::World::BuildScope scope(h.world());  // the checks run as the scope closes
                c.spoil(
                    BuildLoopScroll(canvas.transform(), "List", kTall, LoopScrollItemTemplate("Row", kRow)));
            }
            ADD_FAILURE() << c.field << ": no set-up error";
        } catch (const reef::SetupError& e) {
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(e.component(), "UILoopScroll");
        }
    }
}

TEST_F(LoopScrollTest, AScrollEventBeforeInitScrollDoesNothing) {
    Make(kTall, kRow);
    h.Step();
    ScrollTo(0.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(list->isInitNum);
}

// At the bottom, Refresh(count, false) lays the views out from the top again, steps them down to the
// bottom and fills every view once more.
TEST_F(LoopScrollTest, RefreshAtTheBottomLaysOutFromTheTopStepsDownAndRefillsEveryView) {
    Make(kTall, kRow).initScroll(50);
    h.Step();
    ScrollTo(0.0f);
    ExpectViewShowsItsRows();
    calls.clear();
    list->Refresh(50, false);
    // Laid from the top (0 .. 6), stepped down to the last rows, then every view refilled.
    ASSERT_GE(calls.size(), 14u);
    EXPECT_EQ(std::vector<int32_t>(calls.begin(), calls.begin() + 7),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    std::vector<int32_t> refilled(calls.end() - 7, calls.end());
    EXPECT_EQ(refilled, (std::vector<int32_t>{43, 44, 45, 46, 47, 48, 49}));
    EXPECT_FLOAT_EQ(scroll().verticalScroll(), 0.0f);
    EXPECT_TRUE(list->isInitNum);
    h.Step();
    ExpectViewShowsItsRows();
}

// In the middle, Refresh(count, false) keeps the position and fills every view again, in pool order.
TEST_F(LoopScrollTest, RefreshInTheMiddleKeepsThePositionAndRefillsEveryView) {
    Make(kTall, kRow).initScroll(50);
    h.Step();
    ScrollTo(PositionOfRow(20));
    const float at = scroll().verticalScroll();
    calls.clear();
    list->Refresh(50, false);
    EXPECT_EQ(calls, (std::vector<int32_t>{19, 20, 21, 22, 23, 24, 25}));
    EXPECT_FLOAT_EQ(scroll().verticalScroll(), at);
    ExpectViewShowsItsRows();
}

// Refresh(count, true) with a new count: at the top, views 0 .. 6 show indices 0 .. 6.
TEST_F(LoopScrollTest, RefreshToTheTopWithANewCountShowsTheFirstIndicesInPoolOrder) {
    for (int32_t newCount : {80, 20, 3}) {
        SCOPED_TRACE("new count " + std::to_string(newCount));
        Make(kTall, kRow).initScroll(50);
        h.Step();
        ScrollTo(PositionOfRow(30));
        list->Refresh(newCount, true);
        EXPECT_EQ(list->nowIndex, 0);
        EXPECT_EQ(list->allCount, newCount);
        for (int32_t i = 0; i < 7; ++i) {
            EXPECT_EQ(list->scroll_icon_table[static_cast<size_t>(i)]->_index, i);
            EXPECT_EQ(CellOf(*list->loopiconTable[static_cast<size_t>(i)]), i);
        }
        h.Step(60);  // a list that now fits springs back to its top
        const reef::UiRect view = list->trans->owner().Get<reef::RectTransform>()->canvasRect();
        EXPECT_NEAR(list->_iconParentparent->owner().Get<reef::RectTransform>()->canvasRect().max.y,
                    view.max.y, 0.5f)
            << "the list's top at the view's top";
        ExpectViewShowsItsRows();
        EXPECT_EQ(viewsMade, 7);
        h.engine().Destroy(list->owner());
        h.Step();
        viewsMade = 0;
    }
}

struct FitCase {
    const char* name;
    int32_t items;
};

class FittingList : public LoopScrollTest, public ::testing::WithParamInterface<FitCase> {};

// Rows that all fit in the view (5 rows fill the 300-high view exactly, where the scrollable height is
// zero): every row has its view, and no scrolling moves one.
TEST_P(FittingList, EveryRowHasItsViewAndScrollingMovesNothing) {
    Make(kTall, kRow).initScroll(GetParam().items);
    h.Step();
    EXPECT_EQ(list->multi, 0.0f);
    const std::vector<int32_t> firstFill = calls;
    for (float y : {0.0f, 0.4f, 1.0f, -0.5f, 1.5f}) {
        ScrollTo(y);
        list->ChangeScrollRect({0.0f, y});
        EXPECT_FALSE(list->isChange);
        EXPECT_EQ(list->nowIndex, 0);
    }
    const Vec2 at = list->trans->owner().Get<reef::RectTransform>()->canvasRect().center();
    Frame({reef::InputEvent::PointerMove(at), reef::InputEvent::Wheel(-3)});
    h.Step(30);
    EXPECT_EQ(calls, firstFill) << "no view moved";
    ExpectViewShowsItsRows();
}

INSTANTIATE_TEST_SUITE_P(LoopScroll, FittingList,
                         ::testing::Values(FitCase{"Empty", 0}, FitCase{"ThreeRows", 3},
                                           FitCase{"FiveRowsFillTheViewExactly", 5}),
                         CaseName());

// A long list scrolled down, then refreshed with a count whose rows all fit: each row gets its view back.
TEST_F(LoopScrollTest, AListThatNowFitsGetsItsViewsBackInItsRows) {
    Make(kTall, kRow).initScroll(60);
    h.Step();
    ScrollTo(PositionOfRow(25));
    list->Refresh(4, false);
    h.Step(40);  // the content springs back into the view
    EXPECT_EQ(list->multi, 0.0f);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(CellOf(*list->loopiconTable[static_cast<size_t>(i)]), i);
    ExpectViewShowsItsRows();
}

// A Refresh that meets a view taller than initScroll's grows the pool to the new initLine.
TEST_F(LoopScrollTest, ATallerViewAtRefreshGrowsThePoolToCoverIt) {
    for (bool isTop : {false, true}) {
        SCOPED_TRACE(isTop ? "to the top" : "in place");
        Make(kTall, kRow).initScroll(100);
        h.Step();
        ScrollTo(PositionOfRow(30));
        list->trans->owner().Get<reef::RectTransform>()->extraSize.y = 600;  // 10 visible lines
        list->Refresh(100, isTop);
        EXPECT_EQ(list->initLine, 12);
        EXPECT_EQ(viewsMade, 12);
        EXPECT_EQ(list->loopiconTable.size(), 12u);
        EXPECT_EQ(list->scroll_icon_table.size(), 12u);
        h.Step();
        ExpectViewShowsItsRows();
        ScrollTo(PositionOfRow(70));
        ExpectViewShowsItsRows();
        EXPECT_EQ(viewsMade, 12);
        h.engine().Destroy(list->owner());
        h.Step();
        viewsMade = 0;
    }
}

// 10,000 rows scrolled from the top to the bottom a few rows a frame and back up: only initLine x n
// views are ever made, and on the way down each index is shown once, in order.
TEST_F(LoopScrollTest, TenThousandRowsScrolledEndToEndWithSevenViews) {
    constexpr int32_t kRows = 10000;
    Make(kTall, kRow).initScroll(kRows);
    h.Step();
    const float step = 2.5f * list->multi;
    for (float y = 1.0f; y > 0.0f; y -= step) ScrollTo(y);
    ScrollTo(0.0f);
    EXPECT_EQ(viewsMade, 7);
    ASSERT_EQ(calls.size(), static_cast<size_t>(kRows));
    for (int32_t i = 0; i < kRows; ++i) ASSERT_EQ(calls[static_cast<size_t>(i)], i) << "call " << i;
    ExpectViewShowsItsRows();

    calls.clear();
    for (float y = 0.0f; y < 1.0f; y += step) ScrollTo(y);
    ScrollTo(1.0f);
    EXPECT_EQ(viewsMade, 7);
    ASSERT_EQ(calls.size(), static_cast<size_t>(kRows - 7));
    for (size_t i = 0; i < calls.size(); ++i)
        ASSERT_EQ(calls[i], kRows - 8 - static_cast<int32_t>(i)) << "call " << i;
    ExpectViewShowsItsRows();
}

// The player's own input: a drag of the list and the wheel over it recycle the views.
TEST_F(LoopScrollTest, DraggingAndTheWheelRecycleTheViews) {
    Make(kTall, kRow).initScroll(40);
    h.Step();
    const Vec2 at = list->trans->owner().Get<reef::RectTransform>()->canvasRect().center();
    Frame({reef::InputEvent::PointerMove(at), reef::InputEvent::PointerDown(at)});
    for (float dy = 20; dy <= 620; dy += 20) Frame({reef::InputEvent::PointerMove(at + Vec2{0, dy})});
    Frame({reef::InputEvent::PointerUp(at + Vec2{0, 620})});
    h.Step(120);  // it glides on and stops
    EXPECT_GE(list->nowIndex, 10) << "dragged up by more than ten rows";
    ExpectViewShowsItsRows();
    const int32_t afterDrag = list->nowIndex;
    Frame({reef::InputEvent::PointerMove(at), reef::InputEvent::Wheel(-5)});
    EXPECT_EQ(list->nowIndex, afterDrag + 5) << "five notches of 60 units: five rows";
    ExpectViewShowsItsRows();
    EXPECT_EQ(viewsMade, 7);
}

}  // namespace
}  // namespace tidekeep::testing

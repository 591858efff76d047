// SPDX-License-Identifier: GPL-2.0-or-later
// Map painting, hex picking, dragging and the information panel.
#include "game/fmain/map_view.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "forms/program.h"
#include "game/fmain/army_movement.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/settlement_panel.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/document_lookups.h"
#include "graphics/bitmap.h"
#include "text/delphi.h"

#include <algorithm>
#include <memory>

namespace vallorn::game {

using forms::MouseArgs;
using forms::MouseButton;

namespace {
// Line of the menu picture index with the picture of an empty hex.
constexpr int kNoTroopPicture = 59;
// At most this much black margin shows beside the dragged map.
constexpr int kDragMargin = 30;

// Restores mapDragging at the end of a drag step, also when painting fails.
class DragStep {
  public:
    // With the flag off, a mouse move that arrives while the step is still painting returns at the
    // first test of ilandMouseMove instead of starting a second step inside the first.
    explicit DragStep(bool& dragging) : dragging_(dragging) { dragging_ = false; }
    // Sets true rather than an earlier value, so a DragStep may be made only while a drag runs;
    // ilandMouseMove tests that first.
    ~DragStep() { dragging_ = true; }
    // A copy would switch the flag on a second time when it is destroyed, possibly after the drag
    // has ended.
    DragStep(const DragStep&) = delete;
    DragStep& operator=(const DragStep&) = delete;

  private:
    bool& dragging_;
};
} // namespace

// Cuts the map into vertical bands, two to a map column: even bands hold the even rows, odd bands
// the odd rows, which lie half a tile higher or lower. With tiles of 60 x 40, no scroll offset and
// a resource bar of 30, the point (90, 70) gives band 80 / 40 = 2 and row 40 / 40 * 2 = 2, so
// position (1, 2). The point (50, 90) gives band 40 / 40 = 1 and row (60 + 20) / 40 * 2 - 1 = 3,
// so position (0, 3).
sections::MapPosition pickMapPosition(const PickGeometry& g, std::int64_t x, std::int64_t y) {
    // Two thirds of the tile width; for a width of 0 or 1 this is 0, and the next division fails.
    const std::int64_t band = text::divide(checked::mul(2, g.tileWidth), 3, "Kachelbreite");
    // The shift by a sixth centres each band on its tile: for a width of 60 the first band covers
    // 10 to 49, and what lies beside it goes to the neighbouring bands.
    const std::int64_t c =
        text::divide(checked::sub(checked::sub(x, g.left), g.tileWidth / 6), band, "Kachelbreite");
    // Window points count from above the resource bar, the scroll offset from below it, so both
    // are taken off.
    const std::int64_t mapY = checked::sub(y, checked::add(g.top, g.resourceBar));
    std::int64_t row = 0;
    // Tests for != 0 and not == 1, because left of the map c can be negative and -1 % 2 is -1 in
    // C++.
    if (c % 2 != 0)
        row = checked::sub(
            checked::mul(text::divide(checked::add(mapY, g.tileHeight / 2), g.tileHeight, "Kachelh\xF6he"),
                         2),
            1);
    else
        row = checked::mul(text::divide(mapY, g.tileHeight, "Kachelh\xF6he"), 2);
    return {c / 2, row};
}

// The upper limit is applied last and so wins when the limits cross. Area 800 and picture 2000
// allow -1230 to 30, so a wanted -1500 becomes -1230. Area 800 and picture 500 give a lowest value
// of 270, and every wanted offset ends at 30: a small map stays at the top left.
int clampScrollOffset(int wanted, int areaSize, int pictureSize) {
    // Computed in 64 bits so that the subtraction cannot overflow an int.
    const std::int64_t lowest = std::int64_t{areaSize} - pictureSize - kDragMargin;
    return static_cast<int>(std::min<std::int64_t>(kDragMargin, std::max<std::int64_t>(wanted, lowest)));
}

// Takes references to controls found by name, so the map area, the resource bar and the
// information panel must exist before the MapView is built.
MapView::MapView(Tfmain& form)
    : form_(form), map_(form.control("iland")), resourceBar_(form.control("xresourc")),
      mapArea_(form.control("xmap")), owner_(form.control("Lnspieler")), unitType_(form.control("letyp")),
      units_(form.control("lazahl")), hitPoints_(form.control("llp")), experience_(form.control("lerfah")),
      attack_(form.control("langriff")), defence_(form.control("lvertei")), movement_(form.control("lmovep")),
      picture_(form.control("ieinheit")) {
    form.addOperation(
        "FormPaint",
        "paints the map picture at the scroll offset with black margins around it, while map input is on",
        [this] { FormPaint(); });
    form.addMouseOperation(
        "ilandMouseDown",
        "press on the map: picks the hex, selects it (left), arms a move order (right) or starts a drag",
        [this](const MouseArgs& m) { ilandMouseDown(m); });
    form.addMouseOperation("ilandMouseMove",
                           "while a drag runs: scrolls the map against the mouse in steps of 5 pixels",
                           [this](const MouseArgs& m) { ilandMouseMove(m); });
    form.addMouseOperation(
        "ilandMouseUp",
        "release on the map: sets the target hex, shows the selected troop, carries out an armed move order",
        [this](const MouseArgs& m) { ilandMouseUp(m); });
    form.addOperation(
        "ilandDblClick",
        "double click on the map: opens the city or resource view of the selected hex (estadtClick)",
        [this] { ilandDblClick(); });
    form.bindEvent(nullptr, forms::Event::Paint, "FormPaint");
    form.bindEvent(nullptr, forms::Event::MouseDown, "ilandMouseDown");
    form.bindEvent(nullptr, forms::Event::MouseMove, "ilandMouseMove");
    form.bindEvent(nullptr, forms::Event::MouseUp, "ilandMouseUp");
    form.bindEvent(nullptr, forms::Event::DblClick, "ilandDblClick");
    // A drag can end with the pointer over one of the bars. Only the flag is cleared there: no
    // target is set and no move order is carried out, unlike in ilandMouseUp.
    const auto endDrag = [this](const MouseArgs&) { form_.context().view.mapDragging = false; };
    form.addMouseOperation("xgmenuMouseUp", "release on the side bar: ends a drag of the map", endDrag);
    form.addMouseOperation("xresourcMouseUp", "release on the resource bar: ends a drag of the map", endDrag);
}

void MapView::FormPaint() {
    GameContext& context = form_.context();
    if (!context.view.mapInputEnabled) return;
    // The view paints the picture of iland at iland's position within the map
    // area and fills the margins black; the map picture lives as long as the
    // window, so the control may share it without owning it.
    forms::Control& land = map_;
    // The aliasing constructor with an empty owner gives a pointer that does not count references
    // and does not delete the bitmap.
    const std::shared_ptr<const Bitmap> picture(std::shared_ptr<const Bitmap>(), &context.view.mapPicture);
    // Shared pointers compare by the address they hold, so the picture is set at the first paint
    // and not again while that address stays the same.
    if (land.picture() != picture) land.setPicture(picture);
    // Whoever draws into the picture tells iland what changed; here only the
    // scroll position and size may move.
    land.setBounds(context.view.mapLeft, context.view.mapTop, context.view.mapPicture.width(),
                   context.view.mapPicture.height());
    form_.repaint();
}

// Built anew for each pick, so a scroll since the last event or another level is taken into
// account without a cache to refresh.
PickGeometry MapView::geometry() const {
    const GameContext& context = form_.context();
    const sections::MapDimensions map = sections::mapDimensions(context.level);
    return PickGeometry{context.view.mapLeft, context.view.mapTop, map.tileWidth, map.tileHeight,
                        resourceBar_.height()};
}

sections::MapPosition MapView::pick(const MouseArgs& mouse) const {
    return pickMapPosition(geometry(), mouse.x, mouse.y);
}

// A press only prepares; ilandMouseUp acts on it. It notes where a drag would start, decides
// whether a move order is armed, and then starts a drag or selects a hex.
void MapView::ilandMouseDown(const MouseArgs& mouse) {
    GameContext& context = form_.context();
    if (!context.view.mapInputEnabled) return;
    const int resourceBar = resourceBar_.height();
    // Keeps the pressed point relative to the picture together with the scroll offset at that
    // moment; ilandMouseMove computes each step from these four values.
    context.view.mapPress = {mouse.x - context.view.mapLeft, mouse.y - context.view.mapTop - resourceBar,
                             context.view.mapLeft, context.view.mapTop};
    // Has to read troopSelected before the next statement clears it; in the other order no move
    // order could be armed. The value is set anew at each press, so an order that was not carried
    // out does not outlast the next one.
    context.game.moveOrderPending =
        mouse.right && !mouse.left && context.game.troopSelected && !context.view.mapDragging;
    context.game.troopSelected = false;
    // A right press with Ctrl may also have armed a move order above. The drag takes precedence,
    // since ilandMouseUp carries out nothing while mapDragging is set.
    if ((mouse.button == MouseButton::Right && mouse.ctrl) ||
        (mouse.button == MouseButton::Middle && currentOptions(form_).middleButtonScroll) ||
        (mouse.left && mouse.right))
        context.view.mapDragging = true;
    if (mouse.left && !mouse.right) {
        context.game.selected = pick(mouse);
        // Set without looking whether a troop stands on the hex; on release showSelectedTroop
        // finds out and clears it again for an empty one.
        context.game.troopSelected = true;
    }
}

void MapView::ilandMouseMove(const MouseArgs& mouse) {
    GameContext& context = form_.context();
    if (!context.view.mapInputEnabled || !context.view.mapDragging) return;
    // Made only after the test above, since its destructor switches dragging on.
    const DragStep step(context.view.mapDragging);
    const int resourceBar = resourceBar_.height();
    const MapPress& press = context.view.mapPress;
    // Dividing by 10 before multiplying by 5 gives steps of 5 pixels and ignores less than 10
    // pixels of movement. Pressed at x 300 with offset -100, pictureX is 400; at x 247 the
    // difference is 400 - 100 - 247 = 53, which gives 25 and a new offset of -75. The current
    // offset is part of the sum, so a further event at the same point gives 78, then 35 and an
    // offset of -65: the map catches up with the mouse over several events.
    const int left = press.offsetLeft + (press.pictureX + context.view.mapLeft - mouse.x) / 10 * 5;
    const int top = press.offsetTop + (press.pictureY + context.view.mapTop + resourceBar - mouse.y) / 10 * 5;
    // Saves the repaint when the movement did not amount to a step.
    if (left == context.view.mapLeft && top == context.view.mapTop) return;
    const forms::Control& area = mapArea_;
    context.view.mapLeft = clampScrollOffset(left, area.width(), context.view.mapPicture.width());
    context.view.mapTop = clampScrollOffset(top, area.height(), context.view.mapPicture.height());
    FormPaint();
}

void MapView::ilandMouseUp(const MouseArgs& mouse) {
    GameContext& context = form_.context();
    if (!context.view.mapInputEnabled) return;
    // Set before the move order runs, and at the end of a drag too.
    context.game.target = pick(mouse);
    // At most one of the two actions follows from a press: selecting needs the left button, arming
    // an order needs it to be up.
    if (!context.view.mapDragging && context.game.troopSelected) showSelectedTroop();
    if (!context.view.mapDragging && context.game.moveOrderPending) form_.armyMovement().armyMoveOrder();
    // Cleared last, because both tests above must still see whether this release ends a drag.
    context.view.mapDragging = false;
}

void MapView::ilandDblClick() {
    if (form_.context().view.mapInputEnabled) form_.settlementPanel().estadtClick();
}

void MapView::resetTroopInfo() {
    owner_.setCaption("Niemandem");
    unitType_.setCaption("Keine Truppe");
    for (forms::Control* number : {&units_, &hitPoints_, &experience_, &attack_, &defence_, &movement_})
        number->setCaption("0");
    GameContext& context = form_.context();
    // Without a selected troop the next right press arms no move order, so an empty hex cannot
    // give one.
    context.game.troopSelected = false;
    context.game.moveOrderPending = false;
    loadMenuPicture(picture_, context, kNoTroopPicture);
}

// Fills the panel in one of two ways: exact numbers for a troop of the current player, rough ones
// for another player's. Owner, unit type and picture are shown for both.
void MapView::showSelectedTroop() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    const int entry = rules::findarmy(rules, context.game.selected);
    // A negative entry means that no troop stands on the selected hex; otherwise it is the base to
    // which the army line offsets are added.
    if (entry < 0) {
        resetTroopInfo();
        return;
    }
    const LevelDocument& level = context.level;
    const std::int64_t owner = text::strToInt(level.Get(entry + sections::army::kOwner));
    owner_
        .setCaption(level.SectionLine(sections::playerHeader(owner), sections::player::kName));
    const std::string& type = level.Get(entry + sections::army::kType);
    const LineStore& units = context.tables.figuresconfig;
    const int record = findUnit(units, type);
    unitType_.setCaption(lineAt(units, std::int64_t{record} + unit::kName));
    const UnitStats stats = unitStats(units, type);
    const std::int64_t size = text::strToInt(level.Get(entry + sections::army::kUnits));

    if (owner == context.game.currentPlayer) {
        const std::int64_t experience = text::strToInt(level.Get(entry + sections::army::kExperience));
        // Multiplies the value of one unit by the troop size first and then applies experience to
        // the product, with a divisor line of its own for attack and defence.
        const auto strength = [&](std::int64_t value, int divisorLine) {
            return withExperience(context.tables.uniconf, divisorLine, checked::mul(value, size), experience);
        };
        units_.setCaption(text::intToStr(size));
        hitPoints_.setCaption(text::intToStr(checked::mul(stats.hitPoints, size)));
        experience_.setCaption(text::intToStr(experience));
        attack_
            .setCaption(text::intToStr(strength(stats.attack, uniconf::kAttackExperienceDivisor)));
        defence_.setCaption(
            text::intToStr(strength(stats.defence, uniconf::kDefenceExperienceDivisor)));
        movement_.setCaption(level.Get(entry + sections::army::kMovementPoints) + "/" +
                                           text::intToStr(stats.speed));
    } else {
        // Another player's troop is shown as a size word with the least
        // number of units it stands for.
        const ArmySizeWord word = armySizeWord(context.tables.mengen, size);
        // The products below use this minimum in place of the true size, so they do not give it
        // away. A word that starts at 10 units with 5 hit points each shows "min. 50", whether 10
        // or 15 stand there. Experience is left out of attack and defence and shown as "?".
        const std::int64_t minimum = word.minimum;
        units_.setCaption(word.word);
        hitPoints_.setCaption("min. " + text::intToStr(checked::mul(stats.hitPoints, minimum)));
        experience_.setCaption("?");
        attack_.setCaption("min. " + text::intToStr(checked::mul(stats.attack, minimum)));
        defence_.setCaption("min. " + text::intToStr(checked::mul(stats.defence, minimum)));
        movement_.setCaption("max. " + text::intToStr(stats.speed));
    }
    pictures_.show(picture_, context,
                   bigFigure(lineAt(units, std::int64_t{record} + unit::kFigure)));
}

} // namespace vallorn::game

// SPDX-License-Identifier: GPL-2.0-or-later
// The research panel: its controls, the two lists, the description and
// researching.
#include "game/fmain/research_panel.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "document/sections.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"
#include "game/rules/research_rules.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <string>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

namespace {

// Shows the current player which technologies he can research and which he has, and carries out
// the research. eforschansichtClick derives both lists from the level document and keeps, beside
// each list box, a vector with the technology index of every row; the click handlers turn a chosen
// row into a technology through these vectors. eerforschenClick checks the choice against the
// document again, writes the new technology list and the remaining points, and then has the lists
// rebuilt.
constexpr const char* kNothingChosen = "--";
// The literal is split because a hex escape takes in every hex digit that follows, and the "c" of
// "chten" is one. The "g" after \xFC below is not, so that text needs no split.
constexpr const char* kChooseFirst = "Bitte markieren Sie zuerst eine Technologie, die Sie erforschen m\xF6"
                                     "chten";
constexpr const char* kNotEnoughPoints = "Sie haben nicht gen\xFCgend Forschungspunkte zum erforschen";

} // namespace

// The panel, the message line and the research label are looked up by name in the initialisers, so
// they must exist on the form before this object is made.
ResearchPanel::ResearchPanel(Tfmain& form)
    : form_(form), panel_(form.control("xerforschung")), message_(form.control("lmess")),
      researchBar_(form.control("lforschung2")) {
    addControls();
    form.addOperation("eforschClick", "opens the research panel with the lists of the current player",
                      [this] { eforschClick(); });
    form.addOperation("eforschansichtClick",
                      "research panel: rebuilds the lists of researchable and researched technologies and "
                      "clears the description",
                      [this] { eforschansichtClick(); });
    form.addOperation("lzuerfClick",
                      "research panel: shows description and cost of the chosen researchable technology",
                      [this] { lzuerfClick(); });
    form.addOperation("lerfClick",
                      "research panel: shows the description of the chosen researched technology",
                      [this] { lerfClick(); });
    form.addOperation("eerforschenClick",
                      "research panel: researches the chosen technology, paying its cost in research points",
                      [this] { eerforschenClick(); });
    form.addOperation("ok7Click", "closes the research panel and unlocks the side bar and the map",
                      [this] { ok7Click(); });
}

// The lists are 266 wide at 16 and 298, which leaves 16 between them and ends at 564. The memo and
// the labels below span the same 548 pixels.
void ResearchPanel::addControls() {
    Control& panel = panel_;
    // The return type is spelled out because a lambda would otherwise return the control by value,
    // and the addresses taken below need the one on the form.
    const auto addList = [&](const char* name, int left) -> Control& {
        return form_.add(ControlKind::ListBox, name, &panel)
            .setBounds(left, 50, 266, 176)
            .setColor(kFieldColour)
            .setFont(9, false, kPanelText);
    };
    addLabel(form_, "lzuerftitel", panel, 16, 28, 266, "zu erforschen:");
    toResearch_ = &addList("lzuerf", 16);
    addLabel(form_, "lerftitel", panel, 298, 28, 266, "bereits erforscht");
    researchedList_ = &addList("lerf", 298);
    description_ = &form_.add(ControlKind::Memo, "mtecdescr", &panel)
        .setBounds(16, 236, 548, 88)
        .setReadOnly(true)
        .setScrollBars(forms::ScrollBars::Vertical)
        .setColor(kFieldColour)
        .setFont(9, false, kPanelText)
        .addLine(kNothingChosen);
    cost_ = &addLabel(form_, "lteccosts", panel, 16, 332, 548, kNothingChosen);
    available_ = &addLabel(form_, "vtcp", panel, 16, 354, 548, "");
    addHiddenButton(form_, "eforschansicht");
}

// The lists are rebuilt before the panel opens, so it does not appear with those of the previous
// player.
void ResearchPanel::eforschClick() {
    eforschansichtClick();
    DialogFrame::open(form_, panel_);
}

void ResearchPanel::eforschansichtClick() {
    GameContext& context = form_.context();
    const LineStore& tecno = context.tables.tecno;
    const int player = context.game.currentPlayer;
    rules::ResearchLists lists = rules::researchLists(
        tecno, sections::playerLine(context.level, player, sections::player::kTechnologies),
        sections::playerIndexedLine(context.level, sections::kDevelopDisallow, player));
    Control& toResearch = *toResearch_;
    Control& done = *researchedList_;
    toResearch.clearItems();
    done.clearItems();
    showDescription(-1);
    // The points come from the side-bar label, not from the document, so that label has to be up
    // to date before this method runs.
    available_->setCaption("Vorhanden: " + researchBar_.caption());
    for (const int k : lists.researchable)
        toResearch.addItem(technologyAt(tecno, k).name);
    for (const int k : lists.researched)
        done.addItem(technologyAt(tecno, k).name);
    // Moved only now because the loops above still read the lists. Row i of a list box and element
    // i of its vector must name the same technology, so both are always refilled together.
    researchable_ = std::move(lists.researchable);
    researched_ = std::move(lists.researched);
}

// k is an index into the technology table, not a row of a list box; a negative one stands for no
// choice. For a real technology the cost label is left alone, and the caller has to set it.
void ResearchPanel::showDescription(int k) {
    Control& description = *description_;
    description.clearLines();
    if (k < 0) {
        description.addLine(kNothingChosen);
        cost_->setCaption(kNothingChosen);
        return;
    }
    const Technology technology = technologyAt(form_.context().tables.tecno, k);
    description.setLines(technologyDescription(form_.context().tables.technodc, technology.number));
}

void ResearchPanel::lzuerfClick() {
    const int index = toResearch_->itemIndex();
    // A negative index means that no row is chosen. The upper bound keeps the subscript below
    // inside the vector.
    if (index < 0 || index >= static_cast<int>(researchable_.size())) return;
    const int k = researchable_[static_cast<std::size_t>(index)];
    showDescription(k);
    cost_->setCaption("Ben\xF6tigt: " + technologyAt(form_.context().tables.tecno, k).cost +
                    " Forschungspunkte");
}

void ResearchPanel::lerfClick() {
    const int index = researchedList_->itemIndex();
    if (index < 0 || index >= static_cast<int>(researched_.size())) return;
    showDescription(researched_[static_cast<std::size_t>(index)]);
    // showDescription leaves the cost as it was, so without this line the cost of a technology
    // chosen earlier in the other list would stay visible.
    cost_->setCaption(kNothingChosen);
}

void ResearchPanel::eerforschenClick() {
    GameContext& context = form_.context();
    const int index = toResearch_->itemIndex();
    if (index < 0 || index >= static_cast<int>(researchable_.size())) {
        message_.setCaption(kChooseFirst);
        return;
    }
    const Technology technology =
        technologyAt(context.tables.tecno, researchable_[static_cast<std::size_t>(index)]);
    const int player = context.game.currentPlayer;
    // A copy, so that appending the new entry further down does not touch the document before the
    // checks are done.
    std::string list = sections::playerLine(context.level, player, sections::player::kTechnologies);
    // The document may have changed since the list was shown (another
    // player's turn, the computer player): a technology is never researched
    // twice, nor without its prerequisites, nor when it is forbidden.
    const std::string& forbidden =
        sections::playerIndexedLine(context.level, sections::kDevelopDisallow, player);
    if (sections::technologyListContains(list, technology.number) || !technology.researchableWith(list) ||
        sections::technologyListContains(forbidden, technology.number))
        return;

    // Everything is converted and checked before anything is written.
    // A number of another length would shift every later entry of the list.
    if (!sections::isListNumber(technology.number))
        throw DataError("Die Technologienummer '" + technology.number + "' hat nicht drei Ziffern");
    const std::int64_t cost = technology.costPoints();
    // A negative cost would pass the comparison with the points and add to them: 100 points less a
    // cost of -20 would leave 120. A cost of 0 is allowed.
    if (cost < 0)
        throw DataError("Die Technologie " + technology.number + " hat negative Kosten (" + technology.cost +
                        ")");
    const std::int64_t points =
        text::strToInt(sections::playerLine(context.level, player, sections::player::kResearchPoints));
    // Exactly enough is enough: 50 points pay a cost of 50 and leave 0.
    if (points < cost) {
        message_.setCaption(kNotEnoughPoints);
        return;
    }
    // After the checks above the result lies between 0 and points.
    const std::int64_t left = checked::sub(points, cost);
    sections::appendListEntry(list, technology.number);

    // Technology and payment are written together, after the last check that can refuse the
    // research, so a refusal leaves both lines unchanged.
    sections::setPlayerLine(context.level, player, sections::player::kTechnologies, std::move(list));
    sections::setPlayerLine(context.level, player, sections::player::kResearchPoints, text::intToStr(left));
    // Must come before the rebuild, which copies this caption into the panel's own line of
    // available points.
    researchBar_.setCaption(text::intToStr(left) + " Forschungspunkte");
    eforschansichtClick();
}

void ResearchPanel::ok7Click() {
    DialogFrame::close(form_, panel_);
}

} // namespace vallorn::game

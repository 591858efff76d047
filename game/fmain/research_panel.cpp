// The research panel: its controls, the two lists, the description and
// researching.
#include "game/fmain/research_panel.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <string>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

namespace {

constexpr const char* kNothingChosen = "--";
constexpr const char* kChooseFirst = "Bitte markieren Sie zuerst eine Technologie, die Sie erforschen m\xF6"
                                     "chten";
constexpr const char* kNotEnoughPoints = "Sie haben nicht gen\xFCgend Forschungspunkte zum erforschen";

// The entries of a technology list, sorted, so that each technology of the
// table is looked up without parsing the list again.
class NumberSet {
  public:
    explicit NumberSet(std::string_view list) : numbers_(sections::parseTechnologyList(list)) {
        std::sort(numbers_.begin(), numbers_.end());
    }
    bool contains(const std::string& number) const {
        return std::binary_search(numbers_.begin(), numbers_.end(), number);
    }

  private:
    std::vector<std::string> numbers_;
};

bool isThreeDigits(std::string_view number) {
    return number.size() == 3 &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

ResearchPanel::ResearchPanel(Tfmain& form) : form_(form) {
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

void ResearchPanel::addControls() {
    Control& panel = form_.control("xerforschung");
    const auto addList = [&](const char* name, int left) {
        form_.add(ControlKind::ListBox, name, &panel)
            .setBounds(left, 50, 266, 176)
            .setColor(kFieldColour)
            .setFont(9, false, kPanelText);
    };
    addLabel(form_, "lzuerftitel", panel, 16, 28, 266, "zu erforschen:");
    addList("lzuerf", 16);
    addLabel(form_, "lerftitel", panel, 298, 28, 266, "bereits erforscht");
    addList("lerf", 298);
    form_.add(ControlKind::Memo, "mtecdescr", &panel)
        .setBounds(16, 236, 548, 88)
        .setReadOnly(true)
        .setScrollBars(forms::ScrollBars::Vertical)
        .setColor(kFieldColour)
        .setFont(9, false, kPanelText)
        .addLine(kNothingChosen);
    addLabel(form_, "lteccosts", panel, 16, 332, 548, kNothingChosen);
    addLabel(form_, "vtcp", panel, 16, 354, 548, "");
    addHiddenButton(form_, "eforschansicht");
}

void ResearchPanel::eforschClick() {
    eforschansichtClick();
    DialogFrame::open(form_, "xerforschung");
}

void ResearchPanel::eforschansichtClick() {
    GameContext& context = form_.context();
    const LineStore& tecno = context.tables.tecno;
    Control& toResearch = form_.control("lzuerf");
    Control& done = form_.control("lerf");
    toResearch.clearItems();
    done.clearItems();
    researchable_.clear();
    researched_.clear();
    showDescription(-1);
    form_.control("vtcp").setCaption("Vorhanden: " + form_.control("lforschung2").caption());

    const int player = context.currentPlayer;
    const NumberSet researched(sections::playerLine(context.level, player, sections::player::kTechnologies));
    const NumberSet disallowed(
        sections::playerIndexedLine(context.level, sections::kDevelopDisallow, player));
    const int count = technologyCount(tecno);
    for (int k = 0; k < count; ++k) {
        const Technology technology = technologyAt(tecno, k);
        if (researched.contains(technology.number)) {
            done.addItem(technology.name);
            researched_.push_back(k);
            continue;
        }
        const bool prerequisitesMet =
            std::all_of(technology.prerequisites.begin(), technology.prerequisites.end(),
                        [&](const std::string& p) { return isNoRequirement(p) || researched.contains(p); });
        if (!prerequisitesMet || disallowed.contains(technology.number)) continue;
        toResearch.addItem(technology.name);
        researchable_.push_back(k);
    }
}

void ResearchPanel::showDescription(int k) {
    Control& description = form_.control("mtecdescr");
    description.clearLines();
    if (k < 0) {
        description.addLine(kNothingChosen);
        form_.control("lteccosts").setCaption(kNothingChosen);
        return;
    }
    const Technology technology = technologyAt(form_.context().tables.tecno, k);
    description.setLines(technologyDescription(form_.context().tables.technodc, technology.number));
}

void ResearchPanel::lzuerfClick() {
    const int index = form_.control("lzuerf").itemIndex();
    if (index < 0 || index >= static_cast<int>(researchable_.size())) return;
    const int k = researchable_[static_cast<std::size_t>(index)];
    showDescription(k);
    form_.control("lteccosts")
        .setCaption("Ben\xF6tigt: " + technologyAt(form_.context().tables.tecno, k).cost +
                    " Forschungspunkte");
}

void ResearchPanel::lerfClick() {
    const int index = form_.control("lerf").itemIndex();
    if (index < 0 || index >= static_cast<int>(researched_.size())) return;
    showDescription(researched_[static_cast<std::size_t>(index)]);
    form_.control("lteccosts").setCaption(kNothingChosen);
}

void ResearchPanel::eerforschenClick() {
    GameContext& context = form_.context();
    const int index = form_.control("lzuerf").itemIndex();
    if (index < 0 || index >= static_cast<int>(researchable_.size())) {
        form_.control("lmess").setCaption(kChooseFirst);
        return;
    }
    const Technology technology =
        technologyAt(context.tables.tecno, researchable_[static_cast<std::size_t>(index)]);
    const int player = context.currentPlayer;
    std::string list = sections::playerLine(context.level, player, sections::player::kTechnologies);
    // The list may have changed since it was shown (another player's turn,
    // the computer player): a technology is never researched twice.
    if (sections::technologyListContains(list, technology.number)) return;

    // Everything is converted and checked before anything is written.
    if (!isThreeDigits(technology.number))
        throw DataError("Die Technologienummer '" + technology.number + "' hat nicht drei Ziffern");
    const std::int64_t cost = technology.costPoints();
    if (cost < 0)
        throw DataError("Die Technologie " + technology.number + " hat negative Kosten (" + technology.cost +
                        ")");
    const std::int64_t points =
        text::strToInt(sections::playerLine(context.level, player, sections::player::kResearchPoints));
    if (points < cost) {
        form_.control("lmess").setCaption(kNotEnoughPoints);
        return;
    }
    const std::int64_t left = checked::sub(points, cost);
    sections::appendListEntry(list, technology.number);

    sections::setPlayerLine(context.level, player, sections::player::kTechnologies, std::move(list));
    sections::setPlayerLine(context.level, player, sections::player::kResearchPoints, text::intToStr(left));
    form_.control("lforschung2").setCaption(text::intToStr(left) + " Forschungspunkte");
    eforschansichtClick();
}

void ResearchPanel::ok7Click() {
    DialogFrame::close(form_, "xerforschung");
}

} // namespace vallorn::game

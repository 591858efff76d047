// SPDX-License-Identifier: GPL-2.0-or-later
// The cell dialog and the extension picker. Entries are removed only up to
// their own end: a short entry or one without its "#" never takes the
// section's "##" or the next entry with it.
#include "editor/teigein.h"

#include "data/checked_math.h"
#include "data/data_path.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "editor/level_rules.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>

namespace vallorn::editor {

using forms::ControlKind;
namespace s = vallorn::sections;

namespace {

// The order carries meaning: button i stands for building type i + 1 in the document, and the last
// one for no building. open() checks the buttons by this index.
constexpr const char* kBuildingButtons[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                                            "RadioButton5"};

std::string yesNo(bool value) {
    return value ? "ja" : "nein";
}

// The lines of the entry at `key` up to its end: through its "#" when
// `withMark`, else up to it; never past the section's "##" or into the next entry.
int entryLength(const LevelDocument& doc, int key, bool withMark) {
    // Counting starts below the key, so the result is at least 1 and the key line itself is not
    // taken for the start of another entry. For a key, two values and "#" it is 4 with the mark
    // and 3 without.
    int end = key + 1;
    while (end < doc.Count()) {
        const std::string& line = doc.Get(end);
        if (line == s::kSectionEnd || s::isEntryKey(line)) break;
        if (line == "#") return withMark ? end + 1 - key : end - key;
        ++end;
    }
    // Reached when no "#" was found; the length is then the same with and without the mark.
    return end - key;
}

// Line k of the entry at `key`; "" past the entry's own end.
std::string entryLine(const LevelDocument& doc, int key, int k) {
    // A short entry thus gives "" instead of a line of its neighbour. `key` must be the line of an
    // existing entry; the callers test for a negative result of FindEntry first.
    return k < entryLength(doc, key, false) ? doc.Get(key + k) : std::string();
}

// The new entry becomes the first of its section, and the header's own line number stays valid.
void insertBelow(LevelDocument& doc, int header, const std::vector<std::string>& entry) {
    doc.InsertLines(header + 1, entry);
}

} // namespace

Tcityed::Tcityed(forms::Program& program, Tmain& main) : Form(program, "cityed", "Tcityed"), main_(main) {
    setCaption("Stadt und Dorf Erweiterungen");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(200, 80, 620, 520);
    add(ControlKind::Label, "Label1").setBounds(8, 8, 240, 18).setCaption("Gebaute Erweiterungen:");
    add(ControlKind::ListBox, "ListBox1").setBounds(8, 28, 240, 420).setMultiSelect(true);
    add(ControlKind::Label, "Caption0").setBounds(260, 8, 340, 18).setCaption("Beschreibung:");
    add(ControlKind::Label, "Label14").setBounds(260, 28, 340, 60).setWordWrap(true);
    static const char* captions[] = {"Auch in D\xF6rfern m\xF6glich: ",
                                     "Ben\xF6tigte Technologien:",
                                     "Geld Baukosten:",
                                     "Mana Baukosten:",
                                     "Ben\xF6tigte Bef\xF6lkerung:",
                                     "Mehr Geld pro Runde (%):",
                                     "Mehr Mana pro Runde (%):",
                                     "Einmalig mehr Bef\xF6lkerung (%):",
                                     "Mehr Forschungs P. (%):",
                                     "Mehr VP. der Einheit in der Stadt (%);",
                                     "Verteidigung der Stadt (P.):"};
    // Caption i + 1 and Label 15 + i form one line of the table. Label15 is the village answer,
    // Label16 to Label25 take ten consecutive lines of the record, so the order of the captions
    // has to follow the record's.
    for (int i = 0; i < 11; ++i) {
        add(ControlKind::Label, "Caption" + text::intToStr(i + 1))
            .setBounds(260, 96 + 28 * i, 250, 18)
            .setCaption(captions[i]);
        add(ControlKind::Label, "Label" + text::intToStr(15 + i)).setBounds(520, 96 + 28 * i, 90, 18);
    }
    // No modal result is set here, unlike on the cancel button: BitBtn1Click has to build result_
    // before it closes the dialog.
    add(ControlKind::Button, "BitBtn1").setBounds(330, 450, 110, 30).setCaption("OK");
    add(ControlKind::Button, "BitBtn2")
        .setBounds(460, 450, 110, 30)
        .setCaption("Abbrechen")
        .setModalResult(forms::mrCancel);
    listBox1_ = &control("ListBox1");
    label14_ = &control("Label14");
    label15_ = &control("Label15");
    addOperation("ListBox1Click", "shows the values of the clicked extension", [this] { ListBox1Click(); });
    addOperation("BitBtn1Click", "the selected extensions become the town's list",
                 [this] { BitBtn1Click(); });
    addOperation("BitBtn2Click", "closes without a change", [this] { setModalResult(forms::mrCancel); });
}

// Reads the extensions anew at each call, selects those in `list` and waits for the user. nullopt
// means the dialog was left without OK, and the caller keeps its list.
std::optional<std::string> Tcityed::pick(const std::string& list) {
    citytec_.LoadFromFile(resolveDataPath(main_.dataRoot(), "data\\citytec.dat"));
    // records_[i] is the record shown as item i. Names, selection and both handlers rely on this,
    // so the items must stay in the order of records_.
    records_ = extensionRecords(citytec_);
    std::vector<std::string> names;
    for (const int record : records_)
        names.push_back(citytec_.Get(record + citytec::kName));
    forms::Control& box = *listBox1_;
    box.setItems(names);
    for (std::size_t i = 0; i < records_.size(); ++i)
        box.setSelected(static_cast<int>(i),
                        s::extensionListContains(list, extensionNumber(citytec_.Get(records_[i]))));
    box.setItemIndex(-1);
    if (showModal() != forms::mrOk) return std::nullopt;
    return result_;
}

// The item index is -1 until something is clicked, as pick() sets it, so it is checked before it
// indexes records_.
void Tcityed::ListBox1Click() {
    const int item = listBox1_->itemIndex();
    if (item < 0 || static_cast<std::size_t>(item) >= records_.size()) return;
    const int record = records_[static_cast<std::size_t>(item)];
    label14_->setCaption(citytec_.Get(record + citytec::kDescription));
    label15_->setCaption(citytec_.Get(record + citytec::kAlsoInVillages) == "1" ? "Ja" : "Nein");
    // Requirement i goes to Label 16 + i; Label15 above holds the answer that is turned into "Ja"
    // or "Nein".
    for (int i = 0; i < 10; ++i)
        control("Label" + text::intToStr(16 + i))
            .setCaption(citytec_.Get(record + citytec::kRequirements + i));
}

// Builds the list in the order of the records, not of the clicks. With nothing selected it stays
// "*", the same text open() of the cell dialog uses for a town without extensions.
void Tcityed::BitBtn1Click() {
    std::string list = "*";
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (listBox1_->selected(static_cast<int>(i)))
            s::appendListEntry(list, extensionNumber(citytec_.Get(records_[i])));
    result_ = list;
    setModalResult(forms::mrOk);
}

Teigein::Teigein(forms::Program& program, Tmain& main) : Form(program, "eigein", "Teigein"), main_(main) {
    setCaption("Eigenschaften");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(220, 100, 460, 470);
    add(ControlKind::Label, "Label15").setBounds(12, 10, 100, 18).setCaption("X,Y Position:");
    add(ControlKind::Label, "Label16").setBounds(120, 10, 30, 18);
    add(ControlKind::Label, "Label17").setBounds(155, 10, 30, 18);
    forms::Control& pages = add(ControlKind::PageControl, "PageControl1").setBounds(8, 34, 436, 350);
    forms::Control& land = add(ControlKind::TabSheet, "TabSheet1", &pages).setCaption("Landschaft");
    forms::Control& troop = add(ControlKind::TabSheet, "TabSheet2", &pages).setCaption("Einheit");
    forms::Control& building = add(ControlKind::TabSheet, "TabSheet3", &pages).setCaption("Geb\xE4ude");
    // `row` captures this counter by reference and moves it down 26 pixels per call: 12, 38, 64
    // and so on. It has to be set again before a page whose rows start elsewhere.
    int top = 12;
    // Makes a caption named "C" plus the value label's name, which is how the troop page finds
    // "CLabel24" to "CLabel27" again.
    const auto row = [&](forms::Control& page, const char* caption, const char* value) {
        add(ControlKind::Label, std::string("C") + value, &page)
            .setBounds(12, top, 200, 18)
            .setCaption(caption);
        add(ControlKind::Label, value, &page).setBounds(220, top, 190, 18);
        top += 26;
    };
    row(land, "Landschaftstyp:", "Label18");
    row(land, "Gehgeschwindigkeit:", "Label19");
    row(land, "Landeinheiten m\xF6glich:", "Label20");
    row(land, "Wassereinheiten m\xF6glich:", "Label21");
    row(land, "Lufteinheiten m\xF6glich:", "Label22");

    add(ControlKind::ListBox, "ListBox1", &troop).setBounds(8, 8, 160, 300);
    add(ControlKind::Label, "L1", &troop).setBounds(180, 8, 240, 18).setCaption("Einheiten in Truppe:");
    // Four places, the same width that checkedAmount is given for this field.
    add(ControlKind::MaskEdit, "MaskEdit1", &troop).setBounds(180, 28, 60, 22).setEditMask("9999;1; ");
    add(ControlKind::Label, "L2", &troop).setBounds(250, 30, 170, 18).setCaption("0 = Truppe l\xF6schen");
    add(ControlKind::Label, "L3", &troop).setBounds(180, 60, 160, 18).setCaption("Truppe geh\xF6rt Spieler:");
    add(ControlKind::Label, "Label23", &troop).setBounds(345, 60, 20, 18).setCaption("1");
    // The owner range 1 to 9 is also the range open() clamps an owner from the document to.
    add(ControlKind::UpDown, "UpDown1", &troop).setBounds(370, 58, 16, 22).setRange(1, 9).setPosition(1);
    add(ControlKind::Label, "L4", &troop).setBounds(180, 90, 160, 18).setCaption("Erfahrung der Truppe:");
    add(ControlKind::MaskEdit, "MaskEdit2", &troop).setBounds(345, 88, 60, 22).setEditMask("9999;1; ");
    // The totals start below the edit fields that fill the top of this page.
    top = 130;
    row(troop, "Lebenspunkte gesamt:", "Label24");
    row(troop, "Angriffsst\xE4rke gesamt:", "Label25");
    row(troop, "Verteidigungsst\xE4rke ges.:", "Label26");
    row(troop, "Geschwindigkeit:", "Label27");
    // `row` puts captions at 12, where this page has its list box from 8 to 168, so the captions
    // and their values are moved to the right of it.
    for (forms::Control* c :
         {&control("CLabel24"), &control("CLabel25"), &control("CLabel26"), &control("CLabel27")})
        c->setBounds(180, c->top(), 150, 18);
    for (const char* name : {"Label24", "Label25", "Label26", "Label27"})
        control(name).setBounds(335, control(name).top(), 90, 18);

    static const char* buildings[] = {"Goldmiene", "Mana Quelle", "Dorf", "Stadt", "kein Geb\xE4ude"};
    for (int i = 0; i < 5; ++i)
        add(ControlKind::RadioButton, kBuildingButtons[i], &building)
            .setBounds(12, 12 + 26 * i, 160, 22)
            .setCaption(buildings[i]);
    add(ControlKind::Label, "L5", &building)
        .setBounds(190, 12, 160, 18)
        .setCaption("Geb\xE4ude geh\xF6rt Spieler:");
    add(ControlKind::Label, "Label29", &building).setBounds(355, 12, 20, 18).setCaption("1");
    add(ControlKind::UpDown, "UpDown2", &building).setBounds(380, 10, 16, 22).setRange(1, 9).setPosition(1);
    add(ControlKind::Label, "L6", &building).setBounds(12, 160, 100, 18).setCaption("Einwohner:");
    add(ControlKind::MaskEdit, "MaskEdit3", &building).setBounds(120, 158, 80, 22).setEditMask("9999999;1; ");
    add(ControlKind::Label, "L7", &building).setBounds(12, 192, 200, 18).setCaption("Gebaute Erweiterungen:");
    add(ControlKind::Label, "Label32", &building).setBounds(12, 212, 400, 18);
    add(ControlKind::Button, "Button1", &building).setBounds(12, 238, 100, 26).setCaption("\xC4ndern");

    add(ControlKind::Button, "BitBtn1").setBounds(110, 396, 110, 30).setCaption("OK");
    add(ControlKind::Button, "BitBtn2")
        .setBounds(240, 396, 110, 30)
        .setCaption("Abbrechen")
        .setModalResult(forms::mrCancel);

    // Lookups by name work only for controls already added, so these pointers are taken after the
    // whole dialog is built.
    label16_ = &control("Label16");
    label17_ = &control("Label17");
    label18_ = &control("Label18");
    label19_ = &control("Label19");
    label20_ = &control("Label20");
    label21_ = &control("Label21");
    label22_ = &control("Label22");
    listBox1_ = &control("ListBox1");
    upDown1_ = &control("UpDown1");
    maskEdit1_ = &control("MaskEdit1");
    maskEdit2_ = &control("MaskEdit2");
    upDown2_ = &control("UpDown2");
    label32_ = &control("Label32");
    maskEdit3_ = &control("MaskEdit3");
    pageControl1_ = &control("PageControl1");
    label24_ = &control("Label24");
    label25_ = &control("Label25");
    label26_ = &control("Label26");
    label27_ = &control("Label27");
    label23_ = &control("Label23");
    label29_ = &control("Label29");
    radioButton3_ = &control("RadioButton3");
    radioButton4_ = &control("RadioButton4");
    radioButton1_ = &control("RadioButton1");
    radioButton2_ = &control("RadioButton2");
    addOperation("ListBox1Click", "a unit type was chosen: the totals follow", [this] { ListBox1Click(); });
    addOperation("MaskEdit1Change", "a new troop size: the totals follow when it is a number",
                 [this] { MaskEdit1Change(); });
    addOperation("UpDown1Click", "shows the troop's owner", [this] { UpDown1Click(); });
    addOperation("UpDown2Click", "shows the building's owner", [this] { UpDown2Click(); });
    // All five buttons share one handler, because choosing a mine or no building must hide the
    // town controls just as a village or city shows them.
    for (int i = 0; i < 5; ++i)
        addOperation(std::string(kBuildingButtons[i]) + "Click",
                     "shows the town controls for a village or city only", [this] { showTownControls(); });
    addOperation("Button1Click", "edits the town's extensions in the extension picker",
                 [this] { Button1Click(); });
    // The whole handler runs inside one runStep call, so the troop's and the building's changes
    // belong to the same step.
    addOperation("BitBtn1Click", "writes the troop and the building of the hex and draws the figures",
                 [this] { main_.document().runStep([this] { BitBtn1Click(); }); });
    addOperation("BitBtn2Click", "closes without writing", [this] { setModalResult(forms::mrCancel); });
}

// Built from the two position labels, for example "[12-7]". The labels are thus the dialog's only
// record of its hex and must be set before key() is used.
std::string Teigein::key() const {
    return "[" + label16_->caption() + "-" + label17_->caption() + "]";
}

void Teigein::open() {
    // The document then holds the painted map, which the terrain is read from.
    main_.writedata();
    // Set before everything else, since key() reads them for the terrain, the troop and the
    // building.
    label16_->setCaption(main_.positionX().caption());
    label17_->setCaption(main_.positionY().caption());
    const s::MapPosition p = s::parseCellKey(key());
    const LevelDocument& doc = main_.daten();

    // Terrain, from the map's working copy; an unknown code reads empty lines.
    const std::string code = s::TerrainGrid(main_.daten()).at(p);
    const auto& palette = main_.palette().items();
    // The palette line is shown as the terrain's name; a code the palette does not have is shown
    // as it is.
    const auto item = std::find_if(palette.begin(), palette.end(),
                                   [&](const std::string& line) { return paletteCode(line) == code; });
    label18_->setCaption(item == palette.end() ? code : *item);
    landconfig_.LoadFromFile(resolveDataPath(main_.dataRoot(), "landscape\\config.dat"));
    const int terrainRecord = findTerrain(landconfig_, code);
    label19_->setCaption(landconfig_.Get(terrainRecord + terrain::kWalkingSpeed));
    label20_->setCaption(yesNo(landconfig_.Get(terrainRecord + terrain::kLandUnits) == "1"));
    label21_->setCaption(yesNo(landconfig_.Get(terrainRecord + terrain::kWaterUnits) == "1"));
    label22_->setCaption(yesNo(landconfig_.Get(terrainRecord + terrain::kAirUnits) == "1"));

    // Unit types, each name once, each item with its record.
    figuresconfig_.LoadFromFile(resolveDataPath(main_.dataRoot(), "figures\\config.dat"));
    unitRecords_.clear();
    std::vector<std::string> names;
    for (int i = 0; i < figuresconfig_.Count(); ++i) {
        const std::string& line = figuresconfig_.Get(i);
        // Only a line that begins with "[" and has more than four characters starts a unit record:
        // "[123]" does, "[12]" does not.
        if (line.size() <= 4 || line.front() != '[') continue;
        const std::string& name = figuresconfig_.Get(i + unit::kName);
        // The first record of a name wins. names and unitRecords_ grow together, so item i of the
        // list box belongs to unitRecords_[i].
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(name);
        unitRecords_.push_back(i);
    }
    listBox1_->setItems(names);

    // The troop.
    const int army = doc.FindEntry(doc.FindSection(s::kArmy), key());
    // A hex without a troop starts at size 0, so OK writes none unless a size is entered. The
    // first unit type is preset; without any, Count() serves as an out-of-range record that
    // showTotals and BitBtn1Click recognise.
    if (army < 0) {
        upDown1_->setPosition(1);
        maskEdit1_->setText("0000");
        maskEdit2_->setText("0000");
        unitRecord_ = unitRecords_.empty() ? figuresconfig_.Count() : unitRecords_.front();
    } else {
        const std::int64_t owner = text::strToInt(entryLine(doc, army, s::army::kOwner));
        // Clamped in 64 bits before the narrowing to int, so an owner of 12 shows as 9 and a huge
        // number does not wrap.
        upDown1_->setPosition(static_cast<int>(std::clamp<std::int64_t>(owner, 1, 9)));
        maskEdit1_->setText(entryLine(doc, army, s::army::kUnits));
        maskEdit2_->setText(entryLine(doc, army, s::army::kExperience));
        // An unknown type selects nothing; OK then refuses to write a troop.
        unitRecord_ = findUnit(figuresconfig_, entryLine(doc, army, s::army::kType));
    }
    // A record left out of the list because its name was there already also selects nothing, but
    // unitRecord_ still points to it, and OK keeps the troop's type.
    const auto listed = std::find(unitRecords_.begin(), unitRecords_.end(), unitRecord_);
    listBox1_->setItemIndex(listed == unitRecords_.end() ? -1
                                                         : static_cast<int>(listed - unitRecords_.begin()));
    // Called directly to bring the labels in line with the values just set. BitBtn1Click writes
    // the owner from Label23 and the speed from Label27, so stale labels would end up in the
    // document.
    UpDown1Click();
    MaskEdit1Change();

    // The building.
    const int object = doc.FindEntry(doc.FindSection(s::kObjects), key());
    std::string type;
    // Defaults for a hex without a building, and for one whose entry has no town lines; what the
    // entry does hold replaces them below.
    upDown2_->setPosition(1);
    label32_->setCaption("*");
    maskEdit3_->setText("0000200");
    if (object >= 0) {
        type = entryLine(doc, object, 1);
        const std::int64_t owner = text::strToInt(entryLine(doc, object, 2));
        upDown2_->setPosition(static_cast<int>(std::clamp<std::int64_t>(owner, 1, 9)));
        if (type == "3" || type == "4") {
            maskEdit3_->setText(entryLine(doc, object, 3));
            label32_->setCaption(entryLine(doc, object, 4));
        }
    }
    // Any other type, also the "" of a hex without a building, checks the last button.
    const int chosen = type == "1" ? 0 : type == "2" ? 1 : type == "3" ? 2 : type == "4" ? 3 : 4;
    for (int i = 0; i < 5; ++i)
        control(kBuildingButtons[i]).setChecked(i == chosen);
    UpDown2Click();
    showTownControls();
    pageControl1_->setActivePage(0);
    // The result is not needed: BitBtn1Click has written the document by the time the dialog
    // closes with OK, and cancelling writes nothing.
    showModal();
}

void Teigein::ListBox1Click() {
    const int item = listBox1_->itemIndex();
    // Without a valid selection the record chosen before stays in force.
    if (item >= 0 && static_cast<std::size_t>(item) < unitRecords_.size())
        unitRecord_ = unitRecords_[static_cast<std::size_t>(item)];
    MaskEdit1Change();
}

// Runs while the user types, when the text may be incomplete. The amount is checked here only to
// see whether it is a number; showTotals reads the field again.
void Teigein::MaskEdit1Change() {
    std::string size;
    try {
        size = checkedAmount(maskEdit1_->text(), 4, "Einheiten in Truppe");
    } catch (const DataError&) {
        return; // not a number yet: the totals wait
    }
    showTotals();
}

void Teigein::showTotals() {
    const std::int64_t n = text::strToInt(checkedAmount(maskEdit1_->text(), 4, "Einheiten in Truppe"));
    // An unknown unit type has no values, so the labels are emptied instead of keeping those of
    // the type before.
    if (unitRecord_ < 0 || unitRecord_ >= figuresconfig_.Count()) {
        for (const char* name : {"Label24", "Label25", "Label26", "Label27"})
            control(name).setCaption("");
        return;
    }
    const UnitStats stats = parseUnitStats(figuresconfig_.Get(unitRecord_ + unit::kStats));
    // Hit points, attack and defence count once per unit, so 25 units with 12 hit points show 300;
    // the multiplication is checked for overflow. The speed does not depend on the size.
    label24_->setCaption(text::intToStr(vallorn::checked::mul(n, stats.hitPoints)));
    label25_->setCaption(text::intToStr(vallorn::checked::mul(n, stats.attack)));
    label26_->setCaption(text::intToStr(vallorn::checked::mul(n, stats.defence)));
    label27_->setCaption(text::intToStr(stats.speed));
}

void Teigein::UpDown1Click() {
    label23_->setCaption(text::intToStr(upDown1_->position()));
}

void Teigein::UpDown2Click() {
    label29_->setCaption(text::intToStr(upDown2_->position()));
}

// Only the visibility changes. Inhabitants and extensions keep their values while hidden, so
// switching from village to mine and back loses nothing.
void Teigein::showTownControls() {
    const bool town = radioButton3_->checked() || radioButton4_->checked();
    for (const char* name : {"L6", "MaskEdit3", "L7", "Label32", "Button1"})
        control(name).setVisible(town);
}

void Teigein::Button1Click() {
    // Label32 is both the display and the store of the extension list. It goes to the picker as it
    // stands and is replaced only after OK.
    if (const auto list = cityed_->pick(label32_->caption())) label32_->setCaption(*list);
}

void Teigein::BitBtn1Click() {
    // Every value is checked before the document changes.
    const std::string size = checkedAmount(maskEdit1_->text(), 4, "Einheiten in Truppe");
    // Size 0 means the hex shall have no troop: experience and unit type are then not checked, and
    // an existing troop is removed.
    const bool troop = text::strToInt(size) > 0;
    const std::string experience =
        troop ? checkedAmount(maskEdit2_->text(), 4, "Erfahrung der Truppe") : std::string();
    const bool town = radioButton3_->checked() || radioButton4_->checked();
    // The preset stands in where no town is chosen and is not written then, because only the
    // village and city entries contain inhabitants.
    const std::string inhabitants =
        town ? checkedAmount(maskEdit3_->text(), 7, "Einwohner") : std::string("0000200");
    if (troop && (unitRecord_ < 0 || unitRecord_ >= figuresconfig_.Count()))
        throw DataError("Die Truppe auf " + key() +
                        " hat keinen bekannten Einheitentyp; bitte einen Typ w\xE4hlen");
    // Refreshes Label27, whose speed goes into the entry. An overflow in the totals also shows up
    // here, while the document is still unchanged.
    if (troop) showTotals();

    main_.document().markUntested();
    LevelDocument& doc = main_.daten();
    const int armyHeader = doc.FindSection(s::kArmy);
    // Without the section there is no place for an entry, so nothing is removed or inserted.
    if (armyHeader < doc.Count()) {
        const int army = doc.FindEntry(armyHeader, key());
        // The old entry goes first, with its "#", because the new one brings its own; otherwise
        // the hex would have two entries with the same key.
        if (army >= 0) doc.DeleteLines(army, entryLength(doc, army, true));
        if (troop)
            insertBelow(doc, armyHeader,
                        {key(), unitTypeAt(figuresconfig_, unitRecord_).type, label23_->caption(), size,
                         experience, "l", label27_->caption(), "?", "#"});
    }
    // Looked up only now, since the lines removed and inserted for the troop can move this
    // section.
    const int objectHeader = doc.FindSection(s::kObjects);
    if (objectHeader < doc.Count()) {
        const int object = doc.FindEntry(objectHeader, key());
        // The building's "#" stays behind; the optimisation removes it where it doubles.
        if (object >= 0) doc.DeleteLines(object, entryLength(doc, object, false));
        const std::string owner = label29_->caption();
        // At most one of these four applies. With the fifth button chosen none does, and the hex
        // is left without a building.
        if (radioButton1_->checked()) insertBelow(doc, objectHeader, {key(), "1", owner, "#"});
        if (radioButton2_->checked()) insertBelow(doc, objectHeader, {key(), "2", owner, "#"});
        if (radioButton3_->checked())
            insertBelow(doc, objectHeader, {key(), "3", owner, inhabitants, label32_->caption(), "#"});
        if (radioButton4_->checked())
            insertBelow(doc, objectHeader, {key(), "4", owner, inhabitants, label32_->caption(), "#"});
    }
    setModalResult(forms::mrOk);
    // Comes last, because the figures are drawn from the document and both entries have to be in
    // it.
    main_.refresh().showFigures();
}

} // namespace vallorn::editor

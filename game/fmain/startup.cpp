// SPDX-License-Identifier: GPL-2.0-or-later
// The first activation of the game window: find the data directory, read the
// start-up files, load the menu pictures, place every panel on the screen,
// apply the options and check the free disk space. A file that cannot be
// read stops the set-up where it is; the next activation runs it again.
#include "game/fmain/tfmain.h"

#include "data/data_directory.h"
#include "data/data_path.h"
#include "data/disk_space.h"
#include "data/economy_tables.h"
#include "data/startup_files.h"
#include "forms/program.h"
#include "game/fmain/game_screen_panels.h"
#include "game/fmain/options_panel.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/panel_table.h"
#include "game/fmain/screen_layout.h"
#include "game/fmain/setup_panel.h"
#include "text/cp1252.h"
#include "text/errors.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vallorn::game {

using forms::Control;

namespace {
void centrePanel(Tfmain& form, const PanelDescription& panel) {
    if (panel.centred) centreOnScreen(form.control(panel.name), form.context());
}

// The row's button pictures, in the order of their lines: the first one that
// cannot be read stops the set-up and names its file.
void loadPanelPictures(Tfmain& form, const PanelDescription& panel) {
    std::vector<PanelButton> buttons(buttonsOf(panel).begin(), buttonsOf(panel).end());
    std::ranges::stable_sort(buttons, {}, &PanelButton::pictureLine);
    for (const PanelButton& button : buttons) {
        Control& control = form.control(button.name);
        loadMenuPicture(control, form.context(), button.pictureLine);
        if (panel.picturesOnly) control.setCaption(""); // the picture shows what the button does
    }
}

void preparePanel(Tfmain& form, const PanelDescription& panel) {
    centrePanel(form, panel);
    loadPanelPictures(form, panel);
}
} // namespace

void Tfmain::FormActivate() {
    if (context_.view.startupDone) return;
    measureScreen();
    centrePanel(*this, panelDescription("xDesinerInfo"));
    centrePanel(*this, panelDescription("xhmenu"));
    loadInfoFilesAndShow();
    prepareBackground();
    layoutResourceBar();
    if (!context_.playerDirectory.empty()) {
        // Its parents may be missing on a fresh account; a failure shows
        // when the working folders below it cannot be made.
        std::error_code error;
        std::filesystem::create_directories(context_.playerRoot(), error);
        std::filesystem::create_directories(context_.optionsRoot(), error);
    }
    createWorkingFolders(context_.playerRoot());
    const TablesLoaded tables = loadTables(context_.tables, context_.dataRoot());
    loadPlayerOptions();
    loadMenuPanels();
    loadInGamePanels();
    setup_->eeinzelfreiClick();
    checkDiskSpace();
    layoutGameScreen();
    finishStartup();
    if (tables.defaultOptions) storeDefaultOptions();
}

void Tfmain::storeDefaultOptions() {
    // With no options.dat the game starts on the defaults and writes them,
    // unless the player's own options were read instead.
    const std::filesystem::path file = resolveDataPath(context_.optionsRoot(), "\\options.dat");
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) return;
    try {
        context_.tables.options.SaveToFile(file, context_.writeScope());
        control("loadinfo1").setCaption("options.dat fehlte, neu angelegt.");
    } catch (const FileError& e) {
        control("loadinfo1").setCaption("options.dat fehlte: Standardwerte");
        platform().showError(e.what());
    }
}

void Tfmain::measureScreen() {
    setWindowState(forms::WindowState::Maximized);
    const platform::ScreenSize screen = platform().screenSize();
    context_.view.screenWidth = screen.width;
    context_.view.screenHeight = screen.height;
    setWindowState(forms::WindowState::Normal);
    setBounds(0, 0, context_.view.screenWidth, context_.view.screenHeight);
}

void Tfmain::loadInfoFilesAndShow() {
    context_.dataDirectory =
        findDataDirectory(DataDirectoryKind::Game, program().args(),
                          [this](std::string_view title, std::string_view prompt, std::string_view proposal) {
                              return platform().inputBox(title, prompt, proposal);
                          });
    if (isInstalledDataDirectory(context_.dataDirectory, programFolder())) {
        context_.playerDirectory = playerDirectory();
        context_.configDirectory = configDirectory();
    }

    loadStartupFile(context_.tables, context_.dataRoot(), kInfoFiles[0]);
    control("modinfo").setLines(context_.tables.modinfo);
    loadStartupFile(context_.tables, context_.dataRoot(), kInfoFiles[1]);
    control("loadinfo1").setCaption("Lade...");
    loadMenuPicture(control("ok1"), context_, 1);
    control("ok1").setCaption("");
    // The player reads the data set's description while the rest loads.
    repaint();
}

void Tfmain::loadPlayerOptions() {
    if (context_.playerDirectory.empty()) return;
    moveOldOptions();
    // The options the player stored win over the ones the data set ships:
    // those of his configuration folder, else those an older version kept
    // with his saved games.
    for (const StartupFile& file : kTableFiles) {
        if (file.store != &GameTables::options) continue;
        for (const std::filesystem::path& root : {context_.optionsRoot(), context_.playerRoot()}) {
            std::error_code error;
            if (!std::filesystem::exists(resolveDataPath(root, file.relativeName), error)) continue;
            loadStartupFile(context_.tables, root, file);
            break;
        }
    }
}

void Tfmain::moveOldOptions() {
    // Options used to live with the saved games; they move to the
    // configuration folder once. A move that fails leaves them where they
    // were, and they are read from there.
    const std::filesystem::path old = context_.playerFile("\\options.dat");
    const std::filesystem::path now = resolveDataPath(context_.optionsRoot(), "\\options.dat");
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(now, error)) ||
        !std::filesystem::is_regular_file(std::filesystem::symlink_status(old, error)))
        return;
    try {
        LineStore options;
        options.LoadFromFile(old);
        options.SaveToFile(now, context_.writeScope());
        std::filesystem::remove(old, error);
    } catch (const FileError& e) {
        platform().showError(e.what());
    }
}

void Tfmain::prepareBackground() {
    Control& background = control("backpicture");
    // width() and height() are the bounds set by measureScreen, so this has to run after it.
    // Stretching fits the picture to whatever size that was.
    background.setAlign(forms::Align::Client).setStretch(true).setBounds(0, 0, width(), height());
    loadMenuPicture(background, context_, 0);
    setColor(forms::kBlack);
}

void Tfmain::layoutResourceBar() {
    placeResourceBar(*this, context_.view.screenWidth);
}

void Tfmain::loadMenuPanels() {
    loadPanelPictures(*this, panelDescription("xhmenu"));

    preparePanel(*this, panelDescription("xoptions"));
    options_->ladeoptiClick();
    context_.view.optionsFromMainMenu = true;

    const PanelDescription& setup = panelDescription("xeinzel");
    centrePanel(*this, setup);
    listLevels(*this);
    loadPanelPictures(*this, setup);

    preparePanel(*this, panelDescription("xinitialgame"));
    preparePanel(*this, panelDescription("xgoptions"));
    control("FileListBox2").setDirectory(context_.playerFile("\\savedgames"));
}

void Tfmain::loadInGamePanels() {
    std::vector<const PanelDescription*> panels;
    for (const PanelDescription& panel : panelDescriptions())
        if (!panel.ownStartupStep) panels.push_back(&panel);
    std::ranges::stable_sort(panels, {}, [](const PanelDescription* panel) {
        return panel->inGamePictureOrder > 0 ? panel->inGamePictureOrder : INT_MAX;
    });
    const LineStore& uniconf = context_.tables.uniconf;
    for (const PanelDescription* panel : panels) {
        centrePanel(*this, *panel);
        // The resource names the city and the trade dialog show.
        if (panel->name == "xstadt") {
            control("lgoldertr").setCaption(uniconf.Get(uniconf::kResource1Name));
            control("lgoldk1").setCaption(uniconf.Get(uniconf::kResource1Name));
            control("lmanaertr").setCaption(uniconf.Get(uniconf::kResource2Name));
            control("lmanak1").setCaption(uniconf.Get(uniconf::kResource2Name));
        }
        loadPanelPictures(*this, *panel);
        if (panel->name == "xhandel") {
            control("Lres1").setCaption(uniconf.Get(uniconf::kResource1Name));
            control("Lres2").setCaption(uniconf.Get(uniconf::kResource2Name));
        }
    }
}

void Tfmain::checkDiskSpace() {
    // The drive the game writes its saved games to.
    const std::uint64_t free = platform().freeDiskSpace(context_.playerRoot());
    const std::int64_t bytes =
        free > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(free);
    const DiskSpaceDecision decision = decideDiskSpace(bytes, context_.playerRoot().string());
    switch (decision.notice) {
    case DiskSpaceNotice::None:
        return;
    case DiskSpaceNotice::Info:
        platform().showMessage(platform::MessageKind::Information, decision.message);
        return;
    case DiskSpaceNotice::Warning:
        platform().showMessage(platform::MessageKind::Warning, decision.message);
        setCheckedAndClick(control("Cautosave"), true);
        Control& savePicture = control("csvrend");
        setCheckedAndClick(savePicture, false);
        savePicture.setEnabled(false);
        return;
    }
}

void Tfmain::layoutGameScreen() {
    placeGameScreen(*this, context_.view.screenWidth, context_.view.screenHeight);
}

void Tfmain::finishStartup() {
    for (const SideBarButton& button : sideBarButtons())
        loadMenuPicture(control(button.name), context_, button.pictureLine);
    Control& sideBar = control("xgmenu");
    sideBar.setColor(menuColour(context_, 90));
    control("xresourc").setColor(menuColour(context_, 91));

    for (const char* name : {"bcampain", "beinzel", "boptions"})
        control(name).setEnabled(true);
    context_.view.startupDone = true;
    control("loadinfo1").setCaption("");
    // Shown once so the window system lays it out, then hidden until a game runs.
    sideBar.show();
    sideBar.hide();
}

} // namespace vallorn::game

// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's forms in their order.
#include "editor/editor_program.h"

#include "editor/teigein.h"
#include "editor/tinfo.h"
#include "editor/tlandscape.h"
#include "editor/tmain.h"
#include "editor/tneulev.h"
#include "editor/tplayerconf.h"
#include "editor/ttestlev.h"
#include "editor/twingame.h"
#include "ge2/tge2.h"

namespace vallorn::editor {

// main comes first because landscape, neulev and several dialogs take it as a constructor
// argument. The connect calls on main and landscape stand last, when the forms they are handed
// exist. args is moved into Program, so the body must not read it.
EditorProgram::EditorProgram(std::vector<std::string> args, platform::Platform& platform)
    : Program("konstrukt", std::move(args), platform) {
    main_ = &createForm<Tmain>();
    landscape_ = &createForm<Tlandscape>(*main_);
    ge2_ = &createForm<Tge2>(RenderBackground::editor);
    neulev_ = &createForm<Tneulev>(*main_);
    EditorDialogs dialogs;
    dialogs.levdecr = &createForm<Tlevdecr>();
    dialogs.wingame = &createForm<Twingame>();
    dialogs.playerconf = &createForm<Tplayerconf>(*main_);
    dialogs.playerconf->connect(createForm<TTecnoed>(*main_));
    Teigein& eigein = createForm<Teigein>(*main_);
    eigein.connect(createForm<Tcityed>(*main_));
    dialogs.testlev = &createForm<Ttestlev>();
    dialogs.info = &createForm<Tinfo>();
    info_ = dialogs.info;
    main_->connect(*landscape_, *ge2_, dialogs);
    landscape_->connect(*ge2_);
}

EditorProgram::~EditorProgram() = default;

// The address of the reference that main's daten() gives, so the result is not null; a caller has
// to look into the document itself to see whether it holds a level.
const LevelDocument* EditorProgram::document() const {
    return &main_->daten();
}

} // namespace vallorn::editor

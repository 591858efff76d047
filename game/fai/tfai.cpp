// The computer player's window and its lists.
#include "game/fai/tfai.h"

namespace vallorn::game {

using forms::ControlKind;

Tfai::Tfai(forms::Program& program) : Form(program, "fai", "Tfai") {
    setCaption("Artifical intelegence");
    setBounds(240, 160, 480, 360);
    add(ControlKind::Memo, "meigeinh").setBounds(8, 8, 220, 300);
    add(ControlKind::Memo, "mbeweglist").setBounds(240, 8, 220, 300);
}

} // namespace vallorn::game

// Tfai ("Artifical intelegence"), the computer player's hidden window: its
// to-do list meigeinh and the working copy mbeweglist. Its procedures come
// with the computer player.
#pragma once

#include "forms/form.h"

namespace vallorn::game {

class Tfai : public forms::Form {
  public:
    explicit Tfai(forms::Program& program);
};

} // namespace vallorn::game

// Showing whose turn it is (elspielerClick): the current player's name,
// colour and resources, the round, the message line and an empty
// information panel. Called at the game start and at every turn change.
#pragma once

namespace vallorn::game {

class Tfmain;
class MapView;

class TurnDisplay {
  public:
    TurnDisplay(Tfmain& form, MapView& mapView);

    void elspielerClick();

  private:
    Tfmain& form_;
    MapView& mapView_;
};

} // namespace vallorn::game

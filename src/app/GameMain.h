// The shared body of the three executables: sets the variant, reads the options and runs.
#pragma once

#include "game/GameTypes.h"

// Sets GameScript::whichGame before anything else runs, then runs the game; the exit status.
int runGame(WhichGame variant, int argc, char** argv);

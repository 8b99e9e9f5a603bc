/*
 * Runs the game as Dunmarch; runGame's result becomes the exit status.
 */
#include "app/GameMain.h"

int main(int argc, char** argv) {
    return runGame(WhichGame::Dunmarch, argc, argv);
}

/*
 * Runs the game as Zephra; runGame's result becomes the exit status.
 */
#include "app/GameMain.h"

int main(int argc, char** argv) {
    return runGame(WhichGame::Zephra, argc, argv);
}

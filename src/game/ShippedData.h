// Where the data files that ship with the game are found.
#pragma once

#include <filesystem>

// The folder of the shipped data files: $SHIPPED_DATA_DIR when set and not empty, else the one
// the build was made from.
std::filesystem::path shippedDataDir();

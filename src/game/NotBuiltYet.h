// Operations whose feature has not landed yet say so in the log instead of doing nothing unseen,
// so a run shows which of them it reached.
#pragma once

#include <string_view>

// Logs "OPERATION is not built yet" the first time the process names `operation` (for example
// "GameScript::makeRandLevel"); later calls with that name log nothing, so it may be called every
// frame. A plain line, not a warning: reaching an operation that is not there yet is no fault.
void notBuiltYet(std::string_view operation);

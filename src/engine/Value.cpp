/*
 * Looks up the printable kind name by variant index, so names follow Storage's order.
 */
#include "engine/Value.h"

const char* Value::kindName() const {
    static constexpr const char* names[] = {"none",   "bool",   "int",   "float",
                                            "string", "vector", "object"};
    return names[mStorage.index()];
}

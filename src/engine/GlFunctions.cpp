/*
 * Fills the function pointers of the header's list through the given loader and reads the version
 * of the current context.
 */
#include "engine/GlFunctions.h"

#include <cstdio>

namespace gl {

std::vector<std::string> load(ProcLoader loader) {
    std::vector<std::string> missing;
#define BATTLEFRONT_GL_LOAD(type, name)                \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) missing.push_back("gl" #name);
    BATTLEFRONT_GL_FUNCTIONS(BATTLEFRONT_GL_LOAD)
#undef BATTLEFRONT_GL_LOAD
    return missing;
}

int contextVersion() {
    if (!GetString) return 0;
    const auto* text = reinterpret_cast<const char*>(GetString(GL_VERSION));
    int major = 0, minor = 0;
    // Both numbers must lead the text: "4.6.0" gives 46, while text starting with a word gives 0.
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

}  // namespace gl

#include "content/ShowcaseUi.h"

void buildShowcaseUi() {}

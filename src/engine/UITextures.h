// Textures the UI draws its own shapes with, made in code once and shared. White with the shape
// in alpha, so a widget's colour tints them.
#pragma once

#include "engine/Material.h"

// A disc filling the texture edge to edge, anti-aliased: the corners of rounded panels, nine-
// sliced at half its size.
const TexturePtr& roundedCornerTexture();
// A tick mark, for check boxes.
const TexturePtr& checkmarkTexture();

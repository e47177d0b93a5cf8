#pragma once
// Pictures decoded ahead during the fade into a scene; the texture stores take
// them instead of decoding the files (see DecodeAhead).
#include "core/DecodeAhead.h"
#include "draw/TexturePicture.h"

using PicturePrefetch = DecodeAhead<TexturePicture>;

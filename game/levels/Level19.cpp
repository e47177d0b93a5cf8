#include "levels/Level19.h"

void CLevel19::Init(CSceneWork*) {}

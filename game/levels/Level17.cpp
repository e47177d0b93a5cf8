#include "levels/Level17.h"

void CLevel17::Init(CSceneWork*) {}

#include "levels/Level2.h"

void CLevel2::Init(CSceneWork*) {}

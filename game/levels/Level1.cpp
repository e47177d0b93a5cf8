#include "levels/Level1.h"

void CLevel1::Init(CSceneWork*) {}

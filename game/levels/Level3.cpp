#include "levels/Level3.h"

void CLevel3::Init(CSceneWork*) {}
